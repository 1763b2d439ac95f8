#include "game/airline/OrderManager.h"

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightPlanManager.h"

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

void OrderManager::Clear()
{
    m_Orders.clear();
}

Order* OrderManager::AddSignedOrder(int32 playerNumber, const Order& order)
{
    if (playerNumber < 0 || playerNumber >= kPlayerCount || order.ordernumber == 0)
        return nullptr;
    const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    if (avatar && avatar->HasVariable<bool>(NOORDERS) && avatar->GetVariable<bool>(NOORDERS))
        return nullptr;
    const auto [slot, added] = m_Orders[playerNumber].try_emplace(order.ordernumber, order);
    if (!added)
        return nullptr;
    slot->second.bookedplayer = playerNumber;
    slot->second.bookingtime = CALENDARLOGIC()->m_iDayStartTicks;
    return &slot->second;
}

Order* OrderManager::FindOrder(int64 orderNumber, int32 playerNumber)
{
    if (orderNumber == 0 || playerNumber >= kPlayerCount)
        return nullptr;
    const auto list = m_Orders.find(playerNumber < 0 ? -1 : playerNumber);
    if (list == m_Orders.end())
        return nullptr;
    const auto found = list->second.find(orderNumber);
    return found == list->second.end() ? nullptr : &found->second;
}

bool OrderManager::CancelOrder(int32 playerNumber, int64 orderNumber)
{
    if (playerNumber < 0 || !FindOrder(orderNumber, playerNumber))
        return false;
    // The flight planned for the order goes with it, unless it has flown and been evaluated.
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(playerNumber, uint64(orderNumber));
    if (entry && !entry->m_bEvaluated)
    {
        GameObjectPtr airplane;
        if (!GameObjectManager::GetInstance()->GetObject(entry->m_uPlaneInstanceId, &airplane) || !airplane)
            return false;
        FLIGHTPLANMANAGER()->RemoveFlight(airplane, entry->m_uFlightNumber, true);
    }
    m_Orders[playerNumber].erase(orderNumber);
    return true;
}
