#include "game/economy/Statistic.h"

#include "base/utils/CallRecord.h"

Statistic* STATISTIC()
{
    return Statistic::Instance();
}

bool Statistic::Init()
{
    CallRecord::Add("Statistic::Init");
    return true;
}
