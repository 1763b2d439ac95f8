#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "engine/main/RecordingRenderer.h"
#include "game/build/BuildHost.h"
#include "game/build/CPathBuildController.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CWayBuildController.h"
#include "game/build/PathControllerSet.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/game/build/MasterCameraView.h"
#include "tests/game/build/TerraformTestSupport.h"
#include "support/MouseAt.h"

namespace
{
using terraformtest::kCentre;
using terraformtest::TerraformTest;
using buildtest::MasterCameraView;

// The build tools over the terraform world: a raise tool, a ground surface, the way tool's
// object and its two markers.
class BuildToolsTest : public TerraformTest
{
protected:
    void WriteData() override
    {
        Write("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                   "cursor = string\nbuildtool = string\nminradius = float\n");
        Write("terraform/raise.ini", "price = 20\nmaxradius = 1000\ncursor = mraise\n");
        Write("ground/sand.ini", "price = 5\n");
        Write("cursor/start.ini", "// a marker\n");
        if (m_bEndMarker)
            Write("cursor/end.ini", "// a marker\n");
        Write("test/footpath.ini", "// a way tool\n");
    }
    void SetUp() override
    {
        TerraformTest::SetUp();
        Kinds()[u"footpath"] = [](GameObject& o) { o.AddVariable<String>("buildtool", "waytool"); };
        Kinds()[u"start"] = [](GameObject&) {};
        Kinds()[u"end"] = [](GameObject&) {};
        m_tools = BUILDTOOLS();
        m_tools->Shutdown();
        // The tool records are read from their files, not from the kinds.
        ObjectHostDouble::Shared().dataFill = nullptr;
        const bool initialized = m_tools->Initialize();
        ObjectHostDouble::Shared().dataFill = &lifecycletest::FillFromKinds;
        ASSERT_TRUE(initialized);
    }
    void TearDown() override
    {
        m_tools->EndTool();
        m_tools->Shutdown();
        TerraformTest::TearDown();
    }
    // A brush record of the given radii bounds.
    void Record(const WString& name, float most[2], float least)
    {
        auto record = std::make_unique<TerrainBrush>();
        record->m_iKind = TerrainBrush::kSurface;
        record->m_fMaxRadiusX = most[0];
        record->m_fMaxRadiusY = most[1];
        record->m_fMinExtent = least;
        m_tools->m_TerrainTools[name] = std::move(record);
    }

    CBuildToolsImpl* m_tools = nullptr;
    bool m_bEndMarker = true;
};

// A straight path of two points that nothing walks: a tool without an agent never moves.
class StuckPath : public PathEnginePath
{
public:
    void destroy() override { delete this; }
    std::int32_t size() override { return 2; }
    cPosition position(std::int32_t index) override { return index == 0 ? cPosition(1600, 1600, 0) : cPosition(2600, 1600, 0); }
    std::uint32_t length() override { return 1000; }
};

struct InfoRecorder : BuildHost
{
    void SetBuildInfoValue(float value) override { values.push_back(value); }
    std::vector<float> values;
};

class WayControllerTest : public BuildToolsTest
{
protected:
    void SetUp() override
    {
        BuildToolsTest::SetUp();
        BuildHost::Install(&m_info);
        m_tool = Create(u"footpath");
        m_tool->GetVariable<cPosition>(POSITION) = cPosition(1600, 1600, 0);
        m_tool->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1600.0f, 1600.0f, 10.0f);
        m_tool->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 200.0f, 10.0f);
    }
    void TearDown() override
    {
        m_way.End();
        BuildHost::Install(nullptr);
        BuildToolsTest::TearDown();
    }
    CWayBuildController m_way;
    GameObjectPtr m_tool;
    InfoRecorder m_info;
};

class WayWithoutEndMarkerTest : public WayControllerTest
{
protected:
    void WriteData() override
    {
        m_bEndMarker = false;
        WayControllerTest::WriteData();
    }
    void SetUp() override
    {
        WayControllerTest::SetUp();
        ObjectHostDouble::Shared().dataEntry = [](const WString& name, const WString&) { return name != u"end"; };
    }
    void TearDown() override
    {
        ObjectHostDouble::Shared().dataEntry = nullptr;
        WayControllerTest::TearDown();
    }
};

TEST_F(BuildToolsTest, AnEmptyToolNameChangesNothing)
{
    m_tools->m_sToolName = u"groundtool";
    m_tools->m_sFolder = u"ground";
    EXPECT_EQ(m_tools->StartTool(u"sand", u"", u"terraform"), 0u);
    EXPECT_EQ(m_tools->m_sToolName, u"groundtool");
    EXPECT_EQ(m_tools->m_sFolder, u"ground");
    EXPECT_EQ(m_tools->StartTool(u"nosuchtool", u"terraformtool", u"terraform"), 0u) << "an unknown tool";
    EXPECT_FALSE(TERRAFORMSYSTEM()->m_bEnabled);
}

TEST_F(BuildToolsTest, StartingAGroundToolFitsTheRememberedRadiiToTheRecord)
{
    const struct
    {
        float least;
        float current[2];
    } cases[] = {{50.0f, {300.0f, 250.0f}}, {350.0f, {350.0f, 350.0f}}};
    for (const auto& c : cases)
    {
        float most[2] = {300.0f, 250.0f};
        Record(u"sand", most, c.least);
        m_tools->m_fGroundRadius[0] = m_tools->m_fGroundRadius[1] = 400.0f;
        m_tools->StartTool(u"sand", u"groundtool", u"ground");
        const TerrainBrush& brush = m_terrain->m_kBrush;
        EXPECT_EQ(m_tools->m_fGroundRadius[0], 300.0f) << c.least;
        EXPECT_EQ(m_tools->m_fGroundRadius[1], 250.0f) << c.least;
        EXPECT_EQ(brush.m_fExtentX, c.current[0]) << c.least;
        EXPECT_EQ(brush.m_fExtentY, c.current[1]) << c.least;
        EXPECT_TRUE(TERRAFORMSYSTEM()->m_bEnabled);
        float radius[2] = {};
        EXPECT_TRUE(m_tools->GetBrushRadius(radius));
        EXPECT_EQ(radius[0], 300.0f);
    }
}

TEST_F(BuildToolsTest, ShrinkingAtTheMinimumStaysAtTheMinimum)
{
    float most[2] = {1000.0f, 1000.0f};
    Record(u"sand", most, 100.0f);
    m_tools->m_fGroundRadius[0] = m_tools->m_fGroundRadius[1] = 100.0f;
    m_tools->StartTool(u"sand", u"groundtool", u"ground");
    m_tools->ResizeBrush(false);
    EXPECT_EQ(m_terrain->m_kBrush.m_fExtentX, 100.0f);
    EXPECT_EQ(m_tools->m_fGroundRadius[0], 100.0f);
    m_tools->ResizeBrush(true);
    EXPECT_EQ(m_terrain->m_kBrush.m_fExtentY, 200.0f);
    EXPECT_EQ(m_tools->m_fGroundRadius[1], 200.0f);
    m_tools->m_sFolder.clear();
    EXPECT_EQ(m_tools->ResizeBrush(true), m_tools->m_pBrushProbe) << "no tool: nothing changes";
    EXPECT_EQ(m_terrain->m_kBrush.m_fExtentY, 200.0f);
}

TEST_F(BuildToolsTest, TheWayPriceIsTheWayGroundToolsOrNothing)
{
    EXPECT_EQ(m_tools->GetWayPrice(), 0);
    float most[2] = {100.0f, 100.0f};
    Record(u"way", most, 10.0f);
    m_tools->m_TerrainTools[u"way"]->m_uSurface = kWaySurface;
    m_tools->m_TerrainTools[u"way"]->m_iPrice = 7;
    EXPECT_EQ(m_tools->GetWayPrice(), 7);
}

TEST_F(BuildToolsTest, EndToolLeavesNoTerrainTool)
{
    ASSERT_EQ(m_tools->m_TerrainTools.count(u"raise"), 1u);
    EXPECT_EQ(m_tools->m_TerrainTools[u"raise"]->m_iPrice, 20);
    m_tools->StartTool(u"raise", u"terraformtool", u"terraform");
    EXPECT_EQ(m_tools->m_sCursor, u"mraise");
    m_tools->EndTool();
    EXPECT_EQ(m_terrain->m_kBrush.m_iKind, TerrainBrush::kNoTool);
    EXPECT_TRUE(m_tools->m_sToolName.empty());
    EXPECT_FALSE(TERRAFORMSYSTEM()->m_bEnabled);
}

TEST_F(BuildToolsTest, IsPathToolActiveAsksTheActiveControllerOfTheRightTool)
{
    const GameObjectPtr tool = Create(u"footpath");
    PathControllerSet* set = m_tools->m_pPathControllers.get();
    set->Select(tool);
    ASSERT_EQ(set->GetActiveIndex(), 3);
    set->GetActive()->m_bActive = true;
    const struct
    {
        const char16_t* current;
        const char16_t* asked;
        bool active;
    } cases[] = {{u"fencetool", u"waytool", true}, {u"fencetool", u"fencetool", true},
                 {u"waytool", u"waytool", true},    {u"waytool", u"fencetool", false},
                 {u"railtool", u"bridgetool", true}, {u"groundtool", u"waytool", false}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        m_tools->m_sToolName = cases[i].current;
        EXPECT_EQ(m_tools->IsPathToolActive(cases[i].asked), cases[i].active) << i;
    }
    set->GetActive()->m_bActive = false;
    EXPECT_FALSE(m_tools->IsPathToolActive(u"waytool"));
}
TEST_F(BuildToolsTest, ThePathControllerSetRoutesByTheBuildTool)
{
    PathControllerSet set;
    set.Stop();
    EXPECT_EQ(set.GetActiveIndex(), PathControllerSet::kNone) << "stopping an idle set does nothing";
    EXPECT_FALSE(set.Run());
    Kinds()[u"plough"] = [](GameObject& o) { o.AddVariable<String>("buildtool", "ploughtool"); };
    set.Select(Create(u"plough"));
    EXPECT_EQ(set.GetActiveIndex(), PathControllerSet::kNone) << "an unknown tool";
    set.Select(Create(u"footpath"));
    EXPECT_EQ(set.GetActiveIndex(), 3);
    set.Select(Create(u"plough"));
    EXPECT_EQ(set.GetActiveIndex(), 3) << "still the way";
    EXPECT_NE(set.GetController(4), set.GetController(5)) << "the two rail tools keep apart";
    Kinds()[u"fence"] = [](GameObject& o) { o.AddVariable<String>("buildtool", "fencetool"); };
    set.Select(Create(u"fence"));
    EXPECT_TRUE(set.Run()) << "started";
    EXPECT_FALSE(set.GetActive()->m_bActive) << "the fence keeps the base's refusal";
    EXPECT_FALSE(set.GetActive()->m_bActive);
    set.Stop();
    EXPECT_FALSE(set.GetToolObject());
}

TEST_F(WayControllerTest, StartBeginsOnceWithBothMarkersAndEndRestoresTheBrush)
{
    m_terrain->m_kBrush.m_fExtentX = 321.0f;
    ASSERT_TRUE(m_way.Start(m_tool));
    EXPECT_TRUE(m_way.m_bActive);
    EXPECT_FALSE(m_way.Start(m_tool)) << "already active";
    EXPECT_TRUE(Find(m_way.m_uiStartMarkerId));
    EXPECT_TRUE(Find(m_way.m_uiEndMarkerId));
    m_terrain->m_kBrush.m_fExtentX = 5.0f;
    const uint32 start = m_way.m_uiStartMarkerId;
    m_way.End();
    EXPECT_EQ(m_terrain->m_kBrush.m_fExtentX, 321.0f);
    EXPECT_FALSE(Find(start)) << "the markers go";
    EXPECT_EQ(m_info.values.back(), 0.0f);
}

// End never runs for a failed start: the start takes back its marker and its saved brush.
TEST_F(WayWithoutEndMarkerTest, AMissingEndMarkerFailsTheStartAndLeavesNoTrace)
{
    const std::size_t saved = TerrainBrush::GetStackSize();
    ASSERT_TRUE(m_way.Start(m_tool));
    EXPECT_FALSE(m_way.m_bActive);
    EXPECT_EQ(m_way.m_uiStartMarkerId, 0u);
    EXPECT_EQ(TerrainBrush::GetStackSize(), saved);
}

TEST_F(WayControllerTest, UpdatePaintsWayCellsOnceAndEndsOnAStuckPath)
{
    EXPECT_FALSE(m_way.Update(m_tool)) << "no pending update";
    EXPECT_TRUE(m_info.values.empty());
    // The width the way tool gives the brush, so that both previews cover the same cells.
    m_terrain->m_kBrush.m_fExtentX = m_terrain->m_kBrush.m_fExtentY = 200.0f;
    m_tool->SetPath(new StuckPath);
    m_way.m_bUpdatePending = true;
    Cell(kCentre).m_uBaseSurface = kWaySurface;
    // Without the mend this walk never ends: the blocked advance leaves the path as it is.
    ASSERT_TRUE(m_way.Update(m_tool));
    ASSERT_FALSE(m_info.values.empty());
    const std::size_t cells = TERRAFORMSYSTEM()->GetWayCells().size();
    EXPECT_GT(cells, 0u);
    EXPECT_EQ(m_info.values.back(), static_cast<float>(cells)) << "the way cell already there is not counted";
    EXPECT_EQ(TERRAFORMSYSTEM()->GetWayCells().count(kCentre), 0u);
    ASSERT_TRUE(m_way.Update(m_tool));
    EXPECT_EQ(TERRAFORMSYSTEM()->GetWayCells().size(), cells) << "the preview is made afresh";
    const int32 painted = TERRAFORMSYSTEM()->GetWayCells().begin()->first;
    m_way.Commit(m_tool);
    EXPECT_TRUE(TERRAFORMSYSTEM()->GetWayCells().empty());
    EXPECT_EQ(Cell(painted).m_uBaseSurface, kWaySurface) << "committed";
}

// On a slow frame a path tool's moves and its click all come before the next frame: the tool
// aims at the ground under the mouse where it is now, seen through the master camera, not at
// the last frame's point. Without a camera to look through, the frame's point is all there is.
TEST(PathCursorTest, ThePathToolsAimAtTheGroundUnderTheMouseNowNotAtTheLastFramesPoint)
{
    MasterCameraView view(100.0f);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    graphics->m_kMouseGroundPoint = NiPoint3(5.0f, 5.0f, 0.0f);
    graphics->m_bMouseGroundPointValid = true;
    CPathBuildController controller;
    NiPoint3 point;
    ASSERT_TRUE(controller.GetCursorPoint(GameObjectPtr(), point));
    EXPECT_EQ(point, NiPoint3(5.0f, 5.0f, 0.0f)) << "no camera: the frame's point";

    ASSERT_TRUE(view.Look());
    EXPECT_TRUE(controller.GetCursorPoint(GameObjectPtr(), point));
    EXPECT_NEAR(point.x, MasterCameraView::Ahead(100.0f), 0.5f);
    EXPECT_NEAR(point.y, 0.0f, 0.5f);
}

// The fence tool's first click sets down the post that hung with its top at the pointer; the
// fence then runs to where a post would hang at the pointer, not to the ground under it, so
// that its end post stands where its start post did relative to the mouse. Under a camera lower
// than the post the lowered ray meets no ground, and the post stands under the pointer (the
// ray's line met the ground behind the camera: the run's first post stood out of view there);
// looking up from there, the post's top is on the pointer's ray, ahead (a camera on the ground
// sees no ground ahead under a pointer below the horizon, only above it).
TEST(PathCursorTest, TheFenceAimsWhereItsPostHangsFromThePointer)
{
    struct Case
    {
        const char* what;
        float camera;
        float pitch;
        float gripHeight; // 0: none
        float expected;
        float bare; // NaN: nothing under the pointer
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"twice the tool's half height below the pointer", 300.0f, -0.5f, 0.0f, MasterCameraView::Ahead(300.0f - 120.0f),
         MasterCameraView::Ahead(300.0f)},
        {"the tool's grip height below the pointer", 300.0f, -0.5f, 50.0f, MasterCameraView::Ahead(300.0f - 50.0f),
         MasterCameraView::Ahead(300.0f)},
        {"a camera lower than the post: under the pointer", 50.0f, -0.5f, 0.0f, MasterCameraView::Ahead(50.0f),
         MasterCameraView::Ahead(50.0f)},
        {"a camera lower than the post, looking up: its top on the ray", 50.0f, 0.5f, 0.0f,
         MasterCameraView::Ahead(120.0f - 50.0f), none},
        {"a camera on the ground, looking up", 0.0f, 0.5f, 0.0f, MasterCameraView::Ahead(120.0f), none},
    };
    CFenceBuildController fence;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MasterCameraView view(c.camera, c.pitch);
        ASSERT_TRUE(view.Look());
        GameObjectPtr tool(GameObject::New(u"woodfence", u"fencetools", false));
        tool->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 60.0f));
        if (c.gripHeight != 0.0f)
            tool->AddVariable<float>("gripheight", c.gripHeight);
        NiPoint3 point;
        ASSERT_TRUE(fence.GetCursorPoint(tool, point));
        EXPECT_NEAR(point.x, c.expected, 0.5f);
        EXPECT_NEAR(point.y, 0.0f, 0.5f);
        NiPoint3 bare;
        if (std::isnan(c.bare))
        {
            EXPECT_FALSE(fence.GetCursorPoint(GameObjectPtr(), bare)) << "nothing hangs: no ground under the pointer";
            continue;
        }
        ASSERT_TRUE(fence.GetCursorPoint(GameObjectPtr(), bare));
        EXPECT_NEAR(bare.x, c.bare, 0.5f) << "nothing hangs: under the pointer";
    }
}
} // namespace
