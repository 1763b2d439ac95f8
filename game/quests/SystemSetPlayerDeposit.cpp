/*
 * Overwrites a player's deposit with the loaded value through the balance. LoadParameters takes
 * the player number from the key "index", and Execute reads the deposit once before it writes.
 */
#include "game/quests/SystemSetPlayerDeposit.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/quests/QuestCommandTags.h"

SystemSetPlayerDeposit::SystemSetPlayerDeposit() : Command(kCmdSystemSetPlayerDeposit) {}

bool SystemSetPlayerDeposit::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_iValue))
        return QuestCommandFailed(u"SystemSetPlayerDeposit", __LINE__,
                                  u"SystemSetPlayerDeposit: Could not load value parameter.");
    if (!reader.Read("index", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemSetPlayerDeposit", __LINE__,
                                  u"SystemSetPlayerDeposit: Could not load index parameter.");
    return true;
}

bool SystemSetPlayerDeposit::Execute()
{
    Balance* balance = BALANCE();
    // Reading first starts the player's deposit history when it is empty.
    balance->GetDeposit(m_iPlayerNumber);
    // Value first, player number second, the reverse of ChangeDeposit's order; both are integers,
    // so a swap is easy to miss.
    balance->SetDeposit(m_iValue, m_iPlayerNumber);
    return true;
}
