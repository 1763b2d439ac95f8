/*
 * Checks a Direct3D 9 adapter that answers from a capability profile and writes down the calls
 * made to it. The tests build an adapter from a profile, sometimes with a fault plan, ask it for
 * devices or format support, and compare the HRESULT codes. Most device requests go through
 * TryCreate, which releases what it gets, so one adapter can serve a run of cases. The transcript
 * mode is a default shared by the whole process, so the test that changes it puts it back. The
 * last test compares the recorded text with a golden file.
 */
#include <gtest/gtest.h>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "tests/support/GoldenFile.h"

namespace
{
// Base request that the cases alter one field at a time. The D24S8 depth buffer matters: the fault
// plan test refuses that format and expects this request to fail for it. The discard swap effect
// is the one Direct3D 9 requires for multisampling, so the sample count case is not refused for
// lack of it.
D3DPRESENT_PARAMETERS Windowed(std::uint32_t width, std::uint32_t height)
{
    D3DPRESENT_PARAMETERS p;
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = true;
    p.EnableAutoDepthStencil = true;
    p.AutoDepthStencilFormat = D3DFMT_D24S8;
    return p;
}

using Adapter = d3d9::UniquePtr<RecordingDirect3D9>;

// Gives the caller an adapter of its own, so used-up faults and recorded calls do not carry over.
// Without a second argument the fault plan keeps its defaults.
Adapter MakeAdapter(const D3DCapabilityProfile& profile, const D3DFaultPlan& faults = {})
{
    return Adapter(new RecordingDirect3D9(profile, faults));
}

// Takes the parameters by value because CreateDevice may write to them, as it does when it lowers
// a back buffer count; the caller's copy stays fit for the next case. It also checks that a device
// comes back exactly when the result is D3D_OK.
HRESULT TryCreate(RecordingDirect3D9& adapter, D3DDEVTYPE type, std::uint32_t flags,
                  D3DPRESENT_PARAMETERS parameters)
{
    // Starts as null so that the check below can tell a failed call from one that handed out a
    // device.
    IDirect3DDevice9* device = nullptr;
    const HRESULT result = adapter.CreateDevice(0, type, nullptr, flags, &parameters, &device);
    EXPECT_EQ(device != nullptr, result == D3D_OK);
    if (device)
        device->Release();
    return result;
}

constexpr std::uint32_t kHardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
// Direct3D 9 accepts the pure flag only together with hardware vertex processing, so both bits are
// set.
constexpr std::uint32_t kPure = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING;
constexpr std::uint32_t kMixed = D3DCREATE_MIXED_VERTEXPROCESSING;
constexpr std::uint32_t kSoftware = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
} // namespace

TEST(RecordingDirect3D9, OnlyInterfaceVersion32IsMade)
{
    d3d9::UniquePtr<IDirect3D9> d3d(Direct3DCreate9(D3D_SDK_VERSION));
    EXPECT_NE(d3d, nullptr);
    EXPECT_EQ(d3d9::UniquePtr<IDirect3D9>(Direct3DCreate9(31)), nullptr);
}

TEST(RecordingDirect3D9, MadeObjectsCountUntilTextIsAsked)
{
    // The order matters: the first pass sets nothing and so tests the initial default, Counting.
    // Only the second pass switches the default to Text, before it makes a new adapter. The device
    // made by that adapter must follow the same mode.
    for (const auto mode : {D3DTranscript::Mode::Counting, D3DTranscript::Mode::Text})
    {
        if (mode == D3DTranscript::Mode::Text)
            d3d9::SetDefaultTranscriptMode(mode);
        d3d9::UniquePtr<IDirect3D9> d3d(Direct3DCreate9(D3D_SDK_VERSION));
        // The interface has no transcript, so the cast relies on Direct3DCreate9 returning the
        // recording class.
        auto& adapter = static_cast<RecordingDirect3D9&>(*d3d);
        EXPECT_EQ(adapter.Transcript().GetMode(), mode);
        D3DPRESENT_PARAMETERS p = Windowed(640, 480);
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, kHardware, &p, &made), D3D_OK);
        d3d9::UniquePtr<RecordingDevice> device(static_cast<RecordingDevice*>(made));
        EXPECT_EQ(device->Transcript().GetMode(), mode);
        // The text holds one entry, the CreateDevice call, in Text mode and none in Counting mode.
        // The call counter reads 1 in both.
        EXPECT_EQ(adapter.GetTranscript().size(), mode == D3DTranscript::Mode::Text ? 1u : 0u);
        EXPECT_EQ(adapter.Transcript().GetCallCount(D3DTranscript::Call::CreateDevice), 1u);
    }
    // Tests that run later in this process would otherwise make adapters that keep text.
    d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
}

TEST(RecordingDirect3D9, CreateDeviceRefusesWhatTheProfileLacks)
{
    // One adapter serves the whole table, since TryCreate releases a device before the next row
    // asks for its own.
    Adapter sm1 = MakeAdapter(d3d9::ShaderModel1Profile());
    auto with = [](auto change)
    {
        D3DPRESENT_PARAMETERS p = Windowed(800, 600);
        change(p);
        return p;
    };
    const struct
    {
        const char* what;
        D3DPRESENT_PARAMETERS parameters;
        std::uint32_t flags;
        HRESULT result;
    } cases[] = {
        {"fits", Windowed(1024, 768), kHardware, D3D_OK},
        {"too large", Windowed(1280, 1024), kHardware, D3DERR_OUTOFVIDEOMEMORY},
        {"no pure device", Windowed(800, 600), kPure, D3DERR_NOTAVAILABLE},
        {"two kinds of vertex processing", Windowed(800, 600), kHardware | kMixed, D3DERR_INVALIDCALL},
        {"16-bit window on a 32-bit desktop", with([](auto& p) { p.BackBufferFormat = D3DFMT_R5G6B5; }),
         kHardware, D3DERR_NOTAVAILABLE},
        {"full screen in a listed mode", with([](auto& p) { p.Windowed = false; }), kHardware, D3D_OK},
        {"full screen in a mode not listed",
         with(
             [](auto& p)
             {
                 // 640x480 is smaller than the 1024x768 window accepted above, so the refusal
                 // comes from the list of full screen modes and not from size. The row before
                 // stays at 800x600, which is listed.
                 p.Windowed = false;
                 p.BackBufferWidth = 640;
                 p.BackBufferHeight = 480;
             }),
         kHardware, D3DERR_INVALIDCALL},
        {"4 samples", with([](auto& p) { p.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES; }), kHardware,
         D3DERR_INVALIDCALL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryCreate(*sm1, D3DDEVTYPE_HAL, c.flags, c.parameters), c.result) << c.what;

    // Too many back buffers: the count is lowered and the call fails, so a retry can work.
    D3DPRESENT_PARAMETERS parameters = Windowed(800, 600);
    parameters.BackBufferCount = 5;
    IDirect3DDevice9* device = nullptr;
    // Calls CreateDevice directly because TryCreate works on a copy and would hide the lowered
    // count. The struct goes in with 5, comes back with 3, and the second call passes it on
    // unchanged.
    EXPECT_EQ(sm1->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, kHardware, &parameters, &device),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(parameters.BackBufferCount, 3u);
    EXPECT_EQ(sm1->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, kHardware, &parameters, &device), D3D_OK);
    device->Release();
    // No reference device in this profile, and no second adapter.
    D3DCAPS9 caps;
    // The two failures have different codes: a device type the profile lacks is not available,
    // while an adapter index past the only one, 0, is an invalid call.
    EXPECT_EQ(sm1->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(sm1->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
}

TEST(RecordingDirect3D9, ProfilesOfferTheirKindsOfVertexProcessing)
{
    const struct
    {
        D3DCapabilityProfile profile;
        // The rows fill these four in this order, so a new kind has to be added to the rows and to
        // the checks below in step.
        HRESULT pure, hardware, mixed, software;
    } cases[] = {
        {d3d9::ShaderModel3Profile(), D3D_OK, D3D_OK, D3D_OK, D3D_OK},
        {d3d9::FixedFunctionProfile(), D3DERR_NOTAVAILABLE, D3D_OK, D3D_OK, D3D_OK},
        {d3d9::MixedVertexProcessingProfile(), D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE, D3D_OK, D3D_OK},
    };
    for (const auto& c : cases)
    {
        Adapter adapter = MakeAdapter(c.profile);
        const D3DPRESENT_PARAMETERS p = Windowed(800, 600);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kPure, p), c.pure) << c.profile.name;
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware, p), c.hardware) << c.profile.name;
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kMixed, p), c.mixed) << c.profile.name;
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kSoftware, p), c.software) << c.profile.name;
    }
    // The fixed-function card has two stages and no shaders.
    D3DCAPS9 caps;
    // The adapter is a temporary that is gone after this statement; caps is the caller's own
    // struct and is read afterwards.
    ASSERT_EQ(MakeAdapter(d3d9::FixedFunctionProfile())->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureBlendStages, 2u);
    EXPECT_EQ(caps.MaxSimultaneousTextures, 2u);
    EXPECT_EQ(caps.VertexShaderVersion, 0u);
    EXPECT_EQ(caps.PixelShaderVersion, 0u);
}

TEST(RecordingDirect3D9, FaultPlanRefusesDevicesAndFormats)
{
    const D3DPRESENT_PARAMETERS p = Windowed(800, 600);
    {
        D3DFaultPlan faults;
        // The plan counts attempts: two identical requests fail, and the third, unchanged,
        // succeeds.
        faults.deviceFailures = 2;
        Adapter adapter = MakeAdapter(d3d9::ShaderModel3Profile(), faults);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware, p), D3DERR_NOTAVAILABLE);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware, p), D3DERR_NOTAVAILABLE);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware, p), D3D_OK);
    }
    {
        // Refusing pure, hardware and mixed leaves software processing, as on a card without
        // transform and lighting.
        D3DFaultPlan faults;
        // In the Direct3D 9 headers this mask is 0x10 | 0x40 | 0x80 = 0xD0. Software processing is
        // 0x20 and shares no bit with it, so that request still passes.
        faults.refusedBehaviorFlags = D3DCREATE_PUREDEVICE | kHardware | kMixed;
        Adapter adapter = MakeAdapter(d3d9::ShaderModel3Profile(), faults);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kPure, p), D3DERR_NOTAVAILABLE);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kMixed, p), D3DERR_NOTAVAILABLE);
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kSoftware, p), D3D_OK);
    }
    {
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        // With HAL devices refused below, the reference type is the one left for creating a
        // device, which lets the depth format be tested apart from the device type.
        profile.referenceDevice = true;
        D3DFaultPlan faults;
        faults.refusedDeviceTypes = {D3DDEVTYPE_HAL};
        faults.refusedFormats = {D3DFMT_A8R8G8B8};
        faults.refusedDepthFormats = {D3DFMT_D24S8};
        faults.refusedMultiSampleFormats = {D3DFMT_X8R8G8B8};
        Adapter adapter = MakeAdapter(profile, faults);
        // Refusing the HAL type stops its creation only; the format queries below still name HAL,
        // and some of them succeed.
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware, p), D3DERR_NOTAVAILABLE);
        EXPECT_EQ(adapter->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                             D3DRTYPE_SURFACE, D3DFMT_A8R8G8B8),
                  D3DERR_NOTAVAILABLE);
        // X8R8G8B8 is refused for multisampling, yet still passes as a plain render target.
        EXPECT_EQ(adapter->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                             D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8),
                  D3D_OK);
        EXPECT_EQ(adapter->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
                                                  D3DFMT_D24S8),
                  D3DERR_NOTAVAILABLE);
        EXPECT_EQ(
            adapter->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16),
            D3D_OK);
        EXPECT_EQ(adapter->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                      D3DMULTISAMPLE_2_SAMPLES, nullptr),
                  D3DERR_NOTAVAILABLE);
        // No sampling at all stays possible.
        EXPECT_EQ(adapter->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true,
                                                      D3DMULTISAMPLE_NONE, nullptr),
                  D3D_OK);
        // The refused depth format also refuses a device that asks for it.
        D3DPRESENT_PARAMETERS withDepth = p;
        // Creation reports the refused depth format as an invalid call, whereas
        // CheckDepthStencilMatch reported it as not available. With D16 the same request succeeds.
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_REF, kSoftware, withDepth), D3DERR_INVALIDCALL);
        withDepth.AutoDepthStencilFormat = D3DFMT_D16;
        EXPECT_EQ(TryCreate(*adapter, D3DDEVTYPE_REF, kSoftware, withDepth), D3D_OK);
    }
}

TEST(RecordingDirect3D9, RecordsEveryCall)
{
    // The results below are ignored on purpose, because the golden text is the only check. Adding,
    // removing or reordering a call here means updating adapter.txt.
    Adapter adapter = MakeAdapter(d3d9::ShaderModel1Profile());
    adapter->GetAdapterCount();
    D3DDISPLAYMODE mode;
    adapter->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &mode);
    adapter->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 9, &mode);
    adapter->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                               D3DFMT_D24S8);
    // Asks for a pure device, which this profile does not offer, and then for a hardware one, so
    // both a refused and a granted creation are exercised.
    TryCreate(*adapter, D3DDEVTYPE_HAL, kPure | D3DCREATE_MULTITHREADED, Windowed(800, 600));
    TryCreate(*adapter, D3DDEVTYPE_HAL, kHardware | D3DCREATE_MULTITHREADED, Windowed(800, 600));
    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "adapter.txt", adapter->GetTranscript()));
}
