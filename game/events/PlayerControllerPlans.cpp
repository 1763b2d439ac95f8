/*
 * Plans the next entry of an airplane that shuttles between its two ports, and tunes the ticket
 * price of the route it flies. PlanAirplaneFlights adds at most one entry per call, either
 * maintenance or a route flight, and a route flight that was placed leads on to AdjustTicketPrice.
 * That method searches with shrinking steps and asks FindTicketPrice for each new price, which is
 * held between the costs of a flight and a cap based on distance. The helpers at the top supply
 * booked seats, cap and cost floor. Times are in ticks, so spans in minutes are multiplied by the
 * ticks per minute.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ai/AITime.h"
#include "base/ai/CalendarDate.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/events/AirlineReports.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"

namespace
{
// The seats booked on the player's route flights from start to target taking off in
// [from, to).
int64 BookedSeats(int32 player, const String& start, const String& target, int64 from, int64 to)
{
    // A flight number whose entry cannot be found adds nothing to the sum.
    STDvector<uint32> numbers;
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    plans->FindRouteFlights(player, numbers, start, target, from, to);
    int64 booked = 0;
    for (const uint32 number : numbers)
        if (const FlightEntry_t* entry = plans->GetFlightEntry(number, player))
            booked += entry->m_iBookedSeats;
    return booked;
}

// The airplane has a route flight from start to target taking off in [from, to).
bool FliesRouteBetween(const GameObjectPtr& airplane, const String& start, const String& target, int64 from,
                       int64 to)
{
    STDvector<FlightEntry_t> flights;
    FLIGHTPLANMANAGER()->GetFlights(airplane, flights, from, to);
    return std::any_of(flights.begin(), flights.end(),
                       [&](const FlightEntry_t& flight)
                       {
                           // The direction matters: a flight back from target to start does not
                           // count.
                           return flight.m_iType == FlightEntry_t::kRouteFlight && flight.m_sStartPort == start &&
                                  flight.m_sTargetPort == target;
                       });
}

// The highest ticket price of the route: its distance times the balance's factor.
int64 PriceCap(const RouteManager::Route_t& route)
{
    // Computed in double and clamped, so the result is never negative and fits the 32-bit ticket
    // price.
    const double cap = double(ROUTEMANAGER()->GetMainRoute(route.mainrouteindex).distance) *
                       double(BALANCE()->m_Settings.ticketpricefactor);
    return int64(std::clamp(cap, 0.0, double(std::numeric_limits<int32>::max())));
}

// What one flight of the airplane on the route costs per passenger of a three-quarter cabin.
int64 CostFloor(const GameObjectPtr& airplane, const FlightEntry_t& flight, const RouteManager::Route_t& route)
{
    const int32 seats = EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
    // Widened to 64 bits before multiplying and rounded down: 150 seats give 112. A cabin of one
    // seat gives 0, which is caught before the division below.
    const int32 seats75 = int32(int64(seats) * 75 / 100);
    Balance* balance = BALANCE();
    const double ticksPerHour = 60.0 * double(CALENDARLOGIC()->GetTicksPerMinute());
    int64 cost = balance->GetFlightCosts(airplane, route.startport, route.targetport, seats75);

    // Wear is the decay per hour times the flight hours. It scales the maintenance costs here and
    // sets the repair time further down.
    const double wear = double(balance->GetMaintenanceDecaySpeed(airplane)) *
                        (double(AirplaneController::GetFlightTime(flight)) / ticksPerHour);
    cost += int64(double(EventValue<int32>(*airplane, MAINTENANCECOSTS, 0)) * wear);

    // The airplane is tied up for the flight and also for the time needed to repair its wear. Crew
    // pay and rent are both charged for this total, as parts of a 24-hour day.
    double hours = double(flight.m_iArrival - flight.m_iDeparture) / ticksPerHour;
    const float repair = EventValue<float>(*airplane, MAINTENANCESPEED, 0.0f);
    if (repair > 0.0f)
        hours += wear / double(repair);
    int64 salaries = 0;
    const GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const HashKey list : {PILOTIDLIST, STEWARDIDLIST})
        if (const auto* crew = FindVariable<STDvector<uint32>>(*airplane, list))
            for (const uint32 id : *crew)
                if (const GameObject* member = manager->PeekObject(id))
                    salaries += EventValue<int32>(*member, SALARY, 0);
    cost += int64(double(salaries) * hours / 24.0);

    const int32 most = PortController::GetMaxRoutePassengers(route.startport, route.targetport);
    // The rent is shared by time and by the cabin's part of the route's passengers: 6 hours with
    // 150 seats on a route of at most 600 carries 0.25 * 0.25, or one sixteenth. Without a
    // passenger limit only the time counts, which also avoids dividing by zero.
    const double share = most < 1 ? hours / 24.0 : hours / 24.0 * double(seats) / double(most);
    cost += int64(double(route.rent) * share);

    if (seats75 <= 0)
        return 1;
    // Adding 1 after the division keeps a positive cost covered despite rounding: 11200 over 112
    // seats gives 101. A result outside the 32-bit range falls back to 1.
    const int64 perSeat = cost / seats75 + 1;
    return perSeat > std::numeric_limits<int32>::max() || perSeat < std::numeric_limits<int32>::min() ? 1 : perSeat;
}
} // namespace

void PlayerController::PlanAirplaneFlights(const GameObjectPtr& airline, const GameObjectPtr& airplane)
{
    if (!airline || !airplane || EventFlag(*airplane, SUSPENDED))
        return;
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const String first = EventValue<String>(*airplane, PORTNAME1, String());
    const String second = EventValue<String>(*airplane, PORTNAME2, String());
    if (first.empty() || second.empty())
        return;

    // Nothing is planned to start sooner than two hours from now. If the list already reaches more
    // than six hours ahead, this call adds nothing.
    int64 end = now + 120 * minute;
    bool back = false;
    bool maintained = false;
    FlightEntry_t last;
    if (list.GetLastFlight(last))
    {
        end = std::max(end, last.m_iArrival);
        if (end > now + 360 * minute)
            return;
        // The next flight leaves from where the last one ends. With an empty list, the airplane's
        // last port decides the direction instead.
        back = last.m_sTargetPort == second;
        maintained = last.m_iType == FlightEntry_t::kMaintenanceFlight;
    }
    else
        back = EventValue<String>(*airplane, LASTPORTNAME, String()) == second;

    // A list that already ends in maintenance gets no second one in a row, even though the
    // condition may still read low until the work is done.
    if (!maintained)
    {
        const float condition = EventValue<float>(*airplane, MAINTENANCECONDITION, 0.0f);
        const float repair = EventValue<float>(*airplane, MAINTENANCESPEED, 0.0f);
        // The hours needed are the missing condition over the repair speed: 0.8 at a speed of 0.05
        // per hour takes 4 hours. A speed of 0 yields 0 hours, so no maintenance is planned and
        // the route flight goes ahead.
        const double hours = repair > 0.0f ? (1.0 - double(condition)) / double(repair) : 0.0;
        if (condition < 0.9f && hours > 0.0)
        {
            FlightEntry_t maintenance;
            maintenance.SetMaintenance(end, end + std::llround(hours * 60.0 * double(minute)));
            list.InsertFlight(maintenance, false, 0);
            return;
        }
    }

    const int64 start = std::max(end, now + 120 * minute);
    const String& from = back ? second : first;
    const String& to = back ? first : second;
    const int32 number = EventValue<int32>(*airline, PLAYERNUMBER, -1);
    RouteManager* routes = ROUTEMANAGER();
    // The route may be null. Demand then stays 0 and the price is left alone, but a flight can
    // still be planned under the once-a-day rule.
    RouteManager::Route_t* route = routes->GetRoute(from, number, to);
    int64 demand = 0;
    if (route && route->isrented)
        demand = int64(routes->GetAvailablePassengers(*route)) + routes->GetUpcomingPassengers(*route);
    const int32 seats = EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
    // Must come before the load check below, which divides by the seats.
    if (seats < 1)
        return;

    const int64 horizon = now + 240 * minute;
    const int64 own = BookedSeats(number, from, to, end, horizon);
    int64 others = 0;
    const int32 players = EventsHost::Get()->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
        if (player != number)
            others += BookedSeats(player, from, to, end, horizon);
    // Seats already booked by the airline and its rivals on the same ports are taken off the
    // demand: 500 waiting, 120 own and 100 others leave 280.
    const int64 rest = std::max<int64>(0, demand - own - std::max<int64>(0, others));

    CalendarLogic* calendar = CALENDARLOGIC();
    const int64 dayStart = calendar->m_iDayStartTicks;
    // True when the remaining passengers cannot fill one cabin: with 150 seats, 149 passengers
    // give 99 and 150 give 100.
    if (rest * 100 / seats < 100)
    {
        // Without passengers to fill it, the airplane flies the route once a day, planned
        // from the day before; a month's first day is never later than its last.
        CalendarDate date;
        calendar->GetDateAfterTicks(date, start - now);
        if (date.m_uDay <= calendar->m_Date.m_uDay ||
            FliesRouteBetween(airplane, from, to, dayStart, dayStart + 1440 * minute))
            return;
    }

    const int64 duration = AirplaneController::CalcFlightDuration(airplane, from, false, to);
    if (duration < 0)
        return;
    FlightEntry_t flight;
    flight.Set(from, to, start, start + duration, FlightEntry_t::kRouteFlight, false);
    // The flight departs by 23:25 of the day it starts on: bounded by today's, a flight
    // planned for a later day could never be placed.
    const int64 day = 1440 * minute;
    // The division drops the part of a day: a start 1500 minutes after today's beginning falls on
    // day 1, so the limit is minute 1440 + 1405 = 2845.
    const int64 startDay = dayStart + (start - dayStart) / day * day;
    if (list.InsertFlight(flight, false, startDay + 1405 * minute) && route)
        AdjustTicketPrice(*route, airline);
}

void PlayerController::AdjustTicketPrice(RouteManager::Route_t& route, const GameObjectPtr& airline)
{
    if (!airline || !route.isrented)
        return;
    const int32 old = route.ticketprice;
    // Steps begin at half the cap and halve each round, so a cap of 1000 tries 500, 250, 125 and
    // so on down to 1. A cap below 2 gives no step and leaves the price as it is.
    for (int64 step = PriceCap(route) * 50 / 100; step > 0; step /= 2)
    {
        const int32 price = FindTicketPrice(airline, route, int32(step));
        // An unchanged price means that there was no booked flight to judge by, or that the floor
        // or cap held it, so the search ends.
        if (price == route.ticketprice)
            break;
        // Stored in each round, because FindTicketPrice starts from the route's current price.
        route.ticketprice = price;
    }
    if (route.ticketprice == old || !RandomEventController::UserHasSpy(0))
        return;
    Application* application = GetApplication();
    if (!application || !application->IsDialogActive())
        return;
    // Compares the final price with the one before the search, so the swings in between are not
    // reported.
    const bool lower = route.ticketprice < old;
    const WString ends = GetPortText(route.startport) + (lower ? u"-" : u" - ") + GetPortText(route.targetport);
    ReportAirline(u"advisor_spy", lower ? u"advisor_spy_ticketprice_decrease" : u"advisor_spy_ticketprice_increase",
                  *airline, {ends, BALANCE()->FormatMoney(route.ticketprice)});
}

int32 PlayerController::FindTicketPrice(const GameObjectPtr& airline, const RouteManager::Route_t& route, int32 step)
{
    int64 price = route.ticketprice;
    if (!airline)
        return int32(price);
    const int32 number = EventValue<int32>(*airline, PLAYERNUMBER, -1);
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    Balance* balance = BALANCE();

    // Only the airline's own booked flights of the next day tell how its price fares.
    STDvector<uint32> numbers;
    // The window is exactly one day long (1440 minutes) and opens 90 minutes from now.
    plans->FindRouteFlights(number, numbers, route.startport, route.targetport, now + 90 * minute,
                            now + 1530 * minute);
    const int64 boarding = AirplaneController::GetBoardingTime();
    const FlightEntry_t* first = nullptr;
    float lowest = std::numeric_limits<float>::max();
    for (const uint32 flightNumber : numbers)
    {
        const FlightEntry_t* entry = plans->GetFlightEntry(flightNumber, number);
        if (!entry || entry->m_iBookedSeats == 0)
            continue;
        int32 shown = 0;
        // The least attractive booked flight decides for the whole route, while the earliest one
        // supplies the airplane for the cost floor.
        lowest = std::min(lowest, balance->GetFlightAttractiveness(number, flightNumber, shown));
        // The plan's order is no order: equal take-offs go to the lower flight number.
        const int64 takeoff = entry->GetTakeoffTime(boarding);
        if (!first || takeoff < first->GetTakeoffTime(boarding) ||
            (takeoff == first->GetTakeoffTime(boarding) && entry->m_uFlightNumber < first->m_uFlightNumber))
            first = entry;
    }

    int64 floor = 0;
    if (first)
    {
        // The price drops by the step if the weakest flight is below the required attractiveness,
        // and rises if it meets or exceeds it. Without a booked flight the price does not move,
        // apart from the cap.
        price += balance->m_Settings.minflightattractiveness > lowest ? -int64(step) : int64(step);
        floor = 1;
        GameObjectPtr airplane;
        if (GameObjectManager::GetInstance()->GetObject(first->m_uPlaneInstanceId, &airplane) && airplane)
            floor = CostFloor(airplane, *first, route);
    }
    // The cap is applied last and wins over the floor: a price of 200 with a floor of 250 becomes
    // 250, but 240 if that is the cap.
    return int32(std::min(std::max(price, floor), PriceCap(route)));
}
