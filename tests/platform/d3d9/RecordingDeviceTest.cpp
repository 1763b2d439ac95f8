/*
 * Drives a recording Direct3D 9 device through its interfaces and checks it in three ways: by the
 * result codes, by the pixels read back under a lock, and by the transcript the device keeps of
 * its calls. A fixture makes a new adapter and device before each device test, and a test that
 * needs other flags or a lesser card makes them again. Clears, stretches and copies change
 * surfaces that a later lock reads, while fault plans and scripted device states make chosen calls
 * fail. References matter throughout: objects keep their device alive, and a reset is refused
 * while default-pool objects are held. The longer transcripts are compared with golden files, so
 * the order of calls in those tests is part of what they check.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingVertexBuffer.h"
#include "platform/fonts/Gdi.h"
#include "tests/support/GoldenFile.h"

namespace
{
// Several tests write this size out in plain numbers, such as the viewport at 60 with width 4 and
// the rectangles ending at 64 and 32. A change here has to be carried into them.
constexpr std::uint32_t kWidth = 64;
constexpr std::uint32_t kHeight = 32;

// Works for 32-bit formats only, and only while the lock that filled the structure is held. Rows
// are found through the pitch: in a 64-pixel row of 256 bytes, pixel (5, 5) starts at byte 5 * 256
// + 5 * 4 = 1300. The coordinates are not checked against the surface.
std::uint32_t PixelAt(const D3DLOCKED_RECT& locked, std::uint32_t x, std::uint32_t y)
{
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
    return value;
}

// A windowed 64 x 32 device with a D24S8 depth surface on the shader-model-3 adapter.
class Device : public testing::Test
{
protected:
    // The test framework runs this before each test of the fixture, so no device state, binding or
    // transcript line carries over from one test to the next.
    void SetUp() override { Make(D3DCREATE_HARDWARE_VERTEXPROCESSING); }

    // Can be called again inside a test to replace the device that SetUp made. An ASSERT that
    // fails in here leaves only this helper, not the test that called it.
    void Make(std::uint32_t flags, const D3DFaultPlan& faults = {},
              const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile())
    {
        // The device holds a reference to its adapter, so it goes first; the old adapter then
        // disappears with the fixture's own reference.
        device.reset();
        adapter.reset(new RecordingDirect3D9(profile, faults));
        D3DPRESENT_PARAMETERS p;
        p.BackBufferWidth = kWidth;
        p.BackBufferHeight = kHeight;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = true;
        p.EnableAutoDepthStencil = true;
        p.AutoDepthStencilFormat = D3DFMT_D24S8;
        IDirect3DDevice9* made = nullptr;
        ASSERT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, flags, &p, &made), D3D_OK);
        // Saved after the call, which takes the structure by a writable pointer. The reset tests
        // hand this same copy back to the device.
        parameters = p;
        // The cast gives the tests the methods that the plain interface lacks, such as Transcript,
        // SetFaultPlan and GetLiveObjects. The reference handed out by the creation passes to the
        // fixture here.
        device.reset(static_cast<RecordingDevice*>(made));
    }

    // A vertex buffer of 4 vertices (stride 16) and an index buffer with the given indices.
    void MakeBuffers(std::initializer_list<std::uint16_t> indices)
    {
        IDirect3DVertexBuffer9* vb = nullptr;
        // 64 bytes are 4 vertices of 16: three position floats take 12 bytes and the diffuse
        // colour takes 4. The stride given to SetStreamSource below has to agree with this.
        ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, D3DFVF_XYZ | D3DFVF_DIFFUSE,
                                             D3DPOOL_MANAGED, &vb, nullptr),
                  D3D_OK);
        vertices.reset(vb);
        IDirect3DIndexBuffer9* ib = nullptr;
        ASSERT_EQ(device->CreateIndexBuffer(static_cast<std::uint32_t>(indices.size() * 2),
                                            D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib,
                                            nullptr),
                  D3D_OK);
        // The parameter has the same name as the member and hides it, hence the explicit this.
        this->indices.reset(ib);
        void* data = nullptr;
        // A size of 0 locks the whole buffer. Each index takes two bytes, so a list of six fills
        // 12.
        ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, indices.begin(), indices.size() * 2);
        ASSERT_EQ(ib->Unlock(), D3D_OK);
        // The buffers stay bound only as long as the fixture's pointers hold them: the draw test
        // resets the vertices and then expects its draw to be refused.
        device->SetStreamSource(0, vb, 0, 16);
        device->SetIndices(ib);
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    }

    // A square A8R8G8B8 render-target texture, its level and the back buffer: the two ends
    // of a stretch.
    void MakeStretchEnds(std::uint32_t side, IDirect3DTexture9*& texture, IDirect3DSurface9*& level,
                         IDirect3DSurface9*& backBuffer)
    {
        // The caller receives three references and has to release them all. The back buffer is
        // fetched last, and a failed ASSERT leaves only this helper, so a null backBuffer tells
        // the caller that one of the steps failed.
        ASSERT_EQ(device->CreateTexture(side, side, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                        &texture, nullptr),
                  D3D_OK);
        ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
        ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    }

    // Members are destroyed in the reverse of this order: the buffers go first, then the device,
    // then the adapter. Keep new device objects declared below the device.
    d3d9::UniquePtr<RecordingDirect3D9> adapter;
    d3d9::UniquePtr<RecordingDevice> device;
    d3d9::UniquePtr<IDirect3DVertexBuffer9> vertices;
    d3d9::UniquePtr<IDirect3DIndexBuffer9> indices;
    D3DPRESENT_PARAMETERS parameters;
};
} // namespace

// The golden file holds the text of each recorded call, so changing a value, adding a call or
// swapping two of them here needs a matching change in that file.
TEST_F(Device, TranscriptOfAFrame)
{
    // Drops what was recorded up to here, so the golden text starts with the creation of the
    // buffers.
    device->Transcript().Clear();
    MakeBuffers({0, 1, 2, 2, 1, 3});
    // The first three values are exact in binary and one third is not, so the transcript has to
    // write a rounded float as well as exact ones.
    const float values[4] = {1.0f, 0.5f, 0.25f, 1.0f / 3.0f};
    float fogStart = 12.5f;
    std::uint32_t fogBits = 0;
    // This render state takes the bits of a float in an integer: 12.5f becomes 0x41480000. A plain
    // conversion to an integer would pass 12 instead.
    std::memcpy(&fogBits, &fogStart, 4);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_FOGSTART, fogBits);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetVertexShaderConstantF(4, values, 1);
    D3DMATRIX world;
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = 1.0f;
    // Direct3D multiplies row vectors, so the fourth row holds the translation and this entry
    // moves the world along x.
    world.m[3][0] = 0.1f;
    device->SetTransform(D3DTS_WORLD, &world);
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF808080u, 1.0f, 0);
    // Two triangles read indices 0 to 5, whose values run from 0 to 3. That fits the 4 vertices
    // named here and held by the buffer.
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    device->AddNote("teardown");
    // Released by hand before the comparison. If it were left to the fixture's destructor, it
    // would come too late for the transcript compared below.
    indices.reset();
    vertices.reset();
    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "frame.txt", device->GetTranscript()));
}

// Layers three clears of shrinking reach on the back buffer and reads pixels on both sides of each
// border. It then repeats the check on a 16-bit target, where the colour has to be packed.
TEST_F(Device, RenderTargetsKeepWhatWasClearedIntoThem)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0);
    // The numbers are corners, left, top, right and bottom, and the last two are exclusive. Pixel
    // (5, 5) is therefore green while (8, 8) keeps the first colour.
    const D3DRECT square{4, 4, 8, 8};
    device->Clear(1, &square, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    // A viewport limits a clear.
    D3DVIEWPORT9 viewport;
    // The viewport covers columns 60 to 63 and rows 0 and 1. A clear without rectangles is limited
    // to it, so (63, 1) turns red and (63, 2) does not.
    viewport.X = 60;
    viewport.Width = 4;
    viewport.Height = 2;
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);

    IDirect3DSurface9* backBuffer = nullptr;
    // GetRenderTarget adds a reference, which is why the back buffer is released once its checks
    // are done.
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(locked.Pitch, static_cast<std::int32_t>(kWidth * 4));
    EXPECT_EQ(PixelAt(locked, 0, 0), 0x00336699u); // the X byte of X8R8G8B8 stays 0
    EXPECT_EQ(PixelAt(locked, 5, 5), 0x0000FF00u);
    EXPECT_EQ(PixelAt(locked, 8, 8), 0x00336699u);
    EXPECT_EQ(PixelAt(locked, 63, 1), 0x00FF0000u);
    EXPECT_EQ(PixelAt(locked, 63, 2), 0x00336699u);
    // A surface takes one lock at a time and each unlock needs a lock of its own: the second of
    // either is refused. The refused lock must not end the first, or the unlock that follows would
    // fail.
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
    EXPECT_EQ(backBuffer->UnlockRect(), D3D_OK);
    EXPECT_EQ(backBuffer->UnlockRect(), D3DERR_INVALIDCALL);
    backBuffer->Release();

    // A 16-bit render-target texture packs the colour in its own layout.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5, D3DPOOL_DEFAULT, &texture,
                                    nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    // From here on clears go to the texture's level, and no longer to the back buffer.
    ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::uint16_t red = 0;
    // Reads the last pixel, (7, 7): pixels here are 2 bytes wide, so column 7 starts at byte 14 of
    // its row. PixelAt would read 4 bytes.
    std::memcpy(&red, static_cast<std::uint8_t*>(locked.pBits) + 7 * locked.Pitch + 14, 2);
    // Red takes the top five bits: 0xFF becomes 31, and 31 shifted left by 11 is 0xF800. Green and
    // blue are zero.
    EXPECT_EQ(red, 0xF800u);
    texture->UnlockRect(0);
    level->Release();
    // The level is released first because it holds a reference to the texture. The count reaches 0
    // although the level is still bound as the render target, so the binding does not show in the
    // count.
    EXPECT_EQ(texture->Release(), 0u);
    // Releasing the bound texture unbound it.
    EXPECT_EQ(device->PeekRenderTarget(0), nullptr);
}

// A stretch of the back buffer into a smaller target texture keeps the rows' order, makes
// the X byte opaque and is written in the transcript; rectangles outside are refused.
TEST_F(Device, StretchRectScalesIntoARenderTarget)
{
    // The 64 x 32 source is shrunk to 8 x 8, that is by 8 across and by 4 down. The red rows 0 to
    // 15 land in target rows 0 to 3 and the blue rows 16 to 31 in rows 4 to 7.
    const D3DRECT upper{0, 0, 64, 16}, lower{0, 16, 64, 32};
    device->Clear(1, &upper, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    device->Clear(1, &lower, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    MakeStretchEnds(8, texture, level, backBuffer);
    ASSERT_NE(backBuffer, nullptr);
    device->Transcript().SetMode(D3DTranscript::Mode::Text);
    // Cleared just before the stretch, so that the first line of the transcript is the line
    // checked below. The refused calls come after it and cannot displace it.
    device->Transcript().Clear();
    ASSERT_EQ(device->StretchRect(backBuffer, nullptr, level, nullptr, D3DTEXF_LINEAR), D3D_OK);
    // Reaches one column past the 64 of the back buffer.
    const win32::RECT outside{0, 0, 65, 4};
    EXPECT_EQ(device->StretchRect(backBuffer, &outside, level, nullptr, D3DTEXF_LINEAR), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->StretchRect(level, nullptr, backBuffer, nullptr, D3DTEXF_ANISOTROPIC), D3DERR_INVALIDCALL);
    ASSERT_GE(device->GetTranscript().size(), 1u);
    // A search from the end that may only match at position 0 amounts to asking whether the line
    // starts with this text.
    EXPECT_EQ(device->GetTranscript()[0].rfind("StretchRect ", 0), 0u) << device->GetTranscript()[0];
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The back buffer reads 0 in its X byte, yet the target, which has a real alpha channel, has
    // to read 0xFF there.
    EXPECT_EQ(PixelAt(locked, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(locked, 7, 7), 0xFF0000FFu);
    texture->UnlockRect(0);
    backBuffer->Release();
    level->Release();
    texture->Release();
}

// An unscaled stretch puts every source texel in its place under either filter, the X byte
// made opaque, and leaves the target outside its rectangle alone.
TEST_F(Device, AnUnscaledStretchCopiesTheTexelsInPlace)
{
    // The top bytes are all different and none is 0xFF, so one that leaked into the target in
    // place of opaque alpha would show. The distinct colours reveal a texel taken from the wrong
    // quarter.
    const std::uint32_t colours[4] = {0x12FF0000u, 0x3400FF00u, 0x560000FFu, 0x78808080u};
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        // Quarters are numbered row by row: quarter 3 starts at (32, 16). The expected colour
        // below is looked up with the same numbering.
        const std::int32_t x = (quarter % 2) * 32, y = (quarter / 2) * 16;
        const D3DRECT part{x, y, x + 32, y + 16};
        device->Clear(1, &part, D3DCLEAR_TARGET, colours[quarter], 1.0f, 0);
    }
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    MakeStretchEnds(32, texture, level, backBuffer);
    ASSERT_NE(backBuffer, nullptr);
    // Both rectangles are 20 x 12, so nothing is scaled. The source crosses column 32 and row 16,
    // where the four colours meet, so all of them take part.
    const win32::RECT source{24, 10, 44, 22}, target{3, 5, 23, 17};
    for (std::uint32_t filter : {D3DTEXF_POINT, D3DTEXF_LINEAR})
    {
        SCOPED_TRACE(filter);
        // Clear works on the bound render target, so the level is bound for its background and the
        // back buffer is bound again before the stretch. The background is renewed for each
        // filter, or the second pass could pass on the pixels of the first.
        ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x01020304u, 1.0f, 0);
        ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
        ASSERT_EQ(device->StretchRect(backBuffer, &source, level, &target, filter), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (std::int32_t y = 0; y < 32; ++y)
            for (std::int32_t x = 0; x < 32; ++x)
            {
                std::uint32_t expected = 0x01020304u;
                if (x >= target.left && x < target.right && y >= target.top && y < target.bottom)
                {
                    // Maps a target pixel back to its source texel. For (11, 11): sx = 11 - 3 + 24
                    // = 32 and sy = 11 - 5 + 10 = 16, which selects colour 1 + 2 * 1 = 3 and so
                    // expects 0xFF808080.
                    const std::int32_t sx = x - target.left + source.left, sy = y - target.top + source.top;
                    expected = (colours[(sx / 32) + 2 * (sy / 16)] & 0x00FFFFFFu) | 0xFF000000u;
                }
                ASSERT_EQ(PixelAt(locked, x, y), expected) << x << "," << y;
            }
        texture->UnlockRect(0);
    }
    backBuffer->Release();
    level->Release();
    texture->Release();
}

// Halving with the linear filter meets every target pixel halfway between two source
// columns: their mean, a half rounded up; the point filter takes the right-hand one.
TEST_F(Device, AHalvingStretchAveragesNeighboursAndRoundsHalvesUp)
{
    // Odd and even columns differ, while all the rows are alike. The stretch halves only the
    // width, 64 to 32, and keeps the height, so the rows play no part in the result.
    for (std::int32_t x = 0; x < 64; ++x)
    {
        const D3DRECT column{x, 0, x + 1, 32};
        device->Clear(1, &column, D3DCLEAR_TARGET, x % 2 ? 0xFF01FF10u : 0xFF000011u, 1.0f, 0);
    }
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    MakeStretchEnds(32, texture, level, backBuffer);
    ASSERT_NE(backBuffer, nullptr);
    // The centre of target pixel 0 falls at source position 0.5 * 2 = 1.0, the border of columns 0
    // and 1. The means are 0.5 in red, 127.5 in green and 16.5 in blue, which round up to 0x01,
    // 0x80 and 0x11. Red ends at the right column's value and blue at the left one's, so neither
    // column alone could give this answer.
    const struct
    {
        std::uint32_t filter;
        std::uint32_t expected;
    } cases[] = {{D3DTEXF_LINEAR, 0xFF018011u}, {D3DTEXF_POINT, 0xFF01FF10u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.filter);
        ASSERT_EQ(device->StretchRect(backBuffer, nullptr, level, nullptr, c.filter), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // Steps through pixels 0, 7, 14, 21 and 28, which take in even and odd target columns.
        for (std::uint32_t x = 0; x < 32; x += 7)
            EXPECT_EQ(PixelAt(locked, x, 3), c.expected) << x;
        texture->UnlockRect(0);
    }
    backBuffer->Release();
    level->Release();
    texture->Release();
}

// A source of one colour is copied without visiting its texels: the target must read as the
// texel-by-texel copy of the same source, read into memory first, makes it.
TEST_F(Device, AStretchOfOneColourReadsAsTheCopyOfItsTexels)
{
    IDirect3DTexture9* texture = nullptr;
    IDirect3DSurface9* level = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    MakeStretchEnds(32, texture, level, backBuffer);
    ASSERT_NE(backBuffer, nullptr);
    // The part is 40 x 27 and the inner rectangle 20 x 12, so the pair scales by uneven factors.
    // Inner onto inner keeps its size.
    const win32::RECT whole{0, 0, 64, 32}, part{5, 3, 45, 30}, square{0, 0, 32, 32}, inner{2, 4, 22, 16};
    const struct
    {
        win32::RECT source;
        win32::RECT target;
        std::uint32_t filter;
        std::uint32_t colour;
    } cases[] = {
        {whole, square, D3DTEXF_LINEAR, 0x7F3366CCu}, // scaled down over the whole target
        {part, inner, D3DTEXF_LINEAR, 0x00FFFFFFu},   // scaled into a part
        {part, inner, D3DTEXF_POINT, 0xFF010203u},
        {inner, inner, D3DTEXF_POINT, 0x80FEDCBAu}, // unscaled
    };
    // The target's pixels after one stretch; materialise reads the source into memory first.
    const auto stretched = [&](const auto& c, bool materialise)
    {
        // Both surfaces are cleared anew on each call, so the two ways of copying start from the
        // same state whichever runs first. The target's background lets pixels wrongly written
        // outside the rectangle show up in the comparison.
        device->SetRenderTarget(0, level);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x01020304u, 1.0f, 0);
        device->SetRenderTarget(0, backBuffer);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, c.colour, 1.0f, 0);
        D3DLOCKED_RECT locked;
        if (materialise)
        {
            // Clears stay pending until the memory is read, so this lock is what writes the colour
            // into the back buffer's texels. The stretch then finds texels instead of a pending
            // fill.
            EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
            backBuffer->UnlockRect();
        }
        EXPECT_EQ(device->StretchRect(backBuffer, &c.source, level, &c.target, c.filter), D3D_OK);
        std::vector<std::uint32_t> pixels;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (std::uint32_t y = 0; y < 32; ++y)
            for (std::uint32_t x = 0; x < 32; ++x)
                pixels.push_back(PixelAt(locked, x, y));
        texture->UnlockRect(0);
        return pixels;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.colour);
        const std::vector<std::uint32_t> lazy = stretched(c, false);
        // Compares all 32 x 32 pixels, the background round the target rectangle included.
        EXPECT_EQ(lazy, stretched(c, true));
        // The X byte of the back buffer's colour reads opaque in the target.
        EXPECT_EQ(lazy[std::size_t{32} * 5 + 3], (c.colour & 0x00FFFFFFu) | 0xFF000000u);
    }

    // A target filled over everything is a source of one colour in turn.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x40506070u, 1.0f, 0);
    // The back buffer is still the bound target, so the clear above filled it. This stretch covers
    // the whole level, which becomes the source of the next stretch without being read in between.
    ASSERT_EQ(device->StretchRect(backBuffer, nullptr, level, nullptr, D3DTEXF_LINEAR), D3D_OK);
    IDirect3DTexture9* second = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &second,
                                    nullptr),
              D3D_OK);
    IDirect3DSurface9* secondLevel = nullptr;
    ASSERT_EQ(second->GetSurfaceLevel(0, &secondLevel), D3D_OK);
    ASSERT_EQ(device->StretchRect(level, nullptr, secondLevel, nullptr, D3DTEXF_LINEAR), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(second->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The colour has passed through two stretches. The first made the top byte opaque, and the
    // second copies between surfaces that both have alpha and keeps it.
    EXPECT_EQ(PixelAt(locked, 7, 7), 0xFF506070u);
    second->UnlockRect(0);
    secondLevel->Release();
    second->Release();
    backBuffer->Release();
    level->Release();
    texture->Release();
}

// Clears are written into the memory only when it is read: they must reach it in order,
// and a clear over everything must drop only the clears it overwrites entirely.
TEST_F(Device, ClearsReachTheMemoryInOrderWhenItIsRead)
{
    // A depth-only clear over everything keeps the stencil cleared before it.
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device->GetDepthStencilSurface(&depth), D3D_OK);
    // The depth clear that follows covers the whole surface but writes only depth. If it dropped
    // all the earlier clears, the stencil value 5 would be lost.
    device->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1.0f, 5);
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.5f, 0);
    std::uint8_t expected[4] = {};
    // Packs both parts at once to get the four bytes that the two separate clears should have
    // produced between them.
    ASSERT_TRUE(d3d9::PackDepthStencil(D3DFMT_D24S8, 0.5f, 5, true, true, expected));
    // Direct3D 9 does not allow D24S8 surfaces to be locked, so the bytes are reached through the
    // recording class.
    const std::uint8_t* bits = static_cast<RecordingSurface*>(depth)->Bits();
    // Looks at pixel 3 of the last row, at byte 31 * 256 + 12 = 7948, so that a clear that stopped
    // short would be noticed.
    EXPECT_EQ(std::memcmp(bits + (kHeight - 1) * kWidth * 4 + 12, expected, 4), 0);
    depth->Release();

    // More piecewise clears than are kept unwritten, between reads and full clears.
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
    D3DLOCKED_RECT locked;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    // This read forces the blue clear into memory. The column clears below then have to be laid
    // over texels that are already written.
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(PixelAt(locked, 1, 1), 0x000000FFu);
    backBuffer->UnlockRect();
    for (std::int32_t x = 0; x < 40; ++x)
    {
        // Each clear is one column wide and carries its column number as its colour. The X byte
        // reads 0, so column x simply reads x, and a lost or swapped clear shows as a wrong
        // number.
        const D3DRECT column{x, 0, x + 1, static_cast<std::int32_t>(kHeight)};
        device->Clear(1, &column, D3DCLEAR_TARGET, 0xFF000000u | static_cast<std::uint32_t>(x), 1.0f, 0);
    }
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (std::uint32_t x : {0u, 15u, 16u, 17u, 39u})
        EXPECT_EQ(PixelAt(locked, x, kHeight - 1), x) << x;
    // Column 40 is the first one without a clear of its own and must still show the blue from
    // before.
    EXPECT_EQ(PixelAt(locked, 40, 3), 0x000000FFu);
    backBuffer->UnlockRect();
    backBuffer->Release();
}

// A large render target that nothing reads (a headless back buffer) costs no memory until a
// read needs its clears; a large texture's levels are zero until written and keep what is
// written, wherever their memory comes from.
TEST_F(Device, LargeTargetsTakeNoPagesUntilReadAndTexturesStartZero)
{
    constexpr std::uint32_t kSide = 1024;
    // 1024 * 1024 pixels of 4 bytes are 4 MiB, large enough to stand out from the small changes in
    // memory that the rest of the process causes.
    const std::size_t bytes = std::size_t{kSide} * kSide * 4;
    // The second number in this Linux file is the count of resident pages, the memory actually in
    // use rather than only reserved. It is multiplied by the page size to give bytes.
    auto residentBytes = []
    {
        std::ifstream statm("/proc/self/statm");
        std::size_t size = 0, resident = 0;
        statm >> size >> resident;
        return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    };

    IDirect3DTexture9* target = nullptr;
    // Measured before the creation, so that the limits below cover the texture's memory as well as
    // the clear.
    const std::size_t before = residentBytes();
    ASSERT_EQ(device->CreateTexture(kSide, kSide, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                    &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060u, 1.0f, 0);
    // Less than 1 MiB of growth is allowed after the creation and the clear. This has to stand
    // before the lock, because the lock is what brings the pages in.
    EXPECT_LT(residentBytes(), before + bytes / 4);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(level->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(PixelAt(locked, kSide - 1, kSide - 1), 0xFF204060u);
    // The clear covers every pixel, so reading it back has to fill the 4 MiB. Asking for half
    // leaves room for memory given back elsewhere in the process.
    EXPECT_GE(residentBytes(), before + bytes / 2);
    level->UnlockRect();
    level->Release();
    target->Release();

    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(PixelAt(locked, 0, 0), 0u);
    EXPECT_EQ(PixelAt(locked, kSide - 1, kSide - 1), 0u);
    // Fills the level in one go without stepping by the pitch, which reaches the end of the last
    // row only if the rows are 4096 bytes with no gap between them.
    std::memset(locked.pBits, 0x7F, bytes);
    texture->UnlockRect(0);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(PixelAt(locked, kSide / 2, kSide / 2), 0x7F7F7F7Fu);
    texture->UnlockRect(0);
    texture->Release();
}

// Each draw is checked against what is bound before it succeeds: the index values against the
// vertices named and the vertex buffer, and the index range against the index buffer.
TEST_F(Device, DrawsReadOnlyWhatTheirBuffersHold)
{
    // The first two triangles stay within the 4 vertices of the buffer. The third, (0, 1, 9),
    // names a vertex that does not exist, so only draws that reach it should fail on it.
    MakeBuffers({0, 1, 2, 2, 1, 3, 0, 1, 9});
    device->BeginScene();
    using Draw = std::function<HRESULT()>;
    // The draws run in this order within one scene. A base vertex of 1 turns index 3 into vertex
    // 4, one past the end. One triangle from index 7 would need indices 7 to 9, but the last is 8.
    // A strip of two triangles takes 4 vertices and fits, while a list of two takes 6 and does
    // not.
    const struct
    {
        const char* what;
        Draw draw;
        HRESULT result;
    } cases[] = {
        {"two triangles", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2); },
         D3D_OK},
        {"an index beyond the vertices named",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 2); }, D3DERR_INVALIDCALL},
        {"an index beyond the vertex buffer",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 10, 6, 1); },
         D3DERR_INVALIDCALL},
        {"a base vertex past the end",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2); }, D3DERR_INVALIDCALL},
        {"a base vertex before the start",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, -1, 0, 4, 0, 2); },
         D3DERR_INVALIDCALL},
        {"indices past the index buffer",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 10, 7, 1); },
         D3DERR_INVALIDCALL},
        // Draws of one list at different lengths each read their own indices.
        {"a third triangle reaching index 9",
         [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 3); }, D3DERR_INVALIDCALL},
        {"two triangles again", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2); },
         D3D_OK},
        {"one triangle", [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1); }, D3D_OK},
        {"a strip of two", [&] { return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2); }, D3D_OK},
        {"a list past the end", [&] { return device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2); },
         D3DERR_INVALIDCALL},
        {"an unknown primitive type",
         [&] { return device->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(9), 0, 1); }, D3DERR_INVALIDCALL},
        {"a declaration naming an empty stream",
         [&]
         {
             // Reads the position from stream 1, to which nothing was bound; MakeBuffers fills
             // stream 0 only.
             const D3DVERTEXELEMENT9 elements[] = {{1, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                                   D3DDECL_END()};
             IDirect3DVertexDeclaration9* declaration = nullptr;
             device->CreateVertexDeclaration(elements, &declaration);
             device->SetVertexDeclaration(declaration);
             const HRESULT result = device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
             // Puts the usual vertex format back before the declaration is released, so that the
             // draws after this case do not depend on it.
             device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
             declaration->Release();
             return result;
         },
         D3DERR_INVALIDCALL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.draw(), c.result) << c.what;
    // The same draw after its indices were rewritten reads the new ones.
    void* data = nullptr;
    // Offset and size are in bytes, so this opens the second index alone. Changing it from 1 to 7
    // makes the first triangle (0, 7, 2), beyond the 4 vertices named. An index range remembered
    // from the earlier, identical draw would wrongly accept it.
    ASSERT_EQ(indices->Lock(2, 2, &data, 0), D3D_OK);
    const std::uint16_t beyond = 7;
    std::memcpy(data, &beyond, 2);
    indices->Unlock();
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    device->EndScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL) << "outside a scene";
    // A released buffer is no longer bound.
    vertices.reset();
    // A new scene is begun so that the refusal can come only from the missing vertex buffer and
    // not from drawing outside a scene.
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
    device->EndScene();
}

TEST_F(Device, UpdateSurfaceCopiesIntoTheTarget)
{
    IDirect3DSurface9* source = nullptr;
    ASSERT_EQ(
        device->CreateOffscreenPlainSurface(64, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr),
        D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
        {
            // Each texel spells its own position, the row in the second byte and the column in the
            // lowest, so a copied pixel tells where it came from.
            const std::uint32_t value = y << 8 | x;
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &value, 4);
        }
    source->UnlockRect();
    IDirect3DSurface9* backBuffer = nullptr;
    device->GetRenderTarget(0, &backBuffer);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);

    const win32::RECT tenColumns{0, 0, 10, 4};
    // Ten columns starting at column 54 end exactly at the right edge. The four rows land in rows
    // 2 to 5.
    const win32::POINT atTheEdge{static_cast<std::int32_t>(kWidth) - 10, 2};
    EXPECT_EQ(device->UpdateSurface(source, &tenColumns, backBuffer, &atTheEdge), D3D_OK);
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(PixelAt(locked, kWidth - 10, 2), 0u);
    // Target pixel (63, 5) is the last texel of the copy, column 9 of row 3 in the source, which
    // holds 0x309.
    EXPECT_EQ(PixelAt(locked, kWidth - 1, 5), (3u << 8) | 9u);
    EXPECT_EQ(PixelAt(locked, kWidth - 11, 2), 0x00123456u) << "left of the copy stays as it was";
    EXPECT_EQ(PixelAt(locked, kWidth - 1, 1), 0x00123456u) << "above the copy stays as it was";
    backBuffer->UnlockRect();

    // One column more would end at 65, past the width of 64. The call must be refused rather than
    // cut to fit.
    const win32::RECT elevenColumns{0, 0, 11, 4};
    EXPECT_EQ(device->UpdateSurface(source, &elevenColumns, backBuffer, &atTheEdge), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->UpdateSurface(backBuffer, nullptr, source, nullptr), D3DERR_INVALIDCALL)
        << "pools swapped";
    IDirect3DSurface9* other = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &other, nullptr),
              D3D_OK);
    // The 8 x 8 surface would fit into the back buffer; what differs is A8R8G8B8 against X8R8G8B8.
    // Having texels of the same size is not enough.
    EXPECT_EQ(device->UpdateSurface(other, nullptr, backBuffer, nullptr), D3DERR_INVALIDCALL)
        << "formats differ";
    other->Release();
    source->Release();
    backBuffer->Release();
}

TEST_F(Device, ResetWaitsForTheDefaultPoolToBeReleased)
{
    // Fetching the back buffer takes a reference to it, and this alone counts as holding a
    // default-pool object.
    IDirect3DSurface9* backBuffer = nullptr;
    device->GetRenderTarget(0, &backBuffer);
    IDirect3DTexture9* target = nullptr;
    device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target,
                          nullptr);
    IDirect3DTexture9* managed = nullptr;
    // Asking for 0 levels gives the full chain: 16, 8, 4, 2 and 1, which are the 5 levels counted
    // after the reset.
    device->CreateTexture(16, 16, 0, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &managed, nullptr);
    EXPECT_EQ(device->GetLiveObjects(), (std::vector<std::string>{"BB0", "TEX1", "TEX2"}));

    device->Transcript().Clear();
    // A refused reset leaves the device in the state where it asks to be reset, and it stays there
    // until a reset succeeds.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Both default-pool references have to go before the next reset. The managed texture may stay.
    backBuffer->Release();
    target->Release();
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // Only the reset that succeeded is counted, not the refused one.
    EXPECT_EQ(device->GetResetCount(), 1);
    // The managed texture survives; the device has new back buffers under the old names.
    EXPECT_EQ(managed->GetLevelCount(), 5u);
    managed->Release();
    // Compared before the device is set to lost, so the calls below are not part of the golden
    // text.
    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "reset_held.txt", device->GetTranscript()));

    // With the device lost, a reset is refused although nothing from the default pool is held any
    // more, and presenting returns the same code.
    device->SetCooperativeLevel(D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
}

TEST_F(Device, CooperativeLevelFollowsTheScript)
{
    D3DFaultPlan faults;
    std::string error;
    // The script lists an ok, a doubled lost and a notreset, four answers for the four frames of
    // the loop below.
    ASSERT_TRUE(D3DFaultPlan::Parse("coop=ok,lost*2,notreset; reset.fail=1", faults, error)) << error;
    device->SetFaultPlan(faults);
    device->Transcript().Clear();
    // Presents only when the device reports itself ready, as a game loop would. The calls after
    // the loop go on without asking first, so their results are recorded too.
    for (int frame = 0; frame < 4; ++frame)
        if (device->TestCooperativeLevel() == D3D_OK)
            device->Present(nullptr, nullptr, nullptr, nullptr);
    device->Present(nullptr, nullptr, nullptr, nullptr);
    // Reset is called twice and the count at the end is 1: the plan lets the first one fail and
    // the second one go through.
    device->Reset(&parameters);
    device->TestCooperativeLevel();
    device->Reset(&parameters);
    device->TestCooperativeLevel();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(testsupport::MatchesGolden("platform/d3d9", "device_loss.txt", device->GetTranscript()));
    EXPECT_EQ(device->GetResetCount(), 1);
}

TEST_F(Device, CapsFailOnTheCallsThePlanNames)
{
    D3DFaultPlan faults;
    // Calls are numbered from 1, so the second query fails and the third works again. A planned
    // failure strikes once and does not last.
    faults.failingCaps = {2};
    device->SetFaultPlan(faults);
    D3DCAPS9 caps{};
    EXPECT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(device->GetDeviceCaps(&caps), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
}

TEST_F(Device, CreationAndLockFailOnTheCallsThePlanNames)
{
    D3DFaultPlan faults;
    // Creations share one count whatever their kind: the vertex buffer is the first, the texture
    // the second, which fails, and the index buffer the third.
    faults.failingCreations = {2};
    // Locks are counted across all buffers too. The vertex buffer uses up numbers 1 and 2 and the
    // index buffer 3 and 4, so the first lock of each fails and the second succeeds.
    faults.failingLocks = {1, 3};
    device->SetFaultPlan(faults);
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(device->CreateIndexBuffer(64, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr), D3D_OK);
    void* data = nullptr;
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    // A failed lock must not hand out an address.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    EXPECT_EQ(ib->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
    ib->Unlock();
    vb->Release();
    ib->Release();
}

// Every kind of creation writes its arguments as given and what it made; a refused one writes its
// result, hands out null and uses up no name.
TEST_F(Device, CreationsWriteTheirArgumentsAndWhatTheyMade)
{
    device->Transcript().SetMode(D3DTranscript::Mode::Text);
    device->Transcript().Clear();
    // Holds each object until the test ends, so that none is released before the transcript is
    // compared.
    std::vector<d3d9::UniquePtr<IUnknown>> made;
    // Takes over whatever a creation handed out and tells whether there was anything. A refused
    // creation leaves the pointer null, and nothing is stored.
    const auto keep = [&](auto* object)
    {
        if (object)
            made.emplace_back(object);
        return object != nullptr;
    };
    // The transcript writes each element as six numbers: stream, offset, type, method, usage and
    // usage index. The end marker is not written.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          {1, 4, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          D3DDECL_END()};
    // The cases run in order on one device, and the numbers in the names depend on that: the
    // render-target texture is TEX2 because the refused texture before it took no number. Usage
    // flags and vertex formats are written in hexadecimal, sizes and levels in decimal.
    const struct
    {
        std::function<bool()> create; // true when it handed out an object
        std::string lines;
    } cases[] = {
        {[&]
         {
             IDirect3DTexture9* t = nullptr;
             device->CreateTexture(16, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
             return keep(t) && t->GetLevelCount() == 5;
         },
         "CreateTexture 16 8 0 0x0 A8R8G8B8 MANAGED -> TEX1\nTEX1 GetLevelCount"},
        {[&]
         {
             IDirect3DTexture9* t = nullptr;
             // A 16 x 16 texture has only 5 levels, 16 down to 1, so asking for 6 is refused.
             device->CreateTexture(16, 16, 6, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
             return keep(t);
         },
         "CreateTexture 16 16 6 0x0 A8R8G8B8 MANAGED -> D3DERR_INVALIDCALL"},
        {[&]
         {
             IDirect3DTexture9* t = nullptr;
             device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &t, nullptr);
             return keep(t);
         },
         "CreateTexture 8 8 1 0x1 X8R8G8B8 DEFAULT -> TEX2"},
        {[&]
         {
             IDirect3DCubeTexture9* t = nullptr;
             // A cube of edge 8 has the levels 8, 4, 2 and 1. The query for the count is a
             // recorded call as well, hence the second line of this case.
             device->CreateCubeTexture(8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr);
             return keep(t) && t->GetLevelCount() == 4;
         },
         "CreateCubeTexture 8 0 0x0 A8R8G8B8 MANAGED -> CUBE1\nCUBE1 GetLevelCount"},
        {[&]
         {
             IDirect3DVertexBuffer9* b = nullptr;
             device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED, &b, nullptr);
             return keep(b);
         },
         "CreateVertexBuffer 64 0x8 0x2 MANAGED -> VB1"},
        {[&]
         {
             IDirect3DIndexBuffer9* b = nullptr;
             // A colour format cannot describe indices; the case after this one uses a valid index
             // format.
             device->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &b, nullptr);
             return keep(b);
         },
         "CreateIndexBuffer 12 0x0 A8R8G8B8 MANAGED -> D3DERR_INVALIDCALL"},
        {[&]
         {
             IDirect3DIndexBuffer9* b = nullptr;
             device->CreateIndexBuffer(12, 0, D3DFMT_INDEX32, D3DPOOL_SYSTEMMEM, &b, nullptr);
             return keep(b);
         },
         "CreateIndexBuffer 12 0x0 INDEX32 SYSTEMMEM -> IB1"},
        {[&]
         {
             IDirect3DSurface9* s = nullptr;
             device->CreateDepthStencilSurface(32, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, true, &s, nullptr);
             return keep(s);
         },
         "CreateDepthStencilSurface 32 16 D24S8 0 0 1 -> SURF1"},
        {[&]
         {
             IDirect3DSurface9* s = nullptr;
             device->CreateOffscreenPlainSurface(32, 16, D3DFMT_D24S8, D3DPOOL_SYSTEMMEM, &s, nullptr);
             return keep(s);
         },
         "CreateOffscreenPlainSurface 32 16 D24S8 SYSTEMMEM -> D3DERR_INVALIDCALL"},
        {[&]
         {
             IDirect3DSurface9* s = nullptr;
             device->CreateOffscreenPlainSurface(32, 16, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &s, nullptr);
             return keep(s);
         },
         "CreateOffscreenPlainSurface 32 16 A8R8G8B8 SYSTEMMEM -> SURF2"},
        {[&]
         {
             IDirect3DVertexDeclaration9* d = nullptr;
             device->CreateVertexDeclaration(elements, &d);
             return keep(d);
         },
         "CreateVertexDeclaration 0,0,2,0,0,0 1,4,4,0,10,0 -> DECL1"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        // Whether an object is expected follows from the text: a line that ends in the error code
        // stands for a refused creation.
        EXPECT_EQ(c.create(), !c.lines.ends_with("D3DERR_INVALIDCALL")) << c.lines;
        // Splits the text at the line breaks. After the last line the search finds nothing, and
        // min turns that into the end of the string; the next start then lies past the end and
        // stops the loop.
        for (std::size_t at = 0, end = 0; at < c.lines.size(); at = end + 1)
        {
            end = std::min(c.lines.find('\n', at), c.lines.size());
            expected.push_back(c.lines.substr(at, end - at));
        }
    }
    // The whole transcript has to match, so a call that wrote a line too many would fail here as
    // well.
    EXPECT_EQ(device->GetTranscript(), expected);
}

// A creation without somewhere to put the object (or a declaration without its elements) is
// refused before the fault plan counts it.
TEST_F(Device, CreationsWithoutAnOutPointerAreNotCountedByTheFaultPlan)
{
    D3DFaultPlan faults;
    // Only the first counted creation is to fail. The three refused calls below must leave that
    // number unused, so that the failure meets the first vertex buffer.
    faults.failingCreations = {1};
    device->SetFaultPlan(faults);
    const std::vector<std::uint32_t> glsl = d3d9::MakeGlslCode("#version 120\nvoid main() {}\n");
    IDirect3DVertexDeclaration9* declaration = nullptr;
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexDeclaration(nullptr, &declaration), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateVertexShader(glsl.data(), nullptr), D3DERR_INVALIDCALL);
    IDirect3DVertexBuffer9* vb = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(vb, nullptr);
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    ASSERT_NE(vb, nullptr);
    // Neither the refused creations nor the planned failure used up a name. The cast is needed
    // because GetName belongs to the recording class.
    EXPECT_EQ(static_cast<RecordingVertexBuffer*>(vb)->GetName(), "VB1");
    vb->Release();
}

// A buffer over the caller's memory hands that memory out (kept alive by the buffer after the
// caller lets go), and its calls read as an ordinary buffer's.
TEST_F(Device, VertexBufferOverCallerMemoryLocksThatMemoryAndRecordsAsAnOrdinaryOne)
{
    // Runs one fixed series of calls on a new device and returns its transcript. The new device
    // makes names and counts start alike, so the two results can be compared as a whole. A null
    // memory selects the ordinary creation.
    const auto Transcribe = [this](std::shared_ptr<void> memory, void*& locked)
    {
        Make(D3DCREATE_HARDWARE_VERTEXPROCESSING);
        device->Transcript().Clear();
        IDirect3DVertexBuffer9* vb = nullptr;
        EXPECT_EQ(memory ? device->CreateVertexBufferOver(64, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED,
                                                          std::move(memory), &vb)
                         : device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, D3DFVF_XYZ, D3DPOOL_MANAGED, &vb,
                                                      nullptr),
                  D3D_OK);
        EXPECT_EQ(vb->Lock(16, 32, &locked, 0), D3D_OK);
        EXPECT_EQ(vb->Unlock(), D3D_OK);
        // Bytes 60 to 68 would pass the end of the 64-byte buffer. The refusal has to look the
        // same for both kinds of buffer.
        EXPECT_EQ(vb->Lock(60, 8, &locked, 0), D3DERR_INVALIDCALL);
        // Locks once more, so that the caller's pointer comes from a lock that succeeded and not
        // from the refused one.
        EXPECT_EQ(vb->Lock(16, 32, &locked, 0), D3D_OK);
        vb->Release();
        return device->GetTranscript();
    };
    void* ownLocked = nullptr;
    // The pointer returned here belonged to a buffer that has since been released. It must not be
    // read, and only the transcript is used.
    const std::vector<std::string> ordinary = Transcribe(nullptr, ownLocked);

    auto memory = std::make_shared<std::vector<std::uint8_t>>(64, std::uint8_t{7});
    // The plain address is taken now because the shared pointer is given up below, while the
    // address is still needed for comparison.
    std::uint8_t* const bytes = memory->data();
    std::weak_ptr<std::vector<std::uint8_t>> watch = memory;
    void* locked = nullptr;
    Make(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    IDirect3DVertexBuffer9* vb = nullptr;
    // The shared pointer handed over points at the bytes but shares ownership of the vector, so
    // the buffer keeps the whole vector alive.
    ASSERT_EQ(device->CreateVertexBufferOver(64, 0, 0, D3DPOOL_MANAGED,
                                             std::shared_ptr<void>(memory, bytes), &vb),
              D3D_OK);
    // From here on the buffer is the only owner. The weak pointer observes that without adding an
    // owner itself.
    memory.reset();
    ASSERT_EQ(vb->Lock(16, 0, &locked, 0), D3D_OK);
    EXPECT_EQ(locked, bytes + 16);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(static_cast<std::uint8_t*>(locked)[0], 7);
    vb->Unlock();
    vb->Release();
    // Releasing the buffer drops the last owner, so the memory is freed with it.
    EXPECT_TRUE(watch.expired());

    auto other = std::make_shared<std::vector<std::uint8_t>>(64);
    EXPECT_EQ(Transcribe(std::shared_ptr<void>(other, other->data()), locked), ordinary);
    // The call above stored its last lock in this variable. A lock at offset 16 has to point 16
    // bytes into the caller's own memory.
    EXPECT_EQ(locked, other->data() + 16);
}

TEST_F(Device, CountingModeWritesNoText)
{
    device->Transcript().Clear();
    device->Transcript().SetMode(D3DTranscript::Mode::Counting);
    // A thousand calls of one kind and one of another give 1000 for the kind and 1001 in all. The
    // exact totals need the count to stand at zero when the loop begins.
    for (std::uint32_t i = 0; i < 1000; ++i)
        device->SetRenderState(D3DRS_ALPHAREF, i);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    EXPECT_TRUE(device->GetTranscript().empty());
    EXPECT_EQ(device->Transcript().GetCallCount(D3DTranscript::Call::SetRenderState), 1000u);
    EXPECT_EQ(device->Transcript().GetCallCount(), 1001u);
}

TEST_F(Device, ObjectsKeepTheirDeviceAndContainersAlive)
{
    // AddRef followed by Release leaves the count as it was and returns it, which is the only way
    // to read it through the interface.
    const auto adapterReferences = [&]
    {
        adapter->AddRef();
        return adapter->Release();
    };
    EXPECT_EQ(adapterReferences(), 2u); // the test's and the device's
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    // The levels of an 8 x 8 texture are 8, 4, 2 and 1, so level 3 is the last and is one pixel
    // wide.
    ASSERT_EQ(texture->GetSurfaceLevel(3, &level), D3D_OK);
    D3DSURFACE_DESC desc;
    level->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(texture->Release(), 1u) << "the level's reference keeps the texture";
    // Takes the pointer out of its owner without releasing it, so that the test can call Release
    // itself and see the count. The fixture then has no device left to release.
    RecordingDevice* raw = device.release();
    EXPECT_EQ(raw->Release(), 1u) << "the texture keeps the device";
    EXPECT_EQ(raw->GetLiveObjects(), std::vector<std::string>{"TEX1"});
    // This ends the chain: the level lets go of the texture, the texture of the device, and the
    // device of the adapter. The raw pointer must not be used after this line.
    EXPECT_EQ(level->Release(), 0u);
    EXPECT_EQ(adapterReferences(), 1u) << "the device is gone with its last object";
}

TEST_F(Device, RefusesWhatADriverWouldRefuse)
{
    // Replaces the device by one with lower limits, on which the limits named in the cases below
    // hold.
    Make(D3DCREATE_HARDWARE_VERTEXPROCESSING, {}, d3d9::ShaderModel1Profile());
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    // Sixteen floats fill four registers, more than the two that each constant call names, so the
    // refusals concern the register range alone.
    const float four[16] = {};
    const std::uint32_t ps14[] = {D3DPS_VERSION(1, 4), D3DSIO_END};
    const std::vector<std::uint32_t> glsl = d3d9::MakeGlslCode("#version 120\nvoid main() {}\n");
    // Both elements are a position with usage index 0. They differ only in their offset, which
    // does not make the second one valid.
    const D3DVERTEXELEMENT9 twice[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                       {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                       D3DDECL_END()};
    // Every call here has to return the same code. The texture of no device is just the address of
    // a local variable, so it has to be recognised by its value without being called. The constant
    // calls start at the last register, 95 or 7, and ask for two, so only the second one is out of
    // range.
    const struct
    {
        const char* what;
        std::function<HRESULT()> call;
    } cases[] = {
        {"an unknown render state",
         [&] { return device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(10), 1); }},
        {"texture stage 8", [&] { return device->SetTextureStageState(8, D3DTSS_COLOROP, 1); }},
        {"sampler 16", [&] { return device->SetSamplerState(16, D3DSAMP_MAGFILTER, 1); }},
        {"a texture of no device",
         [&] { return device->SetTexture(0, reinterpret_cast<IDirect3DBaseTexture9*>(&texture)); }},
        {"a clear depth above 1", [&] { return device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.5f, 0); }},
        {"a texture above the caps",
         [&] {
             return device->CreateTexture(4096, 4096, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture,
                                          nullptr);
         }},
        {"a render target in the managed pool",
         [&]
         {
             return device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED,
                                          &texture, nullptr);
         }},
        {"a format the card lacks",
         [&] { return device->CreateTexture(16, 16, 1, 0, D3DFMT_L8, D3DPOOL_MANAGED, &texture, nullptr); }},
        {"more levels than the size has",
         [&] {
             return device->CreateTexture(16, 16, 6, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr);
         }},
        {"a dynamic managed buffer",
         [&] { return device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_MANAGED, &vb, nullptr); }},
        {"an empty buffer",
         [&] { return device->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &vb, nullptr); }},
        {"a usage twice in a declaration",
         [&] { return device->CreateVertexDeclaration(twice, &declaration); }},
        {"bytecode, not GLSL", [&] { return device->CreatePixelShader(ps14, &pixelShader); }},
        {"GLSL on a 1.4 card", [&] { return device->CreatePixelShader(glsl.data(), &pixelShader); }},
        {"no code", [&] { return device->CreateVertexShader(nullptr, &vertexShader); }},
        {"vertex constants beyond 96", [&] { return device->SetVertexShaderConstantF(95, four, 2); }},
        {"pixel constants beyond 8", [&] { return device->SetPixelShaderConstantF(7, four, 2); }},
        {"a second render target on a one-target card", [&] { return device->SetRenderTarget(1, nullptr); }},
        {"no first render target", [&] { return device->SetRenderTarget(0, nullptr); }},
        {"a viewport beyond the target",
         [&]
         {
             D3DVIEWPORT9 viewport;
             viewport.Width = kWidth + 1;
             viewport.Height = kHeight;
             return device->SetViewport(&viewport);
         }},
        {"EndScene without BeginScene", [&] { return device->EndScene(); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), D3DERR_INVALIDCALL) << c.what;
    // A buffer of 1 GiB breaks no rule about its arguments, so it is refused for lack of memory
    // and with another code than the cases above.
    EXPECT_EQ(device->CreateVertexBuffer(1u << 30, 0, 0, D3DPOOL_MANAGED, &vb, nullptr),
              D3DERR_OUTOFVIDEOMEMORY);
    // None of the refused creations may leave an object behind.
    EXPECT_EQ(device->GetLiveObjects(), std::vector<std::string>{});
}

TEST_F(Device, MakesShadersOnlyOfGlslCodeAndRecordsTheirDigest)
{
    device->Transcript().SetMode(D3DTranscript::Mode::Text);
    const std::string text = "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
    const std::vector<std::uint32_t> code = d3d9::MakeGlslCode(text);
    IDirect3DVertexShader9* vertexShader = nullptr;
    ASSERT_EQ(device->CreateVertexShader(code.data(), &vertexShader), D3D_OK);
    std::uint32_t size = 0;
    // With a null buffer the call reports only the size, in bytes, while the code is counted in
    // 4-byte words.
    EXPECT_EQ(vertexShader->GetFunction(nullptr, &size), D3D_OK);
    EXPECT_EQ(size, code.size() * 4);
    vertexShader->Release();

    // The copy differs from the accepted code in its length word alone, so the refusal shows that
    // the length is checked against the text.
    std::vector<std::uint32_t> damaged = code;
    damaged[1] -= 1; // the length no longer ends at the text's zero
    IDirect3DPixelShader9* pixelShader = nullptr;
    EXPECT_EQ(device->CreatePixelShader(damaged.data(), &pixelShader), D3DERR_INVALIDCALL);
    EXPECT_EQ(pixelShader, nullptr);
    std::string transcript;
    // Joined into one string because only the presence of the two lines matters, not their place
    // in the transcript.
    for (const std::string& line : device->GetTranscript())
        transcript += line + "\n";
    EXPECT_NE(transcript.find("CreateVertexShader glsl " + std::to_string(text.size()) + " " + d3d9::GlslDigest(text)),
              std::string::npos)
        << transcript;
    // Refused code is not recorded as a length and digest, but marked as plain code followed by a
    // number.
    EXPECT_NE(transcript.find("CreatePixelShader code 0x4c534c47"), std::string::npos) << transcript;
}

TEST_F(Device, MultithreadedDeviceSerialisesItsCalls)
{
    // The flag has to be given at creation, so the device is made again before the second thread
    // starts.
    Make(D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED);
    // Creates, locks and releases textures and sets states, all on the one shared device. Failures
    // are not reported here: the count of creations and the list of live objects are checked once
    // both threads are done.
    const auto work = [&]
    {
        for (int i = 0; i < 200; ++i)
        {
            IDirect3DTexture9* texture = nullptr;
            if (device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr) ==
                D3D_OK)
            {
                D3DLOCKED_RECT locked;
                if (texture->LockRect(0, &locked, nullptr, 0) == D3D_OK)
                    texture->UnlockRect(0);
                texture->Release();
            }
            device->SetRenderState(D3DRS_ALPHAREF, static_cast<std::uint32_t>(i));
        }
    };
    std::thread loader(work);
    work();
    // The thread has to end before the results are read. Two runs of 200 rounds give the 400
    // creations, and each texture was released in its own round.
    loader.join();
    EXPECT_EQ(device->Transcript().GetCallCount(D3DTranscript::Call::CreateTexture), 400u);
    EXPECT_EQ(device->GetLiveObjects(), std::vector<std::string>{});
}

// A query of several states answers each as its own query would, the refused ones
// included, and writes nothing.
TEST_F(Device, StatesReadTogetherAnswerAsTheirOwnQueries)
{
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    device->SetSamplerState(D3DVERTEXTEXTURESAMPLER0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    // Each key gives a kind, a stage or sampler number and a state. Refused keys stand between
    // good ones, so an answer written to the wrong place would show.
    const D3DSTATEKEY keys[] = {
        {D3DSTATEKEY::Render, 0, D3DRS_ZWRITEENABLE},
        {D3DSTATEKEY::Render, 0, D3DRS_LIGHTING}, // never set: the starting value
        {D3DSTATEKEY::Render, 0, 0},              // no such state
        {D3DSTATEKEY::Render, 0, 300},
        {D3DSTATEKEY::Stage, 1, D3DTSS_COLOROP},
        {D3DSTATEKEY::Stage, 8, D3DTSS_COLOROP}, // no such stage
        {D3DSTATEKEY::Stage, 0, 40},
        {D3DSTATEKEY::Sampler, D3DVERTEXTEXTURESAMPLER0, D3DSAMP_ADDRESSU},
        {D3DSTATEKEY::Sampler, 16, D3DSAMP_ADDRESSU}, // between the pixel samplers and the displacement map
        {D3DSTATEKEY::Sampler, 0, 0},
        {static_cast<D3DSTATEKEY::Kind>(7), 0, D3DRS_ZWRITEENABLE},
    };
    constexpr std::uint32_t kCount = std::size(keys);
    // Taken before both queries and compared after them, since reading states must not count as a
    // call.
    const std::uint64_t calls = device->Transcript().GetCallCount();
    std::uint32_t together[kCount] = {};
    bool knownTogether[kCount] = {};
    device->GetStates(keys, kCount, together, knownTogether);
    // The interface's own answer asks one state at a time.
    std::uint32_t single[kCount] = {};
    bool knownSingly[kCount] = {};
    // Naming the base class bypasses the recording device's own version, so both ways of answering
    // can be compared on the same device.
    device->IDirect3DDevice9::GetStates(keys, kCount, single, knownSingly);
    EXPECT_EQ(device->Transcript().GetCallCount(), calls);

    const bool expected[kCount] = {true, true, false, false, true, false, false, true, false, false, false};
    for (std::uint32_t i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(knownTogether[i], expected[i]) << i;
        EXPECT_EQ(knownSingly[i], expected[i]) << i;
        // Values are compared only for known states. For a refused key the flag is the whole
        // answer.
        if (expected[i])
        {
            EXPECT_EQ(together[i], single[i]) << i;
        }
    }
    // The comparison of the two ways would also hold if both were wrong, so the known values are
    // checked by themselves: the three that were set and the starting value of lighting.
    EXPECT_EQ(together[0], 0u);
    EXPECT_EQ(together[1], 1u);
    EXPECT_EQ(together[4], static_cast<std::uint32_t>(D3DTOP_ADD));
    EXPECT_EQ(together[7], static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
}

namespace
{
// Text drawn through a surface's device context lands in the surface's pixels; only 32-bit
// colour surfaces hand one out, one at a time, and the surface stays locked meanwhile.
TEST_F(Device, SurfacesGiveTextDeviceContextsOverTheirPixels)
{
    IDirect3DTexture9* made = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 16, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &made, nullptr), D3D_OK);
    // The texture is declared before its surface, so the surface is released first when the test
    // ends or an ASSERT leaves it early.
    d3d9::UniquePtr<IDirect3DTexture9> texture(made);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(0, &level), D3D_OK);
    d3d9::UniquePtr<IDirect3DSurface9> surface(level);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    // The plain blue background lets the count at the end tell text from untouched pixels.
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
        {
            const std::uint32_t blue = 0xFF0000FFu;
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &blue, 4);
        }
    ASSERT_EQ(surface->UnlockRect(), D3D_OK);

    win32::HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), D3D_OK);
    ASSERT_NE(dc, nullptr);
    win32::HDC second = nullptr;
    EXPECT_EQ(surface->GetDC(&second), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked while the context is out";
    // Without smoothing, each pixel of the text is either fully white or left alone. The exact sum
    // of white and blue checked below depends on this.
    win32::HFONT font = win32::CreateFontW(16, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, win32::DEFAULT_CHARSET, 0, 0,
                                           win32::NONANTIALIASED_QUALITY, 0, u"DejaVu Sans Mono");
    ASSERT_NE(font, nullptr);
    win32::HGDIOBJ previous = win32::SelectObject(dc, font);
    win32::SetTextColor(dc, win32::RGB(255, 255, 255));
    win32::SetBkMode(dc, win32::TRANSPARENT);
    win32::RECT area{0, 0, 63, 15};
    EXPECT_GT(win32::DrawTextW(dc, u"MMMM", &area, win32::DT_NOCLIP), 0);
    // A font cannot be deleted properly while it is selected, so the previous one is put back
    // before the context is returned and the font deleted.
    win32::SelectObject(dc, previous);
    // The pointer comes from the refused GetDC, so it is not the context that is out. This wrong
    // release must not end the real one, which is released on the next line.
    EXPECT_EQ(surface->ReleaseDC(second), D3DERR_INVALIDCALL) << "not the surface's context";
    ASSERT_EQ(surface->ReleaseDC(dc), D3D_OK);
    EXPECT_EQ(surface->ReleaseDC(dc), D3DERR_INVALIDCALL);
    win32::DeleteObject(font);

    // Works again because the context was returned; while it was out, the same call was refused.
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    std::uint32_t white = 0, blue = 0;
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 64; ++x)
        {
            // The top byte is masked off, since this format has no alpha and the byte says nothing
            // about the colour.
            const std::uint32_t pixel = PixelAt(locked, x, y) & 0x00FFFFFFu;
            white += pixel == 0x00FFFFFFu;
            blue += pixel == 0x000000FFu;
        }
    surface->UnlockRect();
    EXPECT_GT(white, 20u);
    EXPECT_GT(blue, white) << "the background is left as it was";
    // Each of the 1024 pixels has to be one of the two colours, so a blended or wrongly ordered
    // colour would leave the sum short.
    EXPECT_EQ(white + blue, 64u * 16u);

    // Formats a 32-bit bitmap cannot stand for give none.
    for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_A8, D3DFMT_DXT1})
    {
        ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, format, D3DPOOL_MANAGED, &made, nullptr), D3D_OK) << format;
        // The two variables are reused for each format, so each object gets its owner at once,
        // before the next pass overwrites the pointer.
        d3d9::UniquePtr<IDirect3DTexture9> other(made);
        ASSERT_EQ(other->GetSurfaceLevel(0, &level), D3D_OK);
        d3d9::UniquePtr<IDirect3DSurface9> otherSurface(level);
        EXPECT_EQ(otherSurface->GetDC(&dc), D3DERR_INVALIDCALL) << format;
    }
}
} // namespace

// Lists shorter than a block, whole blocks and blocks with a tail, the extremes in every place.
TEST(IndexRange, FindsTheExtremesInEveryLaneAndTheTail)
{
    // The empty list gives the start values of a search: the largest number as the lowest and 0 as
    // the highest. The other lists have 3, 8, 19 and 10 entries and put an extreme first, last or
    // in the middle. The value 65535 would count as negative in a signed 16-bit comparison and so
    // would be missed as the highest.
    const struct
    {
        std::vector<std::uint32_t> indices;
        std::uint32_t lowest, highest;
    } cases[] = {
        {{}, 0xFFFFFFFFu, 0},
        {{5, 2, 9}, 2, 9},
        {{7, 7, 7, 7, 7, 3, 7, 70}, 3, 70},
        {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 4, 9, 9, 9, 9, 65535}, 4, 65535},
        {{100, 0, 100, 100, 100, 100, 100, 100, 100, 101}, 0, 101},
    };
    for (const auto& c : cases)
        for (const bool wide : {false, true})
        {
            // Writes each index with its low byte first, in 2 or 4 bytes, so that one list tests
            // both widths. All the values fit into 16 bits.
            std::vector<std::uint8_t> bytes;
            for (const std::uint32_t index : c.indices)
                for (std::uint32_t b = 0; b < (wide ? 4u : 2u); ++b)
                    bytes.push_back(static_cast<std::uint8_t>(index >> (8 * b)));
            // Starts from a value that no case expects, so a result that was never written cannot
            // pass.
            std::uint32_t lowest = 1, highest = 1;
            d3d9::IndexRange(bytes.data(), wide, c.indices.size(), lowest, highest);
            EXPECT_EQ(lowest, c.lowest) << c.indices.size() << " wide " << wide;
            EXPECT_EQ(highest, c.highest) << c.indices.size() << " wide " << wide;
        }
    // These two indices lie on either side of the 16-bit limit. Comparing their halves separately,
    // or reading them as 16-bit indices, would give other extremes.
    const std::uint8_t wideOnes[] = {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    std::uint32_t lowest = 0, highest = 0;
    d3d9::IndexRange(wideOnes, true, 2, lowest, highest);
    EXPECT_EQ(lowest, 0xFFFFu);
    EXPECT_EQ(highest, 0x10000u);
}
