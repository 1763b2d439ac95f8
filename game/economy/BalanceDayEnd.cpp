// The day end: salaries, rents and interest on the ending day, the new day's histories, the
// airline images, the airports' released passengers, the route statistics and ranks; and the
// sabotage penalties settled in the meeting.
#include <algorithm>
#include <cmath>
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

namespace
{
// Route directions (start, target) to dense slots, by open addressing on a hash of both
// names. The names are borrowed from the route lists, which outlive the table. A lookup
// tries its last hit first: a plan's flights of one route tend to follow each other.
class RouteDirections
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
                m_Keys.push_back({&start, &target, hash});
                return m_Buckets[bucket] = static_cast<int32>(m_Keys.size() - 1);
            }
            if (Matches(slot, hash, start, target))
                return slot;
        }
    }

    // The direction's slot; -1 when it was not entered.
    int32 Find(const String& start, const String& target)
    {
        if (m_iLast >= 0 && SameName(*m_Keys[size_t(m_iLast)].start, start) &&
            SameName(*m_Keys[size_t(m_iLast)].target, target))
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
    struct Key
    {
        const String* start;
        const String* target;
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
    static bool SameName(const String& a, const String& b)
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
        return key.hash == hash && SameName(*key.start, start) && SameName(*key.target, target);
    }

    STDvector<int32> m_Buckets;
    STDvector<Key> m_Keys;
    int32 m_iLast = -1;
};

// One airline of a day end: its avatar, its route list and, per route, its direction's slot.
struct DayEndAirline
{
    GameObjectPtr avatar;
    RouteManager::Routes* routes = nullptr;
    STDvector<int32> slots;
};

// What a day end reads of every airline and direction once, where each step would look it
// up again per airline and route.
struct DayEnd
{
    explicit DayEnd(size_t routeCount) : directions(routeCount) {}
    STDvector<DayEndAirline> airlines;
    RouteDirections directions;
    // Per direction: the start airport's released passengers of the previous day towards
    // the target, and its most.
    STDvector<int32> released;
    STDvector<int32> maximum;
};

DayEnd GatherDayEnd(EconomyHost* host, int32 players)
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
    return day;
}

// Every airline's salaries in one pass over the staff: 32-bit sums, as the accounts show
// them, added in 64 bits so that a wrap is defined.
STDvector<int64> SumSalaries(int32 players)
{
    STDvector<int64> sums(static_cast<size_t>(std::max(players, 0)), 0);
    GameObjectManager::GetInstance()->VisitFlaggedObjects(STAFF, [&sums](GameObject& staff) {
        const int32* player = FindVariable<int32>(staff, PLAYERNUMBER);
        const int32* salary = player ? FindVariable<int32>(staff, SALARY) : nullptr;
        if (salary && *player >= 0 && size_t(*player) < sums.size())
            sums[size_t(*player)] += *salary;
    });
    for (int64& sum : sums)
        sum = static_cast<int32>(sum);
    return sums;
}

int64 SumRents(const RouteManager::Routes& routes)
{
    int64 sum = 0;
    for (const RouteManager::Route_t& route : routes)
        if (route.isrented)
            sum += route.rent;
    return static_cast<int32>(sum);
}

// Halfway from the current image to 0.5 plus the routes' images weighted by the passengers
// released the previous day, 0 ... 1.
float GetDailyAirlineImage(const DayEnd& day, const DayEndAirline& airline, float weight)
{
    float sum = 0.0f;
    for (size_t i = 0; i < airline.routes->size(); ++i)
        if (const RouteManager::Route_t& route = (*airline.routes)[i]; route.isrented)
        {
            const int32 released = day.released[size_t(airline.slots[i])];
            sum += (route.image - 0.5f) * (float(released) * weight);
        }
    return std::clamp((EconomyHost::Get()->GetAirlineImage(airline.avatar) + 0.5f + sum) * 0.5f, 0.0f, 1.0f);
}

// Today's released route passengers become yesterday's.
void RollReleasedPassengers()
{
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

struct RouteFlightSums
{
    int64 revenue = 0;
    int64 profit = 0;
    int64 seats = 0;
};

// The player's route flights taking off in [from, to) summed by direction slot, in one pass
// over the plan; no bound where from or to is 0 or below.
void SumRouteFlights(int32 playerNumber, int64 from, int64 to, RouteDirections& directions,
                     STDvector<RouteFlightSums>& sums)
{
    sums.assign(directions.Size(), RouteFlightSums());
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(playerNumber);
    if (!plan || to < from)
        return;
    const int64 boarding = AirplaneController::GetBoardingTime();
    for (const auto& [number, entry] : *plan)
    {
        if (entry->m_iType != FlightEntry_t::kRouteFlight)
            continue;
        const int64 takeoff = entry->GetTakeoffTime(boarding);
        if ((from > 0 && takeoff < from) || (to > 0 && takeoff >= to))
            continue;
        const int32 slot = directions.Find(entry->m_sStartPort, entry->m_sTargetPort);
        if (slot < 0)
            continue;
        RouteFlightSums& route = sums[size_t(slot)];
        route.revenue += entry->m_iRevenue;
        route.profit += entry->m_iProfit;
        route.seats += entry->m_iBookedSeats;
    }
}

// The rented routes' day: revenue and passengers of the day's flights, running means over
// the last three days, load, and the rank cleared for the ranking.
void UpdateRouteStatistics(DayEnd& day)
{
    CalendarLogic* calendar = CalendarLogic::Instance();
    const int64 now = AITIME()->GetCount();
    const int64 length = 1440 * calendar->GetTicksPerMinute();
    // The running means span the last three days, fewer at the start of a game.
    const int32 t = std::clamp<int32>(static_cast<int16>(calendar->m_uElapsedDays), 1, 3);
    const int64 from = std::max<int64>(0, now - length);
    const auto mean = [t](int32 old, int64 today) {
        return static_cast<int32>((int64{old} * (t - 1) + static_cast<int32>(today)) / t);
    };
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

// Dense ranks (1, 1, 2, ...) by passengers over every airline's route of each direction, an
// airline taking part with its first route of the direction when that one is rented.
void RankRoutes(DayEnd& day)
{
    const size_t directions = day.directions.Size();
    const size_t players = day.airlines.size();
    const int32 ranked = AirlineHost::Get()->GetNumPlayers();
    // Per airline and direction, its first route of the direction.
    STDvector<RouteManager::Route_t*> first(players * directions, nullptr);
    for (size_t player = 0; player < players && int32(player) < ranked; ++player)
    {
        DayEndAirline& airline = day.airlines[player];
        if (!airline.routes)
        {
            // An airline without avatar still takes part with its list.
            for (size_t slot = 0; slot < directions; ++slot)
                first[player * directions + slot] = ROUTEMANAGER()->GetRoute(
                    day.directions.Start(slot), static_cast<int32>(player), day.directions.Target(slot));
            continue;
        }
        for (size_t i = airline.routes->size(); i-- > 0;)
            first[player * directions + size_t(airline.slots[i])] = &(*airline.routes)[i];
    }
    STDvector<RouteManager::Route_t*> rented;
    rented.reserve(players);
    const auto rankDirection = [&](size_t slot) {
        rented.clear();
        for (size_t player = 0; player < players; ++player)
            if (RouteManager::Route_t* route = first[player * directions + slot]; route && route->isrented)
                rented.push_back(route);
        // By passengers, equal ones keeping the player order; a few airlines, sorted in place.
        for (size_t i = 1; i < rented.size(); ++i)
            for (size_t j = i; j > 0 && rented[j - 1]->passengers < rented[j]->passengers; --j)
                std::swap(rented[j - 1], rented[j]);
        int32 rank = 0;
        int32 previous = -1;
        for (RouteManager::Route_t* route : rented)
        {
            if (route->passengers != previous)
                ++rank;
            route->rank = rank;
            previous = route->passengers;
        }
    };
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
            if (const RouteManager::Route_t* own = first[player * directions + slot]; !own || own->rank == 0)
                rankDirection(slot);
    }
}
} // namespace

void Balance::OnDayChange()
{
    EconomyHost* host = EconomyHost::Get();
    if (!host->IsGameState())
        return;
    const int32 players = host->GetPlayerCount();
    DayEnd day = GatherDayEnd(host, players);
    const STDvector<int64> salaries = SumSalaries(players);
    for (int32 player = 0; player < players; ++player)
    {
        const DayEndAirline& airline = day.airlines[size_t(player)];
        if (!airline.avatar)
            continue;
        // The costs land on the ending day; the histories then open the new one.
        const Ledger ledger = FindLedger(*airline.avatar);
        bool moved = BookOn(ledger, -salaries[size_t(player)], GetAccountIndex(Account::Salary));
        moved |= BookOn(ledger, -SumRents(*airline.routes), GetAccountIndex(Account::RouteRent));
        moved |= BookOn(ledger, -ChargeLoanInterest(player, airline.avatar, false), GetAccountIndex(Account::LoanInterest));
        if (moved)
            host->UpdateMoney();
        if (ledger.accounts)
            AppendAccountBlock(*ledger.accounts);
        if (ledger.deposits)
            ledger.deposits->push_back(ledger.deposits->empty() ? 0 : ledger.deposits->back());
        if (STDvector<float>* image = FindVariable<STDvector<float>>(*airline.avatar, IMAGE))
            image->push_back(GetDailyAirlineImage(day, airline, m_Settings.weightairlineimage));
    }
    RollReleasedPassengers();
    UpdateRouteStatistics(day);
    RankRoutes(day);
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
