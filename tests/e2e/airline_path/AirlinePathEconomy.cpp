// The airline's money in the free game's month (AirlinePathMonth.cpp): no loan, the start
// airplane flying bkk->sin and back every day. Every frame is watched: each departure books its
// fuel and catering and adds the airplane's seats to the route's capacity; each midnight pays
// the staff, the rents and the loan's interest (none) on the ending day and opens the next
// day's deposit entry and account block; the midnight of 1 February, spent in the office,
// closes January's statistics record. After the days the histories are checked whole, and the
// airline has earned more than its rents and salaries cost it. An airline that flies nothing
// (AirlinePathIdle.cpp) pays them out of its start money, slowly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/Statistic.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePathMonth.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace economypath
{
namespace
{
// The sample data's account types, "marketing" and "managerpenalty" among them.
constexpr int32 kAccountTypes = 19;
// An idle airline's start money lasts longer than this many days.
constexpr int64 kIdleDaysAtLeast = 100;
constexpr int32 kEmbarking = 1;
constexpr int32 kTakingOff = 2;
constexpr int32 kFlying = 4;

// The phases from the departure to the flight.
bool IsUnderWay(int32 phase)
{
    return phase == kEmbarking || phase == kTakingOff || phase == kFlying;
}

int32 Account(const char* type)
{
    return BALANCE()->GetAccountIndex(type);
}

const STDvector<int64>& HistoryOf(const Path& path, HashKey key)
{
    return path.avatar->GetVariable<STDvector<int64>>(key);
}

// The entry of the day's block, the day counted from the history's start.
int64 Booked(const Path& path, size_t day, const char* type)
{
    return HistoryOf(path, ACCOUNT).at(day * kAccountTypes + size_t(Account(type)));
}

int64 BlockSum(const Path& path, size_t day)
{
    const STDvector<int64>& accounts = HistoryOf(path, ACCOUNT);
    int64 sum = 0;
    for (size_t j = 0; j < kAccountTypes; ++j)
        sum += accounts.at(day * kAccountTypes + j);
    return sum;
}

// What a frame may change, taken before and after it.
struct Moment
{
    uint32 elapsedDays = 0;
    uint32 month = 0;
    int32 phase = 0;
    int64 fuel = 0;
    int64 catering = 0;
    int64 routeIncome = 0;
    RouteManager::Routes routes;
};

Moment Now(const Path& path)
{
    const CalendarLogic* calendar = CALENDARLOGIC();
    Moment moment;
    moment.elapsedDays = calendar->m_uElapsedDays;
    moment.month = calendar->m_Date.m_uMonth;
    moment.phase = path.airplane->GetVariable<int32>(SCHEDULESTATE);
    moment.fuel = economytest::BookedOn(path.player, "fuel");
    moment.catering = economytest::BookedOn(path.player, "catering");
    moment.routeIncome = economytest::BookedOn(path.player, "routeincome");
    moment.routes = ROUTEMANAGER()->GetPlayerRoutes(path.avatar);
    return moment;
}

const RouteManager::Route_t* RouteIn(const RouteManager::Routes& routes, const String& start, const String& target)
{
    for (const RouteManager::Route_t& route : routes)
        if (route.isrented && route.startport == start && route.targetport == target)
            return &route;
    return nullptr;
}

// The salaries of the airline's staff: its crews and its advisors.
int64 StaffSalaries(int32 player)
{
    int64 sum = 0;
    for (const GameObjectPtr& staff : GetIndexedObjects(STAFF))
        if (staff->HasVariable<int32>(PLAYERNUMBER) && staff->GetVariable<int32>(PLAYERNUMBER) == player &&
            staff->HasVariable<int32>(SALARY))
            sum += staff->GetVariable<int32>(SALARY);
    return sum;
}

// What the days saw, for the checks after them.
struct EconomyRun
{
    int64 startMoney = 0;
    uint32 firstDay = 0;
    int32 departures = 0;
    int32 midnights = 0;
    bool monthClosed = false;
    bool meetingAfterMonth = false;
    // The month has ended: the next meeting is the one to look at.
    bool meetingToCheck = false;
} g_economy;

// A route flight in the airplane's plan at the departure, as long as the airplane takes.
uint32 Plan(const Path& path, const char* start, const char* target, int64 departure)
{
    FlightEntry_t entry;
    entry.Set(start, target, departure,
              departure + AirplaneController::CalcFlightDuration(path.airplane, start, false, target),
              FlightEntry_t::kRouteFlight, false);
    AirplaneFlightList plan;
    plan.SetAirplane(path.airplane);
    uint32 number = 0;
    EXPECT_TRUE(plan.AddFlight(entry, &number)) << start << "->" << target;
    return number;
}

// A departure books the flight's fuel and catering and its tickets, and the route's
// capacity of the day grows by the airplane's seats.
void CheckDeparture(const Path& path, const Moment& before, const Moment& after)
{
    ++g_economy.departures;
    const uint32 number = static_cast<uint32>(path.airplane->GetVariable<int32>(CARRIERNUMBER));
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
    ASSERT_TRUE(entry) << "flight " << number;
    SCOPED_TRACE(std::string(entry->m_sStartPort.c_str()) + "->" + entry->m_sTargetPort.c_str() + " on day " +
                 std::to_string(after.elapsedDays));
    EXPECT_LE(after.fuel - before.fuel, 0);
    EXPECT_EQ(after.catering - before.catering, -int64(entry->m_iCatering));
    EXPECT_EQ(after.routeIncome - before.routeIncome, entry->m_iTicketIncome);
    const RouteManager::Route_t* was = RouteIn(before.routes, entry->m_sStartPort, entry->m_sTargetPort);
    const RouteManager::Route_t* is = RouteIn(after.routes, entry->m_sStartPort, entry->m_sTargetPort);
    ASSERT_TRUE(was && is) << "a rented route";
    // A midnight in the same frame has rolled the day's capacity into the mean.
    if (after.elapsedDays == before.elapsedDays)
    {
        EXPECT_EQ(is->capacitytoday, was->capacitytoday + path.airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT));
    }
}

// Midnight: the ending day's block pays the staff, the rents and the interest; the next day
// has its deposit entry and block; the routes' capacities roll into their running means.
void CheckMidnight(const Path& path, const Moment& before, const Moment& after)
{
    ++g_economy.midnights;
    const size_t days = after.elapsedDays - g_economy.firstDay + 1;
    SCOPED_TRACE("day " + std::to_string(days));
    ASSERT_EQ(HistoryOf(path, DEPOSIT).size(), days);
    ASSERT_EQ(HistoryOf(path, ACCOUNT).size(), days * kAccountTypes);
    const size_t ended = days - 2;
    EXPECT_EQ(Booked(path, ended, "salary"), -StaffSalaries(path.player));
    int64 rents = 0;
    for (const RouteManager::Route_t& route : before.routes)
        rents += route.isrented ? route.rent : 0;
    EXPECT_EQ(Booked(path, ended, "routerent"), -rents);
    const long double interest = static_cast<long double>(BALANCE()->GetCredit(path.player)) *
                                 static_cast<long double>(BALANCE()->m_Settings.loaninterestrate);
    EXPECT_EQ(Booked(path, ended, "loaninterest"), -int64(std::trunc(interest)));
    EXPECT_EQ(BlockSum(path, days - 1), 0) << "the new day's block is empty";

    const int32 t = std::clamp<int32>(int32(after.elapsedDays), 1, 3);
    for (const RouteManager::Route_t& route : before.routes)
    {
        if (!route.isrented)
            continue;
        const RouteManager::Route_t* now = RouteIn(after.routes, route.startport, route.targetport);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->capacity, (int64(route.capacity) * (t - 1) + route.capacitytoday) / t)
            << route.startport.c_str() << "->" << route.targetport.c_str();
        EXPECT_EQ(now->capacitytoday, 0);
    }
}

// 00:00 on 1 February, in the office: January's running record gives way to its closing
// record, dated by the calendar, and February's follows it.
void CheckMonthEnd(const Path& path)
{
    g_economy.monthClosed = true;
    const CalendarLogic* calendar = CALENDARLOGIC();
    EXPECT_EQ(calendar->m_Date.m_uMonth, 2u);
    EXPECT_EQ(calendar->m_Date.m_uDay, 1u);
    EXPECT_EQ(calendar->m_Date.m_uHour * 60 + calendar->m_Date.m_uMinute, 0u);
    WString location;
    ASSERT_TRUE(path.game->GetLocationName(location));
    EXPECT_EQ(location, WString(u"office"));
    const Statistic* statistic = STATISTIC();
    ASSERT_GE(statistic->GetMonthDataCount(), 2u);
    const MonthData& closing = statistic->GetMonthData(statistic->GetMonthDataCount() - 2);
    EXPECT_EQ(closing.year, 2011u);
    EXPECT_EQ(closing.month, 1u);
    const MonthData& running = statistic->GetMonthData(statistic->GetMonthDataCount() - 1);
    EXPECT_EQ(running.year, 2011u) << "refreshed by the day's step";
    EXPECT_EQ(running.month, 2u);
    int32 januaries = 0;
    for (uint32 i = 0; i < statistic->GetMonthDataCount(); ++i)
        januaries += statistic->GetMonthData(i).month == 1 ? 1 : 0;
    EXPECT_EQ(januaries, 1) << "no running January record beside the closing one";
}

// The morning's meeting room loads its own records: the office's closing record stays
// with the office.
void CheckMeetingRoomRecords()
{
    g_economy.meetingAfterMonth = true;
    const Statistic* statistic = STATISTIC();
    for (uint32 i = 0; i < statistic->GetMonthDataCount(); ++i)
        EXPECT_NE(statistic->GetMonthData(i).month, 1u) << "record " << i << " is the office's";
}
} // namespace

// The computer airlines plan no sabotage: whether one strikes the start airplane at a
// boarding, and what its repairs and transfers then book, follows every draw of the game.
void KeepTheRivalsFromSabotage(Path& path)
{
    for (int32 player = 0; player < USERMANAGER()->m_iPlayerCount; ++player)
    {
        if (player == path.player)
            continue;
        const GameObjectPtr rival = AvatarOf(player);
        ASSERT_TRUE(rival) << "player " << player;
        ASSERT_TRUE(rival->GetBoolVariable(NPC)) << "player " << player;
        if (!rival->HasVariable<bool>(NOSABOTAGE))
            rival->AddVariable<bool>("nosabotage", true);
        rival->GetVariable<bool>(NOSABOTAGE) = true;
    }
}

// The free game's first day: one deposit entry of the start money and one empty block.
void CheckStartMoney(Path& path)
{
    g_economy = EconomyRun();
    g_economy.startMoney = GUIFREEPLAYSELECTION()->GetDeposit();
    g_economy.firstDay = CALENDARLOGIC()->m_uElapsedDays;
    EXPECT_GT(g_economy.startMoney, 0);
    ASSERT_EQ(BALANCE()->GetAccountTypes().size(), size_t(kAccountTypes));
    ASSERT_EQ(HistoryOf(path, DEPOSIT).size(), 1u);
    ASSERT_EQ(HistoryOf(path, ACCOUNT).size(), size_t(kAccountTypes));
    EXPECT_EQ(HistoryOf(path, DEPOSIT)[0], g_economy.startMoney + BlockSum(path, 0));
    EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uYear, 2011u);
    EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uMonth, 1u);
}

// bkk->sin at 10:00 and back an hour after it lands, renewed every night.
void PlanDailyFlights(Path& path)
{
    const int64 hour = 60 * CALENDARLOGIC()->GetTicksPerMinute();
    const uint32 out = Plan(path, "bkk", "sin", AppAI::GetDayStartTick() + 10 * hour);
    ASSERT_NE(out, 0u);
    const FlightEntry_t* outbound = FLIGHTPLANMANAGER()->GetFlightEntry(out, path.player);
    ASSERT_TRUE(outbound);
    ASSERT_NE(Plan(path, "sin", "bkk", outbound->m_iArrival + hour), 0u);
    path.airplane->GetVariable<uint16>(PERIODICSCHEDULE) = 1;
}

int32 Departures()
{
    return g_economy.departures;
}

void WatchEconomy(Path& path, const std::function<void()>& frame)
{
    const Moment before = Now(path);
    frame();
    const Moment after = Now(path);
    // A late departure (behind an emergency maintenance) may embark and take off within
    // one frame.
    if (IsUnderWay(after.phase) && !IsUnderWay(before.phase))
        CheckDeparture(path, before, after);
    else
    {
        EXPECT_EQ(after.fuel, before.fuel) << "fuel only at a departure, day " << after.elapsedDays;
        EXPECT_EQ(after.catering, before.catering) << "catering only at a departure, day " << after.elapsedDays;
    }
    if (after.elapsedDays != before.elapsedDays)
        CheckMidnight(path, before, after);
    if (after.month != before.month)
    {
        CheckMonthEnd(path);
        g_economy.meetingToCheck = true;
    }
    if (g_economy.meetingToCheck && path.game->GetCurrentState() == "meeting")
    {
        CheckMeetingRoomRecords();
        g_economy.meetingToCheck = false;
    }
}

void CheckTheDays(int32 days)
{
    EXPECT_EQ(g_economy.midnights, days);
    EXPECT_EQ(g_economy.departures, 2 * days);
    EXPECT_TRUE(g_economy.monthClosed);
    EXPECT_TRUE(g_economy.meetingAfterMonth);
}

void CheckHistories(Path& path, int32 days)
{
    const STDvector<int64>& deposits = HistoryOf(path, DEPOSIT);
    ASSERT_EQ(deposits.size(), size_t(days + 1));
    ASSERT_EQ(HistoryOf(path, ACCOUNT).size(), size_t((days + 1) * kAccountTypes));
    int64 previous = g_economy.startMoney;
    for (size_t day = 0; day < deposits.size(); ++day)
    {
        EXPECT_EQ(BlockSum(path, day), deposits[day] - previous) << "day " << day;
        previous = deposits[day];
    }
    EXPECT_EQ(BALANCE()->GetDeposit(path.player), deposits.back());

    // January is the history's first 31 days: all of it less the days after.
    constexpr int32 january = 31;
    STDvector<int64> all, later;
    int64 total = 0, laterTotal = 0, income = 0, outgo = 0;
    ASSERT_TRUE(BALANCE()->SumAccounts(path.player, days + 1, all, total, income, outgo));
    ASSERT_TRUE(BALANCE()->SumAccounts(path.player, days + 1 - january, later, laterTotal, income, outgo));
    EXPECT_EQ(total - laterTotal, deposits[january - 1] - g_economy.startMoney);
}

void CheckContinuedHistories(Path& path, int32 days)
{
    EXPECT_EQ(HistoryOf(path, DEPOSIT).size(), size_t(days + 1));
    EXPECT_EQ(HistoryOf(path, ACCOUNT).size(), size_t((days + 1) * kAccountTypes));
    EXPECT_EQ(BALANCE()->GetCredit(path.player), 0);
}

// The day's deposit above the start money, earned without a loan: the airline's two daily
// flights pay for its four rented routes, its crew and its advisors.
void CheckInProfit(Path& path, int32 day)
{
    const STDvector<int64>& deposits = HistoryOf(path, DEPOSIT);
    ASSERT_GT(deposits.size(), size_t(day));
    const int64 deposit = deposits[size_t(day)];
    testing::Test::RecordProperty("deposit_day" + std::to_string(day), std::to_string(deposit));
    for (int32 rival = 1; rival <= 3; ++rival)
        testing::Test::RecordProperty("rival" + std::to_string(rival) + "_day" + std::to_string(day),
                                      std::to_string(BALANCE()->GetDeposit(rival)));
    EXPECT_EQ(BALANCE()->GetCredit(path.player), 0) << "no loan";
    EXPECT_GT(deposit, g_economy.startMoney) << "day " << day;
    int64 total = 0, income = 0, outgo = 0;
    STDvector<int64> sums;
    ASSERT_TRUE(BALANCE()->SumAccounts(path.player, day + 1, sums, total, income, outgo));
    EXPECT_GT(sums.at(size_t(Account("routeincome"))), -sums.at(size_t(Account("routerent"))) -
                                                           sums.at(size_t(Account("salary"))))
        << "the tickets pay the rents and the salaries";
}

// Days of an airline that flies nothing: each ends with its staff and its rents paid and
// nothing earned, the deposit a little lower each day, the start money lasting for months.
void CheckIdleDays(Path& path, int32 days)
{
    const STDvector<int64>& deposits = HistoryOf(path, DEPOSIT);
    ASSERT_EQ(deposits.size(), size_t(days + 1));
    int64 previous = g_economy.startMoney;
    for (size_t day = 0; day < size_t(days); ++day)
    {
        SCOPED_TRACE("day " + std::to_string(day));
        const int64 salary = Booked(path, day, "salary");
        const int64 rent = Booked(path, day, "routerent");
        EXPECT_LT(salary, 0);
        EXPECT_LT(rent, 0);
        EXPECT_EQ(BlockSum(path, day), salary + rent) << "nothing earned, nothing else spent";
        EXPECT_EQ(deposits[day], previous + salary + rent);
        EXPECT_LT(-(salary + rent) * kIdleDaysAtLeast, g_economy.startMoney) << "slowly";
        previous = deposits[day];
    }
    testing::Test::RecordProperty("idle_daily_loss", std::to_string(g_economy.startMoney - deposits[0]));
}
} // namespace economypath
} // namespace airlinepath
