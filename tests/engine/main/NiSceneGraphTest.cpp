/*
 * Builds small scene trees in code or as file bytes and checks what attaching, updating, cloning,
 * saving and loading do to them. Parent and child links, and the links between effects and their
 * nodes, are kept on both sides, so many tests change one side and look at the other. Transforms,
 * bounds and effect states are derived data: a test must call Update, SetUpdateFlags or
 * RefreshEffects after changing the tree and before reading them. The file tests write the object
 * blocks in the order of the class list, and links are indexes into that list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NifTestSupport.h"
#include "SceneTestSupport.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSpecularProperty.h"
#include "engine/main/NiWireframeProperty.h"

namespace niscenegraphtest
{
using niftest::SceneFile;
using niftest::SceneObjectPart;
using scenetest::TestShape;

namespace
{
// A controller that counts its updates and may claim to move its target.
class CountingController : public niftest::TestController
{
public:
    explicit CountingController(bool transform = false) : m_bTransform(transform) {}
    void Update(float) override { ++m_iUpdates; }
    bool AnimatesTransform() const override { return m_bTransform; }
    int m_iUpdates = 0;
    bool m_bTransform;
};

NiRefPtr<NiNode> Named(const char* name)
{
    NiRefPtr<NiNode> node = new NiNode;
    node->SetName(name);
    return node;
}

bool Near(const NiPoint3& a, const NiPoint3& b, float tolerance = 1e-5f)
{
    return (a - b).Length() <= tolerance;
}

std::vector<std::string> Names(const NiPtrList<NiProperty>& list)
{
    // The names come out from head to tail, so comparing two results compares list order as well
    // as content.
    std::vector<std::string> names;
    for (NiListPos pos = list.GetHeadPos(); pos;)
        names.push_back(NiPtrList<NiProperty>::GetNext(pos)->GetName());
    return names;
}

bool Load(NiSceneStream& stream, const niftest::NifBuilder& file)
{
    return stream.Load(file.Bytes().data(), file.Size());
}
} // namespace

TEST(NiSceneGraphTest, ChildrenSlots)
{
    NiRefPtr<NiNode> a = Named("a");
    NiRefPtr<NiNode> b = Named("b");
    NiRefPtr<NiNode> child = Named("child");
    a->AttachChild(child);
    // A child has one parent, so attaching it to b also takes it out of a.
    b->AttachChild(child);
    EXPECT_EQ(0u, a->GetChildCount());
    EXPECT_EQ(b, child->GetParent());
    // A second attach to the same node leaves it held once, in the new slot.
    b->AttachChild(Named("other"));
    b->AttachChild(child);
    EXPECT_EQ(2u, b->GetChildCount());
    // The slots are now empty, other, child: detaching leaves a gap instead of moving later
    // children. GetChildCount skips the gap and gives 2, while GetArrayCount runs to the last used
    // slot and gives 3.
    EXPECT_EQ(nullptr, b->GetAt(0));
    EXPECT_EQ(child, b->GetAt(2));
    EXPECT_EQ(3u, b->GetArrayCount());
    // An empty slot detaches nothing; the end index stays.
    EXPECT_EQ(nullptr, b->DetachChildAtIndex(0));
    EXPECT_EQ(3u, b->GetArrayCount());
    EXPECT_EQ(child, b->DetachChildAtIndex(2));
    EXPECT_EQ(nullptr, child->GetParent());
    // Emptying the last slot does shorten the array, here from 3 to 2.
    EXPECT_EQ(2u, b->GetArrayCount());
    // With true the child goes into the first gap, slot 0, instead of behind the last used slot.
    b->AttachChild(child, true);
    EXPECT_EQ(child, b->GetAt(0));

    // Past the capacity the array grows to index + 1.
    NiRefPtr<NiNode> small = new NiNode(2);
    // SetAt returns the child it displaced, and null for a slot that was empty. It also takes the
    // new child from its former parent, which leaves b with only "other".
    EXPECT_EQ(nullptr, small->SetAt(5, child));
    EXPECT_EQ(6u, small->GetChildCapacity());
    EXPECT_EQ(small, child->GetParent());
    EXPECT_EQ(1u, b->GetChildCount());
    NiRefPtr<NiNode> replacement = Named("replacement");
    EXPECT_EQ(child, small->SetAt(5, replacement));
    EXPECT_EQ(nullptr, child->GetParent());

    // A node never holds itself or a node above it.
    small->AttachChild(small);
    // The replacement sits in slot 5 of small, so this attach would close a loop. It is refused,
    // and small stays without a parent.
    replacement->AttachChild(small);
    EXPECT_EQ(nullptr, small->GetParent());
    EXPECT_EQ(0u, replacement->GetChildCount());
}

TEST(NiSceneGraphTest, FindByNameIsDepthFirst)
{
    NiRefPtr<NiNode> root = Named("root");
    NiRefPtr<NiNode> first = Named("first");
    NiRefPtr<NiNode> grandchild = Named("twin");
    NiRefPtr<NiNode> later = Named("twin");
    root->AttachChild(first);
    first->AttachChild(grandchild);
    root->AttachChild(later);
    // The whole subtree of "first" is searched before its sibling "later", so the deeper twin is
    // the one found.
    EXPECT_EQ(grandchild, root->FindByName("twin"));
    EXPECT_EQ(root, root->FindByName("root"));
    EXPECT_EQ(nullptr, root->FindByName("none"));
    NiRefPtr<NiNode> unnamed = new NiNode;
    // A null name matches nothing, not even a node whose own name was never set.
    EXPECT_EQ(nullptr, unnamed->FindByName(nullptr));
}

TEST(NiSceneGraphTest, UpdatePlacesAndBounds)
{
    NiRefPtr<NiNode> root = Named("root");
    NiRefPtr<NiNode> arm = Named("arm");
    NiRefPtr<NiNode> empty = Named("empty");
    NiRefPtr<TestShape> hand = new TestShape("hand", NiBoundSphere(NiPoint3::ZERO, 1.0f));
    root->AttachChild(arm);
    root->AttachChild(empty);
    arm->AttachChild(hand);
    // Only the root has a scale and only the arm a rotation, so the hand's world place shows
    // whether both are handed down in the right order.
    root->SetTranslate(NiPoint3(10.0f, 0.0f, 0.0f));
    root->SetScale(2.0f);
    NiRotMatrix quarter;
    quarter.SetRotationZ(kNiHalfPi);
    arm->SetRotate(quarter);
    hand->SetTranslate(NiPoint3(1.0f, 0.0f, 0.0f));
    root->Update(0.0f);

    const NiPoint3 handAt = hand->GetWorldTranslate();
    // The quarter turn puts the hand's offset on the y axis, the root doubles it and adds 10 to x,
    // so the hand ends two units from (10, 0, 0). Using the matrix itself keeps the check free of
    // the rotation's sign.
    EXPECT_TRUE(Near(root->GetWorldPlacement().Apply(quarter * NiPoint3(1.0f, 0.0f, 0.0f)), handAt));
    EXPECT_EQ(2.0f, hand->GetWorldScale());
    // Children without a bound do not count; the node's bound is its child's.
    EXPECT_EQ(0.0f, empty->GetWorldBound().m_fRadius);
    // Exact equality holds because one child alone supplies the bound and nothing is merged. Its
    // radius is 1 times the root's scale of 2.
    EXPECT_EQ(hand->GetWorldBound(), root->GetWorldBound());
    EXPECT_EQ(2.0f, root->GetWorldBound().m_fRadius);

    // A child's own update passes its new bound up to the root.
    hand->SetTranslate(NiPoint3(3.0f, 0.0f, 0.0f));
    // Update is called on the leaf alone; without the pass upwards the root would keep the bound
    // of the hand's old place.
    hand->Update(0.0f);
    EXPECT_EQ(hand->GetWorldBound(), root->GetWorldBound());
}

TEST(NiSceneGraphTest, RigidUpdateEqualsFullUpdate)
{
    NiRefPtr<NiNode> root = Named("root");
    NiRefPtr<NiNode> body = Named("body");
    root->AttachChild(body);
    body->AttachChild(new TestShape("left", NiBoundSphere(NiPoint3(-2.0f, 0.0f, 1.0f), 1.0f)));
    body->AttachChild(new TestShape("right", NiBoundSphere(NiPoint3(3.0f, 1.0f, 0.0f), 0.5f)));
    body->SetTranslate(NiPoint3(1.0f, 2.0f, 3.0f));
    root->Update(0.0f);
    // Update comes first so that the bound being stored already encloses both shapes.
    root->StoreModelBound();

    bool selective = false;
    bool rigid = false;
    // The first and third arguments are outputs through which a subtree answers its parent; with
    // no controllers in this tree it answers rigid.
    root->SetUpdateFlags(selective, true, rigid);
    EXPECT_TRUE(rigid);
    EXPECT_TRUE(root->GetSelectiveUpdateRigid());

    NiRotMatrix turn;
    turn.FromAnglesXYZ(0.3f, -0.7f, 1.1f);
    root->SetRotate(turn);
    root->SetTranslate(NiPoint3(-4.0f, 5.0f, 0.5f));
    root->PropagateDownRigid(0.0f);
    // Copied by value, since the full Update below overwrites the world bound it is compared with.
    const NiBoundSphere rigidBound = root->GetWorldBound();
    root->Update(0.0f);
    EXPECT_TRUE(Near(rigidBound.m_kCenter, root->GetWorldBound().m_kCenter, 1e-4f));
    // Turning and moving the root cannot change the size. The smallest sphere around both shapes
    // has radius (5.196 + 1 + 0.5) / 2, about 3.35, before and after.
    EXPECT_NEAR(rigidBound.m_fRadius, root->GetWorldBound().m_fRadius, 1e-4f);
}

TEST(NiSceneGraphTest, SelectiveUpdateFlags)
{
    // A leaf with nothing to animate: not selective, rigid, bits 1-3 clear.
    NiRefPtr<TestShape> still = new TestShape("still", NiBoundSphere());
    // Bits 1-3 start set and both outputs start with the opposite of the expected answers, so a
    // call that writes nothing would fail.
    still->SetFlags(0x000E);
    bool selective = true;
    bool rigid = false;
    still->SetUpdateFlags(selective, false, rigid);
    EXPECT_FALSE(selective);
    EXPECT_TRUE(rigid);
    EXPECT_EQ(0x0010, still->GetFlags());

    // A moving leaf under a node: the node is selective and not rigid for its parent.
    NiRefPtr<NiNode> node = Named("node");
    NiRefPtr<TestShape> moving = new TestShape("moving", NiBoundSphere());
    moving->PrependController(new CountingController(true));
    node->AttachChild(moving);
    node->AttachChild(still);
    node->SetUpdateFlags(selective, false, rigid);
    EXPECT_TRUE(selective);
    EXPECT_FALSE(rigid);
    // 0x0016 is bits 1, 2 and 4. The leaf moves itself, but nothing below it moves against it, so
    // it keeps the rigid bit while reporting itself as not rigid to the node.
    EXPECT_EQ(0x0016, moving->GetFlags());
    // The mask keeps bits 1-4. Only bit 1 is set: something below needs selective updates, the
    // node has no transform controller of its own, and its children do not move as one body.
    EXPECT_EQ(0x0002, node->GetFlags() & 0x001E);
    EXPECT_EQ(0x0010, still->GetFlags());

    // A node that moves itself keeps bit 4 for its children but tells its parent it is not
    // rigid.
    NiRefPtr<NiNode> turning = Named("turning");
    turning->PrependController(new CountingController(true));
    turning->AttachChild(new TestShape("a", NiBoundSphere()));
    turning->SetUpdateFlags(selective, false, rigid);
    EXPECT_FALSE(rigid);
    // The child has nothing to animate, so everything below the node still moves with it and bit 4
    // stays set.
    EXPECT_EQ(0x0016, turning->GetFlags() & 0x001E);

    // A leaf with only the rigid bit runs its own controllers and leaves its placement.
    NiRefPtr<TestShape> leaf = new TestShape("leaf", NiBoundSphere());
    auto* counter = new CountingController;
    leaf->PrependController(counter);
    leaf->SetFlags(0x0010);
    leaf->SetTranslate(NiPoint3(5.0f, 0.0f, 0.0f));
    leaf->PropagateDownSelected(1.0f);
    // The leaf's chain holds the controller, which keeps this plain pointer valid.
    EXPECT_EQ(1, counter->m_iUpdates);
    // The local translation is already 5 on x; a recomputed placement would show it in world
    // space.
    EXPECT_EQ(NiPoint3::ZERO, leaf->GetWorldTranslate());
}

TEST(NiSceneGraphTest, PropertyListOrder)
{
    NiRefPtr<NiNode> node = Named("node");
    NiRefPtr<NiProperty> older = new NiSpecularProperty;
    NiRefPtr<NiProperty> newer = new NiSpecularProperty;
    older->SetName("older");
    newer->SetName("newer");
    node->AddProperty(older);
    node->AddProperty(newer);
    auto* wire = new NiWireframeProperty;
    wire->SetName("wire");
    node->AddProperty(wire);
    // Two properties of the same type may sit in one list. The lookup finds the one added last.
    EXPECT_EQ(newer, node->GetProperty(NiProperty::SPECULAR));

    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(node);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size()));
    auto* loaded = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    // Loading adds each linked property at the head, so the links have to be saved from tail to
    // head for the order to come back.
    EXPECT_EQ(Names(node->GetPropertyList()), Names(loaded->GetPropertyList()));
    EXPECT_TRUE(loaded->IsEqual(node));

    // Property links A, B: newer files add each at the head, 4.1.0.7 and older at the tail.
    for (const std::uint32_t version : {0x04010007u, 0x04010008u})
    {
        SceneFile file(version, {"NiNode", "NiSpecularProperty", "NiSpecularProperty"});
        SceneObjectPart part;
        part.flags = 0x0004;
        // Links are block indexes: the node is block 0 and the two properties are blocks 1 and 2.
        part.properties = {1, 2};
        file.Block("NiNode").Named("node").SceneObject(part).Node({});
        file.Block("NiSpecularProperty").Named("A").Raw().U16(0);
        file.Block("NiSpecularProperty").Named("B").Raw().U16(0);
        NiSceneStream reader;
        ASSERT_TRUE(Load(reader, file.Finish({0}))) << reader.GetErrorText();
        // The two versions are neighbours, so the pair pins the exact one at which the order turns
        // round.
        const std::vector<std::string> expected =
            version == 0x04010007u ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"B", "A"};
        EXPECT_EQ(expected, Names(static_cast<NiNode*>(reader.GetTopLevelObject(0))->GetPropertyList()))
            << std::hex << version;
    }
}

TEST(NiSceneGraphTest, EffectsReachTheirSubtrees)
{
    NiRefPtr<NiNode> root = Named("root");
    NiRefPtr<NiNode> lit = Named("lit");
    NiRefPtr<NiNode> dark = Named("dark");
    NiRefPtr<TestShape> shape = new TestShape("shape", NiBoundSphere());
    NiRefPtr<TestShape> shadow = new TestShape("shadow", NiBoundSphere());
    root->AttachChild(lit);
    root->AttachChild(dark);
    lit->AttachChild(shape);
    dark->AttachChild(shadow);

    // Lights made in index order, attached out of it.
    NiRefPtr<scenetest::TestEffect> a = scenetest::MakeEffect("a");
    NiRefPtr<scenetest::TestEffect> b = scenetest::MakeEffect("b");
    NiRefPtr<scenetest::TestEffect> c = scenetest::MakeEffect("c");
    root->AttachEffect(c);
    root->AttachEffect(a);
    lit->AttachEffect(b);
    // The root is already linked to a through AttachEffect. Repeating the link from the effect's
    // side must add no second entry on either side, which the two sizes check.
    a->AttachAffectedNode(root);
    EXPECT_EQ(2u, root->GetEffectList().GetSize());
    EXPECT_EQ(1u, a->GetAffectedNodeList().GetSize());
    // The exclusion covers the whole subtree of dark, so its shape is reached by a but not by c.
    // It takes effect with the refresh that follows.
    c->AddUnaffectedNode(dark);
    root->RefreshEffects();

    std::vector<std::string> reaching;
    for (const NiDynamicEffectState::Item* item = shape->GetEffectState()->GetLightList(); item;
         item = item->m_pkNext)
        reaching.push_back(item->m_pkEffect->GetName());
    // The state lists lights by index, not by order of attachment, which was c, a, b. Light b
    // hangs on lit and so joins only below that node.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), reaching);
    ASSERT_NE(nullptr, shadow->GetEffectState());
    EXPECT_EQ(a, shadow->GetEffectState()->GetLightList()->m_pkEffect);
    EXPECT_EQ(nullptr, shadow->GetEffectState()->GetLightList()->m_pkNext);
    // The shape's own refresh builds the same state from the root.
    shape->RefreshEffects();
    EXPECT_EQ(3,
              [&]
              {
                  int count = 0;
                  for (auto* item = shape->GetEffectState()->GetLightList(); item; item = item->m_pkNext)
                      ++count;
                  return count;
              }());

    lit->DetachEffect(b);
    // Detaching from the node must also clear the effect's link back to it.
    EXPECT_TRUE(b->GetAffectedNodeList().IsEmpty());
    root.Get()->DetachAllEffects();
    EXPECT_TRUE(a->GetAffectedNodeList().IsEmpty());
}

TEST(NiSceneGraphTest, EffectLinksKeepTheirOrder)
{
    // Without the registration the stream cannot create a "TestEffect" block by its class name.
    scenetest::RegisterTestEffect();
    NiRefPtr<NiNode> node = Named("node");
    // Each attach puts the effect at the head, so attaching B and then A gives A, B.
    node->AttachEffect(scenetest::MakeEffect("B"));
    node->AttachEffect(scenetest::MakeEffect("A"));
    const auto names = [](const NiNode* n)
    {
        std::vector<std::string> list;
        for (NiListPos pos = n->GetEffectList().GetHeadPos(); pos;)
            list.push_back(NiPtrList<NiDynamicEffect>::GetNext(pos)->GetName());
        return list;
    };
    ASSERT_EQ((std::vector<std::string>{"A", "B"}), names(node));
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(node);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(saved.data(), saved.size()));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), names(static_cast<NiNode*>(stream.GetTopLevelObject(0))));
    EXPECT_EQ(saved, niftest::SaveToBytes(stream.GetTopLevelObject(0)));

    // 4.1.0.7 adds the links A, B at the tail.
    SceneFile file(0x04010007, {"NiNode", "TestEffect", "TestEffect"});
    SceneObjectPart part;
    part.flags = 0x0004;
    // No children, only two effect links to blocks 1 and 2.
    file.Block("NiNode").Named("node").SceneObject(part).Node({}, {1, 2});
    file.Block("TestEffect").Named("A").SceneObject(part);
    file.Block("TestEffect").Named("B").SceneObject(part);
    NiSceneStream old;
    ASSERT_TRUE(Load(old, file.Finish({0}))) << old.GetErrorText();
    auto* loaded = static_cast<NiNode*>(old.GetTopLevelObject(0));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), names(loaded));
    // Loading the node's link must also build the link back from effect to node.
    EXPECT_EQ(
        1u,
        static_cast<NiDynamicEffect*>(loaded->GetEffectList().GetHead())->GetAffectedNodeList().GetSize());
}

TEST(NiSceneGraphTest, ClonesShareWhatTheSourceShares)
{
    NiRefPtr<NiNode> root = Named("root");
    NiRefPtr<NiNode> left = Named("left");
    NiRefPtr<NiNode> right = Named("right");
    root->AttachChild(left);
    root->AttachChild(right);
    NiRefPtr<NiProperty> shared = new NiWireframeProperty;
    left->AddProperty(shared);
    right->AddProperty(shared);
    NiRefPtr<scenetest::TestEffect> light = scenetest::MakeEffect("light");
    root->AttachEffect(light);
    NiRefPtr<scenetest::TestEffect> outside = scenetest::MakeEffect("outside");
    left->AttachEffect(outside);

    NiCloneContext context;
    // Copies keep the names of their sources, so the comparison below is between trees with equal
    // names.
    context.m_iNameMode = NiCloneContext::NAME_COPY;
    NiRefPtr<NiObject> copy = root->CloneInContext(context);
    auto* clone = static_cast<NiNode*>(copy.Get());
    EXPECT_TRUE(clone->IsEqual(root));
    auto* cloneLeft = static_cast<NiNode*>(clone->GetAt(0));
    auto* cloneRight = static_cast<NiNode*>(clone->GetAt(1));
    // The property is copied, not shared with the source, and one copy serves both nodes just as
    // one property served both sources.
    EXPECT_NE(shared, cloneLeft->GetProperty(NiProperty::WIREFRAME));
    EXPECT_EQ(cloneLeft->GetProperty(NiProperty::WIREFRAME), cloneRight->GetProperty(NiProperty::WIREFRAME));
    EXPECT_EQ(clone, cloneLeft->GetParent());
    // Effects are attached after all copies exist: the clone's own copies (the effects
    // here are not children, so not copied) or the originals.
    EXPECT_EQ(light, clone->GetEffectList().GetHead());
    // The root and its clone both use the original light, so it now lists two affected nodes.
    EXPECT_EQ(2u, light->GetAffectedNodeList().GetSize());
}

TEST(NiSceneGraphTest, OldFlagWords)
{
    // 4.1.0.11: every scene object gets bits 1-3 set and bit 4 cleared.
    SceneFile tree(0x0401000B, {"NiNode", "NiNode", "NiNode"});
    SceneObjectPart part;
    part.flags = 0x0004;
    tree.Block("NiNode").Named("root").SceneObject(part).Node({1});
    tree.Block("NiNode").Named("mid").SceneObject(part).Node({2});
    part.flags = 0x0005;
    tree.Block("NiNode").Named("leaf").SceneObject(part).Node({});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, tree.Finish({0}))) << stream.GetErrorText();
    auto* root = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    auto* mid = static_cast<NiNode*>(root->GetAt(0));
    ASSERT_NE(nullptr, mid);
    auto* leaf = mid->GetAt(0);
    ASSERT_NE(nullptr, leaf);
    // 0x0004 becomes 0x000E whatever bits 1-3 held before. The leaf's 0x0005 becomes 0x000F
    // because bit 0 is carried over.
    EXPECT_EQ(0x000E, root->GetFlags());
    EXPECT_EQ(0x000E, mid->GetFlags());
    EXPECT_EQ(0x000F, leaf->GetFlags());

    // 5.0.0.10: mode 2 without velocity or volume needs no collision data.
    SceneFile plain(0x0500000A, {"NiNode"});
    part.flags = 0x0005;
    plain.Block("NiNode").Named("n").SceneObject(part).Node({});
    ASSERT_TRUE(Load(stream, plain.Finish({0}))) << stream.GetErrorText();
    auto* node = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    // The mode bit 0x0004 is taken out of 0x0005, which leaves only bit 0.
    EXPECT_EQ(0x0001, node->GetFlags());
    EXPECT_EQ(nullptr, node->GetCollisionObject());

    // Other modes need collision data; without its library the load stops cleanly.
    SceneFile needs(0x0500000A, {"NiNode"});
    part.flags = 0x000C;
    needs.Block("NiNode").Named("n").SceneObject(part).Node({});
    EXPECT_FALSE(Load(stream, needs.Finish({0})));
    EXPECT_EQ(NiSceneStream::ERROR_NO_CREATE_FUNCTION, stream.GetErrorCode());
    EXPECT_STREQ("NiCollisionData: cannot find create function.", stream.GetErrorText());
}

TEST(NiSceneGraphTest, DamagedLinksLoadSafely)
{
    // Two nodes naming each other as children, and a property link to a node.
    SceneFile file(0x0A020000, {"NiNode", "NiNode"});
    SceneObjectPart part;
    // Block 1 is a node, so as a property link it has the wrong class and is dropped while the
    // load goes on.
    part.properties = {1};
    file.Block("NiNode").Named("a").SceneObject(part).Node({1});
    part.properties = {};
    file.Block("NiNode").Named("b").SceneObject(part).Node({0, 0});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0, 1})));
    auto* a = static_cast<NiNode*>(stream.GetTopLevelObject(0));
    auto* b = static_cast<NiNode*>(stream.GetTopLevelObject(1));
    // The link from a to b is made first. After that a is above b, so both links from b back to a
    // are refused.
    EXPECT_EQ(b, a->GetAt(0));
    EXPECT_EQ(0u, b->GetChildCount());
    EXPECT_TRUE(a->GetPropertyList().IsEmpty());
    // These calls walk down through the children and would never return if the loop had survived
    // the load.
    a->Update(0.0f);
    a->RefreshProperties();
    a->RefreshEffects();
    NiCamera camera;
    a->Cull(camera);
}
} // namespace niscenegraphtest
