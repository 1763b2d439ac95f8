/*
 * Feeds a FrameRateDisplay hand-made tick times, so that rate, digits, histogram and statistics
 * come out as known numbers. The first tick sets the starting time and later ticks give frame
 * times. The rate then reaches the screen through UpdateDigits, which needs the element built by
 * Reset(true) and hung under a node by AttachTo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/graphics/FrameRateDisplay.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/main/NiScreenGeometryData.h"

namespace frameratetest
{
namespace
{
// With exact fractions the tick differences do not round: 19 frames last 19/32 s, and 19 / (19/32)
// is 32, so rates can be compared with EXPECT_EQ.
constexpr float kFrame = 1.0f / 32.0f; // exact in binary

TEST(FrameRateDigits, LeadingZerosAreBlankAndTheLastThreeDigitsShow)
{
    // A zero is blank while no other digit stands before it: 105 gives 1, 0, 5, but 7 gives blank,
    // blank, 7.
    const std::uint32_t blank = FrameRateDisplay::kBlankGlyph;
    const struct
    {
        int32 rate;
        std::uint32_t glyphs[3];
    } cases[] = {
        {7, {blank, blank, 7}}, {70, {blank, 7, 0}},     {700, {7, 0, 0}},
        {1234, {2, 3, 4}},      {0, {blank, blank, blank}}, {105, {1, 0, 5}},
    };
    for (const auto& c : cases)
    {
        std::uint32_t glyphs[3] = {};
        FrameRateDisplay::DigitGlyphs(c.rate, glyphs);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(glyphs[k], c.glyphs[k]) << "rate " << c.rate << " digit " << k;
    }
}

// The rate comes at the 20th frame after the first tick, over the last 19 frame times.
TEST(FrameRateDisplay, TheRateComesAtTheTwentiethFrame)
{
    FrameRateDisplay display;
    display.TickAt(1.0f);
    for (int frame = 1; frame < 20; ++frame)
        display.TickAt(1.0f + float(frame) * kFrame);
    EXPECT_EQ(display.GetCurrentRate(), 0) << "19 frames";
    display.TickAt(1.0f + 20.0f * kFrame);
    EXPECT_EQ(display.GetCurrentRate(), 32);
    // Slower frames move it.
    for (int frame = 21; frame < 60; ++frame)
        display.TickAt(1.0f + 20.0f * kFrame + float(frame - 20) * 2.0f * kFrame);
    // Frames 21 to 59 last 1/16 s each. These 39 slow frames outnumber the 19 a rate covers, so
    // the fast ones have left the window.
    EXPECT_EQ(display.GetCurrentRate(), 16);
}

// Shown only when built and attached; the glyphs' texture rows per digit.
TEST(FrameRateDisplay, DigitsShowTheRateOnceAttached)
{
    FrameRateDisplay display;
    display.Reset(true);
    ASSERT_TRUE(display.GetElement());
    // Tick 0 only starts the clock, so 20 frames take 21 ticks; one fewer would leave the rate at
    // 0.
    for (int frame = 0; frame <= 20; ++frame)
        display.TickAt(float(frame) * kFrame);
    display.UpdateDigits();
    EXPECT_EQ(display.GetShownRate(), -1) << "not attached";

    NiRefPtr<NiNode> overlay = new NiNode;
    display.AttachTo(overlay);
    EXPECT_EQ(display.GetElement()->GetParent(), overlay.Get());
    display.UpdateDigits();
    ASSERT_EQ(display.GetShownRate(), 32);
    const float h = display.GetGlyphHeight();
    EXPECT_FLOAT_EQ(h, 16.0f / 256.0f);
    auto* data = static_cast<NiScreenGeometryData*>(display.GetElement()->GetModelData());
    const std::uint32_t glyphs[3] = {FrameRateDisplay::kBlankGlyph, 3, 2};
    for (std::uint32_t k = 0; k < 3; ++k)
    {
        const NiScreenElement* element = data->GetElement(k);
        ASSERT_TRUE(element && element->m_pkTextures);
        // With h = 0.0625, digit 3 runs in v from 0.1875 to 0.25 and digit 2 from 0.125 to 0.1875.
        const float top = h * float(glyphs[k]);
        EXPECT_FLOAT_EQ(element->m_pkTextures[0].v, top) << k;
        EXPECT_FLOAT_EQ(element->m_pkTextures[1].v, top + h) << k;
        EXPECT_FLOAT_EQ(element->m_pkTextures[2].u, 1.0f) << k;
        EXPECT_FLOAT_EQ(element->m_pkPositions[0].u, float(k * 9)) << "8 pixels and 1 between";
    }
    EXPECT_EQ(display.GetElement()->GetTranslate(), NiPoint3(0.0f, 100.0f, 0.0f));
    display.Detach();
    EXPECT_EQ(overlay->GetChildCount(), 0u);
}

TEST(FrameRateDisplay, HistogramBucketsByWholeFramesPerSecond)
{
    std::uint32_t counts[64] = {};
    FrameRateDisplay display;
    display.SetHistogram(counts, 64);
    // The first tick has no frame time to count, so four ticks make three counts.
    display.TickAt(1.0f);
    display.TickAt(1.0f);           // zero: the last bucket
    display.TickAt(1.0f + 0.125f);  // 8 per second
    display.TickAt(1.0f + 0.1259f); // 1000 and more per second: the last bucket
    EXPECT_EQ(counts[63], 2u);
    EXPECT_EQ(counts[8], 1u);
}

// Zero frame times and zero elapsed time answer 0, never infinity or NaN.
TEST(FrameRateDisplay, StatisticsAnswerZeroOnZeroDenominators)
{
    FrameRateDisplay display;
    // Starting at -1 tells a written 0 from an output left untouched.
    float average = -1.0f, spread = -1.0f, lowest = -1.0f, highest = -1.0f;
    display.GetStatistics(average, spread, lowest, highest);
    EXPECT_EQ(average, 0.0f);
    EXPECT_EQ(spread, 0.0f);
    EXPECT_EQ(lowest, -1.0f) << "left as it was";
    for (int i = 0; i < 3; ++i)
        display.TickAt(5.0f);
    display.GetStatistics(average, spread, lowest, highest);
    for (float value : {average, spread, lowest, highest})
    {
        EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(value, 0.0f);
    }
    // Frames of 0.25 and 0.5 s: 2 frames in 0.75 s.
    FrameRateDisplay timed;
    for (float t : {0.0f, 0.25f, 0.75f})
        timed.TickAt(t);
    timed.GetStatistics(average, spread, lowest, highest);
    // Frames over elapsed time, 2 / 0.75 = 2.667, not the mean 3 of the rates 4 and 2.
    EXPECT_NEAR(average, 2.0f / 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(lowest, 2.0f);
    EXPECT_FLOAT_EQ(highest, 4.0f);
    EXPECT_GT(spread, 0.0f);
}
} // namespace
} // namespace frameratetest
