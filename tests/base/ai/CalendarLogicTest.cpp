// The calendar steps one AI tick at a time and rebuilds itself from the tick count: minute
// and day rollovers, leap years, callbacks in their order, date walks forward and back, the
// span mend, and a seeded check that stepping and rebuilding agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
constexpr int64 kTicksPerMinute = 100;
constexpr int64 kTicksPerDay = kTicksPerMinute * 1440;

std::string Text(const CalendarDate& d)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u w%u", d.m_uYear, d.m_uMonth, d.m_uDay, d.m_uHour,
                  d.m_uMinute, d.m_uWeekday);
    return text;
}

class CalendarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The AI time and the calendar are reached through global accessors and keep their state
        // between tests, so the count, the minute length and the date are put back here. The count
        // goes to zero first, so that the start date belongs to tick 0.
        AITIME()->SetCount(0);
        CALENDARLOGIC()->SetTicksPerMinute(kTicksPerMinute);
        CALENDARLOGIC()->SetDate(2011, 1, 1);
    }
    void TearDown() override { AITIME()->SetCount(0); }

    // Sets the count, rebuilds, and keeps stepping from there.
    static CalendarLogic* At(uint32 year, uint32 month, uint32 day, int64 ticks)
    {
        // The start date is set while the count is 0, so ticks is the time since midnight of that
        // day: 2 * 144,000 + 63,000 ticks from 2011-01-01 give 3 January, 10:30. Callers bind
        // callbacks after this, so that m_calls holds nothing from the rebuild.
        CalendarLogic* calendar = CALENDARLOGIC();
        AITIME()->SetCount(0);
        calendar->SetDate(year, month, day);
        AITIME()->SetCount(ticks);
        calendar->Recompute();
        return calendar;
    }

    void Record()
    {
        CalendarLogic* calendar = CALENDARLOGIC();
        calendar->SetYearCallback(NewCallback<MethodCallback<CalendarTest>>(this, &CalendarTest::OnYear));
        calendar->SetMonthCallback(NewCallback<MethodCallback<CalendarTest>>(this, &CalendarTest::OnMonth));
        calendar->SetDayCallback(NewCallback<MethodCallback<CalendarTest>>(this, &CalendarTest::OnDay));
        calendar->SetHourCallback(NewCallback<MethodCallback<CalendarTest>>(this, &CalendarTest::OnHour));
    }
    void OnYear() { m_calls.push_back("year"); }
    void OnMonth() { m_calls.push_back("month"); }
    void OnDay() { m_calls.push_back("day"); }
    void OnHour() { m_calls.push_back("hour"); }

    std::vector<std::string> m_calls;
};

TEST_F(CalendarTest, StartsOnMondayAndAMinuteTakesItsTicks)
{
    CalendarLogic* calendar = CALENDARLOGIC();
    // Weekdays count from the start date, which is day 0 whatever the real calendar says; the next
    // test starts on 2011-12-31 and gets w0 as well.
    EXPECT_EQ(Text(calendar->m_Date), "2011-01-01 00:00 w0");
    EXPECT_EQ(CalendarLogic::GetWeekdayName(calendar->m_Date.m_uWeekday), u"mon");
    Record();
    // The AI tick count stays 0 here: Update moves the calendar by one tick of its own. After 99
    // calls the minute is still 0 with 99 ticks in it; the hundredth carries to minute 1 and
    // clears the remainder.
    for (int32 i = 0; i < 99; ++i)
        calendar->Update(false);
    EXPECT_EQ(calendar->m_Date.m_uMinute, 0u);
    EXPECT_EQ(calendar->m_iTicksInMinute, 99);
    calendar->Update(false);
    EXPECT_EQ(calendar->m_Date.m_uMinute, 1u);
    EXPECT_EQ(calendar->m_iTicksInMinute, 0);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(CalendarTest, NewYearCallsYearMonthDayHourInOrder)
{
    // 1439 minutes are 143,900 ticks, the start of the day's last minute, so the 100 steps below
    // end exactly at midnight.
    CalendarLogic* calendar = At(2011, 12, 31, 1439 * kTicksPerMinute);
    EXPECT_EQ(Text(calendar->m_Date), "2011-12-31 23:59 w0");
    Record();
    for (int64 i = 0; i < kTicksPerMinute; ++i)
        calendar->Update(false);
    EXPECT_EQ(Text(calendar->m_Date), "2012-01-01 00:00 w1");
    EXPECT_EQ(m_calls, (std::vector<std::string>{"year", "month", "day", "hour"}));
    // These count boundaries crossed, not full spans: a single day after the start, the month and
    // the year have changed too, so all three are 1.
    EXPECT_EQ(calendar->m_uElapsedDays, 1u);
    EXPECT_EQ(calendar->m_uElapsedMonths, 1u);
    EXPECT_EQ(calendar->m_uElapsedYears, 1u);
    EXPECT_EQ(calendar->m_iDayStartTicks, kTicksPerDay);
    EXPECT_TRUE(calendar->m_bLeapYear);
}

TEST_F(CalendarTest, DayStepsKnowLeapYears)
{
    struct Case
    {
        uint32 year, month, day;
        int32 days;
        const char* expected;
    };
    // A new date has weekday 0, so one day forward gives w1 and one day back wraps to w6. 2100 is
    // divisible by 100 but not by 400 and has no 29 February; 2000 is divisible by 400 and has
    // one.
    const Case cases[] = {
        {2012, 2, 28, 1, "2012-02-29 00:00 w1"}, {2100, 2, 28, 1, "2100-03-01 00:00 w1"},
        {2000, 2, 28, 1, "2000-02-29 00:00 w1"}, {2011, 2, 28, 1, "2011-03-01 00:00 w1"},
        {2012, 3, 1, -1, "2012-02-29 00:00 w6"}, {2012, 1, 1, -1, "2011-12-31 00:00 w6"},
        {2011, 3, 1, -1, "2011-02-28 00:00 w6"}, {2011, 12, 31, 2, "2012-01-02 00:00 w2"},
    };
    // Ten days elapsed, so single steps back are not limited.
    const CalendarLogic* calendar = At(2011, 1, 1, 10 * kTicksPerDay);
    for (const Case& c : cases)
    {
        CalendarDate date;
        date.m_uYear = c.year;
        date.m_uMonth = c.month;
        date.m_uDay = c.day;
        date.AddDays(*calendar, c.days);
        EXPECT_EQ(Text(date), c.expected) << c.year << "-" << c.month << "-" << c.day << " " << c.days;
    }
}

TEST_F(CalendarTest, RecomputeGivesTimeOfDayAndRemainder)
{
    // 54,007 ticks are 540 full minutes and 7 ticks over, hence 09:00 with remainder 7. The day
    // start stays at 0 because the first day is not over.
    const CalendarLogic* calendar = At(2011, 1, 1, 540 * kTicksPerMinute + 7);
    EXPECT_EQ(Text(calendar->m_Date), "2011-01-01 09:00 w0");
    EXPECT_EQ(calendar->m_iTicksInMinute, 7);
    EXPECT_EQ(calendar->m_uPrevHour, 9u);
    EXPECT_EQ(calendar->m_iDayStartTicks, 0);
}

TEST_F(CalendarTest, DateWalksStopAtTheStartDayAndIgnoreNegativeSpans)
{
    // The third day: two days elapsed, at 10:30.
    const CalendarLogic* calendar = At(2011, 1, 1, 2 * kTicksPerDay + 630 * kTicksPerMinute);
    CalendarDate out;
    // Two days have elapsed, so -5 is cut to -2 and ends on the start date. Day walks also drop
    // the time of day, 10:30 becoming 00:00. Thirty days on, the weekday is (2 + 30) mod 7 = 4.
    calendar->GetDateAfterDays(out, -5);
    EXPECT_EQ(Text(out), "2011-01-01 00:00 w0");
    calendar->GetDateAfterDays(out, -1);
    EXPECT_EQ(Text(out), "2011-01-02 00:00 w1");
    calendar->GetDateAfterDays(out, 30);
    EXPECT_EQ(Text(out), "2011-02-02 00:00 w4");

    struct Span
    {
        int64 ticks;
        const char* expected;
    };
    // A negative span leaves the current date as it is, and so does one just short of a minute.
    // Unlike the day walk, the tick walk keeps 10:30.
    const Span spans[] = {
        {-kTicksPerMinute, "2011-01-03 10:30 w2"},
        {-1, "2011-01-03 10:30 w2"},
        {kTicksPerMinute - 1, "2011-01-03 10:30 w2"},
        {kTicksPerMinute, "2011-01-03 10:31 w2"},
        {kTicksPerDay, "2011-01-04 10:30 w3"},
    };
    for (const Span& s : spans)
    {
        calendar->GetDateAfterTicks(out, s.ticks);
        EXPECT_EQ(Text(out), s.expected) << s.ticks;
    }
}

TEST_F(CalendarTest, WeekdayNamesAndRefusedTicksPerMinute)
{
    EXPECT_EQ(CalendarLogic::GetWeekdayName(0), u"mon");
    EXPECT_EQ(CalendarLogic::GetWeekdayName(6), u"sun");
    EXPECT_TRUE(CalendarLogic::GetWeekdayName(7).empty());

    objecttest::LogCapture log;
    CALENDARLOGIC()->SetTicksPerMinute(0);
    EXPECT_EQ(CALENDARLOGIC()->GetTicksPerMinute(), kTicksPerMinute);
    ASSERT_EQ(log.Debug().size(), 1u);
    EXPECT_NE(log.Narrow(log.Debug()[0]).find("ticks per minute 0 refused"), std::string::npos);
}

TEST(CalendarStepTest, SteppingEqualsRecomputingForTwoGameYears)
{
    // Few ticks per minute keep two years of single steps quick; the start crosses a leap year.
    constexpr int64 perMinute = 3;
    // 3,162,240 ticks, or 732 days: from 2011-11-30 to 2013-12-01, across 29 February 2012 and two
    // year ends.
    constexpr int64 twoYears = 2 * 366 * 1440 * perMinute;
    std::mt19937 seeded(38);
    std::vector<int64> stops;
    for (int32 i = 0; i < 12; ++i)
        stops.push_back(std::uniform_int_distribution<int64>(1, twoYears)(seeded));
    stops.push_back(twoYears);
    // The count below moves forward only, so the stops must rise. A stop drawn twice adds no steps
    // and just repeats the comparison.
    std::sort(stops.begin(), stops.end());

    CalendarLogic* calendar = CALENDARLOGIC();
    calendar->SetTicksPerMinute(perMinute);
    AITIME()->SetCount(0);
    calendar->SetDate(2011, 11, 30);
    int64 count = 0;
    for (int64 stop : stops)
    {
        for (; count < stop; ++count)
            calendar->Update(false);
        // These are copied now because Recompute overwrites the same fields. The AI count is
        // brought up to date only at a stop, so the stepped values cannot have been read from it.
        // Later steps go on from the rebuilt state, which tests that it can be stepped.
        const CalendarDate stepped = calendar->m_Date;
        const uint32 elapsed = calendar->m_uElapsedDays;
        const int64 dayStart = calendar->m_iDayStartTicks;
        const int64 inMinute = calendar->m_iTicksInMinute;
        AITIME()->SetCount(count);
        calendar->Recompute();
        ASSERT_EQ(Text(stepped), Text(calendar->m_Date)) << count;
        ASSERT_EQ(elapsed, calendar->m_uElapsedDays) << count;
        ASSERT_EQ(dayStart, calendar->m_iDayStartTicks) << count;
        ASSERT_EQ(inMinute, calendar->m_iTicksInMinute) << count;
    }
    AITIME()->SetCount(0);
}
TEST(CalendarStepTest, LongWalksGoAsSingleStepsWouldInTimeIndependentOfTheSpan)
{
    std::mt19937 seeded(94);
    // The fields are weekday, minute, hour, year, month, day. The second start is one minute
    // before the leap year 2000; the third is a leap day whose long walks cross 2100, which has
    // none.
    const CalendarDate starts[] = {{0, 0, 0, 2011, 1, 1}, {3, 59, 23, 1999, 12, 31}, {5, 17, 6, 2096, 2, 29}};
    for (const CalendarDate& start : starts)
    {
        // Minute by minute over up to three years, with the midnights counted.
        for (int32 round = 0; round < 4; ++round)
        {
            const int64 minutes = std::uniform_int_distribution<int64>(0, 3 * 366 * 1440)(seeded);
            CalendarDate single = start, jumped = start;
            // The leap flag travels beside the date and the steps update it when the year changes,
            // so it has to match the start year at first.
            bool singleLeap = CalendarDate::IsLeapYear(start.m_uYear), jumpedLeap = singleLeap;
            uint64 midnights = 0;
            // Step results are ordered, with month and year changes above ReachDay, so the
            // comparison counts those midnights as well.
            for (int64 i = 0; i < minutes; ++i)
                if (single.StepMinute(singleLeap) >= CalendarDate::ReachDay)
                    ++midnights;
            EXPECT_EQ(jumped.StepMinutes(minutes, jumpedLeap), midnights) << Text(start) << " +" << minutes;
            EXPECT_EQ(Text(jumped), Text(single)) << Text(start) << " +" << minutes;
            EXPECT_EQ(jumpedLeap, singleLeap);
        }
        // Day by day across 400-year cycles.
        for (const uint64 days : {146096ull, 146097ull, 146098ull, 500000ull})
        {
            // 146,097 days are 400 Gregorian years and exactly 20,871 weeks, so that walk from
            // 2011-01-01 ends on 2411-01-01 with the same weekday. 500,000 days go past three full
            // cycles.
            CalendarDate single = start, jumped = start;
            bool singleLeap = CalendarDate::IsLeapYear(start.m_uYear), jumpedLeap = singleLeap;
            for (uint64 i = 0; i < days; ++i)
                single.StepDayForward(singleLeap);
            jumped.StepDays(days, jumpedLeap);
            EXPECT_EQ(Text(jumped), Text(single)) << Text(start) << " +" << days << " days";
            EXPECT_EQ(jumpedLeap, singleLeap);
        }
    }

    // A damaged saved count: the rebuild takes no longer than a small one.
    CalendarLogic* calendar = CALENDARLOGIC();
    // With one tick per minute the counts below become as many minutes, the longest walks
    // possible. Stepping singly through 2 to the 62nd minutes would not end. Just the time taken
    // is checked, not the dates.
    calendar->SetTicksPerMinute(1);
    AITIME()->SetCount(0);
    calendar->SetDate(2011, 1, 1);
    const auto begin = std::chrono::steady_clock::now();
    for (const int64 count : {int64(4294967296), int64(1) << 62, std::numeric_limits<int64>::max()})
    {
        AITIME()->SetCount(count);
        calendar->Recompute();
        CalendarDate out;
        calendar->GetDateAfterTicks(out, count);
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 1.0);
    AITIME()->SetCount(0);
}
} // namespace
