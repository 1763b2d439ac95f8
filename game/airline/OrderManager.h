#pragma once
// The orders and VIP orders the airlines may win. So far its start-up, recorded
// ("OrderManager::Initialize"); a second call finds it initialized.
#include "base/utils/Singleton.h"

class OrderManager : public Singleton<OrderManager>
{
public:
    bool Initialize();

    bool m_bInitialized = false;
};

OrderManager* ORDERMANAGER();
