/*
 * Checks how geometry data is built, compared, streamed and changed: triangle lists, strips,
 * dynamic shapes with packed vertices, and screen elements. Small helpers make the objects or raw
 * blocks, and tests read results through the accessors a renderer would use. Streaming is checked
 * by saving, loading and saving again, also with malformed indices, where the bad part is dropped
 * and the rest kept. Several calls have an order: shared normals before CalculateNormals,
 * KeepPacked before packed writes, and Rebuild after screen elements change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "GeometryTestSupport.h"
#include "NifTestSupport.h"
#include "RecordingRenderer.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiObjectGroup.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiScreenElement.h"
#include "engine/main/NiScreenGeometryData.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace nigeometrydatatest
{
using geomtest::Load;
using geomtest::MakeTriangles;
using geomtest::Near;
using geomtest::NewArray;

namespace
{
// The corners run counter-clockwise in the plane z = 0, so the face normal is +Z. The texture
// coordinates repeat x and y, which makes a mixed-up vertex easy to spot.
const std::vector<NiPoint3> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<NiFloatPair> kTriangleUVs = {{0, 0}, {1, 0}, {0, 1}};

// One triangle-list block in the given version: positions, one texture set, (0, 1, 2) and
// a triangle count that may promise more.
niftest::NifBuilder TriangleFile(std::uint32_t version, std::uint16_t triangles = 1)
{
    niftest::SceneFile file(version, {"NiTriShapeData"});
    file.Block("NiTriShapeData");
    geomtest::WriteGeometryData(file.Raw(), version, kTriangle, kTriangleUVs, 0x4000);
    // The index count stays 3 whatever triangle count is passed. With triangles = 2 the block
    // promises six indices and holds three.
    file.Raw().U16(triangles).U32(3);
    if (version >= 0x0A000111)
        file.Raw().U8(1);
    file.Raw().U16(0).U16(1).U16(2).U16(0);
    return file.Finish({0});
}

// Builds strips whose triangle count fits their lengths. The index lists are passed on unchecked,
// so a test can name a vertex that does not exist.
NiRefPtr<NiTriStripsData> Strips(const std::vector<std::uint16_t>& lengths,
                                 const std::vector<std::uint16_t>& lists, std::uint16_t vertices = 7)
{
    std::uint16_t triangles = 0;
    for (std::uint16_t length : lengths)
        triangles = static_cast<std::uint16_t>(triangles + length - 2);
    std::vector<NiPoint3> positions(vertices);
    for (std::uint16_t i = 0; i < vertices; ++i)
        positions[i] = NiPoint3(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    return new NiTriStripsData(vertices, NewArray(positions), nullptr, nullptr, nullptr, 0, 0, triangles,
                               static_cast<std::uint16_t>(lengths.size()), NewArray(lengths),
                               NewArray(lists));
}

std::vector<std::uint16_t> Triangle(const NiTriBasedGeomData& data, std::uint16_t t)
{
    // The indices start at 0, so a triangle number that is refused shows up as {0, 0, 0} and not
    // as leftover stack values.
    std::uint16_t i0 = 0;
    std::uint16_t i1 = 0;
    std::uint16_t i2 = 0;
    data.GetTriangleIndices(t, i0, i1, i2);
    return {i0, i1, i2};
}

// What the renderer would upload: the primitive count returned and the index count.
std::pair<std::uint16_t, std::uint32_t> IndexData(const NiTriBasedGeomData& data)
{
    std::uint16_t primitives = 0;
    const std::uint16_t* lengths = nullptr;
    const std::uint16_t* indices = nullptr;
    std::uint32_t count = 0;
    // The pointers are dropped because the tests compare counts alone. For strips the returned
    // number is the number of strips.
    const std::uint16_t returned = data.GetIndexData(primitives, lengths, indices, count);
    return {returned, count};
}

// Saves and reloads an object. A failed load or an empty stream gives null, so callers assert the
// result before using it. The cast to T is unchecked: the caller has to name the type that was
// saved.
template <class T> NiRefPtr<T> RoundTrip(NiObject* object, std::vector<std::uint8_t>* bytes = nullptr)
{
    const std::vector<std::uint8_t> saved = niftest::SaveToBytes(object);
    if (bytes)
        *bytes = saved;
    NiSceneStream stream;
    if (!stream.Load(saved.data(), saved.size()) || stream.GetTopLevelObjectCount() == 0)
        return nullptr;
    // The result becomes a counted reference before the local stream goes away, which keeps the
    // object alive for the caller.
    return static_cast<T*>(stream.GetTopLevelObject(0));
}
} // namespace

TEST(NiGeometryDataTest, EveryLayoutReadsTheSameTriangle)
{
    for (const std::uint32_t version : {0x04000002u, 0x0A000001u, 0x0A010064u, 0x0A020000u})
    {
        SCOPED_TRACE(version);
        NiSceneStream stream;
        ASSERT_TRUE(Load(stream, TriangleFile(version))) << stream.GetErrorText();
        const auto* data = static_cast<NiTriShapeData*>(stream.GetTopLevelObject(0));
        ASSERT_EQ(3, data->GetVertexCount());
        EXPECT_EQ(NiPoint3(0, 1, 0), data->GetVertices()[2]);
        ASSERT_EQ(1, data->GetTextureSets());
        EXPECT_EQ(NiFloatPair(1, 0), data->GetUVSet(0)[1]);
        // A set number at or past the set count gives null and not a pointer beyond the array.
        EXPECT_EQ(nullptr, data->GetUVSet(1));
        EXPECT_EQ((std::vector<std::uint16_t>{0, 1, 2}), Triangle(*data, 0));
        EXPECT_EQ(nullptr, data->GetNormals());
    }
}

TEST(NiGeometryDataTest, OnlyTheConsistencyIsWritten)
{
    NiRefPtr<NiTriShapeData> data = MakeTriangles(kTriangle, {0, 1, 2});
    data->SetConsistency(NiGeometryData::VOLATILE);
    data->MarkAsChanged(0x0007);
    // The word holds two things: 0x8000 is the VOLATILE consistency, and the low bits 0x0007 are
    // change marks for the renderer.
    ASSERT_EQ(0x8007, data->GetDirtyFlags());
    std::vector<std::uint8_t> bytes;
    NiRefPtr<NiTriShapeData> loaded = RoundTrip<NiTriShapeData>(data, &bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(0x8000, loaded->GetDirtyFlags());
    // The two objects differ in their change marks here, 0x8007 against 0x8000, so both IsEqual
    // and the saved bytes have to leave the marks out.
    EXPECT_TRUE(loaded->IsEqual(data));
    EXPECT_EQ(bytes, niftest::SaveToBytes(loaded));
}

TEST(NiGeometryDataTest, ArraysAndComparisons)
{
    NiRefPtr<NiTriShapeData> a = MakeTriangles(kTriangle, {0, 1, 2});
    NiRefPtr<NiTriShapeData> b = MakeTriangles(kTriangle, {0, 1, 2});
    EXPECT_TRUE(a->IsEqual(b));
    b->CreateColors(true);
    // New colours start as opaque black, with alpha 1 and not 0.
    EXPECT_EQ(NiColorA(0, 0, 0, 1), b->GetColors()[2]);
    // Asked from both sides, because a comparison that looked at its own arrays alone could miss
    // colours that just the other object has.
    EXPECT_FALSE(a->IsEqual(b));
    EXPECT_FALSE(b->IsEqual(a));

    a->CreateUVSets(true, 3);
    EXPECT_EQ(3, a->GetTextureSets());
    // The sets lie one after another in a single array, three pairs each for three vertices, so
    // set 2 starts at 2 * 3 = 6.
    EXPECT_EQ(a->GetTextures() + 6, a->GetUVSet(2));
    EXPECT_EQ(nullptr, a->GetUVSet(3));
    // The second call replaces the first, and set 2 is gone. The arrays are checked for presence
    // and not for contents.
    a->CreateUVSets(false, 2);
    EXPECT_EQ(2, a->GetTextureSets());
    EXPECT_NE(nullptr, a->GetTextures());
    EXPECT_NE(nullptr, a->GetUVSet(1));
    EXPECT_EQ(nullptr, a->GetUVSet(2));

    // A vertex count of 0 or no positions leaves the bound as constructed.
    NiRefPtr<NiTriShapeData> empty =
        new NiTriShapeData(0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr);
    EXPECT_EQ(0.0f, empty->GetBound().m_fRadius);
    EXPECT_GT(a->GetBound().m_fRadius, 0.0f);
}

TEST(NiGeometryDataTest, SortingOrdersByTheMaskedComponents)
{
    // Vertices 0 and 3 are equal, and 1 and 2 share x but differ in y. The sorted order is 4, 2,
    // 1, then 0 and 3, whose order among themselves is left open.
    const std::vector<NiPoint3> positions = {{2, 0, 0}, {1, 5, 0}, {1, 0, 0}, {2, 0, 0}, {0, 9, 9}};
    NiRefPtr<NiTriShapeData> data = MakeTriangles(positions, {});
    std::uint16_t* order = nullptr;
    std::uint16_t* rank = nullptr;
    data->SortVertices(order, rank, 0x1);
    for (std::uint16_t i = 0; i + 1 < 5; ++i)
        EXPECT_LE(data->CompareVertices(order[i], order[i + 1], 0x1), 0);
    // The two tables are inverses: order gives the vertex at a place, rank gives the place of a
    // vertex.
    for (std::uint16_t v = 0; v < 5; ++v)
        EXPECT_EQ(v, order[rank[v]]);
    EXPECT_EQ(4, order[0]);
    EXPECT_EQ(0, data->CompareVertices(0, 3, 0x1));
    // Mask 0x1 covers the whole position and not just x: (1, 0, 0) comes before (1, 5, 0) because
    // y breaks the tie.
    EXPECT_EQ(-1, data->CompareVertices(2, 1, 0x1));
    // SortVertices allocates both tables and leaves them to the caller to free.
    delete[] order;
    delete[] rank;
}

TEST(NiGeometryDataTest, StripTrianglesKeepTheirWindingAndTheWalkRestarts)
{
    // Triangles 0 and 1 come from the first strip and triangle 2 from the second, which starts at
    // index 4. No triangle joins the two strips.
    NiRefPtr<NiTriStripsData> strips = Strips({4, 3}, {0, 1, 2, 3, 4, 5, 6});
    NiRefPtr<NiTriStripsData> other = Strips({5}, {0, 1, 2, 3, 4}, 5);
    using T = std::vector<std::uint16_t>;
    // Forward from the cache, backwards from the first strip, and across another object.
    const std::vector<std::pair<std::uint16_t, T>> walk = {{0, {0, 1, 2}}, {1, {2, 1, 3}}, {2, {4, 5, 6}},
                                                           {2, {4, 5, 6}}, {0, {0, 1, 2}}, {1, {2, 1, 3}}};
    for (const auto& [triangle, expected] : walk)
        EXPECT_EQ(expected, Triangle(*strips, triangle)) << triangle;
    EXPECT_EQ((T{2, 1, 3}), Triangle(*other, 1));
    // Triangle 2 is {2, 3, 4} here and {4, 5, 6} in the other object. A remembered position that
    // did not check its owner would return the wrong one.
    EXPECT_EQ((T{2, 3, 4}), Triangle(*other, 2));
    EXPECT_EQ((T{4, 5, 6}), Triangle(*strips, 2));
    // Three triangles exist, so number 3 is out of range.
    EXPECT_EQ((T{0, 0, 0}), Triangle(*strips, 3));

    // Two strips and 4 + 3 = 7 indices.
    EXPECT_EQ((std::pair<std::uint16_t, std::uint32_t>{2, 7}), IndexData(*strips));

    // A strip block without strips holds no has-lists byte and round-trips.
    NiRefPtr<NiTriStripsData> none = Strips({}, {});
    std::vector<std::uint8_t> bytes;
    NiRefPtr<NiTriStripsData> loaded = RoundTrip<NiTriStripsData>(none, &bytes);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->IsEqual(none));
    EXPECT_EQ(0, loaded->GetStripCount());
}

TEST(NiGeometryDataTest, NormalsSumFacesAndShareThemAcrossSeams)
{
    // Two faces meeting at a right angle; vertices 2 and 3 sit at the same place.
    const std::vector<NiPoint3> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0},
                                             {1, 1, 0}, {1, 0, 0}, {1, 1, 1}};
    const auto make = [&](std::uint16_t entries)
    {
        // The first face points along +Z and the second along -X. Vertices 1 and 4 also coincide
        // but get no entry in the table, so coinciding positions alone are not what the table
        // describes.
        NiRefPtr<NiTriShapeData> data = MakeTriangles(positions, {0, 1, 2, 4, 5, 3});
        std::vector<std::uint16_t> counts(entries, 0);
        std::vector<std::uint16_t> indices;
        if (entries > 3)
        {
            // The counts say how many partners each vertex has, and the partners follow in one
            // flat list in vertex order: vertex 2 takes the entry 3, vertex 3 takes the entry 2.
            counts[2] = 1;
            counts[3] = 1;
            indices = {3, 2};
        }
        // The table has to be in place before the normals are calculated, because that is when it
        // is used.
        data->SetSharedNormals(entries, counts.data(), indices.data());
        data->CalculateNormals();
        return data;
    };
    NiRefPtr<NiTriShapeData> shared = make(6);
    EXPECT_NE(0, shared->GetDirtyFlags() & NiGeometryData::NORMAL_MASK);
    const NiPoint3* n = shared->GetNormals();
    EXPECT_TRUE(Near(NiPoint3(0, 0, 1), n[0], 0.01f));
    EXPECT_TRUE(Near(n[2], n[3], 0.01f));
    // The sum of (0, 0, 1) and (-1, 0, 0), brought to unit length, is (-0.7071, 0, 0.7071).
    EXPECT_TRUE(Near(NiPoint3(-0.7071f, 0, 0.7071f), n[2], 0.02f));
    // Fewer entries than vertices: the table is ignored.
    NiRefPtr<NiTriShapeData> ignored = make(5);
    // With five entries for six vertices, vertex 2 keeps the normal of its own face.
    EXPECT_TRUE(Near(NiPoint3(0, 0, 1), ignored->GetNormals()[2], 0.01f));

    NiRefPtr<NiTriStripsData> strips = Strips({4}, {0, 1, 2, 3}, 4);
    strips->CalculateNormals();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(NiPoint3(0, 0, 1), strips->GetNormals()[i], 0.01f) ||
                    Near(NiPoint3(0, 0, -1), strips->GetNormals()[i], 0.01f));
    // Vertex 0 belongs to the first triangle alone and vertex 3 to the second alone. Equal normals
    // show that the swapped winding of the second triangle was taken into account.
    EXPECT_TRUE(Near(strips->GetNormals()[0], strips->GetNormals()[3], 0.01f));
}

TEST(NiGeometryDataTest, IndicesThatDisagreeAreDroppedAndTheRestLoads)
{
    // Each object breaks one rule: vertex 7 of 3, a shared partner 9 of 3, a strip length of 5
    // that means three triangles where two were declared, and vertex 30 of 7. The fifth is valid
    // until its bytes are patched.
    NiRefPtr<NiTriShapeData> badList = MakeTriangles(kTriangle, {0, 1, 7});
    NiRefPtr<NiTriShapeData> badShared = MakeTriangles(kTriangle, {0, 1, 2});
    const std::uint16_t counts[3] = {1, 0, 0};
    const std::uint16_t shared[1] = {9};
    badShared->SetSharedNormals(3, counts, shared);
    NiRefPtr<NiTriStripsData> badSum = Strips({4}, {0, 1, 2, 3});
    badSum->Replace(1, NewArray<std::uint16_t>({5}), NewArray<std::uint16_t>({0, 1, 2, 3}));
    NiRefPtr<NiTriStripsData> badStrip = Strips({4}, {0, 1, 2, 30});
    NiRefPtr<NiTriShapeDynamicData> badActive = new NiTriShapeDynamicData(
        3, NewArray(kTriangle), nullptr, nullptr, nullptr, 0, 0, 1, NewArray<std::uint16_t>({0, 1, 2}), 3, 1);
    std::vector<std::uint8_t> bytes = niftest::SaveToBytes({badList, badShared, badSum, badStrip, badActive});
    // The active vertex count is patched past the full one (the last four bytes of the last
    // block hold the active counts, before the top-level list).
    const std::size_t roots = 4 + 5 * 4;
    // This is the low byte of the active vertex count, which turns 3 into 9. It relies on
    // badActive being the last object saved.
    bytes[bytes.size() - roots - 4] = 9;
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    ASSERT_EQ(5u, stream.GetTopLevelObjectCount());
    const auto shape = [&](std::uint32_t i)
    { return static_cast<NiTriShapeData*>(stream.GetTopLevelObject(i)); };
    const auto strip = [&](std::uint32_t i)
    { return static_cast<NiTriStripsData*>(stream.GetTopLevelObject(i)); };
    EXPECT_EQ(nullptr, shape(0)->GetTriList());
    // The list and its count are dropped together, so nothing can walk a null list, while the
    // vertices stay.
    EXPECT_EQ(0, shape(0)->GetTriangleCount());
    EXPECT_EQ(3, shape(0)->GetVertexCount());
    std::uint16_t entries = 1;
    EXPECT_EQ(nullptr, shape(1)->GetSharedNormals(entries));
    // A bad shared-normal table costs the object just that table; its triangles are kept.
    EXPECT_NE(nullptr, shape(1)->GetTriList());
    for (std::uint32_t i : {2u, 3u})
    {
        EXPECT_EQ(0, strip(i)->GetStripCount()) << i;
        EXPECT_EQ(0, strip(i)->GetTriangleCount()) << i;
        EXPECT_NE(nullptr, strip(i)->GetVertices()) << i;
    }
    // The active count of 9 is held at the full vertex count.
    EXPECT_EQ(3, static_cast<NiTriShapeDynamicData*>(stream.GetTopLevelObject(4))->GetActiveVertexCount());

    // A list shorter than its triangle count promises.
    NiSceneStream shortList;
    ASSERT_TRUE(Load(shortList, TriangleFile(0x0A020000, 2)));
    EXPECT_EQ(nullptr, static_cast<NiTriShapeData*>(shortList.GetTopLevelObject(0))->GetTriList());
}

// The packed colour word rounds each channel as the library's nearest-integer rounding does,
// halves to even, and holds it inside its byte.
TEST(NiGeometryDataTest, PackedColourRoundsLikeNearestInteger)
{
    // Steps of 1/510 are half a colour step, so odd values of i land on or next to the halves,
    // where rounding is decided. The range runs past both ends to reach the clamping, and the
    // nudge tests either side of each point.
    for (int i = -20; i <= 2 * 255 + 20; ++i)
        for (const float nudge : {0.0f, 1e-4f, -1e-4f})
        {
            const float value = float(i) / 510.0f + nudge;
            const float rounded = std::nearbyint(value * 255.0f);
            // Written as "not above 0" so that a NaN, for which comparisons are false, would also
            // give 0.
            const std::uint32_t expected = !(rounded > 0.0f) ? 0u : rounded >= 255.0f ? 255u : std::uint32_t(rounded);
            // Red occupies bits 16 to 23.
            ASSERT_EQ(NiTriShapeDynamicData::PackColour(NiColorA(value, 0, 0, 0)), expected << 16) << value;
        }
    // The bytes are alpha, red, green, blue from the top. NaN gives 00, 1.0 gives FF, 0.5 * 255 =
    // 127.5 rounds to the even 128 or 80, and -0.1 gives 00.
    EXPECT_EQ(NiTriShapeDynamicData::PackColour(NiColorA(1.0f, 0.5f, -0.1f, std::nanf(""))), 0x00FF8000u);
    // 2.0 is held at FF, 1/255 gives 01, and 0.9961 * 255 is about 254.006, which gives FE.
    EXPECT_EQ(NiTriShapeDynamicData::PackColour(NiColorA(2.0f, 1.0f / 255.0f, 0.9961f, 1.0f)), 0xFFFF01FEu);
}

// Packed writes widen one change range, held inside the packed vertices; data without colours
// cannot be packed; a save writes the packed vertices, not the stale arrays.
TEST(NiGeometryDataTest, PackedVerticesTrackTheirChangesAndAreSaved)
{
    NiRefPtr<NiTriShapeDynamicData> bare = new NiTriShapeDynamicData(
        3, NewArray(kTriangle), nullptr, nullptr, nullptr, 0, 0, 1, NewArray<std::uint16_t>({0, 1, 2}), 3, 1);
    EXPECT_FALSE(bare->KeepPacked());
    // After a refusal there is no packed array, so callers have to test the result before writing
    // through the pointer.
    EXPECT_EQ(bare->GetPackedVertices(), nullptr);

    struct Case
    {
        const char* name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> marks;
        std::uint16_t first, end;
    };
    // Marks are pairs of first and count, while the result is a first and an end one past the
    // last. Writes at 4 and at 1 give 1 to 5, which also takes in the untouched vertices 2 and 3.
    // A count of 100 from vertex 5 stops at 6.
    const Case cases[] = {
        {"one write", {{1, 2}}, 1, 3},
        {"writes widen the range", {{4, 1}, {1, 1}}, 1, 5},
        {"held inside the vertices", {{5, 100}}, 5, 6},
        {"an empty or outside write changes nothing", {{2, 0}, {9, 1}}, 0, 0},
    };
    for (const Case& c : cases)
    {
        NiRefPtr<NiTriShapeDynamicData> data = new NiTriShapeDynamicData(
            6, NewArray(std::vector<NiPoint3>(6)), nullptr, NewArray(std::vector<NiColorA>(6)),
            NewArray(std::vector<NiFloatPair>(6)), 1, 0, 1, NewArray<std::uint16_t>({0, 1, 2}), 6, 1);
        ASSERT_TRUE(data->KeepPacked()) << c.name;
        // A new layout goes up whole.
        EXPECT_EQ(data->GetPackedChangeEnd(), 6) << c.name;
        // The range only widens, so the full range left by KeepPacked must be cleared or it would
        // swallow the marks under test. The change marks are cleared for the same reason.
        data->ClearPackedChanges();
        data->ClearChangeMarks();
        for (const auto& [first, count] : c.marks)
            data->MarkPackedChanged(first, count);
        EXPECT_EQ(data->GetPackedChangeFirst(), c.first) << c.name;
        EXPECT_EQ(data->GetPackedChangeEnd(), c.end) << c.name;
        // A write that changes nothing must not mark the data either, or the renderer would be
        // told of a change with an empty range.
        EXPECT_EQ(data->GetDirtyFlags() != 0, c.first != c.end) << c.name;
    }

    NiRefPtr<NiTriShapeDynamicData> data = new NiTriShapeDynamicData(
        3, NewArray(kTriangle), nullptr, NewArray(std::vector<NiColorA>(3)), NewArray(std::vector<NiFloatPair>(3)),
        1, 0, 1, NewArray<std::uint16_t>({0, 1, 2}), 3, 1);
    ASSERT_TRUE(data->KeepPacked());
    // Just the packed vertex is written. The separate position array still holds (0, 1, 0) for
    // vertex 2, so a save from that array would be noticed below.
    data->GetPackedVertices()[2] = {7.0f, 8.0f, 9.0f, 0xFF0000FFu, 0.5f, 0.25f};
    data->MarkPackedChanged(2, 1);
    NiRefPtr<NiTriShapeDynamicData> loaded = RoundTrip<NiTriShapeDynamicData>(data);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetVertices()[2], NiPoint3(7.0f, 8.0f, 9.0f));
    // 0xFF0000FF is full alpha and full blue, so it unpacks to (0, 0, 1, 1).
    EXPECT_EQ(loaded->GetColors()[2], NiColorA(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(loaded->GetTextures()[2], NiFloatPair(0.5f, 0.25f));
    // Packing is a state of the running object and is not restored by a load, so KeepPacked has to
    // be called again.
    EXPECT_EQ(loaded->GetPackedVertices(), nullptr);
}

TEST(NiGeometryDataTest, GroupedArraysRoundTrip)
{
    // Strip indices of odd length leave the next object's floats unaligned in the block:
    // they are allocated apart, and everything still reads and writes the same.
    NiRefPtr<NiTriStripsData> strips = Strips({5}, {0, 1, 2, 3, 4}, 5);
    NiRefPtr<NiTriShapeData> shape = MakeTriangles(kTriangle, {0, 1, 2});
    NiRefPtr<NiObjectGroup> group = new NiObjectGroup(0);
    strips->SetGroup(group);
    shape->SetGroup(group);
    const std::vector<std::uint8_t> bytes = niftest::SaveToBytes({strips, shape});
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    // Checked first, since two objects without a group would also pass the equality on the next
    // line.
    ASSERT_NE(nullptr, stream.GetTopLevelObject(0)->GetGroup());
    EXPECT_EQ(stream.GetTopLevelObject(0)->GetGroup(), stream.GetTopLevelObject(1)->GetGroup());
    EXPECT_TRUE(stream.GetTopLevelObject(0)->IsEqual(strips));
    EXPECT_TRUE(stream.GetTopLevelObject(1)->IsEqual(shape));
    EXPECT_EQ(bytes, niftest::SaveToBytes({stream.GetTopLevelObject(0), stream.GetTopLevelObject(1)}));
}

TEST(NiGeometryDataTest, ScreenElementsRebuildIntoFans)
{
    NiRefPtr<NiScreenGeometryData> data = new NiScreenGeometryData(true);
    // The corners run from (10, 20) to (10 + 30, 20 + 40), which is why vertex 2 is expected at
    // (40, 60).
    data->AddRectangle(10, 20, 30, 40, nullptr, nullptr, 0);
    data->AddElement(3, NewArray<NiFloatPair>({{0, 0}, {1, 0}, {0, 1}}),
                     NewArray<NiColorA>({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}), nullptr, 0);
    // Fewer than three vertices add no triangles.
    data->AddElement(2, NewArray<NiFloatPair>({{5, 5}, {6, 6}}), nullptr, nullptr, 0);
    // Elements are turned into vertices and triangles here. The counts are 4 + 3 + 2 = 9 vertices
    // and 2 + 1 + 0 = 3 triangles.
    data->Rebuild();
    EXPECT_EQ(9, data->GetVertexCount());
    EXPECT_EQ(9, data->GetActiveVertexCount());
    EXPECT_EQ(3, data->GetTriangleCount());
    using T = std::vector<std::uint16_t>;
    EXPECT_EQ((T{0, 1, 2}), Triangle(*data, 0));
    // A fan shares its first vertex, so the rectangle gives {0, 1, 2} and {0, 2, 3}. The next
    // element starts its own fan at vertex 4.
    EXPECT_EQ((T{0, 2, 3}), Triangle(*data, 1));
    EXPECT_EQ((T{4, 5, 6}), Triangle(*data, 2));
    EXPECT_EQ(9u, IndexData(*data).second);
    EXPECT_EQ(NiPoint3(40, 60, 0), data->GetVertices()[2]);
    // The rectangle brought no colours, but another element did, so the array exists and the
    // rectangle's part is filled with zeros.
    EXPECT_EQ(NiColorA(0, 0, 0, 0), data->GetColors()[0]);
    EXPECT_EQ(NiColorA(0, 1, 0, 1), data->GetColors()[5]);
    EXPECT_EQ(NiGeometryData::DIRTY_MASK, data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK);

    // Removing an element keeps the arrays and lowers the active count.
    const NiPoint3* positions = data->GetVertices();
    // The remaining elements have 3 + 2 = 5 vertices. They move to the front of the arrays, so the
    // triangle that was {4, 5, 6} becomes {0, 1, 2}.
    data->RemoveElement(0);
    data->Rebuild();
    EXPECT_EQ(9, data->GetVertexCount());
    EXPECT_EQ(5, data->GetActiveVertexCount());
    EXPECT_EQ(positions, data->GetVertices());
    EXPECT_EQ((T{0, 1, 2}), Triangle(*data, 0));
    EXPECT_EQ(1, data->GetTriangleCount());

    // Fractions of the render target without pixel accuracy.
    NiRefPtr<RecordingRenderer> renderer = new RecordingRenderer;
    data->SetPixelAccurate(false);
    // The element is still found in slot 1 after slot 0 was emptied, although its vertices now
    // come first. The edit takes effect at the next Rebuild.
    data->GetElement(1)->m_pkPositions[1] = NiFloatPair(0.5f, 0.25f);
    data->Rebuild();
    EXPECT_EQ(NiPoint3(320, 120, 0), data->GetVertices()[1]);
}

TEST(NiGeometryDataTest, ScreenDataKeepsItsEmptySlots)
{
    NiRefPtr<NiScreenGeometryData> data = new NiScreenGeometryData(true);
    data->AddRectangle(0, 0, 1, 1, nullptr, NewArray<NiFloatPair>({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1);
    data->AddRectangle(1, 1, 1, 1, nullptr, nullptr, 0);
    data->AddElement(3, NewArray<NiFloatPair>({{0, 0}, {1, 0}, {0, 1}}), nullptr, nullptr, 0);
    // The middle slot is emptied and not closed up, so the third element keeps its number 2. After
    // loading there must again be three slots with two elements.
    data->RemoveElement(1);
    data->Rebuild();
    std::vector<std::uint8_t> bytes;
    NiRefPtr<NiScreenGeometryData> loaded = RoundTrip<NiScreenGeometryData>(data, &bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(3u, loaded->GetElementSlotCount());
    EXPECT_EQ(2u, loaded->GetElementCount());
    EXPECT_EQ(nullptr, loaded->GetElement(1));
    EXPECT_TRUE(loaded->IsEqual(data));
    // Equal bytes show that the empty slot is written back as such and not squeezed out on the
    // second save.
    EXPECT_EQ(bytes, niftest::SaveToBytes(loaded));
}
} // namespace nigeometrydatatest
