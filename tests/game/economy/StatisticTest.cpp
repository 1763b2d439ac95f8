// The statistics' settings, reset, capped park value and level progress, births and records.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/economy/StatisticFixture.h"

namespace
{
using namespace statistictest;

// Supplies settings text with a value for each setting the test checks, including a list and a
// number for the level interval. The fixture's hook puts the text where Init finds it, so the test
// can look at the result without calling Init itself.
class StatisticSettings : public StatisticFixture
{
protected:
    std::string Settings() const override
    {
        return "attractivenessweighting = 1.5\nsellvalueweighting = 0.25\nvisitorweighting = 2\n"
               "guestbookweighting = 3\nparkvalueweightinglist = 0.5, 2\nmaxparkvalue = 100\n"
               "parklevelinterval = 3\n";
    }
};

TEST_F(StatisticSettings, InitReadsTheFoldersEntryAndResetKeepsIt)
{
    Statistic* statistic = STATISTIC();
    const Statistic::Settings& settings = statistic->m_Settings;
    EXPECT_EQ(settings.attractivenessWeighting, 1.5f);
    EXPECT_EQ(settings.sellValueWeighting, 0.25f);
    EXPECT_EQ(settings.visitorWeighting, 2.0f);
    EXPECT_EQ(settings.guestbookWeighting, 3.0f);
    EXPECT_EQ(settings.parkValueWeightingList, (STDvector<float>{0.5f, 2.0f}));
    EXPECT_EQ(settings.maxParkValue, 100.0f);
    EXPECT_EQ(settings.parkLevelInterval, 3u);

    // These values separate what Reset clears from what it keeps. The level goes back to 1 and
    // births and records are emptied, while the maximum level, the maximum visitors and the
    // settings stay.
    statistic->m_usMaxParkLevel = 3;
    statistic->m_uMaxVisitors = 7;
    statistic->m_iParkLevel = 4;
    statistic->m_BirthCounts[u"lion"] = 2;
    statistic->m_MonthData.resize(2);
    statistic->Reset();
    EXPECT_EQ(statistic->m_iParkLevel, 1);
    EXPECT_TRUE(statistic->m_BirthCounts.empty());
    EXPECT_EQ(statistic->GetMonthDataCount(), 0u);
    EXPECT_EQ(statistic->m_usMaxParkLevel, 3);
    EXPECT_EQ(statistic->m_uMaxVisitors, 7u);
    EXPECT_EQ(statistic->m_Settings.parkLevelInterval, 3u);
}

using StatisticWithoutSettings = economytest::EconomyDataFixture;

TEST_F(StatisticWithoutSettings, InitFailsWithoutTheEntryAndReadsNothing)
{
    Statistic* statistic = STATISTIC();
    // The 9 is a marker: finding it unchanged after the failed Init shows that no default was
    // written over the settings.
    statistic->m_Settings.maxParkValue = 9.0f;
    EXPECT_FALSE(statistic->Init());
    EXPECT_EQ(statistic->m_Settings.maxParkValue, 9.0f);
}

using StatisticState = StatisticFixture;

// A level's band is 20 wide, and progress is a percentage of it taken from the capped whole
// number. At level 3 the band starts at 40, so 47.9 becomes 47 and (47 - 40) * 100 / 20 = 35.
// Below the band it is 0. It may pass 100 when the level lags behind: 47 at level 1 gives 235. A
// value that reaches the cap gives 100.
TEST_F(StatisticState, TheCappedValueAndTheProgressThroughTheLevelsBands)
{
    // Level 0 counts like level 1, with 235 for a value of 47. A cap of 0 makes both results 0, a
    // value too large for int32 stops at 2147483647, and a NaN gives 0.
    const struct
    {
        double value;
        float cap;
        int32 level;
        int32 capped;
        int32 progress;
    } cases[] = {
        {47.9, 100, 1, 47, 235}, {47.9, 100, 3, 47, 35}, {47.9, 100, 4, 47, 0}, {250, 100, 1, 100, 100},
        {250, 0, 1, 0, 0},       {47, 100, 0, 47, 235},  {10, 100, 2, 10, 0},
        // A loaded value out of range or not a number stays in range.
        {1e12, 1e12f, 1, 2147483647, 100}, {std::nan(""), 100, 1, 0, 0},
    };
    Statistic* statistic = STATISTIC();
    for (const auto& c : cases)
    {
        statistic->m_dParkValue = c.value;
        statistic->m_Settings.maxParkValue = c.cap;
        statistic->m_iParkLevel = c.level;
        EXPECT_EQ(statistic->GetCappedParkValue(), c.capped) << c.value << " capped at " << c.cap;
        EXPECT_EQ(statistic->GetParkLevelProgress(), c.progress) << c.value << " at level " << c.level;
    }
}

TEST_F(StatisticState, BirthsCountByNameAndARecordPastTheEndIsASharedEmptyOne)
{
    Statistic* statistic = STATISTIC();
    const GameObjectPtr lion = Add("animal", u"lion");
    statistic->CountBirth(lion);
    statistic->CountBirth(lion);
    // An empty pointer is ignored and adds no entry to the map.
    statistic->CountBirth(GameObjectPtr());
    EXPECT_EQ(statistic->m_BirthCounts, (std::map<WString, uint32>{{u"lion", 2}}));

    // The index is past the end of an empty list. The caller still gets a record it can write to,
    // but the list does not grow and the next call hands out an empty record again.
    statistic->GetMonthData(3).visitors = 12;
    EXPECT_EQ(statistic->GetMonthData(3).visitors, 0u) << "a write past the end reaches no later caller";
    EXPECT_EQ(statistic->GetMonthDataCount(), 0u);
}
} // namespace
