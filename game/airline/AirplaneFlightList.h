#pragma once
// The flight list editor of one airplane: a working copy of its plan, ordered by arrival,
// every change written through to the flight plans at once. It places a new flight in time
// with the transfer flights (auto flights) that keep the airplane's ports a chain, delays
// flights with those that follow, checks the chain, and renders a week of half-hour slots
// for the schedule view.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/TimetableSlot.h"

class AirplaneFlightList
{
public:
    // Copies the airplane's flights and validates the chain; a null airplane is ignored.
    void SetAirplane(const GameObjectPtr& airplane);

    // Plans the insertion of entry without changing anything: the flight placed in time, a
    // transfer before and after it where needed, and the transfers it makes pointless.
    // preferReplacing takes a later gap that replaces a transfer over an earlier one;
    // latestStart (0: none) bounds the departure. False when it does not fit before the
    // horizon (35 game days from the start of today).
    bool PlanInsertion(const FlightEntry_t& entry, FlightEntry_t& placed, FlightEntry_t& before,
                       bool& beforeNeeded, FlightEntry_t& after, bool& afterNeeded,
                       STDvector<uint32>& removals, bool preferReplacing, int64 latestStart);
    // The plan carried out.
    bool InsertFlight(const FlightEntry_t& entry, bool preferReplacing = false, int64 latestStart = 0);
    // Into the list behind every entry arriving no later, and into the flight plans; false
    // when they refuse it.
    bool AddFlight(const FlightEntry_t& entry, uint32* flightNumber);
    // Forced and without repair; a flight the flight plans keep (locked) stays in the list.
    void RemoveFlightAt(std::size_t position);
    bool FindFlight(uint32 flightNumber, std::size_t& position) const;
    int64 GetLastArrival() const;
    bool GetLastFlight(FlightEntry_t& out) const;
    // The target of the last flight that has one; empty without.
    void GetLastLocation(String& out) const;
    // Moves flight flightNumber and the flights it would then overlap behind entry, and adds it.
    bool InsertFlightBefore(const FlightEntry_t& entry, uint32 flightNumber, uint32* added);
    // Moves the flight delay ticks later, up to the half hour, pushing those that follow.
    bool DelayFlight(uint32 flightNumber, int32 delay);
    // Maintenances keep no ports in the flight plans.
    void ClearMaintenancePorts();
    // Writes one line to the debugger output at the first flight not starting where the one
    // before ended.
    void Validate() const;
    // The week from viewStart in TimetableSlot::kSlots half-hour slots.
    void FillTimetable(TimetableSlot* slots, int64 viewStart) const;

    bool IsValid() const { return m_bValid; }
    const STDvector<FlightEntry_t>& GetEntries() const { return m_Entries; }

private:
    struct Fit;
    // The transfer from from to the placed flight's start, both moved behind bound where needed.
    void TransferBefore(Fit& fit, const String& from, int64 bound) const;
    bool TryFit(std::size_t j, const FlightEntry_t& flight, const String& location, Fit& fit) const;
    // A transfer the plan may drop for a new flight: one the manager has not locked since.
    bool IsReplaceableTransfer(const FlightEntry_t& entry) const;
    // A transfer from start to target ending at end, its departure down on the grid.
    FlightEntry_t Transfer(const String& start, const String& target, int64 end) const;
    int64 Duration(const String& start, const String& target) const;
    bool PushFollowing(std::size_t position);
    void WriteTimes(const FlightEntry_t& entry) const;

    GameObjectPtr m_pAirplane;
    STDvector<FlightEntry_t> m_Entries;
    bool m_bValid = false;
};
