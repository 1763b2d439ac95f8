/*
 * Moves a travelling passenger through its journey, one SCHEDULESTATE step at a time, by weighing
 * its countdown against the flight it is booked on. OnBasicUpdate does this for one passenger: it
 * counts down, looks up flight and airplane as a StepFlight, changes state and location, then has
 * the passenger seated or lets UpdatePresence show or hide it. ReportArrivals takes the landing
 * step for a whole flight through the same Disembark. The journey is kept in the passenger's own
 * variables; beside them, the passengers share the airplane table in KeptAirplaneOf.
 */
#include "game/people/PassengerAIController.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/IndexedObjects.h"
#include "game/objects/Inventory.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"

namespace
{
// The airplane's phases the passengers follow.
constexpr int32 kPlaneAtGate = 1;
constexpr int32 kPlaneTakeoff = 2;
constexpr int32 kPlaneFlying = 4;
constexpr int32 kPlaneArrived = 7;

constexpr AnimCode kAnimStand = AnimCode(110);
constexpr AnimCode kAnimRun = AnimCode(121);
// How far a passenger walks away from the entrance it came in by.
constexpr float kEntranceClearance = 300.0f;

// Without a calendar this is 0 ticks, so the lead times and countdowns built from it shrink to
// nothing.
int64 Minutes(int64 count)
{
    return count * (CalendarLogic::Exists() ? CALENDARLOGIC()->GetTicksPerMinute() : 0);
}

// A missing variable reads as 0, which for SCHEDULESTATE means kUnbooked.
int32 LongOf(const GameObjectPtr& passenger, HashKey key)
{
    return FindValueOr<int32>(*passenger, key, 0);
}

// Clamps to the 32-bit range instead of wrapping. A passenger without the variable stays
// unchanged, and the caller is not told.
void SetLong(const GameObjectPtr& passenger, HashKey key, int64 value)
{
    if (int32* variable = FindVariable<int32>(*passenger, key))
        *variable = static_cast<int32>(
            std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

FlightEntry_t* FlightOf(const GameObjectPtr& passenger)
{
    return FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(LongOf(passenger, CARRIERNUMBER)),
                                               LongOf(passenger, PLAYERNUMBER));
}

// The flight's airplane, found by instance id in a small table kept while the object
// manager's change count stands: the many passengers of a flight ask for the same one.
GameObjectPtr KeptAirplaneOf(const FlightEntry_t* entry)
{
    struct Kept
    {
        uint32 id = 0;
        GameObject* airplane = nullptr;
    };
    static Kept s_kept[256];
    static uint64 s_changes = ~uint64(0);
    if (!entry || entry->m_uPlaneInstanceId == 0)
        return GameObjectPtr();
    // The slots hold raw pointers, so the whole table is emptied before it is read once the count
    // has moved; a kept pointer could otherwise outlive its airplane.
    if (s_changes != GameObjectManager::GetChangeCount())
    {
        std::fill(std::begin(s_kept), std::end(s_kept), Kept());
        s_changes = GameObjectManager::GetChangeCount();
    }
    // The slot is the id modulo 256: ids 5 and 261 share slot 5 and the later one replaces the
    // earlier. A clash only costs another lookup, because the full id is compared. An empty slot
    // has id 0, which was turned away above.
    Kept& kept = s_kept[entry->m_uPlaneInstanceId % std::size(s_kept)];
    if (kept.id == entry->m_uPlaneInstanceId)
        return GameObjectPtr(kept.airplane);
    GameObjectPtr airplane = AirplaneController::GetAirplaneOfEntry(entry);
    kept = {entry->m_uPlaneInstanceId, airplane.operator->()};
    return airplane;
}

// The passenger's flight as one step of the schedule reads it, each part looked up once.
struct StepFlight
{
    explicit StepFlight(const GameObjectPtr& passenger)
        : number(LongOf(passenger, CARRIERNUMBER)),
          entry(FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(number), LongOf(passenger, PLAYERNUMBER))),
          airplane(KeptAirplaneOf(entry))
    {
    }
    // The take-off tick itself does not count as departed, only the ticks after it; without an
    // entry the answer is false.
    bool Departed() const { return entry && entry->GetTakeoffTime() < AITIME()->GetCount(); }
    // The airplane flies this flight now.
    bool Flown() const { return FindValueOr<int32>(*airplane, CARRIERNUMBER, -1) == number; }
    // Airplanes and passengers use the same key with different meanings: here it holds the kPlane
    // phases, on a passenger the Schedule steps.
    int32 Phase() const { return FindValueOr<int32>(*airplane, SCHEDULESTATE, 0); }

    // The declaration order matters: members are initialized in this order, the entry is looked up
    // with number, and the airplane with entry.
    int32 number;
    FlightEntry_t* entry;
    GameObjectPtr airplane;
};

// Off the landed airplane: the passenger's satisfaction, for all it stands for, joins the
// flight's.
void Disembark(const GameObjectPtr& passenger, FlightEntry_t* entry)
{
    // Leaving kOnBoard is what makes the satisfaction count once, since both callers act only on
    // passengers in that state.
    SetLong(passenger, SCHEDULESTATE, PassengerAIController::kArrived);
    SetLong(passenger, SCHEDULESTATECOUNTDOWN, Minutes(30));
    // Weighted by head count: a passenger standing for 20 people with a satisfaction of 0.5 adds
    // 10.
    if (entry)
        entry->m_fSatisfaction +=
            float(LongOf(passenger, REPRESENTATIONCOUNT)) * BALANCE()->GetPassengerSatisfaction(passenger, entry);
}

// Without an avatar nobody is at the home airport.
String HomePortName()
{
    const GameObjectPtr avatar = PeopleHost::Get()->GetCurrentUserAvatar();
    return avatar ? FindValueOr<String>(*avatar, HOMEPORTNAME, String()) : String();
}

bool IsAtHomeAirport(const GameObjectPtr& passenger)
{
    const String home = HomePortName();
    // The test for an empty home keeps a passenger without a last port from matching a user
    // without a home port.
    return !home.empty() && FindValueOr<String>(*passenger, LASTPORTNAME, String()) == home;
}

// At the home airport and of the user's airline: only those see the lounge.
bool IsAtHome(const GameObjectPtr& passenger)
{
    const GameObjectPtr avatar = PeopleHost::Get()->GetCurrentUserAvatar();
    // The differing defaults, 0 for the passenger and -1 for the avatar, keep two missing player
    // numbers from matching.
    return avatar && IsAtHomeAirport(passenger) &&
           LongOf(passenger, PLAYERNUMBER) == FindValueOr<int32>(*avatar, PLAYERNUMBER, -1);
}

void MoveTo(const GameObjectPtr& passenger, bool there, const char* state, const char16_t* location)
{
    if (there)
        AppGameObject::MoveToLocation(passenger, state, location);
    else
        AppGameObject::MoveToLocation(passenger, String(), WString());
}

// Stands a seated passenger up, stops a walking one; one that is busy goes on.
void StopPassenger(const GameObjectPtr& passenger)
{
    if (!ActorController::GetGravityMode(passenger) || ActorController::IsAnimationRunning(passenger) ||
        ActorController::IsInTransition(passenger) || ActorController::IsBlending(passenger) ||
        FindValueOr<bool>(*passenger, INDOOR, false))
        return;
    if (ActorController::IsAttachedAnimation(passenger))
        ActorController::StartAnimation(passenger, kAnimStand, ActorController::GetInteractor(passenger));
    else
        ActorController::Stop(passenger);
}

// The luggage is handed over for good.
void DropLuggage(const GameObjectPtr& passenger)
{
    GameObjectPtr luggage;
    AppGameObject::GetItemInSlot(&luggage, passenger, "lefthand");
    if (!luggage)
        return;
    // Out of the hand first, then out of the inventory, and destroyed last, so that neither step
    // works on an object already gone.
    Inventory::UnequipItem(passenger->GetId(), luggage->GetId(), passenger->GetId(), false, 0, true);
    Inventory::RemoveItemFromInventory(passenger->GetId(), luggage->GetId());
    AppGameObject::DestroyObject(luggage->GetId(), false, 0);
}

void GiveUpFlight(const GameObjectPtr& passenger)
{
    // The flight is not looked at again from here: kLeaving only waits for this countdown and then
    // destroys the passenger. The caller chooses where it spends that time.
    SetLong(passenger, SCHEDULESTATE, PassengerAIController::kLeaving);
    SetLong(passenger, SCHEDULESTATECOUNTDOWN, Minutes(30));
}

int32 BasicIntervalOf(const char* controller)
{
    const AIController* found = AISystemImpl::Exists() ? AISYSTEM()->FindController(controller) : nullptr;
    // An interval of 0 when the controller is not found, so the delay computed from it simply gets
    // no allowance for that controller.
    return found ? found->m_iBasicUpdateInterval : 0;
}

// Placed into the location it belongs to, or taken out of the one it does not. Out of
// every location (no state) it lives on as data.
void UpdatePresence(const GameObjectPtr& passenger)
{
    const String* state = FindVariable<String>(*passenger, APPSTATE);
    const bool belongs = state && !state->empty() && AppGameObject::IsInCurrentLocation(passenger);
    const bool active = AppGameObject::IsActive(passenger);
    // A passenger that belongs here but is too late for its flight is not brought in, yet keeps
    // its state and location. One already active is not removed by the window.
    if (belongs && !active && !PassengerAIController::DepartureWindowReached(passenger))
    {
        GameObjectPtr entrance;
        // A passenger back from its flight enters the airport as kLeaving, so that state comes in
        // through the arrival portal and the others through the location's entrance.
        const bool leaving = LongOf(passenger, SCHEDULESTATE) == PassengerAIController::kLeaving;
        AppGameObject::EnterPortal(entrance, passenger, leaving ? u"arrival" : u"locationentrance", false, true, false);
        // POSITION is read after EnterPortal has placed the passenger, so the point it walks away
        // from is the entrance and not where it was before.
        ActorController::FleeFrom(passenger, FindValueOr<cPosition>(*passenger, POSITION, cPosition()),
                                  kEntranceClearance);
        PassengerAIController::ChooseWalkAnimation(passenger, false);
        ActorController::SetAIStateTarget(passenger, PeopleFrame::kStateUnderWay);
    }
    else if (!belongs && active)
        AppGameObject::Deactivate(passenger, true);
}
} // namespace

bool PassengerAIController::HasFlightDeparted(uint32 flightNumber, int32 playerNumber)
{
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber);
    return entry && entry->GetTakeoffTime() < AITIME()->GetCount();
}

bool PassengerAIController::DepartureWindowReached(const GameObjectPtr& passenger)
{
    const FlightEntry_t* entry = passenger ? FlightOf(passenger) : nullptr;
    if (!entry)
        return false;
    int64 lead = 0;
    switch (LongOf(passenger, SCHEDULESTATE))
    {
    case kBooked:
    case kCheckedIn:
    case kToLounge:
        lead = Minutes(90);
        break;
    case kInLounge:
    case kBoarding:
        lead = Minutes(30);
        break;
    default:
        // The remaining states have no take-off left to wait for, so the window does not hold them
        // back.
        return false;
    }
    // With 10 ticks a minute and take-off at tick 10000, a booked passenger is too late from tick
    // 9101 on (lead 900), one in the lounge from tick 9701 on (lead 300).
    return AITIME()->GetCount() > entry->GetTakeoffTime() - lead;
}

void PassengerAIController::ReportArrivals(int32 playerNumber, uint32 flightNumber)
{
    // Disembark only writes variables and destroys no passenger, which matters because the index
    // is being walked here.
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
    {
        // The passenger's own variables are compared first, so the flight and airplane are looked
        // up only for those that can match.
        if (LongOf(passenger, SCHEDULESTATE) != kOnBoard || LongOf(passenger, PLAYERNUMBER) != playerNumber ||
            static_cast<uint32>(LongOf(passenger, CARRIERNUMBER)) != flightNumber)
            continue;
        if (const StepFlight flight(passenger); flight.airplane && flight.Flown() && flight.Phase() == kPlaneArrived)
            Disembark(passenger, flight.entry);
    }
}

GameObjectPtr PassengerAIController::GetFlightAirplane(uint32 flightNumber, int32 playerNumber)
{
    return AirplaneController::GetAirplaneOfFlight(playerNumber, flightNumber);
}

void PassengerAIController::ChooseWalkAnimation(const GameObjectPtr& passenger, bool hurry)
{
    ActorController::SetWalkAnimation(passenger, static_cast<uint32>(hurry ? kAnimRun : ActorController::kAnimWalk));
}

void PassengerAIController::OnBasicUpdate(GameObjectPtr passenger)
{
    if (!passenger)
        return;
    if (int64* visit = FindVariable<int64>(*passenger, VISITTIME))
        *visit += m_iInterval;
    // A passenger kept with its location (not of the user's save, as a level's queue) books
    // no flight and belongs to no state: the journey would take it out of its own location
    // and destroy it an hour later.
    if (!FindValueOr<bool>(*passenger, USERSAVE, false))
        return;
    // Saturated: a countdown at the 32-bit floor stays run out instead of wrapping round.
    int32* countdown = FindVariable<int32>(*passenger, SCHEDULESTATECOUNTDOWN);
    // The cases below test c, the countdown after this update, and not the stored variable. A
    // passenger without the variable counts from 0 and so is treated as run out.
    const int64 c = std::max<int64>(int64(countdown ? *countdown : 0) - m_iBasicUpdateInterval,
                                    std::numeric_limits<int32>::min());
    if (countdown)
        *countdown = static_cast<int32>(std::min<int64>(c, std::numeric_limits<int32>::max()));

    // At most one step is taken per update; a new state is first acted on in the next one. From
    // kBooked to kBoarding the countdown is not set anew, because it still measures the ticks to
    // the planned departure.
    switch (LongOf(passenger, SCHEDULESTATE))
    {
    case kUnbooked:
        if (c < 1)
        {
            SetLong(passenger, SCHEDULESTATE, kLeaving);
            SetLong(passenger, SCHEDULESTATECOUNTDOWN, Minutes(60));
            StopPassenger(passenger);
        }
        break;
    case kBooked:
    case kCheckedIn:
    case kToLounge:
        // Booked, checked in and on the way share one rule: whoever has no airplane or has missed
        // take-off gives up, whether or not it reached the desk.
        if (const StepFlight flight(passenger); !flight.airplane || flight.Departed())
        {
            GiveUpFlight(passenger);
            MoveTo(passenger, IsAtHomeAirport(passenger), "airport", u"airport_public");
        }
        else if (const String* state = FindVariable<String>(*passenger, APPSTATE);
                 (state && *state == "lounge") || c < Minutes(30 + passenger->GetId() % 15))
        {
            // Either the passenger has walked into the lounge or time is short. The limit is
            // spread by id over 30 to 44 minutes so that a flight's passengers do not all switch
            // at once: id 20 gives 20 % 15 = 5, so 35 minutes.
            SetLong(passenger, SCHEDULESTATE, kInLounge);
            MoveTo(passenger, IsAtHome(passenger), "lounge", u"lounge");
            // A passenger moved by the clock may never have passed the desk and can still carry
            // its luggage; with an empty left hand nothing happens.
            DropLuggage(passenger);
        }
        break;
    case kInLounge:
        if (const StepFlight flight(passenger); !flight.airplane || flight.Departed())
        {
            GiveUpFlight(passenger);
            StopPassenger(passenger);
            MoveTo(passenger, IsAtHome(passenger), "lounge", u"lounge");
        }
        else if (flight.Flown() && flight.Phase() == kPlaneAtGate)
        {
            SetLong(passenger, SCHEDULESTATE, kBoarding);
            StopPassenger(passenger);
        }
        break;
    case kBoarding:
        // Take-off time is not tested here, unlike in the lounge: a late airplane still at the
        // gate keeps its boarding passengers. They give up only when it is gone or serves another
        // flight.
        if (const StepFlight flight(passenger); !flight.airplane || !flight.Flown())
        {
            GiveUpFlight(passenger);
            MoveTo(passenger, IsAtHome(passenger), "lounge", u"lounge");
        }
        else if (const int32 phase = flight.Phase(); phase == kPlaneFlying || phase == kPlaneTakeoff)
        {
            // Both phases count, because the airplane may have passed through take-off between two
            // updates.
            SetLong(passenger, SCHEDULESTATE, kOnBoard);
            MoveTo(passenger, false, "", u"");
            // A negative c is the ticks past the planned departure. Three update intervals each of
            // airplane and passenger are taken off, so lag from the updates is not booked as
            // delay: c = -5000 with both intervals at 600 gives 5000 - 1800 - 1800 = 1400, while c
            // = -3000 gives 0.
            if (c < 0)
                SetLong(passenger, DELAYTIME,
                        std::max<int64>(0, -c - 3 * int64(BasicIntervalOf("airplane")) -
                                               3 * int64(m_iBasicUpdateInterval)));
        }
        break;
    case kOnBoard:
        if (const StepFlight flight(passenger); !flight.airplane)
        {
            AppGameObject::DestroyObject(passenger->GetId(), false, 0);
            // Returns instead of breaking, since the seating and presence code below must not
            // touch a destroyed passenger.
            return;
        }
        else if (flight.Flown() && flight.Phase() == kPlaneArrived)
            Disembark(passenger, flight.entry);
        break;
    case kArrived:
        if (c <= 0)
        {
            SetLong(passenger, SCHEDULESTATE, kLeaving);
            SetLong(passenger, SCHEDULESTATECOUNTDOWN, Minutes(30));
            // Taken as a copy, because TARGETPORTNAME is cleared below while the name is still
            // needed for LASTPORTNAME.
            const String target = FindValueOr<String>(*passenger, TARGETPORTNAME, String());
            const String home = HomePortName();
            // Only a passenger that flew to the user's home port appears in the public hall;
            // another one spends its last 30 minutes outside the locations.
            MoveTo(passenger, !home.empty() && target == home, "airport", u"airport_public");
            if (String* last = FindVariable<String>(*passenger, LASTPORTNAME))
                *last = target;
            if (String* travel = FindVariable<String>(*passenger, TARGETPORTNAME))
                travel->clear();
        }
        break;
    case kLeaving:
        if (c <= 0)
        {
            AppGameObject::DestroyObject(passenger->GetId(), false, 0);
            return;
        }
        break;
    default:
        break;
    }

    // Runs after the schedule, so a location changed above takes effect in this same update. A
    // seated passenger skips UpdatePresence, which might otherwise take it out again.
    if (!PeopleHost::Get()->SeatPassenger(passenger))
        UpdatePresence(passenger);
}
