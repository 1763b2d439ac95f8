/*
 * Starts and stops the graphics system on a recording device and checks what that does to its
 * subsystems, the settings, the host and the logs. The fixture prepares the globals first:
 * settings, host, listeners, device profile, shader framework, data and cast. A test then makes
 * the renderer, if it wants one, and calls Initialize. These globals outlive a test, so TearDown
 * puts them back, and tests that leave a start half done run in a process of their own. The
 * remaining tests cover construction values, the defaults without a host, and screen drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/ShadowMapping.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/RecordingRenderer.h"
#include "engine/main/SceneTestSupport.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
using FakeHost = graphicdatatest::RecordingHost;

// Fresh options, a host and the error and console records of each test; the recording
// device as renderer unless a test takes it away.
class GraphicSystemStartup : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // A start may clear feature bits in these global settings, so each test begins from newly
        // constructed ones.
        GetGraphicSettings() = GraphicSettings{};
        GraphicsHost::Install(&m_host);
        // The records are static and still hold the lines of the test before.
        Errors().clear();
        Console().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddConsole));
        // The profile has to be chosen before a renderer is created, because the renderer reads
        // the device caps as it starts.
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        // The renderer's shader framework, whose factory the shader catalogue asks.
        NiD3DShaderFramework::Startup();
        StartData();
        StartFocusCast();
    }
    void TearDown() override
    {
        // Asks whether a system exists before reaching for it, as some tests may end without one.
        // The system stops first, while the registry, the renderer and the shader framework it
        // worked with are still there.
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Shutdown();
        GRAPHICDATA()->Clear();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        d3d9::SetFaultPlan(D3DFaultPlan());
        // The listeners are static functions and would go on recording for later tests.
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        // The host is a member of this fixture, so the global pointer must be withdrawn before the
        // fixture is destroyed.
        GraphicsHost::Install(nullptr);
        GetGraphicSettings() = GraphicSettings{};
        DataTreeTest::TearDown();
    }

    // Kept out of SetUp so that a test can first install a fault plan or another profile, or do
    // without a renderer.
    void MakeRenderer() { m_renderer = rendertest::Create({}); }

    // The start-up's steps with the one of that failure record failing at once.
    static std::vector<GraphicSystemImpl::StartStep> FailingAt(const char16_t* failure)
    {
        // Works on a copy, so the system's own table is untouched. The steps before the chosen one
        // keep their real work and leave their real traces behind.
        const auto table = GraphicSystemImpl::StartSteps();
        std::vector<GraphicSystemImpl::StartStep> steps(table.begin(), table.end());
        const auto step =
            std::find_if(steps.begin(), steps.end(),
                         [&](const auto& s) { return std::u16string_view(s.failure) == failure; });
        EXPECT_NE(step, steps.end()) << std::string(ToNarrow(WString(failure)));
        // The expectation above records a failure but does not return, so the end iterator must be
        // ruled out before writing through it.
        if (step != steps.end())
            step->run = [](GraphicSystemImpl&) { return false; };
        return steps;
    }

    // The data tree with the focus marks' data (the arrow is in the cast from the start).
    DataImpl* StartData()
    {
        // Calls the base version by name, since this one hides it; a test that calls StartData
        // again gets the focus data as well.
        DataImpl* data = DataTreeTest::StartData();
        graphicdatatest::AddFocusData(m_root);
        return data;
    }
    void StartFocusCast()
    {
        graphicdatatest::WriteFocusArrow(m_cast, "A");
        // The folder and quality are set before Initialize, which then runs on them.
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    }

    // Static, because the listeners that fill it are static functions with no fixture to write to.
    static std::vector<std::string>& Errors()
    {
        static std::vector<std::string> records;
        return records;
    }
    static std::vector<std::string>& Console()
    {
        static std::vector<std::string> records;
        return records;
    }
    static bool Logged(const std::vector<std::string>& records, const std::string& text)
    {
        // Searches for a part of a record, so a test need not spell out what surrounds the
        // message.
        return std::any_of(records.begin(), records.end(),
                           [&](const std::string& record) { return record.find(text) != std::string::npos; });
    }

    FakeHost m_host;
    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiRenderer> m_renderer;

private:
    static void AddError(const WString& record) { Errors().push_back(std::string(ToNarrow(record))); }
    static void AddConsole(const WString& record) { Console().push_back(std::string(ToNarrow(record))); }
};

TEST(GraphicSettingsTest, ConstructionValues)
{
    // A local object is read here, not the global settings, so changes made by other tests cannot
    // show.
    const GraphicSettings settings;
    EXPECT_EQ(0x217u, settings.m_uAllowedFeatures);
    EXPECT_EQ(0x217u, settings.m_uEnabledFeatures);
    EXPECT_EQ(u"sw", settings.windUsageName);
    EXPECT_FLOAT_EQ(0.3f, settings.mirrorHideDistFactor);
    EXPECT_FLOAT_EQ(75.0f, settings.mirrorObjMinSize);
    EXPECT_EQ(1, settings.textureFilter);
    // Compared as one vector, so a mismatch prints the four filter values together.
    EXPECT_EQ((std::vector<uint32>{2, 2, 1, 1}),
              (std::vector<uint32>{settings.minFilter, settings.magFilter, settings.mipFilter, settings.anisotropy}));
    EXPECT_EQ(1, settings.terrainResolution);
    EXPECT_EQ(2048, settings.shadowTextureSize);
    EXPECT_EQ(256, settings.mirrorTextureSize);
    EXPECT_EQ(10, settings.furQuality);
    EXPECT_EQ(0, settings.textureQuality);
}

TEST(GraphicSystemDefaults, ConstructionSwitchesAndValues)
{
    // Constructed directly instead of through GRAPHICSYSTEM(), so the values are those of the
    // constructor before any start.
    const GraphicSystemImpl system;
    const struct
    {
        const char* field;
        bool value, expected;
    } switches[] = {
        {"mouse ground point valid", system.m_bMouseGroundPointValid, false},
        {"initialized", system.IsInitialized(), false},
        {"developer mode", system.m_bDeveloper, false},
        {"pick all", system.m_bPickAll, false},
        {"set frame constants", system.m_bSetFrameConstants, true},
        {"colour picking", system.m_bColorPicking, true},
        {"ray picking scene", system.m_bRayPickingScene, false},
        {"3D drawing", system.m_b3DDrawing, true},
        {"debug view", system.m_bDebugView, false},
        {"ground on", system.m_bDrawGround, true},
        {"shadow option", system.m_bShadowOption, true},
        {"shadows active", system.m_bShadowsActive, true},
        {"sky dome on", system.m_bSkyDomeOn, true},
        {"fog on", system.m_bFogOn, true},
        {"fur on", system.m_bFur, true},
        {"sky disabled", system.m_bSkyDisabled, false},
        {"icons hidden", system.m_bIconsHidden, false},
    };
    for (const auto& s : switches)
        EXPECT_EQ(s.value, s.expected) << s.field;
    // Whole-number members are cast to float to share the table. The expected values, 22.5
    // included, are exact in binary, so plain equality is enough.
    const struct
    {
        const char* field;
        float value, expected;
    } values[] = {
        {"depth range near", system.m_fDepthNear, 1.0f},
        {"depth range far", system.m_fDepthFar, 100.0f},
        {"global decay", system.m_fGlobalDecay, 0.0f},
        {"global scale", system.m_fGlobalScale, 1.0f},
        {"first LOD factor", system.m_fLodFirstFactor, 1.0f},
        {"far LOD factor", system.m_fLodFarFactor, 1.0f},
        {"hide LOD factor", system.m_fLodHideFactor, 1.0f},
        {"inverse distance scale", system.m_fInverseDistanceScale, 22.5f},
        {"maximum icon size", system.m_fMaxIconSize, -1.0f},
        {"minimum icon size", system.m_fMinIconSize, 25.0f},
        {"billboard sprite parameter", static_cast<float>(system.m_iBillboardStages), 4.0f},
        {"highlight type", static_cast<float>(system.m_uHighlightType), 1.0f},
        {"render mode", static_cast<float>(system.m_uRenderMode), 1.0f},
        {"terrain object id", static_cast<float>(system.GetTerrainObjectId()), 0.0f},
    };
    for (const auto& v : values)
        EXPECT_EQ(v.value, v.expected) << v.field;
    EXPECT_EQ(system.m_kMouseGroundPoint, NiPoint3(0.0f, 0.0f, 0.0f));
}

TEST_F(GraphicSystemStartup, StartsOnceOnTheRecordingDeviceAndShutsDownOnce)
{
    MakeRenderer();
    GraphicSystemImpl* system = GRAPHICSYSTEM();
    ASSERT_TRUE(system->Initialize()) << (Errors().empty() ? "" : Errors().back());
    EXPECT_TRUE(system->IsInitialized());
    EXPECT_TRUE(DeviceCaps::IsValid());
    EXPECT_EQ(1024, system->GetDrawCapacity());
    EXPECT_TRUE(system->m_spAlphaSorter->GetRegistering());
    EXPECT_TRUE(PLANTSYSTEM()->m_bShowPlants);
    // The host notes each timer callback by name and interval; the shutdown below removes them in
    // the opposite order.
    EXPECT_EQ((std::vector<std::string>{"CLensFlareImpl::Update/1", "GraphicSystemImpl::UpdateAnimationStateMachine/1"}),
              m_host.registered);
    EXPECT_TRUE(ObjectSubordinator::GetInstance()->HasAttachObserver(
        FunctionCallback2Param<bool, uint32, uint32>(&GraphicSystemImpl::OnLinkNotification)))
        << "links made and broken refresh the parent's limbs";

    // Remembered to show that the refused second start did not replace the sorter.
    NiAlphaAccumulator* sorter = system->m_spAlphaSorter;
    EXPECT_FALSE(system->Initialize());
    EXPECT_TRUE(Logged(Errors(), "GRAPHICSYSTEM: Already initialized!"));
    EXPECT_EQ(sorter, system->m_spAlphaSorter.Get()) << "the first set-up stays";

    system->Shutdown();
    EXPECT_FALSE(system->IsInitialized());
    EXPECT_FALSE(PLANTSYSTEM()->m_bInitialized);
    EXPECT_EQ((std::vector<std::string>{"GraphicSystemImpl::UpdateAnimationStateMachine", "CLensFlareImpl::Update"}),
              m_host.unregistered);
    system->Shutdown();
    // The count is still the 2 of the first shutdown.
    EXPECT_EQ(2u, m_host.unregistered.size()) << "a second shutdown does nothing";
    // This start is left running, and TearDown shuts it down.
    EXPECT_TRUE(system->Initialize()) << "a shut-down system starts again";
}

TEST_F(GraphicSystemStartup, FailsWithoutRendererDeviceOrCaps)
{
    const struct
    {
        const char* name;
        int renderer; // 0 none, 1 without a device, 2 recording device
        std::vector<std::uint32_t> failingCaps;
        const char* error;
    } cases[] = {
        {"no renderer", 0, {}, "GRAPHICSYSTEM: GetRenderer() failed!"},
        {"no device", 1, {}, "GRAPHICSYSTEM: GetD3DDevice9() failed!"},
        // The renderer reads the caps first as it starts.
        {"caps refused", 2, {2}, "GRAPHICSYSTEM: CDXUtils::Initialize failed!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Errors().clear();
        // Caps left valid by an earlier start could hide a failing read.
        DeviceCaps::Invalidate();
        D3DFaultPlan plan;
        plan.failingCaps = c.failingCaps;
        // The plan is installed before the renderer is made, so the renderer's own caps read is
        // the first to be counted. With {2} that one succeeds and the next, made by Initialize,
        // fails.
        d3d9::SetFaultPlan(plan);
        m_renderer = nullptr;
        // This renderer exists but has no Direct3D device, so the start gets past the first check
        // and stops at the second.
        if (c.renderer == 1)
            m_renderer = new RecordingRenderer;
        else if (c.renderer == 2)
        {
            rendertest::UseProfile(d3d9::ShaderModel3Profile());
            MakeRenderer();
        }
        EXPECT_FALSE(GRAPHICSYSTEM()->Initialize());
        // A single record shows that the start stopped at the first failing step and did not run
        // on into later ones.
        EXPECT_EQ(1u, Errors().size());
        EXPECT_TRUE(Logged(Errors(), std::string("FILE: \"GraphicSystem\"")));
        EXPECT_TRUE(Logged(Errors(), c.error));
        EXPECT_FALSE(GRAPHICSYSTEM()->IsInitialized());
    }
}

TEST(GraphicSystemStartSteps, EachStepsFailureNamesThatStepAlone)
{
    std::set<std::u16string_view> texts;
    for (const GraphicSystemImpl::StartStep& step : GraphicSystemImpl::StartSteps())
    {
        ASSERT_NE(step.failure, nullptr);
        EXPECT_FALSE(std::u16string_view(step.failure).empty());
        // The second member of the result is false for a text already in the set. FailingAt finds
        // a step by its text, so two steps with one text could not be told apart.
        EXPECT_TRUE(texts.insert(step.failure).second) << std::string(ToNarrow(WString(step.failure)));
    }
}

// A start that failed after the plants came up leaves them started; the next start stops
// at them and says so, not that their initialisation failed.
TEST_F(GraphicSystemStartup, AfterAHalfwayFailureTheNextStartNamesThePlantsAlreadyStarted)
{
    // The plants stay started after this, which would upset later tests in the same process.
    testsupport::InOwnProcess(
        [this]
        {
            MakeRenderer();
            EXPECT_FALSE(
                GRAPHICSYSTEM()->InitializeWith(FailingAt(u"GRAPHICSYSTEM: LENSFLARE.Initialize() failed!")));
            EXPECT_TRUE(PLANTSYSTEM()->m_bInitialized);
            // Drops the lens flare record, so the count below belongs to the second start.
            Errors().clear();
            // This runs the real steps. The plants are still up from the first attempt, so it ends
            // there and does not reach the lens flare.
            EXPECT_FALSE(GRAPHICSYSTEM()->Initialize());
            ASSERT_EQ(1u, Errors().size());
            EXPECT_TRUE(Logged(Errors(), "GRAPHICSYSTEM: PLANTSYSTEM() already initialized!")) << Errors()[0];
            EXPECT_FALSE(GRAPHICSYSTEM()->IsInitialized());
        });
}

// The water surface's start cannot fail today; when it does, the start says which step.
TEST_F(GraphicSystemStartup, AFailingWaterSurfaceWritesItsRecord)
{
    testsupport::InOwnProcess(
        [this]
        {
            MakeRenderer();
            // Water is allowed here so that the start is one that wants the surface.
            GetGraphicSettings().m_uAllowedFeatures |= kFeatureShaderWater;
            EXPECT_FALSE(GRAPHICSYSTEM()->InitializeWith(
                FailingAt(u"GRAPHICSYSTEM: WaterSurface::Initialize failed!")));
            // The cast's missing flare textures are logged before it.
            ASSERT_FALSE(Errors().empty());
            // The start ends at the failing step, so its record is the last one, whatever was
            // logged before.
            const std::string& last = Errors().back();
            EXPECT_NE(last.find("FILE: \"GraphicSystem\""), std::string::npos) << last;
            EXPECT_NE(last.find("GRAPHICSYSTEM: WaterSurface::Initialize failed!"), std::string::npos) << last;
            EXPECT_FALSE(GRAPHICSYSTEM()->IsInitialized());
        });
}

// A benchmark's order: its scene, made before the shader framework's first start, owns a
// graphics system whose start fails, and tears both down from its destructor at exit.
TEST(GraphicSystemTeardown, AFailedStartShutsDownFromAnExitTimeDestructor)
{
    testsupport::InOwnProcess(
        []
        {
            struct Owner
            {
                GraphicSystemImpl system;
                // The system is a member, so its own destructor runs after this body, when the
                // framework and the renderer library have already been shut down.
                ~Owner()
                {
                    if (system.IsInitialized())
                        system.Shutdown();
                    NiD3DShaderFramework::Shutdown();
                    NiDX9Renderer::LibraryShutdown();
                }
            };
            // Constructed here, ahead of Startup on the next line. Statics are destroyed in
            // reverse order of construction, so those first created during Startup are gone before
            // this destructor runs.
            static Owner s_owner;
            NiD3DShaderFramework::Startup();
            // No renderer was made, so the start fails and the destructor finds a system that is
            // not initialised.
            EXPECT_FALSE(s_owner.system.Initialize());
        });
}

TEST_F(GraphicSystemStartup, SkyColourFollowsWhetherPostProcessingIsAllowed)
{
    MakeRenderer();
    const struct
    {
        uint32 allowed, enabled;
        float red;
    } cases[] = {{0, 0, 0.79f},
                 {kFeaturePostProcessing, 0, 0.3f},
                 {kFeaturePostProcessing, kFeaturePostProcessing, 0.3f},
                 // Started again: the chain's resources are made again.
                 {kFeaturePostProcessing, kFeaturePostProcessing, 0.3f}};
    for (const auto& c : cases)
    {
        // The bits below are added with |=, so without this reset each row would inherit those of
        // the row before.
        GetGraphicSettings() = GraphicSettings{};
        GetGraphicSettings().m_uAllowedFeatures |= c.allowed;
        GetGraphicSettings().m_uEnabledFeatures |= c.enabled;
        ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
        EXPECT_FLOAT_EQ(c.red, EXTERIORAREA()->m_kSkyColor.r) << c.allowed << " " << c.enabled;
        EXPECT_EQ(c.enabled != 0, GRAPHICSYSTEM()->m_pPostProcess != nullptr);
        if (c.enabled)
        {
            // The pointer is tested again because a failed expectation above does not stop the
            // test.
            EXPECT_TRUE(GRAPHICSYSTEM()->m_pPostProcess && GRAPHICSYSTEM()->m_pPostProcess->m_bReady);
        }
        // A system that is still running would refuse the next row's Initialize.
        GRAPHICSYSTEM()->Shutdown();
    }
}

TEST_F(GraphicSystemStartup, WithoutShadowSupportShadowsAndVolumeLightGoOff)
{
    // None of the three two-channel formats renders; the depth map's R16F still does.
    D3DFaultPlan refused;
    // The plan must be in force before the renderer and the start ask which formats can be
    // rendered.
    refused.refusedFormats = {D3DFMT_G32R32F, D3DFMT_G16R16F, D3DFMT_G16R16};
    d3d9::SetFaultPlan(refused);
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    MakeRenderer();
    GraphicSettings& settings = GetGraphicSettings();
    const uint32 wanted = kFeatureShadowMapping | kFeatureVolumeLight | kFeaturePostProcessing | kFeatureDepthOfField;
    settings.m_uAllowedFeatures |= wanted;
    settings.m_uEnabledFeatures |= wanted;
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    // The start writes its finding back into the settings: both bits leave the allowed and the
    // enabled set.
    EXPECT_EQ(0u, settings.m_uAllowedFeatures & (kFeatureShadowMapping | kFeatureVolumeLight));
    EXPECT_EQ(0u, settings.m_uEnabledFeatures & (kFeatureShadowMapping | kFeatureVolumeLight));
    EXPECT_TRUE(Logged(Console(), "ShadowMapping not supported!"));
    // Support is ruled out before the set-up is announced, so this line must not appear.
    EXPECT_FALSE(Logged(Console(), "Init ShadowMapping"));
    // Depth of field alone still wants the depth map.
    EXPECT_TRUE(Logged(Console(), "Init DepthMap"));
    EXPECT_TRUE(Logged(Console(), "DepthMap initialized"));
    EXPECT_TRUE(DEPTHMAP()->m_bInitialized);
    EXPECT_FALSE(DEPTHMAP()->m_bNeeded);
    // This cast has no flare textures; nothing else goes wrong.
    for (const std::string& error : Errors())
        EXPECT_NE(error.find("load graphic data (environment/Flare"), std::string::npos) << error;
}

TEST_F(GraphicSystemStartup, ShadowMapStartsEnabledWithShadowsOn)
{
    MakeRenderer();
    GraphicSettings& settings = GetGraphicSettings();
    // The feature is put into both sets, allowed and enabled, before the start reads them.
    settings.m_uAllowedFeatures |= kFeatureShadowMapping;
    settings.m_uEnabledFeatures |= kFeatureShadowMapping;
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    EXPECT_TRUE(Logged(Console(), "Init ShadowMapping"));
    EXPECT_TRUE(Logged(Console(), "SHADOWMAPPING initialized"));
    EXPECT_TRUE(SHADOWMAPPING()->m_bInitialized);
    EXPECT_TRUE(SHADOWMAPPING()->m_bEnabled);
    GRAPHICSYSTEM()->Shutdown();
    // The shadow mapping object can still be reached after the shutdown, but it is no longer
    // initialised and has given up its texture.
    EXPECT_FALSE(SHADOWMAPPING()->m_bInitialized);
    EXPECT_EQ(SHADOWMAPPING()->GetShadowTexture(), nullptr);
}

TEST_F(GraphicSystemStartup, BillboardDataChangesOnlyTheSizesItHas)
{
    // The types are declared for three fields, but the data gives just minsize. That one becomes
    // 40, while the others keep the constructor's -1 and 22.5.
    WriteData("datatypes.ini", "minsize = float\nmaxsize = float\ninversedistancescale = float\n");
    WriteData("billboard.ini", "minsize = 40\n");
    // The data was already started in SetUp, so it is started again to take in the two files, and
    // before Initialize, which applies the sizes.
    StartData();
    MakeRenderer();
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    EXPECT_FLOAT_EQ(40.0f, GRAPHICSYSTEM()->m_fMinIconSize);
    EXPECT_FLOAT_EQ(-1.0f, GRAPHICSYSTEM()->m_fMaxIconSize);
    EXPECT_FLOAT_EQ(22.5f, GRAPHICSYSTEM()->m_fInverseDistanceScale);
}

TEST_F(GraphicSystemStartup, DeviceLossDropsTheCapsAndTheResetReadsThemAgain)
{
    MakeRenderer();
    ASSERT_TRUE(GRAPHICSYSTEM()->Initialize());
    // True reports the loss and false the return of the device after its reset.
    EXPECT_TRUE(GRAPHICSYSTEM()->OnDeviceLost(true));
    EXPECT_FALSE(DeviceCaps::IsValid());
    // With the caps dropped, even a linear filter is answered with 0.
    EXPECT_EQ(0u, DeviceCaps::GetSupportedFilter(DeviceCaps::kFilterLinear, DeviceCaps::kStageMin));
    EXPECT_TRUE(GRAPHICSYSTEM()->OnDeviceLost(false));
    EXPECT_TRUE(DeviceCaps::IsValid());
    EXPECT_EQ(DeviceCaps::kFilterAnisotropic,
              DeviceCaps::GetSupportedFilter(DeviceCaps::kFilterAnisotropic, DeviceCaps::kStageMin));
}
} // namespace

namespace
{
// Counts calls, so the test can show that a refused callback is never run.
int g_timerCalls = 0;
bool CountTimer(const EventData&)
{
    ++g_timerCalls;
    return false;
}
} // namespace

TEST(GraphicsHostTest, WithoutAHostTheDefaultsHold)
{
    // The host pointer is global, so it is cleared here instead of relying on what ran before.
    GraphicsHost::Install(nullptr);
    // A tick of 0.02 seconds means 50 ticks per second.
    EXPECT_FLOAT_EQ(0.02f, GraphicSecondsPerTick());
    EXPECT_FALSE(GraphicHasNetworkMode(2));
    // The callback is freed, not leaked nor called.
    EXPECT_FALSE(GraphicRegisterTimerCallback(
        "timer", NewCallback<FunctionCallback1Param<bool, const EventData&>>(&CountTimer), 1));
    // The name was never registered, and without a host the call has nothing to do.
    GraphicUnregisterTimerCallback("timer");
    EXPECT_EQ(0, g_timerCalls);
}

TEST(GuiGraphicSystem, EmptiedSlotsGoAtTheNextDrawAndNewPolygonsFillTheFirstGap)
{
    // With no current renderer, the draws below do not depend on a device; the slots are tidied
    // all the same.
    NiRenderer::ClearCurrentRenderer();
    GuiGraphicSystemImpl* gui = GUIGRAPHICSYSTEM();
    // Drawing before Initialize has to be harmless, as there is no screen camera yet.
    gui->Draw();
    ASSERT_TRUE(gui->Initialize());
    NiCamera* camera = gui->m_spScreenCamera;
    ASSERT_TRUE(camera);
    NiRefPtr<NiScreenPolygon> polygons[4] = {new NiScreenPolygon, new NiScreenPolygon, new NiScreenPolygon,
                                             new NiScreenPolygon};
    // The fourth polygon is held back to fill the gap made below.
    for (int i = 0; i < 3; ++i)
        gui->AddScreenPolygon(polygons[i], camera);
    EXPECT_EQ(polygons[0]->GetChangeMarks() & 1u, 1u);
    // Leaves slot 1 empty without moving polygon 2 down, so the next one added lands at index 1
    // and the end index stays 3.
    camera->RemoveScreenPolygon(polygons[1]);
    gui->AddScreenPolygon(polygons[3], camera);
    EXPECT_EQ(camera->GetScreenPolygons().GetAt(1), polygons[3].Get());
    EXPECT_EQ(camera->GetScreenPolygons().GetEndIndex(), 3u);

    camera->RemoveScreenPolygon(polygons[3]);
    // The draw closes the gap: slots 0, empty, 2 become 0, 2 in the same order, and the end index
    // falls from 3 to 2.
    gui->Draw();
    const auto& list = camera->GetScreenPolygons();
    ASSERT_EQ(list.GetEndIndex(), 2u);
    EXPECT_EQ(list.GetAt(0), polygons[0].Get());
    EXPECT_EQ(list.GetAt(1), polygons[2].Get());
    // The GUI system is shared, so it is torn down for the next test to initialise it again.
    gui->Destroy();
}

TEST(GuiGraphicSystem, PolygonsGoUnderTheOverlayObjectsAndTexturesOverBoth)
{
    // Creating the renderer is enough for the GUI's draws to reach it.
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    GuiGraphicSystemImpl* gui = GUIGRAPHICSYSTEM();
    ASSERT_TRUE(gui->Initialize());
    NiScreenSpaceCamera* camera = gui->m_spScreenCamera;
    NiRefPtr<scenetest::TestShape> panel = new scenetest::TestShape("panel", NiBoundSphere(NiPoint3::ZERO, 40.0f));
    panel->SetTranslate(NiPoint3(200, 150, 1));
    gui->AttachToScreen(panel);
    // Carries the new translation into the world transforms before anything is drawn.
    camera->GetScreenRoot()->Update(0.0f);
    const NiPoint3 corners[3] = {NiPoint3(10, 20, 0.5f), NiPoint3(110, 20, 0.5f), NiPoint3(10, 70, 0.5f)};
    // Added after the panel yet expected to be drawn before it, so the result cannot come from the
    // order of adding.
    gui->AddScreenPolygon(new NiScreenPolygon(3, corners, nullptr, nullptr), camera);
    NiRefPtr<NiScreenTexture> text = new NiScreenTexture;
    NiScreenTexture::ScreenRect rect;
    rect.m_usPixWidth = 16;
    rect.m_usPixHeight = 8;
    text->AddScreenRect(rect);
    camera->AddScreenTexture(text);

    // Drops calls made during the set-up, leaving those of one draw.
    renderer->m_kCalls.clear();
    gui->Draw();
    std::vector<std::string> draws;
    // Searching backwards from position 0 matches just at the start, so this keeps calls that
    // begin with "Draw". The part before the first space is stored, without the details that
    // follow the name.
    for (const std::string& call : renderer->m_kCalls)
        if (call.rfind("Draw", 0) == 0)
            draws.push_back(call.substr(0, call.find(' ')));
    const std::vector<std::string> expected = {"DrawScreenPolygon", "DrawShape", "DrawScreenTexture"};
    EXPECT_EQ(draws, expected);
    gui->Destroy();
    // The current renderer is global, so it is cleared before this test's own reference goes away.
    NiRenderer::ClearCurrentRenderer();
}
