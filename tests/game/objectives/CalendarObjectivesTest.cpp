#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/objectives/DayChange.h"
#include "game/objectives/MonthChange.h"
#include "game/objectives/ObjectiveProgress.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"

using objectivetest::Narrow;

namespace
{
class CalendarObjectives : public objectivetest::ObjectiveTest
{
};

// The clock's (check) or an activation's day event.
struct DayEvent : DayChange
{
    explicit DayEvent(bool check) { m_bCheck = check; }
};
} // namespace

// The clock's day event asks for a check and restarts the elapsed ticks; an activation's
// (flag clear) leaves the check flag as it is and only asks the amount objectives to look
// again; a month event always asks. No event ever fulfils or changes a quest.
TEST_F(CalendarObjectives, EventsOnlySetTheListenersFlags)
{
    struct Row
    {
        const char* name;
        bool checkBefore;
        bool eventCheck;
        bool checkAfter;
        bool recheckAfter;
    };
    const Row rows[] = {
        {"day", false, true, true, false},
        {"day while checking", true, true, true, false},
        {"activation", false, false, false, true},
        {"activation while checking", true, false, true, true},
    };
    for (const Row& row : rows)
    {
        DayChange listener;
        listener.m_bCheck = row.checkBefore;
        listener.m_iElapsedTicks = 30;
        ObjectiveCheckCallback* callback = listener.CreateCheckCallback();
        EXPECT_FALSE((*callback)(DayEvent(row.eventCheck))) << row.name;
        FreeCallback(callback);
        EXPECT_EQ(listener.m_bCheck, row.checkAfter) << row.name;
        EXPECT_EQ(listener.m_bRecheck, row.recheckAfter) << row.name;
        EXPECT_EQ(listener.m_iElapsedTicks, row.eventCheck ? 0 : 30) << row.name;
        EXPECT_FALSE(listener.IsFulfilled()) << row.name;
    }
    MonthChange month;
    EXPECT_FALSE(month.Check(MonthChange())) << "an event's own flag is clear";
    EXPECT_TRUE(month.m_bCheck);
    EXPECT_FALSE(month.IsFulfilled());
    EXPECT_FALSE(DayChange().Check(MonthChange())) << "another class reaches no day listener";
}

// Two days before a poll: the second only sets the flag again, so the poll checks once.
TEST_F(CalendarObjectives, TwoDaysBeforeAPollGiveOneCheck)
{
    struct Daily : DayChange
    {
        int checks = 0;
        bool IsFulfilled() override
        {
            if (m_bCheck)
            {
                ++checks;
                m_bCheck = false;
            }
            return m_bFullfilled;
        }
    } daily;
    daily.Check(DayEvent(true));
    daily.m_iElapsedTicks = 12;
    daily.Check(DayEvent(true));
    EXPECT_EQ(daily.m_iElapsedTicks, 0);
    daily.IsFulfilled();
    daily.IsFulfilled();
    EXPECT_EQ(daily.checks, 1);
}

// A "daychange" or "monthchange" of a quest is fulfilled only when it was saved so, and is
// saved as what it is; a class of the day saves its own code.
TEST_F(CalendarObjectives, PlainCalendarObjectivesKeepTheirSavedState)
{
    for (const std::string tags : {"<text.st>day</text.st>\n", "<fullfilled.b>1</fullfilled.b>\n"})
    {
        const bool saved = tags.find("fullfilled") != std::string::npos;
        auto day = objectivetest::LoadObjective<DayChange>(tags);
        auto month = objectivetest::LoadObjective<MonthChange>(tags);
        ASSERT_TRUE(day && month);
        day->Check(DayEvent(true));
        month->Check(MonthChange());
        EXPECT_EQ(day->IsFulfilled(), saved) << tags;
        EXPECT_EQ(month->IsFulfilled(), saved) << tags;
        EXPECT_NE(objectivetest::SaveObjective(*day).find("<type.st>daychange</type.st>"), std::string::npos);
        EXPECT_NE(objectivetest::SaveObjective(*month).find("<type.st>monthchange</type.st>"), std::string::npos);
    }
    const DayChange amount(kObjAmountReached);
    EXPECT_EQ(amount.GetType(), kObjDayChange) << "it hears the days";
    EXPECT_NE(objectivetest::SaveObjective(amount).find("<type.st>amountreached</type.st>"), std::string::npos);
    EXPECT_EQ(MonthChange(kObjProfitReached).GetType(), kObjMonthChange);
}

// The check delay lies within half a game minute: 0 to 49 at 100 ticks a minute, each value
// drawn; at one tick a minute the bound, below 0, counts as 0 rather than wrapping.
TEST_F(CalendarObjectives, TheCheckDelayLiesWithinHalfAMinute)
{
    struct Row
    {
        int64 ticksPerMinute;
        int32 highest;
    };
    for (const Row row : {Row{100, 49}, Row{4, 1}, Row{2, 0}, Row{1, 0}})
    {
        CALENDARLOGIC()->SetTicksPerMinute(row.ticksPerMinute);
        std::vector<int32> seen(size_t(row.highest) + 1, 0);
        for (int i = 0; i < 2000; ++i)
        {
            const int32 delay = DayChange().m_iCheckDelay;
            ASSERT_GE(delay, 0) << row.ticksPerMinute;
            ASSERT_LE(delay, row.highest) << row.ticksPerMinute;
            ++seen[size_t(delay)];
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "every delay drawn at " << row.ticksPerMinute;
    }
    MTRAND()->Seed(99);
    const int32 first = DayChange().m_iCheckDelay;
    MTRAND()->Seed(99);
    EXPECT_EQ(DayChange().m_iCheckDelay, first) << "a seed replays the delays";
}

// Progress texts: four significant digits for doubles, integers as they are, and the quest
// list takes in each new text.
TEST_F(CalendarObjectives, ProgressTextsShowFourSignificantDigits)
{
    WString text;
    const struct
    {
        void (*set)(WString&);
        const char* expected;
    } rows[] = {
        {[](WString& t) { SetProgressText(t, 12.3456, 2.0); }, "12.35/2"},
        {[](WString& t) { SetProgressText(t, 123456.0, 1e6); }, "1.235e+05/1e+06"},
        {[](WString& t) { SetProgressText(t, 0.5, 2.0); }, "0.5/2"},
        {[](WString& t) { SetProgressText(t, int64(1500000), int64(2000000)); }, "1500000/2000000"},
        {[](WString& t) { SetProgressText(t, int64(-3), int64(9876543210)); }, "-3/9876543210"},
        {[](WString& t) { SetProgressText(t, int32(123456), int32(-7)); }, "123456/-7"},
        {[](WString& t) { SetProgressText(t, int16(-12), int16(300)); }, "-12/300"},
        {[](WString& t) { SetProgressText(t, uint32(4000000000u), uint32(1)); }, "4000000000/1"},
        {[](WString& t) { SetProgressPercent(t, 80); }, "80 %"},
    };
    int refreshes = 0;
    for (const auto& row : rows)
    {
        row.set(text);
        EXPECT_EQ(Narrow(text), row.expected);
        EXPECT_EQ(m_host.refreshes, ++refreshes) << row.expected;
    }
    DayChange day;
    SetProgressText(day.m_sProgressText, 0.5, 2.0);
    EXPECT_EQ(Narrow(day.GetProgressText()), "0.5/2");
}
