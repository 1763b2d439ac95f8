/*
 * Changes the deposit by a loaded, signed amount, by reading the balance, adding to it and setting
 * the sum.
 */
#include "game/quests/SystemEcoSimTransaction.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EcoSimImpl.h"
#include "game/quests/QuestCommandTags.h"

SystemEcoSimTransaction::SystemEcoSimTransaction() : Command(kCmdSystemEcoSimTransaction) {}

bool SystemEcoSimTransaction::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("amount", &m_iAmount))
        return QuestCommandFailed(u"SystemEcoSimTransaction", __LINE__, u"Could not load amount");
    return true;
}

bool SystemEcoSimTransaction::SaveParameters(XMLFile& writer) const
{
    if (!XML::Write<int32>("amount", writer, m_iAmount))
        return QuestCommandFailed(u"SystemEcoSimTransaction", __LINE__, u"Could not save amount");
    return true;
}

bool SystemEcoSimTransaction::Execute()
{
    // No account type is booked; setting the deposit refreshes the money display.
    EcoSimImpl* ecoSim = ECOSIM();
    // The amount is widened to 64 bits for the addition, and its sign gives the direction: a
    // deposit of 1000 and an amount of -2500 make -1500.
    ecoSim->SetDeposit(ecoSim->GetDeposit() + static_cast<int64>(m_iAmount));
    return true;
}
