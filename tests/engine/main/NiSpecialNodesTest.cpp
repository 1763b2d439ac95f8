/*
 * Checks which children switch, level-of-detail, BSP and billboard nodes draw, in what order and
 * with what placement, and how name palettes look up, clone and load. Most tests build a node,
 * update it so that its world data is current, then cull it through a camera whose renderer
 * records each draw call, and compare the names drawn. Culling also changes state: it can set a
 * node's active index, bring a child up to date or turn a billboard, so several checks read the
 * node after a draw. The remaining tests load hand-written blocks in old layouts and compare the
 * converted result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "SceneTestSupport.h"
#include "engine/main/NiBSPNode.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDefaultAVObjectPalette.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenLODData.h"
#include "engine/main/NiSwitchNode.h"

namespace nispecialnodestest
{
using niftest::SceneFile;
using niftest::SceneObjectPart;
using scenetest::TestShape;

namespace
{
// Turned axes carry rounding error, so they are compared by distance instead of exactly.
bool Near(const NiPoint3& a, const NiPoint3& b, float tolerance = 1e-5f)
{
    return (a - b).Length() <= tolerance;
}

// A camera at the origin drawing on its own recording renderer.
struct View
{
    // Each view has a renderer of its own, so calls recorded in one test cannot show up in
    // another.
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    NiRefPtr<NiCamera> camera = new NiCamera;

    View()
    {
        camera->SetRenderer(renderer);
        camera->Update(0.0f);
    }

    // Culls object with every plane off and returns the names drawn.
    std::vector<std::string> Draw(NiAVObject* object)
    {
        // Calls from an earlier draw would otherwise be counted again.
        renderer->m_kCalls.clear();
        // With no plane active the frustum rejects nothing, so a missing name is due to the node's
        // own choice. The full mask is put back so that the camera is left as it was.
        camera->SetActivePlaneMask(0);
        object->Cull(*camera);
        camera->SetActivePlaneMask(NiCamera::kAllPlanes);
        std::vector<std::string> names;
        // A recorded call reads "DrawShape ", which is 10 characters, then the name, then "
        // planes"; the count passed to substr is therefore the end position less 10.
        for (const std::string& call : renderer->m_kCalls)
            names.push_back(call.substr(10, call.find(" planes") - 10));
        return names;
    }
};

NiRefPtr<TestShape> Shape(const char* name)
{
    return new TestShape(name, NiBoundSphere(NiPoint3::ZERO, 1.0f));
}

NiRefPtr<NiRangeLODData> Ranges(std::initializer_list<std::pair<float, float>> ranges)
{
    NiRefPtr<NiRangeLODData> data = new NiRangeLODData;
    // The count comes first so that each index filled below already exists.
    data->SetRangeCount(static_cast<std::uint32_t>(ranges.size()));
    std::uint32_t i = 0;
    for (const auto& [nearDistance, farDistance] : ranges)
        data->SetRange(i++, nearDistance, farDistance);
    return data;
}

bool Load(NiSceneStream& stream, const niftest::NifBuilder& file)
{
    return stream.Load(file.Bytes().data(), file.Size());
}
} // namespace

TEST(NiSpecialNodesTest, SwitchShowsOnlyItsActiveChild)
{
    View view;
    NiRefPtr<NiSwitchNode> node = new NiSwitchNode;
    NiRefPtr<TestShape> first = Shape("first");
    NiRefPtr<TestShape> hidden = Shape("hidden");
    node->AttachChild(first);
    node->AttachChild(hidden);
    node->AttachChild(Shape("third"));
    node->Update(1.0f);
    // No index has been set yet, and a switch without an active child draws nothing. The index 5
    // tried next lies past the three children and behaves the same way instead of failing.
    EXPECT_TRUE(view.Draw(node).empty());
    node->SetIndex(5);
    EXPECT_TRUE(view.Draw(node).empty());
    node->SetIndex(0);
    EXPECT_EQ(std::vector<std::string>{"first"}, view.Draw(node));

    // Hidden children are not updated; shown, they catch up with the last update first.
    node->SetTranslate(NiPoint3(4.0f, 0.0f, 0.0f));
    node->Update(2.0f);
    EXPECT_EQ(NiPoint3(4.0f, 0.0f, 0.0f), first->GetWorldTranslate());
    EXPECT_EQ(NiPoint3::ZERO, hidden->GetWorldTranslate());
    // The bound leaves out the children that are not shown.
    EXPECT_EQ(first->GetWorldBound(), node->GetWorldBound());
    node->SetIndex(1);
    EXPECT_EQ(std::vector<std::string>{"hidden"}, view.Draw(node));
    EXPECT_EQ(NiPoint3(4.0f, 0.0f, 0.0f), hidden->GetWorldTranslate());

    // Losing the active child leaves no active index.
    node->DetachChild(hidden);
    EXPECT_EQ(-1, node->GetIndex());

    // Updating every child makes the node's bound theirs.
    node->SetUpdateOnlyActiveChild(false);
    node->SetIndex(0);
    node->Update(3.0f);
    EXPECT_GT(node->GetWorldBound().m_fRadius, 0.0f);
}

TEST(NiSpecialNodesTest, RangeLevels)
{
    View view;
    NiRefPtr<NiLODNode> node = new NiLODNode;
    node->SetLODData(Ranges({{0.0f, 10.0f}, {10.0f, 50.0f}, {50.0f, 1000.0f}}));
    node->AttachChild(Shape("fine"));
    node->AttachChild(Shape("middle"));
    node->AttachChild(Shape("coarse"));
    struct Case
    {
        float x;
        std::int32_t level;
    };
    // The levels go by distance, not by view direction: at x = -20 the node is behind the camera
    // but still about 20 away, which is level 1. Beyond the last far distance there is no level
    // and the answer is -1.
    for (const Case& c : {Case{5.0f, 0}, Case{10.0f, 1}, Case{999.0f, 2}, Case{1000.0f, -1}, Case{-20.0f, 1}})
    {
        node->SetTranslate(NiPoint3(c.x, 3.0f, 0.0f));
        // The world placement must be current before the level is asked for, since the distance is
        // taken from it.
        node->Update(0.0f);
        EXPECT_EQ(c.level, node->GetLODData()->GetLODLevel(*view.camera, *node)) << c.x;
        // Drawn only for its effect: culling stores the chosen level as the active index, which
        // must agree with the direct query above.
        view.Draw(node);
        EXPECT_EQ(c.level, node->GetIndex()) << c.x;
    }
    // The camera's LOD adjust scales the distance; the node's scale the ranges.
    view.camera->SetLODAdjust(2.0f);
    node->SetTranslate(NiPoint3(8.0f, 0.0f, 0.0f));
    node->Update(0.0f);
    // The distance 8 counts as 16 with the adjust of 2, which falls in 10 to 50. After the node is
    // scaled by 2 the first range reaches 20, so the same 16 is back in level 0.
    EXPECT_EQ(1, node->GetLODData()->GetLODLevel(*view.camera, *node));
    node->SetScale(2.0f);
    node->Update(0.0f);
    EXPECT_EQ(0, node->GetLODData()->GetLODLevel(*view.camera, *node));

    // Forced levels pick ranges by near distance.
    const NiRefPtr<NiRangeLODData> data = Ranges({{0.0f, 10.0f}, {10.0f, 50.0f}, {50.0f, 1000.0f}});
    // Numbers past either end are brought to the nearest range, so 7 gives 2 and -3 gives 0.
    // Without any ranges there is nothing to pick, and the result is -1.
    EXPECT_EQ(1, data->GetLODIndex(1));
    EXPECT_EQ(2, data->GetLODIndex(7));
    EXPECT_EQ(0, data->GetLODIndex(-3));
    EXPECT_EQ(-1, NiRefPtr<NiRangeLODData>(new NiRangeLODData)->GetLODIndex(0));
    // The node is still at a distance that selects the finest level, so drawing the coarse child
    // shows that the forced level wins.
    NiLODNode::SetForcedLODLevel(2);
    EXPECT_EQ(std::vector<std::string>{"coarse"}, view.Draw(node));
    // The forced level is static and shared by all LOD nodes, so it has to be switched off here or
    // it would carry over into later tests. Any negative number is not kept as given: -5 reads
    // back as -1.
    NiLODNode::SetForcedLODLevel(-5);
    EXPECT_EQ(-1, NiLODNode::GetForcedLODLevel());
}

TEST(NiSpecialNodesTest, LevelsFallBackToLowerChildren)
{
    View view;
    NiRefPtr<NiLODNode> node = new NiLODNode;
    node->SetLODData(Ranges({{0.0f, 10.0f}, {10.0f, 50.0f}, {50.0f, 1000.0f}}));
    // Slot 1 is left empty on purpose. At distance 20 level 1 is chosen, and the search goes down
    // to slot 0.
    node->SetAt(0, Shape("fine"));
    node->SetAt(2, Shape("coarse"));
    node->SetTranslate(NiPoint3(20.0f, 0.0f, 0.0f));
    node->Update(0.0f);
    EXPECT_EQ(std::vector<std::string>{"fine"}, view.Draw(node));
    EXPECT_EQ(0, node->GetIndex());
    node->DetachChildAtIndex(0);
    // With slot 0 empty as well there is no lower child left. The coarse child in slot 2 is not
    // tried, since the search never goes up.
    EXPECT_TRUE(view.Draw(node).empty());
    EXPECT_EQ(-1, node->GetIndex());
}

TEST(NiSpecialNodesTest, ScreenLevels)
{
    View view;
    NiRefPtr<NiScreenLODData> data = new NiScreenLODData;
    // Two proportions separate three levels, 0 to 2.
    data->SetProportionCount(2);
    data->SetProportion(0, 0.5f);
    data->SetProportion(1, 0.1f);
    data->SetWorldBound(NiBoundSphere(NiPoint3(5.0f, 0.0f, 0.0f), 0.5f));
    NiRefPtr<NiLODNode> node = new NiLODNode;
    // size = 2 (frustum) * adjust * 0.5 / 5.
    struct Case
    {
        float adjust;
        std::int32_t level;
    };
    // The size works out as 0.2 * adjust: 3 gives 0.6, above 0.5; 1.5 gives 0.3, between the two
    // proportions; 0.25 gives 0.05, below both.
    for (const Case& c : {Case{3.0f, 0}, Case{1.5f, 1}, Case{0.25f, 2}})
    {
        view.camera->SetLODAdjust(c.adjust);
        EXPECT_EQ(c.level, data->GetLODLevel(*view.camera, *node)) << c.adjust;
    }
    // The camera is now inside the bound, and the finest level is chosen even with the adjust
    // still at 0.25.
    data->SetWorldBound(NiBoundSphere(NiPoint3(0.5f, 0.0f, 0.0f), 1.0f));
    EXPECT_EQ(0, data->GetLODLevel(*view.camera, *node));
    EXPECT_EQ(0, data->GetLODIndex(-1));
    EXPECT_EQ(2, data->GetLODIndex(9));

    // On first use the model bound comes from the children.
    NiRefPtr<NiScreenLODData> fresh = new NiScreenLODData;
    node->SetLODData(fresh);
    node->AttachChild(Shape("only"));
    node->SetTranslate(NiPoint3(2.0f, 0.0f, 0.0f));
    node->Update(0.0f);
    // The model bound is the child's unit sphere in the node's own space; the world bound is the
    // same sphere moved by the node's translation.
    EXPECT_EQ(NiBoundSphere(NiPoint3::ZERO, 1.0f), fresh->GetBound());
    EXPECT_EQ(NiBoundSphere(NiPoint3(2.0f, 0.0f, 0.0f), 1.0f), fresh->GetWorldBound());
}

TEST(NiSpecialNodesTest, OldLODAndSwitchBlocks)
{
    // 10.0.1.0: the switch flags are the upper byte of the object flags, and the ranges
    // come inline.
    SceneFile file(0x0A000100, {"NiLODNode"});
    SceneObjectPart part;
    // The upper byte is 1 and the lower byte 0. The loader moves the upper byte into the switch
    // flags, so updating only the active child comes out on and the object flags come out 0.
    part.flags = 0x0100;
    file.Block("NiLODNode").Named("lod").SceneObject(part).Node({});
    // After a leading zero word come the centre, the number of ranges and one near and far pair
    // for each.
    file.Raw().U32(0).F32(1.0f).F32(2.0f).F32(3.0f).U32(2).F32(0.0f).F32(10.0f).F32(10.0f).F32(20.0f);
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    auto* node = static_cast<NiLODNode*>(stream.GetTopLevelObject(0));
    // The exact class is checked first because the cast below does no check of its own.
    ASSERT_TRUE(NiIsExactly(NiRangeLODData::ms_kClassInfo, node->GetLODData()));
    auto* ranges = static_cast<NiRangeLODData*>(node->GetLODData());
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 3.0f), ranges->GetCenter());
    ASSERT_EQ(2u, ranges->GetRangeCount());
    EXPECT_EQ(20.0f, ranges->GetRange(1)->m_fFar);
    EXPECT_TRUE(node->GetUpdateOnlyActiveChild());
    EXPECT_EQ(0, node->GetFlags());

    // Saved and read again it links its data instead.
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(node);
    NiSceneStream again;
    ASSERT_TRUE(again.Load(saved.data(), saved.size()));
    EXPECT_TRUE(again.GetTopLevelObject(0)->IsEqual(node));
    EXPECT_EQ(saved, niftest::SaveToBytes(again.GetTopLevelObject(0)));
}

TEST(NiSpecialNodesTest, BSPCullsTheCameraSideLast)
{
    View view;
    NiRefPtr<NiBSPNode> node = new NiBSPNode;
    // The plane stands at x = 3 facing +x, so the camera at the origin is on its negative side.
    // The child in slot 0 belongs to that side and is drawn last, over the one behind the plane.
    node->SetModelPlane(NiPlaneEq(NiPoint3::UNIT_X, NiPoint3(3.0f, 0.0f, 0.0f)));
    node->SetAt(0, Shape("front"));
    node->SetAt(1, Shape("back"));
    node->Update(0.0f);
    EXPECT_EQ((std::vector<std::string>{"back", "front"}), view.Draw(node));

    // Moved, the plane follows the node.
    node->SetTranslate(NiPoint3(-5.0f, 0.0f, 0.0f));
    node->Update(0.0f);
    // The plane is now at -5 + 3 = -2, which puts the camera on the positive side and reverses the
    // order.
    EXPECT_FLOAT_EQ(-2.0f, node->GetWorldPlane().m_fConstant);
    EXPECT_EQ((std::vector<std::string>{"front", "back"}), view.Draw(node));

    // The camera on the plane: its view direction decides.
    node->SetModelPlane(NiPlaneEq(NiPoint3::UNIT_X, NiPoint3(5.0f, 0.0f, 0.0f)));
    node->Update(0.0f);
    EXPECT_EQ((std::vector<std::string>{"front", "back"}), view.Draw(node));
    NiRotMatrix around;
    // Half a turn about z makes the camera look along -x, and the order flips although nothing
    // else has moved.
    around.SetRotationZ(kNiPi);
    view.camera->SetRotate(around);
    view.camera->Update(0.0f);
    EXPECT_EQ((std::vector<std::string>{"back", "front"}), view.Draw(node));

    // Empty slots are skipped.
    node->DetachChildAtIndex(1);
    EXPECT_EQ(std::vector<std::string>{"front"}, view.Draw(node));
}

TEST(NiSpecialNodesTest, BillboardsTurnToTheCamera)
{
    View view;
    NiRefPtr<NiBillboardNode> node = new NiBillboardNode;
    NiRefPtr<TestShape> child = Shape("child");
    child->SetTranslate(NiPoint3(0.0f, 0.0f, 2.0f));
    node->AttachChild(child);
    node->SetTranslate(NiPoint3(5.0f, 0.0f, 0.0f));
    node->Update(0.0f);
    // The bound covers any turn: centred on the node, grown by the offset.
    EXPECT_EQ(NiPoint3(5.0f, 0.0f, 0.0f), node->GetWorldBound().m_kCenter);
    // The child's radius of 1 plus its offset of 2 from the node.
    EXPECT_FLOAT_EQ(3.0f, node->GetWorldBound().m_fRadius);

    // About up: the node's z axis turns towards the camera in the horizontal plane.
    node->RotateToCamera(*view.camera);
    EXPECT_TRUE(Near(NiPoint3(-1.0f, 0.0f, 0.0f), node->GetWorldRotate().GetColumn(2)));
    // The child sits 2 along the node's z axis, which now points along -x, so it lands at 5 - 2 =
    // 3. Turning the node therefore also updates the children.
    EXPECT_TRUE(Near(NiPoint3(3.0f, 0.0f, 0.0f), child->GetWorldTranslate()));

    // Straight above the node there is no horizontal direction: no turn.
    node->SetTranslate(NiPoint3(0.0f, -5.0f, 0.0f));
    node->RotateToCamera(*view.camera);
    EXPECT_EQ(NiRotMatrix::IDENTITY, node->GetWorldRotate());

    // Facing a camera that looks straight down the node's y axis: the degenerate turn.
    NiRotMatrix down;
    // The first column is the camera's view direction, here straight down.
    down.SetColumns(NiPoint3(0.0f, -1.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 0.0f, 1.0f));
    view.camera->SetRotate(down);
    view.camera->Update(0.0f);
    node->SetMode(NiBillboardNode::ALWAYS_FACE_CAMERA);
    node->RotateToCamera(*view.camera);
    NiRotMatrix expected;
    // The third column, the node's z axis, points up, against the camera's view direction. The
    // other two complete a right-handed set of axes.
    expected.SetColumns(NiPoint3(0.0f, 0.0f, -1.0f), NiPoint3(-1.0f, 0.0f, 0.0f), NiPoint3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(expected, node->GetWorldRotate());

    // Rigid facing copies the camera's axes.
    node->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    node->RotateToCamera(*view.camera);
    EXPECT_TRUE(Near(view.camera->GetWorldDirection(), -node->GetWorldRotate().GetColumn(2)));
    // Facing the centre turns the z axis at the camera.
    node->SetTranslate(NiPoint3(3.0f, 4.0f, 0.0f));
    node->SetMode(NiBillboardNode::ALWAYS_FACE_CENTER);
    node->RotateToCamera(*view.camera);
    // The offset from the node to the camera is (-3, -4, 0), of length 5, which gives -0.6 and
    // -0.8.
    EXPECT_TRUE(Near(NiPoint3(-0.6f, -0.8f, 0.0f), node->GetWorldRotate().GetColumn(2)));

    // Mode 6 leaves it unturned but still carries the children along.
    node->SetMode(6);
    node->SetTranslate(NiPoint3(7.0f, 0.0f, 0.0f));
    // Neither Update nor RotateToCamera is called after the move, so it is the culling that brings
    // the child to its new place.
    EXPECT_EQ(std::vector<std::string>{"child"}, view.Draw(node));
    EXPECT_EQ(NiRotMatrix::IDENTITY, node->GetWorldRotate());
    EXPECT_EQ(NiPoint3(7.0f, 0.0f, 2.0f), child->GetWorldTranslate());
}

TEST(NiSpecialNodesTest, OldBillboardMode)
{
    // 3.3.0.13: the mode is bits 8-10 of the object flags after their conversions.
    SceneFile file(0x0303000D, {"NiBillboardNode"});
    SceneObjectPart part;
    // None of bits 8 to 10 is set in the stored value, so reading the mode before the conversions
    // would give 0. The flags checked at the end have no mode bits left in them.
    part.flags = 0x0044;
    file.Block("NiBillboardNode").Named("board").SceneObject(part).Node({});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    auto* node = static_cast<NiBillboardNode*>(stream.GetTopLevelObject(0));
    EXPECT_EQ(NiBillboardNode::RIGID_FACE_CAMERA, node->GetMode());
    EXPECT_EQ(0x000E, node->GetFlags());
}

TEST(NiSpecialNodesTest, PalettesCacheNames)
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> arm = new NiNode;
    NiRefPtr<TestShape> hand = Shape("hand");
    root->SetName("root");
    root->AttachChild(arm);
    arm->AttachChild(hand);
    // Not attached to the root, so the palette can know it only when told.
    NiRefPtr<TestShape> stranger = Shape("stranger");

    NiRefPtr<NiDefaultAVObjectPalette> palette = new NiDefaultAVObjectPalette(root);
    EXPECT_EQ(hand, palette->GetAVObject("hand"));
    hand->SetName("renamed");
    // The first lookup stored the shape under "hand". The stored entry answers now, although no
    // object in the scene has that name any more.
    EXPECT_EQ(hand, palette->GetAVObject("hand"));
    EXPECT_EQ(nullptr, palette->GetAVObject("nowhere"));
    palette->SetAVObject("root", root);
    palette->SetAVObject("stranger", stranger);
    // The entries are hand, root and stranger; the failed lookup of "nowhere" added none.
    EXPECT_EQ(3u, palette->GetCount());
    // Setting a null object removes the entry. It is put back below because the clone check needs
    // it.
    palette->SetAVObject("stranger", nullptr);
    EXPECT_EQ(2u, palette->GetCount());
    palette->SetAVObject("stranger", stranger);

    // Cloned with its scene, a palette points only into the copy.
    NiCloneContext context;
    // Both clones go through one context, which ties originals to their copies. The scene goes
    // first, so that the palette's clone finds the copies of its objects.
    NiRefPtr<NiObject> sceneCopy = root->CloneInContext(context);
    NiRefPtr<NiObject> paletteCopy = palette->CloneInContext(context);
    auto* copy = static_cast<NiDefaultAVObjectPalette*>(paletteCopy.Get());
    EXPECT_EQ(sceneCopy, copy->GetScene());
    // Root and hand have copies in the cloned scene; stranger is outside it and is left out, since
    // keeping it would tie the copy to an object of the original.
    EXPECT_EQ(2u, copy->GetCount());
    NiAVObject* copiedHand = copy->GetAVObject("hand");
    ASSERT_NE(nullptr, copiedHand);
    EXPECT_NE(hand, copiedHand);
    // The copied hand hangs under the copied arm, hence two steps up to the copied root.
    EXPECT_EQ(sceneCopy, copiedHand->GetParent()->GetParent());
    EXPECT_EQ(nullptr, copy->GetAVObject("stranger"));

    // A file entry without a name, or with no object, is dropped.
    SceneFile file(0x0A020000, {"NiNode", "NiDefaultAVObjectPalette"});
    file.Block("NiNode").Named("scene").SceneObject(SceneObjectPart{}).Node({});
    file.Block("NiDefaultAVObjectPalette")
        .Raw()
        .Link(0)
        .U32(3)
        .Str("scene")
        .Link(0)
        .Str("")
        .Link(0)
        .Str("ghost")
        .Link(-1);
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0, 1}))) << stream.GetErrorText();
    auto* loaded = static_cast<NiDefaultAVObjectPalette*>(stream.GetTopLevelObject(1));
    // Of the three entries only "scene" has both a name and an object.
    EXPECT_EQ(1u, loaded->GetCount());
    EXPECT_EQ(stream.GetTopLevelObject(0), loaded->GetScene());
}
} // namespace nispecialnodestest
