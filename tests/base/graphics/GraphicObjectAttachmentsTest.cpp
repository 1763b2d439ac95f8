/*
 * Hangs limb models on a wearer's skeleton and takes them off again, checking what changes on the
 * way. A fixture saves a small skinned limb, points the shared graphic data at its folder and
 * gives the wearer a skeleton with numbered parts. The tests then attach and detach by key and
 * compare the scene graph, the hide counts of the groups and the load count of the resource, which
 * have to move together. A refused attach has to leave them as they were. The graphic data is one
 * global object, so a fixture sets its folders before initializing it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GraphicDataTestSupport.h"
#include "WearerTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"

namespace graphicobjectattachmentstest
{
using graphicdatatest::CastTree;
using wearertest::Node;
using wearertest::Shape;
using wearertest::Wearer;

namespace
{
GraphicData& Data()
{
    return *GRAPHICDATA();
}

// A limb file: LimbRoot / Bip01 / parent / target / mesh, the mesh skinned to the named
// bone (made under Bip01 when the limb has no node of that name) or not skinned at all.
NiRefPtr<NiNode> Limb(const char* target, const char* bone, const char* parent = "Bip01 Head")
{
    // Only the root needs a smart pointer here: the nodes made below it hang in its tree and live
    // as long as it does.
    NiRefPtr<NiNode> root = Node("LimbRoot");
    NiNode* hip = Node("Bip01", root);
    NiNode* attachUnder = Node(parent, hip);
    NiNode* node = Node(target, attachUnder);
    NiTriShape* mesh = Shape((std::string(target) + "_mesh").c_str(), node);
    // With a null bone the mesh gets no skin instance, which makes the "unskinned" limb of the
    // binding test.
    if (!bone)
        return root;
    // With the default parent the bone "Bip01 Head" is found, as it is the node the target hangs
    // under. "Bip01 Tail" is not found, so it is made under the limb's own Bip01 and the limb
    // stays consistent in itself even though a wearer may lack that bone.
    NiAVObject* boneNode = root->FindByName(bone);
    if (!boneNode)
        boneNode = Node(bone, hip);
    auto* weights = new NiSkinData::BoneData[1];
    auto* data = new NiSkinData(1, weights, NiPlacement());
    NiAVObject* bones[1] = {boneNode};
    // The skin starts out bound to the limb's own nodes. The attach test later expects the bone
    // and the root parent to be the wearer's nodes instead.
    mesh->SetSkinInstance(new NiSkinInstance(data, hip, bones));
    return root;
}

// A wearer with a skeleton and parts of groups 2, 3 and 4.
NiNode* WearerRoot()
{
    NiNode* root = Node("Scene Root");
    NiNode* hip = Node("Bip01", root);
    Node("Bip01 Head", hip);
    Shape("shirt:2", root);
    Shape("gloves: 3", root);
    Shape("cap:4:7", root);
    Shape("body", root);
    return root;
}

// A wearer ready to take the "hat" limb. The members are destroyed in reverse order, so the wearer
// goes before the folder tree that supplied its files.
struct AttachFixture
{
    AttachFixture()
    {
        // The file has to be there before Initialize runs, which makes the entry that Loads looks
        // up. A test that saves more files must call Initialize again.
        tree.Save("A/objects/hat.nif", Limb("hat", "Bip01 Head"));
        Data().m_CastFolders = {tree.Folder("A")};
        Data().m_TextureQuality.clear();
        Data().Initialize(false);
        wearer.Use(WearerRoot());
    }
    NiAVObject* Part(const char* name) const { return wearer.m_spRoot->FindByName(name); }
    // The entry is used without a null check, so the name has to be one that Initialize has
    // registered.
    int32 Loads(const char16_t* name) const { return Data().FindEntry(u"objects", name)->m_LoadCount; }

    CastTree tree;
    Wearer wearer;
};

uint32 ChildCount(NiAVObject* node)
{
    // The cast is unchecked: pass a node, not a geometry such as "shirt:2".
    return static_cast<NiNode*>(node)->GetChildCount();
}
} // namespace

TEST(GraphicObjectAttachments, AttachedLimbsHideTheirGroupsUntilTheLastHiderLeaves)
{
    AttachFixture f;
    NiAVObject* shirt = f.Part("shirt:2");
    NiAVObject* head = f.Part("Bip01 Head");

    // Key 10 brings the hide count of group 2 to 1 and key 11 brings it to 2. The wearer has no
    // group 9, and naming it does not stop the second attach.
    ASSERT_TRUE(f.wearer.AttachModel(u"", u"hat", 10, u"objects", "hat", {2}));
    ASSERT_TRUE(f.wearer.AttachModel(u"", u"hat", 11, u"objects", "hat", {2, 9}));
    EXPECT_EQ(f.Loads(u"hat"), 2);
    EXPECT_EQ(ChildCount(head), 2u);
    EXPECT_TRUE(shirt->GetAppCulled());
    EXPECT_EQ(f.wearer.m_kGroups.at(2).m_ucHideCount, 2);

    // Each record holds its own clone, though both carry the same node name.
    const AttachmentRecord& first = f.wearer.m_kAttachments.at(10);
    const AttachmentRecord& second = f.wearer.m_kAttachments.at(11);
    EXPECT_NE(first.m_spAttachedNode, second.m_spAttachedNode);
    EXPECT_EQ(first.m_spAttachPoint.Get(), head);
    // The clone carries its attachment key as extra data named "ID", so a node can be traced back
    // to its record. A null result survives the cast and is caught by the assertion.
    auto* id = static_cast<NiIntegerExtraData*>(second.m_spAttachedNode->FindExtraData("ID"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetValue(), 11);
    // The skin now follows the wearer's bones.
    auto* mesh = static_cast<NiGeometry*>(static_cast<NiNode*>(first.m_spAttachedNode.Get())->GetAt(0));
    EXPECT_EQ(mesh->GetSkinInstance()->GetBones()[0], head);
    EXPECT_EQ(mesh->GetSkinInstance()->GetRootParent(), f.Part("Bip01"));

    // This reference keeps the clone alive, so its parent and extra data can still be checked
    // after the detach has let go of it.
    NiRefPtr<NiAVObject> secondNode = second.m_spAttachedNode;
    EXPECT_TRUE(f.wearer.DetachAttachment(11));
    EXPECT_TRUE(shirt->GetAppCulled()) << "the other hider still covers group 2";
    EXPECT_EQ(secondNode->GetParent(), nullptr);
    EXPECT_EQ(secondNode->FindExtraData("ID"), nullptr);
    EXPECT_EQ(f.wearer.m_kAttachments.at(10).m_spAttachedNode->GetParent(), head);
    // The hide count of group 2 goes from 2 to 1 with key 11 and to 0 here, and only then does the
    // shirt show again.
    EXPECT_TRUE(f.wearer.DetachAttachment(10));
    EXPECT_FALSE(shirt->GetAppCulled());
    EXPECT_EQ(ChildCount(head), 0u);
    EXPECT_EQ(f.Loads(u"hat"), 0);
    // A key that is already gone is reported as false and must not lower a count a second time.
    EXPECT_FALSE(f.wearer.DetachAttachment(10));
}

TEST(GraphicObjectAttachments, AUsedKeyIsRefusedBeforeAnythingIsLoaded)
{
    AttachFixture f;
    ASSERT_TRUE(f.wearer.AttachModel(u"", u"hat", 10, u"objects", "hat", {2}));
    // The load count staying at 1 shows that the key is checked before the resource is requested,
    // so there is no load to give back.
    EXPECT_FALSE(f.wearer.AttachModel(u"", u"hat", 10, u"objects", "hat", {2}));
    EXPECT_EQ(f.Loads(u"hat"), 1);
    EXPECT_EQ(ChildCount(f.Part("Bip01 Head")), 1u);
    EXPECT_EQ(f.wearer.m_kGroups.at(2).m_ucHideCount, 1);
    // Detaching the one record leaves nothing of either call behind.
    EXPECT_TRUE(f.wearer.DetachAttachment(10));
    EXPECT_FALSE(f.Part("shirt:2")->GetAppCulled());
    EXPECT_EQ(f.Loads(u"hat"), 0);

    // Key 0 is refused as well. So is an attach to a wearer that was never given a root, whatever
    // its key.
    EXPECT_FALSE(f.wearer.AttachModel(u"", u"hat", 0, u"objects", "hat", {2}));
    Wearer empty;
    EXPECT_FALSE(empty.AttachModel(u"", u"hat", 5, u"objects", "hat", {2}));
    EXPECT_EQ(f.Loads(u"hat"), 0);
}

TEST(GraphicObjectAttachments, ALimbThatCannotBeBoundLeavesTheWearerAsItWas)
{
    // One limb per requirement of the binding: a skin, bones the wearer has, a parent the wearer
    // has, and a node of the requested name. Each limb breaks just one of them.
    struct Case
    {
        const char* label;
        NiRefPtr<NiNode> limb;
        const char* nodeName;
    };
    const Case cases[] = {
        {"unskinned", Limb("hat", nullptr), "hat"},
        {"bone the wearer lacks", Limb("hat", "Bip01 Tail"), "hat"},
        {"parent the wearer lacks", Limb("hat", "Bip01 Head", "Bip01 Neck"), "hat"},
        {"node name not in the limb", Limb("hat", "Bip01 Head"), "scarf"},
    };
    AttachFixture f;
    // The label doubles as the file name and so as the resource name used for the attach.
    for (const Case& c : cases)
        f.tree.Save(std::string("A/objects/") + c.label + ".nif", c.limb);
    Data().Initialize(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const WString name = ToWide(c.label);
        EXPECT_FALSE(f.wearer.AttachModel(u"", name, 7, u"objects", c.nodeName, {2}));
        EXPECT_TRUE(f.wearer.m_kAttachments.empty());
        EXPECT_EQ(ChildCount(f.Part("Bip01 Head")), 0u);
        // The head stays the only child of Bip01: a missing "Bip01 Tail" or "Bip01 Neck" is not
        // created on the wearer to make the limb fit.
        EXPECT_EQ(ChildCount(f.Part("Bip01")), 1u);
        EXPECT_FALSE(f.Part("shirt:2")->GetAppCulled());
        // These limbs do exist as files, so the failure comes while binding, and the load taken
        // for it has to be given back.
        EXPECT_EQ(Data().FindEntry(u"objects", name)->m_LoadCount, 0);
    }
}

TEST(GraphicObjectAttachments, GroupNumbersAreReadAfterTheFirstColon)
{
    Wearer wearer;
    NiNode* root = Node("root");
    for (const char* name : {"shirt:2", "gloves: 3", "cap:4:7", "body", "sleeve:x", "hem:", "belt:-5", "tie:+6",
                             "huge:99999999999", "boots:8b"})
        Shape(name, root);
    // A member hidden at the rebuild is registered all the same.
    Shape("hood:9", root)->SetAppCulled(true);
    wearer.Use(root);
    wearer.RebuildGroups();

    std::map<int32, std::string> groups;
    for (const auto& [number, group] : wearer.m_kGroups)
        groups[number] = group.m_pGeometry->GetName();
    // Reading starts after the first colon, skips a blank, takes a sign and stops at the first
    // character that is no digit: "cap:4:7" gives 4 and "boots:8b" gives 8. Names without a colon,
    // without digits after it, or with a number too large for int32 get no group.
    const std::map<int32, std::string> expected = {{-5, "belt:-5"}, {2, "shirt:2"}, {3, "gloves: 3"}, {4, "cap:4:7"},
                                                   {6, "tie:+6"},   {8, "boots:8b"}, {9, "hood:9"}};
    EXPECT_EQ(groups, expected);
}

TEST(GraphicObjectAttachments, OnlyEveryHundredthFailedLoadIsReported)
{
    AttachFixture f;
    const auto reports = [&f] {
        int count = 0;
        for (const std::string& record : f.tree.Console())
            count += record.find("failed to load attachment graphic objects/missing for node hat.") != std::string::npos;
        return count;
    };
    // The failure count is shared by the whole process, so its start value depends on the tests
    // run before. From a remainder of 37, for example, 62 failures bring it to 99, and the next
    // one completes the hundred and is reported.
    while (GraphicObject::GetAttachFailureCount() % 100 != 99)
        EXPECT_FALSE(f.wearer.AttachModel(u"", u"missing", 3, u"objects", "hat", {}));
    EXPECT_EQ(reports(), 0);
    EXPECT_FALSE(f.wearer.AttachModel(u"", u"missing", 3, u"objects", "hat", {}));
    EXPECT_EQ(reports(), 1);
    EXPECT_FALSE(f.wearer.AttachModel(u"", u"missing", 3, u"objects", "hat", {}));
    EXPECT_EQ(reports(), 1);
}

TEST(GraphicObjectAttachments, DetachAllAndReattachKeepTheRecords)
{
    AttachFixture f;
    ASSERT_TRUE(f.wearer.AttachModel(u"", u"hat", 10, u"objects", "hat", {}));
    ASSERT_TRUE(f.wearer.AttachModel(u"", u"hat", 12, u"objects", "hat", {}));
    EXPECT_EQ(f.wearer.FirstAttachmentNotIn({10}), 12u);
    // 0 means that no attachment is left over. It cannot be mistaken for a key because AttachModel
    // refuses key 0.
    EXPECT_EQ(f.wearer.FirstAttachmentNotIn({12, 10}), 0u);
    // The nodes leave the skeleton but the records stay, and ReattachAllAttachments puts the nodes
    // back from them.
    f.wearer.DetachAllAttachments();
    EXPECT_EQ(ChildCount(f.Part("Bip01 Head")), 0u);
    f.wearer.ReattachAllAttachments();
    EXPECT_EQ(ChildCount(f.Part("Bip01 Head")), 2u);
    EXPECT_EQ(f.wearer.m_kAttachments.at(12).m_spAttachedNode->GetParent(), f.Part("Bip01 Head"));
}
} // namespace graphicobjectattachmentstest
