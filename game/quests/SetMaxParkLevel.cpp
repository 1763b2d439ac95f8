/*
 * Loads and saves a signed 16-bit level under the key "value" and passes it to the statistics as
 * an unsigned one.
 */
#include "game/quests/SetMaxParkLevel.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/quests/QuestCommandTags.h"

SetMaxParkLevel::SetMaxParkLevel() : Command(kCmdSetMaxParkLevel) {}

bool SetMaxParkLevel::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_sLevel))
        return QuestCommandFailed(u"SetMaxParkLevel", __LINE__, u"Could not load level parameter");
    return true;
}

bool SetMaxParkLevel::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<int16>("value", writer, m_sLevel))
        return QuestCommandFailed(u"SetMaxParkLevel", __LINE__, u"Could not save value");
    return true;
}

bool SetMaxParkLevel::Execute()
{
    // Levels from 0 to 32767 pass unchanged, while a negative one gains 65536, so -2 arrives as
    // 65534.
    STATISTIC()->SetMaxParkLevel(static_cast<uint16>(m_sLevel));
    return true;
}
