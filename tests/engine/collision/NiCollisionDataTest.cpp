/*
 * Checks how collision data is read from scene files of several versions, and how it is attached,
 * compared, cloned and kept in step with its shape. The file tests write records byte by byte
 * through a builder, load them from memory and look at the collision object on the loaded node.
 * The order of builder calls is the order of the bytes, so a volume record has to be written
 * exactly where the reader expects it. The remaining tests work on objects made in memory, and one
 * stops and restarts the library that the others depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/main/NifTestSupport.h"

namespace nicollisiondatatest
{
using niftest::SceneFile;
using niftest::SceneObjectPart;

namespace
{
// The engine is started by the shared test environment; the library joins it first.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);

bool Load(NiSceneStream& stream, const niftest::NifBuilder& file)
{
    return stream.Load(file.Bytes().data(), file.Size());
}

NiCollisionData* CollisionOf(NiObject* object)
{
    // The object has to be a scene object, as this cast is not checked. A collision object of
    // another class gives null, which the tests assert against before using the result.
    auto* collision = static_cast<NiAVObject*>(object)->GetCollisionObject();
    return NiIsOfClass(NiCollisionData::ms_kClassInfo, collision) ? static_cast<NiCollisionData*>(collision)
                                                                  : nullptr;
}

// The record bytes of each volume kind after its kind number.
void VolumeRecord(niftest::NifBuilder& file, std::uint32_t kind)
{
    file.U32(kind);
    // Writes count rising values, so floats(4, 1.0f) stores 1, 2, 3 and 4. With distinct values a
    // test can tell which field a number ended up in.
    const auto floats = [&](int count, float first)
    {
        for (int i = 0; i < count; ++i)
            file.F32(first + static_cast<float>(i));
    };
    switch (kind)
    {
    case 0:
        floats(4, 1.0f);
        break;
    case 1:
        floats(15, 1.0f);
        break;
    case 2:
        floats(8, 1.0f);
        break;
    case 3:
        floats(12, 1.0f);
        break;
    // A union stores its number of members and then a full record for each, including the member's
    // own kind number, hence the recursion. The 2 has to match the two calls.
    case 4:
        file.U32(2);
        VolumeRecord(file, 0);
        VolumeRecord(file, 5);
        break;
    case 5:
        floats(7, 1.0f);
        break;
    // An unknown kind gets its number and nothing more, which the damaged case with kind 9 relies
    // on.
    default:
        break;
    }
}
} // namespace

TEST(NiCollisionDataTest, InlineCollisionOfOldFiles)
{
    struct Case
    {
        std::uint32_t kind;
        int type;
    };
    // 5.0.0.10, flags 0x000C: mode 6, flags 0, and a volume of each kind before the
    // node's child list; a kind without a record leaves the rest unreadable: damaged.
    for (const Case& c :
         {Case{0, NiBoundingVolume::SPHERE_BV}, Case{1, NiBoundingVolume::BOX_BV},
          Case{2, NiBoundingVolume::CAPSULE_BV}, Case{3, NiBoundingVolume::SPHERE_BV},
          Case{4, NiBoundingVolume::UNION_BV}, Case{5, NiBoundingVolume::HALFSPACE_BV}, Case{9, -1}})
    {
        SceneFile file(0x0500000A, {"NiNode", "NiNode"});
        SceneObjectPart part;
        // 0x000C is 6 shifted up by one bit. The mode is taken out of the flags on loading, so 6
        // is expected as the mode and 0 as the flags.
        part.flags = 0x000C;
        part.hasBoundingVolume = true;
        file.Block("NiNode").Named("parent").SceneObject(part);
        // Written straight into the raw bytes between the scene object part and the child list;
        // any other order of these calls would shift what the reader sees.
        VolumeRecord(file.Raw(), c.kind);
        file.Node({1});
        part = SceneObjectPart{};
        part.flags = 0x0004;
        file.Block("NiNode").Named("child").SceneObject(part).Node({});
        NiSceneStream stream;
        if (c.type < 0)
        {
            // Type -1 marks the case that must fail to load; it leaves the loop early because
            // there is no scene to look at.
            EXPECT_FALSE(Load(stream, file.Finish({0})));
            EXPECT_EQ(NiSceneStream::ERROR_DAMAGED, stream.GetErrorCode());
            continue;
        }
        ASSERT_TRUE(Load(stream, file.Finish({0}))) << c.kind << " " << stream.GetErrorText();
        auto* parent = static_cast<NiNode*>(stream.GetTopLevelObject(0));
        EXPECT_EQ(0, parent->GetFlags()) << c.kind;
        ASSERT_NE(nullptr, parent->GetAt(0)) << c.kind;
        // Reaching the child by name proves that the reader took exactly the bytes of the volume:
        // a wrong length would have misread the child list after it.
        EXPECT_STREQ("child", parent->GetAt(0)->GetName());
        NiCollisionData* collision = CollisionOf(parent);
        ASSERT_NE(nullptr, collision) << c.kind;
        EXPECT_EQ(parent, collision->GetSceneObject());
        EXPECT_EQ(6u, collision->GetPropagationMode()) << c.kind;
        const NiBoundingVolume* volume = collision->GetModelSpaceABV();
        // A missing volume is turned into -1, so the check fails with its kind in the message
        // instead of reading through null.
        EXPECT_EQ(c.type, volume ? volume->Type() : -1) << c.kind;
        if (volume)
        {
            EXPECT_EQ(volume->Type(), collision->GetWorldSpaceABV()->Type());
        }
        if (c.kind == 3)
        {
            // Kind 3 loads as a sphere although its record has 12 floats. They run from 1 to 12,
            // so a radius of 12 shows that the last one is used.
            EXPECT_EQ(12.0f, static_cast<const NiSphereBV*>(volume)->GetSphere().m_fRadius);
        }
        if (c.kind == 4)
        {
            EXPECT_EQ(2u, static_cast<const NiUnionBV*>(volume)->GetSize());
        }
    }

    // A moving object, and the old combined modes split by their table.
    struct ModeCase
    {
        // Shifted down by one bit, the flags of the four cases are the old modes 2, 0, 1 and 4,
        // and each splits into a propagation and a collision mode.
        std::uint16_t flags;
        NiPoint3 velocity;
        std::uint32_t propagation;
        std::uint32_t collision;
    };
    for (const ModeCase& c :
         {ModeCase{0x0004, NiPoint3(0.0f, 1.0f, 0.0f), NiCollisionData::PROPAGATE_ON_SUCCESS,
                   NiCollisionData::USE_OBB},
          ModeCase{0x0000, NiPoint3::ZERO, NiCollisionData::PROPAGATE_NEVER, NiCollisionData::USE_OBB},
          ModeCase{0x0002, NiPoint3::ZERO, NiCollisionData::PROPAGATE_NEVER, NiCollisionData::NOTEST},
          ModeCase{0x0008, NiPoint3::ZERO, NiCollisionData::PROPAGATE_ALWAYS, NiCollisionData::NOTEST}})
    {
        SceneFile file(0x05000012, {"NiNode"});
        SceneObjectPart part;
        part.flags = c.flags;
        part.velocity = c.velocity;
        file.Block("NiNode").Named("n").SceneObject(part).Node({});
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
        NiCollisionData* collision = CollisionOf(stream.GetTopLevelObject(0));
        ASSERT_NE(nullptr, collision) << c.flags;
        // The flags go into the message because the loop runs several cases and a bare mismatch
        // would not say which one failed.
        EXPECT_EQ(c.propagation, collision->GetPropagationMode()) << c.flags;
        EXPECT_EQ(c.collision, collision->GetCollisionMode()) << c.flags;
    }

    // A block the file calls "NiCollisionSwitch" takes mode 4 while bit 3 is clear.
    SceneFile file(0x05000005, {"NiCollisionSwitch"});
    SceneObjectPart part;
    // By its flags alone this would be mode 2, as in the first case above. The block's name
    // overrides that, and mode 4 gives PROPAGATE_ALWAYS.
    part.flags = 0x0004;
    file.Block("NiCollisionSwitch").Named("switch").SceneObject(part).Node({});
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    // No separate class is made for the old name: the block loads as a plain NiNode, and its
    // collision object carries the difference.
    ASSERT_TRUE(NiIsExactly(NiNode::ms_kClassInfo, stream.GetTopLevelObject(0)));
    NiCollisionData* collision = CollisionOf(stream.GetTopLevelObject(0));
    ASSERT_NE(nullptr, collision);
    EXPECT_EQ(NiCollisionData::PROPAGATE_ALWAYS, collision->GetPropagationMode());
}

TEST(NiCollisionDataTest, CollisionBlocks)
{
    // 10.0.1.5: one combined mode; 0 with a sphere is NEVER with the volume test.
    for (const bool withVolume : {true, false})
    {
        SceneFile file(0x0A000105, {"NiNode", "NiCollisionData"});
        SceneObjectPart part;
        // Links the node to block 1, the collision block, whose own Link(0) points back to the
        // node.
        part.collision = 1;
        file.Block("NiNode").Named("n").SceneObject(part).Node({});
        // The last byte says whether a volume record follows, so it has to agree with the
        // condition below.
        file.Block("NiCollisionData").Raw().U32(0).Link(0).U32(0).U8(withVolume ? 1 : 0);
        if (withVolume)
            VolumeRecord(file.Raw(), 0);
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
        NiCollisionData* collision = CollisionOf(stream.GetTopLevelObject(0));
        ASSERT_NE(nullptr, collision);
        EXPECT_EQ(stream.GetTopLevelObject(0), collision->GetSceneObject());
        EXPECT_EQ(NiCollisionData::PROPAGATE_NEVER, collision->GetPropagationMode());
        // The stored mode is 0 in both runs; the presence of a volume alone decides between the
        // volume test and the oriented box test.
        EXPECT_EQ(withVolume ? NiCollisionData::USE_ABV : NiCollisionData::USE_OBB,
                  collision->GetCollisionMode());
    }

    // 10.2.0.0 without a volume: neither volume exists.
    SceneFile file(0x0A020000, {"NiNode", "NiCollisionData"});
    SceneObjectPart part;
    part.collision = 1;
    file.Block("NiNode").Named("n").SceneObject(part).Node({});
    // This version stores two separate mode numbers after the link, where the older block above
    // has one combined mode.
    file.Block("NiCollisionData").Raw().Link(0).U32(1).U32(2).U8(0);
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    NiCollisionData* collision = CollisionOf(stream.GetTopLevelObject(0));
    ASSERT_NE(nullptr, collision);
    EXPECT_EQ(nullptr, collision->GetModelSpaceABV());
    EXPECT_EQ(nullptr, collision->GetWorldSpaceABV());
    // The stored collision mode is kept even though there is no volume to test with, unlike the
    // older version, where a missing volume gave USE_OBB.
    EXPECT_EQ(NiCollisionData::USE_ABV, collision->GetCollisionMode());
}

TEST(NiCollisionDataTest, AttachingComparingAndCloning)
{
    NiRefPtr<NiNode> node = new NiNode;
    NiRefPtr<NiCollisionData> attached = new NiCollisionData(node);
    EXPECT_EQ(attached, node->GetCollisionObject());
    // One reference is held by the local pointer and one by the node.
    EXPECT_EQ(2u, attached->GetRefCount());
    attached->SetSceneObject(node);
    // Setting the same scene object again must not add a reference, or the collision object would
    // outlive its node.
    EXPECT_EQ(2u, attached->GetRefCount());

    NiRefPtr<NiCollisionData> loose = new NiCollisionData;
    // Neither object has been given a volume yet, so the link to a scene object is what sets them
    // apart.
    EXPECT_FALSE(attached->IsEqual(loose));
    // A loose collision object saves its scene link as null.
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(loose);
    // A null link is stored as -1 in 32 bits, so four bytes of 0xFF. The search accepts them
    // anywhere in the saved data.
    const std::vector<std::uint8_t> nullLink = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_NE(saved.end(), std::search(saved.begin(), saved.end(), nullLink.begin(), nullLink.end()));

    // Volumes compare by kind only.
    NiRefPtr<NiNode> other = new NiNode;
    NiRefPtr<NiCollisionData> sphere = new NiCollisionData(other);
    attached->SetModelABV(new NiSphereBV(1.0f, NiPoint3::ZERO));
    sphere->SetModelABV(new NiSphereBV(3.0f, NiPoint3::UNIT_X));
    // Both the radius and the centre differ here, 1 at the origin against 3 at UNIT_X, and the two
    // still count as equal.
    EXPECT_TRUE(attached->IsEqual(sphere));
    sphere->SetModelABV(new NiBoxBV);
    EXPECT_FALSE(attached->IsEqual(sphere));

    // A clone has its own copy of the model volume and a fresh world volume.
    NiCloneContext context;
    // Clones the collision object by itself. Its node is not cloned in this context, so the copy
    // ends up without a scene object.
    NiRefPtr<NiObject> copy = sphere->CloneInContext(context);
    auto* clone = static_cast<NiCollisionData*>(copy.Get());
    ASSERT_NE(nullptr, clone->GetModelSpaceABV());
    EXPECT_NE(sphere->GetModelSpaceABV(), clone->GetModelSpaceABV());
    EXPECT_EQ(NiBoundingVolume::BOX_BV, clone->GetWorldSpaceABV()->Type());
    EXPECT_EQ(nullptr, clone->GetSceneObject());
    // A scene object's clone carries a clone of its collision object.
    NiRefPtr<NiObject> nodeCopy = other->Clone();
    auto* cloneNode = static_cast<NiNode*>(nodeCopy.Get());
    ASSERT_NE(nullptr, cloneNode->GetCollisionObject());
    EXPECT_NE(sphere, cloneNode->GetCollisionObject());
    // The copied link has to name the cloned node; pointing at the original would leave two
    // collision objects claiming one node.
    EXPECT_EQ(cloneNode, cloneNode->GetCollisionObject()->GetSceneObject());
}

TEST(NiCollisionDataTest, LibraryStartAndShutdown)
{
    EXPECT_TRUE(NiCollision::IsStarted());
    // Registering a second time must change nothing: a single Shutdown still removes the class
    // from the stream's factory.
    NiCollision::RegisterLibrary();
    NiCollision::Shutdown();
    // An EXPECT rather than an ASSERT, because an ASSERT would leave the test here and skip the
    // Init below.
    EXPECT_EQ(nullptr, NiSceneStream::CreateObjectByName("NiCollisionData"));
    // The library's state is shared by the whole process. Without this restart, later tests that
    // load collision blocks would find the class missing.
    NiCollision::Init();
    NiRefPtr<NiObject> created = NiSceneStream::CreateObjectByName("NiCollisionData");
    EXPECT_TRUE(NiIsExactly(NiCollisionData::ms_kClassInfo, created));
}

TEST(NiCollisionDataTest, VolumeRecordsNestOnlySoDeep)
{
    // A union of unions past any real depth is damaged, not a crash.
    SceneFile file(0x0A020000, {"NiNode", "NiCollisionData"});
    SceneObjectPart part;
    part.collision = 1;
    file.Block("NiNode").Named("n").SceneObject(part).Node({});
    file.Block("NiCollisionData").Raw().Link(0).U32(1).U32(2).U8(1);
    // Each step opens a union with one member, the next union, so nothing ever closes the chain. A
    // reader recursing without a depth limit would run out of stack long before 100000 levels.
    for (int depth = 0; depth < 100000; ++depth)
        file.Raw().U32(4).U32(1);
    NiSceneStream stream;
    EXPECT_FALSE(Load(stream, file.Finish({0})));
    EXPECT_EQ(NiSceneStream::ERROR_DAMAGED, stream.GetErrorCode());
}

TEST(NiCollisionDataTest, TriangleModesKeepArraysAndWorldDataFollowMoves)
{
    auto* positions = new NiPoint3[3]{NiPoint3::ZERO, NiPoint3::UNIT_X, NiPoint3::UNIT_Z};
    auto* indices = new std::uint16_t[3]{0, 2, 1};
    NiRefPtr<NiTriShape> shape =
        new NiTriShape(new NiTriShapeData(3, positions, nullptr, nullptr, nullptr, 0, 0, 1, indices));
    NiGeometryData* data = shape->GetModelData();
    // Starts from no flags, so that whatever the collision object adds can be seen.
    data->SetKeepFlags(0);
    // A raw pointer is enough while the shape holds the collision object, but it is good only as
    // long as that one stays attached.
    auto* collision = new NiCollisionData(shape);
    EXPECT_EQ(0, data->GetKeepFlags());
    collision->SetCollisionMode(NiCollisionData::USE_TRI);
    EXPECT_EQ(0x33, data->GetKeepFlags());
    collision->SetCollisionMode(NiCollisionData::NOTEST);
    // Flags once added are not taken back when the mode no longer needs triangles.
    EXPECT_EQ(0x33, data->GetKeepFlags());
    // Attaching with a triangle mode set marks them too.
    data->SetKeepFlags(0x04);
    NiRefPtr<NiCollisionData> other = new NiCollisionData;
    other->SetCollisionMode(NiCollisionData::USE_OBB);
    other->SetSceneObject(shape);
    // The flags are merged, not overwritten: 0x04 | 0x33 = 0x37.
    EXPECT_EQ(0x37, data->GetKeepFlags());
    // The shape now holds the new collision object. The first one was held by the shape alone, so
    // the old pointer must not be used any more.
    collision = other;

    collision->SetModelABV(new NiSphereBV(1.0f, NiPoint3::UNIT_X));
    collision->CreateWorldVertexData();
    ASSERT_NE(nullptr, collision->GetWorldVertices());
    EXPECT_EQ(3, collision->GetWorldVertexCount());
    EXPECT_EQ(1, collision->GetTriangleCount());
    const NiPoint3* array = collision->GetWorldVertices();
    collision->CreateWorldVertexData();
    // A second call keeps the array, so pointers obtained before it stay good.
    EXPECT_EQ(array, collision->GetWorldVertices());

    shape->SetTranslate(NiPoint3(0.0f, 5.0f, 0.0f));
    shape->SetScale(2.0f);
    shape->Update(0.0f);
    // Update places the world volume at once but merely marks the vertices as out of date; they
    // wait for UpdateWorldVertexData.
    EXPECT_TRUE(collision->GetWorldVerticesDirty());
    const auto* world = static_cast<const NiSphereBV*>(collision->GetWorldSpaceABV());
    // The centre (1,0,0) is scaled by 2 and then moved by (0,5,0), which gives (2,5,0). The radius
    // grows from 1 to 2 with the scale.
    EXPECT_EQ(NiPoint3(2.0f, 5.0f, 0.0f), world->GetSphere().m_kCenter);
    EXPECT_EQ(2.0f, world->GetSphere().m_fRadius);
    collision->UpdateWorldVertexData();
    EXPECT_FALSE(collision->GetWorldVerticesDirty());
    // Vertex 2 is UNIT_Z: scaled to (0,0,2), then moved to (0,5,2).
    EXPECT_EQ(NiPoint3(0.0f, 5.0f, 2.0f), collision->GetWorldVertices()[2]);

    // A new volume is placed at once; the debug lines list it.
    collision->SetModelABV(new NiBoxBV);
    // No Update runs after the volume is set, so its place has to come from the shape's current
    // world transform.
    EXPECT_EQ(NiPoint3(0.0f, 5.0f, 0.0f), static_cast<const NiBoxBV*>(collision->GetWorldSpaceABV())->GetCenter());
    NiViewerStringArray strings;
    collision->DescribeExtraFields(strings);
    bool listed = false;
    for (std::uint32_t i = 0; i < strings.GetEndIndex(); ++i)
        listed = listed || std::string(strings.GetAt(i)) == "m_pkModelABV->Type = BOX_BV";
    EXPECT_TRUE(listed);

    // No vertices: no array.
    NiRefPtr<NiTriShape> empty = new NiTriShape(new NiTriShapeData);
    NiRefPtr<NiCollisionData> none = new NiCollisionData(empty);
    none->CreateWorldVertexData();
    EXPECT_EQ(nullptr, none->GetWorldVertices());
}
} // namespace nicollisiondatatest
