#include <gtest/gtest.h>

#include <memory>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"

namespace
{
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
} // namespace

TEST(RecordingDirect3D9, OnlyInterfaceVersion32IsMade)
{
    std::unique_ptr<IDirect3D9> d3d(Direct3DCreate9(D3D_SDK_VERSION));
    EXPECT_NE(d3d, nullptr);
    EXPECT_EQ(std::unique_ptr<IDirect3D9>(Direct3DCreate9(31)), nullptr);
}

TEST(RecordingDirect3D9, CreateDeviceRefusesWhatTheProfileLacks)
{
    RecordingDirect3D9 sm1(d3d9::ShaderModel1Profile());
    const std::uint32_t hardware = D3DCREATE_HARDWARE_VERTEXPROCESSING;
    const struct
    {
        const char* what;
        D3DPRESENT_PARAMETERS parameters;
        std::uint32_t flags;
        HRESULT result;
    } cases[] = {
        {"fits", Windowed(1024, 768), hardware, D3D_OK},
        {"too large", Windowed(1280, 1024), hardware, D3DERR_OUTOFVIDEOMEMORY},
        {"no pure device", Windowed(800, 600), hardware | D3DCREATE_PUREDEVICE, D3DERR_NOTAVAILABLE},
        {"two kinds of vertex processing", Windowed(800, 600), hardware | D3DCREATE_MIXED_VERTEXPROCESSING,
         D3DERR_INVALIDCALL},
        {"16-bit window on a 32-bit desktop",
         []
         {
             auto p = Windowed(800, 600);
             p.BackBufferFormat = D3DFMT_R5G6B5;
             return p;
         }(),
         hardware, D3DERR_NOTAVAILABLE},
        {"full screen in a listed mode",
         []
         {
             auto p = Windowed(800, 600);
             p.Windowed = false;
             return p;
         }(),
         hardware, D3D_OK},
        {"full screen in a mode not listed",
         []
         {
             auto p = Windowed(640, 480);
             p.Windowed = false;
             return p;
         }(),
         hardware, D3DERR_INVALIDCALL},
        {"4 samples",
         []
         {
             auto p = Windowed(800, 600);
             p.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
             return p;
         }(),
         hardware, D3DERR_INVALIDCALL},
    };
    for (const auto& c : cases)
    {
        D3DPRESENT_PARAMETERS parameters = c.parameters;
        IDirect3DDevice9* device = nullptr;
        EXPECT_EQ(sm1.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, c.flags, &parameters, &device), c.result)
            << c.what;
        EXPECT_EQ(device != nullptr, c.result == D3D_OK) << c.what;
        delete device;
    }

    // Too many back buffers: the count is lowered and the call fails, so a retry can work.
    D3DPRESENT_PARAMETERS parameters = Windowed(800, 600);
    parameters.BackBufferCount = 5;
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(sm1.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, hardware, &parameters, &device),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(parameters.BackBufferCount, 3u);
    EXPECT_EQ(sm1.CreateDevice(0, D3DDEVTYPE_HAL, nullptr, hardware, &parameters, &device), D3D_OK);
    delete device;
    // No reference device in this profile, and no second adapter.
    D3DCAPS9 caps;
    EXPECT_EQ(sm1.GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(sm1.GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
}

TEST(RecordingDirect3D9, DeviceAnswersFromTheProfileAndRecordsItsCalls)
{
    RecordingDirect3D9 sm3(d3d9::ShaderModel3Profile());
    D3DPRESENT_PARAMETERS parameters = Windowed(800, 600);
    IDirect3DDevice9* made = nullptr;
    ASSERT_EQ(sm3.CreateDevice(0, D3DDEVTYPE_HAL, nullptr,
                               D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE, &parameters,
                               &made),
              D3D_OK);
    std::unique_ptr<RecordingDevice> device(static_cast<RecordingDevice*>(made));
    EXPECT_EQ(parameters.BackBufferCount, 1u);

    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.PixelShaderVersion, D3DPS_VERSION(3, 0));
    EXPECT_EQ(caps.DeviceType, D3DDEVTYPE_HAL);
    D3DVIEWPORT9 viewport;
    ASSERT_EQ(device->GetViewport(&viewport), D3D_OK);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 600u);
    viewport.X = 10;
    viewport.Width = 100;
    device->SetViewport(&viewport);
    EXPECT_EQ(device->GetViewport(nullptr), D3DERR_INVALIDCALL);
    const std::vector<std::string> expected = {"GetDeviceCaps", "GetViewport", "SetViewport 10 0 100 600",
                                               "GetViewport"};
    EXPECT_EQ(device->GetCalls(), expected);
}
