#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/collision/NiRootBisector.h"

namespace
{
// f(t) = slope (t - root) for t < bend, then rising again past the bend: a shape that
// penetrates for a while and then separates, or (bend past the interval) a plain line.
struct Line
{
    float slope;
    float root;
    float bend = 1e30f;
    int calls = 0;
};

float LineAt(float t, void* data)
{
    Line& line = *static_cast<Line*>(data);
    ++line.calls;
    const float value = line.slope * (t - line.root);
    return t < line.bend ? value : value + 4.0f * std::fabs(line.slope) * (t - line.bend);
}

float NaNAt(float, void* data)
{
    ++static_cast<Line*>(data)->calls;
    return std::numeric_limits<float>::quiet_NaN();
}
} // namespace

TEST(NiRootBisectorTest, FindRootCases)
{
    struct Case
    {
        const char* name;
        Line line;
        unsigned int depth, iterations;
        bool found;
        float time;
    };
    const Case cases[] = {
        // Falling through zero at 0.6, penetrating at the end: bisection of the whole
        // interval closes in where f meets 0.001.
        {"approaching", {-1.0f, 0.6f}, 4, 20, true, 0.599f},
        // The same, but apart again at the end: the bracket (0.5, 0.75) is searched.
        {"passing through", {-1.0f, 0.6f, 0.8f}, 4, 20, true, 0.599f},
        // Already touching at the start (both ends below 0.001).
        {"touching at the start", {-0.5f, -0.001f}, 4, 4, true, 0.0f},
        // Penetrating over the whole interval.
        {"penetrating throughout", {-1.0f, -3.0f, 0.5f}, 4, 4, true, 0.0f},
        // Separating: negative to positive fails.
        {"separating", {1.0f, 0.5f}, 4, 4, false, 0.0f},
        {"apart throughout", {1.0f, -2.0f}, 4, 4, false, 0.0f},
        // The end value within 0.001 of zero is the time.
        {"touching at the end", {-1.0f, 1.0005f}, 4, 4, true, 1.0f},
        // Without bisection steps the time is the bracket's start.
        {"zero iterations", {-1.0f, 0.6f, 0.8f}, 4, 0, true, 0.5f},
        // Apart at both ends and no halving allowed: the dip between is not seen.
        {"depth 0, no bracket", {-1.0f, 0.6f, 0.8f}, 0, 4, false, 0.0f},
    };
    for (Case c : cases)
    {
        NiRootBisector search;
        search.Init(&LineAt, c.depth, c.iterations, &c.line);
        float time = -1.0f;
        const bool found = search.FindRoot(0.0f, LineAt(0.0f, &c.line), 1.0f, LineAt(1.0f, &c.line), time);
        ASSERT_EQ(c.found, found) << c.name;
        if (found)
        {
            EXPECT_NEAR(c.time, time, 1e-4f) << c.name;
        }
    }
}

TEST(NiRootBisectorTest, FindBracketTakesTheEarliestHalf)
{
    // Two dips below zero, around 0.3 and 0.8: the left one wins.
    auto twoDips = [](float t, void*) { return std::fmin(std::fabs(t - 0.3f), std::fabs(t - 0.8f)) - 0.05f; };
    NiRootBisector search;
    search.Init(twoDips, 4, 8, nullptr);
    float t0, t1, f0, f1;
    ASSERT_TRUE(
        search.FindBracket(4, 0.0f, twoDips(0.0f, nullptr), 1.0f, twoDips(1.0f, nullptr), t0, t1, f0, f1));
    EXPECT_FLOAT_EQ(0.0f, t0);
    EXPECT_FLOAT_EQ(0.25f, t1);
    EXPECT_FLOAT_EQ(0.25f, f0);
    EXPECT_NEAR(0.0f, f1, 1e-6f);

    float time = -1.0f;
    ASSERT_TRUE(search.FindRoot(0.0f, twoDips(0.0f, nullptr), 1.0f, twoDips(1.0f, nullptr), time));
    EXPECT_FLOAT_EQ(0.25f, time);
}

TEST(NiRootBisectorTest, NonFiniteValuesEndTheSearchWithinItsBudget)
{
    Line calls{0.0f, 0.0f};
    NiRootBisector search;
    search.Init(&NaNAt, 6, 10, &calls);
    float time = -1.0f;
    EXPECT_FALSE(search.FindRoot(0.0f, 1.0f, 1.0f, 1.0f, time));
    EXPECT_LE(calls.calls, (1 << 6) + 10);

    calls.calls = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(search.FindRoot(0.0f, nan, 1.0f, nan, time));
    // A bracket whose inside is not finite still ends after its bisection steps.
    EXPECT_TRUE(search.FindRoot(0.0f, 1.0f, 1.0f, -1.0f, time));
    EXPECT_LE(calls.calls, 10);
}
