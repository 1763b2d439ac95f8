// The player's whole path with passengers and orders: a free game at bkk buys a widebody,
// rents fra<->lhr through its rented bkk-fra, plans bkk->fra->lhr and back every second day,
// signs a market order and plans its order flight with the start airplane. Over three game
// days every frame is watched: the airports book route passengers 90 to 240 minutes before
// take-off, a flight's seats and ticket income are its passengers', the departure books the
// ticket income, the landing moves the route's image, the order flight carries its
// passengers for nothing and earns the prize; the market stays within its size and is renewed
// every morning, and the deposit is the start money plus every booking. Saved on day 3 with an
// order flight and a maintenance in the widebody's plan, a new process loads and saves it to
// the same bytes and flies on for a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/FindVariable.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePathMonth.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace airlinepath
{
namespace
{
// The first process's HOME, handed to the process that continues its save.
constexpr char kOrdersHome[] = "SKYROUTE_AIRLINE_ORDERS_HOME";
constexpr int32 kOrdersSpeed = 100;
constexpr int32 kEmbarking = 1;

template <class T> T OrdersValue(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : T();
}

int64 MinuteTicks()
{
    return CALENDARLOGIC()->GetTicksPerMinute();
}

int32 CountLabel(const char* label)
{
    int32 count = 0;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        count += message.m_sLabel == ToWide(label) ? 1 : 0;
    return count;
}

std::set<int64> MarketNumbers()
{
    std::set<int64> numbers;
    for (const Order* order : ORDERMANAGER()->GetUnsignedOrders())
        numbers.insert(order->ordernumber);
    return numbers;
}

// What a flight's passengers add up to.
struct Booked
{
    int64 seats = 0;
    int64 income = 0;
};

// The frame watcher and what the steps share.
struct OrdersRun
{
    GameObjectPtr widebody;
    int64 startMoney = 0;
    int64 orderNumber = 0;
    Order order;
    // The orders planned besides the path's own, by number: their flights leave with their
    // passengers and earn their prizes alike.
    std::map<int64, Order> others;
    uint32 orderFlight = 0;

    std::map<uint32, int32> phases;
    // The passengers alive at the last frame's end by id and flight (a destroyed passenger's
    // id comes again; the countdown runs down with the journey).
    std::set<std::pair<uint32, int32>> passengers;
    // Per flight, what the passengers alive at the last frame's end add up to: they live as
    // long as their flight is unflown, through changes of location and saves.
    std::map<uint32, Booked> booked;
    std::set<uint32> evaluated;
    // The route's image at the departure of each of its flights.
    std::map<uint32, float> imageAtDeparture;
    int32 routePassengers = 0;
    int32 orderPassengers = 0;
    int32 departures = 0;
    int32 landings = 0;
    int32 imageMoves = 0;
    int32 ordersFlown = 0;
} g_orders;

// The path's own order or one of the others by its number; null for none of them.
const Order* WatchedOrder(uint64 number)
{
    if (number != 0 && number == uint64(g_orders.orderNumber))
        return &g_orders.order;
    const auto found = g_orders.others.find(int64(number));
    return found == g_orders.others.end() ? nullptr : &found->second;
}

std::vector<GameObjectPtr> OurAirplanes(const Path& path)
{
    std::vector<GameObjectPtr> airplanes;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (OrdersValue<int32>(airplane, PLAYERNUMBER) == path.player)
            airplanes.push_back(airplane);
    return airplanes;
}

RouteManager::Route_t* RouteOf(const Path& path, const FlightEntry_t& entry)
{
    return ROUTEMANAGER()->GetRoute(entry.m_sStartPort, path.player, entry.m_sTargetPort);
}

std::pair<uint32, int32> PassengerKey(const GameObjectPtr& passenger)
{
    return {passenger->GetId(), OrdersValue<int32>(passenger, CARRIERNUMBER)};
}

// Each new passenger of the airline: booked on an unflown flight taking off 90 to 240 game
// minutes on, at the route's price or, on an order flight, for nothing.
void WatchNewPassengers(const Path& path)
{
    std::set<std::pair<uint32, int32>> alive;
    g_orders.booked.clear();
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
    {
        if (OrdersValue<int32>(passenger, PLAYERNUMBER) != path.player ||
            OrdersValue<int32>(passenger, SCHEDULESTATE) == 0)
            continue;
        const uint32 number = static_cast<uint32>(OrdersValue<int32>(passenger, CARRIERNUMBER));
        const int32 count = OrdersValue<int32>(passenger, REPRESENTATIONCOUNT);
        const int32 price = OrdersValue<int32>(passenger, TICKETPRICE);
        // The ticks from booking to take-off.
        const int32 countdown = OrdersValue<int32>(passenger, SCHEDULESTATECOUNTDOWN);
        const auto key = PassengerKey(passenger);
        alive.insert(key);
        g_orders.booked[number].seats += count;
        g_orders.booked[number].income += int64(count) * price;
        if (g_orders.passengers.count(key))
            continue;
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
        ASSERT_TRUE(entry) << "passenger " << passenger->GetId() << " on flight " << number;
        EXPECT_FALSE(entry->m_bEvaluated);
        EXPECT_GT(count, 0);
        EXPECT_GE(countdown, 90 * MinuteTicks()) << "flight " << number;
        EXPECT_LT(countdown, 240 * MinuteTicks()) << "flight " << number;
        if (entry->m_iType == FlightEntry_t::kOrderFlight)
        {
            ++g_orders.orderPassengers;
            EXPECT_EQ(price, 0);
        }
        else
        {
            ++g_orders.routePassengers;
            EXPECT_EQ(entry->m_iType, FlightEntry_t::kRouteFlight);
            const RouteManager::Route_t* route = RouteOf(path, *entry);
            ASSERT_TRUE(route);
            EXPECT_EQ(price, route->ticketprice);
        }
    }
    g_orders.passengers = alive;
}

// Every unflown flight's seats and ticket income are those of its passengers alive, within
// its seats.
void WatchBookedFlights(const Path& path)
{
    const std::map<uint32, Booked>& booked = g_orders.booked;
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(path.player);
    if (!plan)
        return;
    for (const auto& [number, entry] : *plan)
    {
        if (entry->m_bEvaluated || entry->m_iType == FlightEntry_t::kMaintenanceFlight)
            continue;
        const auto found = booked.find(number);
        const Booked sums = found == booked.end() ? Booked() : found->second;
        EXPECT_EQ(entry->m_iBookedSeats, sums.seats) << "flight " << number << " type " << entry->m_iType << " " << entry->m_sStartPort.c_str() << "->" << entry->m_sTargetPort.c_str() << " dep " << (entry->m_iDeparture - AITIME()->GetCount()) / MinuteTicks() << " plane " << entry->m_uPlaneInstanceId << " day " << CALENDARLOGIC()->m_uElapsedDays << " h " << CALENDARLOGIC()->m_Date.m_uHour << ":" << CALENDARLOGIC()->m_Date.m_uMinute;
        EXPECT_EQ(entry->m_iTicketIncome, sums.income) << "flight " << number;
        for (const GameObjectPtr& airplane : OurAirplanes(path))
        {
            const int32 seats = OrdersValue<int32>(airplane, MAXNUMBOOKEDSEAT);
            EXPECT_TRUE(airplane->GetId() != entry->m_uPlaneInstanceId || entry->m_iBookedSeats <= seats)
                << "flight " << number << ": " << entry->m_iBookedSeats << " of " << seats << " seats";
        }
    }
}

// A departure books the flight's ticket income on "routeincome" in its frame; an order flight
// leaves with its order's passengers and no ticket income.
void WatchDepartures(const Path& path, int64 routeIncome)
{
    int64 departing = 0;
    for (const GameObjectPtr& airplane : OurAirplanes(path))
    {
        const int32 phase = OrdersValue<int32>(airplane, SCHEDULESTATE);
        int32& before = g_orders.phases.try_emplace(airplane->GetId(), phase).first->second;
        const bool departed = phase == kEmbarking && before != kEmbarking;
        before = phase;
        if (!departed)
            continue;
        const uint32 number = static_cast<uint32>(OrdersValue<int32>(airplane, CARRIERNUMBER));
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
        ASSERT_TRUE(entry) << "departing flight " << number;
        ++g_orders.departures;
        departing += entry->m_iTicketIncome;
        if (entry->m_iType == FlightEntry_t::kOrderFlight)
        {
            EXPECT_EQ(entry->m_iTicketIncome, 0);
            if (const Order* order = WatchedOrder(entry->m_uOrderId))
            {
                EXPECT_EQ(entry->m_iBookedSeats, int32(order->minpassenger));
            }
        }
        if (const RouteManager::Route_t* route = RouteOf(path, *entry))
            g_orders.imageAtDeparture[number] = route->image;
    }
    EXPECT_EQ(economytest::BookedOn(path.player, "routeincome") - routeIncome, departing)
        << "the departures' ticket incomes";
}

// A flight evaluated after its landing: a route flight with passengers moves its route's
// image; the signed order's flight earns its prize on "contractincome" with "ordersuccess".
void WatchLandings(const Path& path, int64 contractIncome, int32 successes)
{
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(path.player);
    if (!plan)
        return;
    int64 prizes = 0;
    for (const auto& [number, entry] : *plan)
    {
        if (!entry->m_bEvaluated || !g_orders.evaluated.insert(number).second)
            continue;
        ++g_orders.landings;
        const auto departed = g_orders.imageAtDeparture.find(number);
        if (entry->m_iType == FlightEntry_t::kRouteFlight && entry->m_iBookedSeats > 0 &&
            departed != g_orders.imageAtDeparture.end())
        {
            const RouteManager::Route_t* route = RouteOf(path, *entry);
            ASSERT_TRUE(route);
            g_orders.imageMoves += route->image != departed->second ? 1 : 0;
        }
        const Order* order = entry->m_iType == FlightEntry_t::kOrderFlight ? WatchedOrder(entry->m_uOrderId) : nullptr;
        if (order)
        {
            g_orders.ordersFlown += entry->m_uOrderId == uint64(g_orders.orderNumber) ? 1 : 0;
            prizes += order->prize;
            EXPECT_EQ(entry->m_iOrderRevenue, order->prize);
        }
    }
    EXPECT_EQ(economytest::BookedOn(path.player, "contractincome") - contractIncome, prizes);
    EXPECT_EQ(CountLabel("ordersuccess") - successes, prizes != 0 ? 1 : 0);
}

// After every frame, while the run watches: the passengers, flights and market.
void WatchFrame(const Path& path, int64 routeIncome, int64 contractIncome, int32 successes)
{
    WatchNewPassengers(path);
    WatchBookedFlights(path);
    WatchDepartures(path, routeIncome);
    WatchLandings(path, contractIncome, successes);
    EXPECT_LE(ORDERMANAGER()->GetUnsignedOrders().size(), std::size_t(OrderManager::kMarketSize));
}

// The passengers alive now are taken as seen, not as new bookings.
void TakePassengersAsTheyAre()
{
    g_orders.passengers.clear();
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
        g_orders.passengers.insert(PassengerKey(passenger));
}

// A change of location keeps every booked passenger whose flight is unflown.
void CheckPassengersKept(const Path& path, const std::set<std::pair<uint32, int32>>& before)
{
    std::set<std::pair<uint32, int32>> after;
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
        after.insert(PassengerKey(passenger));
    for (const auto& key : before)
    {
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(uint32(std::get<1>(key)), path.player);
        if (entry && !entry->m_bEvaluated)
        {
            EXPECT_TRUE(after.count(key)) << "passenger " << std::get<0>(key) << " of flight " << std::get<1>(key)
                                          << " lost in the change of location";
        }
    }
}

WString LocationName(const Path& path)
{
    WString location;
    path.game->GetLocationName(location);
    return location;
}

// From now on every frame is watched; the passengers of a change of location's frame stay.
void StartWatching(Path& path)
{
    TakePassengersAsTheyAre();
    if (const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(path.player))
        for (const auto& [number, entry] : *plan)
            if (entry->m_bEvaluated)
                g_orders.evaluated.insert(number);
    path.aroundFrame = [&path](const std::function<void()>& frame)
    {
        const int64 routeIncome = economytest::BookedOn(path.player, "routeincome");
        const int64 contractIncome = economytest::BookedOn(path.player, "contractincome");
        const int32 successes = CountLabel("ordersuccess");
        const WString location = LocationName(path);
        const std::set<std::pair<uint32, int32>> before = g_orders.passengers;
        frame();
        if (LocationName(path) != location)
            CheckPassengersKept(path, before);
        if (!testing::Test::HasFatalFailure())
            WatchFrame(path, routeIncome, contractIncome, successes);
    };
}

void StopWatching(Path& path)
{
    path.aroundFrame = nullptr;
}

// --- the first process ---

void NoteStartMoney(Path& path)
{
    g_orders = OrdersRun();
    g_orders.startMoney = GUIFREEPLAYSELECTION()->GetDeposit();
    EXPECT_GT(g_orders.startMoney, 0);
    AITIME()->SetTimeSpeed(kOrdersSpeed);
    StartWatching(path);
}

void TakeTheWidebody(Path& path)
{
    for (const GameObjectPtr& airplane : OurAirplanes(path))
        if (airplane->GetName() == u"widebody")
            g_orders.widebody = airplane;
    ASSERT_TRUE(g_orders.widebody);
    EXPECT_EQ(OrdersValue<String>(g_orders.widebody, LASTPORTNAME), "bkk");
}

// The sample's airports keep their events all game long, and an airport with an event
// releases a tenth of its passengers: a flight's share would never move its route's image.
void EndTheAirportsEvents(Path& /*path*/)
{
    for (const GameObjectPtr& port : GetIndexedObjects(PORT))
        if (STDvector<String>* events = FindVariable<STDvector<String>>(*port, PORTEVENTLIST))
            events->clear();
}

// As the route window rents: a direction it offers, both ways, through the rented bkk-fra.
void RentFraLhr(Path& path)
{
    RouteManager* routes = ROUTEMANAGER();
    for (const auto& [start, target] : {std::pair<const char*, const char*>{"fra", "lhr"}, {"lhr", "fra"}})
    {
        SCOPED_TRACE(std::string(start) + "->" + target);
        ASSERT_FALSE(routes->IsRouteRented(path.avatar, start, target));
        ASSERT_TRUE(routes->IsRouteRentable(path.avatar, start, target));
        ASSERT_TRUE(routes->RentRoute(path.avatar, start, target));
        const RouteManager::Route_t* route = routes->GetRoute(start, path.player, target);
        ASSERT_TRUE(route);
        EXPECT_TRUE(route->isrented);
        EXPECT_GT(route->ticketprice, 0);
        EXPECT_GT(route->rent, 0);
    }
}

// A route flight inserted as the schedule window inserts one: departing no earlier than
// from, placed behind what the plan holds.
void InsertRouteFlight(const GameObjectPtr& airplane, const char* start, const char* target, int64 from)
{
    FlightEntry_t entry;
    entry.Set(start, target, from, from + AirplaneController::CalcFlightDuration(airplane, start, false, target),
              FlightEntry_t::kRouteFlight, false);
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    ASSERT_TRUE(list.InsertFlight(entry)) << start << "->" << target;
    EXPECT_TRUE(list.IsValid());
}

std::vector<std::string> RoutesOfPlan(const Path& path, const GameObjectPtr& airplane)
{
    std::vector<std::string> rows;
    for (const uint32 number : OrdersValue<STDvector<uint32>>(airplane, FLIGHTENTRYLIST))
        if (const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player))
            rows.push_back(std::to_string(entry->m_iType) + " " + entry->m_sStartPort.c_str() + "->" +
                           entry->m_sTargetPort.c_str());
    return rows;
}

// bkk->fra->lhr and back, the first departure two hours on so that its passengers are
// released; renewed every second day.
void PlanTheWidebody(Path& path)
{
    const int64 from = AITIME()->GetCount() + 120 * MinuteTicks();
    for (const auto& [start, target] : {std::pair<const char*, const char*>{"bkk", "fra"},
                                        {"fra", "lhr"},
                                        {"lhr", "fra"},
                                        {"fra", "bkk"}})
        InsertRouteFlight(g_orders.widebody, start, target, from);
    EXPECT_EQ(RoutesOfPlan(path, g_orders.widebody),
              (std::vector<std::string>{"1 bkk->fra", "1 fra->lhr", "1 lhr->fra", "1 fra->bkk"}));
    g_orders.widebody->GetVariable<uint16>(PERIODICSCHEDULE) = 2;
}

// A market order that the airplane can seat signed and its flight planned as the order window
// plans it, before the deadline; false when the market offers none that it can fly. The order
// and its flight's number are noted in planned and flightNumber.
bool SignAndPlanAnOrderFor(const Path& path, const GameObjectPtr& airplane, Order& planned, uint32& flightNumber)
{
    const int32 seats = OrdersValue<int32>(airplane, MAXNUMBOOKEDSEAT);
    const std::vector<Order*> market(ORDERMANAGER()->GetUnsignedOrders().begin(),
                                     ORDERMANAGER()->GetUnsignedOrders().end());
    // The smallest first: the start airplane has the fewest seats.
    std::vector<Order*> bySize = market;
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const Order* a, const Order* b) { return a->minpassenger < b->minpassenger; });
    for (const Order* candidate : bySize)
    {
        if (candidate->minpassenger == 0 || candidate->minpassenger > seats)
            continue;
        const int64 number = candidate->ordernumber;
        EXPECT_TRUE(ORDERMANAGER()->SignOrder(path.player, number));
        const Order* order = ORDERMANAGER()->FindOrder(number, path.player);
        EXPECT_TRUE(order);
        if (!order)
            return false;
        EXPECT_FALSE(ORDERMANAGER()->FindOrder(number, -1)) << "out of the market";
        const int64 now = AITIME()->GetCount();
        const int64 from = now + 120 * MinuteTicks();
        FlightEntry_t flight;
        flight.SetOrderFlight(*order, from,
                              from + AirplaneController::CalcFlightDuration(airplane, order->startport, false,
                                                                            order->targetport));
        AirplaneFlightList list;
        list.SetAirplane(airplane);
        if (!list.InsertFlight(flight, false, order->GetDeadline() - 30 * MinuteTicks()))
        {
            EXPECT_TRUE(ORDERMANAGER()->CancelOrder(path.player, number));
            continue;
        }
        planned = *order;
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->FindFlightEntryByOrder(path.player, uint64(number));
        EXPECT_TRUE(entry);
        if (!entry)
            return false;
        EXPECT_TRUE(order->IsWithinDeadline(entry->m_iDeparture));
        flightNumber = entry->m_uFlightNumber;
        return true;
    }
    return false;
}

// In the first days every market order touches the home airport; one the start airplane can
// seat is signed and its flight planned as the order window plans it, before the deadline.
void SignAndPlanAnOrder(Path& path)
{
    ASSERT_TRUE(path.RunUntil([] { return !ORDERMANAGER()->GetUnsignedOrders().empty(); }, 200))
        << "the market opens";
    const int32 seats = OrdersValue<int32>(path.airplane, MAXNUMBOOKEDSEAT);
    const std::vector<Order*> market(ORDERMANAGER()->GetUnsignedOrders().begin(),
                                     ORDERMANAGER()->GetUnsignedOrders().end());
    EXPECT_LE(market.size(), std::size_t(OrderManager::kMarketSize));
    for (const Order* order : market)
        EXPECT_TRUE(order->startport == "bkk" || order->targetport == "bkk")
            << order->startport.c_str() << "->" << order->targetport.c_str();
    Order order;
    uint32 flight = 0;
    if (SignAndPlanAnOrderFor(path, path.airplane, order, flight))
    {
        g_orders.orderNumber = order.ordernumber;
        g_orders.order = order;
        g_orders.orderFlight = flight;
        return;
    }
    std::string offers;
    for (const Order* order : market)
        offers += std::string("\n  ") + order->startport.c_str() + "->" + order->targetport.c_str() + " " +
                  std::to_string(order->minpassenger) + " passengers in " + std::to_string(order->timeframe) +
                  " days";
    FAIL() << "no market order the start airplane of " << seats << " seats can fly:" << offers;
}

// One working day and its night to the morning at the airport, every frame watched: the
// market renewed over the night, the deposit the start money plus every booking.
void WatchOneDay(Path& path)
{
    const uint32 day = CALENDARLOGIC()->m_uElapsedDays;
    RunWorkingDay(path);
    const std::set<int64> evening = MarketNumbers();
    EXPECT_FALSE(evening.empty()) << "open hours";
    for (void (*step)(Path&) : {AnswerClosingTime, RunNight, BackToTheAirport})
        if (!testing::Test::HasFatalFailure())
            step(path);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    AITIME()->SetTimeSpeed(kOrdersSpeed);
    EXPECT_EQ(CALENDARLOGIC()->m_uElapsedDays, day + 1);
    // The renewal drops the evening's orders; the morning's hour refills the market.
    ASSERT_TRUE(path.RunUntil([] { return !ORDERMANAGER()->GetUnsignedOrders().empty(); }, 200));
    std::vector<int64> kept;
    const std::set<int64> morning = MarketNumbers();
    std::set_intersection(evening.begin(), evening.end(), morning.begin(), morning.end(), std::back_inserter(kept));
    EXPECT_TRUE(kept.empty()) << kept.size() << " orders kept over the night";
    int64 total = 0, income = 0, outgo = 0;
    STDvector<int64> sums;
    BALANCE()->SumAccounts(path.player, std::numeric_limits<int32>::max(), sums, total, income, outgo);
    EXPECT_EQ(BALANCE()->GetDeposit(path.player), g_orders.startMoney + total);
}

// Over the three days: route passengers carried on each route, the routes' images moved, the
// order flown for its prize.
void CheckTheDays(Path& /*path*/)
{
    EXPECT_GT(g_orders.routePassengers, 0);
    EXPECT_GT(g_orders.orderPassengers, 0);
    EXPECT_GE(g_orders.departures, 5);
    EXPECT_GE(g_orders.landings, 5);
    EXPECT_GT(g_orders.imageMoves, 0);
    EXPECT_EQ(g_orders.ordersFlown, 1);
    EXPECT_FALSE(ORDERMANAGER()->FindOrder(g_orders.orderNumber, g_orders.order.bookedplayer)) << "settled";
}

// The widebody's unflown plan with each kind of flight that the week plan shows, for the
// program that continues the save: an order flight and, behind the plan, an hour's
// maintenance that may grow by an hour, where the plan lacks them.
void PlanAnOrderAndAMaintenance(Path& path)
{
    const auto planHolds = [&path](int32 type)
    {
        for (const uint32 number : OrdersValue<STDvector<uint32>>(g_orders.widebody, FLIGHTENTRYLIST))
            if (const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
                entry && entry->m_iType == type && !entry->m_bEvaluated)
                return true;
        return false;
    };
    if (!planHolds(FlightEntry_t::kOrderFlight))
    {
        Order order;
        uint32 flight = 0;
        ASSERT_TRUE(SignAndPlanAnOrderFor(path, g_orders.widebody, order, flight)) << "an order for the widebody";
        g_orders.others[order.ordernumber] = order;
    }
    if (!planHolds(FlightEntry_t::kMaintenanceFlight))
    {
        AirplaneFlightList list;
        list.SetAirplane(g_orders.widebody);
        const int64 from = std::max(AITIME()->GetCount() + 120 * MinuteTicks(), list.GetLastArrival()) +
                           30 * MinuteTicks();
        FlightEntry_t maintenance;
        maintenance.SetMaintenance(from, from + 60 * MinuteTicks());
        ASSERT_TRUE(list.InsertFlight(maintenance)) << "a maintenance behind the plan";
    }
    EXPECT_TRUE(planHolds(FlightEntry_t::kOrderFlight));
    EXPECT_TRUE(planHolds(FlightEntry_t::kMaintenanceFlight));
    EXPECT_TRUE(planHolds(FlightEntry_t::kRouteFlight));
}

// On day 3 at noon, paused: the save holds the market in its "orders" block.
void SaveOnDayThree(Path& path)
{
    ASSERT_TRUE(path.RunUntil([] { return CALENDARLOGIC()->m_Date.m_uHour >= 12; }, 400));
    StopWatching(path);
    Pause(path);
    ASSERT_FALSE(ORDERMANAGER()->GetUnsignedOrders().empty());
    PlanAnOrderAndAMaintenance(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"orders"));
    const std::string saved = ReadBytes(path.saves + "/orders.qv2");
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("unsignedorders"), std::string::npos);
    EXPECT_NE(saved.find("orderentry#"), std::string::npos);
}

// --- the process that continues the save ---

void ContinueTheOrdersSave(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    EXPECT_FALSE(ORDERMANAGER()->GetUnsignedOrders().empty()) << "the market loaded";
    ExpectSavedAgainTheSame(path, "orders");
}

// The loaded game flies on: passengers booked, flights departing and landing.
void FlyOnForADay(Path& path)
{
    g_orders = OrdersRun();
    // The order flights planned before the save earn their prizes on landing.
    for (const Order* order : ORDERMANAGER()->GetSignedOrders(path.player))
        if (FLIGHTPLANMANAGER()->FindFlightEntryByOrder(path.player, uint64(order->ordernumber)))
            g_orders.others[order->ordernumber] = *order;
    path.game->SetTimeScale(1.0f);
    AITIME()->SetTimeSpeed(kOrdersSpeed);
    for (void (*step)(Path&) : {StartWatching, RunWorkingDay, AnswerClosingTime, RunNight, BackToTheAirport})
        if (!testing::Test::HasFatalFailure())
            step(path);
    StopWatching(path);
    EXPECT_GT(g_orders.routePassengers, 0);
    EXPECT_GT(g_orders.departures, 0);
    EXPECT_GT(g_orders.landings, 0);
}
} // namespace

TEST(AirlinePath, PassengersAndAnOrderFlyThreeDaysAndTheirSaveLoadsByteForByte)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_orders_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"a free game at bkk", StartFreeGame},
                    // The rivals can pay for sabotage now: what it strikes would follow every draw.
                    {"without the rivals' sabotage", economypath::KeepTheRivalsFromSabotage},
                    {"the start money", NoteStartMoney},
                    {"the airports' events ended", EndTheAirportsEvents},
                    {"a widebody bought", BuyWidebody},
                    {"the widebody", TakeTheWidebody},
                    {"fra<->lhr rented", RentFraLhr},
                    {"bkk->fra->lhr and back, every second day", PlanTheWidebody},
                    {"a market order signed and planned", SignAndPlanAnOrder},
                    {"day 1", WatchOneDay},
                    {"day 2", WatchOneDay},
                    {"the three days' flights", CheckTheDays},
                    {"saved on day 3", SaveOnDayThree},
                    {"every name a text", CheckNoBracketedNames},
                    {"no error record", CheckErrorLogEmpty},
                });
    }
    if (HasFailure())
        return;

    ASSERT_EQ(RunInOwnProcess(kOrdersHome, path, "AirlinePath.AnOrdersSaveContinuesInAProcessOfItsOwn"), 0)
        << "the continued game";
    // The saves and the profile for the real program to continue (tests/e2e/airline_continue.sh).
    ExportSaves("orders", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, AnOrdersSaveContinuesInAProcessOfItsOwn)
{
    RunContinued(kOrdersHome, "airline_orders_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the day-3 save continued and saved again", ContinueTheOrdersSave},
                     {"a day flown on", FlyOnForADay},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
