/*
 * Tests the shadow map and the depth map on a recording device: the format and size they take,
 * what the light camera covers, which device calls a pass makes, when a pass is skipped and how
 * both maps come back after a reset. A test makes a renderer, if need be with formats refused,
 * then initializes the maps and checks their state or compares the recorded calls with a golden
 * file. Maps, cameras, lights, settings and the fault plan are global, so SetUp and TearDown put
 * them back. The maps are released before the renderer is dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/BlurPass.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicStatistics.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9TextureRenderTarget.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiScreenGeometry.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "support/GoldenFile.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"

namespace
{
// Gives fixed answers in place of a running game. The 4096 bytes of GUI textures turn up again in
// the statistics check of the post effects test, so both must change together.
class ShadowHost : public GraphicsHost
{
public:
    float GetSecondsPerTick() const override { return 0.02f; }
    bool RegisterTimerCallback(const String&, EventCallback* callback, int32) override
    {
        // The callback is handed over with the call. No timer runs here, so it is freed at once,
        // and true tells the caller that it was registered.
        FreeCallback(callback);
        return true;
    }
    void UnregisterTimerCallback(const String&) override {}
    bool HasNetworkMode(uint32) const override { return false; }
    uint32 GetGuiTextureBytes() const override { return 4096; }
};

// One list shared by the tests and filled through the error listener; SetUp empties it so that a
// test can count its own errors.
std::vector<std::string>& ShadowErrors()
{
    static std::vector<std::string> records;
    return records;
}
void AddShadowError(const WString& text)
{
    ShadowErrors().push_back(ToNarrow(text).c_str());
}

// The recording renderer with a fault plan, the shader framework for the global constants,
// and both maps released between tests.
class ShadowDepth : public objecttest::DataTreeTest
{
protected:
    // Shadows on with two blur rounds, a directional master light and the master camera
    // looking down at 45 degrees, the focus arrow (the caster) out of sight until shown.
    void StartArrowUnderTheLight(GraphicObject*& arrow)
    {
        // Both texts must be written before StartData, and the two feature masks set before the
        // graphics system's Initialize, after which shadow mapping has to be enabled.
        WriteData("datatypes.ini", "shadowblurpasses = ulong\n");
        WriteData("graphicsettings.ini", "shadowblurpasses = 2\n");
        StartData();
        MakeRenderer();
        GetGraphicSettings().m_uAllowedFeatures |= kFeatureShadowMapping;
        GetGraphicSettings().m_uEnabledFeatures |= kFeatureShadowMapping;
        // A failed ASSERT returns only from the function it stands in and needs that function to
        // be void. That is why the arrow is handed out by reference and why callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
        ASSERT_TRUE(SHADOWMAPPING()->m_bEnabled);
        LIGHTSYSTEM()->m_eMasterType = LightSystemImpl::MASTER_DIRECTIONAL;
        LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.3f, 0.2f, -1.0f);
        const float s = std::sqrt(0.5f);
        MakeMasterCamera(NiPoint3(0, 0, 500), NiPoint3(s, 0, -s), NiPoint3(s, 0, s));
        arrow = FOCUSSYSTEM()->m_spArrow;
        ASSERT_NE(arrow, nullptr);
    }
    void SetUp() override
    {
        DataTreeTest::SetUp();
        GetGraphicSettings() = GraphicSettings{};
        GraphicsHost::Install(&m_host);
        ShadowErrors().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddShadowError));
        NiD3DShaderFramework::Startup();
        // Capabilities read from an earlier test's device must not count for the next one.
        DeviceCaps::Invalidate();
        StartData();
        // The arrow's files and the folder list have to be there before the graphic data is
        // initialized, as the focus system's arrow comes from them.
        graphicdatatest::WriteFocusArrow(m_cast, "A");
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }
    void TearDown() override
    {
        // The maps go first and the renderer only after the systems that use it. The Exists checks
        // leave alone what a test never made.
        if (ShadowMapping::Exists())
            SHADOWMAPPING()->Destroy();
        if (DepthMap::Exists())
            DEPTHMAP()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Shutdown();
        GRAPHICDATA()->Clear();
        if (CameraSystemImpl::Exists())
            CAMERASYSTEM()->Destroy();
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->Destroy();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        // Without an empty plan the formats refused in this test would stay refused in the next.
        d3d9::SetFaultPlan(D3DFaultPlan());
        DeviceCaps::Invalidate();
        ERROR()->SetErrorListener(nullptr);
        // m_host is a member of this fixture and dies with it, so the global pointer to it is
        // cleared here.
        GraphicsHost::Install(nullptr);
        GetGraphicSettings() = GraphicSettings{};
        DataTreeTest::TearDown();
    }

    // The data tree with the focus marks' data (the arrow is in the cast from the start).
    DataImpl* StartData()
    {
        // A test that writes new settings starts the data again. Going through this method, the
        // new tree gets the focus data too.
        DataImpl* data = DataTreeTest::StartData();
        graphicdatatest::AddFocusData(m_root);
        return data;
    }
    void MakeRenderer(const std::vector<D3DFORMAT>& refused = {})
    {
        // Each call sets a whole new plan, so a call without formats also lifts the refusals of an
        // earlier one. Plan and profile come before Create, so that the device is made under them.
        D3DFaultPlan plan;
        plan.refusedFormats = refused;
        d3d9::SetFaultPlan(plan);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
    }
    RecordingDevice& Device()
    {
        RecordingDevice& device = rendertest::DeviceOf(*m_renderer);
        device.Transcript().SetMode(D3DTranscript::Mode::Text);
        return device;
    }
    static float GlobalFloat(const char* name)
    {
        uint32 size = 0;
        const void* data = nullptr;
        // -1 stands for a constant that is unknown or not four bytes long. The map size looked up
        // with it is positive, so the two can't be confused.
        if (!NiD3DShaderFactory::QueryGlobalShaderConstant(name, size, data) || size != 4)
            return -1.0f;
        return *static_cast<const float*>(data);
    }
    // A camera object as master camera: its node's first child is the camera.
    NiCamera* MakeMasterCamera(const NiPoint3& position, const NiPoint3& direction, const NiPoint3& up)
    {
        // The number 77 ties the object, the camera system's entry and the choice of master
        // together; it must be the same in all three places.
        GameObjectPtr object(GameObject::New(u"camera", u"camera", false));
        object->SetId(77);
        GameObjectManager::GetInstance()->AddObject(object);
        NiRefPtr<NiNode> node = new NiNode();
        NiCamera* camera = new NiCamera();
        NiRotMatrix rotate;
        // The columns are direction, up and the third axis. For the view at 45 degrees, with s * s
        // = 0.5, (s, 0, -s) x (s, 0, s) is (0, -1, 0), and the factor -1 makes the third column
        // (0, 1, 0).
        rotate.SetColumns(direction, up, direction.Cross(up) * -1.0f);
        camera->SetRotate(rotate);
        camera->SetTranslate(position);
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 8000.0f, false));
        node->AttachChild(camera);
        // Carries the rotation and position set above into the world transforms, which the passes
        // work from.
        node->Update(0.0f);
        CAMERASYSTEM()->m_kCameras.SetAt(77, node);
        CAMERASYSTEM()->SetMaster(77);
        // The node owns the camera, so this plain pointer stays good as long as the node is kept
        // in the camera system.
        return camera;
    }

    ShadowHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
};

TEST_F(ShadowDepth, FirstRenderableTwoChannelFormatIsTaken)
{
    // Each case refuses one more format. The index moves from 0 to 1 and 2 and, with three
    // refused, to -1; then Initialize has to fail and leave no texture.
    const struct
    {
        std::vector<D3DFORMAT> refused;
        int32 index;
    } cases[] = {{{}, 0},
                 {{D3DFMT_G32R32F}, 1},
                 {{D3DFMT_G32R32F, D3DFMT_G16R16F}, 2},
                 {{D3DFMT_G32R32F, D3DFMT_G16R16F, D3DFMT_G16R16}, -1}};
    for (const auto& c : cases)
    {
        MakeRenderer(c.refused);
        EXPECT_EQ(SHADOWMAPPING()->IsSupported(), c.index >= 0) << c.index;
        EXPECT_EQ(SHADOWMAPPING()->Initialize(1024), c.index >= 0) << c.index;
        EXPECT_EQ(SHADOWMAPPING()->m_iFormat, c.index);
        EXPECT_EQ(SHADOWMAPPING()->m_bInitialized, c.index >= 0) << c.index;
        EXPECT_EQ(SHADOWMAPPING()->GetShadowTexture() != nullptr, c.index >= 0) << c.index;
        // The map is released while its renderer is still there; the next case makes a new
        // renderer and starts without a map.
        SHADOWMAPPING()->Release();
        m_renderer = nullptr;
    }
}

TEST_F(ShadowDepth, ASizeTheDeviceRefusesIsRetriedAt2048)
{
    MakeRenderer();
    // The shader files declare the size the filters read.
    const float declared = 0.0f;
    NiD3DShaderFactory::AddGlobalShaderConstant("ShadowMapSize", 4, sizeof declared, &declared);
    // The device refuses 8192, yet the call succeeds because 2048 works. The real size is then in
    // m_uiMapSize, and both targets and the shader constant must follow it, or the filters would
    // step by the wrong texel size.
    ASSERT_TRUE(SHADOWMAPPING()->Initialize(8192));
    ShadowMapping& shadows = *SHADOWMAPPING();
    EXPECT_EQ(shadows.m_uiMapSize, 2048u);
    EXPECT_EQ(shadows.GetShadowTarget()->GetWidth(), 2048u);
    EXPECT_EQ(shadows.GetBlurTarget()->GetWidth(), 2048u);
    EXPECT_EQ(GlobalFloat("ShadowMapSize"), 2048.0f);
    // The refused attempt is logged once, although the call as a whole succeeds.
    ASSERT_EQ(ShadowErrors().size(), 1u);
    EXPECT_NE(ShadowErrors()[0].find("ShadowMapping::CreateShadowMapTexture - DXcall failed - invalid call."),
              std::string::npos);
}

TEST_F(ShadowDepth, SettingsAreClampedAndKeepTheEnabledFlag)
{
    WriteData("datatypes.ini", "shadowblurpasses = ulong\nshadowblurradius = ulong\nshadowmaxdistance = float\n");
    // Values out of range are pulled to the nearest limit: 40 passes become 16, a radius of 300
    // becomes 255, and distances of 100 and 50000 become 500 and 10000. The number of taps comes
    // from the radius: 4 and 5 both give 5 taps, and 255 gives 13.
    const struct
    {
        const char* text;
        uint16 passes, radius;
        int32 taps;
        float distance;
    } cases[] = {
        {"", 1, 5, 5, 3000.0f},
        {"shadowblurpasses = 40\nshadowblurradius = 4\nshadowmaxdistance = 100\n", 16, 4, 5, 500.0f},
        {"shadowblurpasses = 0\nshadowblurradius = 300\nshadowmaxdistance = 50000\n", 0, 255, 13, 10000.0f},
    };
    for (const auto& c : cases)
    {
        WriteData("graphicsettings.ini", c.text);
        StartData();
        MakeRenderer();
        // The case before ended with m_bEnabled set, and Initialize keeps that flag. Without
        // Destroy the check for a disabled first start would fail from the second case on.
        SHADOWMAPPING()->Destroy();
        ASSERT_TRUE(SHADOWMAPPING()->Initialize(512)) << c.text;
        ShadowMapping& shadows = *SHADOWMAPPING();
        EXPECT_EQ(shadows.m_usBlurPasses, c.passes) << c.text;
        EXPECT_EQ(shadows.m_usBlurRadius, c.radius) << c.text;
        EXPECT_EQ(shadows.GetFilter(true)->m_usTaps, c.taps) << c.text;
        EXPECT_EQ(shadows.GetFilter(false)->m_usTaps, c.taps) << c.text;
        EXPECT_EQ(shadows.m_fMaxDistance, c.distance) << c.text;
        EXPECT_FALSE(shadows.m_bEnabled);
        // A second start keeps what the options switched on.
        shadows.m_bEnabled = true;
        ASSERT_TRUE(shadows.Initialize(256));
        EXPECT_TRUE(shadows.m_bEnabled);
        EXPECT_EQ(shadows.m_uiMapSize, 256u);
        shadows.Release();
        DropData();
        m_renderer = nullptr;
    }
}

// The light camera's depth extent over a view looking 45 degrees down from 1000 up: the
// far corners come up onto the lowest ground, and a short view keeps its own far plane.
TEST_F(ShadowDepth, LightCameraCoversTheViewAboveTheLowestGround)
{
    MakeRenderer();
    ASSERT_TRUE(SHADOWMAPPING()->Initialize(512));
    LIGHTSYSTEM()->m_eMasterType = LightSystemImpl::MASTER_DIRECTIONAL;
    LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.0f, 0.0f, -2.0f); // not unit: normalised
    const float s = std::sqrt(0.5f);
    // The camera stands at height 1000. At distance d along D the view has dropped by d * s; its
    // upper edge lies 0.375 * d * s higher and its lower edge as much lower. Hence 0.625 * s for
    // the highest near corner at distance 1, and 1.375 * d * s for the lowest far one.
    const NiPoint3 D(s, 0.0f, -s), U(s, 0.0f, s);
    // The view counts up to 3001, the near distance plus the default shadow distance of 3000, or
    // to its own far plane if that is nearer. At 3001 the lowest corner is at about -1918: ground
    // at 0 lifts it to 0, for a span of about 3999.6, while ground at -5000 leaves it, for about
    // 5917.3. A far plane at 2000 puts it at about -944.5, for a span of about 4944.1.
    const struct
    {
        float minHeight, viewFar, span;
    } cases[] = {
        // span = highest near corner - max(lowest far corner, ground) + the 3000 towards the light
        {0.0f, 8000.0f, (1000.0f - 0.625f * s) + 3000.0f},
        {-5000.0f, 8000.0f, (1000.0f - 0.625f * s) - (1000.0f - 3001.0f * 1.375f * s) + 3000.0f},
        {-5000.0f, 2000.0f, (1000.0f - 0.625f * s) - (1000.0f - 2000.0f * 1.375f * s) + 3000.0f},
    };
    for (const auto& c : cases)
    {
        TERRAINIMPL()->m_fMinHeight = c.minHeight;
        NiRefPtr<NiCamera> view = new NiCamera();
        NiRotMatrix rotate;
        rotate.SetColumns(D, U, D.Cross(U) * -1.0f);
        view->SetRotate(rotate);
        view->SetTranslate(NiPoint3(0.0f, 0.0f, 1000.0f));
        view->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, c.viewFar, false));
        view->Update(0.0f);
        SHADOWMAPPING()->FitLightCamera(view, nullptr);
        const NiViewFrustum& light = SHADOWMAPPING()->GetLightCamera()->GetViewFrustum();
        EXPECT_TRUE(light.m_bOrtho);
        EXPECT_NEAR(light.m_fFar - light.m_fNear, c.span, 0.05f) << c.minHeight << " " << c.viewFar;
        EXPECT_NEAR(SHADOWMAPPING()->GetLightCamera()->GetWorldDirection().z, -1.0f, 1e-5f);
    }

    // A point light leaves the light camera as it was.
    const NiViewFrustum before = SHADOWMAPPING()->GetLightCamera()->GetViewFrustum();
    // Any change made by the call would show, because the second camera stands elsewhere and has
    // another frustum than the views fitted above.
    LIGHTSYSTEM()->m_eMasterType = 2;
    NiRefPtr<NiCamera> other = new NiCamera();
    other->Update(0.0f);
    SHADOWMAPPING()->FitLightCamera(other, nullptr);
    EXPECT_EQ(SHADOWMAPPING()->GetLightCamera()->GetViewFrustum(), before);
}

TEST_F(ShadowDepth, WithoutMasterCameraNothingIsDrawn)
{
    MakeRenderer();
    ASSERT_TRUE(SHADOWMAPPING()->Initialize(512));
    // Switched on by hand, so that it is the missing camera and not a disabled map that stops the
    // pass.
    SHADOWMAPPING()->m_bEnabled = true;
    Device().Transcript().Clear();
    SHADOWMAPPING()->UpdateShadowMap();
    EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
    for (const std::string& line : Device().GetTranscript())
        EXPECT_EQ(line.find("BeginScene"), std::string::npos) << line;
}

// A shadow pass from the master camera on the recording device: with a caster (the focus
// arrow) its two blur rounds follow; a map without one stays its clear colour, which the
// blur would only give back, so no filter pass runs.
TEST_F(ShadowDepth, ShadowPassTranscriptsWithAndWithoutACaster)
{
    GraphicObject* arrow = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartArrowUnderTheLight(arrow));
    // From the camera at (0, 0, 500) the arrow is 1500 * s, about 1061, deep and 500 * s, about
    // 354, up. That ratio of 0.333 is just within the frustum's 0.375.
    arrow->m_spRoot->SetTranslate(NiPoint3(1000, 0, 0)); // in the view, under the light
    arrow->m_spRoot->Update(0.0f);
    const struct
    {
        bool arrow;
        const char* golden;
    } cases[] = {{true, "shadow_pass_two_blurs.txt"}, {false, "shadow_pass_without_casters.txt"}};
    for (const auto& c : cases)
    {
        // Taking the arrow out counts as a change, so the second case draws a pass of its own
        // instead of keeping the map of the first.
        FOCUSSYSTEM()->m_bShowArrow = c.arrow;
        Device().Transcript().Clear();
        SHADOWMAPPING()->UpdateShadowMap();
        // After the pass the normal render mode, the sky and the default target must be in force
        // again, or the frame drawn next would go wrong.
        EXPECT_EQ(GRAPHICSYSTEM()->m_uRenderMode, uint32(GraphicSystemImpl::kRenderNormal));
        EXPECT_FALSE(GRAPHICSYSTEM()->m_bSkyDisabled);
        EXPECT_EQ(m_renderer->GetCurrentTarget(), static_cast<NiDX9RenderTarget*>(m_renderer->GetDefaultTarget()));
        EXPECT_TRUE(SHADOWMAPPING()->m_bHasLightCamera);
        EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", c.golden,
                                               rendertest::RenumberedObjects(Device().GetTranscript())))
            << c.golden;
    }
}

// The filters cover the casters' part of the map and their reach around it, not the whole
// map: the region holds the caster's bound as the light sees it, grown by the taps of every
// round, and both filter quads cover it with the texture coordinates it has in the map.
// Beyond it both targets keep the clear colour the filters would give back.
TEST_F(ShadowDepth, TheFiltersCoverTheCastersPartOfTheMap)
{
    GraphicObject* arrow = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartArrowUnderTheLight(arrow));
    ShadowMapping& shadows = *SHADOWMAPPING();
    FOCUSSYSTEM()->m_bShowArrow = true;
    arrow->m_spRoot->SetTranslate(NiPoint3(1000, 0, 0));
    arrow->m_spRoot->Update(0.0f);
    shadows.UpdateShadowMap();

    // Left, top, right and bottom of the filtered part, in pixels of the map.
    const uint32* r = shadows.m_auiBlurRegion;
    const float size = float(shadows.m_uiMapSize);
    ASSERT_LT(r[0], r[2]);
    ASSERT_LT(r[1], r[3]);
    EXPECT_LT(float(r[2] - r[0]) * float(r[3] - r[1]), size * size * 0.5f) << "the arrow is small in the map";
    // The caster's drawn pieces in the map's pixels, and the reach of two rounds of the filter.
    const float* m = shadows.m_afLightViewProj;
    // The matrix takes row vectors, so x in the map comes from the entries 0, 4, 8 and 12. The
    // length of the first three is the most that x can change per world unit. Half the map size
    // turns it into pixels, because the range from -1 to 1 is 2 wide.
    const float scaleX = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]) * 0.5f * size;
    const float scaleY = std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]) * 0.5f * size;
    // The box starts inside out, so the first piece sets all four sides.
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    // A std::function, because the lambda has to call itself by name. A node hands on to its
    // children, skipping empty places, and adds nothing for itself; the box grows by the bounding
    // spheres of the geometry alone.
    std::function<void(const NiAVObject*)> add = [&](const NiAVObject* object) {
        if (const auto* node = NiDynamicCast<const NiNode>(object))
            for (uint32 i = 0; i < node->GetArrayCount(); ++i)
                if (node->GetAt(i))
                    add(node->GetAt(i));
        if (!NiDynamicCast<const NiGeometry>(object))
            return;
        const NiBoundSphere& bound = object->GetWorldBound();
        const NiPoint3& c = bound.m_kCenter;
        // x from -1 to 1 becomes 0 to size. y points up while pixel rows count down, so y = 1
        // becomes row 0. The light camera is orthographic, so no division by w is needed.
        const float px = (c.x * m[0] + c.y * m[4] + c.z * m[8] + m[12] + 1.0f) * 0.5f * size;
        const float py = (1.0f - (c.x * m[1] + c.y * m[5] + c.z * m[9] + m[13])) * 0.5f * size;
        box[0] = std::min(box[0], px - bound.m_fRadius * scaleX);
        box[1] = std::min(box[1], py - bound.m_fRadius * scaleY);
        box[2] = std::max(box[2], px + bound.m_fRadius * scaleX);
        box[3] = std::max(box[3], py + bound.m_fRadius * scaleY);
    };
    add(arrow->m_spRoot);
    // A filter of 5 taps reaches 5 / 2 = 2 pixels to either side, and two rounds reach 4. The
    // leading 2 is the shadowblurpasses value written by StartArrowUnderTheLight and must change
    // with it.
    const float reach = float(2 * (shadows.GetFilter(true)->m_usTaps / 2));
    // The region may be larger than the box with its reach but not smaller, except where the map
    // itself ends.
    EXPECT_LE(float(r[0]), std::max(box[0] - reach, 0.0f));
    EXPECT_LE(float(r[1]), std::max(box[1] - reach, 0.0f));
    EXPECT_GE(float(r[2]), std::min(box[2] + reach, size));
    EXPECT_GE(float(r[3]), std::min(box[3] + reach, size));
    for (bool horizontal : {true, false})
    {
        const BlurPass& filter = *shadows.GetFilter(horizontal);
        EXPECT_EQ(filter.m_kRegion.left, r[0]);
        EXPECT_EQ(filter.m_kRegion.bottom, r[3]);
        const NiGeometryData* quad = filter.m_spQuad->GetModelData();
        ASSERT_EQ(quad->GetVertexCount(), 4u);
        float low[2] = {1e9f, 1e9f}, high[2] = {-1e9f, -1e9f};
        // The least and greatest coordinates don't depend on the order of the corners. In a map of
        // 2048 pixels, an edge at pixel 512 would have to give 0.25.
        for (uint32 i = 0; i < 4; ++i)
        {
            const NiFloatPair& uv = quad->GetTextures()[i];
            low[0] = std::min(low[0], uv.u);
            low[1] = std::min(low[1], uv.v);
            high[0] = std::max(high[0], uv.u);
            high[1] = std::max(high[1], uv.v);
        }
        EXPECT_FLOAT_EQ(low[0], float(r[0]) / size);
        EXPECT_FLOAT_EQ(low[1], float(r[1]) / size);
        EXPECT_FLOAT_EQ(high[0], float(r[2]) / size);
        EXPECT_FLOAT_EQ(high[1], float(r[3]) / size);
    }
}

// The map is drawn again only when what it shows may have changed: a second frame with
// nothing changed draws no shadow pass (and keeps the light's matrix), each change below
// draws it once, and the frame after that change keeps it again.
TEST_F(ShadowDepth, AnUnchangedSceneKeepsItsShadowMapAndEachChangeDrawsItOnce)
{
    MakeRenderer();
    GetGraphicSettings().m_uAllowedFeatures |= kFeatureShadowMapping;
    GetGraphicSettings().m_uEnabledFeatures |= kFeatureShadowMapping;
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    ShadowMapping& shadows = *SHADOWMAPPING();
    ASSERT_TRUE(shadows.m_bEnabled);
    LIGHTSYSTEM()->m_eMasterType = LightSystemImpl::MASTER_DIRECTIONAL;
    LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.3f, 0.2f, -1.0f);
    const float s = std::sqrt(0.5f);
    NiCamera* view = MakeMasterCamera(NiPoint3(0, 0, 500), NiPoint3(s, 0, -s), NiPoint3(s, 0, s));
    GraphicObject* arrow = FOCUSSYSTEM()->m_spArrow;
    ASSERT_NE(arrow, nullptr);
    NiAVObject* root = arrow->m_spRoot;
    root->SetTranslate(NiPoint3(1000, 0, 0));
    root->Update(0.0f);
    FOCUSSYSTEM()->m_bShowArrow = true;
    // Runs one update on an empty record and counts the scenes begun in it; 0 means that the map
    // was kept.
    const auto scenes = [this]
    {
        Device().Transcript().Clear();
        SHADOWMAPPING()->UpdateShadowMap();
        int count = 0;
        for (const std::string& line : Device().GetTranscript())
            count += line == "BeginScene";
        return count;
    };
    const int drawn = scenes();
    ASSERT_GT(drawn, 0);
    // A copy, because the member may be written again by the next update.
    const std::vector<float> matrix(shadows.m_afLightViewProj, shadows.m_afLightViewProj + 16);
    EXPECT_EQ(scenes(), 0);
    EXPECT_TRUE(Device().GetTranscript().empty()) << Device().GetTranscript().front();
    EXPECT_EQ(std::vector<float>(shadows.m_afLightViewProj, shadows.m_afLightViewProj + 16), matrix);
    EXPECT_EQ(GRAPHICSYSTEM()->m_uRenderMode, uint32(GraphicSystemImpl::kRenderNormal));

    // The cases build on each other: hidden is followed by shown and taken out by put back, so
    // that the caster is there again for the next change. A case added between such a pair would
    // start without a visible caster.
    const struct
    {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"the caster moved",
         [&]
         {
             root->SetTranslate(NiPoint3(1100, 0, 0));
             root->Update(0.0f);
         }},
        {"the caster turned",
         [&]
         {
             NiRotMatrix turn;
             turn.SetRotationZ(0.5f);
             root->SetRotate(turn);
             root->Update(0.0f);
         }},
        {"the caster was hidden", [&] { root->SetAppCulled(true); }},
        {"the caster was shown", [&] { root->SetAppCulled(false); }},
        {"the caster was taken out", [&] { FOCUSSYSTEM()->m_bShowArrow = false; }},
        {"the caster was put back", [&] { FOCUSSYSTEM()->m_bShowArrow = true; }},
        {"the light turned", [&] { LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0.2f, 0.3f, -1.0f); }},
        {"the view moved",
         [&]
         {
             // The node above the camera is moved, and Update carries the move down to the camera.
             view->GetParent()->SetTranslate(NiPoint3(50, 0, 0));
             view->GetParent()->Update(0.0f);
         }},
        {"the shadow distance changed", [&] { SHADOWMAPPING()->m_fMaxDistance = 2000.0f; }},
        {"a feature was switched", [&] { GetGraphicSettings().m_uEnabledFeatures ^= kFeatureAlphaGrass; }},
        {"the device was reset",
         [&]
         {
             // A reset comes as two calls, true when the device goes and false when it is back.
             // The new targets don't hold the old picture, so even an unchanged scene has to be
             // drawn again.
             ASSERT_TRUE(SHADOWMAPPING()->OnDeviceReset(true));
             ASSERT_TRUE(SHADOWMAPPING()->OnDeviceReset(false));
         }},
    };
    for (const auto& c : cases)
    {
        c.make();
        // The first update has to notice the change. The second must find nothing new, which also
        // leaves a settled map for the next case.
        EXPECT_GT(scenes(), 0) << c.change;
        EXPECT_EQ(scenes(), 0) << c.change;
    }
    // A vertex edited in place, as a morph does, and marked so.
    ASSERT_FALSE(arrow->m_kGeometry.empty());
    NiGeometryData* data = arrow->m_kGeometry.front()->GetModelData();
    ASSERT_TRUE(data && data->GetVertexCount() > 0);
    // The caster's placement stays as it is, so the mark set on the next line is what tells the
    // pass that the vertices differ.
    data->GetVertices()[0].z += 10.0f;
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK);
    EXPECT_GT(scenes(), 0);
}

TEST_F(ShadowDepth, DepthPassTranscript)
{
    MakeRenderer();
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    ASSERT_TRUE(DEPTHMAP()->Initialize(320, 240));
    NiRefPtr<NiCamera> camera = new NiCamera();
    camera->SetTranslate(NiPoint3(0, 0, 100));
    camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.375f, -0.375f, 1.0f, 5000.0f, false));
    camera->Update(0.0f);
    Device().Transcript().Clear();
    // m_bNeeded is still off, so this update makes no device call, and the golden file holds the
    // calls of the second update alone.
    DEPTHMAP()->Update(camera);
    EXPECT_TRUE(Device().GetTranscript().empty()); // not enabled
    DEPTHMAP()->m_bNeeded = true;
    DEPTHMAP()->Update(camera);
    EXPECT_EQ(GRAPHICSYSTEM()->m_uRenderMode, uint32(GraphicSystemImpl::kRenderNormal));
    // The stored matrices are each other's inverse.
    const float* a = DEPTHMAP()->m_afViewProj;
    const float* b = DEPTHMAP()->m_afViewProjInv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // One entry of the product of both matrices, row r of the first by column c of the
            // second: 1 on the diagonal and 0 elsewhere, give or take rounding.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * r + k] * b[4 * k + c];
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-3f) << r << c;
        }
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "depth_pass.txt", rendertest::RenumberedObjects(Device().GetTranscript())));
}

TEST_F(ShadowDepth, DepthMapSizes)
{
    MakeRenderer();
    // While the capabilities are unread, each side goes up to a power of two: 1280 to 2048 and 720
    // to 1024. Once they are read and sizes are free, the size stays as asked. A negative width
    // fails, and the members then keep the numbers asked for, with format -1.
    const struct
    {
        bool capsRead;
        int32 width, height;
        bool made;
        int32 madeWidth, madeHeight;
    } cases[] = {{false, 1280, 720, true, 2048, 1024},
                 {true, 1280, 720, true, 1280, 720},
                 {false, -1, 720, false, -1, 720},
                 {false, 0, 0, true, 0, 0}};
    for (const auto& c : cases)
    {
        if (c.capsRead)
            DeviceCaps::Query();
        else
            DeviceCaps::Invalidate();
        if (c.width == 0 || (c.capsRead && !DeviceCaps::HasUnrestrictedTextureSizes()))
            continue; // a zero-sized texture is the device's to refuse; the profile decides sizes
        // Called without a release in between, so the members have to show the outcome of this
        // call and nothing of the case before.
        EXPECT_EQ(DEPTHMAP()->Initialize(c.width, c.height), c.made) << c.width;
        EXPECT_EQ(DEPTHMAP()->m_iWidth, c.madeWidth) << c.width;
        EXPECT_EQ(DEPTHMAP()->m_iHeight, c.madeHeight) << c.width;
        EXPECT_EQ(DEPTHMAP()->m_iFormat, c.made ? 0 : -1) << c.width;
    }
    // Without R16F as a render target there is no depth map.
    DEPTHMAP()->Release();
    // The refusal belongs to a fault plan set before the renderer is made, so a new renderer is
    // needed for it.
    m_renderer = nullptr;
    MakeRenderer({D3DFMT_R16F});
    EXPECT_FALSE(DEPTHMAP()->Initialize(256, 256));
    EXPECT_FALSE(DEPTHMAP()->m_bInitialized);
}

TEST_F(ShadowDepth, PostEffectsBringUpTheMapsTheyNeedAndCountThem)
{
    GraphicSettings& settings = GetGraphicSettings();
    const uint32 effects = kFeaturePostProcessing | kFeatureBloom | kFeatureDepthOfField | kFeatureVolumeLight;
    // With the sky disabled the depth map is made but not marked as needed. With its format
    // refused, volume light stays off and the shadow map isn't made either.
    const struct
    {
        bool refuseDepth;
        bool skyDisabled;
        bool depthMade;
        bool depthNeeded;
    } cases[] = {{false, false, true, true}, {false, true, true, false}, {true, false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.refuseDepth << c.skyDisabled);
        MakeRenderer(c.refuseDepth ? std::vector<D3DFORMAT>{D3DFMT_R16F} : std::vector<D3DFORMAT>{});
        settings.m_uAllowedFeatures = effects | kFeatureShadowMapping;
        settings.m_uEnabledFeatures = 0;
        // Each case has a graphics system of its own, while the settings and the maps are global;
        // that is why the masks and m_bNeeded are set by hand.
        auto system = std::make_unique<GraphicSystemImpl>();
        system->m_bSkyDisabled = c.skyDisabled;
        DEPTHMAP()->m_bNeeded = false;
        // The 2 selects volume light, as the checks on kFeatureVolumeLight show. The call has no
        // effect until post-processing is on, so it is made again below.
        system->SetPostProcessFeature(true, 2);
        EXPECT_FALSE(settings.IsEnabled(kFeatureVolumeLight)) << "nothing before post-processing";
        system->SetPostProcessing(true);
        // Volume light without shadows: the depth map and the shadow map are made for it.
        system->SetPostProcessFeature(true, 2);
        EXPECT_EQ(settings.IsEnabled(kFeatureVolumeLight), c.depthMade);
        EXPECT_EQ(system->m_pPostProcess->m_bVolumeLightShadow, true);
        EXPECT_EQ(DEPTHMAP()->m_bInitialized, c.depthMade);
        EXPECT_EQ(DEPTHMAP()->m_bNeeded, c.depthNeeded);
        EXPECT_EQ(SHADOWMAPPING()->m_bInitialized, c.depthMade);
        EXPECT_EQ(SHADOWMAPPING()->m_bEnabled, c.depthMade);

        if (c.depthMade && !c.skyDisabled)
        {
            // Both maps and the GUI's textures count in the statistics.
            GameObjectPtr object(GameObject::New(u"crate", u"props", false));
            object->SetId(1);
            auto* graphic = new (system->PoolOfKind(GraphicObject::kKindScene).Allocate())
                ModelGraphicObject(u"props", u"crate");
            graphic->m_iKind = GraphicObject::kKindScene;
            system->RegisterSceneObject(graphic, object);
            GraphicStatistics record;
            system->GetStatistics(record);
            // The byte count below is written for format 0 at 2048 pixels, so both are made sure
            // of first.
            ASSERT_EQ(SHADOWMAPPING()->m_iFormat, 0);
            ASSERT_EQ(SHADOWMAPPING()->m_uiMapSize, 2048u);
            const uint32 depthBytes = 5u * uint32(DEPTHMAP()->m_iWidth) * uint32(DEPTHMAP()->m_iHeight);
            EXPECT_GT(depthBytes, 0u);
            // The product before the division is 738197504, which still fits into 32 unsigned
            // bits; the shadow part comes to 92274688 bytes.
            EXPECT_EQ(record.m_uiBytesTextureRT, 88u * 2048u * 2048u * 2u / 8u + depthBytes);
            EXPECT_EQ(record.m_uiBytesTextureGUI, 4096u);
        }

        // Volume light off again: the depth map goes, the shadow map stops drawing.
        system->SetPostProcessFeature(false, 2);
        EXPECT_FALSE(DEPTHMAP()->m_bInitialized);
        EXPECT_FALSE(SHADOWMAPPING()->m_bEnabled);
        // The system goes while the maps and the renderer are still there, then the shadow map,
        // then the renderer.
        system.reset();
        SHADOWMAPPING()->Release();
        m_renderer = nullptr;
    }
}

TEST_F(ShadowDepth, DeviceLossAndResetMakeBothMapsAgain)
{
    // With the first format refused, the map stands on index 1, so the checks after the reset can
    // tell a kept or rightly repeated choice from a plain default of 0.
    MakeRenderer({D3DFMT_G32R32F});
    ASSERT_TRUE(SHADOWMAPPING()->Initialize(512));
    ASSERT_TRUE(DEPTHMAP()->Initialize(256, 128));
    SHADOWMAPPING()->m_bEnabled = true;
    DEPTHMAP()->m_bNeeded = true;
    // Remembered for the comparison after the reset, when the same texture objects must be back
    // with new renderer data.
    NiTexture* shadowTexture = SHADOWMAPPING()->GetShadowTexture();
    NiTexture* depthTexture = DEPTHMAP()->GetDepthTexture();
    // From here on the record takes in the release, the two calls made while the device is lost
    // and the making of the new targets; the golden file covers them together.
    Device().Transcript().Clear();

    EXPECT_TRUE(SHADOWMAPPING()->OnDeviceReset(true));
    EXPECT_TRUE(DEPTHMAP()->OnDeviceReset(true));
    EXPECT_TRUE(SHADOWMAPPING()->m_bDeviceLost);
    EXPECT_EQ(SHADOWMAPPING()->GetShadowTarget(), nullptr);
    EXPECT_EQ(shadowTexture->GetRendererData(), nullptr);
    // A loss between the shadow pass and its blur: the blur has no target and draws nothing.
    SHADOWMAPPING()->BlurShadowMap();
    // The map is still enabled at this point, so it is the lost device that has to stop the update
    // before it reaches for a target.
    SHADOWMAPPING()->UpdateShadowMap();
    EXPECT_TRUE(SHADOWMAPPING()->OnDeviceReset(false));
    EXPECT_TRUE(DEPTHMAP()->OnDeviceReset(false));

    EXPECT_FALSE(SHADOWMAPPING()->m_bDeviceLost);
    EXPECT_FALSE(DEPTHMAP()->m_bDeviceLost);
    EXPECT_EQ(SHADOWMAPPING()->m_iFormat, 1);
    EXPECT_EQ(SHADOWMAPPING()->m_uiMapSize, 512u);
    EXPECT_EQ(SHADOWMAPPING()->GetShadowTarget()->GetWidth(), 512u);
    EXPECT_EQ(SHADOWMAPPING()->GetShadowTarget()->GetFormat(), D3DFMT_G16R16F);
    EXPECT_EQ(DEPTHMAP()->GetTarget()->GetWidth(), 256u);
    EXPECT_EQ(DEPTHMAP()->GetTarget()->GetFormat(), D3DFMT_R16F);
    // The engine textures the shaders hold are the same objects, re-pointed.
    EXPECT_EQ(SHADOWMAPPING()->GetShadowTexture(), shadowTexture);
    EXPECT_EQ(DEPTHMAP()->GetDepthTexture(), depthTexture);
    EXPECT_NE(shadowTexture->GetRendererData(), nullptr);
    EXPECT_TRUE(SHADOWMAPPING()->m_bEnabled);
    EXPECT_TRUE(DEPTHMAP()->m_bNeeded);
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "shadow_depth_reset.txt", rendertest::RenumberedObjects(Device().GetTranscript())));

    // Not made: a reset has nothing to do; without a renderer a made map cannot come back.
    DEPTHMAP()->Release();
    EXPECT_TRUE(DEPTHMAP()->OnDeviceReset(false));
}
} // namespace
