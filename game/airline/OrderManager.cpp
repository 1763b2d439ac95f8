#include "game/airline/OrderManager.h"

#include "base/utils/XMLFile.h"

OrderManager* ORDERMANAGER()
{
    return OrderManager::Instance();
}

bool OrderManager::Initialize()
{
    if (m_bInitialized)
        return true;
    m_bInitialized = true;
    return true;
}

bool OrderManager::Save(XMLFile& file)
{
    return file.EnterTag("orders") && file.LeaveTag();
}

bool OrderManager::Load(XMLFile& file)
{
    return file.EnterTag("orders", true) && file.LeaveTag();
}

void OrderManager::Clear() {}
