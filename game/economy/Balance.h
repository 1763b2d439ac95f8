#pragma once
// The players' money: accounts, bookings and the day's settlement. So far its start-up,
// which is recorded ("Balance::Init") and succeeds, the opening of each airline's accounts
// with its start money, and the settling of the day's sabotage cases, recorded
// ("Balance::SettleSabotage"); bookings come with the economy.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Balance : public Singleton<Balance>
{
public:
    bool Init();
    void SettleSabotage();
    // A new game's accounts of the player, holding the start money.
    void OpenAccounts(int32 playerNumber, int64 startMoney);
    // The money the player's accounts were opened with; 0 for accounts never opened.
    int64 GetStartMoney(int32 playerNumber) const;
    // The player's current money. Without bookings yet, what the accounts were opened with.
    int64 GetDeposit(int32 playerNumber) const { return GetStartMoney(playerNumber); }

private:
    std::map<int32, int64> m_StartMoney;
};

Balance* BALANCE();
