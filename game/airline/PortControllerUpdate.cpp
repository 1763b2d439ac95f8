#include <algorithm>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/CalendarDate.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr int64 kBookableFromMinutes = 90;
constexpr int64 kBookableToMinutes = 240;
constexpr int64 kBookingMinutesPerDay = 1440;
// The most an update releases towards one target, in updates' shares of the daily maximum.
constexpr int64 kMaxSharesPerUpdate = 40;
// An active event keeps all but a tenth of the passengers at home.
constexpr float kEventPassengerFactor = 0.1f;

// The update's clock: now, a game minute in ticks, and the bookable window [from, to).
struct BookingWindow
{
    int64 now = 0;
    int64 minute = 1;
    int64 from = 0;
    int64 to = 0;
};

BookingWindow CurrentBookingWindow()
{
    BookingWindow window;
    window.now = AITIME()->GetCount();
    window.minute = CALENDARLOGIC()->GetTicksPerMinute();
    window.from = window.now + kBookableFromMinutes * window.minute;
    window.to = window.now + kBookableToMinutes * window.minute;
    return window;
}

GameObjectPtr PortUpdateObject(uint32 id)
{
    GameObjectPtr object;
    if (id)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

int32 PortUpdateLong(const GameObjectPtr& object, HashKey key)
{
    const int32* value = FindVariable<int32>(*object, key);
    return value ? *value : 0;
}

// A passenger that could not be booked goes at once rather than waiting as data.
void DropPassenger(const GameObjectPtr& passenger)
{
    AppGameObject::DestroyObject(passenger->GetId(), false, 0);
}

// How many passengers the object stands for; null (the object dropped) without the count.
int32* RepresentationCount(const GameObjectPtr& passenger)
{
    int32* count = FindVariable<int32>(*passenger, REPRESENTATIONCOUNT);
    if (!count)
        DropPassenger(passenger);
    return count;
}

// The rented routes from this airport, by target and player (null where not rented).
struct RentedRoutes
{
    int32 players = 0;
    STDvector<RouteManager::Route_t*> routes;
    RouteManager::Route_t* At(std::size_t target, int32 player) const
    {
        return routes[target * std::size_t(players) + std::size_t(player)];
    }
};

struct BestFlight
{
    float attractiveness = 0.0f;
    int32 number = 0;
    int32 price = 0;
};

// What an update works in. Every airport updates every tick: the lists are kept between
// updates rather than made afresh; a nested update takes fresh ones.
struct PortScratch
{
    STDvector<String> targets;
    RentedRoutes rented;
    STDvector<RouteManager::Route_t*> routes;
    STDvector<BestFlight> best;
    STDvector<uint32> flights;
};

class KeptPortScratch
{
public:
    // The kept lists are lent, not moved in and out: an update that finds them lent already
    // (a nested one) works in lists of its own.
    KeptPortScratch() : m_pScratch(Kept().lent ? &m_Fresh : &Kept().scratch) { Kept().lent = true; }
    ~KeptPortScratch()
    {
        if (m_pScratch != &m_Fresh)
            Kept().lent = false;
    }
    KeptPortScratch(const KeptPortScratch&) = delete;
    KeptPortScratch& operator=(const KeptPortScratch&) = delete;
    PortScratch& Get() { return *m_pScratch; }

private:
    struct Lendable
    {
        PortScratch scratch;
        bool lent = false;
    };
    static Lendable& Kept()
    {
        static Lendable s_kept;
        return s_kept;
    }
    PortScratch m_Fresh;
    PortScratch* m_pScratch;
};

void FindRentedRoutes(const String& portName, const STDvector<String>& targets, int32 players, PortScratch& scratch)
{
    RentedRoutes& rented = scratch.rented;
    rented.players = players;
    rented.routes.assign(targets.size() * std::size_t(players), nullptr);
    STDvector<RouteManager::Route_t*>& routes = scratch.routes;
    for (int32 player = 0; player < players; ++player)
    {
        routes.clear();
        ROUTEMANAGER()->GetRoutesFrom(portName, player, targets, routes);
        for (std::size_t t = 0; t < targets.size(); ++t)
            if (routes[t] && routes[t]->isrented)
                rented.routes[t * std::size_t(players) + std::size_t(player)] = routes[t];
    }
}

// The player's route flights from this airport in the window, rated per rented target. They
// come in the plan's own order: of equally attractive flights the first one met wins.
void RatePlan(int32 player, const String& portName, const STDvector<String>& targets, const RentedRoutes& rented,
              const BookingWindow& window, STDvector<BestFlight>& best)
{
    AirlineHost* host = AirlineHost::Get();
    const int64 boarding = AirplaneController::GetBoardingTime();
    for (const auto& [number, entry] : FLIGHTPLANMANAGER()->GetRouteFlightsFrom(player, portName, window.from))
    {
        const int64 takeoff = entry->m_iDeparture + entry->m_iStartDelay + boarding;
        if (entry->m_iType != FlightEntry_t::kRouteFlight || takeoff < window.from || takeoff >= window.to ||
            entry->m_sStartPort != portName)
            continue;
        const auto target = std::find(targets.begin(), targets.end(), entry->m_sTargetPort);
        const std::size_t t = std::size_t(target - targets.begin());
        if (target == targets.end() || !rented.At(t, player))
            continue;
        int32 price = 0;
        float attractiveness = host->GetFlightAttractiveness(player, number, price);
        if (host->GetFreeSeats(player, number) == 0)
            attractiveness = 0.0f;
        if (attractiveness > best[t].attractiveness)
            best[t] = {attractiveness, static_cast<int32>(number), price};
    }
}

// Step 1: the best bookable flight of every rented route from this airport, stored in the
// route. One walk over each player's plan serves all its targets.
void RateRoutes(const String& portName, const STDvector<String>& targets, const RentedRoutes& rented,
                const BookingWindow& window, STDvector<BestFlight>& best)
{
    best.resize(targets.size());
    for (int32 player = 0; player < rented.players; ++player)
    {
        std::fill(best.begin(), best.end(), BestFlight());
        bool rents = false;
        for (std::size_t t = 0; t < targets.size(); ++t)
            rents = rents || rented.At(t, player);
        if (rents)
            RatePlan(player, portName, targets, rented, window, best);
        for (std::size_t t = 0; t < targets.size(); ++t)
            if (RouteManager::Route_t* route = rented.At(t, player))
            {
                route->bestcarriernumber = best[t].number;
                route->bestcarrierattractiveness = best[t].attractiveness;
                route->bestticketprice = best[t].price;
            }
    }
}

// The leading airline's route to the target; of equal ratings the lower player number's.
RouteManager::Route_t* LeadingRoute(const RentedRoutes& rented, std::size_t target, int32& leader)
{
    RouteManager::Route_t* lead = nullptr;
    float best = 0.0f;
    for (int32 player = 0; player < rented.players; ++player)
    {
        RouteManager::Route_t* route = rented.At(target, player);
        if (route && route->bestcarrierattractiveness > best)
        {
            best = route->bestcarrierattractiveness;
            lead = route;
            leader = player;
        }
    }
    return lead;
}

// Step 3 for one target: the hour's share of its passengers onto the leading flight.
void ReleaseRoutePassengers(const GameObjectPtr& port, const String& target, std::size_t index,
                            const RentedRoutes& rented, const BookingWindow& window, float eventFactor,
                            int32 updateInterval)
{
    AirlineHost* host = AirlineHost::Get();
    int32 player = -1;
    RouteManager::Route_t* route = LeadingRoute(rented, index, player);
    if (!route || route->bestcarriernumber <= 0 ||
        route->bestcarrierattractiveness < host->GetMinFlightAttractiveness() ||
        player >= FLIGHTPLANMANAGER()->GetPlanCount() || route->ticketprice != route->bestticketprice)
        return;
    const uint32 flight = static_cast<uint32>(route->bestcarriernumber);
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flight, player);
    if (!entry)
        return;
    const int64 departure = entry->GetTakeoffTime();
    const GameObjectPtr airplane = PortUpdateObject(entry->m_uPlaneInstanceId);
    if (departure < window.from || !airplane)
        return;

    // Whole days, not days of the month: a flight just after midnight on the first of the
    // next month is still the next day's.
    const int64 day = kBookingMinutesPerDay * window.minute;
    const bool nextDay = departure >= CALENDARLOGIC()->m_iDayStartTicks + day;
    const STDvector<int32>* maxima = FindVariable<STDvector<int32>>(*port, TARGETPORTMAXNUMROUTEPASSENGERLIST);
    STDvector<int32>* today = FindVariable<STDvector<int32>>(*port, TARGETPORTNUMROUTEPASSENGERLIST);
    STDvector<int32>* tomorrow = FindVariable<STDvector<int32>>(*port, TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY);
    if (!maxima || !today || !tomorrow || index >= maxima->size() || index >= today->size() ||
        index >= tomorrow->size())
        return;
    const int64 max = (*maxima)[index];
    int32& released = (nextDay ? *tomorrow : *today)[index];

    CalendarDate date;
    CALENDARLOGIC()->GetDateAfterTicks(date, departure - window.now);
    const float fraction = host->GetRoutePassengerFraction(static_cast<int32>(date.m_uHour));
    const int64 allowed = std::min<int64>(static_cast<int64>(static_cast<float>(max) * (fraction * eventFactor)), max);
    const int64 rate = std::max<int64>(max * updateInterval / day, 1);
    int64 remaining = std::clamp<int64>(allowed - released, 0, kMaxSharesPerUpdate * rate);

    while (remaining > 0)
    {
        const int64 free = int64(PortUpdateLong(airplane, MAXNUMBOOKEDSEAT)) - entry->m_iBookedSeats;
        if (free <= 0)
            return;
        const GameObjectPtr passenger = host->CreatePassenger(port, target, String());
        if (!passenger)
            return;
        int32* count = RepresentationCount(passenger);
        if (!count)
            return;
        *count = static_cast<int32>(std::min<int64>(*count, free));
        if (*count <= 0)
        {
            DropPassenger(passenger);
            return;
        }
        *count = static_cast<int32>(std::min<int64>(*count, remaining));
        remaining -= *count;
        released += *count;
        if (released > max)
        {
            const int32 excess = static_cast<int32>(released - max);
            released -= excess;
            *count -= excess;
            if (*count <= 0)
            {
                DropPassenger(passenger);
                return;
            }
        }
        host->BookPassenger(passenger, player, flight, route->ticketprice, departure);
    }
}

// Step 4: one passenger of its order for every order flight leaving in the window.
void FillOrderFlights(const GameObjectPtr& port, const String& portName, int32 players, const BookingWindow& window,
                      STDvector<uint32>& flights)
{
    AirlineHost* host = AirlineHost::Get();
    for (int32 player = 0; player < players; ++player)
    {
        flights.clear();
        FLIGHTPLANMANAGER()->FindOrderFlights(player, flights, portName, String(), window.from, window.to);
        for (uint32 number : flights)
        {
            FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, player);
            if (!entry || !PortUpdateObject(entry->m_uPlaneInstanceId))
                continue;
            int64 seats = 0;
            bool single = false;
            String name;
            const Order* order = ORDERMANAGER()->FindOrder(static_cast<int64>(entry->m_uOrderId), player);
            if (order && order->IsWithinDeadline(entry->m_iDeparture))
            {
                seats = order->minpassenger;
                if (!order->passengerlist.empty())
                {
                    single = true;
                    const std::size_t booked = static_cast<std::size_t>(std::max(entry->m_iBookedSeats, 0));
                    name = order->passengerlist[booked % order->passengerlist.size()];
                }
            }
            const int64 free = seats - entry->m_iBookedSeats;
            if (free <= 0)
                continue;
            const GameObjectPtr passenger = host->CreatePassenger(port, entry->m_sTargetPort, name);
            if (!passenger)
                continue;
            int32* count = RepresentationCount(passenger);
            if (!count)
                continue;
            if (single)
                *count = std::min(*count, 1);
            *count = static_cast<int32>(std::min<int64>(*count, free));
            if (*count <= 0)
            {
                DropPassenger(passenger);
                continue;
            }
            host->BookPassenger(passenger, player, number, 0, entry->GetTakeoffTime());
        }
    }
}
} // namespace

void PortController::Update(const GameObjectPtr& port)
{
    if (!port)
        return;
    String portName;
    GetPortName(port, portName);
    KeptPortScratch kept;
    PortScratch& scratch = kept.Get();
    const STDvector<String>* list = FindVariable<STDvector<String>>(*port, TARGETPORTNAMELIST);
    // A copy: creating passengers may touch the airport's variables.
    STDvector<String>& targets = scratch.targets;
    if (list)
        targets.assign(list->begin(), list->end());
    else
        targets.clear();
    AirlineHost* host = AirlineHost::Get();
    const int32 players = host->GetNumPlayers();
    const BookingWindow window = CurrentBookingWindow();

    FindRentedRoutes(portName, targets, players, scratch);
    const RentedRoutes& rented = scratch.rented;
    RateRoutes(portName, targets, rented, window, scratch.best);
    const STDvector<String>* events = FindVariable<STDvector<String>>(*port, PORTEVENTLIST);
    const float eventFactor = events && !events->empty() ? kEventPassengerFactor : 1.0f;
    for (std::size_t i = 0; i < targets.size(); ++i)
        ReleaseRoutePassengers(port, targets[i], i, rented, window, eventFactor, m_iBasicUpdateInterval);
    FillOrderFlights(port, portName, players, window, scratch.flights);
    // After the booking: an event that ends now still held this update's passengers back.
    for (int32 player = 0; player < players; ++player)
        host->ApplyAirportEvents(player, port);
    UpdatePortIndication(port);
}
