/*
 * Checks what the renderer reports about an adapter and what it makes of its creation arguments on
 * devices of differing ability. The first two tests query the adapter description, directly or
 * through Hal; the others pass Arguments to Create and compare the present parameters, the driver
 * description or the error text. UseProfile changes state shared by the process, so it has to come
 * before the query or the creation that depends on it. Every test walks through a table of cases,
 * so a new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/dx9renderer/NiDX9AdapterList.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "RendererTestSupport.h"

namespace
{
using rendertest::Arguments;
using rendertest::Create;
using rendertest::UseProfile;

// The profile is set on both sides of a test: before, so that the test does not depend on what ran
// earlier, and after, because several tests leave a changed one behind.
class Renderer : public testing::Test
{
protected:
    void SetUp() override { UseProfile(d3d9::ShaderModel3Profile()); }
    void TearDown() override { UseProfile(d3d9::ShaderModel3Profile()); }
};

// Looks the description up again on every call, so it follows the latest UseProfile. Call it after
// changing the profile and do not keep the reference across a change. It checks no pointer on the
// way and needs an adapter 0 with a HAL device.
const NiDX9DeviceDesc& Hal()
{
    return *NiDX9Renderer::GetAdapterInfo()->GetAdapter(0)->GetDevice(D3DDEVTYPE_HAL);
}
} // namespace

// --- adapter description ---------------------------------------------------------------------

TEST_F(Renderer, AdapterDescriptionListsModesOncePerSizeWithTheirRates)
{
    const NiDX9AdapterList* adapters = NiDX9Renderer::GetAdapterInfo();
    ASSERT_NE(adapters, nullptr);
    ASSERT_EQ(adapters->GetAdapterCount(), 1u);
    const NiDX9AdapterDesc& adapter = *adapters->GetAdapter(0);
    EXPECT_STREQ(adapter.GetDescription(), "Recording Adapter SM3");
    // Eight sizes in two formats, each listed at 60 and 75 Hz.
    ASSERT_EQ(adapter.GetModeCount(), 16u);
    // The index equal to the count is the first invalid one and gives null.
    EXPECT_EQ(adapter.GetMode(16), nullptr);
    const NiDX9DisplayModeDesc& first = *adapter.GetMode(0);
    EXPECT_EQ(first.m_uiWidth, 640u);
    EXPECT_EQ(first.m_iBitsPerPixel, 32);
    // Both rates are gathered in one mode, which is why 60 and 75 Hz do not double the count of
    // 16.
    EXPECT_EQ(first.m_kRefreshRates, (std::vector<std::uint32_t>{60, 75}));
    // The modes are grouped by format: index 0 is the first 32-bit one, and index 8 the first
    // 16-bit one, after eight sizes.
    EXPECT_EQ(adapter.GetMode(8)->m_iBitsPerPixel, 16);
    // The reference device has an entry even when the profile offers none, so callers must ask
    // IsValid and not test for null.
    EXPECT_FALSE(adapter.GetDevice(D3DDEVTYPE_REF)->IsValid());

    // Windowed takes the first format a window can use; full screen needs the colour depth.
    EXPECT_EQ(Hal().ChooseFrameBufferFormat(true, 16), 3);
    EXPECT_EQ(Hal().ChooseFrameBufferFormat(false, 32), 3);
    EXPECT_EQ(Hal().ChooseFrameBufferFormat(false, 16), 4);
    EXPECT_EQ(Hal().ChooseFrameBufferFormat(false, 24), 0);
    EXPECT_EQ(Hal().FindDisplayFormat(D3DFMT_A8R8G8B8), nullptr);

    NiDX9DisplayModeDesc mode({1024, 768, 60, D3DFMT_X8R8G8B8}, 32);
    // Replaces the rates, so the cases below have uneven gaps and a tie to decide.
    mode.m_kRefreshRates = {60, 70, 85};
    // Asking for 0 leaves the rate at 0. 75 is 5 away from 70 and 10 from 85, so 70 wins; 78 is 8
    // from 70 and 7 from 85, so 85 wins. 65 lies 5 from both 60 and 70, and the lower one is
    // taken. 200 is above the list and ends at 85.
    const std::pair<std::uint32_t, std::uint32_t> rates[] = {{0, 0}, {75, 70}, {78, 85}, {65, 60}, {200, 85}};
    for (const auto& [asked, given] : rates)
        EXPECT_EQ(mode.ClosestRefreshRate(asked), given) << asked;
}

TEST_F(Renderer, DepthStencilChoiceComesNearestTheWantedBits)
{
    // An exact match wins wherever it stands in the list, as D24S8 does behind D24X4S4. When D32
    // is missing, D24X8 is preferred to D24S8, whose stencil bits nobody asked for. A shallower
    // format will do, so D16 serves a wish for 32. A lone D24S8 is not taken for 16 bits without
    // stencil, so the answer can be D3DFMT_UNKNOWN although something is offered.
    const struct
    {
        std::vector<D3DFORMAT> offered;
        std::uint32_t depthBits, stencilBits;
        D3DFORMAT chosen;
    } cases[] = {
        {{D3DFMT_D24X4S4, D3DFMT_D24S8}, 24, 8, D3DFMT_D24S8},
        {{D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D32}, 32, 0, D3DFMT_D32},
        {{D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8}, 32, 0, D3DFMT_D24X8},
        {{D3DFMT_D16, D3DFMT_D15S1}, 15, 1, D3DFMT_D15S1},
        {{D3DFMT_D16}, 32, 0, D3DFMT_D16},
        {{D3DFMT_D24S8}, 16, 0, D3DFMT_UNKNOWN},
        {{}, 24, 8, D3DFMT_UNKNOWN},
    };
    for (const auto& c : cases)
    {
        // Starts from a fresh profile in each round, so the offered list is the only difference
        // between cases.
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        profile.depthStencilFormats = c.offered;
        UseProfile(profile);
        const NiDX9FormatDesc* format = Hal().FindDisplayFormat(D3DFMT_X8R8G8B8);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->ChooseDepthStencilFormat(D3DFMT_X8R8G8B8, c.depthBits, c.stencilBits), c.chosen)
            << c.depthBits << "/" << c.stencilBits << " of " << c.offered.size();
    }
    // Multisampling as the profile offers it; type 0 always works.
    UseProfile(d3d9::ShaderModel3Profile());
    const NiDX9FormatDesc& format = *Hal().FindDisplayFormat(D3DFMT_X8R8G8B8);
    EXPECT_TRUE(format.SupportsMultisample(true, 0, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    EXPECT_TRUE(format.SupportsMultisample(true, 4, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    EXPECT_FALSE(format.SupportsMultisample(true, 3, D3DFMT_X8R8G8B8, D3DFMT_D24S8));
    // The same 4 samples fail here because the depth format must support them as well as the
    // colour format.
    EXPECT_FALSE(format.SupportsMultisample(true, 4, D3DFMT_X8R8G8B8, D3DFMT_D24X4S4));
    // Four levels make 3 the highest quality index, which is the cap expected in the creation test
    // below.
    EXPECT_EQ(format.MultisampleQualityLevels(false, D3DFMT_X8R8G8B8, D3DFMT_D24S8), 4u);
}

// --- creation ------------------------------------------------------------------------------------

TEST_F(Renderer, CreationDerivesThePresentationFromTheArguments)
{
    NiRefPtr<NiDX9Renderer> renderer = Create(Arguments());
    ASSERT_NE(renderer, nullptr);
    // Creation also makes the renderer the current one, with no separate call.
    EXPECT_EQ(NiRenderer::GetRenderer(), renderer.Get());
    EXPECT_STREQ(renderer->GetDriverDescription(), "Recording Adapter SM3 (HAL-PURE MT HWVP)");
    EXPECT_EQ(renderer->GetWidth(), 800u);
    EXPECT_EQ(renderer->GetCapabilityFlags(), 109u | 512u);
    // Released before the table starts, so that the first case does not create a renderer beside
    // this one.
    renderer = nullptr;

    const std::uint32_t fullscreen = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_FULLSCREEN;
    // A row names only the arguments it changes; the others keep their defaults, as the empty
    // braces of the window case do for all of them.
    const struct
    {
        const char* what;
        Arguments arguments;
        D3DFORMAT backBuffer, depth;
        D3DMULTISAMPLE_TYPE samples;
        // The expected numbers are given by position, in this order. A back buffer count of 0
        // becomes 1 and 7 becomes 3. At 1024 by 768 a wish for 72 Hz gives 75, which is 3 away
        // where 60 is 12 away. Mode 0x80000009 carries a 9 in its low bits and ends as quality 3.
        // Left at its default, the interval becomes immediate in a window and one in full screen.
        std::uint32_t quality, swap, count, interval, refresh, flags;
    } cases[] = {
        {"window",
         {},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"4 samples discard even when flip is asked",
         {.swapEffect = 2, .frameBufferMode = 4, .backBufferCount = 0},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_4_SAMPLES,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"lockable back buffer copies",
         {.swapEffect = 3, .frameBufferMode = 1},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_COPY,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         D3DPRESENTFLAG_LOCKABLE_BACKBUFFER},
        {"non-maskable quality is capped",
         {.frameBufferMode = 0x80000009u},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONMASKABLE,
         3,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"16 samples are not offered",
         {.frameBufferMode = 16},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"stencil",
         {.flags = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_STENCIL},
         D3DFMT_X8R8G8B8,
         D3DFMT_D24S8,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"full screen",
         {.width = 1024, .height = 768, .flags = fullscreen, .backBufferCount = 7, .refreshRate = 72},
         D3DFMT_X8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         3,
         D3DPRESENT_INTERVAL_ONE,
         75,
         0},
        {"full screen 16-bit",
         {.flags = fullscreen | NiDX9Renderer::USE_16BITBUFFERS, .presentationInterval = 0},
         D3DFMT_R5G6B5,
         D3DFMT_D16,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
        {"alpha back buffer",
         {.frameBufferFormat = 2},
         D3DFMT_A8R8G8B8,
         D3DFMT_D32,
         D3DMULTISAMPLE_NONE,
         0,
         D3DSWAPEFFECT_DISCARD,
         1,
         D3DPRESENT_INTERVAL_IMMEDIATE,
         0,
         0},
    };
    for (const auto& c : cases)
    {
        renderer = Create(c.arguments);
        ASSERT_NE(renderer, nullptr) << c.what << ": " << NiDX9Renderer::GetLastErrorString();
        // This refers to data inside the renderer, so it must not be used after the release at the
        // end of the round.
        const D3DPRESENT_PARAMETERS& p = renderer->GetPresentParameters();
        EXPECT_EQ(p.BackBufferFormat, c.backBuffer) << c.what;
        EXPECT_EQ(p.AutoDepthStencilFormat, c.depth) << c.what;
        EXPECT_EQ(p.MultiSampleType, c.samples) << c.what;
        EXPECT_EQ(p.MultiSampleQuality, c.quality) << c.what;
        EXPECT_EQ(p.SwapEffect, c.swap) << c.what;
        EXPECT_EQ(p.BackBufferCount, c.count) << c.what;
        EXPECT_EQ(p.PresentationInterval, c.interval) << c.what;
        EXPECT_EQ(p.FullScreen_RefreshRateInHz, c.refresh) << c.what;
        EXPECT_EQ(p.Flags, c.flags) << c.what;
        // Worked out from the flags and not listed in the table, because it depends on
        // USE_FULLSCREEN alone.
        EXPECT_EQ(p.Windowed, !(c.arguments.flags & NiDX9Renderer::USE_FULLSCREEN)) << c.what;
        // The stored arguments keep the interval as it was asked for, while the present parameters
        // hold the value derived from it.
        EXPECT_EQ(renderer->GetCreationArguments().presentationInterval, c.arguments.presentationInterval);
        renderer = nullptr;
    }
}

TEST_F(Renderer, VertexProcessingStepsDownToWhatTheDeviceOffers)
{
    // Pure device and hardware processing need both capability bits. Without the pure bit hardware
    // processing remains, and without either bit it falls to software. The last row has hardware
    // transform but asks for device type 2, which gives mixed processing, so the request counts as
    // well as the capability.
    const struct
    {
        std::uint32_t devCaps;
        std::uint32_t deviceType;
        const char* description;
    } cases[] = {
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE, 0,
         "Recording Adapter SM3 (HAL-PURE MT HWVP)"},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0, "Recording Adapter SM3 (HAL- MT HWVP)"},
        {0, 0, "Recording Adapter SM3 (HAL- MT SWVP)"},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, 2, "Recording Adapter SM3 (HAL- MT MIXVP)"},
    };
    for (const auto& c : cases)
    {
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        // Overwrites the whole field, so the device has no capability bits but those in the row.
        profile.caps.DevCaps = c.devCaps;
        UseProfile(profile);
        Arguments arguments;
        arguments.deviceType = c.deviceType;
        NiRefPtr<NiDX9Renderer> renderer = Create(arguments);
        ASSERT_NE(renderer, nullptr) << c.description;
        EXPECT_STREQ(renderer->GetDriverDescription(), c.description);
    }
}

TEST_F(Renderer, FailuresLeaveTheirReason)
{
    // Applies a change to its own copy of the shader model 3 profile and returns it, so a row can
    // state its one difference in place.
    auto profile = [](auto change)
    {
        D3DCapabilityProfile p = d3d9::ShaderModel3Profile();
        change(p);
        return p;
    };
    const D3DCapabilityProfile sm3 = d3d9::ShaderModel3Profile();
    // The default back buffer is 800 wide. A limit of 640 lets the reference device be found but
    // not created, which separates that failure from the invalid type reported when there is no
    // such device.
    const D3DCapabilityProfile withReference = profile(
        [](D3DCapabilityProfile& p)
        {
            p.referenceDevice = true;
            p.maxBackBufferWidth = 640;
        });
    // The same DEVDESC_REF gives two reasons, depending on whether the profile has a reference
    // device. Keeping only the first eight modes leaves no format for 16-bit full screen, so the
    // format is reported and not the mode.
    const struct
    {
        D3DCapabilityProfile profile;
        Arguments arguments;
        const char* reason;
    } cases[] = {
        {sm3, {.adapter = 1}, "Creation failed: Invalid Adapter"},
        {sm3, {.deviceType = 7}, "Creation failed: Invalid 3D device type"},
        {sm3, {.deviceType = NiDX9Renderer::DEVDESC_REF}, "Creation failed: Invalid 3D device type"},
        {withReference,
         {.deviceType = NiDX9Renderer::DEVDESC_REF},
         "Creation failed: Could not create reference device"},
        {withReference,
         {.deviceType = NiDX9Renderer::DEVDESC_REF_HWVERTEX},
         "Creation failed: Invalid 3D device type"},
        {d3d9::ShaderModel1Profile(),
         {.width = 640,
          .height = 480,
          .flags = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_FULLSCREEN},
         "Creation failed: Could not match desired fullscreen mode"},
        {profile([](D3DCapabilityProfile& p) { p.depthStencilFormats.clear(); }),
         {},
         "Creation failed: Could not find desired depth/stencil format"},
        {profile([](D3DCapabilityProfile& p) { p.modes.resize(8); }),
         {.flags = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_FULLSCREEN |
                   NiDX9Renderer::USE_16BITBUFFERS},
         "Creation failed: Could not find desired framebuffer format"},
        {profile([](D3DCapabilityProfile& p) { p.caps.MaxTextureBlendStages = 1; }),
         {},
         "Creation failed: Device does not support single-pass multi-texture"},
    };
    for (const auto& c : cases)
    {
        UseProfile(c.profile);
        // Clears the text first, so that a reason left by an earlier case cannot satisfy the
        // comparison.
        NiDX9Renderer::SetLastErrorText(nullptr);
        EXPECT_EQ(Create(c.arguments), nullptr) << c.reason;
        EXPECT_STREQ(NiDX9Renderer::GetLastErrorString(), c.reason);
    }
    // A back buffer that no kind of vertex processing can make fails after the last of them.
    UseProfile(profile([](D3DCapabilityProfile& p) { p.maxBackBufferWidth = 640; }));
    NiDX9Renderer::SetLastErrorText(nullptr);
    EXPECT_EQ(Create(Arguments()), nullptr);
    // A failed creation must not leave a half-made renderer registered as the current one.
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);

    // The string is a temporary that ends with this statement, so the setter has to copy the text.
    // Of the 300 characters, 255 are kept.
    NiDX9Renderer::SetLastErrorText(std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(NiDX9Renderer::GetLastErrorString()).size(), 255u);
}
