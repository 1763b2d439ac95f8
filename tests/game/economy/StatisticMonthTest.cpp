// The statistics' month step on the calendar: the month's bookings, the closing and the running
// record, and the park level.
#include <gtest/gtest.h>

#include "tests/game/economy/StatisticFixture.h"

namespace
{
using namespace statistictest;
using StatisticMonth = StatisticFixture;

// The calendar is run across two month ends, and each one is traced from the objects' daily costs
// to the closed record. RunDays moves 31 days to 1 February and then 28 more to 1 March. A month
// end books upkeep and salaries, closes the running record under the old date and starts a fresh
// one, which the first day of the new month refreshes. The later assertions therefore depend on
// the bookings of the earlier month.
TEST_F(StatisticMonth, EachMonthEndClosesARecordDatedByTheCalendarAfterTheMonthsBookings)
{
    // Upkeep 3 a day from -1: January's 30 accruals make 89, which books 2 (the rest is dropped).
    const GameObjectPtr shop = Add("service", u"shop", [](GameObject& o) {
        Set<int32>(o, "maintenance", 3);
        // Starting at -1 makes the cut visible: -1 + 30 * 3 = 89, and 89 / 30 gives 2, where a
        // start at 0 would give 90 / 30 = 3.
        Set<int32>(o, "maintenancemonth", -1);
        Set<int64>(o, "maintenancetotal", 5);
        Set(o, "open", true);
        Set<String>(o, "accounttype", "building");
        // These two counters belong to the object itself. They are set back to 0 at the month end
        // and are not added to the accounts, so January's "building" income stays at the fee of
        // 40.
        Set<int32>(o, "income", 50);
        Set<int32>(o, "outgo", 7);
    });
    Add("staff", u"clerk", [](GameObject& o) {
        Set<int32>(o, "salary", 100);
        Set<String>(o, "accounttype", "staff");
    });
    // A salary of 0 adds nothing to the staff outgo of 100, yet this clerk still counts in the
    // record's staffs, which is why 2 is expected there.
    Add("staff", u"unpaid", [](GameObject& o) { Set<int32>(o, "salary", 0); });
    Statistic* statistic = STATISTIC();
    RunDays(14);
    ECOSIM()->Transaction("building", 40, 1.0f, false, false); // a fee on 15 January
    RunDays(17);
    ASSERT_EQ(CALENDARLOGIC()->m_Date.m_uMonth, 2u);

    ASSERT_EQ(statistic->GetMonthDataCount(), 2u) << "January's running record gave way to its closing one";
    const MonthData& january = statistic->GetMonthData(0);
    EXPECT_EQ(january.year, 2011);
    EXPECT_EQ(january.month, 1);
    EXPECT_EQ(january.monthcounter, 1);
    EXPECT_EQ(january.outgoaccounts.at("building"), 2);
    EXPECT_EQ(january.outgoaccounts.at("staff"), 100);
    EXPECT_EQ(january.incomeaccounts.at("building"), 40);
    EXPECT_EQ(january.totalincome, 40);
    EXPECT_EQ(january.totaloutgo, 102);
    EXPECT_EQ(january.moneyaccount, 40 - 2 - 100);
    EXPECT_EQ(january.staffs, 2u);
    const MonthData& february = statistic->GetMonthData(1);
    EXPECT_EQ(february.month, 2) << "the first day of February refreshed the fresh record";
    // at() throws on a missing key, so this also shows that the refresh wrote a zero entry for
    // "building".
    EXPECT_EQ(february.outgoaccounts.at("building"), 0);
    EXPECT_EQ(february.totaloutgo, 0);
    // The booked 2 is added to the 5 already there. The 29 left over from 89 is not carried on.
    EXPECT_EQ(shop->GetVariable<int64>(MAINTENANCETOTAL), 7);
    EXPECT_EQ(shop->GetVariable<int32>(MAINTENANCEMONTH), 3) << "reset, then the day's accrual";
    EXPECT_EQ(shop->GetVariable<int32>(INCOME), 0);
    EXPECT_EQ(shop->GetVariable<int32>(OUTGO), 0);

    RunDays(28);
    ASSERT_EQ(statistic->GetMonthDataCount(), 3u);
    EXPECT_EQ(statistic->GetMonthData(1).month, 2);
    // February starts with the 3 accrued on its first day and gains 27 * 3 more, so 84 is on the
    // counter when March begins, and 84 / 30 books 2.
    EXPECT_EQ(statistic->GetMonthData(1).outgoaccounts.at("building"), 84 / 30);
    EXPECT_EQ(statistic->GetMonthData(1).monthcounter, 2);
    EXPECT_EQ(statistic->GetMonthData(2).month, 3);
    // The deposit ends at -164: month-end costs are booked even when the money does not cover
    // them.
    EXPECT_EQ(ECOSIM()->GetDeposit(), 40 - 2 - 100 - 2 - 100);
}

// The candidate level is the capped value / 20 + 1, limited by the maximum level. With 250 capped
// at 100 that is 6, limited to 5, but a closing raises the level by one step at most, so level 2
// becomes 3.
TEST_F(StatisticMonth, TheParkLevelRisesOneStepAtTheEvaluatedMonthEnds)
{
    const struct
    {
        double value;
        float cap;
        int32 level;
        uint16 maxLevel;
        uint32 interval;
        uint16 closing;
        int32 after;
    } cases[] = {
        {250, 100, 2, 5, 1, 1, 3},   // the candidate 5 is one step away
        {250, 100, 5, 5, 1, 1, 5},   // at the top
        {250, 100, 1, 1, 1, 1, 1},   // "maxparklevel" 1
        {250, 0, 1, 5, 1, 1, 1},     // park levels off
        {39, 100, 1, 5, 1, 1, 2},    // 39 / 20 + 1 = 2
        {39, 100, 2, 5, 1, 1, 2},
        {250, 100, 1, 5, 3, 2, 2},   // months 2, 5, 8 and 11 close an interval of 3
        {250, 100, 1, 5, 3, 11, 2},
        {250, 100, 1, 5, 3, 3, 1},
        {250, 100, 1, 5, 0, 11, 1},  // 0 never
    };
    Statistic* statistic = STATISTIC();
    for (const auto& c : cases)
    {
        // The statistic and the host live through the whole table, so the notices are cleared and
        // each input is set again for each row.
        m_host.notices.clear();
        statistic->m_dParkValue = c.value;
        statistic->m_Settings.maxParkValue = c.cap;
        statistic->m_iParkLevel = c.level;
        statistic->m_usMaxParkLevel = c.maxLevel;
        statistic->m_Settings.parkLevelInterval = c.interval;
        // The stored month is the one being closed, and the interval test is made on it. With an
        // interval of 3, month 2 raises the level and month 3 does not.
        statistic->m_usStoredMonth = c.closing;
        statistic->OnMonthChange(false);
        EXPECT_EQ(statistic->m_iParkLevel, c.after) << c.value << " at level " << c.level << ", month " << c.closing;
        // A rise sends exactly one notice, and a level that stays sends none.
        EXPECT_EQ(m_host.notices.size(), c.after > c.level ? 1u : 0u);
        if (!m_host.notices.empty())
        {
            EXPECT_EQ(m_host.notices[0], std::make_pair(std::string("newparklevel"), std::string()));
        }
    }
}

// OnMonthChange(true) refreshes the running record in place, while OnMonthChange(false) closes it
// and appends a fresh one. Which record is the running one is decided by its date matching the
// stored one, not by its place at the end.
TEST_F(StatisticMonth, OnlyARecordOfTheStoredDateIsTheRunningOneAndARefreshKeepsOtherAccounts)
{
    Statistic* statistic = STATISTIC();
    statistic->OnMonthChange(true);
    ASSERT_EQ(statistic->GetMonthDataCount(), 1u) << "a refresh of no records makes one";
    statistic->GetMonthData(0).incomeaccounts["closed"] = 5;
    ECOSIM()->Transaction("staff", 9, 1.0f, false, false);
    statistic->OnMonthChange(true);
    EXPECT_EQ(statistic->GetMonthData(0).incomeaccounts,
              (std::map<String, int32>{{"building", 0}, {"closed", 5}, {"staff", 9}}));
    // The total is 9 and not 14: the "closed" entry survives the refresh in the map but does not
    // count towards the total.
    EXPECT_EQ(statistic->GetMonthData(0).totalincome, 9);

    statistic->GetMonthData(0).month = 5; // not the stored month: it stays
    // The record now dated month 5 no longer matches, so the closing adds its own record and a
    // fresh one beside it: 1 + 2 = 3.
    statistic->OnMonthChange(false);
    EXPECT_EQ(statistic->GetMonthDataCount(), 3u);
    // No refresh has dated the fresh record yet, so it is not recognised and stays too: 3 + 2 = 5.
    // On the calendar the first day's refresh comes in between, and a month end then adds just one
    // record.
    statistic->OnMonthChange(false);
    EXPECT_EQ(statistic->GetMonthDataCount(), 5u) << "an unrefreshed running record carries no date";
}
} // namespace
