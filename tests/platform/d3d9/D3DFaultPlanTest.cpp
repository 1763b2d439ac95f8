/*
 * Checks how a text of "key=value" items, parted by semicolons, becomes a D3DFaultPlan. The first
 * two tests call Parse directly, once with each kind of value and then with texts it must refuse.
 * The last one goes through FaultPlanFromEnvironment and therefore changes the environment of the
 * whole test process.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d9/D3DFaultPlan.h"

TEST(D3DFaultPlan, ReadsEveryKey)
{
    D3DFaultPlan plan;
    std::string error;
    // The text varies its form on purpose: spaces around keys, signs and list entries, upper and
    // lower case, names beside numbers, and a semicolon after the last item.
    ASSERT_TRUE(D3DFaultPlan::Parse(
        " device.fail = 2 ; device.types=HAL,ref; device.flags=PURE|hwvp|0x80;"
        "coop=ok*3, lost , notreset*2,broken; reset.fail=1; formats=A8R8G8B8,D3DFMT_DXT5,22;"
        "depth=D24S8; multisample=x8r8g8b8; create=2,5; lock=1; caps=2;",
        plan, error))
        << error;
    EXPECT_EQ(plan.deviceFailures, 2u);
    EXPECT_EQ(plan.refusedDeviceTypes, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_HAL, D3DDEVTYPE_REF}));
    // The flags are joined with "|" and may mix names and numbers; 0x80 comes back as the mixed
    // vertex processing bit.
    EXPECT_EQ(plan.refusedBehaviorFlags,
              D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING);
    // Asserted, since the lines below index the four steps. "ok*3" is one step with a count of 3,
    // not three steps.
    ASSERT_EQ(plan.cooperativeScript.size(), 4u);
    EXPECT_EQ(plan.cooperativeScript[0].count, 3u);
    EXPECT_EQ(plan.cooperativeScript[1].event, D3DFaultPlan::Event::Lost);
    EXPECT_EQ(plan.cooperativeScript[2].event, D3DFaultPlan::Event::NotReset);
    EXPECT_EQ(plan.cooperativeScript[2].count, 2u);
    EXPECT_EQ(plan.cooperativeScript[3].event, D3DFaultPlan::Event::Broken);
    EXPECT_EQ(plan.resetFailures, 1u);
    // A format may be given with or without its D3DFMT_ prefix or by number: 22 is
    // D3DFMT_X8R8G8B8.
    EXPECT_EQ(plan.refusedFormats, (std::vector<D3DFORMAT>{D3DFMT_A8R8G8B8, D3DFMT_DXT5, D3DFMT_X8R8G8B8}));
    EXPECT_EQ(plan.refusedDepthFormats, std::vector<D3DFORMAT>{D3DFMT_D24S8});
    EXPECT_EQ(plan.refusedMultiSampleFormats, std::vector<D3DFORMAT>{D3DFMT_X8R8G8B8});
    EXPECT_EQ(plan.failingCreations, (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(plan.failingLocks, std::vector<std::uint32_t>{1});
    EXPECT_EQ(plan.failingCaps, std::vector<std::uint32_t>{2});

    // The plan still holds everything read above, so an empty result shows that a successful Parse
    // replaces the plan instead of adding to it.
    ASSERT_TRUE(D3DFaultPlan::Parse("  ", plan, error));
    EXPECT_TRUE(plan.IsEmpty());
}

TEST(D3DFaultPlan, BadTextIsRefusedWhole)
{
    // In the first case a good item comes before the unknown key, and the text is still refused.
    // The others cover a zero count, an empty list entry, a number too large for 32 bits and a
    // flag's name given as a device type.
    const struct
    {
        std::string text;
        const char* error;
    } cases[] = {
        {"coop=lost; bogus=1", "unknown key \"bogus\""},
        {"coop", "item \"coop\" has no '='"},
        {"coop=lost*0", "bad value \"lost*0\" for \"coop\""},
        {"coop=gone", "bad value \"gone\" for \"coop\""},
        {"coop=lost,,ok", "bad value \"lost,,ok\" for \"coop\""},
        {"device.fail=-1", "bad value \"-1\" for \"device.fail\""},
        {"device.fail=99999999999", "bad value \"99999999999\" for \"device.fail\""},
        {"device.types=PURE", "bad value \"PURE\" for \"device.types\""},
        {"formats=A9R9G9B9", "bad value \"A9R9G9B9\" for \"formats\""},
        {"formats=19", "bad value \"19\" for \"formats\""},
        {"create=0", "bad value \"0\" for \"create\""},
        {"lock=1; lock=2", "key \"lock\" given twice"},
        {std::string(5000, ';'), "text longer than 4096 characters"},
    };
    for (const auto& c : cases)
    {
        D3DFaultPlan plan;
        // A marker value: it must still be 7 after the refusal, which shows that Parse does not
        // write a half-read plan.
        plan.resetFailures = 7;
        std::string error;
        EXPECT_FALSE(D3DFaultPlan::Parse(c.text, plan, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(plan.resetFailures, 7u) << "left alone: " << c.text;
    }
}

TEST(D3DFaultPlan, EnvironmentSetsThePlanOrLeavesARecord)
{
    setenv("SKYROUTE_D3D9_FAULTS", "reset.fail=3", 1);
    EXPECT_EQ(d3d9::FaultPlanFromEnvironment().resetFailures, 3u);

    setenv("SKYROUTE_D3D9_FAULTS", "reset.fail=three", 1);
    // Capturing has to start before the call, as the message is written while the variable is
    // being read.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(d3d9::FaultPlanFromEnvironment().IsEmpty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "SKYROUTE_D3D9_FAULTS: bad value \"three\" for \"reset.fail\"; no faults injected\n");

    // Covers the unset variable and also keeps the faults from reaching later tests in the same
    // process.
    unsetenv("SKYROUTE_D3D9_FAULTS");
    EXPECT_TRUE(d3d9::FaultPlanFromEnvironment().IsEmpty());
}
