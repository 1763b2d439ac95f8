/*
 * Maps the text under "category" to one of three market operations, and a text that matches none
 * returns false. The amount is a number of objects for "put", only a condition for "takeaway", and
 * unused for "all".
 */
#include "game/quests/MarketOperation.h"

#include "base/QuestSystem/BoundQuestNumber.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/MarketplaceController.h"
#include "game/quests/QuestCommandTags.h"

// Ties the header's limit to the market's own at compile time: changing one alone stops the build.
static_assert(MarketOperation::kMostObjects == MarketplaceController::kMostVolume);

MarketOperation::MarketOperation() : AppObjectCommand(kCmdMarketOperation) {}

bool MarketOperation::LoadParameters(XMLFile& reader)
{
    // Bounded only when the key was read; 300 becomes 255.
    if (reader.Read("amount", &m_sAmount, true))
        m_sAmount = uint16(BoundQuestNumber(reader, "amount", m_sAmount, 0, kMostObjects));
    reader.Read("category", &m_sType, true);
    return true;
}

bool MarketOperation::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<uint16>("amount", writer, m_sAmount) || !XML::Write<String>("category", writer, m_sType))
        return QuestCommandFailed(u"MarketOperation", __LINE__, u"Could not save Object m_sAmount");
    return true;
}

bool MarketOperation::Execute()
{
    MarketplaceController* market = MARKETPLACE();
    if (!market)
        return QuestCommandFailed(u"MarketOperation", __LINE__, u"There is no market");
    if (m_sType == "put")
        return market->AddToMarket(m_sObjectFolder, m_sObjectName, m_sAmount, true);
    // The amount is no count here: 1 and 200 both remove the whole type, while 0 removes nothing
    // and returns false.
    if (m_sType == "takeaway")
        return m_sAmount != 0 && market->RemoveTypeFromMarket(m_sObjectFolder, m_sObjectName) > 0;
    if (m_sType == "all")
    {
        market->ClearMarket();
        return true;
    }
    return false;
}
