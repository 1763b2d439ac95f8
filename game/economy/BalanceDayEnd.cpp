// The day end: salaries, rents and interest on the ending day, the new day's histories, the
// airline images, the airports' released passengers, the route statistics and ranks; and the
// sabotage penalties settled in the meeting.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/objects/FindVariable.h"

// Route directions (start, target) to dense slots, by open addressing on a hash of both
// names. The names are borrowed from the route lists, which outlive the table. A lookup
// tries its last hit first: a plan's flights of one route tend to follow each other.
class Balance::RouteDirections
{
public:
    explicit RouteDirections(size_t capacity)
    {
        size_t buckets = 16;
        while (buckets < 2 * capacity)
            buckets *= 2;
        m_Buckets.assign(buckets, -1);
        m_Keys.reserve(capacity);
    }

    // The direction's slot, the next one when new; at most capacity directions are entered.
    int32 Enter(const String& start, const String& target)
    {
        const uint64 hash = Hash(start, target);
        for (size_t bucket = hash & (m_Buckets.size() - 1);; bucket = (bucket + 1) & (m_Buckets.size() - 1))
        {
            const int32 slot = m_Buckets[bucket];
            if (slot < 0)
            {
                m_Keys.push_back({&start, &target, start, target, hash});
                return m_Buckets[bucket] = static_cast<int32>(m_Keys.size() - 1);
            }
            if (Matches(slot, hash, start, target))
                return slot;
        }
    }

    // The direction's slot; -1 when it was not entered.
    int32 Find(const String& start, const String& target)
    {
        if (m_iLast >= 0 && SameName(m_Keys[size_t(m_iLast)].startName, start) &&
            SameName(m_Keys[size_t(m_iLast)].targetName, target))
            return m_iLast;
        const uint64 hash = Hash(start, target);
        for (size_t bucket = hash & (m_Buckets.size() - 1);; bucket = (bucket + 1) & (m_Buckets.size() - 1))
        {
            const int32 slot = m_Buckets[bucket];
            if (slot < 0)
                return -1;
            if (Matches(slot, hash, start, target))
                return m_iLast = slot;
        }
    }

    size_t Size() const { return m_Keys.size(); }
    const String& Start(size_t slot) const { return *m_Keys[slot].start; }
    const String& Target(size_t slot) const { return *m_Keys[slot].target; }

private:
    // The names are viewed as well, so that a comparison reads them without going through
    // the route's strings.
    struct Key
    {
        const String* start;
        const String* target;
        std::string_view startName;
        std::string_view targetName;
        uint64 hash;
    };

    // FNV-1a over both names, a separator between them.
    static uint64 Hash(const String& start, const String& target)
    {
        uint64 h = 14695981039346656037ull;
        for (const unsigned char c : start)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFFu) * 1099511628211ull;
        for (const unsigned char c : target)
            h = (h ^ c) * 1099511628211ull;
        return h;
    }
    // Airport names are a few letters: compared in place rather than through a library call.
    static bool SameName(std::string_view a, const String& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    bool Matches(int32 slot, uint64 hash, const String& start, const String& target) const
    {
        const Key& key = m_Keys[size_t(slot)];
        return key.hash == hash && SameName(key.startName, start) && SameName(key.targetName, target);
    }

    STDvector<int32> m_Buckets;
    STDvector<Key> m_Keys;
    int32 m_iLast = -1;
};

// One airline of a day end: its avatar, its route list and, per route, its direction's slot.
struct Balance::DayEndAirline
{
    GameObjectPtr avatar;
    RouteManager::Routes* routes = nullptr;
    STDvector<int32> slots;
};

// What a day end reads of every airline, direction and airport once, where each step would
// look it up again per airline and route.
struct Balance::DayEnd
{
    explicit DayEnd(size_t routeCount) : directions(routeCount) {}
    STDvector<DayEndAirline> airlines;
    RouteDirections directions;
    // Per direction: the start airport's released passengers of the previous day towards
    // the target, and its most.
    STDvector<int32> released;
    STDvector<int32> maximum;
    // Per airline, its staff's salaries: 32-bit sums, as the accounts show them.
    STDvector<int64> salaries;
    // Per airline and direction, its first route of the direction; and the rented routes of
    // the direction being ranked.
    STDvector<RouteManager::Route_t*> first;
    STDvector<RouteManager::Route_t*> ranked;
};

struct Balance::RouteFlightSums
{
    int64 revenue = 0;
    int64 profit = 0;
    int64 seats = 0;
};

Balance::DayEnd Balance::GatherDayEnd(EconomyHost* host, int32 players)
{
    STDvector<DayEndAirline> airlines(static_cast<size_t>(std::max(players, 0)));
    size_t routeCount = 0;
    for (int32 player = 0; player < players; ++player)
    {
        DayEndAirline& airline = airlines[size_t(player)];
        airline.avatar = host->GetAvatarByPlayerNumber(player);
        if (!airline.avatar)
            continue;
        airline.routes = &ROUTEMANAGER()->GetPlayerRoutes(airline.avatar);
        routeCount += airline.routes->size();
    }
    DayEnd day(routeCount);
    day.airlines = std::move(airlines);
    for (DayEndAirline& airline : day.airlines)
        if (airline.routes)
        {
            airline.slots.reserve(airline.routes->size());
            for (const RouteManager::Route_t& route : *airline.routes)
                airline.slots.push_back(day.directions.Enter(route.startport, route.targetport));
        }
    // The airports are asked once per rented direction.
    day.released.assign(day.directions.Size(), 0);
    day.maximum.assign(day.directions.Size(), 0);
    STDvector<bool> asked(day.directions.Size(), false);
    for (const DayEndAirline& airline : day.airlines)
        for (size_t i = 0; i < airline.slots.size(); ++i)
            if (const size_t slot = size_t(airline.slots[i]); (*airline.routes)[i].isrented && !asked[slot])
            {
                asked[slot] = true;
                const String& start = day.directions.Start(slot);
                const String& target = day.directions.Target(slot);
                day.released[slot] = PortController::GetNumRoutePassengers(start, target);
                day.maximum[slot] = PortController::GetMaxRoutePassengers(start, target);
            }
    // Every airline's salaries in one pass over the staff, added in 64 bits so that a wrap is
    // defined.
    day.salaries.assign(day.airlines.size(), 0);
    GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, [&day](GameObject& staff) {
        const int32* player = FindVariable<int32>(staff, PLAYERNUMBER);
        const int32* salary = player ? FindVariable<int32>(staff, SALARY) : nullptr;
        if (salary && *player >= 0 && size_t(*player) < day.salaries.size())
            day.salaries[size_t(*player)] += *salary;
    });
    for (int64& sum : day.salaries)
        sum = static_cast<int32>(sum);
    return day;
}

void Balance::OnDayChange()
{
    EconomyHost* host = EconomyHost::Get();
    if (!host->IsGameState())
        return;
    DayEnd day = GatherDayEnd(host, host->GetPlayerCount());
    for (size_t player = 0; player < day.airlines.size(); ++player)
        if (day.airlines[player].avatar)
            SettleAirlineDay(day, static_cast<int32>(player));
    RollReleasedPassengers();
    UpdateRouteStatistics(day);
    RankRoutes(day);
}

void Balance::SettleAirlineDay(const DayEnd& day, int32 playerNumber)
{
    const DayEndAirline& airline = day.airlines[size_t(playerNumber)];
    const Ledger ledger = FindLedger(*airline.avatar);
    // The costs land on the ending day; the histories then open the new one.
    bool moved = PaySalaries(day, playerNumber, ledger);
    moved |= PayRouteRent(airline, ledger);
    moved |= BookOn(ledger, -ChargeLoanInterest(playerNumber, airline.avatar, false),
                    GetAccountIndex(Account::LoanInterest));
    if (moved)
        EconomyHost::Get()->UpdateMoney();
    if (ledger.accounts)
        AppendAccountBlock(*ledger.accounts);
    if (ledger.deposits)
        ledger.deposits->push_back(ledger.deposits->empty() ? 0 : ledger.deposits->back());
    if (STDvector<float>* image = FindVariable<STDvector<float>>(*airline.avatar, IMAGE))
        image->push_back(GetDailyAirlineImage(day, airline));
}

bool Balance::PaySalaries(const DayEnd& day, int32 playerNumber, const Ledger& ledger)
{
    return BookOn(ledger, -day.salaries[size_t(playerNumber)], GetAccountIndex(Account::Salary));
}

bool Balance::PayRouteRent(const DayEndAirline& airline, const Ledger& ledger)
{
    int64 sum = 0;
    for (const RouteManager::Route_t& route : *airline.routes)
        if (route.isrented)
            sum += route.rent;
    return BookOn(ledger, -static_cast<int64>(static_cast<int32>(sum)), GetAccountIndex(Account::RouteRent));
}

float Balance::GetDailyAirlineImage(const DayEnd& day, const DayEndAirline& airline) const
{
    // Halfway from the current image to 0.5 plus the routes' images weighted by the
    // passengers released the previous day.
    const float weight = m_Settings.weightairlineimage;
    float sum = 0.0f;
    for (size_t i = 0; i < airline.routes->size(); ++i)
        if (const RouteManager::Route_t& route = (*airline.routes)[i]; route.isrented)
        {
            const int32 released = day.released[size_t(airline.slots[i])];
            sum += (route.image - 0.5f) * (float(released) * weight);
        }
    return std::clamp((EconomyHost::Get()->GetAirlineImage(airline.avatar) + 0.5f + sum) * 0.5f, 0.0f, 1.0f);
}

void Balance::RollReleasedPassengers()
{
    // Today's released route passengers become yesterday's.
    GameObjectManager::GetInstance()->VisitFlaggedObjects(PORT, [](GameObject& port) {
        STDvector<int32>* yesterday = FindVariable<STDvector<int32>>(port, TARGETPORTNUMROUTEPASSENGERLIST);
        STDvector<int32>* today = FindVariable<STDvector<int32>>(port, TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY);
        if (!yesterday || !today)
            return;
        for (size_t i = 0; i < yesterday->size() && i < today->size(); ++i)
        {
            (*yesterday)[i] = (*today)[i];
            (*today)[i] = 0;
        }
    });
}

namespace
{
// Per name size up to 16, the masks keeping its bytes of the two words.
struct NameMask
{
    uint64 words[2];
};
constexpr std::array<NameMask, 17> kNameMasks = [] {
    std::array<NameMask, 17> masks{};
    for (size_t size = 0; size < masks.size(); ++size)
        for (size_t byte = 0; byte < size; ++byte)
            masks[size].words[byte / 8] |= uint64{0xFF} << (8 * (byte % 8));
    return masks;
}();

// The name's first 16 bytes. A string's buffer never holds fewer (its capacity is at least
// 15, and the terminator follows), so both words are read whole; what lies past the name is
// masked off by the caller.
[[gnu::always_inline]] inline void ReadWords(const String& name, uint64 (&words)[2])
{
    std::memcpy(words, name.data(), sizeof(words));
}
} // namespace

Balance::NameBytes Balance::ReadNameBytes(const String& name)
{
    NameBytes bytes;
    const size_t size = name.size();
    if (size >= kNameMasks.size())
        return bytes;
    ReadWords(name, bytes.words);
    bytes.words[0] &= kNameMasks[size].words[0];
    bytes.words[1] &= kNameMasks[size].words[1];
    bytes.size = static_cast<uint32>(size);
    return bytes;
}

// Inline: asked twice per flight by the day end's walk.
[[gnu::always_inline]] inline bool Balance::HoldsName(const NameBytes& kept, const String& name)
{
    if (kept.size >= kNameMasks.size() || name.size() != kept.size)
        return false;
    uint64 words[2];
    ReadWords(name, words);
    const NameMask& mask = kNameMasks[kept.size];
    return (((words[0] & mask.words[0]) ^ kept.words[0]) | ((words[1] & mask.words[1]) ^ kept.words[1])) == 0;
}

void Balance::KeepDirections(const RouteDirections& directions)
{
    bool same = m_KeptDirections.size() == directions.Size();
    for (size_t slot = 0; same && slot < directions.Size(); ++slot)
        same = m_KeptDirections[slot].first == ReadNameBytes(directions.Start(slot)) &&
               m_KeptDirections[slot].second == ReadNameBytes(directions.Target(slot));
    if (same)
        return;
    m_KeptDirections.resize(directions.Size());
    for (size_t slot = 0; slot < directions.Size(); ++slot)
        m_KeptDirections[slot] = {ReadNameBytes(directions.Start(slot)), ReadNameBytes(directions.Target(slot))};
    for (KeptFlights& kept : m_KeptFlights)
        for (KeptFlight& flight : kept.flights)
            flight.slot = -1;
}

STDvector<Balance::KeptFlight>* Balance::FindKeptFlights(int32 playerNumber)
{
    static_assert(std::tuple_size_v<decltype(m_KeptFlights)> == FlightPlanManager::kMaxPlayers);
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(playerNumber);
    if (!plan)
        return nullptr;
    KeptFlights& kept = m_KeptFlights[size_t(playerNumber)];
    const uint64 changes = FlightPlanManager::GetChangeCount();
    if (kept.changes != changes || kept.plan != plan)
    {
        kept.changes = changes;
        kept.plan = plan;
        kept.flights.clear();
        kept.flights.reserve(plan->size());
        for (const auto& [number, entry] : *plan)
            kept.flights.push_back({entry, -1, {}, {}});
        // In the pool's order, so that the daily walk reads memory forward.
        std::sort(kept.flights.begin(), kept.flights.end(),
                  [](const KeptFlight& a, const KeptFlight& b) { return std::less<>()(a.entry, b.entry); });
    }
    return &kept.flights;
}

namespace
{
constexpr size_t kPrefetchAhead = 8;
} // namespace

void Balance::SumRouteFlights(int32 playerNumber, int64 from, int64 to, RouteDirections& directions,
                              STDvector<RouteFlightSums>& sums)
{
    sums.assign(directions.Size(), RouteFlightSums());
    STDvector<KeptFlight>* flights = FindKeptFlights(playerNumber);
    if (!flights || to < from)
        return;
    const int64 boarding = AirplaneController::GetBoardingTime();
    const size_t count = flights->size();
    int32 slot = -1;
    RouteFlightSums running;
    const auto flush = [&] {
        if (slot < 0)
            return;
        RouteFlightSums& route = sums[size_t(slot)];
        route.revenue += running.revenue;
        route.profit += running.profit;
        route.seats += running.seats;
        running = RouteFlightSums();
    };
    for (size_t i = 0; i < count; ++i)
    {
        // The entries lie far apart in the pool: both lines the walk reads are asked for a
        // few flights ahead.
        if (i + kPrefetchAhead < count)
        {
            const char* ahead = reinterpret_cast<const char*>((*flights)[i + kPrefetchAhead].entry);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        KeptFlight& flight = (*flights)[i];
        const FlightEntry_t& entry = *flight.entry;
        if (entry.m_iType != FlightEntry_t::kRouteFlight)
            continue;
        const int64 takeoff = entry.GetTakeoffTime(boarding);
        if ((from > 0 && takeoff < from) || (to > 0 && takeoff >= to))
            continue;
        // The direction found on an earlier day holds while the entry still names it, in a
        // table that is still the same.
        if (flight.slot < 0 || !HoldsName(flight.start, entry.m_sStartPort) ||
            !HoldsName(flight.target, entry.m_sTargetPort))
        {
            flight.slot = directions.Find(entry.m_sStartPort, entry.m_sTargetPort);
            flight.start = ReadNameBytes(entry.m_sStartPort);
            flight.target = ReadNameBytes(entry.m_sTargetPort);
        }
        if (flight.slot < 0)
            continue;
        // A route's flights tend to follow each other: summed in registers until the slot
        // changes.
        if (flight.slot != slot)
        {
            flush();
            slot = flight.slot;
        }
        running.revenue += entry.m_iRevenue;
        running.profit += entry.m_iProfit;
        running.seats += entry.m_iBookedSeats;
    }
    flush();
}

void Balance::UpdateRouteStatistics(DayEnd& day)
{
    // The rented routes' day: revenue and passengers of the day's flights, running means
    // over the last three days, load, and the rank cleared for the ranking.
    CalendarLogic* calendar = CalendarLogic::Instance();
    const int64 now = AITIME()->GetCount();
    const int64 length = 1440 * calendar->GetTicksPerMinute();
    // The running means span the last three days, fewer at the start of a game.
    const int32 t = std::clamp<int32>(static_cast<int16>(calendar->m_uElapsedDays), 1, 3);
    const int64 from = std::max<int64>(0, now - length);
    const auto mean = [t](int32 old, int64 today) {
        const int64 sum = int64{old} * (t - 1) + static_cast<int32>(today);
        // Divisions by a known divisor: the day end makes three per route.
        return static_cast<int32>(t == 3 ? sum / 3 : (t == 2 ? sum / 2 : sum));
    };
    KeepDirections(day.directions);
    STDvector<RouteFlightSums> sums;
    for (size_t player = 0; player < day.airlines.size(); ++player)
    {
        DayEndAirline& airline = day.airlines[player];
        if (!airline.routes)
            continue;
        SumRouteFlights(static_cast<int32>(player), from, now, day.directions, sums);
        for (size_t i = 0; i < airline.routes->size(); ++i)
        {
            RouteManager::Route_t& route = (*airline.routes)[i];
            if (!route.isrented)
                continue;
            const size_t slot = size_t(airline.slots[i]);
            const RouteFlightSums& today = sums[slot];
            route.revenue = static_cast<int32>(today.revenue);
            route.totalpassengers = static_cast<int32>(int64{route.totalpassengers} + static_cast<int32>(today.seats));
            route.profit = mean(route.profit, today.profit);
            route.passengers = mean(route.passengers, today.seats);
            route.capacity = mean(route.capacity, route.capacitytoday);
            const int32 maximum = day.maximum[slot];
            route.load = maximum >= 1 ? static_cast<int32>(float(route.passengers) / float(maximum) * 100.0f) : 0;
            route.capacitytoday = 0;
            route.rank = 0;
        }
    }
}

void Balance::RankRoutes(DayEnd& day)
{
    // Each airline takes part in a direction with its first route of the direction.
    const size_t directions = day.directions.Size();
    const size_t players = day.airlines.size();
    const int32 ranked = AirlineHost::Get()->GetNumPlayers();
    day.first.assign(players * directions, nullptr);
    for (size_t player = 0; player < players && int32(player) < ranked; ++player)
    {
        DayEndAirline& airline = day.airlines[player];
        if (!airline.routes)
        {
            // An airline without avatar still takes part with its list.
            for (size_t slot = 0; slot < directions; ++slot)
                day.first[player * directions + slot] = ROUTEMANAGER()->GetRoute(
                    day.directions.Start(slot), static_cast<int32>(player), day.directions.Target(slot));
            continue;
        }
        for (size_t i = airline.routes->size(); i-- > 0;)
            day.first[player * directions + size_t(airline.slots[i])] = &(*airline.routes)[i];
    }
    day.ranked.reserve(players);
    STDvector<size_t> pending;
    for (size_t player = 0; player < players; ++player)
    {
        const DayEndAirline& airline = day.airlines[player];
        if (!airline.routes)
            continue;
        // The airline's unranked directions, taken before ranking writes into every list.
        pending.clear();
        for (size_t i = 0; i < airline.routes->size(); ++i)
            if ((*airline.routes)[i].isrented && (*airline.routes)[i].rank == 0)
                pending.push_back(size_t(airline.slots[i]));
        for (const size_t slot : pending)
            RankRoute(day, player, slot);
    }
}

void Balance::RankRoute(DayEnd& day, size_t playerNumber, size_t slot)
{
    const size_t directions = day.directions.Size();
    if (const RouteManager::Route_t* own = day.first[playerNumber * directions + slot]; own && own->rank != 0)
        return;
    day.ranked.clear();
    for (size_t player = 0; player < day.airlines.size(); ++player)
        if (RouteManager::Route_t* route = day.first[player * directions + slot]; route && route->isrented)
            day.ranked.push_back(route);
    // By passengers, equal ones keeping the player order; a few airlines, sorted in place.
    for (size_t i = 1; i < day.ranked.size(); ++i)
        for (size_t j = i; j > 0 && day.ranked[j - 1]->passengers < day.ranked[j]->passengers; --j)
            std::swap(day.ranked[j - 1], day.ranked[j]);
    // Dense ranks (1, 1, 2, ...): equal passengers share one.
    int32 rank = 0;
    int32 previous = -1;
    for (RouteManager::Route_t* route : day.ranked)
    {
        if (route->passengers != previous)
            ++rank;
        route->rank = rank;
        previous = route->passengers;
    }
}

int64 Balance::ChargeLoanInterest(int32 playerNumber, const GameObjectPtr& avatar, bool book)
{
    if (!avatar || EconomyHost::Get()->IsBankrupt(avatar))
        return 0;
    const int64* credit = FindVariable<int64>(*avatar, CREDIT);
    float interest = static_cast<float>(static_cast<long double>(credit ? *credit : 0) *
                                        static_cast<long double>(m_Settings.loaninterestrate));
    if (avatar->HasVariable<float>(DISCOUNTCREDIT))
    {
        const float discount = avatar->GetVariable<float>(DISCOUNTCREDIT);
        const float waived = discount > 1.0f ? 1.0f : (discount > 0.0f ? discount : 0.0f);
        interest = (1.0f - waived) * interest;
    }
    // A loan past the float's range must not turn into an undefined conversion.
    const int64 amount = std::isfinite(interest) ? static_cast<int64>(std::clamp(interest, -9.2e18f, 9.2e18f)) : 0;
    if (book)
        Book(playerNumber, -amount, Account::LoanInterest);
    return amount;
}

void Balance::SettleSabotagePenalties()
{
    EconomyHost* host = EconomyHost::Get();
    const int32 players = host->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
    {
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
        if (!avatar || !avatar->HasVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST))
            continue;
        const long double product =
            static_cast<long double>(GetNetWorth(player)) * static_cast<long double>(m_Settings.sabotagepenaltyfactor);
        const int32 share = static_cast<int32>(std::clamp<long double>(product, INT32_MIN, INT32_MAX));
        const int64 penalty = std::max<int32>(m_Settings.minsabotagepenalty, share);
        STDvector<uint32>& failures = avatar->GetVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST);
        for (size_t target = 0; target < failures.size(); ++target)
        {
            if (failures[target] < m_Settings.maxsabotagefailurecount)
                continue;
            const GameObjectPtr victim = host->GetAvatarByPlayerNumber(static_cast<int32>(target));
            if (!victim)
                continue;
            AddMessageWithParameters(u"sabotage", u"manager", 0,
                                     {avatar->GetName(), victim->GetName(), FormatMoney(penalty)});
            Book(player, -penalty, Account::Shopping);
            Book(static_cast<int32>(target), penalty, Account::Misc);
            failures[target] = 0;
        }
    }
}
