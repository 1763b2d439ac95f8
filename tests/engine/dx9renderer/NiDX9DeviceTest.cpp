/*
 * Drives the Direct3D 9 renderer through device loss, recreation, clearing, view setup, frame
 * capture and teardown. The fixture makes a renderer on a recording device, hooks a Listener to
 * its callbacks and empties the transcript, so a test sees only the calls that follow. Fault plans
 * written as text make the device report a loss or refuse a reset. Some tests compare the
 * transcript with a golden file, others ask the renderer for its state. The last test stands
 * outside the fixture: it draws on an OpenGL device, judges a pixel and then puts the recording
 * device back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPixelRect.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/D3DTranscript.h"
#include "platform/d3d9/D3DX9Math.h"
#include "RendererTestSupport.h"
#include "support/GoldenFile.h"

namespace
{
using rendertest::Arguments;
using rendertest::DeviceOf;

// A text that does not parse fails the test with the parser's message but does not stop it, since
// the fatal ASSERT forms cannot be used in a function that returns a value.
D3DFaultPlan Plan(const char* text)
{
    D3DFaultPlan plan;
    std::string error;
    EXPECT_TRUE(D3DFaultPlan::Parse(text, plan, error)) << error;
    return plan;
}

// Writes what the callbacks hear into the transcript, and answers as told.
struct Listener
{
    // Not owned. Make sets it before it registers the callbacks, which write their notes through
    // it.
    RecordingDevice* device = nullptr;
    int lost = 0;
    // Answer to the call before a reset; false refuses the reset. The call after a reset is
    // answered with true regardless.
    bool answerBefore = true;

    static bool OnLost(void* data)
    {
        auto* self = static_cast<Listener*>(data);
        ++self->lost;
        self->device->AddNote("lost callback");
        return true;
    }
    static bool OnReset(bool before, void* data)
    {
        auto* self = static_cast<Listener*>(data);
        self->device->AddNote(before ? "reset callback before" : "reset callback after");
        return before ? self->answerBefore : true;
    }
};

class Device : public testing::Test
{
protected:
    // Both settings are defaults that reach beyond this fixture, so they are put in place before a
    // test makes its renderer, and TearDown sets them again for whatever runs next.
    void SetUp() override
    {
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Text);
    }
    void TearDown() override
    {
        // The renderer was given a pointer to listener, which is declared after it and so
        // destroyed before it. Letting go of the renderer here keeps its teardown from calling a
        // listener that is gone.
        renderer = nullptr;
        d3d9::SetDefaultTranscriptMode(D3DTranscript::Mode::Counting);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
    }

    // May be called several times in a test: the assignment lets go of the former renderer, so a
    // device reference from an earlier call must not be used any more. Callbacks belong to one
    // renderer and are registered anew each time. The listener's loss count carries over.
    RecordingDevice& Make(const Arguments& arguments = Arguments())
    {
        renderer = rendertest::Create(arguments);
        EXPECT_NE(renderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        RecordingDevice& device = DeviceOf(*renderer);
        listener.device = &device;
        renderer->AddLostCallback(&Listener::OnLost, &listener);
        renderer->AddResetCallback(&Listener::OnReset, &listener);
        // Done last, so the calls made during creation stay out of what the tests compare.
        device.Transcript().Clear();
        return device;
    }

    // One frame as the game draws it while no scene exists.
    void Frame()
    {
        // The results are ignored on purpose, as a frame is also run while the device is lost; the
        // tests judge the state afterwards.
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        renderer->BeginScene();
        renderer->EndScene();
        renderer->PresentFrame();
    }

    // Matches by prefix: rfind with position 0 looks only at the start of the line. A longer call
    // name that begins with the same letters would match too.
    std::vector<std::string> Lines(const char* call) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : DeviceOf(*renderer).GetTranscript())
            if (line.rfind(call, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    NiRefPtr<NiDX9Renderer> renderer;
    Listener listener;
};
} // namespace

// --- loss and reset ------------------------------------------------------------------------------

TEST_F(Device, LossIsToldOnceAndTheResetRebuildsTheTarget)
{
    RecordingDevice& device = Make();
    // The device answers ok once, then lost four times, then asks for a reset. Several answers
    // report the loss, yet the callback must be called just once and one reset must end it.
    device.SetFaultPlan(Plan("coop=ok,lost*4,notreset"));
    for (int frame = 0; frame < 4; ++frame)
    {
        device.AddNote("frame");
        Frame();
    }
    EXPECT_EQ(listener.lost, 1);
    EXPECT_EQ(device.GetResetCount(), 1);
    EXPECT_EQ(renderer->GetResetCounter(), 1u);
    EXPECT_FALSE(renderer->IsDeviceLost());
    EXPECT_EQ(renderer->GetCurrentTarget(), renderer->GetDefaultTarget());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "device_loss.txt", device.GetTranscript()));
}

TEST_F(Device, RefusedResetKeepsTheDeviceLostAndIsTriedAgain)
{
    struct Case
    {
        const char* what;
        const char* plan;
        bool callbackRefuses;
    };
    const Case cases[] = {
        {"a reset callback answers false", "coop=notreset*3", true},
        {"the device refuses the reset", "coop=notreset*3; reset.fail=1", false},
    };
    for (const Case& c : cases)
    {
        RecordingDevice& device = Make();
        // The device asks for a reset throughout, so ClearTarget has to attempt one by itself
        // before it can clear. The first attempt is refused, in one row by the callback and in the
        // other by the device.
        device.SetFaultPlan(Plan(c.plan));
        listener.answerBefore = !c.callbackRefuses;
        EXPECT_FALSE(renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER)) << c.what;
        EXPECT_TRUE(renderer->IsDeviceLost()) << c.what;
        // Counts resets that went through: it is still 0 in the row where the device was asked and
        // refused.
        EXPECT_EQ(device.GetResetCount(), 0) << c.what;
        EXPECT_TRUE(Lines("Clear").empty()) << c.what;

        // Nothing refuses now, in either row. The same call must reset the device and then clear
        // once, which shows that a refusal is not final.
        listener.answerBefore = true;
        EXPECT_TRUE(renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER)) << c.what;
        EXPECT_FALSE(renderer->IsDeviceLost()) << c.what;
        EXPECT_EQ(device.GetResetCount(), 1) << c.what;
        EXPECT_EQ(Lines("Clear").size(), 1u) << c.what;
    }
}

TEST_F(Device, RecreateAnswersWhatItCouldKeep)
{
    RecordingDevice& device = Make();
    const D3DPRESENT_PARAMETERS before = renderer->GetPresentParameters();

    // No such full-screen mode: nothing changes.
    EXPECT_EQ(renderer->Recreate(1000, 700, NiDX9Renderer::USE_FULLSCREEN, nullptr, 0, 0, 1, 1, 0, 1, 0),
              NiDX9Renderer::RECREATE_FAILED);
    EXPECT_EQ(renderer->GetPresentParameters().BackBufferWidth, before.BackBufferWidth);
    EXPECT_EQ(renderer->GetPresentParameters().Windowed, before.Windowed);
    EXPECT_EQ(device.GetResetCount(), 0);

    // The new settings refused by the device: back on the old ones.
    device.SetFaultPlan(Plan("reset.fail=1"));
    // The refused settings must leave no trace: the target and the stored creation arguments both
    // keep the width of 800 that Make started with.
    EXPECT_EQ(renderer->Recreate(1024, 768, 0, nullptr, 0, 0, 1, 1, 0, 1, 0),
              NiDX9Renderer::RECREATE_KEPT_OLD_SETTINGS);
    EXPECT_EQ(renderer->GetTargetWidth(), 800u);
    EXPECT_EQ(renderer->GetCreationArguments().width, 800u);

    // The planned failure was used up by the call before, so the same arguments now succeed.
    EXPECT_EQ(renderer->Recreate(1024, 768, 0, nullptr, 0, 0, 1, 1, 0, 1, 0), NiDX9Renderer::RECREATE_OK);
    EXPECT_EQ(renderer->GetTargetWidth(), 1024u);
    EXPECT_EQ(renderer->GetTargetHeight(), 768u);
    EXPECT_EQ(renderer->GetWidth(), 1024u);
    EXPECT_EQ(device.GetPresentParameters().BackBufferWidth, 1024u);
}

// --- frames -----------------------------------------------------------------------------------------

TEST_F(Device, FrameCycleAndDefaultView)
{
    Make();
    RecordingDevice& device = DeviceOf(*renderer);
    renderer->SetClearColor(NiColor(0.5f, 0.25f, 1.0f));
    renderer->SetClearDepth(0.75f);
    renderer->SetClearStencil(3);
    const NiViewFrustum frustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 1000.0f, false);
    const NiViewRect viewport(0.0f, 0.5f, 1.0f, 0.5f);
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
    renderer->BeginScene();
    EXPECT_TRUE(renderer->IsInScene());
    // The camera, its rect and the model transform are set between BeginScene and EndScene, and
    // the golden file fixes the order of the resulting device calls.
    renderer->SetViewCamera(NiPoint3(1, 2, 3), NiPoint3(1, 0, 0), NiPoint3(0, 0, 1), NiPoint3(0, -1, 0), frustum,
                            viewport, nullptr);
    renderer->SetModelTransform(NiPlacement(NiRotMatrix::IDENTITY, NiPoint3(4, 5, 6), 2.0f));
    renderer->EndScene();
    EXPECT_FALSE(renderer->IsInScene());
    EXPECT_TRUE(renderer->PresentFrame());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "frame.txt", device.GetTranscript()));

    NiColorA clear;
    renderer->GetClearColor(clear);
    // The colour comes back from 8 bits per channel, cut and not rounded: 0.5 * 255 = 127.5
    // becomes 127 and 0.25 * 255 = 63.75 becomes 63. Alpha was not given and reads as 1.
    EXPECT_FLOAT_EQ(clear.r, 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(clear.g, 63.0f / 255.0f);
    EXPECT_FLOAT_EQ(clear.b, 1.0f);
    EXPECT_FLOAT_EQ(clear.a, 1.0f);
}

TEST_F(Device, ViewportAndClearFollowTheTarget)
{
    struct Case
    {
        const char* what;
        Arguments arguments;
        std::uint32_t clearFlags;
        NiViewRect viewport;
    };
    // Setting .flags in a row replaces the default flags as a whole, so the multithreaded bit is
    // named along with the one under test.
    const std::uint32_t noDepth = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_NOZBUFFER;
    const Case cases[] = {
        {"left half, top half of 1024 x 768", {.width = 1024, .height = 768}, NiRenderer::CLEAR_ALL,
         NiViewRect(0.0f, 0.5f, 1.0f, 0.5f)},
        {"depth asked without a depth surface: nothing cleared, Clear still called", {.flags = noDepth},
         NiRenderer::CLEAR_ZBUFFER, NiViewRect(0.25f, 1.0f, 0.75f, 0.0f)},
        {"stencil asked of a depth format without stencil bits", {.depthStencilFormat = D3DFMT_D24X8},
         NiRenderer::CLEAR_STENCIL | NiRenderer::CLEAR_ZBUFFER, NiViewRect()},
        {"stencil with stencil bits", {.flags = NiDX9Renderer::USE_MULTITHREADED | NiDX9Renderer::USE_STENCIL},
         NiRenderer::CLEAR_STENCIL, NiViewRect()},
    };
    // The rows share one golden file. Each adds a heading and then its Clear and SetViewport
    // lines, grouped by call and not in the order they were made.
    std::vector<std::string> lines;
    for (const Case& c : cases)
    {
        Make(c.arguments);
        renderer->ClearTarget(nullptr, c.clearFlags);
        // The rect is left, right, top, bottom with y upwards, so this is the lower right quarter.
        // The clear before it passes null and covers the whole target.
        const NiViewRect half(0.5f, 1.0f, 0.5f, 0.0f);
        renderer->ClearTarget(&half, NiRenderer::CLEAR_BACKBUFFER);
        renderer->SetViewCamera(NiPoint3(), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 1),
                                NiViewFrustum(), c.viewport, nullptr);
        lines.push_back(std::string("# ") + c.what);
        for (const char* call : {"Clear", "SetViewport"})
            for (const std::string& line : Lines(call))
                lines.push_back(line);
    }
    // 1024 * 0.5 = 512 and 768 * 0.5 = 384, starting at y = 0 because a top of 1 is the upper
    // edge. Checked apart from the golden file, so it still holds when that file is written anew.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetViewport 0 0 512 384 0 1"), lines.end());
    EXPECT_TRUE(testsupport::MatchesGolden("engine/dx9renderer", "clear_viewport.txt", lines));
}

TEST_F(Device, ObliqueClipPlaneMovesTheNearPlane)
{
    Make();
    const NiViewFrustum frustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 100.0f, false);
    // The auto return type makes a copy of the matrix, so a later call cannot change the ones
    // already held for comparison.
    const auto projection = [&](const NiPlaneEq* plane)
    {
        renderer->SetViewCamera(NiPoint3(), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 1), frustum,
                                NiViewRect(), plane);
        return renderer->GetProjectionMatrix();
    };
    const D3DMATRIX plain = projection(nullptr);
    // A plane whose clip-space constant is exactly 0 leaves the projection alone.
    NiPlaneEq throughEye;
    // The eye is at the origin and looks along +x, so this plane contains both the eye and the
    // view direction.
    throughEye.m_kNormal = NiPoint3(0, 1, 0);
    throughEye.m_fConstant = 0.0f;
    const D3DMATRIX unchanged = projection(&throughEye);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(unchanged.m[row][column], plain.m[row][column]) << row << column;

    // A tilted plane replaces the depth column only.
    NiPlaneEq tilted;
    tilted.m_kNormal = NiPoint3(0.6f, 0.8f, 0.0f);
    tilted.m_fConstant = 5.0f;
    const D3DMATRIX oblique = projection(&tilted);
    // Vectors are rows here, so column 2 yields clip z. Columns 0, 1 and 3 yield x, y and w; a
    // change there would move the picture and not just the near plane.
    EXPECT_NE(oblique.m[1][2], plain.m[1][2]);
    for (int row = 0; row < 4; ++row)
        for (int column : {0, 1, 3})
            EXPECT_EQ(oblique.m[row][column], plain.m[row][column]) << row << column;
}

TEST_F(Device, WindingSwapMirrorsTheProjection)
{
    Make();
    for (bool ortho : {false, true})
    {
        // Off centre on purpose, from -1 to 3. A centred frustum has a horizontal offset of 0, and
        // comparing it with its negative would prove nothing.
        const NiViewFrustum frustum(-1.0f, 3.0f, 1.0f, -1.0f, 1.0f, 100.0f, ortho);
        const auto projection = [&](bool swap)
        {
            // The swap is set before the camera, so that the projection read afterwards is one
            // built with it.
            EXPECT_TRUE(renderer->SetWindingSwap(swap));
            renderer->SetViewCamera(NiPoint3(), NiPoint3(1, 0, 0), NiPoint3(0, 1, 0), NiPoint3(0, 0, 1), frustum,
                                    NiViewRect(), nullptr);
            return renderer->GetProjectionMatrix();
        };
        const D3DMATRIX plain = projection(false);
        const D3DMATRIX swapped = projection(true);
        EXPECT_TRUE(renderer->GetWindingSwap());
        // A perspective projection scales the horizontal offset by depth and keeps it in row 2,
        // while an orthographic one adds it as a constant in row 3. Negating it along with m[0][0]
        // mirrors x and so turns the winding round; y stays.
        const int offsetRow = ortho ? 3 : 2;
        EXPECT_EQ(swapped.m[0][0], -plain.m[0][0]) << ortho;
        EXPECT_EQ(swapped.m[offsetRow][0], -plain.m[offsetRow][0]) << ortho;
        EXPECT_EQ(swapped.m[1][1], plain.m[1][1]) << ortho;
        renderer->SetWindingSwap(false);
    }
}

TEST_F(Device, CaptureReadsTheFrameBufferCutAtItsEdges)
{
    Make({.width = 64, .height = 32});
    renderer->SetClearColorA(NiColorA(1.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER));
    struct Case
    {
        const char* what;
        // Left, right, top, bottom, with the last column and row included: {2, 11, 3, 4} is 11 - 2
        // + 1 = 10 wide and 4 - 3 + 1 = 2 high.
        NiPixelRect rect;
        bool whole;
        std::uint32_t width;
        std::uint32_t height;
    };
    // Right and bottom are cut to the buffer: from 60 to 63 is 4 wide, from 30 to 31 is 2 high. A
    // negative left is not cut but refused. A width of 0 marks the rows that expect null.
    const Case cases[] = {
        {"whole buffer", {}, true, 64, 32},
        {"inside", {2, 11, 3, 4}, false, 10, 2},
        {"beyond the right and bottom edges", {60, 100, 30, 100}, false, 4, 2},
        {"starting outside", {64, 70, 0, 1}, false, 0, 0},
        {"right before left", {10, 5, 0, 1}, false, 0, 0},
        {"bottom before top", {0, 1, 10, 5}, false, 0, 0},
        {"negative left", {-5, 1, 0, 1}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiPixelData> pixels = renderer->CaptureFrameBufferPixels(c.whole ? nullptr : &c.rect);
        if (c.width == 0)
        {
            EXPECT_EQ(pixels, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(pixels, nullptr) << c.what;
        EXPECT_EQ(pixels->GetWidth(), c.width) << c.what;
        EXPECT_EQ(pixels->GetHeight(), c.height) << c.what;
        // X8R8G8B8 in memory: blue, green, red, unused.
        const std::uint8_t* last = pixels->GetPixels() + 4 * (c.width * c.height - 1);
        // The last pixel is read because it is right only if the size and the row length are. The
        // offset assumes rows without padding.
        EXPECT_EQ(last[2], 255) << c.what;
        EXPECT_EQ(last[1], 0) << c.what;
    }
}

TEST_F(Device, PresentCountsFramesOnlyPastTheDeviceTest)
{
    RecordingDevice& device = Make();
    NiDX9VertexBufferManager* buffers = renderer->GetVertexBufferManager();
    ASSERT_NE(buffers, nullptr);
    EXPECT_TRUE(renderer->PresentFrame());
    EXPECT_EQ(buffers->GetFrameCounter(), 1u);
    // A present that fails the device test must not advance the counter, so it stays at 1 and
    // reaches 2 only after the device is well again.
    device.SetFaultPlan(Plan("coop=lost"));
    EXPECT_FALSE(renderer->PresentFrame());
    EXPECT_EQ(buffers->GetFrameCounter(), 1u);
    device.SetCooperativeLevel(D3D_OK);
    EXPECT_TRUE(renderer->PresentFrame());
    EXPECT_EQ(buffers->GetFrameCounter(), 2u);
}

TEST_F(Device, SixteenBitDepthIsThisRenderersOwn)
{
    // The query is static and so answers for the renderer made last. Going from 16 bits to 24
    // shows that a new renderer also turns the answer back to false.
    Make({.depthStencilFormat = D3DFMT_D16});
    EXPECT_TRUE(NiDX9Renderer::Is16BitDepth());
    Make({.depthStencilFormat = D3DFMT_D24S8});
    EXPECT_FALSE(NiDX9Renderer::Is16BitDepth());
}

TEST_F(Device, DestructionLeavesNothingOnTheDevice)
{
    RecordingDevice& device = Make();
    Frame();
    // An extra reference keeps the device alive past the renderer, so that its list of live
    // objects can still be read. The Release at the end pairs with it.
    device.AddRef();
    renderer = nullptr;
    EXPECT_EQ(device.GetLiveObjects(), std::vector<std::string>());
    device.Release();
}

// The water mirror's camera below the plane looking up through it: what lies above the
// plane keeps a depth within 0..1 that grows with distance, what lies below is cut, also
// when the near plane's centre is already above the water.
TEST_F(Device, ObliqueNearPlaneCutsBelowTheWater)
{
    Make();
    const NiViewFrustum frustum(-1.0f, 1.0f, 1.0f, -1.0f, 10.0f, 20000.0f, false);
    NiPlaneEq water;
    water.m_kNormal = NiPoint3(0, 0, 1);
    water.m_fConstant = 0.0f;
    // Unit vectors at right angles, looking upwards; the cross product comes to (1, 0, 0).
    const NiPoint3 direction(0.0f, 0.8f, 0.6f), up(0.0f, -0.6f, 0.8f), right = direction.Cross(up);
    // Takes a world point through view and then projection, in that order because vectors are
    // rows. After the division by w, Direct3D keeps depths from 0 to 1.
    const auto depth = [&](const NiPoint3& p)
    {
        D3DXMATRIX product;
        D3DXMatrixMultiply(&product, &renderer->GetViewMatrix(),
                           &renderer->GetProjectionMatrix());
        const D3DXVECTOR4 point{p.x, p.y, p.z, 1.0f};
        D3DXVECTOR4 clip;
        D3DXVec4Transform(&clip, &point, &product);
        return clip.z / clip.w;
    };
    // The near plane lies 10 ahead and the view rises 0.6 per unit, so its centre is 6 above the
    // eye: at -294, under the water, for the first height and at +1, above it, for the second.
    for (float height : {-300.0f, -5.0f})
    {
        const NiPoint3 eye(0.0f, 0.0f, height);
        renderer->SetViewCamera(eye, direction, up, right, frustum, NiViewRect(), &water);
        // Depth is compared along one ray from the eye.
        const NiPoint3 ray(0.0f, 0.6f, 0.8f);
        // The ray climbs 0.8 per unit, so from either eye both points are well above the water:
        // from -300 the nearer one is at height 500.
        const float nearer = depth(eye + ray * 1000.0f);
        const float farther = depth(eye + ray * 3000.0f);
        EXPECT_GE(nearer, 0.0f) << height;
        EXPECT_LT(nearer, farther) << height;
        EXPECT_LE(farther, 1.0f) << height;
        // Both points are below the water yet more than 100 ahead of either eye. An ordinary near
        // plane at 10 would keep them, so a negative depth can only come from the water plane.
        EXPECT_LT(depth(NiPoint3(0.0f, 500.0f, -50.0f)), 0.0f) << height;
        EXPECT_LT(depth(NiPoint3(0.0f, 200.0f, -1.0f)), 0.0f) << height;
    }
}

// On the OpenGL device the water mirror's camera below the plane, looking up through it:
// a green sheet between it and the plane is drawn without the clip plane and cut with it,
// so the red sheet above the water shows.
TEST(ObliquePicture, NothingBelowThePlaneIsDrawn)
{
    std::string why;
    // Changes which device the next renderer gets. Without a context the test is skipped here,
    // before a renderer is made.
    if (!rendertest::UseOpenGLDevice(why))
        GTEST_SKIP() << "no OpenGL 2.1 context: " << why;
    rendertest::Arguments arguments;
    arguments.width = arguments.height = 64;
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create(arguments);
    ASSERT_TRUE(renderer);
    IDirect3DDevice9* device = renderer->GetD3DDevice();
    // The layout must match the FVF set below: three floats of position, then a 32-bit diffuse
    // colour.
    struct Vertex
    {
        float x, y, z;
        std::uint32_t colour;
    };
    // The corners are ordered for a triangle strip of two triangles.
    const auto sheet = [](float z, std::uint32_t colour)
    {
        return std::vector<Vertex>{{-5000, -5000, z, colour}, {5000, -5000, z, colour}, {-5000, 5000, z, colour},
                                   {5000, 5000, z, colour}};
    };
    // Colours are alpha, red, green, blue from the top byte down. Seen from z = -300 the green
    // sheet is 200 away and the red one 400, so green hides red unless it is cut.
    const std::vector<Vertex> below = sheet(-100.0f, 0xFF00FF00u), above = sheet(100.0f, 0xFFFF0000u);
    NiPlaneEq water;
    water.m_kNormal = NiPoint3(0, 0, 1);
    water.m_fConstant = 0.0f;
    const NiPoint3 direction(0, 0, 1), up(0, 1, 0);
    const NiViewFrustum frustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 5000.0f, false);
    // The casts give both list entries one type, without which the loop's list could not be
    // deduced.
    for (const NiPlaneEq* plane : {static_cast<const NiPlaneEq*>(nullptr), static_cast<const NiPlaneEq*>(&water)})
    {
        renderer->SetClearColor(NiColor(0.0f, 0.0f, 0.0f));
        ASSERT_TRUE(renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER));
        renderer->BeginScene();
        renderer->SetViewCamera(NiPoint3(0, 0, -300), direction, up, direction.Cross(up), frustum, NiViewRect(),
                                plane);
        D3DMATRIX identity{};
        for (int i = 0; i < 4; ++i)
            identity.m[i][i] = 1.0f;
        // These states go straight to the device: no lighting, no texture and no culling, so that
        // a pixel shows the plain vertex colour whichever way the sheets face.
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_ZENABLE, 1);
        device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
        device->SetTexture(0, nullptr);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        // The nearer sheet is drawn last and also passes the depth test, so only the clip plane
        // can keep it off the red one.
        for (const std::vector<Vertex>* quad : {&above, &below})
            EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad->data(), sizeof(Vertex)), D3D_OK);
        renderer->EndScene();
        NiRefPtr<NiPixelData> pixels = renderer->CaptureFrameBufferPixels(nullptr);
        ASSERT_TRUE(pixels);
        std::uint32_t value = 0;
        // The middle pixel of the 64 by 64 target, at column 32 of row 32 with 4 bytes per pixel.
        // Copying the bytes avoids reading them through a pointer of another type.
        std::memcpy(&value, pixels->GetPixels(0) + (32 * pixels->GetWidth() + 32) * 4, 4);
        const NiPixelLayout& layout = pixels->GetLayout();
        // Works from the layout's mask, so the test does not depend on the channel order. Mask and
        // bits move down together until the mask's lowest bit is set: 0xFFFF0000 under 0x00FF0000
        // gives 255. An empty mask ends the loop at once and gives 0.
        const auto channel = [&](unsigned c)
        {
            std::uint32_t mask = layout.GetMask(c), bits = value & mask;
            while (mask && !(mask & 1))
                mask >>= 1, bits >>= 1;
            return bits;
        };
        if (plane)
        {
            EXPECT_GT(channel(0), 200u) << "the sheet above the water";
            EXPECT_LT(channel(1), 40u) << "nothing of the sheet below";
        }
        else
            EXPECT_GT(channel(1), 200u) << "without the plane the nearer sheet covers";
    }
    // The renderer goes first, while the kind of device it was made on is still selected.
    renderer = nullptr;
    d3d9::UseRecordingDevice();
}
