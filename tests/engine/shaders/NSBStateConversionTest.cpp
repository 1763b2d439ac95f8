/*
 * Checks the functions that turn the engine's state numbers and values into Direct3D ones, using
 * tables of state, value and expected result. A shared helper runs one converter over a table and
 * checks both whether it accepted the input and what it produced. The tables concentrate on the
 * ends of ranges, gaps in the numbering and values that change order.
 */
#include <gtest/gtest.h>

#include "engine/shaders/NSBStateConversion.h"

namespace
{
// Serves both as the mark for a refusal and as the starting value of the output, so a table cannot
// expect this number as a real result.
constexpr std::uint32_t kFail = 0xDEADu;

struct Case
{
    std::uint32_t m_uiState;
    std::uint32_t m_uiValue;
    std::uint32_t m_uiExpected; // kFail: refused
};

template <class Convert> void Check(const char* what, Convert convert, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
    {
        std::uint32_t out = kFail;
        const bool converted = convert(c.m_uiState, c.m_uiValue, out);
        EXPECT_EQ(converted, c.m_uiExpected != kFail) << what << " " << c.m_uiState << " = " << c.m_uiValue;
        // After a refusal the output is not compared, so the tests promise nothing about what a
        // converter leaves there.
        if (converted)
        {
            EXPECT_EQ(out, c.m_uiExpected) << what << " " << c.m_uiState << " = " << c.m_uiValue;
        }
    }
}
} // namespace

TEST(NSBStateConversion, RenderStatesMapToTheirDirect3DNumbersOrNone)
{
    // The state converters take no value, so a lambda drops it to fit the helper and the middle
    // column is 0. The last case is the number under which the text parser files unknown state
    // names; it has to be refused.
    Check("render state", [](std::uint32_t s, std::uint32_t, std::uint32_t& out) { return NSBRenderStateToD3D(s, out); },
          {{0, 0, 23},    {2, 0, 27},    {17, 0, 171},  {18, 0, kFail}, {26, 0, kFail}, {27, 0, 28},
           {33, 0, 128},  {44, 0, 141},  {45, 0, kFail}, {50, 0, 145},  {53, 0, kFail}, {62, 0, 166},
           {64, 0, kFail}, {69, 0, 8},   {71, 0, kFail}, {73, 0, 7},    {76, 0, kFail}, {77, 0, 22},
           {83, 0, 162},  {96, 0, kFail}, {97, 0, 16},  {101, 0, kFail}, {104, 0, 170}, {105, 0, kFail},
           {117, 0, 183}, {118, 0, kFail}, {130, 0, 198}, {141, 0, 209}, {142, 0, kFail}, {0x7FFFFFFF, 0, kFail}});
}

TEST(NSBStateConversion, RenderStateValues)
{
    // Many enumerations start at 0 here and at 1 in Direct3D, so comparison 3 (less or equal)
    // becomes 4 and 8 is out of range. Float states such as 29 pass their bits unchanged.
    Check("render value", NSBRenderStateValueToD3D,
          {{0, 3, 4},          {0, 7, 8},          {0, 8, kFail},      {75, 7, 8},        {5, 1, 2},
           {6, 12, 13},        {6, 13, kFail},     {77, 2, 3},         {77, 3, kFail},    {17, 4, 5},
           {17, 5, kFail},     {28, 3, 3},         {28, 4, kFail},     {36, 3, 4},        {36, 4, 3},
           {137, 7, 7},        {137, 8, kFail},    {50, 2, 2},         {73, 3, kFail},    {66, 0, 0x80000000u},
           {66, 3, 2},         {66, 2, kFail},     {67, 7, 255},       {67, 8, 256},      {67, 4, kFail},
           {107, 2, 2},        {107, 4, kFail},    {108, 5, 5},        {76, 0, kFail},    {80, 2, kFail},
           {2, 1, 1},          {29, 0x3F800000u, 0x3F800000u}, {139, 9, 10}});
}

TEST(NSBStateConversion, AlphaAndCounterClockwiseStatesShiftLikeTheirCounterparts)
{
    // States 140 and 141 accept the same ranges as 6 and 17 above: 12 is the last blend factor and
    // 4 the last blend operation.
    Check("mended value", NSBRenderStateValueToD3D,
          {{120, 0, 1}, {121, 7, 8}, {122, 8, kFail}, {123, 3, 4}, {139, 0, 1}, {140, 12, 13}, {140, 13, kFail},
           {141, 4, 5}, {141, 5, kFail}});
}

TEST(NSBStateConversion, StageStatesAndValues)
{
    Check("stage state", [](std::uint32_t s, std::uint32_t, std::uint32_t& out) { return NSBStageStateToD3D(s, out); },
          {{0, 0, 1}, {1, 0, 26}, {5, 0, 27}, {8, 0, 28}, {9, 0, kFail}, {14, 0, 22}, {16, 0, 11}, {17, 0, 24},
           {18, 0, kFail}});
    // Argument modifiers sit in the top bits and move down: 0x80000000 becomes 0x10 (complement)
    // and 0x40000000 becomes 0x20 (alpha replicate). For state 16 the generation mode moves from
    // 0x20000000 to 0x20000 and keeps index 1, while the unknown mode 0x5 is dropped and index 2
    // remains.
    Check("stage value", NSBStageStateValueToD3D,
          {{0, 0, 1},
           {4, 25, 26},
           {0, 26, kFail},
           {2, 0, 1},
           {2, 1, 0},
           {3, 2, 15},
           {6, 5, 2},
           {7, 6 | 0x40000000u, 3 | 0x20},
           {1, 4 | 0x80000000u, 5 | 0x10},
           {2, 7, kFail},
           {2, 0x7FFFFFFF, kFail},
           {12, 0xBF800000u, 0xBF800000u},
           {16, 0x20000001u, 0x20001},
           {16, 0x50000002u, 2},
           {17, 0x103, 0x103},
           {17, 5, kFail},
           {9, 0, kFail}});
}

TEST(NSBStateConversion, SamplerValues)
{
    // Filters are not a plain shift: 3 stays 3, but 4 and 5 become 6 and 7, and 6 is refused.
    Check("sampler value", NSBSamplerStateValueToD3D,
          {{0, 0, 1}, {2, 4, 5}, {1, 5, kFail}, {3, 0xFF00FF00u, 0xFF00FF00u}, {4, 3, 3}, {5, 4, 6}, {6, 5, 7},
           {6, 6, kFail}, {9, 16, 16}, {12, 2, 2}, {13, 1, kFail}, {16, 0, kFail}});
}
