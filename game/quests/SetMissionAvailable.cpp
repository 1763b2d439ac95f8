/*
 * Carries a mission's filename from the quest file to LevelAccess, which does the unlocking.
 */
#include "game/quests/SetMissionAvailable.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/LevelAccess.h"

SetMissionAvailable::SetMissionAvailable() : Command(kCmdSetMissionAvailable) {}

bool SetMissionAvailable::LoadParameters(XMLFile& reader)
{
    // The key is "location" although the value is a mission's filename. SaveParameters writes the
    // same key, so the two have to change together.
    if (!reader.Read("location", &m_sMission))
        return QuestCommandFailed(u"SetMissionAvailable", __LINE__, u"Could not load mission filename");
    return true;
}

bool SetMissionAvailable::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<String>("location", writer, m_sMission))
        return QuestCommandFailed(u"SetMissionAvailable", __LINE__, u"Could not save mission filename");
    return true;
}

bool SetMissionAvailable::Execute()
{
    LevelAccess::UnlockMission(m_sMission);
    return true;
}
