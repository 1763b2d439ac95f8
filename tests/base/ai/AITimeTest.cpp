// The AI clock: the action lines it writes, and the terrain time it sets.
#include <gtest/gtest.h>

#include "base/ai/AITime.h"
#include "base/terrain/TerrainImpl.h"
#include "support/TestSupport.h"
#include "tests/base/ai/AITestSupport.h"

namespace
{
// Each test must leave no clock behind: the counts below are checked against a clock that starts
// at zero.
class AITimeTest : public testing::Test
{
protected:
    void TearDown() override { testsupport::TearDownSingletons(); }
};

TEST_F(AITimeTest, AFreshClockStartsAtZeroAndNormalSpeed)
{
    EXPECT_EQ(AITIME()->GetCount(), 0);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
    EXPECT_EQ(AITIME()->GetIntegrationTicks(), 0);
}

TEST_F(AITimeTest, StepsAndJumpsWriteTheirActionLinesWithTheLow32Bits)
{
    aitest::RecordingEventHost host;
    AITIME()->IncCount();
    // 2^32 + 5 has 5 as its low 32 bits, so the action line shows 5 while GetCount keeps the full
    // value.
    AITIME()->SetCount((int64{1} << 32) + 5);
    AITIME()->SetCount(-3);
    EXPECT_EQ(host.lines, (std::vector<std::string>{"action:AITIME().IncCount", "action:AITime::SetCount(5)",
                                                    "action:AITime::SetCount(-3)"}));
    EXPECT_EQ(AITIME()->GetCount(), -3);
    AITIME()->SetCount((int64{1} << 32) + 5);
    EXPECT_EQ(AITIME()->GetCount(), (int64{1} << 32) + 5);
    EXPECT_EQ(AITIME()->GetCount32(), 5);
}

TEST_F(AITimeTest, WithoutAHostNothingIsWrittenAndNothingFails)
{
    AITIME()->IncCount();
    // The count must still change without a host, since the action line is only a side effect of
    // the step.
    AITIME()->SetCount(9);
    EXPECT_EQ(AITIME()->GetCount(), 9);
}

TEST_F(AITimeTest, TheTerrainTimeFollowsTheIntegrationTicksNotTheCount)
{
    aitest::RecordingEventHost host;
    for (int i = 0; i < 50; ++i)
        AITIME()->IncCount();
    // Setting the count back to 0 leaves the 50 integration ticks alone, so the terrain time stays
    // at 50 x 0.02 = 1 second.
    AITIME()->SetCount(0);
    EXPECT_EQ(AITIME()->GetIntegrationTicks(), 50);
    EXPECT_FLOAT_EQ(TERRAINIMPL()->GetTime(), 50 * 0.02f);
    AITIME()->IncCount();
    AITIME()->SyncTerrainTime();
    EXPECT_FLOAT_EQ(TERRAINIMPL()->GetTime(), 51 * 0.02f);
}
} // namespace
