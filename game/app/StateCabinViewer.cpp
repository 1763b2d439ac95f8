/*
 * Entering registers this viewer for seating, ties the marked airplane to the cabin anchor, reads
 * which player and carrier it flies for, collects its seats and then offers every flagged
 * passenger a place. Later passenger updates arrive through the static function, which passes them
 * to the registered viewer. Player number, carrier number, seat list and booking limit are shared
 * by all seating calls, so they must be set before the first one. Leaving clears the marks and
 * seats and ends the registration.
 */
#include "game/app/StateCabinViewer.h"

#include <algorithm>
#include <set>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorController.h"
#include "game/airline/FlightPlanManager.h"
#include "game/app/AirplaneLookup.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
// The viewer that seats the passengers' updates while it is shown.
StateCabinViewer* s_pSeatingViewer = nullptr;

constexpr int32 kScheduleInCabin = 6;
constexpr int32 kAIStateSeated = 16;
// About one call in five, for a draw spread evenly between 0 and 1.
constexpr double kTeleprompterChance = 0.2;

// A whole-number variable of any of the widths data gives it; 0 without it.
int32 ViewerNumber(const GameObjectPtr& object, HashKey key)
{
    // The first width present decides. A missing number reads the same as a stored 0, so a
    // passenger without a carrier number matches carrier 0.
    if (object->HasVariable<int32>(key))
        return object->GetVariable<int32>(key);
    if (object->HasVariable<AnimCode>(key))
        return object->GetVariable<AnimCode>(key);
    if (object->HasVariable<uint32>(key))
        return static_cast<int32>(object->GetVariable<uint32>(key));
    if (object->HasVariable<uint16>(key))
        return object->GetVariable<uint16>(key);
    return 0;
}

// The shown airplane only loses its mark; any other still marked also leaves the scene.
void ClearVisualisationMarks()
{
    GameObjectPtr shown = GetVisualisationAirplane();
    if (shown && shown->GetBoolVariable(AIRPLANE))
        shown->GetVariable<WString>(OBJECTMARKER) = WString();
    // The shown airplane's mark is emptied before this search, so that it is not found here and
    // deactivated with the others.
    STDvector<uint32> ids;
    GameObjectManager::GetInstance()->FindObjectsByMarker(WString(), u"viz_airplane", ids);
    for (const uint32 id : ids)
        if (GameObjectPtr airplane = LookupObjectById(id))
        {
            airplane->GetVariable<WString>(OBJECTMARKER) = WString();
            AppGameObject::Deactivate(airplane, true);
        }
}
} // namespace

StateCabinViewer::StateCabinViewer() : StateCabinEditor("cabinviewer", u"cabineditor") {}

bool StateCabinViewer::SeatInShownViewer(const GameObjectPtr& passenger)
{
    if (!s_pSeatingViewer)
        return false;
    s_pSeatingViewer->SeatPassenger(passenger);
    // True means that a viewer took the call, not that the passenger got a seat.
    return true;
}

StateCabinViewer::~StateCabinViewer()
{
    // Without this the static pointer would outlive the viewer.
    StopSeating();
}

// The viewer lives on after it is left; seating then would take every active passenger of
// the other locations out of the scene.
void StateCabinViewer::StartSeating()
{
    s_pSeatingViewer = this;
}

void StateCabinViewer::StopSeating()
{
    // Another viewer may have registered since; its registration must stay.
    if (s_pSeatingViewer != this)
        return;
    s_pSeatingViewer = nullptr;
}

// The base class's entering is not called, so no cabin object is chosen or made here.
void StateCabinViewer::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    StartSeating();
    GameObjectPtr airplane = GetVisualisationAirplane();
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE))
        return;
    airplane->GetVariable<WString>(OBJECTMARKER) = u"cabin";
    if (!airplane->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(airplane, true);
    GameObjectPtr anchor;
    if (GameObjectManager::GetInstance()->FindObject(&anchor, u"location\\cabin", u"cabin") && anchor)
    {
        ActorController::Interact(airplane, anchor, ActorController::kAnimCabin);
        if (airplane->HasVariable<String>(INTERACTORNODENAME))
            airplane->GetVariable<String>(INTERACTORNODENAME) = "cabin";
    }
    else
    {
        GameObjectPtr portal;
        AppGameObject::EnterPortal(portal, airplane, u"cabin", false, true, false);
    }

    // If the owner or its avatar is missing, -1 stays, and no passenger with a player number of 0
    // or more matches.
    m_iPlayerNumber = -1;
    m_iCarrierNumber = 0;
    GameObjectPtr owner = airplane->HasVariable<uint32>(OWNERID)
                              ? LookupObjectById(airplane->GetVariable<uint32>(OWNERID))
                              : GameObjectPtr();
    if (!owner)
        return;
    GameObjectPtr avatar;
    if (owner->HasVariable<uint32>(USERID))
        USERMANAGER()->GetAvatarByUserId(avatar, owner->GetVariable<uint32>(USERID));
    if (!avatar)
        return;
    // The player number comes from the avatar of the owner's user, the carrier number from the
    // owner itself.
    m_iPlayerNumber = ViewerNumber(avatar, PLAYERNUMBER);
    m_iCarrierNumber = ViewerNumber(owner, CARRIERNUMBER);

    m_Seats.clear();
    // The set is sorted, so the seats are gathered by rising id, and the front seats are those
    // with the lowest ids.
    std::set<uint32> children;
    ObjectSubordinator::GetInstance()->GetChildIds(airplane, children);
    for (const uint32 id : children)
    {
        GameObjectPtr seat = LookupObjectById(id);
        if (!seat || !seat->GetBoolVariable(MOUNTABLE))
            continue;
        // A seat whose data declares no count gets one, so that it is taken once.
        if (seat->HasVariable<int32>(INTERACTORCOUNT))
            seat->GetVariable<int32>(INTERACTORCOUNT) = 0;
        else
            seat->AddVariable<int32>("interactorcount", 0);
        m_Seats.push_back(seat);
    }
    ObjectSubordinator::GetInstance()->UpdateChildTransforms(airplane);
    // Must be read before the loop below, as the seat count depends on it.
    m_iMaxBookedSeats = ViewerNumber(owner, MAXNUMBOOKEDSEAT);

    STDvector<GameObjectPtr> passengers;
    GameObjectManager::GetInstance()->GetFlaggedObjects(passengers, PASSENGER);
    for (const GameObjectPtr& passenger : passengers)
        SeatPassenger(passenger);
}

// Example: 45 bookings of at most 60 give 75 percent, and 75 percent of 20 seats is 15. Both
// divisions round down, so 1 booking of 150 gives 0 percent and no seat. Overbooking is held to
// the number of seats; a limit below 1 or a missing flight entry gives 0. The 64-bit products keep
// large counts from overflowing.
std::size_t StateCabinViewer::CountBookedSeats() const
{
    int64 percent = 0;
    if (m_iMaxBookedSeats >= 1)
        if (const FlightEntry_t* entry =
                FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(m_iCarrierNumber), m_iPlayerNumber))
            percent = static_cast<int64>(entry->m_iBookedSeats) * 100 / m_iMaxBookedSeats;
    const int64 seats = static_cast<int64>(m_Seats.size());
    return static_cast<std::size_t>(std::clamp<int64>(percent * seats / 100, 0, seats));
}

// Used for the first filling and for each later update, so it must cope with passengers already
// seated: these skip the seat search and go on to the teleprompter draw.
void StateCabinViewer::SeatPassenger(const GameObjectPtr& passenger)
{
    if (!passenger)
        return;
    // All three must match; a passenger of the same carrier but another player is turned away.
    const bool ofTheFlight = ViewerNumber(passenger, SCHEDULESTATE) == kScheduleInCabin &&
                             ViewerNumber(passenger, PLAYERNUMBER) == m_iPlayerNumber &&
                             ViewerNumber(passenger, CARRIERNUMBER) == m_iCarrierNumber;
    if (!ofTheFlight)
    {
        if (AppGameObject::IsActive(passenger))
        {
            // The interactor is released while the passenger is still active, then the passenger
            // is deactivated.
            AppGameObject::ReleaseInteractor(passenger);
            AppGameObject::Deactivate(passenger, true);
        }
        return;
    }

    if (!AppGameObject::IsActive(passenger))
    {
        // Counted afresh for each passenger, so bookings made while the viewer is shown open
        // further seats.
        const std::size_t count = CountBookedSeats();
        for (std::size_t i = 0; i < count; ++i)
        {
            const GameObjectPtr& seat = m_Seats[i];
            if (!seat || !seat->HasVariable<int32>(INTERACTORCOUNT) ||
                seat->GetVariable<int32>(INTERACTORCOUNT) != 0)
                continue;
            // Marks the seat as taken; the next passenger's search passes over it.
            seat->GetVariable<int32>(INTERACTORCOUNT) += 1;
            AppGameObject::ResetTransientState(passenger);
            ActorController::Interact(passenger, seat, AnimCode(ViewerNumber(seat, ANIMMOUNTED)));
            ActorController::SetAIStateTarget(passenger, kAIStateSeated);
            AppGameObject::Activate(passenger, true);
            break;
        }
    }
    // Still inactive means that no free seat was found among the booked ones.
    if (!AppGameObject::IsActive(passenger))
        return;

    const double r = MTRAND()->Rand();
    GameObjectPtr teleprompter;
    // The draw is tested first, so the teleprompter is searched for only when the chance comes up.
    if (r >= kTeleprompterChance ||
        !GameObjectManager::GetInstance()->FindObject(&teleprompter, u"special", u"teleprompter") ||
        !teleprompter)
        return;
    const int32 code = ViewerNumber(teleprompter, ANIMATION);
    if (code == ActorController::kAnimStand)
        return;
    // The passenger keeps its present interactor and only the animation changes; the seated target
    // is then set again.
    ActorController::Interact(passenger, ActorController::GetInteractor(passenger), AnimCode(code));
    ActorController::SetAIStateTarget(passenger, kAIStateSeated);
}

void StateCabinViewer::OnLeaving(const String& next)
{
    ClearVisualisationMarks();
    // The room's leaving is called directly, past the cabin editor's, so the cabin is released
    // here by hand.
    StateRoom::OnLeaving(next);
    ReleaseCabinObject();
    m_Seats.clear();
    StopSeating();
}
