/*
 * Drives a Direct3D 9 style device that runs on OpenGL and checks what it returns, and what it
 * draws, against Direct3D's rules. The main fixture selects OpenGL, creates a small windowless
 * device and goes back to the recording device afterwards; a second fixture builds on it with a
 * larger target texture and a sprite for the 2D utility layer. Most drawing tests follow one path:
 * fill buffers or textures through locks, set states, draw between BeginScene and EndScene, then
 * lock the target and compare single pixels with expected colours. Device state lasts from one
 * draw to the next, so the order of calls within a test matters and helpers leave states behind
 * that later steps build on. The tests without a fixture check shader text handling and capability
 * profiles and need no OpenGL context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/GlslPrelude.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/fonts/Gdi.h"
#include "tests/platform/d3d9/DeviceStates.h"

namespace gldevicetest
{
namespace
{
// Side of the square back buffer. The probes count on 64: (63, 63) is the last pixel, and a
// quarter of the width is 16 pixels.
constexpr std::uint32_t kSize = 64;

// Channels are signed so that -1 can stand for a failed read and a difference in ExpectNear cannot
// wrap around.
struct Rgb
{
    int r, g, b;
};

// Pixel probes allow a few levels: rasterisers differ.
void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const char* where)
{
    // Non-fatal checks, one for each channel, so a wrong colour reports each channel that is off
    // together with the place it was probed.
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// A pre-transformed, textured vertex in pixels.
struct ScreenVertex
{
    // The order of the members is the order the vertex format prescribes: position with rhw, then
    // the texture coordinates. An rhw of 1 means no perspective.
    float x, y, z, rhw;
    float u, v;
};
// Must describe ScreenVertex byte for byte: 16 bytes of position and rhw plus 8 bytes for one pair
// of coordinates make the stride of 24.
constexpr std::uint32_t kScreenFvf = D3DFVF_XYZRHW | D3DFVF_TEX1;

// Position and normal, 24 bytes, matching D3DFVF_XYZ | D3DFVF_NORMAL. Tests that are not about
// lighting use it as well and leave the normal at whatever is handy; the shader tests read just
// the position and step over the rest by the stride.
struct LitVertex
{
    float x, y, z;
    float nx, ny, nz;
};

// A headless 64 x 64 OpenGL device with a D24S8 depth surface; skipped when this machine
// cannot make an OpenGL 2.1 context.
class GlDevice : public testing::Test
{
protected:
    // A skip or a failed ASSERT in here keeps the test body from running, so a body can take a
    // working device for granted. TearDown still runs, with whichever pointers were set by then.
    void SetUp() override
    {
        std::string why;
        if (!d3d9::UseOpenGL(nullptr, &why))
            GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
        // Comes after UseOpenGL, which selects the kind of device made from here on.
        d3d.reset(Direct3DCreate9(D3D_SDK_VERSION));
        ASSERT_TRUE(d3d);
        parameters.BackBufferWidth = kSize;
        parameters.BackBufferHeight = kSize;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = true;
        parameters.EnableAutoDepthStencil = true;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        // CreateDevice takes the parameters by a pointer it may write through. Handing it a copy
        // keeps the fixture's set unchanged for tests that create a second device or call Reset.
        D3DPRESENT_PARAMETERS p = parameters;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
                  D3D_OK);
        // Takes over the reference CreateDevice handed out, so TearDown's reset is what gives it
        // back.
        device.reset(made);
    }

    void TearDown() override
    {
        // The device goes before the object that made it, and the switch back to the recording
        // device comes last, when nothing made under OpenGL is held here any more. After a skipped
        // SetUp both pointers are null and the resets do nothing.
        device.reset();
        d3d.reset();
        d3d9::UseRecordingDevice();
    }

    // The pixel at (x, y), rows counted from the top, of a surface (the current target
    // when null).
    Rgb Pixel(std::uint32_t x, std::uint32_t y, IDirect3DSurface9* surface = nullptr)
    {
        // Holds the reference that GetRenderTarget adds until the pixel has been read. With a
        // surface passed in it stays empty, and the caller's reference is left alone.
        d3d9::UniquePtr<IDirect3DSurface9> target;
        if (!surface)
        {
            IDirect3DSurface9* current = nullptr;
            EXPECT_EQ(device->GetRenderTarget(0, &current), D3D_OK);
            target.reset(current);
            surface = current;
        }
        // A failed lock gives -1 in each channel, a value that no byte read from a surface can
        // have.
        D3DLOCKED_RECT locked;
        if (surface->LockRect(&locked, nullptr, 0) != D3D_OK)
            return {-1, -1, -1};
        // Four bytes a pixel are assumed, so this suits the 32-bit colour formats but not the
        // float targets. Rows are stepped by the pitch, which may exceed width x 4: pixel (2, 60)
        // starts at 60 x pitch + 8.
        const auto* at = static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4;
        // A 32-bit colour lies in memory as blue, green, red, alpha, so red is the third byte.
        const Rgb rgb{at[2], at[1], at[0]};
        surface->UnlockRect();
        return rgb;
    }

    // Copies the vertices into a new managed buffer and passes its ownership to the caller, who
    // keeps it alive until the draws from it are done. The buffer names no vertex format of its
    // own (the 0 for FVF); the test sets a format or a declaration that fits Vertex.
    template <class Vertex> d3d9::UniquePtr<IDirect3DVertexBuffer9> Buffer(const std::vector<Vertex>& vertices)
    {
        IDirect3DVertexBuffer9* made = nullptr;
        const auto bytes = static_cast<std::uint32_t>(vertices.size() * sizeof(Vertex));
        EXPECT_EQ(device->CreateVertexBuffer(bytes, 0, 0, D3DPOOL_MANAGED, &made, nullptr), D3D_OK);
        void* data = nullptr;
        // Offset 0 and size 0 lock the whole buffer.
        EXPECT_EQ(made->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, vertices.data(), bytes);
        made->Unlock();
        return d3d9::UniquePtr<IDirect3DVertexBuffer9>(made);
    }

    // A 2 x 2 texture: red, green on top, blue, white below.
    d3d9::UniquePtr<IDirect3DTexture9> Checker()
    {
        // Managed and without special usage, so it can be locked directly for filling. The probes
        // rely on the texel order: with coordinates (0, 0) at the top left, red covers u and v
        // below 0.5.
        IDirect3DTexture9* made = nullptr;
        EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(made->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const std::uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
        // Copies row by row because the pitch may be wider than the 8 bytes of two texels; row 1
        // takes its texels from index 2 on.
        for (int row = 0; row < 2; ++row)
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + row * locked.Pitch, texels + row * 2, 8);
        made->UnlockRect(0);
        return d3d9::UniquePtr<IDirect3DTexture9>(made);
    }

    // Draws a textured quad over the whole target (two triangles, clockwise on the screen).
    void DrawScreenQuad(IDirect3DBaseTexture9* texture)
    {
        // Corners at 0 and 64 cover pixels 0 to 63 exactly: Direct3D 9 puts the centre of pixel 0
        // at coordinate 0, on the quad's left and top edge, which counts as covered, while the
        // right and bottom edges do not.
        const float w = static_cast<float>(kSize);
        auto quad = Buffer<ScreenVertex>({{0, 0, 0.5f, 1, 0, 0},
                                          {w, 0, 0.5f, 1, 1, 0},
                                          {0, w, 0.5f, 1, 0, 1},
                                          {w, w, 0.5f, 1, 1, 1}});
        // The states set from here on stay after the call: stage 0 selecting its texture, lighting
        // and depth test off, kScreenFvf as the format. Callers build on them, and must set
        // anything different after this call, not before it.
        device->SetTexture(0, texture);
        // Selecting the first argument shows the texel as it is, so the probes need not reckon
        // with a vertex colour.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_ZENABLE, 0);
        device->SetFVF(kScreenFvf);
        device->SetStreamSource(0, quad.get(), 0, sizeof(ScreenVertex));
        // A failed ASSERT leaves just this helper; the calling test goes on to its probes.
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        device->EndScene();
    }

    // The parameters the device was created with, kept so that Reset can be asked for the same
    // back buffer or a changed one.
    D3DPRESENT_PARAMETERS parameters;
    // Declared before the device, so that it is destroyed after it even where TearDown did not get
    // to release them.
    d3d9::UniquePtr<IDirect3D9> d3d;
    d3d9::UniquePtr<IDirect3DDevice9> device;
};

// Checks fixed promises of the profile on a live device. Values that depend on the context are
// checked as a bound, such as at most 8 simultaneous textures.
TEST_F(GlDevice, AnswersFromTheGl21Profile)
{
    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    // The low word holds the version as major and minor byte, 0x0200 for 2.0; the high word marks
    // the shader kind and is masked away.
    EXPECT_EQ(caps.VertexShaderVersion & 0xFFFF, 0x0200u);
    EXPECT_EQ(caps.PixelShaderVersion & 0xFFFF, 0x0200u);
    EXPECT_EQ(caps.MaxVertexShaderConst, 256u);
    EXPECT_EQ(caps.MaxVertexBlendMatrices, 4u);
    EXPECT_EQ(caps.NumSimultaneousRTs, 1u);
    EXPECT_LE(caps.MaxSimultaneousTextures, 8u);
    // Two samples is the smallest multisample type with a sample count, and it is refused.
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, true, D3DMULTISAMPLE_2_SAMPLES,
                                              nullptr),
              D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                     D3DFMT_D24S8),
              D3D_OK);
    // The recording device carries the same profile for tests without OpenGL.
    EXPECT_EQ(d3d9::Gl21Profile().caps.MaxVertexShaderConst, caps.MaxVertexShaderConst);
    EXPECT_EQ(d3d9::Gl21Profile().name, "gl21");
}

// A new device answers the starting values the recording device answers; a state reads back
// what was set, and a reset brings the starting values back.
TEST_F(GlDevice, StatesReadBackAsSetAndStartAsOnTheRecordingDevice)
{
    // Made with the shader model 3 profile, so the comparison also shows that the starting states
    // do not depend on which profile a device carries.
    d3d9::UniquePtr<IDirect3D9> recording(new RecordingDirect3D9(d3d9::ShaderModel3Profile()));
    D3DPRESENT_PARAMETERS p = parameters;
    IDirect3DDevice9* made = nullptr;
    ASSERT_EQ(
        recording->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
        D3D_OK);
    d3d9::UniquePtr<IDirect3DDevice9> other(made);
    // Taken before anything is set, since it serves twice: against the recording device now and
    // against the device after Reset at the end. Bound objects are compared by address, which can
    // agree between two devices because nothing is bound yet and the addresses are null.
    const std::map<std::string, std::uintptr_t> starting = d3dstates::DeviceStates(*device);
    for (const auto& [name, value] : d3dstates::DeviceStates(*other))
    {
        const auto found = starting.find(name);
        // Fatal, because the next line reads through the iterator and must not do so at the end of
        // the map.
        ASSERT_NE(found, starting.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }

    // The changes go to different stages and units (texture 0, stage 3, sampler 5), so a value
    // stored under the wrong number shows up as a difference.
    d3d9::UniquePtr<IDirect3DTexture9> texture = Checker();
    device->SetTexture(0, texture.get());
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(3, D3DTSS_COLOROP, D3DTOP_ADD);
    device->SetSamplerState(5, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    device->SetFVF(kScreenFvf);
    // The expected map is the starting one with just the changed entries replaced. Comparing whole
    // maps therefore also shows that no other state moved; for one, the vertex declaration must
    // still read as it did at the start after SetFVF.
    std::map<std::string, std::uintptr_t> changed = starting;
    // DeviceStates reads the texture through an IDirect3DBaseTexture9 pointer, so the address is
    // taken through the same base type; a plain cast of the derived pointer need not give the same
    // number.
    changed["texture 0"] =
        reinterpret_cast<std::uintptr_t>(static_cast<IDirect3DBaseTexture9*>(texture.get()));
    changed["render " + std::to_string(D3DRS_CULLMODE)] = D3DCULL_NONE;
    changed["stage 3 " + std::to_string(D3DTSS_COLOROP)] = D3DTOP_ADD;
    changed["sampler 5 " + std::to_string(D3DSAMP_ADDRESSV)] = D3DTADDRESS_CLAMP;
    changed["fvf"] = kScreenFvf;
    EXPECT_EQ(d3dstates::DeviceStates(*device), changed);

    // Gives up the test's own reference, but the texture is not unbound from the device. The
    // comparison after Reset expects texture 0 to read as null again, so Reset has to drop the
    // binding itself.
    texture.reset();
    // The copy has been through CreateDevice, so it is filled afresh.
    p = parameters;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(d3dstates::DeviceStates(*device), starting);
}

TEST_F(GlDevice, ClearsTheViewportAndRectanglesWithRowsTopFirst)
{
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0), D3D_OK);
    // Left, top, right, bottom, with right and bottom outside: columns 0 to 15 and rows 0 to 7.
    const D3DRECT top{0, 0, 16, 8};
    ASSERT_EQ(device->Clear(1, &top, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0), D3D_OK);
    ExpectNear(Pixel(32, 32), {0x80, 0x80, 0x80}, 2, "background");
    ExpectNear(Pixel(2, 2), {255, 0, 0}, 2, "top-left rectangle");
    // OpenGL counts rows from the bottom. Without the conversion the red rectangle would cover
    // rows 56 to 63 and this probe would hit it.
    ExpectNear(Pixel(2, 60), {0x80, 0x80, 0x80}, 2, "bottom-left");
    // A stencil clear needs a stencil surface; a depth outside 0..1 is refused.
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 2.0f, 0), D3DERR_INVALIDCALL);
}

TEST_F(GlDevice, FixedFunctionQuadShowsItsTexelsWhereDirect3DPutsThem)
{
    auto texture = Checker();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    DrawScreenQuad(texture.get());
    // The quad stretches each texel over 32 x 32 pixels. Pixel (8, 8) is at u = v = 8 / 64 =
    // 0.125, in the red texel, and (56, 8) has u = 0.875, in the green one.
    ExpectNear(Pixel(8, 8), {255, 0, 0}, 8, "top-left texel");
    ExpectNear(Pixel(56, 8), {0, 255, 0}, 8, "top-right texel");
    ExpectNear(Pixel(8, 56), {0, 0, 255}, 8, "bottom-left texel");
    // Pixel centres: the quad's edge pixels are covered, nothing spills.
    ExpectNear(Pixel(0, 0), {255, 0, 0}, 8, "corner pixel");
    ExpectNear(Pixel(63, 63), {255, 255, 255}, 8, "opposite corner pixel");
}

TEST_F(GlDevice, StagesWithoutTextureReadWhiteAndTheFactorIsTheConstant)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // As bytes the factor is red 0x20, green 0x40, blue 0x60, three different values, so swapped
    // channels would show.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF204060u);
    // Can be set ahead of DrawScreenQuad, which changes the operation and the first argument but
    // leaves the second argument alone.
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    DrawScreenQuad(nullptr);
    ExpectNear(Pixel(20, 20), {255, 255, 255}, 2, "white stand-in texture");
    // With the unbound texture reading 1.0, texture x factor x 2 gives 0x40, 0x80, 0xC0.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
    // Draws by hand, since DrawScreenQuad would set the operation back to selecting the first
    // argument. Its format and its first argument are still in place.
    const float w = static_cast<float>(kSize);
    auto quad = Buffer<ScreenVertex>(
        {{0, 0, 0.5f, 1, 0, 0}, {w, 0, 0.5f, 1, 1, 0}, {0, w, 0.5f, 1, 0, 1}, {w, w, 0.5f, 1, 1, 1}});
    // The buffer of the earlier quad went out of scope inside DrawScreenQuad, so the stream needs
    // one of its own again.
    device->SetStreamSource(0, quad.get(), 0, sizeof(ScreenVertex));
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    ExpectNear(Pixel(20, 20), {0x40, 0x80, 0xC0}, 3, "white times the factor, twice");
}

TEST_F(GlDevice, LitFaceIsBrighterThanTheFaceAwayFromTheLight)
{
    // Depth is cleared too, because this test leaves the depth test as the device starts with it;
    // the quads at 0.5 pass against a buffer cleared to 1.0.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // Two quads side by side in clip space (identity transforms), clockwise: the left one
    // faces the viewer and the light, the right one faces away.
    auto quads = Buffer<LitVertex>({{-1, 1, 0.5f, 0, 0, -1},
                                    {0, 1, 0.5f, 0, 0, -1},
                                    {-1, -1, 0.5f, 0, 0, -1},
                                    {0, -1, 0.5f, 0, 0, -1},
                                    {0, 1, 0.5f, 0, 0, 1},
                                    {1, 1, 0.5f, 0, 0, 1},
                                    {0, -1, 0.5f, 0, 0, 1},
                                    {1, -1, 0.5f, 0, 0, 1}});
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    // The direction is the way the light travels. A normal of (0, 0, -1) against it gives a dot
    // product of 1, full brightness; (0, 0, 1) gives -1, which counts as no light.
    light.Direction = {0, 0, 1};
    D3DMATERIAL9 material;
    material.Diffuse = {1, 1, 1, 1};
    // Lights are addressed by number, and 7 need not follow on any lower one.
    device->SetLight(7, &light);
    device->LightEnable(7, true);
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_LIGHTING, 1);
    // Both quads are wound alike and differ in their normals. With culling off, a dark right half
    // comes from the lighting and not from a face left out.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // Takes the colour that lighting computed for the vertex, with no texture involved.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    device->SetStreamSource(0, quads.get(), 0, sizeof(LitVertex));
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
    device->EndScene();
    // Clip space -1 to 1 spans 64 pixels, so column 16 is x = -0.5, the middle of the left quad,
    // and column 48 the middle of the right one.
    const Rgb lit = Pixel(16, 32);
    const Rgb unlit = Pixel(48, 32);
    // Wide bounds: the test asks which face is lit, not for the exact shade.
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(unlit.r, 30);
    // Past the buffer's end is refused, not read.
    device->BeginScene();
    // A strip of two triangles reads four vertices. From vertex 6 on these are 6 to 9, but the
    // buffer ends with vertex 7.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 6, 2), D3DERR_INVALIDCALL);
    device->EndScene();
}

TEST_F(GlDevice, BlendedVerticesFollowTheirWeightedWorldMatrices)
{
    // Three weights after each position, as skinned partitions are packed; the fourth
    // matrix takes what the three leave.
    struct BlendVertex
    {
        // 24 bytes in the order D3DFVF_XYZB3 prescribes: the position, then three floats of
        // weight. The last weight is not stored but comes out as 1 minus their sum: {1, 0, 0}
        // leaves 0 for matrix 3, {0, 0, 0} leaves 1.
        float x, y, z;
        float weights[3];
    };
    // A quad over the left half in clip space, clockwise: its left corners wholly on world
    // matrix 0, its right ones on matrix 3, which moves them to the right edge.
    auto quad = Buffer<BlendVertex>({{-1, 1, 0.5f, {1, 0, 0}},
                                     {0, 1, 0.5f, {0, 0, 0}},
                                     {-1, -1, 0.5f, {1, 0, 0}},
                                     {0, -1, 0.5f, {0, 0, 0}}});
    D3DMATRIX identity{};
    for (int i = 0; i < 4; ++i)
        identity.m[i][i] = 1.0f;
    D3DMATRIX crushed{}; // on a matrix of weight 0 nothing depends
    D3DMATRIX moved = identity;
    // Direct3D multiplies row vectors from the left, so the fourth row holds the translation and
    // m[3][0] is the shift in x. A right corner at x = 0 ends at x = 1.
    moved.m[3][0] = 1.0f;
    device->SetTransform(D3DTS_WORLDMATRIX(0), &identity);
    device->SetTransform(D3DTS_WORLDMATRIX(1), &crushed);
    device->SetTransform(D3DTS_WORLDMATRIX(2), &crushed);
    // The fourth world matrix, the last one that MaxVertexBlendMatrices = 4 allows for a vertex.
    EXPECT_EQ(device->SetTransform(D3DTS_WORLDMATRIX(3), &moved), D3D_OK);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // The colour comes from the texture factor alone, since these vertices carry neither colour
    // nor texture coordinates.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00u);
    device->SetFVF(D3DFVF_XYZB3);
    device->SetStreamSource(0, quad.get(), 0, sizeof(BlendVertex));

    // The same buffer is drawn with blending and then without. Unblended, world matrix 0, the
    // identity, places each vertex and the weights are ignored, so the quad keeps to the left
    // half.
    const struct
    {
        std::uint32_t blend;
        Rgb right;
    } cases[] = {{D3DVBF_3WEIGHTS, {0, 255, 0}}, {D3DVBF_DISABLE, {0, 0, 0}}};
    for (const auto& c : cases)
    {
        // Cleared for each case, or the green of the blended draw would still stand in the right
        // half when the unblended one is probed.
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
        device->SetRenderState(D3DRS_VERTEXBLEND, c.blend);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        device->EndScene();
        // Green in both cases: the left corners hang wholly on the identity matrix, so this half
        // is covered with or without blending.
        ExpectNear(Pixel(8, 32), {0, 255, 0}, 2, "the left half");
        ExpectNear(Pixel(56, 32), c.right, 2, c.blend ? "stretched over the right half" : "unblended");
    }
}

TEST_F(GlDevice, IndexedDrawsCheckTheIndicesTheyReadAfterEveryLock)
{
    auto quad = Buffer<LitVertex>(
        {{-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1}, {1, -1, 0.5f, 0, 0, -1}});
    IDirect3DIndexBuffer9* made = nullptr;
    // 12 bytes hold six 16-bit indices, two triangles of a list.
    ASSERT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &made, nullptr), D3D_OK);
    d3d9::UniquePtr<IDirect3DIndexBuffer9> indices(made);
    // Rewrites the whole index buffer. It copies 12 bytes whatever it is given, so a caller must
    // pass six values.
    auto write = [&](std::vector<std::uint16_t> values)
    {
        void* data = nullptr;
        ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, values.data(), 12);
        indices->Unlock();
    };
    // Two triangles sharing the edge between vertices 1 and 2, together the quad.
    write({0, 1, 2, 2, 1, 3});
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    device->SetStreamSource(0, quad.get(), 0, sizeof(LitVertex));
    device->SetIndices(indices.get());
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    // Repeated with no lock in between: indices that were accepted once must be accepted again.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    // The same draw after the indices changed to name a vertex past the buffer.
    write({0, 1, 2, 2, 1, 9});
    // Index 9 lies past the four vertices of the stream, so the draw is refused, although the same
    // call succeeded before the lock. A result remembered from the earlier draws must not outlive
    // the lock.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    // One triangle reads the indices 0, 1, 2 and stops ahead of the 9 in last place. The check
    // covers the indices a draw reads, not the whole buffer.
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3D_OK);
    // No vertex format: nothing to draw.
    device->SetFVF(0);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1), D3DERR_INVALIDCALL);
    device->EndScene();
}

// A pre-transformed, coloured vertex in pixels.
struct ColourVertex
{
    // 20 bytes matching D3DFVF_XYZRHW | D3DFVF_DIFFUSE. The colour is one ARGB word and follows
    // directly after rhw.
    float x, y, z, rhw;
    std::uint32_t colour;
};

// Two triangles covering column index (of four, each a quarter of the target wide).
std::vector<ColourVertex> Column(int index, std::uint32_t colour)
{
    // Multiplies before dividing: column 3 starts at 3 x 64 / 4 = 48 and ends at 64, flush with
    // the edge of the target.
    const float left = static_cast<float>(index * kSize / 4);
    const float right = left + static_cast<float>(kSize / 4);
    const float bottom = static_cast<float>(kSize);
    // A triangle list of six vertices rather than a strip, so that several columns, or one column
    // twice, can stand one after the other in a single draw.
    return {{left, 0, 0.5f, 1, colour},     {right, 0, 0.5f, 1, colour},      {left, bottom, 0.5f, 1, colour},
            {left, bottom, 0.5f, 1, colour}, {right, 0, 0.5f, 1, colour}, {right, bottom, 0.5f, 1, colour}};
}

// Indexed by column, and matched entry for entry by kColumnRgb, which holds the same colours as
// the probes read them. A change to one needs the same change in the other.
constexpr std::uint32_t kColumnColours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
constexpr Rgb kColumnRgb[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Vertices written piece by piece between draws, each piece drawn at once: every draw shows
// the bytes its own lock wrote, whether the lock overwrote nothing, discarded the buffer, or
// came after another lock with no draw between.
TEST_F(GlDevice, DynamicVerticesDrawWhatEachLockWroteBeforeTheDraw)
{
    // Six vertices of 20 bytes, 120 in all. The buffer below has room for two such slots.
    constexpr std::uint32_t kColumnBytes = 6 * sizeof(ColourVertex);
    IDirect3DVertexBuffer9* made = nullptr;
    // The discard and no-overwrite locks are meant for dynamic buffers, and dynamic buffers belong
    // in the default pool, not the managed one.
    ASSERT_EQ(device->CreateVertexBuffer(2 * kColumnBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                         &made, nullptr),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexBuffer9> buffer(made);
    // The slot says where in the buffer the bytes go, the column where on the screen they show and
    // in which colour. The two are independent, so slot 0 can hold column 0 first and column 2
    // later.
    auto write = [&](int slot, int column, std::uint32_t flags)
    {
        void* data = nullptr;
        ASSERT_EQ(buffer->Lock(slot * kColumnBytes, kColumnBytes, &data, flags), D3D_OK);
        const auto vertices = Column(column, kColumnColours[column]);
        std::memcpy(data, vertices.data(), kColumnBytes);
        buffer->Unlock();
    };
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    // Keeps the result independent of how the columns are wound.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetStreamSource(0, buffer.get(), 0, sizeof(ColourVertex));
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // Discarding gives up the old contents, so this lock starts the buffer afresh.
    write(0, 0, D3DLOCK_DISCARD);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // The no-overwrite flag promises that vertices already handed to a draw are left alone, which
    // holds here: slot 0 has been drawn, slot 1 has not.
    write(1, 1, D3DLOCK_NOOVERWRITE);
    // Vertex 6 is the first one of slot 1.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 2), D3D_OK);
    // Both halves written before one draw of both.
    write(0, 2, D3DLOCK_DISCARD);
    // Both slots had to be written again because the discard before gave up slot 1 as well. The
    // draw then reads 4 triangles, 12 vertices, across both.
    write(1, 3, D3DLOCK_NOOVERWRITE);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 4), D3D_OK);
    device->EndScene();
    // Probes the middle of each column, x = 8, 24, 40 and 56. Slot 0 was used for column 0 and
    // then for column 2, so column 0 can be red only if its draw used the bytes from before the
    // second discard.
    for (int column = 0; column < 4; ++column)
        ExpectNear(Pixel(static_cast<std::uint32_t>(column * kSize / 4 + 8), kSize / 2), kColumnRgb[column], 2,
                   "column");
}

// The caller's vertices of one scene, many draws of them, more than the device keeps before
// it starts over: each draw shows its own.
TEST_F(GlDevice, UserVerticesOfEveryDrawShowThoughTheirCopiesStartOver)
{
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    // About a megabyte in all: the same columns drawn again and again, each time in its colour
    // of the round, and last in its own.
    for (int round = 0; round < 800; ++round)
        for (int column = 0; column < 4; ++column)
        {
            // Until the last round a column gets a colour that changes from round to round. In
            // round 798, just before the end, column 0 gets (0 + 799) % 4 = 3 and the others are
            // three places on as well, so no column has its own colour then. What the probes find
            // must come from the last round.
            const int colour = round == 799 ? column : (column + round + 1) % 4;
            auto vertices = Column(column, kColumnColours[colour]);
            // Odd rounds draw a longer list (the column twice), so that copies do not line up.
            if (round % 2)
                vertices.insert(vertices.end(), vertices.begin(), vertices.end());
            // Two triangles in even rounds, four in odd ones, counted from the vertices. The array
            // is a local that ends with this pass of the loop, so the device cannot read from it
            // later.
            ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(vertices.size() / 3),
                                              vertices.data(), sizeof(ColourVertex)),
                      D3D_OK);
        }
    device->EndScene();
    for (int column = 0; column < 4; ++column)
        ExpectNear(Pixel(static_cast<std::uint32_t>(column * kSize / 4 + 8), kSize / 2), kColumnRgb[column], 2,
                   "column");
}

TEST_F(GlDevice, RenderTargetTextureKeepsRowsTopFirstAndLandsTopLeft)
{
    IDirect3DTexture9* made = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &made,
                                    nullptr),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DTexture9> target(made);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    IDirect3DSurface9* backBuffer = nullptr;
    // Keeps the back buffer at hand, to be set as the target again for the second half of the
    // test.
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> window(backBuffer);

    ASSERT_EQ(device->SetRenderTarget(0, surface.get()), D3D_OK);
    // This test does not clear the depth surface; with none bound, it has no say in whether the
    // triangle is drawn.
    device->SetDepthStencilSurface(nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    // Rows 0 to 7 of the 32. Red above blue tells at a glance which way up the texture was stored.
    const D3DRECT topRows{0, 0, 32, 8};
    device->Clear(1, &topRows, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    // A clockwise triangle in the lower half survives the default culling of
    // counter-clockwise faces although the target is drawn with y negated.
    auto triangle = Buffer<LitVertex>({{-1, -0.2f, 0.5f, 0, 0, 0}, {1, -0.2f, 0.5f, 0, 0, 0}, {-1, -1, 0.5f, 0, 0, 0}});
    // The vertices have zero normals, so the colour must not come from lighting; the texture
    // factor supplies green instead.
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00u);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    device->SetStreamSource(0, triangle.get(), 0, sizeof(LitVertex));
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    device->EndScene();
    // The probes lie clear of the edges. The triangle's top edge at y = -0.2 is at (1 + 0.2) x 16
    // = 19.2 rows down, so row 16 is still blue, and at row 28 the triangle reaches from the left
    // edge to about column 10, which covers column 2.
    ExpectNear(Pixel(16, 2, surface.get()), {255, 0, 0}, 2, "row 0 of the target");
    ExpectNear(Pixel(16, 16, surface.get()), {0, 0, 255}, 2, "middle row");
    ExpectNear(Pixel(2, 28, surface.get()), {0, 255, 0}, 2, "the clockwise triangle");

    // Drawn onto the back buffer, the target's top rows land at the top.
    ASSERT_EQ(device->SetRenderTarget(0, window.get()), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // The 32 rows are stretched over 64, so the red rows 0 to 7 land on rows 0 to 15. Probe row 4
    // shows texture row 2, and probe row 32 shows texture row 16, above the green triangle.
    DrawScreenQuad(target.get());
    ExpectNear(Pixel(30, 4), {255, 0, 0}, 8, "top of the back buffer");
    ExpectNear(Pixel(30, 32), {0, 0, 255}, 8, "middle of the back buffer");
}

// Half float to float, for the 16-bit float targets (normal numbers and zero suffice).
float HalfToFloat(std::uint16_t half)
{
    // One sign bit, five exponent bits with a bias of 15, ten mantissa bits. For example 0x3400
    // has exponent 13 and mantissa 0, so it gives 1.0 x 2^(13 - 15) = 0.25.
    const int exponent = (half >> 10) & 0x1F;
    const float mantissa = static_cast<float>(half & 0x3FF) / 1024.0f;
    // Exponent 0 has no implied leading 1 and counts in steps of the mantissa times 2^-14, which
    // also makes zero come out as zero. Exponent 31, the format's infinity and NaN, is not treated
    // specially, so callers pass ordinary values.
    const float value = exponent == 0 ? mantissa / 16384.0f : std::ldexp(1.0f + mantissa, exponent - 15);
    return (half & 0x8000) ? -value : value;
}

// Each float or two-channel target the context offers clears to the colour's red and
// green and reads back in Direct3D's layout; those it lacks are not offered.
TEST_F(GlDevice, FloatAndTwoChannelTargetsClearAndReadBack)
{
    for (const d3d9::Gl21TargetFormat& target : d3d9::Gl21ProbedTargetFormats())
    {
        // Asks for the format as a render target texture, the same use the creation below makes of
        // it. From an offer on, failures are real ones.
        const HRESULT offered = d3d->CheckDeviceFormat(
            0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, target.format);
        if (offered != D3D_OK)
        {
            // Leaves a trace in the output, so a run that tested fewer formats can be told apart
            // from a full one.
            std::printf("format %d not offered by this context\n", static_cast<int>(target.format));
            continue;
        }
        IDirect3DTexture9* made = nullptr;
        ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, target.format, D3DPOOL_DEFAULT, &made,
                                        nullptr),
                  D3D_OK)
            << target.format;
        d3d9::UniquePtr<IDirect3DTexture9> texture(made);
        IDirect3DSurface9* level = nullptr;
        ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
        d3d9::UniquePtr<IDirect3DSurface9> surface(level);
        ASSERT_EQ(device->SetRenderTarget(0, surface.get()), D3D_OK);
        device->SetDepthStencilSurface(nullptr);
        // Red 0x40 is 64 and green 0x80 is 128, the numerators of the fractions expected at the
        // end.
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF4080C0u, 1.0f, 0), D3D_OK);

        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK) << target.format;
        // Starts at row 5, and the reads below take the second texel of that row, so a wrong pitch
        // or texel size has a chance to show.
        const auto* at = static_cast<const std::uint8_t*>(locked.pBits) + 5 * locked.Pitch;
        // -1 is far from both expected fractions. A format that the switch does not know fails
        // both checks instead of passing unread.
        float red = -1;
        float green = -1;
        switch (target.format)
        {
        // Two 32-bit floats a texel, red first: the second texel has red at byte 8 and green at
        // byte 12.
        case D3DFMT_G32R32F:
            std::memcpy(&red, at + 8, 4);
            std::memcpy(&green, at + 12, 4);
            break;
        case D3DFMT_G16R16F:
        case D3DFMT_G16R16:
        case D3DFMT_R16F:
        {
            // The texel size serves both as the offset of the second texel and as the number of
            // bytes to copy. For R16F that is 2, and the second entry of channels stays 0.
            const std::size_t texel = target.format == D3DFMT_R16F ? 2 : 4;
            std::uint16_t channels[2] = {};
            std::memcpy(channels, at + texel, texel);
            // G16R16 stores whole numbers in which 65535 means 1.0; the other formats of this case
            // store half floats.
            const auto read = [&](std::uint16_t v)
            { return target.format == D3DFMT_G16R16 ? v / 65535.0f : HalfToFloat(v); };
            red = read(channels[0]);
            // R16F has no green channel, so the expected value is filled in and the shared check
            // below holds for it.
            green = target.format == D3DFMT_R16F ? 128 / 255.0f : read(channels[1]);
            break;
        }
        default:
            break;
        }
        surface->UnlockRect();
        // The tolerance is about half of one 8-bit step (1 / 255 is about 0.0039), so a
        // neighbouring colour value would not pass.
        EXPECT_NEAR(red, 64 / 255.0f, 0.002f) << target.format;
        EXPECT_NEAR(green, 128 / 255.0f, 0.002f) << target.format;
    }
}

TEST_F(GlDevice, CompilesGlslWithThePreludeAndRefusesOtherCode)
{
    // d3dClip is not declared in this text, nor are psC and s0 in the next one. Both compile
    // because creation puts the prelude behind the version line. The attribute aPOSITION0 is fed
    // by the declaration's element of usage POSITION, index 0.
    const std::string vertexText = "#version 120\n"
                                   "attribute vec4 aPOSITION0;\n"
                                   "void main() { gl_Position = d3dClip(aPOSITION0); }\n";
    // Samples s0 and multiplies the result by 0, so the sampler is part of the program while the
    // colour is that of register 3 alone.
    const std::string pixelText = "#version 120\n"
                                  "void main() { gl_FragColor = psC[3] + texture2D(s0, vec2(0.5)) * 0.0; }\n";
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    // MakeGlslCode returns the packed code as a temporary, which lives until the end of the full
    // expression, long enough for the call that reads it.
    ASSERT_EQ(device->CreateVertexShader(d3d9::MakeGlslCode(vertexText).data(), &vs), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexShader9> vertex(vs);
    ASSERT_EQ(device->CreatePixelShader(d3d9::MakeGlslCode(pixelText).data(), &ps), D3D_OK);
    d3d9::UniquePtr<IDirect3DPixelShader9> pixel(ps);

    struct Case
    {
        std::vector<std::uint32_t> code;
        const char* why;
    };
    // Rounds up to whole words and leaves at least one zero byte after the text: 7 characters take
    // 2 words, 8 take 3.
    std::vector<std::uint32_t> untagged((vertexText.size() + 4) / 4, 0u);
    std::memcpy(untagged.data(), vertexText.data(), vertexText.size());
    // Each entry has one reason to be refused: the same good text without its tag, text that is
    // not GLSL, an undeclared name, and a version other than 120.
    const Case refused[] = {
        {untagged, "untagged text"},
        {d3d9::MakeGlslCode("vs_2_0\nmov oPos, v0\n"), "assembly"},
        {d3d9::MakeGlslCode("#version 120\nvoid main() { gl_Position = nothing; }\n"), "does not compile"},
        {d3d9::MakeGlslCode("#version 130\nvoid main() {}\n"), "another version"}};
    for (const Case& c : refused)
    {
        // Starts null for each case, so the check after the call shows that a refused creation
        // hands out no object.
        IDirect3DVertexShader9* none = nullptr;
        EXPECT_EQ(device->CreateVertexShader(c.code.data(), &none), D3DERR_INVALIDCALL) << c.why;
        EXPECT_EQ(none, nullptr);
    }

    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    auto quad = Buffer<LitVertex>({{-1, 1, 0.5f, 0, 0, 0}, {1, 1, 0.5f, 0, 0, 0}, {-1, -1, 0.5f, 0, 0, 0}, {1, -1, 0.5f, 0, 0, 0}});
    // Declares the position alone. The stride given with the stream still steps over the unused
    // normal of each vertex.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexDeclaration9> layout(declaration);
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device->SetPixelShaderConstantF(3, colour, 1);
    // Two registers from 31 on would reach register 32, past the 32 pixel registers numbered 0 to
    // 31. The refused call must not disturb register 3, which the draw below shows.
    EXPECT_EQ(device->SetPixelShaderConstantF(31, colour, 2), D3DERR_INVALIDCALL);
    device->SetVertexDeclaration(layout.get());
    device->SetVertexShader(vertex.get());
    device->SetPixelShader(pixel.get());
    device->SetStreamSource(0, quad.get(), 0, sizeof(LitVertex));
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    // 0.25, 0.5 and 0.75 of 255 are about 64, 128 and 191, or 0x40, 0x80 and 0xBF.
    ExpectNear(Pixel(32, 32), {0x40, 0x80, 0xBF}, 2, "the program's register colour");

    // A pair linked later still sees the registers written before it existed.
    IDirect3DPixelShader9* halfMade = nullptr;
    ASSERT_EQ(device->CreatePixelShader(
                  d3d9::MakeGlslCode("#version 120\nvoid main() { gl_FragColor = psC[3] * 0.5; }\n").data(),
                  &halfMade),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DPixelShader9> half(halfMade);
    // No constant is set again for the new pair. Half of register 3 is 0.125, 0.25, 0.375, which
    // shows as 0x20, 0x40, 0x60.
    device->SetPixelShader(half.get());
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    ExpectNear(Pixel(32, 32), {0x20, 0x40, 0x60}, 2, "the second pair's register colour");

    // A pair that does not link is skipped: nothing drawn, no failure.
    const std::string noMain = "#version 120\nvoid helper() {}\n";
    IDirect3DVertexShader9* broken = nullptr;
    // The text compiles by itself, so creation succeeds; the lack of a main function comes out
    // when the program is linked for the draw.
    ASSERT_EQ(device->CreateVertexShader(d3d9::MakeGlslCode(noMain).data(), &broken), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexShader9> unlinked(broken);
    device->SetVertexShader(unlinked.get());
    // Wipes the colour the second pair left behind, or a skipped draw would be hard to tell from
    // one that drew.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    device->EndScene();
    // Tolerance 0: nothing was rasterised after the clear, so there is no rounding to allow for.
    ExpectNear(Pixel(32, 32), {0, 0, 0}, 0, "skipped draw");
}

TEST_F(GlDevice, ProgramSamplerWithoutTextureReadsOpaqueBlackNotAnEarlierDrawsTexture)
{
    // The fixed-function quad leaves the checker bound to unit 0.
    auto checker = Checker();
    // Also leaves the depth test off, which is why the draws below can follow one another over the
    // same quad without any clear.
    DrawScreenQuad(checker.get());
    ExpectNear(Pixel(8, 8), {255, 0, 0}, 2, "the checker drawn first");

    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    ASSERT_EQ(device->CreateVertexShader(d3d9::MakeGlslCode("#version 120\nattribute vec4 aPOSITION0;\n"
                                                            "void main() { gl_Position = d3dClip(aPOSITION0); }\n")
                                             .data(),
                                         &vs),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexShader9> vertex(vs);
    // Colour as read, and half the alpha read into blue.
    ASSERT_EQ(device->CreatePixelShader(d3d9::MakeGlslCode("#version 120\nvoid main() {\n"
                                                           "  vec4 t = texture2D(s0, vec2(0.25));\n"
                                                           "  gl_FragColor = vec4(t.r, t.g, t.b + 0.5 * t.a, 1.0);\n}\n")
                                            .data(),
                                        &ps),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DPixelShader9> pixel(ps);
    auto quad = Buffer<LitVertex>({{-1, 1, 0.5f, 0, 0, 0}, {1, 1, 0.5f, 0, 0, 0}, {-1, -1, 0.5f, 0, 0, 0}, {1, -1, 0.5f, 0, 0, 0}});
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    d3d9::UniquePtr<IDirect3DVertexDeclaration9> layout(declaration);
    // Takes over from the vertex format that DrawScreenQuad set.
    device->SetVertexDeclaration(layout.get());
    device->SetVertexShader(vertex.get());
    device->SetPixelShader(pixel.get());
    device->SetStreamSource(0, quad.get(), 0, sizeof(LitVertex));
    // The shader samples at (0.25, 0.25), the centre of the red texel. Half the alpha in blue
    // separates opaque black, which gives (0, 0, 128), from black with alpha 0, which would give
    // (0, 0, 0). The order matters as well: the null case follows one with the checker, so a
    // texture left on the unit would show red, and the last case shows that sampling comes back.
    const struct
    {
        IDirect3DBaseTexture9* texture;
        Rgb expected;
        const char* what;
    } cases[] = {{checker.get(), {255, 0, 128}, "the checker's red texel, opaque"},
                 {nullptr, {0, 0, 128}, "no texture: (0, 0, 0, 1)"},
                 {checker.get(), {255, 0, 128}, "a texture again: the program samples it again"}};
    for (const auto& c : cases)
    {
        device->SetTexture(0, c.texture);
        device->BeginScene();
        EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        device->EndScene();
        ExpectNear(Pixel(32, 32), c.expected, 2, c.what);
    }
}

// Works on shader text alone. Unit numbers are passed as a bit mask in which bit n stands for
// sampler sn.
TEST(GlDeviceText, EmptySamplerReadsAreFoundAndAnsweredByUnit)
{
    // Contains the near misses a plain text search would fall for: blanks around s12, a function
    // whose name ends in texture2D, and texture2DProj, whose name begins with it.
    const std::string text = "#version 120\nvoid main() {\n"
                             "  vec4 a = texture2D(s1, vec2(0.5)) + texture2D( s12 , vec2(0.5), 1.0);\n"
                             "  vec4 b = mytexture2D(s3, vec2(0.5)) + texture2DProj(s4, vec3(1.0));\n"
                             "  gl_FragColor = a + b + texture2D(s0, vec2(0.5));\n}\n";
    // Units 0, 1 and 12; not another function's reads.
    EXPECT_EQ(gldevice::SampledUnits(text), (1u << 0) | (1u << 1) | (1u << 12));
    // Unit 1 answered, unit 12 (whose name starts the same) still read.
    const std::string variant = gldevice::WithoutSampling(text, 1u << 1);
    // Found at position 0, so the version line still comes first, as GLSL requires, with anything
    // added standing behind it.
    EXPECT_EQ(variant.rfind("#version 120\n", 0), 0u);
    // The call keeps its arguments and changes just the function name; the reads of s12, blanks
    // included, and of s0 stay as they were written.
    EXPECT_NE(variant.find("d3dNoTexture(s1, vec2(0.5))"), std::string::npos);
    EXPECT_NE(variant.find("texture2D( s12 , vec2(0.5), 1.0)"), std::string::npos);
    EXPECT_NE(variant.find("texture2D(s0, vec2(0.5))"), std::string::npos);
}

TEST_F(GlDevice, RefusesCallsFromAnotherThread)
{
    // Starts as success, so the refusal expected below can only have come from the call on the
    // other thread.
    HRESULT fromOther = D3D_OK;
    std::thread other([&] { fromOther = device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0); });
    // The join makes the thread's write to fromOther visible here before it is read.
    other.join();
    EXPECT_EQ(fromOther, D3DERR_INVALIDCALL);
    // The thread that created the device can still use it after the refused call.
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), D3D_OK);
}

TEST_F(GlDevice, ResetRefusesWhileDefaultPoolResourcesLive)
{
    IDirect3DVertexBuffer9* made = nullptr;
    // A small buffer in the default pool, which Direct3D requires to be released before a reset.
    // It is held by a plain pointer so that the test can choose when to let it go.
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_DEFAULT, &made, nullptr), D3D_OK);
    D3DPRESENT_PARAMETERS p = parameters;
    p.BackBufferWidth = 32;
    p.BackBufferHeight = 16;
    // The buffer above is the obstacle; the same parameters are accepted further down, once
    // nothing is held.
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    made->Release();
    IDirect3DSurface9* held = nullptr;
    // A reference to the back buffer blocks a reset too, since the reset has to replace that
    // surface.
    ASSERT_EQ(device->GetRenderTarget(0, &held), D3D_OK);
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
    held->Release();
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The reference given back before the reset belonged to the old back buffer, so the new one is
    // asked for. Its size must be the changed 32 x 16.
    ASSERT_EQ(device->GetRenderTarget(0, &held), D3D_OK);
    D3DSURFACE_DESC desc;
    held->GetDesc(&desc);
    held->Release();
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(desc.Height, 16u);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    // The last pixel of a 32 x 16 buffer, shown by a clear that covers the new size.
    ExpectNear(Pixel(31, 15), {0, 255, 0}, 2, "the new back buffer");
}

// The profile follows what the context offers; the recording adapter answers from it too.
TEST(Gl21Profile, FollowsTheContextsLimits)
{
    // Starts from the default limits and lowers three of them; the adapter named standard below
    // keeps the defaults for comparison.
    d3d9::Gl21Limits limits;
    limits.textureUnits = 4;
    limits.s3tc = false;
    limits.renderTarget565 = false;
    d3d9::UniquePtr<RecordingDirect3D9> adapter(new RecordingDirect3D9(d3d9::Gl21Profile(limits)));
    D3DCAPS9 caps;
    ASSERT_EQ(adapter->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    // The number of blend stages follows the four texture units.
    EXPECT_EQ(caps.MaxTextureBlendStages, 4u);
    EXPECT_FALSE(caps.TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP);
    EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_BLENDTEXTUREALPHA);
    // plain is the answer expected under the default limits, withoutS3tc the one under the lowered
    // limits. The second also reflects the missing 565 render target, as the R5G6B5 row shows.
    struct Case
    {
        std::uint32_t usage;
        D3DFORMAT format;
        HRESULT plain;
        HRESULT withoutS3tc;
    };
    // The rows that differ are those whose limit was taken away, DXT1 and the R5G6B5 target. V8U8
    // and D32 are refused under both sets of limits.
    const Case cases[] = {{0, D3DFMT_DXT1, D3D_OK, D3DERR_NOTAVAILABLE},
                          {0, D3DFMT_A4R4G4B4, D3D_OK, D3D_OK},
                          {0, D3DFMT_V8U8, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE},
                          {D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5, D3D_OK, D3DERR_NOTAVAILABLE},
                          {D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3D_OK, D3D_OK},
                          {D3DUSAGE_DEPTHSTENCIL, D3DFMT_D32, D3DERR_NOTAVAILABLE, D3DERR_NOTAVAILABLE}};
    d3d9::UniquePtr<RecordingDirect3D9> standard(new RecordingDirect3D9(d3d9::Gl21Profile()));
    for (const Case& c : cases)
    {
        EXPECT_EQ(standard->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, D3DRTYPE_TEXTURE, c.format),
                  c.plain)
            << c.format;
        EXPECT_EQ(adapter->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, c.usage, D3DRTYPE_TEXTURE, c.format),
                  c.withoutS3tc)
            << c.format;
    }
}

// A context that completes only G16R16 targets offers that one alone, as a target and
// as a texture.
TEST(Gl21Profile, OffersOnlyTheTargetFormatsTheContextCompletes)
{
    // Three of the four probed formats are switched off, which leaves G16R16.
    d3d9::Gl21Limits limits;
    limits.targetG32R32F = false;
    limits.targetG16R16F = false;
    limits.targetR16F = false;
    d3d9::UniquePtr<RecordingDirect3D9> adapter(new RecordingDirect3D9(d3d9::Gl21Profile(limits)));
    d3d9::UniquePtr<RecordingDirect3D9> standard(new RecordingDirect3D9(d3d9::Gl21Profile()));
    for (const D3DFORMAT format : {D3DFMT_G32R32F, D3DFMT_G16R16F, D3DFMT_G16R16, D3DFMT_R16F})
        for (const std::uint32_t usage : {std::uint32_t{D3DUSAGE_RENDERTARGET}, std::uint32_t{0}})
        {
            // Usage 0 asks for an ordinary texture. The answer has to be the same as for a target:
            // a format the context cannot complete as a target is not offered for sampling either.
            EXPECT_EQ(adapter->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage, D3DRTYPE_TEXTURE,
                                                 format),
                      format == D3DFMT_G16R16 ? D3D_OK : D3DERR_NOTAVAILABLE)
                << format << " usage " << usage;
            EXPECT_EQ(standard->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage, D3DRTYPE_TEXTURE,
                                                  format),
                      D3D_OK)
                << format;
        }
}

TEST(GlslPrelude, GoesBehindTheVersionLineOnly)
{
    // The version line has to stay ahead of the prelude's declarations, because GLSL accepts
    // nothing but blanks and comments before it.
    EXPECT_EQ(d3d9::WithGlslPrelude("#version 120\nvoid main() {}\n"),
              "#version 120\n" + std::string(d3d9::GlslPrelude()) + "void main() {}\n");
    // An empty result means the text was refused. The whole first line has to match: 1200 merely
    // begins with 120, and in the next case the directive sits inside a comment.
    EXPECT_EQ(d3d9::WithGlslPrelude("#version 1200\n"), "");
    EXPECT_EQ(d3d9::WithGlslPrelude("// #version 120\n"), "");
    // 256 registers, the same number the profile reports as MaxVertexShaderConst.
    EXPECT_NE(d3d9::GlslPrelude().find("uniform vec4 vsC[256];"), std::string_view::npos);
}

// The utility layer's 2D drawing on a 128 x 128 target texture, probed at pixels the
// scene puts things at.
class GlUtility : public GlDevice
{
protected:
    // Twice the side of the back buffer, so places past 64, such as the marker's far corner at
    // (73, 84), still lie on the target.
    static constexpr std::uint32_t kTarget = 128;

    void SetUp() override
    {
        GlDevice::SetUp();
        // A skip or failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a null device.
        if (IsSkipped() || HasFatalFailure())
            return;
        IDirect3DTexture9* made = nullptr;
        ASSERT_EQ(device->CreateTexture(kTarget, kTarget, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                        D3DPOOL_DEFAULT, &made, nullptr),
                  D3D_OK);
        target.reset(made);
        IDirect3DSurface9* level = nullptr;
        ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
        surface.reset(level);
        ASSERT_EQ(device->SetRenderTarget(0, surface.get()), D3D_OK);
        // The device's depth surface is 64 x 64, smaller than this target, and Direct3D wants a
        // depth surface at least as large as the target it is used with.
        device->SetDepthStencilSurface(nullptr);
        device->SetRenderState(D3DRS_ZENABLE, 0);
        ID3DXSprite* sprite = nullptr;
        ASSERT_EQ(D3DXCreateSprite(device.get(), &sprite), D3D_OK);
        quads.reset(sprite);
    }

    void TearDown() override
    {
        // The sprite, the surface and the texture are released while the device they were made
        // from is still there; the base class lets go of the device last.
        quads.reset();
        surface.reset();
        target.reset();
        GlDevice::TearDown();
    }

    // A square texture of one colour, given as an ARGB word. Rows are stepped by the pitch, as in
    // Checker.
    d3d9::UniquePtr<IDirect3DTexture9> Solid(std::uint32_t size, std::uint32_t argb)
    {
        IDirect3DTexture9* made = nullptr;
        EXPECT_EQ(device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(made->LockRect(0, &locked, nullptr, 0), D3D_OK);
        for (std::uint32_t y = 0; y < size; ++y)
            for (std::uint32_t x = 0; x < size; ++x)
                std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &argb, 4);
        made->UnlockRect(0);
        return d3d9::UniquePtr<IDirect3DTexture9>(made);
    }

    Rgb At(std::uint32_t x, std::uint32_t y) { return Pixel(x, y, surface.get()); }

    // Being members of the derived class, these are destroyed before the base's device.
    d3d9::UniquePtr<IDirect3DTexture9> target;
    d3d9::UniquePtr<IDirect3DSurface9> surface;
    d3d9::UniquePtr<ID3DXSprite> quads;
};

TEST_F(GlUtility, QuadsShowTheAddedColourPlusTexelTimesTintAndBlendByAlpha)
{
    auto texel = Solid(4, 0xFF4080C0u);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    quads->Begin(D3DXSPRITE_ALPHABLEND);
    // The pixel is added colour + texel x tint, the way the GUI draws pictures.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x00102030u);
    // MULTIPLYADD computes argument 0 + argument 1 x argument 2. It is set after Begin, which sets
    // up states of its own for the sprite.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MULTIPLYADD);
    device->SetTextureStageState(0, D3DTSS_COLORARG0, D3DTA_TFACTOR);
    const D3DXVECTOR3 first{0.0f, 0.0f, 0.0f};
    quads->Draw(texel.get(), nullptr, nullptr, &first, 0xFF808080u);
    // Draws the quad collected so far while MULTIPLYADD is in force. Without the flush it could
    // wait in the batch and be drawn with the operation set next.
    quads->Flush();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    const D3DXVECTOR3 second{8.0f, 0.0f, 0.0f};
    // Four pixels wide from x = 8, so it covers columns 8 to 11 and leaves a gap after the first
    // quad.
    quads->Draw(texel.get(), nullptr, nullptr, &second, 0x80FFFFFFu);
    EXPECT_EQ(quads->End(), D3D_OK);
    device->EndScene();
    // The tint 0x80 is about one half, so texel x tint is about 0x20, 0x40, 0x60, and the added
    // colour comes on top.
    ExpectNear(At(1, 1), {0x10 + 0x20, 0x20 + 0x40, 0x30 + 0x60}, 3, "added colour + texel x tint");
    // A white tint with alpha 0x80 blends about half of 0x40, 0x80, 0xC0 over black.
    ExpectNear(At(9, 1), {0x20, 0x40, 0x60}, 3, "half alpha over black");
    ExpectNear(At(13, 1), {0, 0, 0}, 0, "beside the quads");
}

TEST_F(GlUtility, AStretchedMarkerCoversThePixelsItsRoundedPlaceGives)
{
    auto marker = Solid(64, 0xFFFFFFFFu);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    quads->Begin(D3DXSPRITE_ALPHABLEND);
    // (10.4, 20.6) rounds to (10, 21), as the GUI places its pictures.
    D3DXMATRIX place;
    // floor(10.4 + 0.5) = 10 and floor(20.6 + 0.5) = 21. Whole numbers put each texel of the
    // marker on exactly one pixel.
    D3DXMatrixTranslation(&place, std::floor(10.4f + 0.5f), std::floor(20.6f + 0.5f), 0.0f);
    quads->SetTransform(&place);
    quads->Draw(marker.get(), nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    quads->End();
    device->EndScene();
    struct Probe
    {
        std::uint32_t x, y;
        int lit;
    };
    // 64 pixels from (10, 21) reach column 73 and row 84. The first row of probes takes the four
    // corners, the second the pixel just outside each side, so a shift by one pixel in any
    // direction fails.
    const Probe probes[] = {{10, 21, 255}, {73, 84, 255}, {10, 84, 255}, {73, 21, 255},
                            {9, 40, 0},    {74, 40, 0},   {40, 20, 0},   {40, 85, 0}};
    for (const Probe& p : probes)
        ExpectNear(At(p.x, p.y), {p.lit, p.lit, p.lit}, 2,
                   ("pixel " + std::to_string(p.x) + ", " + std::to_string(p.y)).c_str());
}

TEST_F(GlUtility, GlyphPixelsStayInsideTheMeasuredRectangle)
{
    ID3DXFont* made = nullptr;
    ASSERT_EQ(D3DXCreateFontW(device.get(), -16, 0, win32::FW_NORMAL, 1, false, win32::DEFAULT_CHARSET, 0,
                              win32::ANTIALIASED_QUALITY, 0, u"DejaVu Sans Mono", &made),
              D3D_OK);
    d3d9::UniquePtr<ID3DXFont> font(made);
    // An empty rectangle at the place where the text will start. DT_CALCRECT draws nothing but
    // moves the right and bottom edges out to the size of the text.
    win32::RECT measured{20, 30, 20, 30};
    // Letters that reach far in several directions (tails below the line, a tall bar, a wide W),
    // on two lines.
    const char16_t* text = u"Hgy|\nWq";
    ASSERT_GT(font->DrawTextW(nullptr, text, -1, &measured, win32::DT_CALCRECT, 0), 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    // Same corner as the measured rectangle but larger, and DT_NOCLIP keeps the text from being
    // cut, so a pixel that strays from the measured box stays visible for the scan.
    win32::RECT box{20, 30, 120, 120};
    font->DrawTextW(nullptr, text, -1, &box, win32::DT_NOCLIP, 0xFFFFFFFFu);
    device->EndScene();
    int inside = 0;
    for (std::uint32_t y = 0; y < kTarget; ++y)
        for (std::uint32_t x = 0; x < kTarget; ++x)
        {
            const Rgb p = At(x, y);
            // Skips the black background and the faintest edge pixels of the smoothed glyphs.
            if (p.r < 16)
                continue;
            // Right and bottom are outside the rectangle, hence the strict comparison there.
            const bool in = static_cast<int>(x) >= measured.left && static_cast<int>(x) < measured.right &&
                            static_cast<int>(y) >= measured.top && static_cast<int>(y) < measured.bottom;
            inside += in;
            EXPECT_TRUE(in) << "glyph pixel at " << x << ", " << y;
        }
    // Makes sure that text was drawn; with an empty target the scan above would find nothing to
    // complain about.
    EXPECT_GT(inside, 40);
}

// The scissor rectangle counts rows from the top on the back buffer and on a target
// texture alike; outside it a draw and a clear leave the clear colour, and a new target
// makes the rectangle the whole target again.
TEST_F(GlDevice, ScissorKeepsTheClearColourOutsideItsRectangle)
{
    static constexpr std::uint32_t kWhiteTexel = 0xFFFFFFFFu;
    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_TRUE(caps.RasterCaps & D3DPRASTERCAPS_SCISSORTEST);
    IDirect3DTexture9* made = nullptr;
    ASSERT_EQ(device->CreateTexture(kSize, kSize, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &made,
                                    nullptr),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DTexture9> texture(made);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> backBuffer(back);
    auto white = Checker();
    // Runs on both kinds of target because their rows lie differently in OpenGL; the flip that is
    // right for one could be wrong for the other.
    for (IDirect3DSurface9* target : {backBuffer.get(), surface.get()})
    {
        ASSERT_EQ(device->SetRenderTarget(0, target), D3D_OK);
        // Covers the whole target: the scissor test is off at this point in both passes, since the
        // end of the loop body switches it off again.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        // Columns 8 to 39 and rows 4 to 19. Counted from the bottom these would be rows 44 to 59,
        // and the probes at row 6 would find black.
        const win32::RECT rect{8, 4, 40, 20};
        ASSERT_EQ(device->SetScissorRect(&rect), D3D_OK);
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
        ExpectNear(Pixel(10, 6, target), {0, 255, 0}, 2, "cleared inside");
        ExpectNear(Pixel(10, 30, target), {0, 0, 0}, 2, "not cleared below");
        // Draws the checker over the whole target. The part that gets through lies in its red
        // top-left texel, so red replaces the green of the clear.
        DrawScreenQuad(white.get());
        ExpectNear(Pixel(10, 6, target), {255, 0, 0}, 8, "drawn inside, near the top");
        ExpectNear(Pixel(10, 40, target), {0, 0, 0}, 2, "kept below");
        ExpectNear(Pixel(50, 6, target), {0, 0, 0}, 2, "kept to the right");
        ExpectNear(Pixel(4, 2, target), {0, 0, 0}, 2, "kept above");
        // A copy is not cut by the scissor rectangle.
        IDirect3DSurface9* plain = nullptr;
        D3DSURFACE_DESC desc;
        ASSERT_EQ(target->GetDesc(&desc), D3D_OK);
        // UpdateSurface copies between surfaces of one format, from system memory into the default
        // pool. The format is asked of the target because the back buffer and the texture have
        // different ones.
        ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 4, desc.Format, D3DPOOL_SYSTEMMEM, &plain, nullptr),
                  D3D_OK);
        d3d9::UniquePtr<IDirect3DSurface9> source(plain);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + row * locked.Pitch + column * 4,
                            &kWhiteTexel, 4);
        source->UnlockRect();
        // Four pixels from 60 on fill the last corner, 60 to 63, well away from the scissor
        // rectangle.
        const win32::POINT corner{60, 60};
        ASSERT_EQ(device->UpdateSurface(source.get(), nullptr, target, &corner), D3D_OK);
        ExpectNear(Pixel(61, 61, target), {255, 255, 255}, 2, "copied outside the rectangle");
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    }
    // Setting a target resets the rectangle.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer.get()), D3D_OK);
    // No rectangle is set after the target. The old one ended at column 39, so blue at (60, 60)
    // shows that it was replaced by the full size.
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    ExpectNear(Pixel(60, 60), {0, 0, 255}, 2, "the whole target after SetRenderTarget");
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    // Left 20 lies to the right of right 10.
    const win32::RECT inverted{20, 0, 10, 5};
    EXPECT_EQ(device->SetScissorRect(&inverted), D3DERR_INVALIDCALL);
}

// The back buffer's upper half red and lower half blue, stretched with linear filtering into
// a 32 x 32 target texture: rows keep their order; a target of another kind is refused.
TEST_F(GlDevice, StretchRectScalesTheBackBufferIntoATargetTexture)
{
    IDirect3DTexture9* made = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &made,
                                    nullptr),
              D3D_OK);
    d3d9::UniquePtr<IDirect3DTexture9> texture(made);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> backBuffer(back);
    const D3DRECT top{0, 0, 64, 32}, bottom{0, 32, 64, 64};
    device->Clear(1, &top, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    device->Clear(1, &bottom, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    // Null rectangles mean the whole surface on both sides, so 64 x 64 shrinks to 32 x 32 and the
    // edge between the colours moves from row 32 to row 16. The probes at rows 2 and 29 stay clear
    // of the filtered edge.
    ASSERT_EQ(device->StretchRect(backBuffer.get(), nullptr, surface.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
    ExpectNear(Pixel(16, 2, surface.get()), {255, 0, 0}, 2, "upper rows");
    ExpectNear(Pixel(16, 29, surface.get()), {0, 0, 255}, 2, "lower rows");
    // Half of the back buffer's width into the left half of the texture.
    const win32::RECT source{0, 32, 32, 64}, dest{0, 0, 16, 32};
    // The source is the lower left quarter, wholly blue. It is halved in width but not in height
    // and fills columns 0 to 15 from top to bottom.
    ASSERT_EQ(device->StretchRect(backBuffer.get(), &source, surface.get(), &dest, D3DTEXF_POINT), D3D_OK);
    ExpectNear(Pixel(4, 2, surface.get()), {0, 0, 255}, 2, "the lower half moved up");
    // Column 24 lies outside the destination rectangle and still shows red from the first stretch.
    ExpectNear(Pixel(24, 2, surface.get()), {255, 0, 0}, 2, "the right half kept");
    // One column past the 64 of the back buffer. The call is refused, not cut down to fit.
    const win32::RECT outside{0, 0, 65, 10};
    EXPECT_EQ(device->StretchRect(backBuffer.get(), &outside, surface.get(), nullptr, D3DTEXF_LINEAR),
              D3DERR_INVALIDCALL);
    // A surface cannot be stretched onto itself.
    EXPECT_EQ(device->StretchRect(surface.get(), nullptr, surface.get(), nullptr, D3DTEXF_LINEAR),
              D3DERR_INVALIDCALL);
}

} // namespace
} // namespace gldevicetest
