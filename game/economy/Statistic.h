#pragma once
// The monthly statistics of the airlines. So far its start-up, recorded
// ("Statistic::Init"), and the level it starts at.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Statistic : public Singleton<Statistic>
{
public:
    bool Init();

    int32 m_iCurrentLevel = 1;
};

Statistic* STATISTIC();
