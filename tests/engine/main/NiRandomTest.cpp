/*
 * Checks that seed 1 gives one fixed integer sequence after each reseed, and that Unit and Signed
 * each scale the next value of it.
 */
#include <gtest/gtest.h>

#include "engine/main/NiRandom.h"

TEST(NiRandomTest, SeedOneGivesTheReferenceSequenceAgainAfterReseeding)
{
    for (int run = 0; run < 2; ++run)
    {
        NiRandom::Seed(1);
        for (int expected : {16838, 5758, 10113, 17515, 31051})
            EXPECT_EQ(expected, NiRandom::Next());
    }
    NiRandom::Seed(1);
    EXPECT_FLOAT_EQ(16838 * 3.0518509e-05f, NiRandom::Unit());
    EXPECT_FLOAT_EQ(5758 * 6.1037019e-05f - 1.0f, NiRandom::Signed());
    NiRandom::Seed(1);
}
