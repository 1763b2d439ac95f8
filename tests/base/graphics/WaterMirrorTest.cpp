/*
 * Drives the global water mirror against a recording Direct3D 9 renderer and checks its fields,
 * the camera it derives from the master camera and the device calls a pass leaves behind. SetUp
 * prepares the host, the shader framework and the data tree. A test that needs settings writes
 * them and starts the data again before it initializes the mirror, and one that needs a device
 * makes the renderer first. The camera helper and the pass counter work on the same global
 * systems, so TearDown has to take these down and reset the settings before the next test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "support/GoldenFile.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"

namespace
{
// Answers the engine's questions with constants, so no result depends on a running game, a timer
// or a network.
class MirrorHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    bool RegisterTimerCallback(const String&, EventCallback* callback, int32) override
    {
        // The callback is freed at once because nothing here will fire it; that leaves
        // UnregisterTimerCallback with nothing to release. True still reports a successful
        // registration.
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String&) override {}
    bool HasNetworkMode(uint32) const override { return false; }
    uint32 GetGuiTextureBytes() const override { return 0; }
};

// A flat water quad at height z over x0..x1, y0..y1.
NiRefPtr<NiNode> WaterScene(float x0, float x1, float y0, float y1, float z)
{
    // The corners run around the edge, so the triangles 0 1 2 and 0 2 3 share one diagonal and
    // both face +z as long as x0 < x1 and y0 < y1. Both arrays are passed on to the geometry data,
    // so they must come from new[] and are not deleted here.
    auto* vertices = new NiPoint3[4]{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    auto* list = new uint16[6]{0, 1, 2, 0, 2, 3};
    NiRefPtr<NiTriShapeData> data = new NiTriShapeData(4, vertices, nullptr, nullptr, nullptr, 0, 0, 2, list);
    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(new NiTriShape(data));
    // World transforms and bounds are computed here; a scene that was never updated would be
    // tested for visibility with stale ones.
    root->Update(0.0f);
    return root;
}

// The recording renderer on the shader model 3 profile, a data tree for "graphicsettings"
// and a master camera object 1000 above the origin looking 45 degrees down along +y.
class WaterMirror : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The settings are global, so each test starts from the defaults and TearDown restores
        // them.
        GetGraphicSettings() = GraphicSettings{};
        GraphicsHost::Install(&m_host);
        NiD3DShaderFramework::Startup();
        // Drops capabilities left by another test's renderer; they stay unknown until MakeRenderer
        // queries them.
        DeviceCaps::Invalidate();
        StartData();
        graphicdatatest::WriteFocusArrow(m_cast, "A");
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }
    // The data tree with the focus marks' data.
    DataImpl* StartData()
    {
        // Hides the base version, so a test that calls StartData again after writing an ini file
        // gets the focus data back along with the newly read settings.
        DataImpl* data = DataTreeTest::StartData();
        graphicdatatest::AddFocusData(m_root);
        return data;
    }
    void TearDown() override
    {
        // The mirror goes first because it holds a render target made with the renderer. The
        // Exists checks keep the teardown from touching a system the test never used.
        if (MirrorWater::Exists())
            MIRRORWATER()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Shutdown();
        GRAPHICDATA()->Clear();
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The fixture's reference is dropped only after the systems above have let go of what they
        // made with the renderer, and before the shader framework shuts down.
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        DeviceCaps::Invalidate();
        GraphicsHost::Install(nullptr);
        GetGraphicSettings() = GraphicSettings{};
        DataTreeTest::TearDown();
    }

    // Kept out of SetUp because one test needs the mirror to have no renderer. The query at the
    // end matters as well: with unknown capabilities Initialize sets other flags.
    void MakeRenderer()
    {
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        ASSERT_TRUE(DeviceCaps::Query());
    }
    RecordingDevice& Device()
    {
        RecordingDevice& device = rendertest::DeviceOf(*m_renderer);
        // Text mode is set on each access, so the transcript can be searched and compared line by
        // line whichever call comes first.
        device.Transcript().SetMode(D3DTranscript::Mode::Text);
        return device;
    }
    // Registers a game object with the zoom and depth range, and a scene node with the camera,
    // both under id 77, then makes that id the master. The direction and up vectors must be
    // perpendicular and of unit length, or the matrix is no rotation.
    GameObjectPtr MakeMasterCamera(const NiPoint3& position, const NiPoint3& direction, const NiPoint3& up,
                                   float zoom = 1.0f)
    {
        GameObjectPtr object(GameObject::New(u"camera", u"camera", false));
        object->SetId(77);
        object->AddVariable<float>("zoom", zoom);
        object->AddVariable<float>("nearplane", 10.0f);
        object->AddVariable<float>("farplane", 20000.0f);
        GameObjectManager::GetInstance()->AddObject(object);
        NiRefPtr<NiNode> node = new NiNode();
        auto* camera = new NiCamera();
        NiRotMatrix rotate;
        // The columns are direction, up and right. Looking down, (0,0,-1) x (0,1,0) gives (1,0,0),
        // so right is +x.
        rotate.SetColumns(direction, up, direction.Cross(up));
        camera->SetRotate(rotate);
        camera->SetTranslate(position);
        // This frustum is 1 by 0.75, while the mirrored camera is expected to be 1 by 1, so a
        // plain copy of the master's frustum would fail the test.
        camera->SetViewFrustum(NiViewFrustum(-1.0f, 1.0f, 0.75f, -0.75f, 10.0f, 20000.0f, false));
        node->AttachChild(camera);
        node->Update(0.0f);
        CAMERASYSTEM()->m_kCameras.SetAt(77, node);
        CAMERASYSTEM()->SetMaster(77);
        m_pMaster = camera;
        return object;
    }
    // The number of passes drawn into the mirror's target over the calls.
    int PassesOver(int calls)
    {
        int passes = 0;
        for (int i = 0; i < calls; ++i)
        {
            // Cleared before each call, so a BeginScene line is counted once. A call that the
            // interval skips adds nothing.
            Device().Transcript().Clear();
            MIRRORWATER()->Render(-1200.0f);
            for (const std::string& line : Device().GetTranscript())
                passes += line.find("BeginScene") != std::string::npos;
        }
        return passes;
    }

    // Installed by address, so it has to live as long as the fixture; TearDown uninstalls it
    // before it is destroyed.
    MirrorHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
    // Not an owning pointer: the node in the camera system's map keeps the camera alive, and the
    // next MakeMasterCamera replaces both.
    NiCamera* m_pMaster = nullptr;
    // Sine and cosine of 45 degrees, so that (0, h, -h) has unit length.
    const float m_fHalf = 0.70710678f;
};

TEST_F(WaterMirror, InitializeTakesSizeAndSettings)
{
    WriteData("datatypes.ini", "mirrorscissortest = bool\nmirrorupdateinterval = ulong\n");
    const struct
    {
        const char* settings; // null: no "graphicsettings" object
        // A size of 300 gives a 256 target, the power of two below it; the sizes that are powers
        // of two already are kept.
        uint32 size;
        uint16 targetSize;
        // 2 without a setting and 3 when asked for; 0 and 9 both end up as 1.
        uint32 interval;
        // 0x20 follows mirrorscissortest: set when the settings object lacks the key or has it at
        // 1, clear when the key is 0 or there is no object at all.
        uint16 flags;
    } cases[] = {
        {nullptr, 512, 512, 2, 0x01},
        {"", 300, 256, 2, 0x21},
        {"mirrorupdateinterval = 0\n", 256, 256, 1, 0x21},
        {"mirrorupdateinterval = 9\n", 256, 256, 1, 0x21},
        {"mirrorupdateinterval = 3\nmirrorscissortest = 0\n", 128, 128, 3, 0x01},
        {"mirrorscissortest = 1\n", 1024, 1024, 2, 0x21},
    };
    MakeRenderer();
    for (const auto& c : cases)
    {
        // The row without a settings object must come first, because a file written by one row is
        // still there for the next.
        if (c.settings)
            WriteData("graphicsettings.ini", c.settings);
        StartData();
        // Starts from a new instance, so no flag or interval of the previous row can pass for a
        // freshly read one.
        MIRRORWATER()->Destroy();
        ASSERT_TRUE(MIRRORWATER()->Initialize(c.size));
        const MirrorWater& mirror = *MIRRORWATER();
        EXPECT_EQ(mirror.m_usTargetSize, c.targetSize) << c.size;
        ASSERT_TRUE(mirror.m_spRenderTarget);
        EXPECT_EQ(mirror.m_spRenderTarget->GetWidth(), c.targetSize);
        EXPECT_EQ(mirror.m_uiUpdateInterval, c.interval) << (c.settings ? c.settings : "none");
        EXPECT_EQ(mirror.m_usFlags, c.flags) << (c.settings ? c.settings : "none");
        EXPECT_FALSE(mirror.m_bEnabled);
        EXPECT_TRUE(mirror.m_bOptionEnabled);
        EXPECT_FALSE(mirror.m_bCullBackFaces);
    }
    // Capabilities not yet known: the flag says so until they are.
    DeviceCaps::Invalidate();
    MIRRORWATER()->Destroy();
    ASSERT_TRUE(MIRRORWATER()->Initialize(256));
    // 0x08 stands in place of the 0x01 of the rows above; 0x20 comes from the last row's settings,
    // which are still loaded.
    EXPECT_EQ(MIRRORWATER()->m_usFlags, 0x08 | 0x20);
    // Release clears the fields but leaves the instance usable, so they can still be read
    // afterwards.
    MIRRORWATER()->Release();
    EXPECT_FALSE(MIRRORWATER()->m_spRenderTarget);
    EXPECT_FALSE(MIRRORWATER()->m_bOptionEnabled);
}

TEST_F(WaterMirror, WithoutRendererInitializeFails)
{
    // MakeRenderer was not called, so there is nothing to make a target with; the failure must not
    // leave one behind.
    EXPECT_FALSE(MIRRORWATER()->Initialize(256));
    EXPECT_FALSE(MIRRORWATER()->m_spRenderTarget);
}

// The plane goes through the point for a tilted normal too: d = -n . P.
TEST_F(WaterMirror, WaterPlanePassesThroughItsPoint)
{
    const struct
    {
        NiPoint3 normal, point;
        // For the tilted row n . P = 0.6 * 10 + 0.8 * -200 = 6 - 160 = -154, hence 154.
        float d;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f}, {5.0f, 7.0f, -200.0f}, 200.0f},
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 35.0f}, -35.0f},
        {{0.6f, 0.0f, 0.8f}, {10.0f, 20.0f, -200.0f}, 154.0f},
    };
    for (const auto& c : cases)
    {
        // Needs neither Initialize nor a renderer; the plane is plain state, with d as its fourth
        // value.
        MIRRORWATER()->SetWaterPlane(c.normal, c.point);
        const float* plane = MIRRORWATER()->m_afClipPlane;
        EXPECT_FLOAT_EQ(plane[3], c.d);
        EXPECT_NEAR(c.normal.Dot(c.point) + plane[3], 0.0f, 1e-4f);
        EXPECT_EQ(MIRRORWATER()->m_kWaterPoint, c.point);
    }
}

// The mirrored camera: the position across the plane, the view direction mirrored, upright;
// a camera exactly on the plane counts as above; a zoom of 0 or none skips.
TEST_F(WaterMirror, ReflectionCameraMirrorsTheMaster)
{
    MakeRenderer();
    ASSERT_TRUE(MIRRORWATER()->Initialize(256));
    MirrorWater& mirror = *MIRRORWATER();
    mirror.SetWaterPlane(NiPoint3(0, 0, 1), NiPoint3(0, 0, -200));
    const struct
    {
        float height;
        bool above;
    } heights[] = {{1000.0f, true}, {-200.0f, true}, {-500.0f, false}};
    for (const auto& h : heights)
    {
        GameObjectPtr object =
            MakeMasterCamera(NiPoint3(0, 0, h.height), NiPoint3(0, m_fHalf, -m_fHalf), NiPoint3(0, m_fHalf, m_fHalf));
        MirrorWater::Rect scissor;
        ASSERT_TRUE(mirror.UpdateReflectionCamera(m_pMaster, object.Get(), scissor));
        EXPECT_EQ(mirror.m_bCameraAbove, h.above) << h.height;
        NiCamera& reflection = *mirror.GetReflectionCamera();
        // Across the plane at -200 a height h becomes 2 * -200 - h: 1000 gives -1400, -200 stays,
        // and -500 gives 100.
        EXPECT_NEAR(reflection.GetWorldLocation().z, -400.0f - h.height, 1e-3f);
        EXPECT_NEAR(reflection.GetWorldDirection().y, m_fHalf, 1e-5f);
        EXPECT_NEAR(reflection.GetWorldDirection().z, m_fHalf, 1e-5f);
        // Mirroring the master's up vector (0, h, h) as well would give (0, h, -h), which points
        // down and would turn the picture over.
        EXPECT_GT(reflection.GetWorldUpVector().z, 0.0f);
        EXPECT_NEAR(reflection.GetViewFrustum().m_fRight, 1.0f, 1e-6f);
        EXPECT_NEAR(reflection.GetViewFrustum().m_fTop, 1.0f, 1e-6f);
        // The next round adds another object with id 77, so this one has to go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    // NaN compares false with every number, so a check for zoom <= 0 alone would let it through;
    // infinity passes such a check too.
    for (float zoom : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        GameObjectPtr object = MakeMasterCamera(NiPoint3(0, 0, 1000), NiPoint3(0, m_fHalf, -m_fHalf),
                                                NiPoint3(0, m_fHalf, m_fHalf), zoom);
        MirrorWater::Rect scissor;
        EXPECT_FALSE(mirror.UpdateReflectionCamera(m_pMaster, object.Get(), scissor)) << zoom;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

// Only where water is seen is drawn: a lake in part of the view narrows the rectangle and
// the culling camera, one over the whole view does not, none skips the pass until water
// shows again.
TEST_F(WaterMirror, ScissorFollowsTheVisibleWater)
{
    // An empty settings object is enough to switch the scissor test on, and it must be written
    // before the data starts.
    WriteData("graphicsettings.ini", "");
    StartData();
    MakeRenderer();
    ASSERT_TRUE(MIRRORWATER()->Initialize(256));
    MirrorWater& mirror = *MIRRORWATER();
    mirror.SetWaterPlane(NiPoint3(0, 0, 1), NiPoint3(0, 0, 0));
    // Looking straight down from 1000: the view at the water is 2000 x 2000 around the origin.
    GameObjectPtr object = MakeMasterCamera(NiPoint3(0, 0, 1000), NiPoint3(0, 0, -1), NiPoint3(0, 1, 0));
    // On top of 0x21, 0x02 marks visible water, 0x04 a narrowed rectangle and 0x10 no water. A
    // quad 1 below the plane still counts as seen, one 10 above it does not. The last row repeats
    // the first to show that 0x10 is cleared again.
    const struct
    {
        NiRefPtr<NiNode> scene;
        uint16 flags;
    } cases[] = {
        {WaterScene(0.0f, 500.0f, 0.0f, 500.0f, 0.0f), 0x21 | 0x02 | 0x04},
        {WaterScene(-5000.0f, 5000.0f, -5000.0f, 5000.0f, -1.0f), 0x21 | 0x02},
        {WaterScene(-5000.0f, 5000.0f, -5000.0f, 5000.0f, 10.0f), 0x21 | 0x10},
        {WaterScene(0.0f, 500.0f, 0.0f, 500.0f, 0.0f), 0x21 | 0x02 | 0x04},
    };
    for (const auto& c : cases)
    {
        mirror.m_spWaterScene = c.scene;
        MirrorWater::Rect scissor;
        // Returns true even when no water is seen; only the flags tell that case apart.
        ASSERT_TRUE(mirror.UpdateReflectionCamera(m_pMaster, object.Get(), scissor));
        EXPECT_EQ(mirror.m_usFlags, c.flags);
        if (c.flags & 0x04)
        {
            // x 0..500 of -1000..1000 is 0.5..0.75 of the width; the mirrored camera looks up,
            // so y 0..500 lies in the lower half of its picture.
            EXPECT_EQ(scissor.left, 128);
            // (500 + 1000) / 2000 = 0.75 of the 256 pixels is 192; the left edge at x = 0 gives
            // 128.
            EXPECT_EQ(scissor.right, 192);
            EXPECT_EQ(scissor.top, 128);
            EXPECT_EQ(scissor.bottom, 192);
            // Frustum sides are measured at distance 1, so x 0..500 seen from 1000 away is 0..0.5.
            const NiViewFrustum& narrowed = mirror.m_spScissorCamera->GetViewFrustum();
            EXPECT_NEAR(narrowed.m_fLeft, 0.0f, 1e-5f);
            EXPECT_NEAR(narrowed.m_fRight, 0.5f, 1e-5f);
        }
    }
}

// With interval 3 of the calls 1, 4, 7 draw; a device reset draws at once.
TEST_F(WaterMirror, PassesFollowTheIntervalAndResets)
{
    WriteData("datatypes.ini", "mirrorscissortest = bool\nmirrorupdateinterval = ulong\n");
    // With the scissor test off and no water scene set, the interval alone decides which calls
    // draw.
    WriteData("graphicsettings.ini", "mirrorupdateinterval = 3\nmirrorscissortest = 0\n");
    StartData();
    MakeRenderer();
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    ASSERT_TRUE(MIRRORWATER()->Initialize(256));
    MakeMasterCamera(NiPoint3(0, 0, 1000), NiPoint3(0, m_fHalf, -m_fHalf), NiPoint3(0, m_fHalf, m_fHalf));
    std::vector<int> drawn;
    for (int call = 1; call <= 7; ++call)
        if (PassesOver(1))
            drawn.push_back(call);
    EXPECT_EQ(drawn, (std::vector<int>{1, 4, 7}));
    // A pass has to hand back the normal mode and the default target, or whatever is drawn next
    // would end up in the mirror.
    EXPECT_EQ(GRAPHICSYSTEM()->m_uRenderMode, uint32(GraphicSystemImpl::kRenderNormal));
    EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    // The mirror's count of resets differs from the renderer's: the next call draws.
    MIRRORWATER()->m_uiLastResetCount = m_renderer->GetResetCounter() + 1;
    // This is the eighth call, and the interval would not draw again until the tenth, so the pass
    // can only come from the differing count.
    EXPECT_EQ(PassesOver(1), 1);
}

// One pass into the target: sky colour clear, scissor around the lake, the mirrored camera
// with its oblique projection, the normal mode back afterwards.
TEST_F(WaterMirror, MirrorPassTranscript)
{
    WriteData("graphicsettings.ini", "");
    StartData();
    MakeRenderer();
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    ASSERT_TRUE(MIRRORWATER()->Initialize(256));
    MirrorWater& mirror = *MIRRORWATER();
    // Interval 1 makes every call draw, so the single Render below is certain to record a pass.
    mirror.m_uiUpdateInterval = 1;
    mirror.SetWaterPlane(NiPoint3(0, 0, 1), NiPoint3(0, 0, 0));
    mirror.m_spWaterScene = WaterScene(0.0f, 500.0f, 0.0f, 500.0f, 0.0f);
    MakeMasterCamera(NiPoint3(0, 0, 1000), NiPoint3(0, 0, -1), NiPoint3(0, 1, 0));
    // Set before the pass and checked after it: Render must leave the flag as it found it.
    GRAPHICSYSTEM()->m_bSkyDisabled = true;
    // Drops the calls made during setup, so the golden text holds the pass alone.
    Device().Transcript().Clear();
    mirror.Render(-1000.0f);
    EXPECT_EQ(GRAPHICSYSTEM()->m_uRenderMode, uint32(GraphicSystemImpl::kRenderNormal));
    EXPECT_TRUE(GRAPHICSYSTEM()->m_bSkyDisabled);
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "mirror_pass.txt",
                                           rendertest::RenumberedObjects(Device().GetTranscript())));
}
} // namespace
