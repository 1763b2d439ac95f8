#pragma once
// The flight plans of every airline: each player's entries by flight number, kept in one
// pool, and the airplanes' plans (their FLIGHTENTRYLIST) kept consistent with them. Flights
// are numbered, added, removed, looked up, locked two game hours before departure and
// purged fourteen game days after their end; a plan is repaired into a chain after a
// removal (FlightPlanManagerRepair.cpp) and every plan is saved in the user's profile
// (FlightPlanManagerSave.cpp). The balance's evaluation and the objective event of an added
// flight go through AirlineHost.
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightEntryPool.h"

class XMLFile;

class FlightPlanManager : public Singleton<FlightPlanManager>
{
public:
    // Plans are kept for players 0 to 7; a save keeps no others.
    static constexpr int32 kMaxPlayers = 8;
    using PlayerFlightPlan = std::unordered_map<uint32, FlightEntry_t*>;

    ~FlightPlanManager() override;

    // numbers: object id -> number in the file; an airline without entries writes nothing.
    // False only when the block cannot be opened.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. Drops every plan first; a missing block loads
    // none. Always true.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);

    // Null when the player has no plan or the plan no such number.
    FlightEntry_t* GetFlightEntry(uint32 flightNumber, int32 playerNumber);
    // The first of the player's entries serving the order; null for order 0.
    FlightEntry_t* FindFlightEntryByOrder(int32 playerNumber, uint64 orderId);
    // A copy of the airplane's owner's entry; false without the airplane, number, owner or entry.
    bool CopyFlightEntry(const GameObjectPtr& airplane, uint32 flightNumber, FlightEntry_t& out) const;
    // Copies of the airplane's flights in plan order; with from or to above 0 only those
    // taking off in [from, to). out is emptied first. False without an airplane, a plan list
    // or an owner, and when the plan has flights but none was copied.
    bool GetFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out, int64 from, int64 to) const;
    // The latest route flights taking off before before (no bound at 0 or below), latest first.
    bool GetLastRouteFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out, uint32 maximum,
                             int64 before) const;
    // Appends the numbers of the player's flights from start (to target unless empty) taking
    // off in [from, to); nothing when to < from. Maintenance flights never; the route and
    // order forms take only their type.
    void FindFlights(int32 playerNumber, STDvector<uint32>& out, const String& start, const String& target,
                     int64 from, int64 to) const;
    void FindRouteFlights(int32 playerNumber, STDvector<uint32>& out, const String& start,
                          const String& target, int64 from, int64 to) const;
    void FindOrderFlights(int32 playerNumber, STDvector<uint32>& out, const String& start,
                          const String& target, int64 from, int64 to) const;
    // Copies of the player's route flights from start to target; false (out untouched) for
    // equal ports or no plan.
    bool GetRouteFlightsBetween(STDvector<FlightEntry_t>& out, int32 playerNumber, const String& start,
                                const String& target) const;

    // A copy of the template under the owner's next flight number (the owner's avatar's
    // LASTCARRIERNUMBER counts up) and the airplane's id, its bookings cleared, its number
    // inserted into the airplane's FLIGHTENTRYLIST in front of position (clamped to the
    // end); 0 without the list, an owner or its avatar.
    uint32 AddFlight(const FlightEntry_t& entry, const GameObjectPtr& airplane, uint32 position);
    // Takes the flight out of the airplane's plan, repairs the plan unless noRepair, and
    // deletes the entry. Refuses locked flights, and auto flights without force. A number in
    // neither the plan nor an entry of this airplane is refused with a debug record, so
    // another airplane's flight stays.
    bool RemoveFlight(const GameObjectPtr& airplane, uint32 flightNumber, bool force, bool noRepair = false);
    // Frees the entry (an unevaluated route flight is evaluated first); plans are untouched.
    void DeleteFlightEntry(int32 playerNumber, uint32 flightNumber);
    // The airplane is sold: its flights under way stay as records, the others go.
    void DetachAirplane(const GameObjectPtr& airplane);

    // Once per AI tick: locks flights departing within two game hours, purges those that
    // ended fourteen game days ago.
    void Update();
    // Every airline's plans dropped (loading, the user's release).
    void Clear();

    // Repairs the airplane's plan into a chain from its last port with auto flights; false
    // without an airplane or owner, when an auto flight could not be added, or when the
    // repair did not settle within its bound.
    bool RecreateFlightPlan(const GameObjectPtr& airplane);
    // Pushes each unfinished flight behind the end of the one before it.
    void ResolveOverlaps(const GameObjectPtr& airplane);

    // Stores a copy under the entry's number for the player, freeing one stored there
    // before (loading, and fixtures); null for a player outside 0 to 7.
    FlightEntry_t* StoreFlightEntry(int32 playerNumber, const FlightEntry_t& entry);
    int32 GetPlanCount() const { return static_cast<int32>(m_Plans.size()); }
    const PlayerFlightPlan* GetPlayerPlan(int32 playerNumber) const;
    // A plan's entries as (number, entry) in the order a walk over the plan meets them.
    using PlanWalk = STDvector<std::pair<uint32, FlightEntry_t*>>;
    // The player's route flights from the airport that may still take off at or after from
    // (flown ones may be left out), in the plan's walking order; empty without them. Valid
    // until the next change (GetChangeCount).
    const PlanWalk& GetRouteFlightsFrom(int32 playerNumber, const String& startPort, int64 from) const;
    // Counts every entry stored, deleted or purged and every plan dropped, over all managers:
    // while it stands, a list of a plan's entries taken earlier still names them all.
    static uint64 GetChangeCount() { return s_uChanges; }

private:
    enum class RepairStep
    {
        Settled,
        Changed,
        Failed,
    };
    RepairStep RepairPass(const GameObjectPtr& airplane, int32 owner);
    RepairStep InsertAutoFlight(const GameObjectPtr& airplane, int32 owner, std::size_t position,
                                const FlightEntry_t& next, const String& currentPort, int64 lastEnd);
    PlayerFlightPlan* GrowPlans(int32 playerNumber);
    // The entry under the number leaves the player's plan: freed, its map node and its index
    // entry gone. found is the plan's node of the number.
    void EraseEntry(int32 playerNumber, PlayerFlightPlan::iterator found);
    template <class Accept>
    void FindNumbers(int32 playerNumber, STDvector<uint32>& out, const String& start, const String& target,
                     int64 from, int64 to, Accept accept) const;

    // The plan's walk and its route flights by start airport, taken at a change count: the
    // airports and the lock walk of every tick go over these rather than the map's nodes.
    // Ports and types of stored route flights stay as stored, times do not: readers check
    // the times.
    //
    // A flight that is locked, evaluated, over and took off is settled: nothing moves its
    // times or unlocks it again, so it waits for its purge alone. Flown flights stay fourteen
    // days, so most of a long game's plan is settled: the walks of every tick leave those out
    // and look at the rest. The split is taken again at every change and once a game day.
    // Maintenances are never evaluated, and a periodic plan renews them with its flights:
    // locked and over they are settled too. A late airplane may still push one later, which
    // only puts its purge off: the purge walk goes over every flight once the earliest
    // settled end is due, and a settled flight stays locked.
    struct PlanView
    {
        uint64 changes = ~uint64(0);
        PlanWalk walk;
        // Route flights by start airport, the settled ones left out.
        STDvector<std::pair<String, PlanWalk>> routeFlightsFrom;
        // The walk without the settled flights, the tick the split was taken and the
        // earliest end of a settled flight.
        PlanWalk unsettled;
        int64 splitAt = 0;
        int64 settledEnd = 0;
        // The order flights index without the settled ones, by number.
        PlanWalk orderFlights;
    };
    const PlanView& ViewOf(std::size_t player) const;
    static bool IsCurrent(const PlanView& view, int64 now, int64 day);
    // The view for a search whose window opens at from, when it is current and the window
    // opens after its split: a settled flight took off before, so the search may leave the
    // settled ones out. Searches never take a view afresh (the tick's walks do), so a loop
    // that adds flights between searches pays no split for each.
    const PlanView* LaterWindowView(int32 playerNumber, int64 from) const;

    // An airplane's plan with its numbers looked up, taken at a change count and kept while
    // the plan reads the same: a late airplane walks its plan for overlaps at every tick, and
    // a plan keeps its flown flights for days, so looking each number up again was most of
    // the walk. An entry's place in the pool changes only with the change count.
    struct ResolvedPlan
    {
        uint64 changes = ~uint64(0);
        int32 player = 0;
        STDvector<uint32> numbers;
        STDvector<FlightEntry_t*> entries;
    };
    // The entries of the plan's numbers in plan order, null where the player has none.
    const STDvector<FlightEntry_t*>& ResolvePlan(uint32 airplaneId, int32 player,
                                                 const STDvector<uint32>& plan);

    FlightEntryPool m_Pool;
    STDvector<PlayerFlightPlan> m_Plans;
    mutable STDvector<PlanView> m_Views;
    std::unordered_map<uint32, ResolvedPlan> m_Resolved;
    // Each player's order flights by number, with their entries (an entry's type stays as it
    // was stored): every airport asks for them at every update, and a month's plan holds many.
    using OrderFlights = STDvector<std::pair<uint32, FlightEntry_t*>>;
    STDvector<OrderFlights> m_OrderFlights;
    void IndexOrderFlight(int32 playerNumber, uint32 number, FlightEntry_t* entry);
    void UnindexOrderFlight(int32 playerNumber, uint32 number);
    static inline uint64 s_uChanges = 0;
};

FlightPlanManager* FLIGHTPLANMANAGER();
