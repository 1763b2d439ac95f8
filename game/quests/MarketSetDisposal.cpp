/*
 * Carries one required flag from the quest file into the level settings. The setting is static, so
 * it outlasts the command and holds until something sets it again.
 */
#include "game/quests/MarketSetDisposal.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/LevelSettings.h"

MarketSetDisposal::MarketSetDisposal() : AppObjectCommand(kCmdMarketSetDisposal) {}

bool MarketSetDisposal::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("enabled", &m_bEnabled))
        return QuestCommandFailed(u"MarketSetDisposal", __LINE__, u"Could not load enabled parameter");
    return true;
}

bool MarketSetDisposal::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<bool>("enabled", writer, m_bEnabled))
        return QuestCommandFailed(u"MarketSetDisposal", __LINE__, u"Could not save enabled parameter");
    return true;
}

bool MarketSetDisposal::Execute()
{
    // No market object is asked for, so the command does not depend on one being there.
    LevelSettings::s_Flags.disposalEnabled = m_bEnabled;
    return true;
}
