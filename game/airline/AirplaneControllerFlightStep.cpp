/*
 * Moves an airplane on the world map through its flight plan, one step of dt ticks at a time, and
 * books fuel, fees and maintenance on the way. UpdateObject is the state machine: it lowers the
 * countdown, acts on the state the step began with and hands idle, cruising and maintenance steps
 * to StartNextFlight, Fly and Maintain. State, countdown, remaining distance and current flight
 * number are variables on the airplane and carry over from one step to the next. Other methods
 * work on the plan's entries: they fill in catering and finances, measure seat load and move later
 * flights.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/FindVariable.h"

namespace
{
// The values of SCHEDULESTATE. IsFlying tests 2, 4 and 6 as plain numbers, so a change to
// take-off, flight or touch-down here has to be made there too.
constexpr int32 kIdle = 0;
constexpr int32 kEmbark = 1;
constexpr int32 kTakeoff = 2;
constexpr int32 kFly = 4;
constexpr int32 kTouchdown = 6;
constexpr int32 kDisembark = 7;
constexpr int32 kMaintenance = 8;
// Take-off and touch-down each last this many ticks.
constexpr int32 kRunwayTicks = 10;

template <class T> T FlightValue(const GameObject& object, HashKey key, T fallback)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : fallback;
}

// Creates a missing variable with its type's default, so callers get a place they can write to.
// The name must be the one the key stands for, since the value added under the name is fetched
// back through the key.
template <class T> T& FlightVariable(GameObject& object, HashKey key, const char* name)
{
    if (T* value = FindVariable<T>(object, key))
        return *value;
    object.AddVariable<T>(name, T());
    return *FindVariable<T>(object, key);
}

int64 TicksPerHour()
{
    return 60 * CALENDARLOGIC()->GetTicksPerMinute();
}

// Flight number 0 means no flight. The number stays set after landing, because StartNextFlight
// looks for the flight behind it in the plan.
FlightEntry_t* CurrentEntry(const GameObject& airplane)
{
    const int32 number = FlightValue<int32>(airplane, CARRIERNUMBER, 0);
    return number == 0 ? nullptr
                       : FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(number),
                                                             FlightValue<int32>(airplane, PLAYERNUMBER, 0));
}

// The owner's discount of that kind as a fraction in [0, 1]; 0 without an owner or one.
float OwnerDiscount(const GameObjectPtr& airplane, HashKey key)
{
    int32 owner = 0;
    if (!AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return 0.0f;
    const GameObjectPtr avatar = AirlineHost::Get()->GetAvatarByPlayerNumber(owner);
    const float discount = avatar ? FlightValue<float>(*avatar, key, 0.0f) : 0.0f;
    return std::clamp(discount, 0.0f, 1.0f);
}

// The owner's entry of that number; null without an owner or the entry.
FlightEntry_t* OwnedEntry(const GameObjectPtr& airplane, uint32 flightNumber, int32& owner)
{
    if (!airplane || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return nullptr;
    return FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, owner);
}
} // namespace

bool AirplaneController::CheckTakeoffMaintenance(const GameObjectPtr& airplane, bool& emergency)
{
    // An airplane without a condition passes. The flag is set here but not cleared, so the caller
    // starts it at false.
    const float* condition = airplane ? FindVariable<float>(*airplane, MAINTENANCECONDITION) : nullptr;
    if (condition && AirlineHost::Get()->GetMinTakeoffMaintenance() >= *condition)
    {
        emergency = true;
        return false;
    }
    return true;
}

bool AirplaneController::HasMinimumCrew(const GameObjectPtr& airplane)
{
    if (!airplane)
        return false;
    static const STDvector<uint32> kNone;
    const STDvector<uint32>* pilots = FindVariable<STDvector<uint32>>(*airplane, PILOTIDLIST);
    const STDvector<uint32>* stewards = FindVariable<STDvector<uint32>>(*airplane, STEWARDIDLIST);
    return (pilots ? *pilots : kNone).size() >= FlightValue<uint16>(*airplane, MINNUMPILOT, 0) &&
           (stewards ? *stewards : kNone).size() >= FlightValue<uint16>(*airplane, MINNUMSTEWARD, 0);
}

void AirplaneController::Refuel(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    AirlineHost* host = AirlineHost::Get();
    const float price = float(host->GetFuelPrice()) * (1.0f - OwnerDiscount(airplane, DISCOUNTFUEL));
    float& fuel = FlightVariable<float>(*airplane, FUEL, "fuel");
    const float capacity = float(FlightValue<int32>(*airplane, MAXFUEL, 0));
    // The price is per hundred units and the sum is rounded up: at price 50 with a discount of
    // 0.2, filling from 200 to 1000 costs 40 x 800 x 0.01 = 320. Without an owner nothing is
    // booked, but the tank is still filled.
    const int64 amount = int64(std::ceil(double(price) * double(capacity - fuel) * 0.01));
    int32 owner = 0;
    if (GetOwnerPlayerNumber(airplane, owner))
        host->Book(owner, -amount, "fuel");
    fuel = capacity;
}

void AirplaneController::UpdateCatering(const GameObjectPtr& airplane, uint32 flightNumber)
{
    int32 owner = 0;
    FlightEntry_t* entry = OwnedEntry(airplane, flightNumber, owner);
    if (!entry)
        return;
    const float factor =
        float(FlightValue<int32>(*airplane, CATERING, 0)) * (1.0f - OwnerDiscount(airplane, DISCOUNTFOOD));
    const int64 time = GetFlightTime(*entry);
    const int64 hour = TicksPerHour();
    // Started hours count in full: 1300 ticks at 600 an hour are 3 hours. With 80 booked seats and
    // a factor of 2.5 the catering is 3 x 200 = 600.
    const int64 hours = hour > 0 ? time / hour + (time % hour != 0 ? 1 : 0) : 0;
    entry->m_iCatering = int32(hours * int64(std::ceil(double(entry->m_iBookedSeats) * double(factor))));
}

void AirplaneController::UpdateFlightFinance(const GameObjectPtr& airplane, uint32 flightNumber)
{
    int32 owner = 0;
    FlightEntry_t* entry = OwnedEntry(airplane, flightNumber, owner);
    if (!entry)
        return;
    AirlineHost* host = AirlineHost::Get();
    // Stored first because the revenue below is made from it. Catering is only read here, so for a
    // route flight UpdateCatering has to run before.
    entry->m_iFuelCost = host->GetFuelCost(owner, airplane, entry->m_sStartPort, entry->m_sTargetPort);
    const bool route = entry->m_iType == FlightEntry_t::kRouteFlight;
    const int32 costs = entry->m_iFuelCost + (route ? entry->m_iCatering : 0);
    const int32 income = route                                              ? entry->m_iTicketIncome
                         : entry->m_iType == FlightEntry_t::kOrderFlight ? entry->m_iOrderRevenue
                                                                          : 0;
    entry->m_iRevenue = income - costs;
    entry->m_iProfit = host->GetFlightProfit(owner, *entry);
}

void AirplaneController::UpdateSeatLoad(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    const int64 now = AITIME()->GetCount();
    STDvector<FlightEntry_t> flights;
    FLIGHTPLANMANAGER()->GetFlights(airplane, flights, std::max<int64>(0, now - 1440 * CALENDARLOGIC()->GetTicksPerMinute()),
                                    now);
    const int32 seats = FlightValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
    double sum = 0.0;
    int32 count = 0;
    for (const FlightEntry_t& f : flights)
        if (f.m_iType == FlightEntry_t::kRouteFlight)
        {
            // Two flights with 50 and 100 of 100 seats booked give a mean of 0.75. Without a seat
            // number a flight counts as empty but still weighs in the mean.
            sum += seats > 0 ? double(f.m_iBookedSeats) / double(seats) : 0.0;
            ++count;
        }
    FlightVariable<float>(*airplane, OVERALLSEATLOAD, "overallseatload") = count > 0 ? float(sum / count) : 0.0f;
}

void AirplaneController::ResolveFlightOverlaps(const GameObjectPtr& airplane)
{
    if (!airplane || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return;
    const STDvector<uint32>* plan = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST);
    if (!plan || plan->size() < 2)
        return;
    // Asked before the plan is searched: a plan keeps its flown flights for days.
    const uint32 current = static_cast<uint32>(FlightValue<int32>(*airplane, CARRIERNUMBER, 0));
    // An idle airplane has no flight under way that could run late, so its plan is left as it
    // stands.
    if (current == 0 || FlightValue<int32>(*airplane, SCHEDULESTATE, 0) == kIdle)
        return;
    const auto found = std::find(plan->begin(), plan->end(), current);
    if (found == plan->end() || found + 1 == plan->end())
        return;
    const std::size_t start = std::size_t(found - plan->begin()) + 1;
    const int32 owner = airplane->GetVariable<int32>(PLAYERNUMBER);
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    const FlightEntry_t* before = plans->GetFlightEntry((*plan)[start - 1], owner);
    if (!before)
        return;
    const int64 end = before->m_iArrival;
    for (std::size_t i = start; i < plan->size(); ++i)
    {
        FlightEntry_t* entry = plans->GetFlightEntry((*plan)[i], owner);
        if (!entry || entry->m_iDeparture >= end)
            break;
        // Taken before the times change, so the flight keeps its length: 900 to 1100 behind an end
        // of 1000 becomes 1000 to 1200 before it is aligned.
        const int64 duration = entry->m_iArrival - entry->m_iDeparture;
        entry->m_iDeparture = end;
        entry->m_iArrival = end + duration;
        entry->AlignDeparture(true, false);
    }
}

bool AirplaneController::OnRemoveAirplane(const GameObjectPtr& airplane)
{
    if (IsFlying(airplane))
        HideFromWorldMap(airplane, 1);
    return true;
}

void AirplaneController::UpdateObject(const GameObjectPtr& airplane, int32 dt)
{
    if (!airplane)
        return;
    GameObject& o = *airplane;
    // Read in place: the step runs for every airplane at every tick, and a copy allocates.
    const WString* location = FindVariable<WString>(o, APPLOCATION);
    if (!location || *location != u"worldmap")
        return;
    AirlineHost* host = AirlineHost::Get();
    // An airplane without a last port gets the current avatar's home port; otherwise
    // StartNextFlight would pass over a flight from any named port as starting elsewhere.
    String& lastPort = FlightVariable<String>(o, LASTPORTNAME, "lastportname");
    if (lastPort.empty())
        if (const GameObjectPtr avatar = host->GetCurrentAvatar())
            lastPort = FlightValue<String>(*avatar, HOMEPORTNAME, String());

    int32& state = FlightVariable<int32>(o, SCHEDULESTATE, "schedulestate");
    int32& countdown = FlightVariable<int32>(o, SCHEDULESTATECOUNTDOWN, "schedulestatecountdown");
    // The state and countdown above are references into the airplane and change below. These
    // copies keep what the step began with, for the switch and for noticing a change of state.
    const int32 oldState = state;
    const int32 before = countdown;
    countdown -= dt;
    const int64 now = AITIME()->GetCount();
    const int64 tph = TicksPerHour();
    const int64 hh = GetHalfHourGrid();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();

    switch (oldState)
    {
    case kIdle:
        StartNextFlight(airplane, dt);
        break;
    case kEmbark:
        if (FlightEntry_t* entry = CurrentEntry(o))
        {
            // Boarding takes the half hour after the departure time, so only an auto flight is due
            // to take off at the departure itself. Being late by up to one step is not noted as a
            // delay.
            const int64 lateness =
                now - (entry->m_iType == FlightEntry_t::kAutoFlight ? entry->m_iDeparture : entry->m_iDeparture + hh);
            if (lateness > dt)
            {
                entry->m_iStartDelay = int32(lateness);
                plans->ResolveOverlaps(airplane);
            }
        }
        // An airplane short of crew stays here while its countdown runs below 0, and takes off in
        // the first step that finds enough crew.
        if (countdown > 0 || !HasMinimumCrew(airplane))
            break;
        state = kTakeoff;
        countdown = kRunwayTicks;
        // The runway phases cover distance too, so their share comes off what is left for Fly: at
        // 600 km/h, 600 ticks an hour and 20 runway ticks that is 20 km. A step longer than the
        // runway time counts in its place.
        FlightVariable<float>(o, TARGETPORTDISTANCE, "targetportdistance") =
            PortController::GetDistance(lastPort, FlightValue<String>(o, TARGETPORTNAME, String())) -
            FlightValue<float>(o, TRAVELSPEED, 0.0f) / float(tph) * 2.0f * float(std::max(dt, kRunwayTicks));
        break;
    case kTakeoff:
        if (before >= kRunwayTicks)
            ShowOnWorldMap(airplane);
        if (countdown > 0)
            break;
        state = kFly;
        // The planned cruising time, against which Fly measures delays: 1200 ticks in the air less
        // 20 on the runways leave 1180.
        countdown = int32(CalcFlightDuration(airplane, lastPort, true, FlightValue<String>(o, TARGETPORTNAME, String())) -
                          2 * kRunwayTicks);
        host->OnAirplaneCruising(airplane);
        break;
    case kFly:
        Fly(airplane, dt);
        break;
    case kTouchdown:
        if (countdown > 0)
            break;
        HideFromWorldMap(airplane, 0);
        state = kDisembark;
        countdown = 0;
        // Flights other than auto ones spend a half hour unboarding; with 0 the next step closes
        // the flight.
        if (const FlightEntry_t* entry = CurrentEntry(o); entry && entry->m_iType != FlightEntry_t::kAutoFlight)
            countdown = int32(hh);
        break;
    case kDisembark:
    {
        if (countdown > 0)
            break;
        const int32 owner = FlightValue<int32>(o, PLAYERNUMBER, 0);
        const uint32 number = static_cast<uint32>(FlightValue<int32>(o, CARRIERNUMBER, 0));
        host->EvaluateFlight(owner, number);
        UpdateFlightFinance(airplane, number);
        state = kIdle;
        countdown = 0;
        UpdateSeatLoad(airplane);
        String& target = FlightVariable<String>(o, TARGETPORTNAME, "targetportname");
        // The target becomes the airplane's place before it is cleared; the next flight has to
        // start from there.
        lastPort = target;
        target.clear();
        break;
    }
    case kMaintenance:
        Maintain(airplane, dt);
        if (countdown <= 0)
            state = kIdle;
        break;
    default:
        break;
    }

    if (state != oldState && state == kIdle)
    {
        // The step goes on from idle, so the next flight can start without waiting for another
        // one. This nests only once, since a call that begins idle does not count as turning idle.
        // The return keeps decay and overlaps from running twice.
        UpdateObject(airplane, dt);
        return;
    }
    AirplaneDecayController::DecayStep(airplane, dt);
    ResolveFlightOverlaps(airplane);
}

void AirplaneController::Maintain(const GameObjectPtr& airplane, int32 dt)
{
    GameObject& o = *airplane;
    float* condition = FindVariable<float>(o, MAINTENANCECONDITION);
    if (!condition || *condition >= 1.0f)
        return;
    const int64 tph = TicksPerHour();
    // MAINTENANCESPEED is the condition regained per hour, with 1 as full: 0.1 over 60 of 600
    // ticks gains 0.01. The cap below makes the last step pay only for what it gains.
    float gain = tph > 0 ? float(dt) * FlightValue<float>(o, MAINTENANCESPEED, 0.0f) / float(tph) : 0.0f;
    if (*condition + gain > 1.0f)
        gain = 1.0f - *condition;
    // Costs are charged per hundredth of condition: a gain of 0.01 at 500 costs 500, or 1000 with
    // the multiplier 2 of an emergency maintenance.
    double cost = double(gain) * 100.0 * double(FlightValue<int32>(o, MAINTENANCECOSTS, 0));
    if (const FlightEntry_t* entry = CurrentEntry(o))
        cost *= entry->m_uCostMultiplier;
    AirlineHost::Get()->Book(FlightValue<int32>(o, PLAYERNUMBER, 0), -int64(std::ceil(cost)), "maintenance");
    const float old = *condition;
    *condition += gain;
    AirplaneDecayController::UpdateWearLook(airplane, *condition, old);
}

void AirplaneController::Fly(const GameObjectPtr& airplane, int32 dt)
{
    GameObject& o = *airplane;
    AirlineHost* host = AirlineHost::Get();
    const double tph = double(TicksPerHour());
    float speed = FlightValue<float>(o, TRAVELSPEED, 0.0f) + FlightValue<float>(o, TRAVELSPEEDMODIFIER, 0.0f);
    // A modifier that stops the airplane or worse would keep it in the air for ever.
    if (!(speed > 0.0f))
        speed = FlightValue<float>(o, TRAVELSPEED, 0.0f);
    float& distance = FlightVariable<float>(o, TARGETPORTDISTANCE, "targetportdistance");
    const float step = float(double(speed) * dt / tph);
    double burnt = double(FlightValue<int32>(o, CONSUMPTION, 0)) * dt / tph;
    // The last step burns fuel only for the way that is left: with 4 km to go in a 10 km step, 40
    // percent of it.
    if (step > distance && step > 0.0f)
        burnt *= std::max(0.0f, distance) / step;
    float& fuel = FlightVariable<float>(o, FUEL, "fuel");
    fuel = float(double(fuel) - burnt);
    FlightEntry_t* entry = CurrentEntry(o);
    // Running dry does not end the flight: the airplane keeps its state and flies on with a full
    // tank. Fuel is below 0 here, so the shortfall is paid as well: at -20 with a capacity of 1000
    // the owner pays for 1020 units. A known flight adds a fee by its booked seats; an owner
    // without an avatar is charged nothing.
    if (fuel < 0.0f)
    {
        const int32 owner = FlightValue<int32>(o, PLAYERNUMBER, 0);
        const float capacity = float(FlightValue<int32>(o, MAXFUEL, 0));
        if (host->GetAvatarByPlayerNumber(owner))
        {
            const float price = host->GetEmergencyFuelPrice() * (1.0f - OwnerDiscount(airplane, DISCOUNTFUEL));
            host->Book(owner, -int64(std::ceil(double(price) * double(capacity - fuel) * 0.01)), "emergencies");
            if (entry)
            {
                ++entry->m_uEmergencyLandings;
                host->Book(owner, -int64(std::ceil(double(entry->m_iBookedSeats) * host->GetEmergencyFee())),
                           "emergencies");
            }
            if (host->GetCurrentUserPlayerNumber() == owner)
                host->AddObjectMessage("airplane", "airplaneemergencylanding",
                                       {FlightValue<WString>(o, OBJECTNAME, WString())}, airplane);
        }
        fuel = capacity;
    }
    distance -= step;
    int32& countdown = FlightVariable<int32>(o, SCHEDULESTATECOUNTDOWN, "schedulestatecountdown");
    if (distance <= 0.0f)
    {
        // The countdown falls below 0 when the flight takes longer than planned: -30 means 30
        // ticks late.
        if (entry)
            entry->m_iDelay = countdown < 0 ? -countdown : 0;
        FlightVariable<int32>(o, SCHEDULESTATE, "schedulestate") = kTouchdown;
        countdown = kRunwayTicks;
        return;
    }
    if (!entry)
        return;
    // The ticks the rest takes at the present speed: 300 km at 600 km/h and 600 ticks an hour need
    // 300. With 250 left on the countdown the flight will be 50 late, which is noted before it
    // arrives. A delay noted earlier stays until a later step or the arrival writes a new one.
    const int64 needed = int64(tph * (double(distance) / double(speed)));
    if (needed > countdown)
    {
        entry->m_iDelay = int32(needed - countdown);
        FLIGHTPLANMANAGER()->ResolveOverlaps(airplane);
    }
}

void AirplaneController::StartNextFlight(const GameObjectPtr& airplane, int32 dt)
{
    GameObject& o = *airplane;
    AirlineHost* host = AirlineHost::Get();
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    const STDvector<uint32>* plan = FindVariable<STDvector<uint32>>(o, FLIGHTENTRYLIST);
    if (!plan || plan->empty())
        return;
    int32& carrier = FlightVariable<int32>(o, CARRIERNUMBER, "carriernumber");
    uint32 next = 0;
    if (carrier == 0)
        next = plan->front();
    else
    {
        // From the back: the flown flights the plan keeps lie before the current one, the
        // few to come after it (a number stands once in a plan).
        const auto found = std::find(plan->rbegin(), plan->rend(), static_cast<uint32>(carrier));
        if (found == plan->rend() || found == plan->rbegin())
            return;
        // One back on a reverse iterator is one flight later: in a plan of 5, 8, 9 with 8 as the
        // current flight, this is 9.
        next = *(found - 1);
    }
    if (next == 0)
        return;
    const int32 owner = FlightValue<int32>(o, PLAYERNUMBER, 0);
    FlightEntry_t* entry = plans->GetFlightEntry(next, owner);
    const int64 now = AITIME()->GetCount();
    // A flight not yet due waits either way: the owner's bankruptcy is asked only of a due one.
    if (entry && entry->m_iDeparture >= now + dt)
        return;
    if (host->IsBankrupt(owner))
        return;
    if (!entry)
    {
        carrier = 0;
        return;
    }

    const int64 tph = 60 * CALENDARLOGIC()->GetTicksPerMinute();
    const int64 hh = GetHalfHourGrid();
    bool emergency = false;
    const bool fit = CheckTakeoffMaintenance(airplane, emergency);
    if (!fit && entry->m_iType != FlightEntry_t::kMaintenanceFlight)
    {
        const float speed = FlightValue<float>(o, MAINTENANCESPEED, 0.0f);
        const double hours =
            (double(host->GetMinTakeoffMaintenance()) - double(FlightValue<float>(o, MAINTENANCECONDITION, 0.0f))) /
            double(speed);
        int64 ticks = 0;
        // Without a maintenance speed the hours are endless: a half hour, as for none.
        if (!(speed > 0.0f) || !std::isfinite(hours))
            ErrorAt(u"AirplaneController", __LINE__)
                ->DebugFormat(u"airplane # has no maintenance speed: half an hour of maintenance.", o.GetId());
        else
            ticks = int64(double(tph) * hours);
        // Rounded up to whole half hours and at least one: with a grid of 300, 1400 ticks become
        // 1500.
        ticks = ticks <= 0 ? hh : (ticks + hh - 1) / hh * hh;
        FlightEntry_t maintenance;
        maintenance.SetMaintenance(now, now + ticks);
        maintenance.m_uCostMultiplier = 2;
        AirplaneFlightList editor;
        editor.SetAirplane(airplane);
        uint32 added = 0;
        if (editor.InsertFlightBefore(maintenance, next, &added) && added != 0)
            if (FlightEntry_t* inserted = plans->GetFlightEntry(added, owner))
            {
                // Set on the plan's own entry as well, because Maintain reads the multiplier from
                // there. Taking this entry as the next one starts the maintenance in the same
                // step.
                inserted->m_uCostMultiplier = 2;
                entry = inserted;
                next = added;
                if (owner == 0)
                    host->AddObjectMessage("reporter", "airplaneemergencymaintenance",
                                           {FlightValue<WString>(o, OBJECTNAME, WString())}, airplane);
            }
    }
    int32& state = FlightVariable<int32>(o, SCHEDULESTATE, "schedulestate");
    int32& countdown = FlightVariable<int32>(o, SCHEDULESTATECOUNTDOWN, "schedulestatecountdown");
    if (entry->m_iType == FlightEntry_t::kMaintenanceFlight)
    {
        state = kMaintenance;
        countdown = int32(entry->m_iArrival - entry->m_iDeparture);
        carrier = int32(next);
        return;
    }
    // Still unfit here means that no maintenance was inserted. The current flight number is
    // unchanged, so the next step tries again.
    if (!fit)
        return;

    const String& lastPort = FlightValue<String>(o, LASTPORTNAME, String());
    String& target = FlightVariable<String>(o, TARGETPORTNAME, "targetportname");
    const float distance = entry->m_sTargetPort.empty() ? 0.0f : PortController::GetDistance(lastPort, entry->m_sTargetPort);
    // A flight the airplane cannot fly (it cannot move) is passed over as one from elsewhere.
    const bool moves = CalcFlightDuration(airplane, lastPort, true, entry->m_sTargetPort) >= 1;
    // Passing over makes the flight the current one but leaves the airplane idle, so the next step
    // looks at the flight behind it.
    if (entry->m_sTargetPort.empty() || entry->m_sStartPort != lastPort || !(distance > 0.0f) || !moves)
    {
        if (!moves && !entry->m_sTargetPort.empty() && entry->m_sStartPort == lastPort && distance > 0.0f)
            ErrorAt(u"AirplaneController", __LINE__)
                ->DebugFormat(u"airplane # cannot fly flight #: skipped.", o.GetId(), next);
        target.clear();
        carrier = int32(next);
        return;
    }

    STDvector<String> events;
    const int32 portDelay = PortController::GetPortDepartureDelay(entry->m_sStartPort, owner, &events);
    if (portDelay > 0 && !events.empty())
    {
        entry->m_AirportEvents = events;
        // Only events added to the list get the present time; times already noted stay.
        entry->m_AirportEventTimes.resize(events.size(), now);
    }
    // The events bound their delays, but a damaged save's airport delay may lie near the 32-bit
    // limit: the sum leaves room for the boarding or runway time added below.
    const int64 mostDelay = std::numeric_limits<int32>::max() - std::max<int64>(hh, kRunwayTicks);
    const int32 delay =
        int32(std::min<int64>(int64(portDelay) + host->OnAirplaneBoarding(airplane, *entry), mostDelay));

    float& left = FlightVariable<float>(o, TARGETPORTDISTANCE, "targetportdistance");
    if (entry->m_iType == FlightEntry_t::kAutoFlight)
    {
        // Set here because an immediate take-off skips the boarding state, which otherwise works
        // out the distance. The 20 are the ticks of both runway phases.
        left = distance - 20.0f * FlightValue<float>(o, TRAVELSPEED, 0.0f) / float(tph);
        const bool crew = HasMinimumCrew(airplane);
        if (delay <= 0 && crew)
        {
            state = kTakeoff;
            countdown = delay + kRunwayTicks;
        }
        else
        {
            state = kEmbark;
            // Without enough crew it waits at least a half hour; the boarding state then asks for
            // the crew again.
            countdown = crew ? delay : std::max(delay, int32(hh));
        }
    }
    else
    {
        state = kEmbark;
        countdown = int32(hh) + delay;
    }

    carrier = int32(next);
    target = entry->m_sTargetPort;
    FlightVariable<float>(o, TRAVELSPEEDMODIFIER, "travelspeedmodifier") = 0.0f;
    // The order matters from here: UpdateFlightFinance reads the catering written just before it,
    // and the revenue is booked once the entry's figures are in place.
    Refuel(airplane);
    UpdateCatering(airplane, next);
    UpdateFlightFinance(airplane, next);
    host->BookFlightRevenue(owner, next);
    if (entry->m_iType == FlightEntry_t::kRouteFlight)
        host->AddRouteCapacity(owner, airplane, next);
    UpdateSeatLoad(airplane);
}
