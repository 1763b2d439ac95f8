#include "game/economy/Balance.h"

#include "base/utils/CallRecord.h"

Balance* BALANCE()
{
    return Balance::Instance();
}

bool Balance::Init()
{
    CallRecord::Add("Balance::Init");
    return true;
}

void Balance::SettleSabotage()
{
    CallRecord::Add("Balance::SettleSabotage");
}
