// The sample data's path tools as the game makes them: the footpath and the wood fence with
// their posts and parts, and obstacles a fence meets, are filled from their own entries in
// data/, and the build tools play them on a path-finding mesh over flat ground, two clicks each;
// the planter in hand meets the copy it placed there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "game/build/CBuildToolsImpl.h"
#include "game/build/CFenceBuildController.h"
#include "game/build/CSnapSystemImpl.h"
#include "game/build/PathControllerSet.h"
#include "game/objects/AppGameObject.h"
#include "tests/game/build/PathToolWorld.h"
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
                                         u"woodfence_f", u"crate", u"wall", u"planter"};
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
        for (const char* obstacle : {"scenery/crate.ini", "scenery/wall.ini", "decoration/planter.ini"})
            Write(obstacle, SampleFile(obstacle));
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
        ASSERT_TRUE(buildtest::StartPathToolWorld(m_tools));
    }
    void TearDown() override
    {
        buildtest::EndPathToolWorld(m_tools);
        GRAPHICSYSTEM()->m_bMouseGroundPointValid = false;
        SNAPSYSTEM()->Reset();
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
    static NiPoint3 At(uint32 id) { return Find(id)->GetVariable<NiPoint3>(TRANSLATION); }
    int32 Vertex(float x, float y) const
    {
        const float cell = m_terrain->GetWorldSize() / static_cast<float>(m_terrain->GetSize() - 1);
        return static_cast<int32>(std::lround(x / cell)) + static_cast<int32>(std::lround(y / cell)) * m_terrain->GetSize();
    }

    // The wood fence's first segment from A (1000, 1600) to B (1300, 1600), committed.
    CFenceBuildController* LayAB(uint32& tool)
    {
        Point(m_tools->m_uiPlacingObjectId, 1000.0f, 1600.0f, false);
        tool = m_tools->StartTool(u"woodfence", u"fencetool", u"fencetools");
        EXPECT_NE(tool, 0u);
        Point(tool, 1000.0f, 1600.0f, true);
        auto* fence = dynamic_cast<CFenceBuildController*>(m_tools->m_pPathControllers->GetActive());
        EXPECT_NE(fence, nullptr);
        Point(tool, 1300.0f, 1600.0f, false);
        Point(tool, 1300.0f, 1600.0f, true);
        return fence;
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

// The sample's solid obstacles stop the fence tools' path search, their posts do not: a fence
// from B's post to C goes round an obstacle on its line, fixed to the ground by its data (the
// wall) or by its activation (the planter), and still starts on B's post.
TEST_F(SampleToolTest, TheWoodFenceGoesRoundASampleObstacleOnItsLineAndOnFromItsLastPost)
{
    for (const auto& [name, folder] : {std::pair{u"wall", u"scenery"}, std::pair{u"planter", u"decoration"}})
    {
        SCOPED_TRACE(ToNarrow(name));
        uint32 tool = 0;
        CFenceBuildController* fence = LayAB(tool);
        ASSERT_NE(fence, nullptr);
        STDvector<uint32> posts = Named(u"woodfenceend_j");
        ASSERT_EQ(posts.size(), 1u);
        const uint32 b = posts.front();

        GameObjectPtr obstacle;
        GameObjectManager::GetInstance()->CreateObject(&obstacle, name, folder, 0);
        ASSERT_TRUE(obstacle);
        const NiPoint3 half = obstacle->GetVariable<NiPoint3>(DIMENSION);
        ASSERT_GT(half.x * half.y, 0.0f);
        obstacle->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(1300.0f, 1750.0f, 10.0f);
        ASSERT_TRUE(COLLISIONSYSTEM()->AddObject(obstacle));
        COLLISIONSYSTEM()->SetGroundFixed(obstacle);
        ASSERT_TRUE(obstacle->GetBoolVariable(GROUNDFIXED));

        Point(tool, 1300.0f, 1900.0f, false);
        ASSERT_FALSE(fence->m_PartIds.empty()) << "a path from B's post";
        const uint32 first = fence->m_PartIds.front();
        posts = fence->m_PostIds;
        Point(tool, 1300.0f, 1900.0f, true);
        EXPECT_TRUE(Linked(first, b) && Linked(b, first)) << "the second segment starts on B's post";
        EXPECT_NEAR(At(posts.back()).y, 1900.0f, 1.0f) << "and ends at C";
        // B's post stands where the preview's first one did.
        posts.front() = b;
        for (std::size_t i = 0; i + 1 < posts.size(); ++i)
        {
            const NiPoint3 p = At(posts[i]), q = At(posts[i + 1]);
            for (float s = 0.0f; s <= 1.0f; s += 0.01f)
            {
                const float x = p.x + s * (q.x - p.x), y = p.y + s * (q.y - p.y);
                ASSERT_FALSE(std::abs(x - 1300.0f) < half.x && std::abs(y - 1750.0f) < half.y)
                    << "the part from post " << i << " crosses the obstacle at (" << x << ", " << y << ")";
            }
        }
        m_tools->EndTool();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SNAPSYSTEM()->Reset();
    }
}

// The planter in hand stands on the copy a click placed: the spot is blocked at once, before
// the mouse moves, and free again beside the copy.
TEST_F(SampleToolTest, ThePlanterInHandTurnsRedOnTheCopyItPlaced)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    const NiPoint3 spot(1500.0f, 1500.0f, 10.0f);
    build->m_uiBuildObjectId = build->CreateBuildObject(u"planter", u"decoration", spot, 0.0f, 0);
    const GameObjectPtr held = Find(build->m_uiBuildObjectId);
    ASSERT_TRUE(held);
    const auto red = [&held] { return held->GetVariable<NiColorA>(COLORFORTEXSET0).g == 0.0f; };
    ASSERT_TRUE(build->FollowMouse(spot));
    ASSERT_FALSE(red());
    ASSERT_TRUE(build->Place());
    EXPECT_TRUE(red()) << "on its own copy";
    EXPECT_FALSE(build->Place()) << "a second click places nothing there";
    EXPECT_TRUE(build->FollowMouse(NiPoint3(1600.0f, 1500.0f, 10.0f)));
    EXPECT_FALSE(red()) << "beside the copy";
    build->m_uiBuildObjectId = 0;
}
} // namespace
