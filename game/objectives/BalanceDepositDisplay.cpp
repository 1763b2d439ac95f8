/*
 * Update refreshes the deposit text, then scans the players' deposits to scale the fraction; it
 * makes no SendSelf call.
 */
#include "game/objectives/BalanceDepositDisplay.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "game/economy/Balance.h"
#include "game/objectives/ObjectivesHost.h"

BalanceDepositDisplay::BalanceDepositDisplay()
    : VelmoraObjective(kObjBalanceDepositDisplay, "BalanceDepositDisplay::OnUpdateEvent")
{
}

WString BalanceDepositDisplay::GetText() const
{
    return GetQuestText();
}

void BalanceDepositDisplay::Update()
{
    Balance* balance = BALANCE();
    m_iCurrent = balance->GetDeposit(GetPlayerNumber());
    WriteProgressText(balance->FormatMoney(m_iCurrent));
    // Starting at 0 keeps debts out of the maximum, so when nobody has money the fraction is 0 and
    // nothing is divided by zero. 300 against a richest deposit of 1,200 gives 0.25.
    int64 richest = 0;
    const int32 players = ObjectivesHost::Get()->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
        richest = std::max(richest, balance->GetDeposit(player));
    m_fProgress = richest > 0 && m_iCurrent > 0 ? float(m_iCurrent) / float(richest) : 0.0f;
}
