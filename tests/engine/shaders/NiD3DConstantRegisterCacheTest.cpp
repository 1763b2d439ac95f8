/*
 * Writes shader constants into the register cache and compares the device calls that Commit()
 * makes with the expected text lines. Setters only change the cached registers and widen a changed
 * range for their register file; the device sees nothing until Commit(), which sends each range
 * and empties it. Each test builds its own Fixture, because the capacities depend on the
 * capability profile and the device type. Taking the transcript also clears it, so each comparison
 * covers just the calls since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"

namespace nid3dconstantregistercachetest
{
using testsupport::RecordingRenderer;
using Lines = std::vector<std::string>;
using File = NiD3DConstantRegisterCache;

namespace
{
// The constant cache of a render-state cache on a fresh renderer.
struct Fixture
{
    explicit Fixture(const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile(),
                     std::uint32_t deviceType = NiDX9Renderer::DEVDESC_PURE)
        : renderer(profile, deviceType),
          states(new NiDX9StateCache(renderer.Get(), renderer.Caps(), true, true, false, false)),
          constants(*states->GetConstantRegisterCache())
    {
        // Drops the calls recorded while the caches were being built, so a test starts with an
        // empty transcript.
        renderer.TakeTranscript();
    }
    ~Fixture() { states = nullptr; }

    // The order of these members matters: the state cache is constructed from the renderer, and
    // the reference is obtained from the state cache. The reference must not be used once states
    // has been released.
    RecordingRenderer renderer;
    NiRefPtr<NiDX9StateCache> states;
    NiD3DConstantRegisterCache& constants;
};

// Register r holds r + 0.25 * component.
std::vector<float> Registers(std::uint32_t first, std::uint32_t count)
{
    // Registers(4, 2), for example, gives 4, 4.25, 4.5, 4.75, 5, 5.25, 5.5, 5.75. Quarters of
    // small integers are exact in a float, so values can be compared and printed without rounding.
    std::vector<float> values;
    for (std::uint32_t r = first; r < first + count; ++r)
        for (int c = 0; c < 4; ++c)
            values.push_back(static_cast<float>(r) + 0.25f * static_cast<float>(c));
    return values;
}

std::string FloatLine(const char* call, std::uint32_t first, std::uint32_t count)
{
    std::string line = std::string(call) + " " + std::to_string(first) + " " + std::to_string(count);
    char number[32];
    for (float value : Registers(first, count))
    {
        std::snprintf(number, sizeof number, " %.9g", value);
        line += number;
    }
    return line;
}
} // namespace

TEST(NiD3DConstantRegisterCache, ChangedRegistersGoUpInOneCallPerFile)
{
    Fixture f;
    File& c = f.constants;
    const std::int32_t yes[] = {1, 0};
    const std::int32_t ints[] = {1, 2, 3, 4};
    // Registers 10 and 11 are written before 4 and 5. The range must therefore grow downwards too,
    // ending as 4 to 11, which is eight registers in a single call.
    ASSERT_TRUE(c.SetVertexFloats(10, Registers(10, 2).data(), 2));
    ASSERT_TRUE(c.SetVertexFloats(4, Registers(4, 2).data(), 2));
    ASSERT_TRUE(c.SetPixelInts(3, ints, 1));
    ASSERT_TRUE(c.SetPixelBools(7, yes, 2));
    ASSERT_TRUE(c.SetPixelFloats(0, Registers(0, 1).data(), 1));
    // Registers 6 to 9 were never written: they go up as the zeros they hold.
    ASSERT_TRUE(c.SetVertexFloats(6, std::vector<float>(16, 0.0f).data(), 4));
    // A count of zero is accepted as a success, not refused as a bad argument.
    ASSERT_TRUE(c.SetVertexFloats(6, std::vector<float>(16, 0.0f).data(), 0));
    c.Commit();
    std::vector<float> expected = Registers(4, 8);
    // The vector starts at register 4 with four floats each, so registers 6 to 9 occupy elements
    // (6 - 4) * 4 = 8 up to, but not including, (10 - 4) * 4 = 24.
    std::fill(expected.begin() + 8, expected.begin() + 24, 0.0f);
    std::string vertexLine = "SetVertexShaderConstantF 4 8";
    char number[32];
    for (float value : expected)
    {
        std::snprintf(number, sizeof number, " %.9g", value);
        vertexLine += number;
    }
    // The order of the lines comes from Commit(), not from the setters: the pixel integers were
    // set before the Booleans and floats, yet they go up last.
    EXPECT_EQ(f.renderer.TakeTranscript(),
              (Lines{vertexLine, FloatLine("SetPixelShaderConstantF", 0, 1), "SetPixelShaderConstantB 7 2 1 0",
                     "SetPixelShaderConstantI 3 1 1 2 3 4"}));
    c.Commit();
    EXPECT_TRUE(f.renderer.TakeTranscript().empty()) << "every range is empty after a commit";

    // A save keeps the old values of just those registers.
    const std::int32_t other[] = {9, 9, 9, 9};
    // The last argument asks for the save. Component 2 held 3 from the first write, so the saved
    // copy shows 3 while the current register shows 9.
    ASSERT_TRUE(c.SetPixelInts(3, other, 1, true));
    EXPECT_EQ(c.GetSavedRegister(File::PIXEL_INT, 3)[2], 3u);
    EXPECT_EQ(c.GetRegister(File::PIXEL_INT, 3)[2], 9u);
}

TEST(NiD3DConstantRegisterCache, WritesPastTheCapacityChangeNothing)
{
    // This device has 96 vertex float and 8 pixel float registers, and none for integers or
    // Booleans.
    Fixture f(d3d9::ShaderModel1Profile(), NiDX9Renderer::DEVDESC_HAL_HWVERTEX);
    File& c = f.constants;
    const std::vector<float> values = Registers(0, 8);
    const std::int32_t ints[4] = {};
    // The setters run while this array is being initialised, so all the writes have been tried
    // before the loop looks at the first result.
    const struct
    {
        const char* what;
        bool written;
    } cases[] = {
        {"pixel floats 6 to 9 of 8", c.SetPixelFloats(6, values.data(), 4)},
        {"a start that wraps around", c.SetVertexFloats(0xFFFFFFFEu, values.data(), 4)},
        {"pixel integers on pixel shader 1.4", c.SetPixelInts(0, ints, 1)},
        {"vertex Booleans on vertex shader 1.1", c.SetVertexBools(0, ints, 1)},
        {"missing data", c.SetVertexFloats(0, nullptr, 1)},
    };
    for (const auto& test : cases)
        EXPECT_FALSE(test.written) << test.what;
    EXPECT_EQ(c.GetRegister(File::PIXEL_FLOAT, 6)[0], 0u);
    // Refused writes must not widen a range either, so there is nothing to send.
    c.Commit();
    EXPECT_TRUE(f.renderer.TakeTranscript().empty());

    // Only this one refused write falls inside the capture, so a single newline means a single
    // message. Register 8 is the first one past the end.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(c.SetPixelFloats(8, values.data(), 1));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("pixel float"), std::string::npos) << log;
    EXPECT_TRUE(c.SetPixelFloats(7, values.data(), 1)) << "the last register is writable";
}

TEST(NiD3DConstantRegisterCache, CapacitiesFollowTheDevice)
{
    // Version 2.0 shaders with dynamic flow control taken away from the vertex side alone: in the
    // table the vertex Booleans drop to 0 while the pixel Booleans stay at 16.
    D3DCapabilityProfile noFlowControl = d3d9::ShaderModel3Profile();
    noFlowControl.caps.VertexShaderVersion = D3DVS_VERSION(2, 0);
    noFlowControl.caps.PixelShaderVersion = D3DPS_VERSION(2, 0);
    noFlowControl.caps.VS20Caps.DynamicFlowControlDepth = 0;
    // The fixed function profile is listed twice because the device type matters as well as the
    // caps: software vertex processing yields 8192 float registers, hardware processing none.
    const struct
    {
        const char* what;
        D3DCapabilityProfile profile;
        std::uint32_t deviceType;
        std::uint32_t capacities[File::FILE_COUNT]; // vertex float, pixel float, vertex int, pixel int,
                                                    // vertex bool, pixel bool
        bool softwareConstants;
    } cases[] = {
        {"shader model 3", d3d9::ShaderModel3Profile(), NiDX9Renderer::DEVDESC_PURE, {256, 224, 16, 16, 16, 16}, false},
        {"shader model 2, flow control in pixels only", noFlowControl, NiDX9Renderer::DEVDESC_PURE,
         {256, 32, 16, 16, 0, 16}, false},
        {"shader model 1", d3d9::ShaderModel1Profile(), NiDX9Renderer::DEVDESC_HAL_HWVERTEX, {96, 8, 0, 0, 0, 0}, false},
        {"mixed vertex processing", d3d9::MixedVertexProcessingProfile(), NiDX9Renderer::DEVDESC_HAL_MIXEDVERTEX,
         {96, 32, 0, 16, 0, 0}, false},
        {"fixed function in software", d3d9::FixedFunctionProfile(), NiDX9Renderer::DEVDESC_HAL_SWVERTEX,
         {8192, 0, 0, 0, 0, 0}, true},
        {"fixed function in hardware", d3d9::FixedFunctionProfile(), NiDX9Renderer::DEVDESC_HAL_HWVERTEX,
         {0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto& test : cases)
    {
        Fixture f(test.profile, test.deviceType);
        for (std::uint32_t file = 0; file < File::FILE_COUNT; ++file)
            EXPECT_EQ(f.constants.GetCapacity(static_cast<File::RegisterFile>(file)), test.capacities[file])
                << test.what << ", file " << file;
        EXPECT_EQ(f.constants.GetSoftwareConstants(), test.softwareConstants) << test.what;
    }
}

TEST(NiD3DConstantRegisterCache, SoftwareSizedConstantsWaitForSoftwareProcessing)
{
    // A mixed device that reports no hardware constants gets the software file.
    D3DCapabilityProfile profile = d3d9::MixedVertexProcessingProfile();
    profile.caps.MaxVertexShaderConst = 0;
    Fixture f(profile, NiDX9Renderer::DEVDESC_HAL_MIXEDVERTEX);
    ASSERT_TRUE(f.constants.GetSoftwareConstants());
    // Register 300 lies beyond the 256 of the largest hardware case above, so it exists only in
    // the software-sized file.
    const std::vector<float> values = Registers(300, 1);

    // The setter succeeds because the register is within the capacity. Only the commit looks at
    // the current processing mode.
    ASSERT_TRUE(f.constants.SetVertexFloats(300, values.data(), 1));
    f.constants.Commit();
    EXPECT_TRUE(f.renderer.TakeTranscript().empty()) << "dropped while processing in hardware";

    f.states->SetSoftwareVertexProcessing(true);
    // Throws away whatever the mode switch itself recorded.
    f.renderer.TakeTranscript();
    // The value has to be written again, as the commit in hardware mode used up the changed range
    // without sending it.
    ASSERT_TRUE(f.constants.SetVertexFloats(300, values.data(), 1));
    f.constants.Commit();
    EXPECT_EQ(f.renderer.TakeTranscript(), (Lines{FloatLine("SetVertexShaderConstantF", 300, 1)}));
}
} // namespace nid3dconstantregistercachetest
