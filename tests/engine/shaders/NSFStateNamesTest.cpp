/*
 * Checks the tables that turn render state names and value names from NSF text into numbers. A
 * state name is looked up first, and its number then decides which value names are valid and what
 * they mean. The values found this way are the engine's own numbering, so the last part passes
 * them on to NSBRenderStateValueToD3D and compares the result with Direct3D's.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/shaders/NSBStateConversion.h"
#include "engine/shaders/NSFStateNames.h"

namespace
{
TEST(NSFStateNames, StateNamesIgnoreCase)
{
    // 0x7FFFFFFF is the answer for a name that isn't found, including an empty or null one. ZFUNCX
    // checks that a known name with something after it doesn't match.
    const struct
    {
        const char* m_pcName;
        std::uint32_t m_uiState;
    } cases[] = {
        {"zfunc", 0},    {"ZFunc", 0},     {"DIFFUSEMATERIALSOURCE", 50}, {"BACKDIFFUSEMATERIALSOURCE", 46},
        {"WRAP7", 40},   {"wrap8", 130},   {"ENABLEADAPTIVETESSELATION", 118}, {"BlendOpAlpha", 141},
        {"PSINPUTTEXTURE", 198}, {"PSCONSTANT1_7", 168}, {"", 0x7FFFFFFFu}, {"ZFUNCX", 0x7FFFFFFFu},
        {nullptr, 0x7FFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NSFRenderStateFromName(c.m_pcName), c.m_uiState) << (c.m_pcName ? c.m_pcName : "(null)");
    // Longer than any name can be: never found, even when its start is one.
    EXPECT_EQ(NSFRenderStateFromName((std::string("ZFUNC") + std::string(70, ' ')).c_str()), 0x7FFFFFFFu);
}

TEST(NSFStateNames, ValueNamesByStateAndTheirDirect3DValues)
{
    // The same word can be valid for one state and not for another: QUADRATIC is found for
    // NORMALDEGREE but refused for POSITIONDEGREE. ALPHAREF takes no named value.
    const struct
    {
        const char* m_pcState;
        const char* m_pcValue;
        bool m_bFound;
        std::uint32_t m_uiValue;
    } cases[] = {
        {"POSITIONDEGREE", "QUADRATIC", false, 0}, {"NORMALDEGREE", "QUADRATIC", true, 2},
        {"POSITIONDEGREE", "QUINTIC", false, 0},   {"NORMALDEGREE", "QUINTIC", false, 0},
        {"LOGICOP", "NIAND", true, 2},             {"LOGICOP", "and", true, 2},
        {"WRAP3", "W", true, 3},                   {"ZFUNC", "LessEqual", true, 3},
        {"CCW_STENCILFUNC", "ALWAYS", true, 7},    {"SRCBLENDALPHA", "INVSRCALPHA", true, 5},
        {"BLENDOPALPHA", "MAX", true, 4},          {"ALPHAREF", "ONE", false, 0},
        {"ZFUNC", "", false, 0},                   {"CULLMODE", "CCW", true, 2},
    };
    for (const auto& c : cases)
    {
        // Starts at 99, which no case expects, so the test sees that a failed lookup sets the
        // value to 0 and doesn't leave it alone.
        std::uint32_t value = 99;
        EXPECT_EQ(NSFRenderStateValueFromName(NSFRenderStateFromName(c.m_pcState), c.m_pcValue, value), c.m_bFound)
            << c.m_pcState << " = " << c.m_pcValue;
        EXPECT_EQ(value, c.m_uiValue) << c.m_pcState << " = " << c.m_pcValue;
    }
    // Named values reach Direct3D's numbering: WRAP3 = W is the W bit, and the
    // counter-clockwise and alpha states shift like their counterparts.
    const struct
    {
        const char* m_pcState;
        const char* m_pcValue;
        std::uint32_t m_uiD3D;
    } applied[] = {
        {"WRAP3", "W", 4},          {"ZFUNC", "LESSEQUAL", 4},       {"CCW_STENCILFAIL", "KEEP", 1},
        {"CCW_STENCILZFAIL", "DECR", 8}, {"CCW_STENCILPASS", "ZERO", 2}, {"CCW_STENCILFUNC", "ALWAYS", 8},
        {"SRCBLENDALPHA", "ONE", 2}, {"DESTBLENDALPHA", "INVSRCALPHA", 6}, {"BLENDOPALPHA", "ADD", 1},
    };
    // Follows a name through both steps: LESSEQUAL for ZFUNC is 3 in the engine's numbering and 4
    // in Direct3D's. Each step must succeed before the next, because its result is the next one's
    // input.
    for (const auto& c : applied)
    {
        const std::uint32_t state = NSFRenderStateFromName(c.m_pcState);
        std::uint32_t value = 0;
        std::uint32_t d3d = 0;
        ASSERT_TRUE(NSFRenderStateValueFromName(state, c.m_pcValue, value)) << c.m_pcState;
        ASSERT_TRUE(NSBRenderStateValueToD3D(state, value, d3d)) << c.m_pcState;
        EXPECT_EQ(d3d, c.m_uiD3D) << c.m_pcState << " = " << c.m_pcValue;
    }
}
} // namespace
