// The game date follows the AI tick count: the dates of a tick count, the start date's place
// in its year, the change callbacks in their order, and refused ticks per day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CDateImpl.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
class DateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AITIME()->SetCount(0);
        GLOBALDATE()->SetTicksPerDay(100);
    }
    void TearDown() override { AITIME()->SetCount(0); }

    // Binds the three callbacks to record their names in order.
    void Record()
    {
        CDateImpl* date = GLOBALDATE();
        date->SetYearCallback(NewCallback<MethodCallback<DateTest>>(this, &DateTest::OnYear));
        date->SetMonthCallback(NewCallback<MethodCallback<DateTest>>(this, &DateTest::OnMonth));
        date->SetDayCallback(NewCallback<MethodCallback<DateTest>>(this, &DateTest::OnDay));
    }
    void OnYear() { m_calls.push_back("year"); }
    void OnMonth() { m_calls.push_back("month"); }
    void OnDay() { m_calls.push_back("day"); }

    std::vector<std::string> m_calls;
};

TEST_F(DateTest, TickCountsGiveTheirDates)
{
    struct Case
    {
        int32 startMonth, startDay;
        int64 ticks;
        int32 year, month, day;
        float yearFraction, dayFraction;
        int32 elapsedDays, elapsedMonths, elapsedYears;
    };
    const Case cases[] = {
        {1, 1, 0, 2011, 1, 1, 0.0f, 0.0f, 0, 0, 0},
        {1, 1, 2999, 2011, 1, 30, 2999.0f / 36000.0f, 0.99f, 29, 0, 0},
        {1, 1, 3000, 2011, 2, 1, 3000.0f / 36000.0f, 0.0f, 30, 1, 0},
        {1, 1, 36000, 2012, 1, 1, 0.0f, 0.0f, 360, 12, 1},
        {3, 15, 0, 2011, 3, 15, 74.0f / 360.0f, 0.0f, 0, 0, 0},
        {3, 15, 1600, 2011, 4, 1, 90.0f / 360.0f, 0.0f, 16, 0, 0},
    };
    for (const Case& c : cases)
    {
        CDateImpl* date = GLOBALDATE();
        AITIME()->SetCount(0);
        date->SetDate(2011, c.startMonth, c.startDay);
        AITIME()->SetCount(c.ticks);
        date->Update(true);
        const std::string at = std::to_string(c.startMonth) + "/" + std::to_string(c.ticks);
        EXPECT_EQ(date->m_iYear, c.year) << at;
        EXPECT_EQ(date->m_iMonth, c.month) << at;
        EXPECT_EQ(date->m_iDay, c.day) << at;
        EXPECT_FLOAT_EQ(date->m_fYearFraction, c.yearFraction) << at;
        EXPECT_FLOAT_EQ(date->m_fDayFraction, c.dayFraction) << at;
        EXPECT_EQ(date->m_iElapsedDays, c.elapsedDays) << at;
        EXPECT_EQ(date->m_iElapsedMonths, c.elapsedMonths) << at;
        EXPECT_EQ(date->m_iElapsedYears, c.elapsedYears) << at;
        EXPECT_EQ(date->m_iStartDay, c.startDay) << at;
    }
}

TEST_F(DateTest, CallbacksFollowYearMonthDayOnceEachAndSilentUpdatesMoveTheBaseline)
{
    CDateImpl* date = GLOBALDATE();
    date->SetDate(2011, 1, 1);
    Record();

    // Many days at once still call each callback once.
    AITIME()->SetCount(36000 + 3250);
    date->Update(false);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"year", "month", "day"}));

    m_calls.clear();
    AITIME()->SetCount(36000 + 6000);
    date->Update(true);
    EXPECT_TRUE(m_calls.empty());
    // Compared against what the silent update left: only the day changes now.
    AITIME()->SetCount(36000 + 6100);
    date->Update(false);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"day"}));

    // Back to the empty defaults: nothing is called and nothing breaks.
    date->SetYearCallback(nullptr);
    date->SetMonthCallback(nullptr);
    date->SetDayCallback(nullptr);
    m_calls.clear();
    AITIME()->SetCount(72000);
    date->Update(false);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(date->m_iYear, 2013);
}

TEST_F(DateTest, TicksPerDayBelowOneAreRefusedWithARecord)
{
    objecttest::LogCapture log;
    for (int64 bad : {int64(0), int64(-100)})
    {
        GLOBALDATE()->SetTicksPerDay(bad);
        EXPECT_EQ(GLOBALDATE()->GetTicksPerDay(), 100) << bad;
    }
    ASSERT_EQ(log.Debug().size(), 2u);
    EXPECT_NE(log.Narrow(log.Debug()[0]).find("ticks per day 0 refused"), std::string::npos);
    AITIME()->SetCount(150);
    GLOBALDATE()->SetDate(2011, 1, 1);
    EXPECT_EQ(GLOBALDATE()->m_iDay, 2);
}
} // namespace
