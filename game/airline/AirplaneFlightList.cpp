/*
 * Keeps m_Entries, sorted by planned arrival, in step with the flight plan manager while flights
 * are inserted, moved and removed. SetAirplane has to come first: it fills the list and sets
 * m_bValid, without which the changing methods do nothing. An insertion has two halves:
 * PlanInsertion walks the gaps and lets TryFit test them one at a time, then InsertFlight removes
 * and adds what the plan names. Delays shift the entries in place, and WriteTimes carries the new
 * times to the manager. FillTimetable turns the same list into slots for display.
 */
#include "game/airline/AirplaneFlightList.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "platform/win32/Win32.h"

namespace
{
int64 ListMinute()
{
    return CALENDARLOGIC()->GetTicksPerMinute();
}
int64 EarliestDeparture()
{
    // Two hours of lead from now; PlanInsertion moves a flight asked for earlier up to this time.
    return AITIME()->GetCount() + 120 * ListMinute();
}
int64 PlanningHorizon()
{
    // Counted from the start of the day, so the limit does not creep forward with the clock during
    // a day.
    return AppAI::GetDayStartTick() + 50400 * ListMinute();
}
// Moving an entry keeps its duration; a locked one stays.
void MoveTo(FlightEntry_t& entry, int64 start)
{
    if (entry.m_bLocked)
        return;
    // The arrival comes first because it needs the old departure: 100 to 160 moved to 130 gives
    // arrival 190, then departure 130.
    entry.m_iArrival = start + (entry.m_iArrival - entry.m_iDeparture);
    entry.m_iDeparture = start;
}
void MoveUp(FlightEntry_t& entry, int64 start)
{
    MoveTo(entry, start);
    entry.AlignDeparture(false, false);
}
// Moves without MoveTo's lock test, so a locked flight shifts too. The delaying methods need this:
// a locked flight left in place would overlap the one pushed towards it.
void ForcedMoveUp(FlightEntry_t& entry, int64 start)
{
    entry.m_iArrival = start + (entry.m_iArrival - entry.m_iDeparture);
    entry.m_iDeparture = start;
    entry.AlignDeparture(true, false);
}
bool IsMaintenance(const FlightEntry_t& entry)
{
    return entry.m_iType == FlightEntry_t::kMaintenanceFlight;
}
bool IsTransfer(const FlightEntry_t& entry)
{
    return entry.m_iType == FlightEntry_t::kAutoFlight;
}
// Where the airplane stands after entry; a maintenance without a target leaves it.
String LocationAfter(const FlightEntry_t& entry, const String& location)
{
    return IsMaintenance(entry) && entry.m_sTargetPort.empty() ? location : entry.m_sTargetPort;
}
int64 EffectiveArrival(const FlightEntry_t& entry)
{
    // Both delays are kept apart from the planned arrival, so the order of the list does not
    // depend on them.
    return entry.m_iArrival + entry.m_iStartDelay + entry.m_iDelay;
}
String LastPortOf(const GameObjectPtr& airplane)
{
    return airplane && airplane->HasVariable<String>(LASTPORTNAME)
               ? airplane->GetVariable<String>(LASTPORTNAME)
               : String();
}
// Rounds towards minus infinity, where plain division rounds towards zero: -10 by 30 gives -1
// instead of 0. FillTimetable needs it for times ahead of the view.
int64 FloorDiv(int64 a, int64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

// One candidate placement. The transfers count only when their flag is set, and removals holds
// flight numbers, not positions, because positions shift as entries go.
struct AirplaneFlightList::Fit
{
    FlightEntry_t placed;
    FlightEntry_t before;
    FlightEntry_t after;
    bool beforeNeeded = false;
    bool afterNeeded = false;
    STDvector<uint32> removals;
};

void AirplaneFlightList::SetAirplane(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    m_pAirplane = airplane;
    FLIGHTPLANMANAGER()->GetFlights(m_pAirplane, m_Entries, 0, 0);
    // Set only after a non-null airplane was stored; ClearMaintenancePorts uses the airplane on
    // the strength of this flag.
    m_bValid = true;
    Validate();
}

int64 AirplaneFlightList::Duration(const String& start, const String& target) const
{
    // A negative result counts as 0, so that a transfer reckoned back from its end cannot depart
    // after it arrives.
    return std::max<int64>(0, AirplaneController::CalcFlightDuration(m_pAirplane, start, true, target));
}

FlightEntry_t AirplaneFlightList::Transfer(const String& start, const String& target, int64 end) const
{
    FlightEntry_t transfer;
    transfer.Set(start, target, end - Duration(start, target), end, FlightEntry_t::kAutoFlight, true);
    return transfer;
}

void AirplaneFlightList::TransferBefore(Fit& fit, const String& from, int64 bound) const
{
    fit.before = Transfer(from, fit.placed.m_sStartPort, fit.placed.m_iDeparture);
    // The transfer is first laid to end at the flight's departure. For a departure at 600 and 120
    // of flying it starts at 480; with a bound of 540 it moves to 540 to 660 and the flight
    // follows at 660, before alignment.
    if (fit.before.m_iDeparture < bound)
    {
        MoveUp(fit.before, bound);
        MoveUp(fit.placed, fit.before.m_iArrival);
    }
    fit.beforeNeeded = true;
}

bool AirplaneFlightList::IsReplaceableTransfer(const FlightEntry_t& entry) const
{
    if (!IsTransfer(entry) || entry.m_bLocked)
        return false;
    // The list's copy may predate the lock the manager set as the flight came near.
    int32 owner = 0;
    // Without an owner the manager's entry cannot be looked up, so the list's own lock state
    // decides.
    if (!AirplaneController::GetOwnerPlayerNumber(m_pAirplane, owner))
        return true;
    const FlightEntry_t* current = FLIGHTPLANMANAGER()->GetFlightEntry(entry.m_uFlightNumber, owner);
    return !current || !current->m_bLocked;
}

// Tests the gap in front of entry j, with the airplane standing at location. It builds the needed
// transfers into fit and compares the summed durations with the room between the block's start and
// blockEnd. Nothing is changed outside fit, so a failed try costs nothing.
bool AirplaneFlightList::TryFit(std::size_t j, const FlightEntry_t& flight, const String& location,
                                Fit& fit) const
{
    const FlightEntry_t& next = m_Entries[j];
    const bool maintenance = IsMaintenance(flight);
    const int64 earliest = EarliestDeparture();
    fit = Fit();
    fit.placed = flight;
    FlightEntry_t& f = fit.placed;
    int64 length = f.m_iArrival - f.m_iDeparture;
    int64 blockEnd = next.m_iDeparture;

    if (location != f.m_sStartPort && !maintenance)
    {
        // The bound the transfer before may not start ahead of.
        int64 bound = earliest;
        String from = location;
        if (j > 0 && IsReplaceableTransfer(m_Entries[j - 1]))
        {
            const FlightEntry_t& previous = m_Entries[j - 1];
            fit.removals.push_back(previous.m_uFlightNumber);
            from = previous.m_sStartPort;
            // With the old transfer gone, its time is free again: the new one may start from the
            // arrival of the entry ahead of it, or from the old departure when it was the first
            // entry.
            bound = std::max(j < 2 ? previous.m_iDeparture : m_Entries[j - 2].m_iArrival, earliest);
        }
        else if (j > 0)
            bound = m_Entries[j - 1].m_iArrival;
        // The replaced transfer may have started at the very port the flight needs; then it is
        // dropped without a successor.
        if (from != f.m_sStartPort)
        {
            TransferBefore(fit, from, bound);
            length += fit.before.m_iArrival - fit.before.m_iDeparture;
        }
    }
    // A maintenance has no airport of its own: the airplane has to reach the start of the
    // first flight behind it, and nothing when none follows.
    std::size_t chained = j;
    while (chained < m_Entries.size() && IsMaintenance(m_Entries[chained]))
        ++chained;
    const bool followed = chained < m_Entries.size();
    if (followed && m_Entries[chained].m_sStartPort != f.m_sTargetPort && !maintenance)
    {
        String to = m_Entries[chained].m_sStartPort;
        int64 end = AlignTimeToGrid(next.m_iDeparture, false);
        bool needed = true;
        // The transfer behind is replaced by one from the flight's target to the same destination.
        // For a flight A to B ahead of a transfer A to C, the new transfer is B to C, and none is
        // needed when B is C.
        if (IsReplaceableTransfer(next))
        {
            fit.removals.push_back(next.m_uFlightNumber);
            blockEnd = next.m_iArrival;
            to = next.m_sTargetPort;
            end = AlignTimeToGrid(next.m_iArrival, false);
            needed = next.m_sTargetPort != f.m_sTargetPort;
        }
        if (needed)
        {
            fit.after = Transfer(f.m_sTargetPort, to, end);
            // The flight may still be under way when the transfer should start. Moving the
            // transfer behind it can run past blockEnd, which the room check below catches.
            if (fit.after.m_iDeparture < f.m_iArrival)
                MoveUp(fit.after, f.m_iArrival);
            fit.afterNeeded = true;
            length += fit.after.m_iArrival - fit.after.m_iDeparture;
        }
    }
    const int64 blockStart = fit.beforeNeeded ? fit.before.m_iDeparture : f.m_iDeparture;
    // Example: a flight from 600 to 720 and a transfer of 60 behind it need 180. With the next
    // departure at 840 the room is 240 and it fits; with 750 it is 150 and it does not.
    return blockEnd - blockStart >= length;
}

// Walks the entries in order with a working copy of the flight that slides behind each entry it
// cannot go in front of, while location follows the airplane. Apart from removals, which is
// emptied at once, the outputs are written on success only.
bool AirplaneFlightList::PlanInsertion(const FlightEntry_t& entry, FlightEntry_t& placed,
                                       FlightEntry_t& before, bool& beforeNeeded, FlightEntry_t& after,
                                       bool& afterNeeded, STDvector<uint32>& removals, bool preferReplacing,
                                       int64 latestStart)
{
    removals.clear();
    if (!m_bValid)
        return false;
    const int64 earliest = EarliestDeparture();
    const int64 horizon = PlanningHorizon();
    const bool maintenance = IsMaintenance(entry);
    FlightEntry_t f = entry;
    if (f.m_iDeparture < earliest)
        MoveUp(f, earliest);
    if (f.m_iArrival >= horizon)
        return false;

    String location = LastPortOf(m_pAirplane);
    Fit result;
    bool found = false; // result holds a fit
    bool ended = false;
    for (std::size_t j = 0; j < m_Entries.size() && !ended; ++j)
    {
        const FlightEntry_t& e = m_Entries[j];
        // The first entry is exempt so that the gap in front of it can still be tried; the check
        // after the loop covers the start found there.
        if (latestStart != 0 && j != 0 && e.m_iDeparture >= latestStart)
            return false;
        // This entry is over before the flight departs, so it changes nothing but the airplane's
        // port.
        if (e.m_iArrival <= f.m_iDeparture)
        {
            location = LocationAfter(e, location);
            continue;
        }
        // A gap is worth trying when the flight ends before this entry departs, or when the entry
        // is a transfer to the flight's own target, which the flight can stand in for.
        if (e.m_iDeparture >= f.m_iArrival || (IsReplaceableTransfer(e) && e.m_sTargetPort == f.m_sTargetPort))
        {
            Fit fit;
            if (TryFit(j, f, location, fit))
            {
                const bool replaces = !fit.removals.empty();
                if (!preferReplacing || replaces)
                {
                    result = fit;
                    found = true;
                    ended = true;
                    break;
                }
                // With preferReplacing the earliest plain fit is kept as a fallback while the
                // search goes on for one that drops a transfer.
                if (!found)
                {
                    result = fit;
                    found = true;
                }
            }
        }
        // Behind this entry then.
        MoveUp(f, e.m_iArrival);
        location = LocationAfter(e, location);
    }

    // No gap fitted. By now the working copy has slid behind the entries it collided with, and it
    // needs no transfer after it, as nothing follows.
    const bool behindAll = !found;
    if (behindAll)
    {
        result = Fit();
        result.placed = f;
    }
    FlightEntry_t& p = result.placed;
    if (behindAll && !maintenance)
    {
        // The airplane stands where the last flight with a target left it.
        String from = LastPortOf(m_pAirplane);
        int64 bound = earliest;
        // Maintenances without a target are passed over, as they do not move the airplane; if no
        // other entry exists, its last port stands.
        for (auto e = m_Entries.rbegin(); e != m_Entries.rend(); ++e)
            if (!e->m_sTargetPort.empty() || !IsMaintenance(*e))
            {
                from = e->m_sTargetPort;
                break;
            }
        // Those maintenances still take up time, so the bound is the arrival of the last entry of
        // any type.
        if (!m_Entries.empty())
            bound = std::max(bound, m_Entries.back().m_iArrival);
        if (from != p.m_sStartPort)
            TransferBefore(result, from, bound);
    }
    // Both limits are checked again because sliding and the transfer before may have moved the
    // flight since the first checks.
    if (latestStart > 0 && p.m_iDeparture >= latestStart)
        return false;
    if (p.m_iArrival >= horizon)
        return false;
    placed = p;
    before = result.before;
    after = result.after;
    beforeNeeded = result.beforeNeeded;
    afterNeeded = result.afterNeeded;
    removals = result.removals;
    // The entries are still unchanged here, so this reports on the chain as it was before the
    // insertion.
    Validate();
    return true;
}

bool AirplaneFlightList::InsertFlight(const FlightEntry_t& entry, bool preferReplacing, int64 latestStart)
{
    FlightEntry_t placed, before, after;
    bool beforeNeeded = false, afterNeeded = false;
    STDvector<uint32> removals;
    if (!PlanInsertion(entry, placed, before, beforeNeeded, after, afterNeeded, removals, preferReplacing,
                       latestStart))
        return false;
    // Removals go first to free their times, and each number is looked up afresh because an erase
    // shifts the positions behind it.
    for (uint32 number : removals)
    {
        std::size_t position = 0;
        if (FindFlight(number, position))
            RemoveFlightAt(position);
    }
    if (beforeNeeded)
        AddFlight(before, nullptr);
    // The result speaks for the flight itself, not for its transfers.
    const bool added = AddFlight(placed, nullptr);
    if (afterNeeded)
        AddFlight(after, nullptr);
    ClearMaintenancePorts();
    Validate();
    return added;
}

bool AirplaneFlightList::AddFlight(const FlightEntry_t& entry, uint32* flightNumber)
{
    if (!m_bValid)
        return false;
    // Relies on the order by arrival. Equal arrivals keep their order of insertion: adding 200 to
    // 100, 200, 200, 300 gives position 3.
    const auto at =
        std::upper_bound(m_Entries.begin(), m_Entries.end(), entry.m_iArrival,
                         [](int64 arrival, const FlightEntry_t& e) { return arrival < e.m_iArrival; });
    const std::size_t position = std::size_t(at - m_Entries.begin());
    const uint32 number = FLIGHTPLANMANAGER()->AddFlight(entry, m_pAirplane, uint32(position));
    if (number == 0)
        return false;
    // The entry is read back from the manager so that the list holds the stored form, with the
    // number assigned to it.
    FlightEntry_t copy;
    FLIGHTPLANMANAGER()->CopyFlightEntry(m_pAirplane, number, copy);
    m_Entries.insert(m_Entries.begin() + std::ptrdiff_t(position), copy);
    if (flightNumber)
        *flightNumber = number;
    return true;
}

void AirplaneFlightList::RemoveFlightAt(std::size_t position)
{
    if (!m_bValid || position >= m_Entries.size())
        return;
    // The entry leaves the list only when the manager let it go; otherwise the two would disagree.
    if (FLIGHTPLANMANAGER()->RemoveFlight(m_pAirplane, m_Entries[position].m_uFlightNumber, true, true))
        m_Entries.erase(m_Entries.begin() + std::ptrdiff_t(position));
}

bool AirplaneFlightList::FindFlight(uint32 flightNumber, std::size_t& position) const
{
    // AddFlight takes 0 for a refusal, so it identifies no flight. When nothing is found, position
    // keeps its value.
    if (flightNumber == 0)
        return false;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].m_uFlightNumber == flightNumber)
        {
            position = i;
            return true;
        }
    return false;
}

int64 AirplaneFlightList::GetLastArrival() const
{
    return m_Entries.empty() ? 0 : m_Entries.back().m_iArrival;
}

bool AirplaneFlightList::GetLastFlight(FlightEntry_t& out) const
{
    if (m_Entries.empty())
        return false;
    out = m_Entries.back();
    return true;
}

void AirplaneFlightList::GetLastLocation(String& out) const
{
    out.clear();
    // Skips a maintenance even when it has a target, unlike LocationAfter, which follows that
    // target.
    for (auto e = m_Entries.rbegin(); e != m_Entries.rend(); ++e)
        if (!IsMaintenance(*e) && !e->m_sTargetPort.empty())
        {
            out = e->m_sTargetPort;
            return;
        }
}

// Changes the manager's entry, not this object, hence const. The airplane must have PLAYERNUMBER,
// which the callers check beforehand. Only the two times are copied; an unknown flight number is
// passed over.
void AirplaneFlightList::WriteTimes(const FlightEntry_t& entry) const
{
    const int32 player = m_pAirplane->GetVariable<int32>(PLAYERNUMBER);
    if (FlightEntry_t* planned = FLIGHTPLANMANAGER()->GetFlightEntry(entry.m_uFlightNumber, player))
    {
        planned->m_iDeparture = entry.m_iDeparture;
        planned->m_iArrival = entry.m_iArrival;
    }
}

bool AirplaneFlightList::PushFollowing(std::size_t position)
{
    for (std::size_t i = position + 1; i < m_Entries.size(); ++i)
    {
        // Taken from the entry just moved, delays included, so a push runs on down the list: a
        // planned arrival of 600 with a delay of 30 sends a follower departing at 620 to 630,
        // before alignment.
        const int64 end = EffectiveArrival(m_Entries[i - 1]);
        // The first real gap absorbs the push, and the flights behind it keep their times.
        if (m_Entries[i].m_iDeparture > end)
            break;
        ForcedMoveUp(m_Entries[i], end);
        WriteTimes(m_Entries[i]);
    }
    return true;
}

bool AirplaneFlightList::InsertFlightBefore(const FlightEntry_t& entry, uint32 flightNumber, uint32* added)
{
    std::size_t position = 0;
    if (!m_bValid || !m_pAirplane || m_Entries.empty() || !FindFlight(flightNumber, position) ||
        !m_pAirplane->HasVariable<int32>(PLAYERNUMBER))
        return false;
    // The flight is moved before the new entry is added because AddFlight sorts by arrival. With
    // the flight at 600 to 700 and the entry at 650 to 720, adding first would put the entry
    // behind it; moved to 720 to 820, the flight stays behind the entry.
    if (entry.m_iArrival > m_Entries[position].m_iDeparture)
    {
        ForcedMoveUp(m_Entries[position], entry.m_iArrival);
        WriteTimes(m_Entries[position]);
        PushFollowing(position);
    }
    if (!AddFlight(entry, added))
        return false;
    ClearMaintenancePorts();
    return true;
}

bool AirplaneFlightList::DelayFlight(uint32 flightNumber, int32 delay)
{
    std::size_t position = 0;
    if (!m_bValid || !m_pAirplane || m_Entries.empty() || !FindFlight(flightNumber, position) ||
        !m_pAirplane->HasVariable<int32>(PLAYERNUMBER))
        return false;
    FlightEntry_t& flight = m_Entries[position];
    // Shifts the planned times and leaves the delay fields alone. It has to precede PushFollowing,
    // which reads the new arrival.
    ForcedMoveUp(flight, flight.m_iDeparture + delay);
    WriteTimes(flight);
    return PushFollowing(position);
}

void AirplaneFlightList::ClearMaintenancePorts()
{
    if (!m_bValid || !m_pAirplane->HasVariable<int32>(PLAYERNUMBER))
        return;
    const int32 player = m_pAirplane->GetVariable<int32>(PLAYERNUMBER);
    // Only the manager's entries are cleared; the copies in the list keep their ports.
    for (const FlightEntry_t& e : m_Entries)
        if (IsMaintenance(e))
            if (FlightEntry_t* planned = FLIGHTPLANMANAGER()->GetFlightEntry(e.m_uFlightNumber, player))
            {
                planned->m_sStartPort.clear();
                planned->m_sTargetPort.clear();
            }
}

void AirplaneFlightList::Validate() const
{
    if (m_Entries.empty() || !m_pAirplane)
        return;
    String location = LastPortOf(m_pAirplane);
    std::size_t first = 0;
    // A carrier number that is 0 or not in the list means no flight is under way here, and
    // checking starts at the first entry from the last port.
    const int32 carrier =
        m_pAirplane->HasVariable<int32>(CARRIERNUMBER) ? m_pAirplane->GetVariable<int32>(CARRIERNUMBER) : 0;
    std::size_t flying = 0;
    if (carrier != 0 && FindFlight(uint32(carrier), flying))
    {
        // Checking starts behind the flight under way, or behind the first real flight after it.
        std::size_t from = flying;
        while (from < m_Entries.size() && IsMaintenance(m_Entries[from]))
            ++from;
        if (from == m_Entries.size())
            return;
        location = m_Entries[from].m_sTargetPort;
        first = from + 1;
    }
    for (std::size_t i = first; i < m_Entries.size(); ++i)
    {
        const FlightEntry_t& e = m_Entries[i];
        if (IsMaintenance(e))
            continue;
        // Each flight must start where the one before it ended: A to B, B to C passes, while a
        // following D to E is reported. Maintenances are left out of the chain.
        if (e.m_sStartPort == location)
        {
            location = e.m_sTargetPort;
            continue;
        }
        std::string line = "Invalid Flightlist (wrong start airport for flight): ";
        if (m_pAirplane->HasVariable<String>(LASTPORTNAME))
            line += std::string(LastPortOf(m_pAirplane).c_str()) + ", ";
        // The whole list goes into the line, with A for a transfer, M for a maintenance and F for
        // other flights, so the break can be seen in context.
        for (const FlightEntry_t& listed : m_Entries)
            line += std::string("T(") +
                    (IsTransfer(listed)      ? "A"
                     : IsMaintenance(listed) ? "M"
                                             : "F") +
                    std::to_string(listed.m_uFlightNumber) + ") " + listed.m_sStartPort.c_str() + "->" +
                    listed.m_sTargetPort.c_str() + ", ";
        win32::OutputDebugStringA(line);
        return;
    }
}

void AirplaneFlightList::FillTimetable(TimetableSlot* slots, int64 viewStart) const
{
    if (!slots || !m_bValid)
        return;
    // Slots from an earlier view must not stay.
    for (int32 i = 0; i < TimetableSlot::kSlots; ++i)
        slots[i] = TimetableSlot();
    const int64 s = GetHalfHourGrid();
    // The grid is a divisor below; without a positive one the timetable stays empty.
    if (s <= 0)
        return;
    const int64 viewEnd = viewStart + TimetableSlot::kSlots * s;
    bool warn = false;
    if (m_pAirplane)
    {
        const auto count = [&](HashKey list)
        {
            return m_pAirplane->HasVariable<STDvector<uint32>>(list)
                       ? int64(m_pAirplane->GetVariable<STDvector<uint32>>(list).size())
                       : 0;
        };
        const auto least = [&](HashKey key)
        { return m_pAirplane->HasVariable<int32>(key) ? int64(m_pAirplane->GetVariable<int32>(key)) : 0; };
        const float condition = m_pAirplane->HasVariable<float>(MAINTENANCECONDITION)
                                    ? m_pAirplane->GetVariable<float>(MAINTENANCECONDITION)
                                    : 0.0f;
        // Worked out once for the airplane. Missing crew lists and minimums count as 0, a missing
        // condition as 0.0, and a condition exactly at the minimum still warns.
        warn = count(PILOTIDLIST) < least(MINNUMPILOT) || count(STEWARDIDLIST) < least(MINNUMSTEWARD) ||
               !(condition > AirlineHost::Get()->GetMinTakeoffMaintenance());
    }
    const int64 minute = ListMinute();
    bool skipping = true;
    for (const FlightEntry_t& e : m_Entries)
    {
        // Passes over the leading flights that ended before the view; the range check on the slots
        // sorts out later ones.
        if (skipping && EffectiveArrival(e) < viewStart)
            continue;
        skipping = false;
        if (e.m_iDeparture > viewEnd)
            break;
        const int64 d = AlignTimeToGrid(e.m_iDeparture, false);
        // The arrival is shifted by as much as alignment moved the departure, which preserves the
        // length before it is aligned itself. With slots of 30, a flight from 600 to 690 seen from
        // 660 gets start -2, n 3 and last 0, so one slot shows.
        const int64 a = AlignTimeToGrid(EffectiveArrival(e) + (d - e.m_iDeparture), false);
        const int64 n = (a - d) / s;
        const int64 start = FloorDiv(d - viewStart, s);
        const int64 last = start + n - 1;
        if (n <= 0 || start >= TimetableSlot::kSlots || last < 0)
            continue;
        const int64 delay = int64(e.m_iStartDelay) + e.m_iDelay;
        // A started slot counts as a whole one if the delay is at least a minute: with half-hour
        // slots 40 minutes give 2, half a minute gives 0.
        const int64 c = delay / s + ((delay % s != 0 && delay >= minute) ? 1 : 0);
        const bool startsInside = start >= 0;
        const bool endsInside = last < TimetableSlot::kSlots;
        const int64 firstVisible = std::max<int64>(start, 0);
        const int64 lastVisible = std::min<int64>(last, TimetableSlot::kSlots - 1);
        for (int64 i = firstVisible; i <= lastVisible; ++i)
        {
            TimetableSlot& slot = slots[i];
            slot.m_uFlightNumber = e.m_uFlightNumber;
            slot.m_iType = e.m_iType;
            // A slot is overwritten completely, so where two flights share one, the later entry
            // shows.
            slot.m_uFlags = 0;
            const bool maintenance = IsMaintenance(e);
            slot.m_sStartPort = maintenance ? String() : e.m_sStartPort;
            slot.m_sTargetPort = maintenance ? String() : e.m_sTargetPort;
            const bool isFirst = i == firstVisible;
            // A flight with a single visible slot carries the first flags alone.
            const bool isLast = i == lastVisible && !isFirst;
            if (isFirst)
                slot.m_uFlags |= startsInside ? TimetableSlot::kFirstVisible | TimetableSlot::kStartsInView
                                              : TimetableSlot::kFirstVisible;
            if (isLast)
                slot.m_uFlags |= endsInside ? TimetableSlot::kLastVisible | TimetableSlot::kEndsInView
                                            : TimetableSlot::kLastVisible;
            const bool ownFirst = i == start && startsInside;
            const bool ownLast = i == last && endsInside;
            // Marks the c slots ahead of the flight's last one, sparing its own first slot. With
            // start 2, n 6 and c 2 the last slot is 7, and 5 and 6 are marked.
            if (i >= start + n - c - 1 && !ownFirst && !ownLast)
                slot.m_uFlags |= TimetableSlot::kDelay;
            if (e.m_bLocked)
                slot.m_uFlags |= TimetableSlot::kLocked;
            if (!maintenance && warn)
                slot.m_uFlags |= TimetableSlot::kCannotFly;
        }
        // Comes after the slot loop, which resets the flags.
        for (const STDvector<int64>* times : {&e.m_FlightEventTimes, &e.m_AirportEventTimes})
            for (int64 time : *times)
            {
                // Rounding down keeps an event shortly before the view out of slot 0. Events that
                // fall on an empty slot are dropped.
                const int64 index = FloorDiv(time - viewStart, s);
                if (index >= 0 && index < TimetableSlot::kSlots && slots[index].m_uFlightNumber != 0)
                    slots[index].m_uFlags |= TimetableSlot::kEvent;
            }
    }
}
