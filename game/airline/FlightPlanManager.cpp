/*
 * Keeps one hash map of flight entries per player, with the entries themselves in a shared pool,
 * and searches them by airplane, route, order and departure window. StoreFlightEntry adds an entry
 * and EraseEntry takes one out; both keep the order flight index in step and raise s_uChanges, the
 * count that makes the cached views and resolved plans stale. Update drives each tick: it takes a
 * player's view, locks flights and purges old ones. The Find searches use such a view only while
 * it is current and otherwise walk the map. An airplane's own list holds flight numbers only, so
 * list and entries have to be changed together.
 */
#include "game/airline/FlightPlanManager.h"

#include <algorithm>
#include <limits>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"

namespace
{
// The player's avatar of the lowest id; asked at every added flight, so the index is walked
// in place rather than copied and sorted.
GameObject* AvatarOfPlayer(int32 player)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto index = manager->m_HashKeyIndex.find(AVATAR);
    if (index == manager->m_HashKeyIndex.end())
        return nullptr;
    GameObject* found = nullptr;
    // The id comparison makes the result independent of the order in which the index yields the
    // avatars. It also comes before the variable lookups, so an avatar that cannot win costs none.
    for (const auto& [id, avatar] : index->second)
        if (avatar && (!found || avatar->GetId() < found->GetId()) && avatar->HasVariable<int32>(PLAYERNUMBER) &&
            avatar->GetVariable<int32>(PLAYERNUMBER) == player)
            found = avatar.Get();
    return found;
}

STDvector<uint32>* PlanOf(const GameObjectPtr& airplane)
{
    // The pointer leads into the airplane's own variable, so an insert or erase through it edits
    // the plan itself.
    return airplane && airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
               ? &airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
               : nullptr;
}

// A window bound of 0 or below is no bound.
bool TakesOffWithin(const FlightEntry_t& entry, int64 from, int64 to, int64 boarding)
{
    // The window is half open: with from 100 and to 200 a takeoff at 100 is in and one at 200 is
    // out, so adjoining windows never both report a flight.
    const int64 takeoff = entry.GetTakeoffTime(boarding);
    return (from <= 0 || takeoff >= from) && (to <= 0 || takeoff < to);
}
bool TakesOffWithin(const FlightEntry_t& entry, int64 from, int64 to)
{
    return TakesOffWithin(entry, from, to, AirplaneController::GetBoardingTime());
}

// The flight leaves start (for target unless empty) within the window. The window first:
// every port asks it of all order flights every tick, and most lie outside it.
bool Serves(const FlightEntry_t& entry, const String& start, const String& target, int64 from, int64 to,
            int64 boarding)
{
    return TakesOffWithin(entry, from, to, boarding) && entry.m_sStartPort == start &&
           (target.empty() || entry.m_sTargetPort == target);
}
bool Serves(const FlightEntry_t& entry, const String& start, const String& target, int64 from, int64 to)
{
    return Serves(entry, start, target, from, to, AirplaneController::GetBoardingTime());
}
} // namespace

FlightPlanManager* FLIGHTPLANMANAGER()
{
    return FlightPlanManager::Instance();
}

FlightPlanManager::~FlightPlanManager()
{
    // Clear also raises the static change count, which outlives this manager, so a list taken from
    // it no longer counts as current.
    Clear();
}

const FlightPlanManager::PlayerFlightPlan* FlightPlanManager::GetPlayerPlan(int32 playerNumber) const
{
    // The vector reaches up to the highest player stored so far. After a first flight for player
    // 3, players 0 to 2 have empty plans and player 4 has none.
    return playerNumber >= 0 && playerNumber < GetPlanCount() ? &m_Plans[std::size_t(playerNumber)] : nullptr;
}

bool FlightPlanManager::IsCurrent(const PlanView& view, int64 now, int64 day)
{
    // A clock behind the split, as after an earlier time was set, makes the view stale too:
    // flights it left out as over might lie ahead again.
    return view.changes == s_uChanges && now >= view.splitAt && now - view.splitAt < day;
}

const FlightPlanManager::PlanView* FlightPlanManager::LaterWindowView(int32 playerNumber, int64 from) const
{
    // A window without a lower bound reaches back to settled flights, which the view leaves out. A
    // negative player number turns into a huge index in the cast and fails the size test.
    if (from <= 0 || std::size_t(playerNumber) >= m_Views.size())
        return nullptr;
    const PlanView& view = m_Views[std::size_t(playerNumber)];
    const bool current = IsCurrent(view, AITIME()->GetCount(), 1440 * CALENDARLOGIC()->GetTicksPerMinute());
    // A settled flight took off strictly before the split. With a split at 1000 its takeoff is at
    // most 999, so a window opening at 1000 cannot miss it.
    return current && from >= view.splitAt ? &view : nullptr;
}

const FlightPlanManager::PlanView& FlightPlanManager::ViewOf(std::size_t player) const
{
    // All missing views are made at once, since growing the vector moves the views and ends
    // references to them. It grows again only when there are more plans.
    if (m_Views.size() < m_Plans.size())
        m_Views.resize(m_Plans.size());
    PlanView& view = m_Views[player];
    const int64 now = AITIME()->GetCount();
    const int64 day = 1440 * CALENDARLOGIC()->GetTicksPerMinute();
    if (IsCurrent(view, now, day))
        return view;
    view.changes = s_uChanges;
    view.splitAt = now;
    // With no settled flight this stays at the maximum, and Update then keeps to the unsettled
    // list.
    view.settledEnd = std::numeric_limits<int64>::max();
    // The map's own iteration order is recorded here. The unsettled list and the lists by airport
    // are filtered from this walk and so keep the same relative order.
    view.walk.assign(m_Plans[player].begin(), m_Plans[player].end());
    view.unsettled.clear();
    const int64 boarding = AirplaneController::GetBoardingTime();
    // Only the flights are dropped; the airports stay as keys, so an airport without flights may
    // be left with an empty list.
    for (auto& [port, flights] : view.routeFlightsFrom)
        flights.clear();
    const auto settled = [&](const FlightEntry_t& entry)
    {
        const bool done = entry.m_bEvaluated || entry.m_iType == FlightEntry_t::kMaintenanceFlight;
        // Each condition matters: an unlocked flight would still need its lock from Update, and
        // one not yet evaluated or not yet over may still change. Both times must lie strictly
        // before the split, which LaterWindowView relies on.
        return entry.m_bLocked && done && entry.GetEndTime() < now && entry.GetTakeoffTime(boarding) < now;
    };
    view.orderFlights.clear();
    // This list is filtered from the index and therefore runs by flight number, not in the order
    // of the map walk.
    if (player < m_OrderFlights.size())
        for (const auto& numbered : m_OrderFlights[player])
            if (!settled(*numbered.second))
                view.orderFlights.push_back(numbered);
    for (const auto& numbered : view.walk)
    {
        const FlightEntry_t& entry = *numbered.second;
        if (settled(entry))
        {
            // The earliest end tells Update when the first settled flight falls due, so that it
            // need not look at them before.
            view.settledEnd = std::min(view.settledEnd, entry.GetEndTime());
            continue;
        }
        view.unsettled.push_back(numbered);
        if (entry.m_iType != FlightEntry_t::kRouteFlight)
            continue;
        auto from = std::find_if(view.routeFlightsFrom.begin(), view.routeFlightsFrom.end(),
                                 [&](const auto& port) { return port.first == entry.m_sStartPort; });
        if (from == view.routeFlightsFrom.end())
            from = view.routeFlightsFrom.insert(from, {entry.m_sStartPort, PlanWalk()});
        // The iterator was renewed by the insert above, as the insert may have moved the whole
        // list of airports.
        from->second.push_back(numbered);
    }
    return view;
}

const FlightPlanManager::PlanWalk& FlightPlanManager::GetRouteFlightsFrom(int32 playerNumber,
                                                                          const String& startPort, int64 from) const
{
    static const PlanWalk s_none;
    // One list serves every player and airport: the next call whose window opens before its split
    // refills it, so a result has to be used up before that.
    static PlanWalk s_all;
    if (playerNumber < 0 || playerNumber >= GetPlanCount())
        return s_none;
    const PlanView& view = ViewOf(std::size_t(playerNumber));
    // A settled flight took off before the split; a window reaching further back sees them all.
    if (from < view.splitAt)
    {
        s_all.clear();
        for (const auto& numbered : view.walk)
            if (numbered.second->m_iType == FlightEntry_t::kRouteFlight && numbered.second->m_sStartPort == startPort)
                s_all.push_back(numbered);
        return s_all;
    }
    for (const auto& [port, flights] : view.routeFlightsFrom)
        if (port == startPort)
            return flights;
    return s_none;
}

const STDvector<FlightEntry_t*>& FlightPlanManager::ResolvePlan(uint32 airplaneId, int32 player,
                                                              const STDvector<uint32>& plan)
{
    // A first call creates the record with a change count of all ones, which does not match the
    // running count, so it is resolved below.
    ResolvedPlan& resolved = m_Resolved[airplaneId];
    // The change count catches entries that were freed or replaced. The comparison of the numbers
    // catches edits of the airplane's list alone, such as a reordering, which do not raise the
    // count.
    if (resolved.changes == s_uChanges && resolved.player == player && resolved.numbers == plan)
        return resolved.entries;
    resolved.changes = s_uChanges;
    resolved.player = player;
    resolved.numbers.assign(plan.begin(), plan.end());
    resolved.entries.clear();
    // Nulls are kept so that positions match: a plan of 5, 9, 7 without an entry 9 gives the entry
    // of 5, null, the entry of 7.
    for (uint32 number : plan)
        resolved.entries.push_back(GetFlightEntry(number, player));
    return resolved.entries;
}

FlightPlanManager::PlayerFlightPlan* FlightPlanManager::GrowPlans(int32 playerNumber)
{
    if (playerNumber < 0 || playerNumber >= kMaxPlayers)
        return nullptr;
    if (std::size_t(playerNumber) >= m_Plans.size())
    {
        // Growing moves the maps, so a pointer to a player's plan must not be kept across this
        // call. Entries stay where they are, in the pool.
        m_Plans.resize(std::size_t(playerNumber) + 1);
        // Both vectors keep the same length, which lets a player with a plan index the order
        // flights without a further check.
        m_OrderFlights.resize(m_Plans.size());
    }
    return &m_Plans[std::size_t(playerNumber)];
}

void FlightPlanManager::IndexOrderFlight(int32 playerNumber, uint32 number, FlightEntry_t* entry)
{
    OrderFlights& orders = m_OrderFlights[std::size_t(playerNumber)];
    // The list is sorted by number, which the binary search needs. A number already listed gets
    // the new entry's address instead of a second place.
    const auto at = std::lower_bound(orders.begin(), orders.end(), number,
                                     [](const auto& order, uint32 n) { return order.first < n; });
    if (at != orders.end() && at->first == number)
        at->second = entry;
    else
        orders.insert(at, {number, entry});
}

void FlightPlanManager::UnindexOrderFlight(int32 playerNumber, uint32 number)
{
    OrderFlights& orders = m_OrderFlights[std::size_t(playerNumber)];
    const auto at = std::lower_bound(orders.begin(), orders.end(), number,
                                     [](const auto& order, uint32 n) { return order.first < n; });
    // A number that is not listed is left alone, so callers need not check the flight's type
    // first.
    if (at != orders.end() && at->first == number)
        orders.erase(at);
}

void FlightPlanManager::EraseEntry(int32 playerNumber, PlayerFlightPlan::iterator found)
{
    // The map node goes last because its number and its entry's address are still needed for the
    // index and the pool.
    UnindexOrderFlight(playerNumber, found->first);
    m_Pool.Free(found->second);
    m_Plans[std::size_t(playerNumber)].erase(found);
    ++s_uChanges;
}

FlightEntry_t* FlightPlanManager::GetFlightEntry(uint32 flightNumber, int32 playerNumber)
{
    const PlayerFlightPlan* plan = GetPlayerPlan(playerNumber);
    if (!plan)
        return nullptr;
    const auto found = plan->find(flightNumber);
    return found == plan->end() ? nullptr : found->second;
}

FlightEntry_t* FlightPlanManager::FindFlightEntryByOrder(int32 playerNumber, uint64 orderId)
{
    const PlayerFlightPlan* plan = GetPlayerPlan(playerNumber);
    // Order 0 is turned away first, as it would otherwise match any entry whose order id is 0.
    if (!plan || orderId == 0)
        return nullptr;
    for (const auto& [number, entry] : *plan)
        if (entry->m_uOrderId == orderId)
            return entry;
    return nullptr;
}

bool FlightPlanManager::CopyFlightEntry(const GameObjectPtr& airplane, uint32 flightNumber,
                                        FlightEntry_t& out) const
{
    int32 owner = 0;
    if (!airplane || flightNumber == 0 || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    // The cast only reaches a lookup that is not declared const; nothing is changed through it.
    // The caller gets a copy, which stays good after the entry is freed.
    const FlightEntry_t* entry = const_cast<FlightPlanManager*>(this)->GetFlightEntry(flightNumber, owner);
    if (!entry)
        return false;
    out = *entry;
    return true;
}

bool FlightPlanManager::GetFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out, int64 from,
                                   int64 to) const
{
    out.clear();
    int32 owner = 0;
    const STDvector<uint32>* plan = PlanOf(airplane);
    if (!plan || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    if (const PlayerFlightPlan* entries = GetPlayerPlan(owner))
        for (uint32 number : *plan)
        {
            const auto entry = entries->find(number);
            if (entry != entries->end() && TakesOffWithin(*entry->second, from, to))
                out.push_back(*entry->second);
        }
    // An empty plan is a success with no flights. A plan of three flights with none in the window
    // is a failure, and so is one whose numbers have no entries.
    return plan->empty() || !out.empty();
}

bool FlightPlanManager::GetLastRouteFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out,
                                            uint32 maximum, int64 before) const
{
    out.clear();
    int32 owner = 0;
    const STDvector<uint32>* plan = PlanOf(airplane);
    if (!plan || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    const PlayerFlightPlan* entries = GetPlayerPlan(owner);
    // Latest means last in the airplane's plan: the walk runs backwards over the list and compares
    // no takeoff times between flights. An owner without entries ends it at once.
    for (auto number = plan->rbegin(); entries && number != plan->rend() && out.size() < maximum; ++number)
    {
        const auto entry = entries->find(*number);
        if (entry != entries->end() && entry->second->m_iType == FlightEntry_t::kRouteFlight &&
            (before <= 0 || entry->second->GetTakeoffTime() < before))
            out.push_back(*entry->second);
    }
    return !out.empty();
}

template <class Accept>
void FlightPlanManager::FindNumbers(int32 playerNumber, STDvector<uint32>& out, const String& start,
                                    const String& target, int64 from, int64 to, Accept accept) const
{
    const PlayerFlightPlan* plan = GetPlayerPlan(playerNumber);
    // This test takes the bounds as they are, before 0 counts as no bound: from 0 with to 0 finds
    // every takeoff time, but from 5 with to 0 finds nothing.
    if (to < from || !plan)
        return;
    if (const PlanView* view = LaterWindowView(playerNumber, from))
    {
        // Leaving out the settled flights does not change the order of the results, since this
        // list follows the same walk as the map below.
        for (const auto& [number, entry] : view->unsettled)
            if (accept(entry->m_iType) && Serves(*entry, start, target, from, to))
                out.push_back(number);
        return;
    }
    for (const auto& [number, entry] : *plan)
        if (accept(entry->m_iType) && Serves(*entry, start, target, from, to))
            out.push_back(number);
}

void FlightPlanManager::FindFlights(int32 playerNumber, STDvector<uint32>& out, const String& start,
                                    const String& target, int64 from, int64 to) const
{
    FindNumbers(playerNumber, out, start, target, from, to,
                [](int32 type) { return type != FlightEntry_t::kMaintenanceFlight; });
}

void FlightPlanManager::FindRouteFlights(int32 playerNumber, STDvector<uint32>& out, const String& start,
                                         const String& target, int64 from, int64 to) const
{
    FindNumbers(playerNumber, out, start, target, from, to,
                [](int32 type) { return type == FlightEntry_t::kRouteFlight; });
}

void FlightPlanManager::FindOrderFlights(int32 playerNumber, STDvector<uint32>& out, const String& start,
                                         const String& target, int64 from, int64 to) const
{
    const PlayerFlightPlan* plan = GetPlayerPlan(playerNumber);
    // A player with a plan also has an order flight list, so this check covers the indexing below
    // as well.
    if (to < from || !plan)
        return;
    const auto accept = [](int32 type) { return type == FlightEntry_t::kOrderFlight; };
    // The index finds them; of two or more the walk over the plan gives their order.
    const std::size_t first = out.size();
    // Fetched once for the whole loop rather than again for each flight.
    const int64 boarding = AirplaneController::GetBoardingTime();
    // Every airport asks at every update, and order flights stay a fortnight after they flew.
    const OrderFlights* orders = &m_OrderFlights[std::size_t(playerNumber)];
    if (const PlanView* view = LaterWindowView(playerNumber, from))
        orders = &view->orderFlights;
    for (const auto& [number, entry] : *orders)
    {
        if (!Serves(*entry, start, target, from, to, boarding))
            continue;
        // A second hit makes the order matter, and the index runs by number. The hits of this call
        // are cut off, numbers the caller already had stay, and the walk starts over: index hits 7
        // and 9 may come out as 9, 7.
        if (out.size() > first)
        {
            out.resize(first);
            FindNumbers(playerNumber, out, start, target, from, to, accept);
            return;
        }
        out.push_back(number);
    }
}

bool FlightPlanManager::GetRouteFlightsBetween(STDvector<FlightEntry_t>& out, int32 playerNumber,
                                               const String& start, const String& target) const
{
    const PlayerFlightPlan* plan = GetPlayerPlan(playerNumber);
    // These refusals come before the clearing, so the caller's list survives them.
    if (!plan || start == target)
        return false;
    out.clear();
    // There is no time window here, so flown flights count until they are purged.
    for (const auto& [number, entry] : *plan)
        if (entry->m_iType == FlightEntry_t::kRouteFlight && entry->m_sStartPort == start &&
            entry->m_sTargetPort == target)
            out.push_back(*entry);
    return !out.empty();
}

FlightEntry_t* FlightPlanManager::StoreFlightEntry(int32 playerNumber, const FlightEntry_t& entry)
{
    PlayerFlightPlan* plan = GrowPlans(playerNumber);
    if (!plan)
        return nullptr;
    // A new number gets a null slot here. The reference stays good to the end, as nothing else is
    // inserted into the map meanwhile.
    FlightEntry_t*& slot = (*plan)[entry.m_uFlightNumber];
    // A second entry under one number replaces the first, which must not stay in the pool.
    if (slot)
    {
        // The old index entry goes even when the type changes, for only an order flight is indexed
        // again below.
        UnindexOrderFlight(playerNumber, entry.m_uFlightNumber);
        m_Pool.Free(slot);
    }
    slot = m_Pool.Allocate();
    *slot = entry;
    if (entry.m_iType == FlightEntry_t::kOrderFlight)
        IndexOrderFlight(playerNumber, entry.m_uFlightNumber, slot);
    ++s_uChanges;
    return slot;
}

uint32 FlightPlanManager::AddFlight(const FlightEntry_t& entry, const GameObjectPtr& airplane,
                                    uint32 position)
{
    int32 owner = 0;
    STDvector<uint32>* plan = PlanOf(airplane);
    // GrowPlans is part of the test: it refuses owners outside the kept range and makes sure the
    // owner's map exists for the number search below.
    if (!plan || !AirplaneController::GetOwnerPlayerNumber(airplane, owner) || !GrowPlans(owner))
        return 0;
    GameObject* avatar = AvatarOfPlayer(owner);
    if (!avatar || !avatar->HasVariable<int32>(LASTCARRIERNUMBER))
        return 0;
    FlightEntry_t added = entry;
    added.m_uPlaneInstanceId = airplane->GetId();
    // The counter goes on in 32 bits past a damaged value; 0 names no flight, and a number
    // in use stays its flight's.
    const PlayerFlightPlan& numbered = m_Plans[std::size_t(owner)];
    // Counting unsigned avoids a signed overflow: 2147483647 goes on to 2147483648, stored back as
    // a negative value. From -1 the next step wraps to 0, which is skipped, and the flight gets 1
    // if that is free.
    uint32 number = static_cast<uint32>(avatar->GetVariable<int32>(LASTCARRIERNUMBER));
    do
        ++number;
    while (number == 0 || numbered.count(number));
    avatar->GetVariable<int32>(LASTCARRIERNUMBER) = static_cast<int32>(number);
    added.m_uFlightNumber = number;
    added.ResetBookingData();
    // The entry is stored before its number enters the airplane's list, so the list does not name
    // a flight that cannot be found.
    StoreFlightEntry(owner, added);
    // The clamp lets a caller append with any large position: 10 in a plan of three flights
    // inserts behind the third.
    plan->insert(plan->begin() + std::ptrdiff_t(std::min<std::size_t>(position, plan->size())),
                 added.m_uFlightNumber);
    // Only flights of player 0 are reported. The last argument says whether departure is no later
    // than about two and a half game hours from now, aligned to the time grid.
    if (owner == 0)
    {
        const int64 soon =
            AlignTimeToGrid(AITIME()->GetCount() + 150 * CALENDARLOGIC()->GetTicksPerMinute(), false);
        AirlineHost::Get()->FlightEntryAdded(added.m_iType, added.m_sStartPort, added.m_sTargetPort,
                                             added.m_iDeparture <= soon);
    }
    return added.m_uFlightNumber;
}

bool FlightPlanManager::RemoveFlight(const GameObjectPtr& airplane, uint32 flightNumber, bool force,
                                     bool noRepair)
{
    int32 owner = 0;
    if (!airplane || flightNumber == 0 || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    const FlightEntry_t* entry = GetFlightEntry(flightNumber, owner);
    // The force flag opens auto flights only; a locked flight is refused either way. A listed
    // number without an entry passes, so it can still be taken out of the plan.
    if (entry && (entry->m_bLocked || (entry->m_iType == FlightEntry_t::kAutoFlight && !force)))
        return false;
    STDvector<uint32>* plan = PlanOf(airplane);
    const auto found =
        plan ? std::find(plan->begin(), plan->end(), flightNumber) : STDvector<uint32>::iterator();
    // The plan is tested first, because without one the iterator is a default one that must not be
    // compared.
    const bool inPlan = plan && found != plan->end();
    // A number of another airplane's plan must not take that airplane's entry with it.
    if (!inPlan && (!entry || entry->m_uPlaneInstanceId != airplane->GetId()))
    {
        ErrorAt(u"FlightPlanManager", __LINE__)
            ->DebugFormat(u"flight # is not in the plan of airplane # (player nr: #).", flightNumber,
                          airplane->GetId(), owner);
        return false;
    }
    if (inPlan)
    {
        // The number has to leave the list before the repair, which should build the chain without
        // it.
        plan->erase(found);
        // A failed repair is only recorded; the flight is removed all the same.
        if (!noRepair && !RecreateFlightPlan(airplane))
            ErrorAt(u"FlightPlanManager", __LINE__)
                ->DebugFormat(u"failed to recreate a correct flight plan for airplane # (player nr: #).",
                              airplane->GetId(), owner);
    }
    // The entry is looked up anew by its number, since the repair may have changed the owner's
    // flights. It also covers an entry of this airplane that its plan did not list.
    DeleteFlightEntry(owner, flightNumber);
    return true;
}

void FlightPlanManager::DeleteFlightEntry(int32 playerNumber, uint32 flightNumber)
{
    if (playerNumber < 0 || playerNumber >= GetPlanCount())
        return;
    PlayerFlightPlan& plan = m_Plans[std::size_t(playerNumber)];
    const auto found = plan.find(flightNumber);
    if (found == plan.end())
        return;
    // Evaluation comes first because it is given only the player and the number, and the entry is
    // gone after the erase.
    if (found->second->m_iType == FlightEntry_t::kRouteFlight && !found->second->m_bEvaluated)
        AirlineHost::Get()->EvaluateFlight(playerNumber, flightNumber);
    // The evaluation may have changed the plan.
    const auto entry = plan.find(flightNumber);
    if (entry != plan.end())
        EraseEntry(playerNumber, entry);
}

void FlightPlanManager::DetachAirplane(const GameObjectPtr& airplane)
{
    STDvector<uint32>* plan = PlanOf(airplane);
    if (!plan || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return;
    const int32 player = airplane->GetVariable<int32>(PLAYERNUMBER);
    const int64 now = AITIME()->GetCount();
    // The loop runs over a copy, so an evaluation set off by a deletion cannot disturb it by
    // editing the airplane's list.
    const STDvector<uint32> numbers = *plan;
    for (uint32 number : numbers)
    {
        FlightEntry_t* entry = GetFlightEntry(number, player);
        // Both conditions are needed to keep a record: a flight that is locked but departs now or
        // later is deleted with the rest.
        if (entry && entry->m_bLocked && entry->m_iDeparture < now)
        {
            // The flag tells Update that no airplane's list needs cleaning when this record is
            // purged.
            entry->m_bPlaneWasSold = true;
            entry->m_uPlaneInstanceId = 0;
        }
        else
            DeleteFlightEntry(player, number);
    }
    plan->clear();
}

void FlightPlanManager::Update()
{
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 lockBound = now + 120 * minute;
    // 20160 minutes are 14 days of 1440 minutes.
    const int64 purgeBound = now - 20160 * minute;
    for (std::size_t player = 0; player < m_Plans.size(); ++player)
    {
        PlayerFlightPlan& plan = m_Plans[player];
        STDvector<uint32> purged;
        // Settled flights need no lock; until the first of them is due, the walk passes them by.
        const PlanView& view = ViewOf(player);
        // Settled flights join the walk only once the earliest of them is due. Unsettled ones are
        // checked at every tick, as they may be due as well. Setting a lock leaves the change
        // count alone, so the view stays current.
        for (const auto& [number, entry] : view.settledEnd <= purgeBound ? view.walk : view.unsettled)
            if (entry->GetEndTime() <= purgeBound)
                purged.push_back(number);
            else if (entry->m_iDeparture <= lockBound)
                entry->m_bLocked = true;
        // Purging waits until the walk is over, because erasing frees entries that the view still
        // points to.
        for (uint32 number : purged)
        {
            // The number is sure to be found: the view matched the map when it was taken, each
            // number occurs once, and only this loop erases in between.
            const auto found = plan.find(number);
            FlightEntry_t* entry = found->second;
            if (!entry->m_bPlaneWasSold)
                if (GameObject* airplane =
                        GameObjectManager::GetInstance()->PeekObject(entry->m_uPlaneInstanceId))
                {
                    if (airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
                    {
                        STDvector<uint32>& list = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
                        if (const auto at = std::find(list.begin(), list.end(), number); at != list.end())
                            list.erase(at);
                    }
                    // The airplane must not go on naming a purged flight as its current number; 0
                    // names none.
                    if (airplane->HasVariable<int32>(CARRIERNUMBER) &&
                        airplane->GetVariable<int32>(CARRIERNUMBER) == static_cast<int32>(number))
                        airplane->GetVariable<int32>(CARRIERNUMBER) = 0;
                }
            // The entry is freed last, after its airplane id has been read. Unlike
            // DeleteFlightEntry this evaluates nothing.
            EraseEntry(int32(player), found);
        }
    }
}

void FlightPlanManager::Clear()
{
    // The maps, views, resolved plans and index all hold plain pointers into the pool, so they are
    // emptied before its blocks are released.
    m_Plans.clear();
    m_Views.clear();
    m_Resolved.clear();
    m_OrderFlights.clear();
    m_Pool.Clear();
    // The count goes on rising and is not reset, so a list taken before the clearing cannot match
    // a later state by chance.
    ++s_uChanges;
}
