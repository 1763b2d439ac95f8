// The sample data's path tools as the game makes them: the footpath and the wood fence with
// their posts and parts are filled from their own entries in data/, and the build tools play
// them on a path-finding mesh over flat ground, two clicks each.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/objects/AppGameObject.h"
#include "tests/game/build/TerraformTestSupport.h"

namespace
{
std::string SampleFile(const std::string& entry)
{
    std::ifstream in(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/" + entry, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample entries the test copies; everything else comes from the test's kinds.
const std::set<WString>& SampleNames()
{
    static const std::set<WString> names{u"footpath", u"woodfence", u"woodfence_j", u"woodfenceend_j",
                                         u"woodfence_f"};
    return names;
}

bool FillSampleOrKind(GameObject* object)
{
    lifecycletest::FillFromKinds(object);
    return !SampleNames().count(object->GetName()) || FillObjectFromData(object);
}

class SampleToolTest : public terraformtest::TerraformTest
{
protected:
    void WriteData() override
    {
        Write("datatypes.ini", SampleFile("datatypes.ini"));
        Write("cursor/start.ini", "// a marker\n");
        Write("cursor/end.ini", "// a marker\n");
        Write("way/footpath.ini", SampleFile("way/footpath.ini"));
        Write("fencetools/woodfence.ini", SampleFile("fencetools/woodfence.ini"));
        for (const char* part : {"woodfence_j", "woodfenceend_j", "woodfence_f"})
            Write(std::string("fence/") + part + ".ini", SampleFile(std::string("fence/") + part + ".ini"));
    }
    void SetUp() override
    {
        TerraformTest::SetUp();
        Kinds()[u"start"] = [](GameObject&) {};
        Kinds()[u"end"] = [](GameObject&) {};
        ObjectHostDouble::Shared().dataFill = &FillSampleOrKind;
        // Declared as the game declares them: every object has "groundfixed", so that a built
        // obstacle is fixed to the ground and stands in the way of walkers.
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        SNAPSYSTEM()->Reset();
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        world->m_iLevelCount = 30;
        world->m_fMinLevel = 10.0f;
        world->m_fMaxLevel = 300.0f;
        world->SetQueryLimit(15);
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({}));
        ASSERT_TRUE(world->LoadPathEngine(2, 17, 100));
        m_tools = BUILDTOOLS();
        m_tools->Shutdown();
        ASSERT_TRUE(m_tools->Initialize());
    }
    void TearDown() override
    {
        m_tools->EndTool();
        m_tools->Shutdown();
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
        SNAPSYSTEM()->Reset();
        COLLISIONSYSTEM()->Destroy();
        CELLPARTITIONSYSTEM()->Clear();
        ObjectHostDouble::Shared().dataFill = &lifecycletest::FillFromKinds;
        ObjectHostDouble::Shared().newObject = nullptr;
        TerraformTest::TearDown();
    }
    // The mouse over the ground at (x, y), moved there; then a click when asked.
    void Point(uint32& tool, float x, float y, bool click)
    {
        GraphicSystemImpl* graphics = GRAPHICSYSTEM();
        graphics->m_bMouseGroundPointValid = true;
        graphics->m_kMouseGroundPoint = NiPoint3(x, y, 10.0f);
        m_tools->MovePlacingObject(tool, graphics->m_kMouseGroundPoint);
        if (click)
        {
            ASSERT_TRUE(m_tools->PlaceObject(tool));
        }
    }
    static STDvector<uint32> Named(const WString& name)
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, CFenceBuildController::FenceFolder(), name);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool Linked(uint32 a, uint32 b)
    {
        const STDvector<uint32>& list = Ids(Find(a), LINKEDOBJECTS);
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    int32 Vertex(float x, float y) const
    {
        const float cell = m_terrain->GetWorldSize() / static_cast<float>(m_terrain->GetSize() - 1);
        return static_cast<int32>(std::lround(x / cell)) + static_cast<int32>(std::lround(y / cell)) * m_terrain->GetSize();
    }

    CBuildToolsImpl* m_tools = nullptr;
};

TEST_F(SampleToolTest, TheFootpathFindsItsPathAndTwoClicksLayWayGroundAlongIt)
{
    Point(m_tools->m_uiPlacingObjectId, 1000.0f, 1000.0f, false);
    uint32 tool = m_tools->StartTool(u"footpath", u"waytool", u"way");
    ASSERT_NE(tool, 0u);
    EXPECT_NE(Find(tool)->m_pAgent, nullptr) << "the footpath walks its path as an agent";
    Point(tool, 1000.0f, 1000.0f, true);
    Point(tool, 2200.0f, 1000.0f, false);
    EXPECT_GT(TERRAFORMSYSTEM()->GetWayCells().size(), 0u) << "the preview along the path";
    Point(tool, 2200.0f, 1000.0f, true);
    for (const float x : {1100.0f, 1600.0f, 2100.0f})
        EXPECT_EQ(Cell(Vertex(x, 1000.0f)).m_uBaseSurface, kWaySurface) << x;
    EXPECT_NE(Cell(Vertex(1600.0f, 1500.0f)).m_uBaseSurface, kWaySurface) << "beside the way";
}

TEST_F(SampleToolTest, TheWoodFenceFindsItsPathAndTwoClicksLayPostsAndPartsThatTheNextSegmentGoesOnFrom)
{
    Point(m_tools->m_uiPlacingObjectId, 1000.0f, 1600.0f, false);
    uint32 tool = m_tools->StartTool(u"woodfence", u"fencetool", u"fencetools");
    ASSERT_NE(tool, 0u);
    EXPECT_NE(Find(tool)->m_pAgent, nullptr) << "the fence tool walks its path as an agent";
    Point(tool, 1000.0f, 1600.0f, true);
    auto* fence = dynamic_cast<CFenceBuildController*>(m_tools->m_pPathControllers->GetActive());
    ASSERT_NE(fence, nullptr);
    ASSERT_TRUE(fence->m_bActive);
    Point(tool, 1300.0f, 1600.0f, false);
    ASSERT_EQ(fence->m_PostIds.size(), 4u) << "a post at least every 100 from A to B";
    const STDvector<uint32> posts = fence->m_PostIds, parts = fence->m_PartIds;
    Point(tool, 1300.0f, 1600.0f, true);
    ASSERT_EQ(parts.size(), 3u);
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_TRUE(AppGameObject::IsActive(parts[i]));
        EXPECT_TRUE(Linked(parts[i], posts[i]) && Linked(parts[i], posts[i + 1]));
    }

    // The next segment starts at B's post, which stands in the way of walkers by now.
    ASSERT_TRUE(Find(posts.back())->GetBoolVariable(GROUNDFIXED));
    Point(tool, 1300.0f, 1900.0f, false);
    ASSERT_FALSE(fence->m_PartIds.empty()) << "a path from B's post";
    const uint32 first = fence->m_PartIds.front();
    Point(tool, 1300.0f, 1900.0f, true);
    EXPECT_TRUE(AppGameObject::IsActive(first));
    EXPECT_TRUE(Linked(first, posts.back())) << "the second segment shares B's post";
}
} // namespace
