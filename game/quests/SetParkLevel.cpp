/*
 * Keeps a level under the key "value" and, when run, passes it to the statistics before adding a
 * notice.
 */
#include "game/quests/SetParkLevel.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/hud/GuiNotice.h"
#include "game/quests/QuestCommandTags.h"

SetParkLevel::SetParkLevel() : Command(kCmdSetParkLevel) {}

bool SetParkLevel::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_sLevel))
        return QuestCommandFailed(u"SetParkLevel", __LINE__, u"Could not load level parameter");
    return true;
}

bool SetParkLevel::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<int16>("value", writer, m_sLevel))
        return QuestCommandFailed(u"SetParkLevel", __LINE__, u"Could not save value");
    return true;
}

bool SetParkLevel::Execute()
{
    STATISTIC()->SetParkLevel(m_sLevel);
    // The notice is requested on every run, also when the level just set equals the one before.
    GUINOTICE()->AddNotice(NoticeData("newparklevel"));
    return true;
}
