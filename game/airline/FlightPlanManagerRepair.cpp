// The repair of an airplane's plan into a chain of ports: auto flights inserted, re-timed
// and dropped, and overlapping flights pushed back.
#include <algorithm>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightPlanManager.h"

namespace
{
// Hands back a copy, not a reference into the airplane. RepairPass relies on this, since removing
// or inserting a flight changes the stored list while it still holds its own.
template <class T> T RepairVariable(const GameObjectPtr& airplane, HashKey key, T fallback)
{
    return airplane->HasVariable<T>(key) ? airplane->GetVariable<T>(key) : fallback;
}

// The pure flight time; an airplane that cannot fly gets none rather than a negative one.
int64 RepairFlightTime(const GameObjectPtr& airplane, const String& start, const String& target)
{
    return std::max<int64>(0, AirplaneController::CalcFlightDuration(airplane, start, true, target));
}
} // namespace

// Drives RepairPass until a pass finds nothing left to add or remove. Each pass reads the plan and
// the airplane's variables afresh, so no index or entry pointer is carried from one change to the
// next. A missing airplane or one without an owner gives false.
bool FlightPlanManager::RecreateFlightPlan(const GameObjectPtr& airplane)
{
    int32 owner = 0;
    if (!airplane || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    // Every change restarts the pass; a plan that keeps changing ends after the bound.
    const std::size_t length = RepairVariable<STDvector<uint32>>(airplane, FLIGHTENTRYLIST, {}).size();
    // Grows with the plan as it was at the start: 3 entries allow 4 * 3 + 8 = 20 passes, and an
    // empty plan still gets 8.
    const std::size_t bound = 4 * length + 8;
    for (std::size_t pass = 0; pass < bound; ++pass)
    {
        const RepairStep step = RepairPass(airplane, owner);
        if (step == RepairStep::Settled)
            return true;
        if (step == RepairStep::Failed)
            return false;
    }
    ErrorAt(u"FlightPlanManager", __LINE__)
        ->DebugFormat(u"the flight plan of airplane # (player nr: #) did not settle in # passes.",
                      airplane->GetId(), owner, int32(bound));
    return false;
}

// Walks the plan in order and carries the port the airplane will stand in, comparing it with the
// start of each flight. Adding or removing an entry ends the walk at once with Changed, because
// the plan copy no longer matches. Re-timing an auto flight leaves the list as it is, so the walk
// goes on.
FlightPlanManager::RepairStep FlightPlanManager::RepairPass(const GameObjectPtr& airplane, int32 owner)
{
    const STDvector<uint32> plan = RepairVariable<STDvector<uint32>>(airplane, FLIGHTENTRYLIST, {});
    if (plan.empty())
        return RepairStep::Settled;
    const uint32 carrier = static_cast<uint32>(RepairVariable<int32>(airplane, CARRIERNUMBER, 0));
    const int32 state = RepairVariable<int32>(airplane, SCHEDULESTATE, 0);
    String currentPort = RepairVariable<String>(airplane, LASTPORTNAME, String());
    // Without a carrier number the chain starts at the first entry. Otherwise entries in front of
    // the carrier are left out, and if no entry has that number, only the overlaps are resolved.
    bool started = carrier == 0;
    bool previousAuto = false;
    uint32 previousNumber = 0;
    int64 lastEnd = AITIME()->GetCount();
    // Removals here skip their own repair: the next pass is the repair.
    const auto removeAuto = [&](uint32 number) { return RemoveFlight(airplane, number, true, true); };

    for (std::size_t i = 0; i < plan.size(); ++i)
    {
        FlightEntry_t* entry = GetFlightEntry(plan[i], owner);
        if (!entry)
            continue;
        if (!started)
        {
            if (entry->m_uFlightNumber != carrier)
                continue;
            started = true;
        }
        // Maintenance moves the end time but not the port. previousAuto and previousNumber stay
        // too, so an auto flight in front of the maintenance can still be removed when the next
        // flight does not fit.
        if (entry->m_iType == FlightEntry_t::kMaintenanceFlight)
        {
            lastEnd = entry->GetEndTime();
            continue;
        }
        // In state 0 the carrier's own entry is not checked, and currentPort remains LASTPORTNAME
        // for the entry after it. In other states the carrier is compared and repaired like the
        // rest.
        if (state == 0 && entry->m_uFlightNumber == carrier)
            continue;
        if (entry->m_sStartPort != currentPort)
        {
            // An auto flight that leads to the wrong port goes first. With auto A to B followed by
            // a flight from C, this pass drops the auto flight, and the next one, back at A,
            // inserts A to C.
            if (previousAuto)
                if (const FlightEntry_t* previous = GetFlightEntry(previousNumber, owner);
                    previous && !previous->m_bLocked && removeAuto(previousNumber))
                    return RepairStep::Changed;
            if (entry->m_iType != FlightEntry_t::kAutoFlight)
                return InsertAutoFlight(airplane, owner, i, *entry, currentPort, lastEnd);
            // A locked auto flight to the current port cannot go: it is re-timed as any other.
            if (entry->m_sTargetPort == currentPort && !entry->m_bLocked &&
                removeAuto(entry->m_uFlightNumber))
                return RepairStep::Changed;
            // Re-timed to end where it did: only the departure goes down to the grid.
            entry->m_sStartPort = currentPort;
            // The arrival is the fixed point, as later entries are timed against it: arrival 1000
            // and a flight time of 300 give departure 700, before the grid.
            entry->m_iDeparture =
                entry->m_iArrival - RepairFlightTime(airplane, currentPort, entry->m_sTargetPort);
            if (!entry->m_bLocked)
                entry->m_iDeparture = AlignTimeToGrid(entry->m_iDeparture, true);
        }
        currentPort = entry->m_sTargetPort;
        previousAuto = entry->m_iType == FlightEntry_t::kAutoFlight;
        previousNumber = entry->m_uFlightNumber;
        lastEnd = entry->GetEndTime();
    }
    // A plan never ends with an auto flight.
    if (previousNumber != 0)
        if (const FlightEntry_t* last = GetFlightEntry(previousNumber, owner);
            last && last->m_iType == FlightEntry_t::kAutoFlight && !last->m_bLocked &&
            removeAuto(previousNumber))
            return RepairStep::Changed;
    // Reached only when the ports already form a chain, so the times are pushed back once the
    // order of entries is final.
    ResolveOverlaps(airplane);
    return RepairStep::Settled;
}

// Adds the flight that brings the airplane from currentPort to the start of next, arriving exactly
// when next departs. If that would overlap the entry before it, a place in front of unlocked
// maintenance is tried. Finding none, it goes in directly before next and ResolveOverlaps moves
// the times.
FlightPlanManager::RepairStep FlightPlanManager::InsertAutoFlight(const GameObjectPtr& airplane, int32 owner,
                                                                  std::size_t position,
                                                                  const FlightEntry_t& next,
                                                                  const String& currentPort, int64 lastEnd)
{
    const int64 duration = RepairFlightTime(airplane, currentPort, next.m_sStartPort);
    FlightEntry_t automatic;
    automatic.Set(currentPort, next.m_sStartPort, next.m_iDeparture - duration, next.m_iDeparture,
                  FlightEntry_t::kAutoFlight, true);
    const int64 now = AITIME()->GetCount();
    const int64 departure = automatic.m_iDeparture;
    int64 candidate = departure;
    std::size_t at = position;
    bool moved = false;
    // Look for room in front of earlier flights only when the auto flight would start before
    // the last end and still lies ahead.
    if (lastEnd > departure && departure > now && position > 0)
    {
        const STDvector<uint32> plan = RepairVariable<STDvector<uint32>>(airplane, FLIGHTENTRYLIST, {});
        // Walks back from the entry before next. Only unlocked maintenance can be stepped over; a
        // flight or locked maintenance ends the search, whether or not there is room behind it.
        for (std::size_t j = position; j-- > 0;)
        {
            const FlightEntry_t* earlier = GetFlightEntry(plan[j], owner);
            if (!earlier)
                continue;
            if (earlier->m_iType == FlightEntry_t::kMaintenanceFlight && !earlier->m_bLocked)
            {
                if (earlier->GetEndTime() <= candidate)
                {
                    at = j + 1;
                    moved = true;
                    break;
                }
                // The auto flight must now end before this maintenance starts. With duration 100,
                // next at 1000 and maintenance from 850 to 950, the candidate drops from 900 to
                // 750, and an earlier flight ending at 700 leaves room for it.
                candidate = AlignTimeToGrid(earlier->m_iDeparture - duration, true);
                continue;
            }
            if (earlier->GetEndTime() <= candidate)
            {
                at = j + 1;
                moved = true;
            }
            break;
        }
    }
    if (moved && candidate != departure)
    {
        // The search may have gone back past the present, so the start is held at now or later.
        // Arrival shifts by the same amount as departure and must do so first, while the old
        // departure is still there to subtract.
        const int64 start = candidate > now ? candidate : now;
        automatic.m_iArrival += start - automatic.m_iDeparture;
        automatic.m_iDeparture = start;
        automatic.AlignDeparture(false, false);
    }
    if (AddFlight(automatic, airplane, uint32(at)) == 0)
        return RepairStep::Failed;
    ResolveOverlaps(airplane);
    return RepairStep::Changed;
}

void FlightPlanManager::ResolveOverlaps(const GameObjectPtr& airplane)
{
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE) || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return;
    if (!airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
        return;
    const STDvector<uint32>& plan = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    const int32 player = airplane->GetVariable<int32>(PLAYERNUMBER);
    const int64 now = AITIME()->GetCount();
    int64 previousEnd = 0;
    // Only times change below, never the plan or the pool.
    for (FlightEntry_t* entry : ResolvePlan(airplane->GetId(), player, plan))
    {
        if (!entry || entry->GetEndTime() < now)
            continue;
        // A shift keeps the flight's length: after an end of 950, an entry from 900 to 1000
        // becomes 950 to 1050, before alignment. previousEnd is then taken from the moved entry,
        // so one push can carry on down the plan. It stays 0 until the first entry that has not
        // ended yet, which is therefore never pushed.
        if (previousEnd > 0 && entry->m_iDeparture < previousEnd)
        {
            entry->m_iArrival += previousEnd - entry->m_iDeparture;
            entry->m_iDeparture = previousEnd;
            entry->AlignDeparture(true, false);
        }
        previousEnd = entry->GetEndTime();
    }
}
