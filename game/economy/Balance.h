#pragma once
// The players' money: accounts, bookings and the day's settlement. So far its start-up,
// which is recorded ("Balance::Init") and succeeds, and the settling of the day's sabotage
// cases, recorded ("Balance::SettleSabotage"); the accounts come with the economy.
#include "base/utils/Singleton.h"

class Balance : public Singleton<Balance>
{
public:
    bool Init();
    void SettleSabotage();
};

Balance* BALANCE();
