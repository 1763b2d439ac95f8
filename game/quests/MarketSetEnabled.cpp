/*
 * Switches one of two markets by writing the same value to two static places, the level settings
 * and the marketplace's class. No market object is needed for that, so the run cannot fail for
 * want of one.
 */
#include "game/quests/MarketSetEnabled.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/MarketplaceController.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/LevelSettings.h"

MarketSetEnabled::MarketSetEnabled() : AppObjectCommand(kCmdMarketSetEnabled) {}

bool MarketSetEnabled::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("enabled", &m_bEnabled))
        return QuestCommandFailed(u"MarketSetEnabled", __LINE__, u"Could not load enabled parameter");
    // Any text is accepted on loading; it is compared only in Execute.
    if (!reader.Read("specialtype", &m_sSpecialType))
        return QuestCommandFailed(u"MarketSetEnabled", __LINE__, u"Could not load type m_sSpecialType");
    return true;
}

bool MarketSetEnabled::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<bool>("enabled", writer, m_bEnabled) || !XML::Write<String>("specialtype", writer, m_sSpecialType))
        return QuestCommandFailed(u"MarketSetEnabled", __LINE__, u"Could not save enabled parameter");
    return true;
}

// Each chained assignment runs from right to left: the market's switch is set first and its value
// then goes into the location's flag, so the two agree after a run. The pair of the other market
// is left alone.
bool MarketSetEnabled::Execute()
{
    // The location's flag is what is saved with it; the market reads its own switch.
    if (m_sSpecialType == "animal")
        LevelSettings::s_Flags.globalMarketAnimalsEnabled = MarketplaceController::s_bAnimalMarketEnabled = m_bEnabled;
    else if (m_sSpecialType == "staff")
        LevelSettings::s_Flags.globalMarketStaffEnabled = MarketplaceController::s_bStaffMarketEnabled = m_bEnabled;
    return true;
}
