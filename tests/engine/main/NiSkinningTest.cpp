/*
 * Checks how skin instances deform vertices, clone, and load from old or inconsistent data, and
 * how skin partitions are built, saved and reloaded. The deform test poses bones directly in world
 * space and compares the blend with values worked out by hand. The loading tests write blocks
 * field by field, so the order of the writes is the file layout under test. The partition tests
 * feed a small mesh with hand-picked weights to the builder and read the result back through two
 * lookup helpers. Weights are written as bone, vertex, weight throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GeometryTestSupport.h"
#include "NifTestSupport.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

namespace niskinningtest
{
using geomtest::Load;
using geomtest::MakeSkin;
using geomtest::MakeTriangles;
using geomtest::Near;
using geomtest::Weight;
using niftest::SceneFile;

namespace
{
// The sign of the turn matters to the expected values: with -pi/2, as used for bone b, (1, 0, 0)
// becomes (0, 1, 0) and (0, 1, 0) becomes (-1, 0, 0).
NiPlacement At(const NiPoint3& translation, float turnAboutZ = 0.0f)
{
    NiPlacement placement;
    placement.m_kTranslate = translation;
    placement.m_kRotate.SetRotationZ(turnAboutZ);
    return placement;
}

// Two bones, a at (10, 0, 0) and b at (0, 20, 0) turned a quarter about z, under a root at
// the origin.
struct TwoBones
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> a = new NiNode;
    NiRefPtr<NiNode> b = new NiNode;
    NiRefPtr<NiSkinInstance> skin;

    // The bones are not attached to the root, so no scene update places them; their world
    // placements are set by hand.
    explicit TwoBones(const std::vector<Weight>& weights)
    {
        a->SetWorldPlacement(At(NiPoint3(10, 0, 0)));
        b->SetWorldPlacement(At(NiPoint3(0, 20, 0), -1.5707964f));
        NiAVObject* bones[2] = {a, b};
        skin = new NiSkinInstance(MakeSkin(2, weights), root, bones);
    }
};

// Writes thirteen floats: nine for an identity matrix (indices 0, 4 and 8 are the multiples of
// four, hence the diagonal), a zero vector and a final 1. Callers must write it exactly where the
// block layout expects a transform, since nothing marks it in the file.
void WriteTransform(niftest::NifBuilder& file)
{
    for (int i = 0; i < 9; ++i)
        file.F32(i % 4 == 0 ? 1.0f : 0.0f);
    file.F32(0).F32(0).F32(0).F32(1);
}

// Partitions of a mesh of numbered vertices (each at its own place unless given twins).
struct Mesh
{
    // Two entries with equal coordinates are twins, the two sides of a seam, and the builder must
    // treat their weights alike.
    std::vector<NiPoint3> positions;
    std::vector<std::uint16_t> triangles;
    std::vector<Weight> weights;
    // The size of the skin's bone table. It must be greater than the largest bone number in the
    // weights; the tests here go up to bone 7.
    std::uint32_t bones = 8;

    // Returns the partition object even when the build fails, so that a test can check that a
    // failed build leaves it empty; success is told only by made. With palette set, each weight
    // sits in the slot of its bone in the partition's bone list. Without it, weights are stored
    // heaviest first beside a table of bone positions.
    NiRefPtr<NiSkinPartition> Partition(std::uint8_t perPartition, std::uint8_t perVertex, bool& made,
                                        bool palette = false) const
    {
        NiRefPtr<NiTriShapeData> data = MakeTriangles(positions, triangles);
        NiRefPtr<NiSkinData> skin = MakeSkin(bones, weights);
        NiRefPtr<NiSkinPartition> partition = new NiSkinPartition;
        made = partition->MakePartitions(data, skin, perPartition, perVertex, palette);
        return partition;
    }
};

// The points lie on the curve y = x * x, so no two coincide and no three are collinear: vertices
// made here are never twins, and a triangle is degenerate only if it repeats an index.
std::vector<NiPoint3> Line(int count)
{
    std::vector<NiPoint3> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(static_cast<float>(i), static_cast<float>(i * i), 0.0f);
    return points;
}

std::vector<std::uint16_t> Palette(const NiSkinPartition::Partition& p)
{
    return std::vector<std::uint16_t>(p.m_pusBones, p.m_pusBones + p.m_usBones);
}

// The weights of the partition vertex that maps to a mesh vertex.
std::vector<float> WeightsOf(const NiSkinPartition::Partition& p, std::uint16_t meshVertex)
{
    // Weights are stored in rows of m_usBonesPerVertex, one row for each partition vertex, so with
    // two per vertex the row of partition vertex 3 covers entries 6 and 7. The lookup goes through
    // the vertex map because partition numbering need not match the mesh.
    for (std::uint16_t v = 0; v < p.m_usVertices; ++v)
        if (p.m_pusVertexMap[v] == meshVertex)
            return std::vector<float>(p.m_pfWeights + v * p.m_usBonesPerVertex,
                                      p.m_pfWeights + (v + 1) * p.m_usBonesPerVertex);
    return {};
}
} // namespace

TEST(NiSkinningTest, DeformBlendsTheBonesAndTurnsNormals)
{
    // Vertex 0 is shared, a quarter to a and three quarters to b; vertex 1 follows b alone.
    TwoBones rig({{0, 0, 0.25f}, {1, 0, 0.75f}, {1, 1, 1.0f}, {1, 9, 1.0f}});
    const NiPoint3 positions[2] = {{1, 2, 3}, {0, 0, 0}};
    const NiPoint3 normals[2] = {{1, 0, 0}, {1, 0, 0}};
    NiPoint3 out[2];
    NiPoint3 outNormals[2];
    // The weight of vertex 9 lies beyond the two vertices and is skipped.
    rig.skin->Deform(positions, normals, 2, out, outNormals, nullptr, nullptr, sizeof(NiPoint3));
    const NiPlacement& b = rig.b->GetWorldPlacement();
    const NiPoint3 viaA = NiPoint3(11, 2, 3);
    const NiPoint3 viaB = b.Apply(positions[0]);
    // The turn takes (1, 2, 3) to (-2, 1, 3), and b's translation adds 20 to y. The blend checked
    // next is then 0.25 * (11, 2, 3) + 0.75 * (-2, 21, 3) = (1.25, 16.25, 3).
    EXPECT_TRUE(Near(NiPoint3(-2, 21, 3), viaB));
    EXPECT_TRUE(Near(viaA * 0.25f + viaB * 0.75f, out[0]));
    EXPECT_TRUE(Near(NiPoint3(0, 20, 0), out[1]));
    EXPECT_TRUE(Near(NiPoint3(0, 1, 0), outNormals[1], 0.01f));
    // The plain blend of the two turned normals is (0.25, 0.75, 0), whose length is about 0.79, so
    // a length of 1 shows that the result is normalised.
    EXPECT_NEAR(1.0f, outNormals[0].Length(), 0.01f);

    // Written every 32 bytes: the bytes between the entries stay as they were.
    unsigned char buffer[64];
    std::memset(buffer, 0xAB, sizeof(buffer));
    auto* strided = reinterpret_cast<NiPoint3*>(buffer);
    rig.skin->Deform(positions, nullptr, 2, strided, nullptr, nullptr, nullptr, 32);
    NiPoint3 second;
    std::memcpy(&second, buffer + 32, sizeof(second));
    EXPECT_TRUE(Near(NiPoint3(0, 20, 0), second));
    // A point takes 12 bytes, so the entries cover bytes 0 to 11 and 32 to 43; the two loops check
    // everything else in the buffer.
    for (std::size_t i = 12; i < 32; ++i)
        EXPECT_EQ(0xAB, buffer[i]) << i;
    for (std::size_t i = 44; i < 64; ++i)
        EXPECT_EQ(0xAB, buffer[i]) << i;

    // Binormals and tangents follow the second and third normal blocks.
    const NiPoint3 frames[6] = {{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}};
    NiPoint3 binormals[2];
    NiPoint3 tangents[2];
    rig.skin->Deform(positions, frames, 2, out, outNormals, binormals, tangents, sizeof(NiPoint3));
    EXPECT_TRUE(Near(NiPoint3(-1, 0, 0), binormals[1], 0.01f));
    EXPECT_TRUE(Near(NiPoint3(0, 0, 1), tangents[1], 0.01f));

    NiBoundSphere bound;
    rig.skin->UpdateModelBound(bound);
    // The bones stand about 22.4 apart, so a sphere holding both of their origins needs a radius
    // of at least 11.2.
    EXPECT_GT(bound.m_fRadius, 10.0f);
}

TEST(NiSkinningTest, ClonesFollowTheClonedSkeleton)
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiNode> bone = new NiNode;
    NiRefPtr<NiTriShape> mesh = new NiTriShape(MakeTriangles(Line(3), {0, 1, 2}));
    root->AttachChild(bone);
    root->AttachChild(mesh);
    NiAVObject* bones[1] = {bone};
    // An empty partition is enough here, since only the identity of the pointer is compared after
    // cloning.
    NiRefPtr<NiSkinPartition> partition = new NiSkinPartition;
    mesh->SetSkinInstance(new NiSkinInstance(MakeSkin(1, {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}}), root, bones));
    mesh->GetSkinInstance()->SetSkinPartition(partition);

    NiRefPtr<NiNode> copy = static_cast<NiNode*>(root->Clone());
    const auto* copiedMesh = static_cast<NiTriShape*>(copy->GetAt(1));
    NiSkinInstance* copiedSkin = copiedMesh->GetSkinInstance();
    ASSERT_NE(nullptr, copiedSkin);
    EXPECT_NE(mesh->GetSkinInstance(), copiedSkin);
    // The bones and the root parent are replaced by their copies, while the skin data and the
    // partition stay shared with the original.
    EXPECT_EQ(copy->GetAt(0), copiedSkin->GetBones()[0]);
    EXPECT_EQ(copy.Get(), copiedSkin->GetRootParent());
    EXPECT_EQ(mesh->GetSkinInstance()->GetSkinData(), copiedSkin->GetSkinData());
    EXPECT_EQ(partition.Get(), copiedSkin->GetSkinPartition());

    // The mesh alone: the skeleton is not cloned, so the instance is shared.
    NiRefPtr<NiTriShape> alone = static_cast<NiTriShape*>(mesh->Clone());
    EXPECT_EQ(mesh->GetSkinInstance(), alone->GetSkinInstance());
}

TEST(NiSkinningTest, OldFilesKeepPartitionsInTheDataAndAnExtraByte)
{
    // 10.1.0.100: the partition link sits in the skin data and moves to the instance.
    SceneFile file(0x0A010064, {"NiSkinInstance", "NiSkinData", "NiSkinPartition"});
    // Links name blocks by their position in the list above: 1 is the skin data and -1 is no
    // object. The last zero is the bone count.
    file.Raw().U32(0).Link(1).Link(-1).U32(0);
    file.Raw().U32(0);
    WriteTransform(file.Raw());
    file.Raw().U32(0).Link(2).U8(1);
    file.Raw().U32(0).U32(0);
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    const auto* skin = static_cast<NiSkinInstance*>(stream.GetTopLevelObject(0));
    ASSERT_NE(nullptr, skin->GetSkinData());
    EXPECT_NE(nullptr, skin->GetSkinPartition());
    // The link must be gone from the data once the instance has taken it over.
    EXPECT_EQ(nullptr, skin->GetSkinData()->GetSkinPartition());

    // 4.1.0.9: one byte more after the bones.
    SceneFile old(0x04010009, {"NiSkinData"});
    old.Block("NiSkinData");
    WriteTransform(old.Raw());
    old.Raw().U32(1).Link(-1);
    WriteTransform(old.Raw());
    // The bone's bound of radius 2 at the origin, a count of one, then the weight 0.5 for vertex
    // 0. The last value is the extra byte.
    old.Raw().F32(0).F32(0).F32(0).F32(2).U16(1).U16(0).F32(0.5f).U8(0);
    NiSceneStream oldStream;
    ASSERT_TRUE(Load(oldStream, old.Finish({0}))) << oldStream.GetErrorText();
    const auto* data = static_cast<NiSkinData*>(oldStream.GetTopLevelObject(0));
    ASSERT_EQ(1u, data->GetBoneCount());
    ASSERT_EQ(1, data->GetBoneData()[0].m_usVerts);
    EXPECT_EQ(0.5f, data->GetBoneData()[0].m_pkBoneVertData[0].m_fWeight);
    EXPECT_EQ(2.0f, data->GetBoneData()[0].m_kBound.m_fRadius);
}

TEST(NiSkinningTest, CountsThatDisagreeAreDroppedAndTheRestLoads)
{
    // An instance with three bones for skin data of two loses its skin data.
    SceneFile file(0x0A020000, {"NiSkinInstance", "NiSkinData"});
    // Block 1 is the skin data. The count of three bones is followed by three empty links, against
    // the two bones written in the data below.
    file.Raw().Link(1).Link(-1).Link(-1).U32(3).Link(-1).Link(-1).Link(-1);
    WriteTransform(file.Raw());
    file.Raw().U32(2).U8(0);
    for (int b = 0; b < 2; ++b)
    {
        WriteTransform(file.Raw());
        file.Raw().F32(0).F32(0).F32(0).F32(1).U16(0);
    }
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    EXPECT_EQ(nullptr, static_cast<NiSkinInstance*>(stream.GetTopLevelObject(0))->GetSkinData());

    // Weights and partitions naming vertices the mesh lacks.
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiTriShape> mesh = new NiTriShape(MakeTriangles(Line(3), {0, 1, 2}));
    root->AttachChild(mesh);
    NiAVObject* bones[1] = {root};
    // Vertex 7 does not exist in a mesh of three, so of these three weights two are left after
    // loading.
    mesh->SetSkinInstance(new NiSkinInstance(MakeSkin(1, {{0, 0, 1}, {0, 7, 1}, {0, 2, 1}}), root, bones));
    bool made = false;
    // Built from a separate mesh of eight vertices, so its vertex map names vertex 7. Unlike a
    // stray weight, which is dropped alone, this costs the skin the whole partition object.
    NiRefPtr<NiSkinPartition> partition =
        Mesh{Line(8), {0, 1, 7}, {{0, 0, 1}, {0, 1, 1}, {0, 7, 1}}, 1}.Partition(4, 4, made);
    ASSERT_TRUE(made);
    mesh->GetSkinInstance()->SetSkinPartition(partition);
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(root);
    NiSceneStream loaded;
    ASSERT_TRUE(loaded.Load(bytes.data(), bytes.size())) << loaded.GetErrorText();
    const auto* loadedMesh =
        static_cast<NiTriShape*>(static_cast<NiNode*>(loaded.GetTopLevelObject(0))->GetAt(0));
    const NiSkinInstance* skin = loadedMesh->GetSkinInstance();
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(2, skin->GetSkinData()->GetBoneData()[0].m_usVerts);
    EXPECT_EQ(nullptr, skin->GetSkinPartition());

    // A root and bone that no top-level graph holds would be freed with the load: dropped.
    NiRefPtr<NiNode> free = new NiNode;
    NiAVObject* freeBones[1] = {free};
    NiRefPtr<NiSkinInstance> alone = new NiSkinInstance(MakeSkin(1, {{0, 0, 1}}), free, freeBones);
    const std::vector<std::uint8_t> aloneBytes = niftest::SaveToBytes(alone);
    NiSceneStream aloneStream;
    ASSERT_TRUE(aloneStream.Load(aloneBytes.data(), aloneBytes.size())) << aloneStream.GetErrorText();
    const auto* loose = static_cast<NiSkinInstance*>(aloneStream.GetTopLevelObject(0));
    EXPECT_EQ(nullptr, loose->GetRootParent());
    // The bone slot stays and only its pointer is cleared, so bone numbers in the skin data still
    // line up with the instance.
    ASSERT_EQ(1u, loose->GetBoneCount());
    EXPECT_EQ(nullptr, loose->GetBones()[0]);
    const NiPoint3 position(1, 2, 3);
    NiPoint3 out(0, 0, 0);
    // The result is not checked: the call only has to get through a null root and a null bone.
    loose->Deform(&position, nullptr, 1, &out, nullptr, nullptr, nullptr, 12);
}

TEST(NiSkinPartitionTest, ATriangleOverTheLimitLosesItsLightestBoneOnBothSidesOfASeam)
{
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    mesh.triangles = {0, 1, 2, 3, 4, 5};
    // The first triangle uses bones 0 to 4, one over the limit of four. Their weights over its
    // corners add up to 0.6, 0.5, 0.6, 0.4 and 0.9, so bone 3 is the one to go.
    mesh.weights = {{0, 0, 0.5f}, {1, 0, 0.5f}, {2, 1, 0.6f}, {3, 1, 0.4f}, {4, 2, 0.9f},
                    {0, 2, 0.1f}, {2, 3, 0.6f}, {3, 3, 0.4f}, {2, 4, 1.0f}, {2, 5, 1.0f}};
    bool made = false;
    NiRefPtr<NiSkinPartition> partitions = mesh.Partition(4, 4, made, true);
    ASSERT_TRUE(made);
    ASSERT_EQ(1u, partitions->GetPartitionCount());
    const NiSkinPartition::Partition& p = partitions->GetPartitions()[0];
    // With bone 3 gone from vertex 3 too, the second triangle needs only bone 2 and fits into the
    // first one's palette.
    EXPECT_EQ((std::vector<std::uint16_t>{0, 1, 2, 4}), Palette(p));
    EXPECT_EQ(2, p.m_usTriangles);
    EXPECT_EQ(4, p.m_usBonesPerVertex);
    // Vertex 1 had 0.6 on bone 2 and 0.4 on bone 3; what is left is scaled back to a sum of 1 and
    // sits in slot 2, the place of bone 2 in the palette.
    EXPECT_EQ((std::vector<float>{0, 0, 1, 0}), WeightsOf(p, 1));
    // Vertices 1 and 3 are the twins at (1, 0, 0). Different weights would pull the seam open when
    // the mesh deforms.
    EXPECT_EQ(WeightsOf(p, 1), WeightsOf(p, 3));
    ASSERT_NE(nullptr, p.m_pucBonePalette);
    EXPECT_EQ(3, p.m_pucBonePalette[3]);
    EXPECT_TRUE(partitions->IsConsistent(6, 5));

    // A vertex whose only bone must go fails the whole build.
    Mesh single{Line(3), {0, 1, 2}, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}};
    NiRefPtr<NiSkinPartition> failed = single.Partition(2, 2, made);
    EXPECT_FALSE(made);
    EXPECT_EQ(0u, failed->GetPartitionCount());
}

TEST(NiSkinPartitionTest, BoneSetsCollapseAndMergeIntoPalettes)
{
    Mesh mesh;
    mesh.positions = Line(9);
    // {1, 2, 3}, {3, 4}, a degenerate triangle, {5, 6, 7}, and {1, 2} inside the first.
    mesh.triangles = {0, 1, 2, 3, 4, 5, 0, 0, 1, 6, 7, 8, 0, 1, 1};
    // Cuts off the last three indices and puts (0, 1, 0) in their place. It repeats a vertex, as
    // (0, 0, 1) does, so neither adds to the triangle counts checked below: two in the first
    // partition and one in the second.
    mesh.triangles.resize(12);
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, 0});
    mesh.weights = {{1, 0, 0.2f}, {2, 0, 0.8f}, {2, 1, 1}, {3, 2, 1}, {3, 3, 1},
                    {4, 4, 1},    {4, 5, 1},    {5, 6, 1}, {6, 7, 1}, {7, 8, 0}};
    bool made = false;
    NiRefPtr<NiSkinPartition> partitions = mesh.Partition(4, 2, made);
    ASSERT_TRUE(made);
    // {1, 2, 3} and {3, 4} join into four bones, just within the limit; adding {5, 6, 7} would
    // make seven, so that set gets its own partition. Bone 7 is listed although its only weight is
    // 0.
    ASSERT_EQ(2u, partitions->GetPartitionCount());
    const NiSkinPartition::Partition& first = partitions->GetPartitions()[0];
    const NiSkinPartition::Partition& second = partitions->GetPartitions()[1];
    EXPECT_EQ((std::vector<std::uint16_t>{1, 2, 3, 4}), Palette(first));
    EXPECT_EQ((std::vector<std::uint16_t>{5, 6, 7}), Palette(second));
    EXPECT_EQ(2, first.m_usTriangles);
    EXPECT_EQ(1, second.m_usTriangles);
    EXPECT_EQ((std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5}),
              std::vector<std::uint16_t>(first.m_pusVertexMap, first.m_pusVertexMap + 6));
    // Indexed weights: heaviest first, with their palette positions.
    EXPECT_EQ(2, first.m_usBonesPerVertex);
    EXPECT_EQ((std::vector<float>{0.8f, 0.2f}), WeightsOf(first, 0));
    // Vertex 0 has 0.8 on bone 2, at position 1 of the palette, and 0.2 on bone 1, at position 0.
    // Its row comes first because the vertex map starts with mesh vertex 0.
    EXPECT_EQ(1, first.m_pucBonePalette[0]);
    EXPECT_EQ(0, first.m_pucBonePalette[1]);
    // Weights summing to zero stay zero.
    EXPECT_EQ((std::vector<float>{0, 0}), WeightsOf(second, 8));

    // Saved and loaded, the partitions are the same.
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes(partitions);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size()));
    EXPECT_TRUE(stream.GetTopLevelObject(0)->IsEqual(partitions));
    EXPECT_EQ(bytes, niftest::SaveToBytes(stream.GetTopLevelObject(0)));
}

TEST(NiSkinPartitionTest, OldRecordsHaveNoPresenceBytes)
{
    SceneFile file(0x0A000111, {"NiSkinPartition"});
    file.Raw().U32(0).U32(1);
    // Three vertices, one triangle, one bone and one weight per vertex; the closing 5 is the
    // bone's number in the skin.
    file.Raw().U16(3).U16(1).U16(1).U16(0).U16(1).U16(5);
    // The vertex map, one weight for each vertex and the triangle (2, 1, 0) follow each other
    // directly. The final zero byte says that no bone index table follows.
    file.Raw().U16(0).U16(1).U16(2).F32(1).F32(1).F32(1).U16(2).U16(1).U16(0).U8(0);
    NiSceneStream stream;
    ASSERT_TRUE(Load(stream, file.Finish({0}))) << stream.GetErrorText();
    const auto* partitions = static_cast<NiSkinPartition*>(stream.GetTopLevelObject(0));
    ASSERT_EQ(1u, partitions->GetPartitionCount());
    const NiSkinPartition::Partition& p = partitions->GetPartitions()[0];
    EXPECT_EQ(2, p.m_pusVertexMap[2]);
    EXPECT_EQ(2, p.m_pusTriList[0]);
    EXPECT_EQ(1.0f, p.m_pfWeights[1]);
    EXPECT_EQ(nullptr, p.m_pucBonePalette);
    // The arguments are the mesh's vertex count and the skin's bone count. The map goes up to
    // vertex 2 and the palette names bone 5, so 3 and 6 are the smallest counts that pass, and one
    // less of either fails.
    EXPECT_TRUE(partitions->IsConsistent(3, 6));
    EXPECT_FALSE(partitions->IsConsistent(2, 6));
    EXPECT_FALSE(partitions->IsConsistent(3, 5));
}
} // namespace niskinningtest
