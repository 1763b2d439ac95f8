#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "SceneTestSupport.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSortAdjustNode.h"

namespace nisortingtest
{
using scenetest::TestShape;

namespace
{
// Shapes along the view direction (x) at the given depths, drawn by a camera on renderer.
struct SortScene
{
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiCamera> camera = new NiCamera;
    std::vector<NiRefPtr<TestShape>> shapes;

    explicit SortScene(const std::vector<std::pair<const char*, float>>& items)
    {
        camera->SetRenderer(renderer);
        camera->Update(0.0f);
        for (const auto& [name, depth] : items)
        {
            NiRefPtr<TestShape> shape = new TestShape(name, NiBoundSphere(NiPoint3(depth, 0.0f, 0.0f), 0.5f));
            shape->AddProperty(scenetest::MakeAlpha(true));
            shape->RefreshProperties();
            shape->Update(0.0f);
            shapes.push_back(shape);
        }
    }

    // The names of the shapes drawn, in order.
    std::vector<std::string> Drawn() const
    {
        const std::string draw = "DrawShape ";
        std::vector<std::string> names;
        for (const std::string& call : renderer->m_kCalls)
            if (call.rfind(draw, 0) == 0)
                names.push_back(call.substr(draw.size(), call.find(" blended") - draw.size()));
        return names;
    }
};
} // namespace

TEST(NiSortingTest, EqualAndDistinctDepthsFollowTheQuicksort)
{
    struct Case
    {
        std::vector<std::pair<const char*, float>> items;
        std::vector<std::string> sorted;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {{{"A", 1.0f}, {"B", 1.0f}}, {"B", "A"}, {"A", "B"}},
        {{{"A", 1.0f}, {"B", 1.0f}, {"C", 1.0f}}, {"B", "C", "A"}, {"A", "C", "B"}},
        {{{"5", 5.0f}, {"1", 1.0f}, {"4", 4.0f}, {"2", 2.0f}, {"3", 3.0f}},
         {"1", "2", "3", "4", "5"},
         {"5", "4", "3", "2", "1"}},
    };
    for (const Case& c : cases)
    {
        SortScene scene(c.items);
        NiRefPtr<NiBackToFrontAccumulator> sorter = new NiBackToFrontAccumulator;
        ASSERT_TRUE(sorter->BeginSortedDraw(scene.camera));
        for (TestShape* shape : scene.shapes)
            EXPECT_TRUE(sorter->RegisterObject(shape));
        sorter->Sort();
        std::vector<std::string> sorted;
        for (std::uint32_t i = 0; i < sorter->GetSortedCount(); ++i)
            sorted.push_back(sorter->GetSortedItem(i)->GetName());
        EXPECT_EQ(c.sorted, sorted);
        sorter->EndSortedDraw();
        EXPECT_EQ(c.drawn, scene.Drawn());
        EXPECT_EQ(0u, sorter->GetItemCount());
        EXPECT_EQ(nullptr, sorter->GetCamera());
    }
}

TEST(NiSortingTest, SorterStates)
{
    SortScene scene({{"far", 9.0f}, {"near", 2.0f}});
    NiRefPtr<NiAlphaAccumulator> sorter = new NiAlphaAccumulator;
    ASSERT_TRUE(sorter->BeginSortedDraw(scene.camera));
    EXPECT_FALSE(sorter->BeginSortedDraw(scene.camera));

    // Only blended geometry is taken; the no-sort hint counts while it is observed.
    NiRefPtr<TestShape> opaque = new TestShape("opaque", NiBoundSphere());
    opaque->AddProperty(scenetest::MakeAlpha(false));
    opaque->RefreshProperties();
    EXPECT_FALSE(sorter->RegisterObject(opaque));
    auto* hinted = static_cast<NiAlphaProperty*>(scene.shapes[0]->GetPropertyState()->GetAlpha());
    hinted->SetNoSorter(true);
    EXPECT_FALSE(sorter->RegisterObject(scene.shapes[0]));
    sorter->SetObserveNoSortHint(false);
    EXPECT_TRUE(sorter->RegisterObject(scene.shapes[0]));
    EXPECT_TRUE(sorter->RegisterObject(scene.shapes[1]));

    // With registration off nothing is gathered; dropping forgets without drawing.
    sorter->SetRegistering(false);
    EXPECT_FALSE(sorter->RegisterObject(scene.shapes[1]));
    sorter->SetRegistering(true);
    NiRefPtr<NiAlphaAccumulator> dropping = new NiAlphaAccumulator;
    ASSERT_TRUE(dropping->BeginSortedDraw(scene.camera));
    dropping->RegisterObject(scene.shapes[1]);
    dropping->DropObjects();
    EXPECT_EQ(0u, dropping->GetItemCount());
    dropping->EndSortedDraw();
    EXPECT_TRUE(scene.renderer->m_kCalls.empty());

    // Subtracting the radius sorts by the nearest point of each bound.
    sorter->SetSortByClosestPoint(true);
    sorter->Sort();
    EXPECT_EQ(1.5f, sorter->GetSortedDepth(0));
    EXPECT_EQ(8.5f, sorter->GetSortedDepth(1));

    // An end without a camera keeps the items for the next end.
    NiRefPtr<NiAlphaAccumulator> idle = new NiAlphaAccumulator;
    EXPECT_TRUE(idle->RegisterObject(scene.shapes[1]));
    idle->EndSortedDraw();
    EXPECT_EQ(1u, idle->GetItemCount());
    EXPECT_TRUE(scene.renderer->m_kCalls.empty());

    // Clones: a new sorter with the same switches and nothing in it.
    NiRefPtr<NiObject> clone = sorter->Clone();
    auto* copy = static_cast<NiAlphaAccumulator*>(clone.Get());
    EXPECT_FALSE(copy->GetObserveNoSortHint());
    EXPECT_TRUE(copy->GetSortByClosestPoint());
    EXPECT_EQ(0u, copy->GetItemCount());
    EXPECT_EQ(nullptr, copy->GetCamera());
    sorter->EndSortedDraw();

    // The old name of the alpha sorter still makes one.
    NiRefPtr<NiObject> old = NiSceneStream::CreateObjectByName("NiClusterAccumulator");
    EXPECT_TRUE(NiIsExactly(NiAlphaAccumulator::ms_kClassInfo, old));
}

TEST(NiSortingTest, SortAdjustModes)
{
    struct Case
    {
        std::uint32_t mode;
        bool ownSorter;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        // Inherited: everything blended waits for the camera's sorter.
        {NiSortAdjustNode::SORTING_INHERIT, false, {"outside", "far", "near"}},
        // Off: the subtree draws at once in culling order.
        {NiSortAdjustNode::SORTING_OFF, false, {"near", "far", "outside"}},
        // Own sorter: the subtree sorts and draws where it is culled.
        {NiSortAdjustNode::SORTING_SUBSORT, true, {"far", "near", "outside"}},
        // Subsort without a sorter behaves as off.
        {NiSortAdjustNode::SORTING_SUBSORT, false, {"near", "far", "outside"}},
    };
    for (const Case& c : cases)
    {
        SortScene scene({{"near", 1.2f}, {"far", 1.8f}, {"outside", 1.9f}});
        NiRefPtr<NiAlphaAccumulator> sorter = new NiAlphaAccumulator;
        scene.renderer->SetSorter(sorter);
        NiRefPtr<NiNode> root = new NiNode;
        NiRefPtr<NiSortAdjustNode> adjust = new NiSortAdjustNode;
        adjust->SetSortingMode(c.mode);
        if (c.ownSorter)
            adjust->SetAccumulator(new NiAlphaAccumulator);
        root->AttachChild(adjust);
        adjust->AttachChild(scene.shapes[0]);
        adjust->AttachChild(scene.shapes[1]);
        root->AttachChild(scene.shapes[2]);
        // Shrink the bounds so that nothing touches the far plane.
        for (TestShape* shape : scene.shapes)
            shape->m_kModelBound.m_fRadius = 0.05f;
        root->Update(0.0f);
        scene.camera->SetScene(root);
        scene.camera->Click();
        EXPECT_EQ(c.drawn, scene.Drawn()) << c.mode << c.ownSorter;
        EXPECT_EQ(sorter, scene.renderer->GetSorter());
    }
}
} // namespace nisortingtest
