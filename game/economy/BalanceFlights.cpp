// The money of single flights: fuel, costs and profit, the bookings at a departure, the
// attractiveness of a planned flight and a passenger's satisfaction, and the evaluation of
// a landed flight.
#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"

namespace
{
// BookFlightRevenue compares m_iType with this value; the ticket income of such a flight goes to
// Account::Transportation.
constexpr int32 kTransportationFlight = 5;

// Accepts a null object and a variable that is missing under type T; both yield the fallback.
// Callers can therefore pass the result of a failed lookup, as AvatarDiscount does with the
// avatar.
template <class T> T FlightFigure(const GameObjectPtr& object, HashKey key, T fallback)
{
    return object && object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

int64 FlightTicksPerMinute()
{
    return CALENDARLOGIC()->GetTicksPerMinute();
}

// The common divisor that turns tick counts into hours. It is a float so that part hours survive
// the division.
float FlightTicksPerHour()
{
    return float(60 * FlightTicksPerMinute());
}

// A float amount of money truncated toward zero; a value that is not a number counts 0.
int32 TruncateMoney(float value)
{
    // Converting NaN or an out-of-range float to an integer is undefined behaviour, so both cases
    // are handled before the cast. Infinity also ends here and counts 0 instead of being clamped.
    if (!std::isfinite(value))
        return 0;
    // The bound is the largest float below 2^31. INT32_MAX itself would round up to 2147483648 as
    // a float and no longer fit the result.
    return static_cast<int32>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

// The avatar's discount, 0 ... 1; 0 without one.
float AvatarDiscount(int32 playerNumber, HashKey key)
{
    // A negative number stands for no player: GetFlightCosts passes -1 to get the fuel cost
    // without a discount.
    if (playerNumber < 0)
        return 0.0f;
    const GameObjectPtr avatar = EconomyHost::Get()->GetAvatarByPlayerNumber(playerNumber);
    const float discount = FlightFigure<float>(avatar, key, 0.0f);
    return std::isfinite(discount) ? std::clamp(discount, 0.0f, 1.0f) : 0.0f;
}

// Null both for an entry without an airplane id and for an id that no longer resolves, so callers
// need only one check.
GameObjectPtr FlightAirplane(const FlightEntry_t& entry)
{
    GameObjectPtr airplane;
    if (entry.m_uPlaneInstanceId == 0 ||
        !GameObjectManager::GetInstance()->GetObject(entry.m_uPlaneInstanceId, &airplane))
        return GameObjectPtr();
    return airplane;
}

// The player's route of the entry, when it is rented.
RouteManager::Route_t* RentedRoute(int32 playerNumber, const String& start, const String& target)
{
    // The pointer refers to the route manager's own record. AddRouteCapacity and EvaluateFlight
    // change the route through it.
    RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(start, playerNumber, target);
    return route && route->isrented ? route : nullptr;
}

// The sum of SALARY over the crew of the list; ids without an object are skipped.
int64 CrewSalaries(const GameObjectPtr& airplane, HashKey listKey)
{
    int64 sum = 0;
    if (!airplane->HasVariable<STDvector<uint32>>(listKey))
        return 0;
    for (uint32 id : airplane->GetVariable<STDvector<uint32>>(listKey))
    {
        GameObjectPtr member;
        if (GameObjectManager::GetInstance()->GetObject(id, &member) && member)
            sum += FlightFigure<int32>(member, SALARY, 0);
    }
    return sum;
}

// The landing: arrival and both delays, less the deboarding of route and order flights.
int64 LandingTime(const FlightEntry_t& entry)
{
    const bool boards = entry.m_iType == FlightEntry_t::kRouteFlight || entry.m_iType == FlightEntry_t::kOrderFlight;
    return entry.m_iArrival + entry.m_iStartDelay + entry.m_iDelay -
           (boards ? AirplaneController::GetDeboardingTime() : 0);
}
} // namespace

// Flight ticks become hours, hours times a hundredth of CONSUMPTION become fuel, and fuel is paid
// at the current price less the player's discount. Two hours at CONSUMPTION 500 burn 10 units; at
// price 40 and a discount of 0.25 that costs about 300.
int32 Balance::GetFuelCost(int32 playerNumber, const GameObjectPtr& airplane, const String& start,
                           const String& target)
{
    if (!airplane)
        return 0;
    // A duration that cannot be computed (no speed) burns nothing.
    const int64 ticks = std::max<int64>(0, AirplaneController::CalcFlightDuration(airplane, start, true, target));
    const float perHour = float(1.0L / (60.0L * (long double)FlightTicksPerMinute()));
    const float hours = float(ticks) * perHour;
    const float fuel = hours * float(FlightFigure<int32>(airplane, CONSUMPTION, 0)) * 0.01f;
    const float price = (1.0f - AvatarDiscount(playerNumber, DISCOUNTFUEL)) * float(GetFuelPrice());
    return TruncateMoney(price * fuel);
}

// Adds fuel, catering and maintenance for a flight that need not exist yet. Crew salaries and
// route rent are not part of it; GetFlightProfit does count them. EstimateOrderCosts uses this for
// the order flight as well as for the flights around it.
int32 Balance::GetFlightCosts(const GameObjectPtr& airplane, const String& start, const String& target,
                              int32 passengers)
{
    if (!airplane)
        return 0;
    const int64 ticks = std::max<int64>(0, AirplaneController::CalcFlightDuration(airplane, start, true, target));
    const float hours = float(ticks) / FlightTicksPerHour();
    // Player -1 has no avatar discount, so fuel enters at the full price, while the catering below
    // takes the owner's discount.
    const int32 fuel = GetFuelCost(-1, airplane, start, target);
    int32 owner = -1;
    float catering = float(FlightFigure<int32>(airplane, CATERING, 0));
    if (AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        catering *= 1.0f - AvatarDiscount(owner, DISCOUNTFOOD);
    // Despite the name, this is the catering of all passengers together for one started hour,
    // rounded up once: 3 passengers at 12.5 give 37.5 and so 38.
    const int64 perPassenger = int64(std::ceil(double(float(passengers) * catering)));
    // Started hours: a minute into the next hour pays it whole.
    const int64 hour = 60 * int64(int32(FlightTicksPerMinute()));
    // With 10 passengers and CATERING 3, a flight of 90 minutes pays two started hours, 60 in all;
    // one of exactly 60 minutes pays 30. The check on hour prevents a division by zero.
    const int64 startedHours = hour > 0 ? ticks / hour + (ticks % hour > 0 ? 1 : 0) : 0;
    const int32 maintenance = TruncateMoney(float(FlightFigure<int32>(airplane, MAINTENANCECOSTS, 0)) *
                                            (GetMaintenanceDecaySpeed(airplane) * hours));
    // The sum is formed in 64 bits and only then limited, so large parts cannot overflow on the
    // way.
    return static_cast<int32>(std::clamp<int64>(int64(fuel) + perPassenger * startedHours + maintenance, INT32_MIN,
                                                INT32_MAX));
}

// Starts with the amounts stored in the entry, then takes off wear, crew salaries and the share of
// the route rent. Maintenance flights and entries whose airplane is gone keep just the stored
// amounts.
int32 Balance::GetFlightProfit(int32 playerNumber, const FlightEntry_t& entry)
{
    int64 profit = int64(entry.m_iOrderRevenue) + entry.m_iTicketIncome - entry.m_iCatering - entry.m_iFuelCost;
    const GameObjectPtr airplane = FlightAirplane(entry);
    if (entry.m_iType == FlightEntry_t::kMaintenanceFlight || !airplane)
        return static_cast<int32>(std::clamp<int64>(profit, INT32_MIN, INT32_MAX));
    const float perHour = FlightTicksPerHour();
    // Wear is the decay over the hours flown. It is used twice: times MAINTENANCECOSTS as money,
    // and divided by MAINTENANCESPEED as the repair hours added to the crew's time.
    const float wear = GetMaintenanceDecaySpeed(airplane) * (float(AirplaneController::GetFlightTime(entry)) / perHour);
    profit -= TruncateMoney(wear * float(FlightFigure<int32>(airplane, MAINTENANCECOSTS, 0)));
    // The crew is paid for the whole flight and the maintenance it makes necessary.
    float hours = float(entry.m_iArrival - entry.m_iDeparture) / perHour;
    const float repairSpeed = FlightFigure<float>(airplane, MAINTENANCESPEED, 0.0f);
    // An airplane without a repair speed adds no repair time; dividing by 0 would make hours
    // infinite, and TruncateMoney would then turn the salaries into 0.
    if (repairSpeed > 0.0f)
        hours += wear / repairSpeed;
    const int64 salaries = CrewSalaries(airplane, PILOTIDLIST) + CrewSalaries(airplane, STEWARDIDLIST);
    // The factor is 1/24, so SALARY counts as an amount per day: salaries of 2400 over 6 hours
    // cost about 600.
    profit -= TruncateMoney(float(salaries) * 0.041666668f * hours);
    if (const RouteManager::Route_t* route = RentedRoute(playerNumber, entry.m_sStartPort, entry.m_sTargetPort))
    {
        const float days = hours * 0.041666668f;
        const int32 maxPassengers = PortController::GetMaxRoutePassengers(entry.m_sStartPort, entry.m_sTargetPort);
        // Rent is charged by the airplane's seats relative to the route's passenger maximum, and
        // by the days, repair time included. With rent 1000, 100 seats, a maximum of 400 and 12
        // hours, the share is 0.25 * 0.5, about 125. Without a usable maximum the flight bears the
        // rent for its whole time.
        const float share =
            maxPassengers >= 1
                ? float(FlightFigure<int32>(airplane, MAXNUMBOOKEDSEAT, 0)) / float(maxPassengers) * days
                : days;
        profit -= TruncateMoney(float(route->rent) * share);
    }
    return static_cast<int32>(std::clamp<int64>(profit, INT32_MIN, INT32_MAX));
}

// Looks for a place for the order in the airplane's flight list and prices the resulting change:
// the order flight plus needed connecting flights, less the flights it displaces. Returns -1 when
// an argument is null or no place is found. replacedLast is written only when a displaced flight
// is found, so the caller must initialise it.
int32 Balance::EstimateOrderCosts(const GameObjectPtr& airplane, const Order* order, bool& replacedLast)
{
    if (!airplane || !order)
        return -1;
    const int64 tpm = FlightTicksPerMinute();
    // A booked order counts from its booking; one nobody has booked yet counts as if signed at the
    // start of the current day.
    const int64 signing = order->bookedplayer >= 0 ? order->bookingtime : CALENDARLOGIC()->m_iDayStartTicks;
    // The time frame covers one day more than its number, less 30 minutes: timeframe 0 ends 1410
    // minutes after signing, timeframe 2 ends after 4290.
    const int64 deadline = signing + (int64(order->timeframe) + 1) * 1440 * tpm - 30 * tpm;
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    const int64 now = AITIME()->GetCount();
    FlightEntry_t flight;
    flight.SetOrderFlight(
        *order, now,
        now + AirplaneController::CalcFlightDuration(airplane, order->startport, false, order->targetport));
    FlightEntry_t placed, before, after;
    bool beforeNeeded = false, afterNeeded = false;
    STDvector<uint32> removals;
    // A deadline at or before the game's first tick still bounds the departure (0 would be none).
    if (!list.PlanInsertion(flight, placed, before, beforeNeeded, after, afterNeeded, removals, false,
                            std::max<int64>(deadline, 1)))
        return -1;
    int64 costs = GetFlightCosts(airplane, order->startport, order->targetport, order->minpassenger);
    // The connecting flights carry no passengers, so they add fuel and maintenance but no
    // catering.
    if (beforeNeeded)
        costs += GetFlightCosts(airplane, before.m_sStartPort, before.m_sTargetPort, 0);
    if (afterNeeded)
        costs += GetFlightCosts(airplane, after.m_sStartPort, after.m_sTargetPort, 0);
    int32 owner = -1;
    AirplaneController::GetOwnerPlayerNumber(airplane, owner);
    for (uint32 number : removals)
    {
        const FlightEntry_t* replaced = FLIGHTPLANMANAGER()->GetFlightEntry(number, owner);
        if (!replaced)
            continue;
        replacedLast = !afterNeeded;
        // A displaced flight is credited on the same basis as an empty flight, so its catering is
        // not counted as saved.
        costs -= GetFlightCosts(airplane, replaced->m_sStartPort, replaced->m_sTargetPort, 0);
    }
    return static_cast<int32>(std::clamp<int64>(costs, INT32_MIN, INT32_MAX));
}

// Order flights book nothing here; their settlement runs through EvaluateFlight and SettleOrder.
// Catering is booked as a negative amount because it is an expense.
void Balance::BookFlightRevenue(int32 playerNumber, uint32 flightNumber)
{
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    if (!entry)
        return;
    if (entry->m_iType == FlightEntry_t::kRouteFlight)
    {
        Book(playerNumber, -int64(entry->m_iCatering), Account::Catering);
        Book(playerNumber, entry->m_iTicketIncome, Account::RouteIncome);
    }
    else if (entry->m_iType == kTransportationFlight)
        Book(playerNumber, entry->m_iTicketIncome, Account::Transportation);
}

void Balance::AddRouteCapacity(int32 playerNumber, const GameObjectPtr& airplane, uint32 flightNumber)
{
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    if (!entry || entry->m_iType != FlightEntry_t::kRouteFlight || !airplane ||
        !airplane->HasVariable<int32>(MAXNUMBOOKEDSEAT))
        return;
    // Adds the full seat count, whatever was booked. Each call adds it again, so a flight must be
    // counted once only.
    if (RouteManager::Route_t* route = RentedRoute(playerNumber, entry->m_sStartPort, entry->m_sTargetPort))
        route->capacitytoday += airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT);
}

int32 Balance::GetFreeSeats(int32 playerNumber, uint32 flightNumber)
{
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    if (!entry || entry->m_iType != FlightEntry_t::kRouteFlight)
        return 0;
    const GameObjectPtr airplane = FlightAirplane(*entry);
    // The difference is not limited: it turns negative when more seats are booked than the
    // airplane now offers.
    return airplane ? FlightFigure<int32>(airplane, MAXNUMBOOKEDSEAT, 0) - entry->m_iBookedSeats : 0;
}

// Weighted mean of route image, price advantage and speed of arrival, plus a difficulty bonus for
// computer airlines. Flights that cannot be booked return 0, but 0 is not the lower bound: a price
// far above the reference can make the result negative. price is written only once a rented route
// is found.
float Balance::GetFlightAttractiveness(int32 playerNumber, uint32 flightNumber, int32& price)
{
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    const int64 now = AITIME()->GetCount();
    if (!entry || entry->m_iType != FlightEntry_t::kRouteFlight || now >= entry->GetTakeoffTime())
        return 0.0f;
    const RouteManager::Route_t* route = RentedRoute(playerNumber, entry->m_sStartPort, entry->m_sTargetPort);
    if (!route)
        return 0.0f;
    const Settings& s = m_Settings;
    price = route->ticketprice;
    const float distance = ROUTEMANAGER()->GetMainRoute(route->mainrouteindex).distance;
    // Written as a negation so that a distance that is not a number is rejected too.
    if (!(distance > 0.0f))
        return 0.0f;
    const int32 reference = TruncateMoney(distance * s.ticketpricefactor);
    const float fastest = AirplaneCtrl::GetLargestVariantSpeed();
    // The best time a passenger could hope for: the distance at the fastest speed plus two hours.
    // Without a known speed the flight part counts as one hour.
    const float shortest = (fastest > 0.0f ? distance / fastest : 1.0f) + 2.0f;
    float hours = float(LandingTime(*entry) - now) / FlightTicksPerHour();
    if (!(hours > 0.0f))
        return 0.0f;
    // Raising hours to the best time keeps shortest / hours at 1 or below. For a distance of 4000
    // and a top speed of 1000, shortest is 6: landing in 12 hours scores 0.5, landing in 4 hours
    // scores 1.
    hours = std::max(hours, shortest);
    // At a reference of 400, a price of 300 gives 0.25 and a price of 500 gives -0.25, each times
    // the weight.
    const float priceTerm = reference > 0 ? (1.0f - float(price) / float(reference)) * s.weightticketprice : 0.0f;
    float attractiveness =
        s.weightrouteimage * route->image + priceTerm + (shortest / hours) * s.weightarrivalduration;
    const float weights = s.weightrouteimage + s.weightticketprice + s.weightarrivalduration;
    if (weights > 0.0f)
        attractiveness /= weights;
    // The computer airlines' flights gain with the user's difficulty.
    const float bonus = s.npcflightattractivenessfactor;
    if (playerNumber > 0 && s.maxdifficultylevel > 0 && bonus != 0.0f)
    {
        const GameObjectPtr user = EconomyHost::Get()->GetCurrentUserAvatar();
        const uint16 level = FlightFigure<uint16>(user, DIFFICULTYLEVEL, 0);
        // A positive factor is a bonus growing from 0 at level 1; a negative one is a deduction
        // shrinking to 0 at the highest level. At level 3 of 5, a factor of 0.1 adds 0.2 and a
        // factor of -0.1 takes off 0.2. Level 0 changes nothing.
        if (user && level != 0)
            attractiveness += bonus > 0.0f ? float(int32(level) - 1) * bonus
                                           : float(int32(s.maxdifficultylevel) - int32(level)) * bonus;
    }
    return attractiveness;
}

// Rates price, crew, food and equipment, weights them into 0 ... 1, then deducts for delay and
// adds the overall event effect. That last addition has no upper limit, so the result may exceed
// 1; EvaluateFlight caps the mean instead.
float Balance::GetPassengerSatisfaction(const GameObjectPtr& passenger, const FlightEntry_t* entry)
{
    if (!passenger || !entry)
        return 0.0f;
    const Settings& s = m_Settings;
    const float distance = ROUTEMANAGER()
                               ->GetMainRoute(FlightFigure<String>(passenger, LASTPORTNAME, String()),
                                              FlightFigure<String>(passenger, TARGETPORTNAME, String()))
                               .distance;
    const int32 reference = TruncateMoney(distance * s.ticketpricefactor);
    // Paying nothing gives 1, paying the reference price 0, and paying more a negative value that
    // pulls the weighted sum down.
    const float priceQuality =
        reference > 0 ? 1.0f - float(FlightFigure<int32>(passenger, TICKETPRICE, 0)) / float(reference) : 1.0f;
    // These defaults apply when the airplane is gone: the error is logged and the passenger is
    // still rated, with full marks for crew, food and equipment.
    float quality[5] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f}; // pilot, steward, food, equipment, overall
    const GameObjectPtr airplane = FlightAirplane(*entry);
    if (!airplane)
        ErrorAt(u"BalanceFlights", __LINE__)
            ->DebugFormat(u"player # flight entry with carriernumber # lost its airplane with id # ",
                          FlightFigure<int32>(passenger, PLAYERNUMBER, 0),
                          FlightFigure<int32>(passenger, CARRIERNUMBER, 0), entry->m_uPlaneInstanceId);
    else
    {
        // Starts at zero because the values are added to the ratings: an event slot left alone
        // changes nothing.
        float events[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        EconomyHost::Get()->ApplyFlightEndEvents(airplane, *entry, events);
        quality[0] = std::max(0.0f, AirplaneController::GetPilotFactor(airplane) + events[0]);
        quality[1] = std::max(0.0f, AirplaneController::GetStewardFactor(airplane) + events[1]);
        quality[2] = std::max(0.0f, AirplaneCtrl::GetFoodRating(airplane, false) + events[2]);
        quality[3] = std::max(0.0f, FlightFigure<float>(airplane, SATEQUIPMENT, 0.0f) *
                                            FlightFigure<float>(airplane, SATEQUIPMENTMODIFIER, 0.0f) +
                                        events[3]);
        // The overall effect bypasses the weights and the clamp and is added at the very end,
        // after the delay deduction.
        quality[4] = events[4];
    }
    const float satisfaction =
        std::clamp(s.weightsatpilotquality * quality[0] + s.weightsatticketprice * priceQuality +
                       s.weightsatstewardquality * quality[1] + s.weightsatequipmentquality * quality[3] +
                       s.weightsatfoodquality * quality[2],
                   0.0f, 1.0f);
    // The passenger's earlier delay and this flight's are each floored at 0, so being early on one
    // cannot make up for being late on the other.
    const int64 delay = std::max<int64>(0, FlightFigure<int32>(passenger, DELAYTIME, 0)) +
                        std::max<int64>(0, int64(entry->m_iDelay) + entry->m_iStartDelay);
    // The integer division drops started minutes before the conversion to hours. A delay of 90
    // minutes is 1.5 hours; with weightdelaytime 0.2 a satisfaction of 0.8 falls to 0.5.
    const float hours = float(delay / FlightTicksPerMinute()) * 0.016666668f;
    return std::max(0.0f, quality[4] + std::max(0.0f, satisfaction - s.weightdelaytime * hours));
}

// Moves the image by delta and returns it in whole hundredths within 0 ... 1. A result between two
// hundredths goes to the upper one: 0.5 plus 0.013 becomes 0.52, while 0.5 minus 0.013 becomes
// 0.49. A drop of less than a hundredth from a value on the grid therefore has no effect.
float Balance::StepRouteImage(float image, float delta)
{
    // An invalid delta leaves the image where it is, merely limited; an invalid image restarts at
    // 0.
    if (!std::isfinite(image) || !std::isfinite(delta))
        return std::isfinite(image) ? std::clamp(image, 0.0f, 1.0f) : 0.0f;
    // Far outside 0 ... 1 only the bound is left.
    const long double v = std::clamp((long double)image + (long double)delta, -1.0L, 2.0L);
    // A value on the grid stays there: the binary remainder of a hundredth is rarely 0, and
    // rounding it up would lift the image a hundredth per flight of unchanged satisfaction.
    const long double hundredths = std::round(v * 100.0L);
    int32 grid = 0;
    if (std::fabs(v - hundredths / 100.0L) <= 1e-6L)
        grid = int32(hundredths);
    else
    {
        const double rest = std::fmod(double(v), double(0.01f));
        // Adding a hundredth and cutting off below is what rounds up: 0.513 becomes 0.523, then
        // 52.3, then 52.
        const float rounded = float(v) + (rest > 0.0 ? 0.01f : 0.0f);
        grid = int32(rounded * 100.0f);
    }
    return std::clamp(float(grid) * 0.01f, 0.0f, 1.0f);
}

// An order flight is settled and its order cancelled; a route flight moves the image of its rented
// route. Other types are only marked as evaluated.
void Balance::EvaluateFlight(int32 playerNumber, uint32 flightNumber)
{
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    if (!entry)
    {
        ErrorAt(u"BalanceFlights", __LINE__)
            ->DebugFormat(u"Can not evaluate flight! flight entry not available for player # flightnumber #!",
                          playerNumber, flightNumber);
        return;
    }
    // Settled once: a second evaluation would pay the order or move the image again.
    if (entry->m_bEvaluated)
        return;
    // Set before the branches, so a flight whose order is not found, or whose route is no longer
    // rented, also counts as done and is not tried again.
    entry->m_bEvaluated = true;
    if (entry->m_iType == FlightEntry_t::kOrderFlight)
    {
        const Order* order = ORDERMANAGER()->FindOrder(int64(entry->m_uOrderId), playerNumber);
        if (!order)
            return;
        // Settling and cancelling work on a copy, so they do not depend on the order manager's
        // record staying in place.
        const Order copy = *order;
        const int64 takeoff = entry->GetTakeoffTime();
        // A late takeoff outranks a delay. Taking off exactly at the deadline is already late,
        // whereas a delay of exactly maxdelaytime still fulfils the order.
        const int32 code = takeoff >= copy.GetDeadline() ? kOrderLate
                           : int64(entry->m_iDelay) + entry->m_iStartDelay > copy.maxdelaytime ? kOrderDelayed
                                                                                             : kOrderFulfilled;
        SettleOrder(copy, code, entry);
        ORDERMANAGER()->CancelOrder(playerNumber, copy.ordernumber);
        return;
    }
    if (entry->m_iType != FlightEntry_t::kRouteFlight)
        return;
    RouteManager::Route_t* route = RentedRoute(playerNumber, entry->m_sStartPort, entry->m_sTargetPort);
    const int32 passengers = entry->m_iBookedSeats;
    const int32 maxPassengers =
        route ? PortController::GetMaxRoutePassengers(entry->m_sStartPort, entry->m_sTargetPort) : 0;
    // Flights without passengers leave the image alone; the checks also keep both divisions below
    // from dividing by 0.
    if (!route || passengers <= 0 || maxPassengers <= 0)
        return;
    // The image follows the passengers' mean satisfaction, a step at most as large as the
    // flight's share of the pair's daily passengers.
    const float step = m_Settings.weightsatisfaction * float(passengers) / float(maxPassengers);
    // m_fSatisfaction holds the sum over the passengers, hence the division.
    const float mean = std::min(1.0f, entry->m_fSatisfaction / float(passengers));
    // The limit works in both directions: from an image of 0.5 towards a mean of 0.8 the wanted
    // 0.3 is cut to a step of 0.05, giving 0.55.
    const float delta = std::min(std::max(mean - route->image, -step), step);
    const float image = StepRouteImage(route->image, delta);
    if (image != route->image)
        route->image = image;
}

// Settles the order as late without any flight, hence the null entry. An unknown order number does
// nothing. The order is not cancelled here, in contrast to EvaluateFlight.
void Balance::FailOrder(int32 playerNumber, int64 orderNumber)
{
    if (const Order* order = ORDERMANAGER()->FindOrder(orderNumber, playerNumber))
        SettleOrder(*order, kOrderLate, nullptr);
}
