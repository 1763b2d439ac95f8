#include <gtest/gtest.h>

#include "base/ai/CollisionSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CWayBuildController.h"
#include "game/build/PathControllerSet.h"
#include "tests/game/build/TerraformTestSupport.h"

namespace
{
using terraformtest::kCentre;
using terraformtest::TerraformTest;

// The build tools over the terraform world: a raise tool, a ground surface, the way tool's
// object and its two markers.
class BuildToolsTest : public TerraformTest
{
protected:
    void WriteData() override
    {
        Write("datatypes.ini", (std::string(terraintest::kTerrainTypes) +
                                "cursor = string\nbuildtool = string\nminradius = float\n")
                                   .c_str());
        Write("terraform/raise.ini", "price = 20\nmaxradius = 1000\ncursor = mraise\n");
        Write("ground/sand.ini", "price = 5\n");
        Write("cursor/start.ini", "// a marker\n");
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
} // namespace
