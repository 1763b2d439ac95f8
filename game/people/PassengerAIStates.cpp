// The passenger's own steps of the state machine the people share (PersonAIController.cpp):
// the start on the ground, the urges of each tick, and outdoors which station of its journey
// the passenger walks to next (check-in, lounge, gangway, exit) or what it does while it
// waits. The schedule of the journey is the basic update's (PassengerAIController.cpp); the
// seats and items are in PassengerAISeats.cpp.
#include "base/ai/AnimCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/VisitorAIController.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr AnimCode kStationAnimRest = AnimCode(202);
constexpr NeedCode kStationNeedRest = NeedCode(10);
constexpr float kStationTired = 0.2f;

// Game minutes left before the passenger hurries to the desk or the lounge, and to the
// gangway; below the second it serves no needs either.
constexpr int32 kStationHurryMinutes = 90;
constexpr int32 kStationLastMinutes = 15;

bool StationFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

int32 StationSchedule(const GameObjectPtr& passenger)
{
    return FindValueOr<int32>(*passenger, SCHEDULESTATE, 0);
}

// The countdown of the schedule is below the game minutes.
bool StationWithin(const GameObjectPtr& passenger, int32 minutes)
{
    // The countdown is in ticks, and the product is taken in 64 bits. With 100 ticks a minute, 90
    // minutes make 9000: a countdown of 8999 is within, 9000 is not. Without a calendar the limit
    // is 0, so only a negative countdown is within.
    const int64 perMinute = CalendarLogic::Exists() ? CALENDARLOGIC()->GetTicksPerMinute() : 0;
    return int64(FindValueOr<int32>(*passenger, SCHEDULESTATECOUNTDOWN, 0)) < perMinute * minutes;
}

// Null when the manager or the object does not exist; the callers take this as a station they
// cannot go to.
GameObjectPtr StationObject(const char16_t* folder, const char16_t* name)
{
    GameObjectPtr object;
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->FindObject(&object, WString(folder), WString(name));
    return object;
}
} // namespace

void PassengerAIController::PrepareStart(const GameObjectPtr& passenger)
{
    // TickCatchAll and TickOutdoors start no walk for a passenger without gravity mode, so it has
    // to be on before they can move it.
    SetGravityMode(passenger, true);
    SetSmoothMode(passenger, 2);
}

void PassengerAIController::TickCatchAll(const GameObjectPtr& passenger)
{
    // Comes before the returns below, so the condition is updated even while the passenger waits
    // or is busy.
    UpdateCondition(passenger, 0);
    const int32 state = FindValueOr<int32>(*passenger, AISTATE, 0);
    if (state == PeopleFrame::kStateWaiting || state == PeopleFrame::kStatePassageCheck ||
        state == PeopleFrame::kStatePassageExit || state == PeopleFrame::kStateDecaying ||
        !GetGravityMode(passenger) || VisitorAIController::IsVisitorBusy(passenger))
        return;
    bool hurry = false;
    // One urge wins per tick, in the order escape, rest, garbage. While the passenger is
    // animating, rest is not tried but garbage still is. Only an escape makes it hurry.
    if (VisitorAIController::TryEscape(*this, passenger))
        hurry = true;
    else if ((state == PeopleFrame::kStateAnimating || !TryRest(passenger)) &&
             !VisitorAIController::TryDropGarbage(passenger))
        return;
    OnPathStart(passenger, hurry);
    SetAIStateTarget(passenger, PeopleFrame::kStateUnderWay);
}

bool PassengerAIController::TryRest(const GameObjectPtr& passenger)
{
    const float* rest =
        passenger ? FindVariable<float>(*passenger, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kStationNeedRest))
                  : nullptr;
    // Written as a negated <= so that a NaN satisfaction does not count as tired; exactly 0.2
    // does.
    if (!rest || !(*rest <= kStationTired))
        return false;
    // The passenger is resting already, so no second walk is asked for.
    if (FindValueOr<AnimCode>(*passenger, ANIMATION, AnimCode(0)) == kStationAnimRest)
        return true;
    const NiPoint3 at = FindValueOr<NiPoint3>(*passenger, TRANSLATION, NiPoint3::ZERO);
    TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    // Indoors the water depth is not looked up. On dry ground the target is the passenger's own
    // position, so it rests where it is.
    if (StationFlag(passenger, INDOOR) ||
        ActorHost::Get()->GetWaterDepthAt(terrain, at.x, at.y, StationFlag(passenger, OBSTACLE)) <= 0.0f)
    {
        GoTo(passenger, FindValueOr<cPosition>(*passenger, POSITION, cPosition()), -1.0f, kStationAnimRest,
             GetInteractor(passenger), 0, true);
        return true;
    }
    // In water: to the remembered resting place, else anywhere.
    const cPosition* place =
        FindVariable<cPosition>(*passenger, NeedCodes::GetKey(NeedCodes::kKeyPosition, kStationNeedRest));
    // The remembered place may no longer be valid, so it is tested before it is used.
    if (place && CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->IsValidPosition(*place))
        return GoTo(passenger, *place, -1.0f, kStationAnimRest, GameObjectPtr(), 0, true);
    return ChooseWalkTarget(passenger);
}

void PassengerAIController::TickOutdoors(const GameObjectPtr& passenger)
{
    // The scope has to be a named local: it lasts until ActOutdoors has returned, where a
    // temporary would end at once.
    const PeopleFrame::QueryScope bounds(*this, passenger);
    if (GetGravityMode(passenger))
        ActOutdoors(passenger);
}

// Chooses the next walk outdoors. The stations are asked in the order of the journey, and each
// tests the schedule state first, so one that does not match starts no walk. Serving a need comes
// after them, and keeping to the way comes last.
void PassengerAIController::ChooseOutdoors(const GameObjectPtr& passenger)
{
    bool hurry = false;
    const bool checkIn = GoToCheckIn(passenger);
    // A passenger that has checked in moves on here, so that GoToLounge below can act on the new
    // state in the same call.
    if (!checkIn)
        AdvanceToLounge(passenger);
    // The check-in and the lounge share the 90 minutes, the gangway has 15, and the way to the
    // exit is never hurried.
    if (checkIn || GoToLounge(passenger))
        hurry = StationWithin(passenger, kStationHurryMinutes);
    else if (GoToGangway(passenger))
        hurry = StationWithin(passenger, kStationLastMinutes);
    else if (!GoToExit(passenger))
    {
        int32 need = 0;
        if (!StationWithin(passenger, kStationLastMinutes) && ChooseNeedTarget(passenger, need, false))
        {
            SetWayMode(passenger, false);
            OnPathStart(passenger, false);
            SetAIStateTarget(passenger, PeopleFrame::kStateUnderWay);
            return;
        }
        // Only a passenger that keeps to the ways looks for a way side.
        VisitorAIController::KeepToWay(*this, passenger,
                                       FindVariable<int32, VAR_INT>(*passenger, LASTWAYCELL) != nullptr);
        // Returns before the shared steps below, which belong to a walk to a station.
        return;
    }
    OnPathStart(passenger, hurry);
    SetWayMode(passenger, false);
    SetAIStateTarget(passenger, PeopleFrame::kStateUnderWay);
}

// --- the stations of the journey -------------------------------------------------------------

bool PassengerAIController::ReachStation(const GameObjectPtr& passenger, const GameObjectPtr& station,
                                         AnimCode animation)
{
    if (GoToInteractor(passenger, station, animation, false))
        return true;
    // No walk could be started, but a passenger already near the station still counts as having
    // reached it. With an influence radius of 400 the limit is 200: a passenger 150 away passes
    // (22500 < 40000), one exactly 200 away does not. Height is ignored.
    const NiPoint3 here = FindValueOr<NiPoint3>(*passenger, TRANSLATION, NiPoint3::ZERO);
    const NiPoint3 there = FindValueOr<NiPoint3>(*station, TRANSLATION, NiPoint3::ZERO);
    const double dx = double(here.x) - there.x, dy = double(here.y) - there.y;
    const double half = double(GetInfluenceRadius(passenger)) / 2.0;
    return dx * dx + dy * dy < half * half;
}

bool PassengerAIController::GoToCheckIn(const GameObjectPtr& passenger)
{
    const int32* player = FindVariable<int32>(*passenger, PLAYERNUMBER);
    if (StationSchedule(passenger) != kBooked || !player || *player < 0 || !GameObjectManager::Exists())
        return false;
    // Both player numbers are compared as 64-bit values, since one is signed and the other
    // unsigned.
    const int64 playerNumber = *player;
    const auto reached = [&](const GameObjectPtr& desk)
    {
        const uint32* owner = FindVariable<uint32>(*desk, PLAYEROWNED);
        const String* kind = FindVariable<String>(*desk, KIND);
        // ReachStation stands last because it may start a walk, which must happen only for a desk
        // that passes the other tests.
        return desk->GetBoolVariable(SERVICE) && owner && int64(*owner) == playerNumber && kind &&
               *kind == "checkin" && ReachStation(passenger, desk, kAnimGoIndoor);
    };
    // The candidates are the same for every booked passenger until an object comes or goes.
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The kept candidates are plain pointers, good only while the change count is the one they
    // were fetched under. A different count means a new fetch before any of them is touched.
    if (m_uDeskChanges != GameObjectManager::GetChangeCount())
    {
        manager->GetFlagCandidates(m_DeskCandidates, SERVICE);
        m_uDeskChanges = GameObjectManager::GetChangeCount();
    }
    uint32 tried = 0;
    for (GameObject* candidate : m_DeskCandidates)
    {
        // Tested before each candidate is touched, since the walk tried for the previous desk may
        // have changed the objects.
        if (GameObjectManager::GetChangeCount() != m_uDeskChanges)
        {
            // A walk made or removed objects, so the kept ones may be gone: the rest as the
            // manager holds them now.
            STDvector<GameObjectPtr> rest;
            manager->GetFlaggedObjects(rest, SERVICE);
            // Skipping ids up to tried resumes where the loop stopped, provided that the
            // candidates come in ascending id. If desk 12 was tried last, 12 is passed over and 20
            // can come next.
            for (const GameObjectPtr& desk : rest)
                if (desk->GetId() > tried && reached(desk))
                    return true;
            return false;
        }
        const GameObjectPtr desk(candidate);
        // Noted before the walk is tried, so the id is known even if the walk changes the objects.
        tried = desk->GetId();
        if (reached(desk))
            return true;
    }
    return false;
}

bool PassengerAIController::AdvanceToLounge(const GameObjectPtr& passenger)
{
    // Changes the state only; the walk is left to GoToLounge, and the result is false either way.
    int32* schedule = FindVariable<int32>(*passenger, SCHEDULESTATE);
    if (schedule && *schedule == kCheckedIn)
        *schedule = kToLounge;
    return false;
}

bool PassengerAIController::GoToLounge(const GameObjectPtr& passenger)
{
    if (StationSchedule(passenger) != kToLounge)
        return false;
    // Without the door there is no walk at all. The info point serves only when the door exists
    // but cannot be reached.
    const GameObjectPtr door = StationObject(u"door", u"locationexit_lounge");
    if (!door)
        return false;
    if (ReachStation(passenger, door, kAnimGoIndoor))
        return true;
    const GameObjectPtr info = StationObject(u"special", u"infopoint");
    return info && ReachStation(passenger, info, kAnimStand);
}

bool PassengerAIController::GoToGangway(const GameObjectPtr& passenger)
{
    if (StationSchedule(passenger) != kBoarding)
        return false;
    const GameObjectPtr door = StationObject(u"door", u"locationexit_gangway");
    if (!door)
        return false;
    // Three places are tried in turn, each only if the one before cannot be reached: the door, the
    // ticket check and the info point. The ticket check may be missing without ending the search.
    if (ReachStation(passenger, door, kAnimGoIndoor))
        return true;
    const GameObjectPtr check = StationObject(u"location\\lounge", u"lounge_ticketcheck");
    if (check && ReachStation(passenger, check, kAnimStand))
        return true;
    const GameObjectPtr info = StationObject(u"special", u"infopoint");
    return info && ReachStation(passenger, info, kAnimStand);
}

bool PassengerAIController::GoToExit(const GameObjectPtr& passenger)
{
    if (StationSchedule(passenger) != kLeaving)
        return false;
    const GameObjectPtr door = StationObject(u"door", u"locationexit_exit");
    // Calls GoToInteractor directly, so being near the exit is not enough: if no walk to the door
    // starts, ChooseOutdoors goes on to the needs.
    return door && GoToInteractor(passenger, door, kAnimGoIndoor, false);
}
