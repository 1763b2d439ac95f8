// The order market: random orders of the data's types, quests' custom and VIP orders, their
// airports, prize and penalty, the hourly refill, the daily renewal and the expiry.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"

namespace
{
// Before this many game days every order touches the home airport.
constexpr uint32 kHomeOrderDays = 8;

// Without an avatar this is false, so the flag alone does not hold back the market; callers that
// need an avatar test for it separately.
bool MarketFlag(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<bool>(key) && object->GetVariable<bool>(key);
}

// A uniform real in [0, 1).
double Uniform()
{
    return MTRAND()->RandInt() * (1.0 / 4294967296.0);
}

// low + a draw in 0 .. high - low; a range upside down draws nothing above low.
uint32 DrawFrom(uint32 low, uint32 high)
{
    // RandIntMax includes its argument: 2 and 5 draw 2 to 5. For 5 and 2 the unsigned difference
    // would wrap to a huge range, so 0 is passed and the result is 5.
    return low + MTRAND()->RandIntMax(high > low ? high - low : 0);
}

// Clamps before the cast, since casting a double outside the int32 range is undefined. The negated
// comparisons also catch a NaN, which becomes the lowest value. Fractions are cut toward zero, so
// 12.9 gives 12.
int32 ToMoney(double value)
{
    if (!(value > std::numeric_limits<int32>::min()))
        return std::numeric_limits<int32>::min();
    if (!(value < std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    return static_cast<int32>(value);
}

// Without a home airport each call may draw another one, so callers fetch it once per order and
// keep it.
String HomePort()
{
    const GameObjectPtr avatar = AirlineHost::Get()->GetCurrentAvatar();
    if (avatar && avatar->HasVariable<String>(HOMEPORTNAME))
        return avatar->GetVariable<String>(HOMEPORTNAME);
    return ORDERMANAGER()->GetRandomPort();
}

bool HomeOrdersOnly()
{
    return CALENDARLOGIC()->m_uElapsedDays < kHomeOrderDays;
}
} // namespace

// --- drawing ---

bool OrderManager::CanCreate(bool needType)
{
    // Stays null while nothing forbids creation. Two airports are required because the creators
    // redraw the target until it differs from the start, which would never end with one. The seat
    // count is a divisor in CreateRandomOrder, so it must not be 0; custom and VIP orders do not
    // divide by it and pass needType as false.
    const char16_t* text = nullptr;
    if (PortController::GetPortNames().size() < 2)
        text = u"no order made: fewer than two airports";
    else if (needType && !(m_fProbabilitySum > 0.0f))
        text = u"no order made: no order type has a probability";
    else if (needType && AirplaneCtrl::GetLargestVariantSeats() == 0)
        text = u"no order made: no airplane variation has seats";
    if (!text)
        return true;
    const int64 hour = AITIME()->GetCount() / (60 * CALENDARLOGIC()->GetTicksPerMinute());
    // A refill can ask up to 20 times in a row; comparing the game hour keeps that to one record.
    // The start value of -1 lets hour 0 be recorded too.
    if (hour != m_iLastRefusalHour)
    {
        m_iLastRefusalHour = hour;
        ErrorAt(u"OrderManager", __LINE__)->Debug(text);
    }
    return false;
}

String OrderManager::GetRandomPort()
{
    const STDvector<String> ports = PortController::GetPortNames();
    // Must come before the draw, where size() - 1 of an empty list would wrap around.
    if (ports.empty())
        return String();
    return ports[MTRAND()->RandIntMax(uint32(ports.size() - 1))];
}

String OrderManager::GetRandomPortOnContinent(const String& port)
{
    // Ends here for an unknown airport and for one without a continent name. Airports without a
    // continent share one set under kNone and must not count as neighbours.
    if (PortController::GetContinentName(port).empty())
        return String();
    const std::set<String>& ports = PortController::GetPortsOnContinent(port);
    // The set contains the port itself, so with a single entry the loop below would never find
    // another.
    if (ports.size() < 2)
    {
        ErrorAt(u"OrderManager", __LINE__)
            ->ConsoleFormat(u"not enough ports on same continent as port '#' to generate an order", ToWide(port));
        return String();
    }
    for (;;)
    {
        auto name = ports.begin();
        // The set is sorted by name, so the same random number picks the same airport whatever the
        // order of registration.
        std::advance(name, MTRAND()->RandIntMax(uint32(ports.size() - 1)));
        if (*name != port)
            return *name;
    }
}

bool OrderManager::GetSeatRange(uint32& lowest, uint32& highest)
{
    // Starting from the extremes lets the first airplane set both ends. When false is returned
    // they still hold these start values, so the caller must replace them, as GenerateOrders does.
    lowest = std::numeric_limits<uint32>::max();
    highest = 0;
    bool any = false;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        if (!airplane->HasVariable<int32>(PLAYERNUMBER) || airplane->GetVariable<int32>(PLAYERNUMBER) < 0 ||
            !airplane->HasVariable<int32>(MAXNUMBOOKEDSEAT) || airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT) < 0)
            continue;
        const uint32 seats = uint32(airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT));
        lowest = std::min(lowest, seats);
        highest = std::max(highest, seats);
        any = true;
    }
    return any;
}

void OrderManager::DrawTimeframe(Order& order, const OrderType& type)
{
    // Both ends can be drawn. SetPrize reads the time frame, so this has to run before it.
    order.timeframe = static_cast<uint16>(DrawFrom(type.mintimeframe, type.maxtimeframe));
    order.lastminute = order.timeframe == 0;
    // Turns game minutes into ticks; ToMoney serves here only as a clamp to int32.
    order.maxdelaytime = ToMoney(double(type.maxdelay) * double(CALENDARLOGIC()->GetTicksPerMinute()));
}

// Needs both airports and the time frame set on the order. An unknown distance counts as 0 and
// gives a prize of 0.
void OrderManager::SetPrize(Order& order, float scale, float penaltyfactor)
{
    // (r P + Tmax - timeframe) d F, times the caller's scale.
    const double r = Uniform();
    const double distance = PortController::GetDistance(order.startport, order.targetport);
    // With r 0.5, prize factor 10, longest time frame 5 and time frame 2 the bracket is 5 + 5 - 2
    // = 8. Distance 1000, fuel price 0.5 and scale 0.5 then give a prize of 2000.
    const double raw = (r * AirlineHost::Get()->GetDefaultPrizeFactor() + double(m_uMaxTimeframe) -
                        double(order.timeframe)) *
                       distance * double(AirlineHost::Get()->GetFuelPrice()) * scale;
    order.prize = ToMoney(std::ceil(double(static_cast<float>(raw))));
    // Halves rounding down on both sides of zero: 7 gives 3 and -3 gives -2. A quest's time frame
    // can exceed the longest one of the data, which can turn the prize negative. A prize of 2000
    // with penalty factor 1.5 gives a penalty of 1500.
    const int32 half = order.prize >= 0 ? order.prize / 2 : -((1 - order.prize) / 2);
    order.penalty = ToMoney(double(static_cast<float>(half) * penaltyfactor));
}

Order* OrderManager::CreateRandomOrder(float routeShare, uint32 lowest, uint32 highest)
{
    // Checked before CreateOrder, so a refusal uses up neither a slot nor a number.
    if (!CanCreate(true))
        return nullptr;
    Order* order = CreateOrder(0);
    order->samecontinent = MTRAND()->RandIntMax(1) == 0;

    // The first type whose probability exceeds what is left of the draw; rounding that misses
    // every type takes the last one that can be drawn.
    float v = static_cast<float>(Uniform() * m_fProbabilitySum);
    const std::pair<const String, OrderType>* chosen = nullptr;
    // With probabilities 0.5 and 1.5 and a draw of 0.75, the first type does not exceed 0.75 and
    // leaves 0.25, which the second exceeds.
    for (const auto& entry : m_OrderTypes)
    {
        if (!(entry.second.probability > 0.0f))
            continue;
        chosen = &entry;
        if (entry.second.probability > v)
            break;
        v -= entry.second.probability;
    }
    // Never null here: CanCreate saw a sum above 0, so at least one type has a probability above
    // 0.
    const OrderType& type = chosen->second;
    order->ordertype = chosen->first;
    DrawTimeframe(*order, type);
    order->minpassenger = static_cast<uint16>(DrawFrom(lowest, highest));

    // A route share of 0.1 leaves about one order in ten free of the home airport, and a share of
    // 1 frees them all. In the first days the left side decides and no random number is used.
    const bool homeOrder = HomeOrdersOnly() || !(Uniform() <= routeShare);
    if (homeOrder)
    {
        const String home = HomePort();
        const bool fromHome = MTRAND()->RandIntMax(1) == 0;
        String other = order->samecontinent ? GetRandomPortOnContinent(home) : GetRandomPort();
        // The home continent may have no second airport; any airport will do then.
        if (other.empty())
            other = GetRandomPort();
        order->startport = fromHome ? home : other;
        order->targetport = fromHome ? other : home;
    }
    else
    {
        order->startport = GetRandomPort();
        if (order->samecontinent)
            order->targetport = GetRandomPortOnContinent(order->startport);
        // Empty when no common continent was asked for, and also when the continent offered no
        // other airport.
        if (order->targetport.empty())
            order->targetport = GetRandomPort();
    }
    // Only the target is redrawn. In a home order equal ends mean that the start is home too, so
    // the order still touches home.
    while (order->startport == order->targetport)
        order->targetport = GetRandomPort();

    const float seats = static_cast<float>(AirplaneCtrl::GetLargestVariantSeats());
    // The scale grows with the load: 150 passengers against a largest variation of 300 seats give
    // half the type's prize factor.
    SetPrize(*order, (float(order->minpassenger) / seats) * type.prizefactor, type.penaltyfactor);
    return order;
}

// --- the market ---

void OrderManager::GenerateOrders()
{
    AirlineHost* host = AirlineHost::Get();
    const GameObjectPtr avatar = host->GetCurrentAvatar();
    if (MarketFlag(avatar, NOORDERGENERATION) || m_UnsignedOrders.size() >= m_uMaxUnsignedOrders)
        return;
    // Cannot wrap, because a full market has already returned above.
    const std::size_t missing = m_uMaxUnsignedOrders - m_UnsignedOrders.size();
    // Each route of the player adds one hundredth, so 100 routes or more give the full share of 1.
    const float routeShare = std::min(1.0f, 0.01f * float(ROUTEMANAGER()->FindPlayerRoutes(avatar).size()));
    uint32 lowest = 0, highest = 0;
    if (!GetSeatRange(lowest, highest))
    {
        // With no airplane to go by, the range runs from the smallest variation to twice its
        // seats; the guard below keeps the doubling within 32 bits.
        lowest = AirplaneCtrl::GetSmallestVariantSeats();
        // No variations at all: the draw is refused for its seats anyway.
        highest = lowest > std::numeric_limits<uint32>::max() / 2 ? lowest : 2 * lowest;
    }
    // The lower bound is three quarters of the smallest airplane, multiplied in 64 bits: airplanes
    // of 100 to 300 seats draw 75 to 300 passengers. A refused order adds nothing, so the market
    // can stay short until the next refill.
    for (std::size_t i = 0; i < missing; ++i)
        if (Order* order = CreateRandomOrder(routeShare, (3 * uint64(lowest)) / 4, highest))
            m_UnsignedOrders.push_back(order);
    host->RefreshOrderList();
}

bool OrderManager::GenerateOrder(const String& start, const String& target, uint32 passengers,
                                 const OrderType& type)
{
    if (start.empty() || target.empty() || passengers == 0 || !CanCreate(false))
        return false;
    Order* order = CreateOrder(0);
    if (type.mintimeframe == 0)
        ErrorAt(u"OrderManager", __LINE__)
            ->Console(u"GenerateOrder(): has a mintimeframe of 0 - this is not recommanded!");
    DrawTimeframe(*order, type);
    // Keeps the range upright for small groups: with a smallest variation of 80 seats, 50
    // passengers draw exactly 50, while 200 draw 80 to 200.
    const uint32 least = std::min(passengers, AirplaneCtrl::GetSmallestVariantSeats());
    order->minpassenger = static_cast<uint16>(DrawFrom(least, passengers));
    order->ordertype = "custom";
    order->startport = start;
    order->targetport = target;
    while (order->startport == order->targetport)
        order->targetport = GetRandomPort();
    SetPrize(*order, type.prizefactor, type.penaltyfactor);
    // Added without regard to the market's size. GenerateOrders then adds nothing until the list
    // is below its limit again.
    m_UnsignedOrders.push_back(order);
    AirlineHost::Get()->RefreshOrderList();
    return true;
}

int64 OrderManager::GenerateVIPOrder(const String& typeName, const STDvector<String>& names, Order* copy,
                                     const OrderType& type, bool randomPorts)
{
    if (!CanCreate(false))
        return 0;
    Order* order = CreateOrder(0);
    if (type.mintimeframe == 0)
        ErrorAt(u"OrderManager", __LINE__)->Console(u"vip-order has a mintimeframe of 0 - this is not recommanded!");
    DrawTimeframe(*order, type);
    // The passenger count follows the list of names, held at 65535 so that it fits the field.
    order->minpassenger = static_cast<uint16>(std::min<std::size_t>(names.size(), 0xffff));
    order->passengerlist = names;
    order->ordertype = typeName;
    order->isviporder = true;
    if (randomPorts || !HomeOrdersOnly())
    {
        order->startport = GetRandomPort();
        order->targetport = GetRandomPort();
    }
    else
    {
        const String home = HomePort();
        const bool toHome = MTRAND()->RandIntMax(1) == 1;
        order->startport = toHome ? GetRandomPort() : home;
        order->targetport = toHome ? home : GetRandomPort();
    }
    while (order->startport == order->targetport)
        order->targetport = GetRandomPort();
    SetPrize(*order, type.prizefactor, type.penaltyfactor);
    // Copied last, so the caller's copy has the number, airports and prize and remains usable
    // after the offer is released.
    if (copy)
        *copy = *order;
    m_VIPOrders.push_back(order);
    return order->ordernumber;
}

// --- the day cycle ---

void OrderManager::OnHourChange()
{
    const GameObjectPtr avatar = AirlineHost::Get()->GetCurrentAvatar();
    if (avatar && !MarketFlag(avatar, NOORDERGENERATION) && AppGameObject::IsOpen(avatar))
        GenerateOrders();
}

void OrderManager::OnDayChange(bool force)
{
    const GameObjectPtr avatar = AirlineHost::Get()->GetCurrentAvatar();
    if (force || !MarketFlag(avatar, NOORDERGENERATION))
    {
        ReleaseAll(m_UnsignedOrders);
        // Without an avatar, or when the renewal was forced on an airline that generates none, the
        // market is emptied and stays empty.
        if (avatar && !MarketFlag(avatar, NOORDERGENERATION))
            GenerateOrders();
    }

    // Orders past their deadline pay their penalty, unless a planned flight will settle them.
    const int64 now = AITIME()->GetCount();
    // Numbers are collected first because CancelOrder erases from the very lists walked here,
    // which would invalidate the loops.
    STDvector<std::pair<int32, int64>> expired;
    for (const auto& [player, list] : m_SignedOrders)
        for (const Order* order : list)
        {
            if (order->GetDeadline() > now)
                continue;
            if (order->ordernumber != 0 &&
                FLIGHTPLANMANAGER()->FindFlightEntryByOrder(order->bookedplayer, uint64(order->ordernumber)))
                continue;
            // Settled while the order still exists; the cancelling below releases it.
            AirlineHost::Get()->SettleOrder(*order, kOrderLate, nullptr);
            expired.emplace_back(player, order->ordernumber);
        }
    for (const auto& [player, number] : expired)
        CancelOrder(player, number);
}
