// The simulation's random source: the classic 15-bit sequence from a seed, replayed by
// seeding again, and chances that never divide by zero.
#include <gtest/gtest.h>

#include "base/utils/SimRandom.h"

namespace
{
TEST(SimRandomTest, SeedGivesTheClassicSequenceAgain)
{
    SimRandom::Seed(1);
    EXPECT_EQ(SimRandom::Next(), 16838);
    EXPECT_EQ(SimRandom::Next(), 5758);
    EXPECT_EQ(SimRandom::Next(), 10113);
    SimRandom::Seed(1);
    EXPECT_EQ(SimRandom::Next(), 16838);
}

TEST(SimRandomTest, DrawsStayInTheirRangesAndChancesBelowOneAlwaysHit)
{
    SimRandom::Seed(38);
    for (int32 i = 0; i < 10000; ++i)
    {
        const float u = SimRandom::Unit();
        const float s = SimRandom::Signed();
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f) << u;
        ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    }
    for (int32 n : {0, -3, 1})
        EXPECT_TRUE(SimRandom::OneIn(n)) << n;
}
} // namespace
