/*
 * Moves orders between the market, the VIP offers and one signed list per player, and gives an
 * order back to the pool when it leaves the game. Initialize reads the order types and sums their
 * probabilities for the market's weighted draw. Signing runs through AddSignedOrder, which stamps
 * player and day; its callers decide what becomes of a refused order. Cancelling removes the
 * planned flight first and the order last, so a pointer from FindOrder is dead after a successful
 * cancel.
 */
#include "game/airline/OrderManager.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightPlanManager.h"

namespace
{
bool IsPlayer(int32 playerNumber)
{
    return playerNumber >= 0 && playerNumber < OrderManager::kPlayerCount;
}

// A null object or a missing variable reads as false, so GetVariable is reached only for a bool
// that exists.
bool Flag(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<bool>(key) && object->GetVariable<bool>(key);
}

Order* FindIn(const STDvector<Order*>& list, int64 orderNumber)
{
    for (Order* order : list)
        if (order->ordernumber == orderNumber)
            return order;
    return nullptr;
}

// Takes out the pointer only; the order keeps its pool slot, so the caller must put it in another
// list or release it.
bool TakeOut(STDvector<Order*>& list, const Order* order)
{
    const auto found = std::find(list.begin(), list.end(), order);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}
} // namespace

OrderManager* ORDERMANAGER()
{
    return OrderManager::Instance();
}

OrderManager::~OrderManager()
{
    DropAll();
}

bool OrderManager::Initialize()
{
    if (m_bInitialized)
        return true;
    m_fProbabilitySum = 0.0f;
    if (DataImpl::Exists())
    {
        const DataFolderName folder(u"order");
        for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(folder, i);
            if (name.empty())
                continue;
            Config config(name, u"order");
            OrderType& type = m_OrderTypes[ToNarrow(name)];
            bool found = false;
            type.probability = config.GetValue<float>("probability", &found, 0.0f);
            type.prizefactor = config.GetValue<float>("prizefactor", &found, 0.0f);
            type.penaltyfactor = config.GetValue<float>("penaltyfactor", &found, 0.0f);
            type.mintimeframe = config.GetValue<uint16>("mintimeframe", &found, 0);
            type.maxtimeframe = config.GetValue<uint16>("maxtimeframe", &found, 1);
            type.maxdelay = 120;
            // The sum is the range of the type draw, so the probabilities need not add up to 1:
            // with 0.5 and 1.5 the sum is 2 and the second type comes three times as often.
            m_fProbabilitySum += type.probability;
            // The longest time frame of the data enters SetPrize, where orders with a shorter one
            // earn more.
            m_uMaxTimeframe = std::max(m_uMaxTimeframe, type.maxtimeframe);
        }
    }
    // Until this line the limit is 0 and GenerateOrders returns at once.
    m_uMaxUnsignedOrders = kMarketSize;
    m_bInitialized = true;
    return true;
}

void OrderManager::ReleaseAll(STDvector<Order*>& list)
{
    for (Order* order : list)
        Release(order);
    list.clear();
}

void OrderManager::DropAll()
{
    ReleaseAll(m_UnsignedOrders);
    ReleaseAll(m_VIPOrders);
    for (auto& [player, list] : m_SignedOrders)
        ReleaseAll(list);
    m_SignedOrders.clear();
    // The lists are empty by now, so none of them points into the discarded pool.
    DiscardPool();
    m_iLastOrderNumber = 0;
}

void OrderManager::Clear()
{
    DropAll();
}

// Automatic numbers start at 1, which leaves 0 free to mean "no order". A given number does not
// move the counter; LoadOrderList raises it itself. The order is in no list yet, so the caller
// must store or release it.
Order* OrderManager::CreateOrder(int64 orderNumber)
{
    if (orderNumber == 0)
        orderNumber = ++m_iLastOrderNumber;
    Order* order = Construct();
    order->ordernumber = orderNumber;
    return order;
}

const STDvector<Order*>& OrderManager::GetSignedOrders(int32 playerNumber) const
{
    // One shared empty list lets this const method return a reference without entering a list for
    // the player.
    static const STDvector<Order*> s_none;
    const auto list = m_SignedOrders.find(playerNumber);
    return list == m_SignedOrders.end() ? s_none : list->second;
}

// --- signing and cancelling ---

bool OrderManager::AddSignedOrder(int32 playerNumber, Order* order)
{
    // A list for another number would be kept nowhere: the save finds lists through avatars.
    if (!order || !IsPlayer(playerNumber))
        return false;
    if (Flag(AirlineHost::Get()->GetAvatarByPlayerNumber(playerNumber), NOORDERS))
        return false;
    STDvector<Order*>& list = m_SignedOrders[playerNumber];
    if (FindIn(list, order->ordernumber))
        return false;
    order->bookedplayer = playerNumber;
    // Counting from the start of the day, not from the moment of signing, makes GetRemainingDays
    // drop when the game day turns.
    order->bookingtime = CALENDARLOGIC()->m_iDayStartTicks;
    list.push_back(order);
    return true;
}

Order* OrderManager::AddSignedOrder(int32 playerNumber, const Order& order)
{
    // Number 0 must stop here: CreateOrder would draw a fresh number, and the assignment below
    // would overwrite it with 0 again.
    if (order.ordernumber == 0)
        return nullptr;
    Order* stored = CreateOrder(order.ordernumber);
    *stored = order;
    return SignOrRelease(playerNumber, stored) ? stored : nullptr;
}

// After false the pointer is dead, so the order must already be out of every list when this is
// called.
bool OrderManager::SignOrRelease(int32 playerNumber, Order* order)
{
    if (AddSignedOrder(playerNumber, order))
        return true;
    Release(order);
    return false;
}

bool OrderManager::SignOrder(int32 playerNumber, int64 orderNumber)
{
    if (!IsPlayer(playerNumber))
        return false;
    Order* order = FindIn(m_UnsignedOrders, orderNumber);
    if (!order || !AddSignedOrder(playerNumber, order))
        return false;
    // The order leaves the market only once it is signed, so a refusal leaves the market as it
    // was.
    TakeOut(m_UnsignedOrders, order);
    AirlineHost* host = AirlineHost::Get();
    if (playerNumber == host->GetCurrentUserPlayerNumber())
        host->AddPortMessage("reporter", "newcontract", {order->startport, order->targetport});
    return true;
}

bool OrderManager::AcceptVIPOrder(int32 playerNumber, int64 orderNumber)
{
    Order* order = FindIn(m_VIPOrders, orderNumber);
    if (!order)
        return false;
    // Taken out before signing, unlike in SignOrder, because a refusal releases the order and the
    // offers would keep a dead pointer. Player 7, for example, loses the offer and gets false.
    TakeOut(m_VIPOrders, order);
    return SignOrRelease(playerNumber, order);
}

bool OrderManager::DeclineVIPOrder(int64 orderNumber)
{
    Order* order = FindIn(m_VIPOrders, orderNumber);
    if (!order)
        return false;
    TakeOut(m_VIPOrders, order);
    Release(order);
    return true;
}

bool OrderManager::CancelOrder(int32 playerNumber, int64 orderNumber)
{
    // Needed before FindOrder, which takes a negative player for the market.
    if (!IsPlayer(playerNumber))
        return false;
    Order* order = FindOrder(orderNumber, playerNumber);
    if (!order)
        return false;
    // The flight planned for the order goes with it, unless it has flown and been evaluated.
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(playerNumber, uint64(orderNumber));
    if (entry && !entry->m_bEvaluated)
    {
        GameObjectPtr airplane;
        // Without the airplane the flight cannot be removed, so the call ends before anything has
        // changed.
        if (!GameObjectManager::GetInstance()->GetObject(entry->m_uPlaneInstanceId, &airplane) || !airplane)
            return false;
        FLIGHTPLANMANAGER()->RemoveFlight(airplane, entry->m_uFlightNumber, true);
    }
    return RemoveSignedOrder(playerNumber, order);
}

// Matches by address, not by number: a copy of the order is refused, as is another player's order.
bool OrderManager::RemoveSignedOrder(int32 playerNumber, Order* order)
{
    const auto list = m_SignedOrders.find(playerNumber);
    if (!order || list == m_SignedOrders.end() || !TakeOut(list->second, order))
        return false;
    Release(order);
    return true;
}

// --- lookups ---

Order* OrderManager::FindOrder(int64 orderNumber, int32 playerNumber)
{
    if (orderNumber == 0 || playerNumber >= kPlayerCount)
        return nullptr;
    if (playerNumber < 0)
        return FindIn(m_UnsignedOrders, orderNumber);
    const auto list = m_SignedOrders.find(playerNumber);
    return list == m_SignedOrders.end() ? nullptr : FindIn(list->second, orderNumber);
}

bool OrderManager::GetOrder(int32 playerNumber, Order& copy, int64 orderNumber)
{
    const Order* order = FindOrder(orderNumber, playerNumber);
    if (!order)
        return false;
    copy = *order;
    return true;
}

uint16 OrderManager::GetRemainingDays(int32 playerNumber, int64 orderNumber)
{
    const Order* order = FindOrder(orderNumber, playerNumber);
    if (!order)
        return 0;
    const int64 day = 1440 * CALENDARLOGIC()->GetTicksPerMinute();
    const uint16 elapsed = static_cast<uint16>((AITIME()->GetCount() - order->bookingtime) / day);
    // Held in 32 bits so that a time frame of 65535 plus 1 does not wrap to 0. A time frame of 2
    // gives 3 days on the signing day, then 2, then 1, and 0 from the third day after it.
    const int32 days = int32(order->timeframe) + 1;
    return elapsed < days ? static_cast<uint16>(days - elapsed) : 0;
}
