#include "game/airline/OrderManager.h"

#include "base/utils/CallRecord.h"

OrderManager* ORDERMANAGER()
{
    return OrderManager::Instance();
}

bool OrderManager::Initialize()
{
    if (m_bInitialized)
        return true;
    CallRecord::Add("OrderManager::Initialize");
    m_bInitialized = true;
    return true;
}
