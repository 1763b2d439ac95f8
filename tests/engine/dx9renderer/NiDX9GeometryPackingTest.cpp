/*
 * Checks the formats and bytes that shapes, skin partitions, screen textures and screen polygons
 * take when packed for Direct3D 9, and the life of the group records that describe them. Given a
 * destination, packing writes into that array, which the tests then compare at fixed offsets;
 * given null, it allocates and fills a stream of the record. The recording renderer keeps a
 * transcript of device calls, and taking it empties it, so each count covers just the calls made
 * since the previous take.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "RendererTestSupport.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStripsData.h"

namespace nidx9geometrypackingtest
{
using testsupport::RecordingRenderer;

namespace
{
// Puts the values in a new heap array that is released with delete[], as the partition test does
// when it swaps its weights.
template <class T> T* Copy(const std::vector<T>& values)
{
    return rendertest::NewArray(values);
}

// A triangle list of count vertices along x, with what was asked for.
NiRefPtr<NiTriShapeData> Shape(std::uint16_t count, bool normals, bool colors, std::uint16_t sets)
{
    std::vector<NiPoint3> positions, normalArray;
    std::vector<NiColorA> colorArray;
    std::vector<NiFloatPair> uvs;
    for (std::uint16_t i = 0; i < count; ++i)
    {
        // Vertex i sits at (i, 1, 2), so the first float of a packed position tells which source
        // vertex it came from.
        positions.emplace_back(float(i), 1.0f, 2.0f);
        normalArray.emplace_back(0.0f, 0.0f, 1.0f);
        colorArray.emplace_back(1.0f, 0.5f, 0.0f, 1.0f);
    }
    // Texture sets lie one after another, each holding a pair for every vertex. The pair is (set,
    // vertex), so a mix-up of either shows in the values.
    for (std::uint16_t s = 0; s < sets; ++s)
        for (std::uint16_t i = 0; i < count; ++i)
            uvs.emplace_back(float(s), float(i));
    // One triangle will do whatever the count, because these tests look at vertices and records,
    // not at the index list.
    return new NiTriShapeData(count, Copy(positions), normals ? Copy(normalArray) : nullptr,
                              colors ? Copy(colorArray) : nullptr, sets ? Copy(uvs) : nullptr, sets, 0, 1,
                              Copy<std::uint16_t>({0, 1, 2}));
}

std::vector<float> Floats(const std::uint8_t* bytes, std::size_t count)
{
    std::vector<float> values(count);
    // Copying avoids reading floats through a byte pointer, which would break the aliasing rules
    // and could be misaligned.
    std::memcpy(values.data(), bytes, count * sizeof(float));
    return values;
}

// Reads a packed colour as one 32-bit value, which is 0xAARRGGBB on a little-endian machine.
std::uint32_t Word(const std::uint8_t* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// The bytes a stream's buffer holds now.
std::vector<std::uint8_t> Contents(const NiDX9GroupData::Stream& stream)
{
    void* data = nullptr;
    // Locks just the stream's own range, so in a shared buffer the neighbours' bytes are left out.
    EXPECT_EQ(stream.m_pkBuffer->Lock(stream.m_uiOffset, stream.m_uiSize, &data, D3DLOCK_READONLY), D3D_OK);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::vector<std::uint8_t> result(bytes, bytes + stream.m_uiSize);
    stream.m_pkBuffer->Unlock();
    return result;
}

std::size_t CountCalls(const std::vector<std::string>& lines, const std::string& call)
{
    // A line counts when it begins with the call's name, so "Lock" matches any call whose name
    // starts that way.
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(call, 0) == 0; });
}
} // namespace

TEST(VertexPacking, FormatFollowsTheDataAndTheDevice)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9VertexBufferManager* buffers = r.Get()->GetVertexBufferManager();
    // Before a device tells it otherwise a vertex holds two sets.
    NiRefPtr<NiDX9VertexBufferManager> fresh = new NiDX9VertexBufferManager(nullptr);

    // The bone count alone is set here; it is enough to bring blend weights into the format. The
    // other partition keeps its default count and stands for one without weights.
    NiSkinPartition::Partition weighted;
    weighted.m_usBonesPerVertex = 4;
    NiSkinPartition::Partition unweighted;
    struct Case
    {
        const char* name;
        NiRefPtr<NiTriShapeData> data;
        const NiSkinPartition::Partition* partition;
        NiDX9VertexBufferManager* manager;
        std::uint32_t fvf;
        std::uint32_t stride;
        std::uint32_t textureOffset;
    };
    // Strides add up as position 12, blend weights 12, normal 12, colour 4 and 8 per texture set.
    // "Every member" is 12 + 12 + 4 + 2 x 8 = 44 with texture at 28; the weighted case is also 44,
    // but its texture starts at 12 + 12 + 12 = 36. Four sets cut to two give 12 + 16 = 28.
    const Case cases[] = {
        {"no texture sets still get one", Shape(3, false, false, 0), nullptr, buffers, D3DFVF_XYZ | D3DFVF_TEX1, 20,
         12},
        {"every member", Shape(3, true, true, 2), nullptr, buffers,
         D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2, 44, 28},
        {"sets beyond the device's textures", Shape(3, false, false, 4), nullptr, fresh, D3DFVF_XYZ | D3DFVF_TEX2, 28,
         12},
        {"a weighted partition adds three blend weights", Shape(3, true, false, 1), &weighted, buffers,
         D3DFVF_XYZB3 | D3DFVF_NORMAL | D3DFVF_TEX1, 44, 36},
        {"a partition without weights", Shape(3, false, false, 1), &unweighted, buffers, D3DFVF_XYZ | D3DFVF_TEX1, 20,
         12},
    };
    for (const Case& c : cases)
    {
        const NiDX9VertexBufferManager::VertexFormat format = c.manager->GetVertexFormat(*c.data, c.partition);
        EXPECT_EQ(format.m_uiFVF, c.fvf) << c.name;
        EXPECT_EQ(format.m_uiStride, c.stride) << c.name;
        EXPECT_EQ(format.m_uiTextureOffset, c.textureOffset) << c.name;
    }
}

TEST(VertexPacking, GeometryWritesOnlyTheMarkedMembers)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9VertexBufferManager* buffers = r.Get()->GetVertexBufferManager();
    NiRefPtr<NiTriShapeData> data = Shape(2, true, true, 1);
    data->GetColors()[1] = NiColorA(1.5f, -0.2f, 0.25f, 1.0f); // out of range: kept in its byte
    // A record without a group and a stream on the stack suffice, because the vertices go to the
    // array below instead of a buffer.
    NiDX9GroupData record(nullptr);
    NiDX9GroupData::Stream stream;
    record.SetStreamCount(1);
    record.SetStream(0, &stream);
    // Each vertex takes 12 + 12 + 4 + 8 = 36 bytes. The 0xAB filler shows which bytes packing left
    // alone.
    std::vector<std::uint8_t> out(2 * 36, 0xAB);

    ASSERT_NE(buffers->PackGeometry(*data, nullptr, NiGeometryData::COLOR_MASK, record, out.data()), nullptr);
    EXPECT_EQ(record.m_uiFVF, std::uint32_t(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    EXPECT_EQ(record.m_kStrides[0], 36u);
    EXPECT_EQ(out[0], 0xAB) << "positions were not marked";
    // The colour follows position and normal at offset 24. Its green of 0.5 becomes 127.5, rounded
    // to 0x80.
    EXPECT_EQ(Word(&out[24]), 0xFFFF8000u);
    // Red 1.5 is held at 0xFF, green -0.2 at 0x00, and blue 0.25 becomes 63.75, rounded to 0x40.
    // Without the limits a channel would spill into its neighbours.
    EXPECT_EQ(Word(&out[36 + 24]), 0xFFFF0040u);

    ASSERT_NE(buffers->PackGeometry(*data, nullptr, NiGeometryData::DIRTY_MASK, record, out.data()), nullptr);
    // The second vertex starts at byte 36: position (1, 1, 2), then normal (0, 0, 1).
    EXPECT_EQ(Floats(&out[36], 6), (std::vector<float>{1, 1, 2, 0, 0, 1}));
    EXPECT_EQ(Floats(&out[36 + 28], 2), (std::vector<float>{0, 1}));
}

TEST(VertexPacking, StreamsAreReusedUnlessTheDataIsVolatile)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9VertexBufferManager* buffers = r.Get()->GetVertexBufferManager();
    NiDX9GeometryGroupManager* groups = r.Get()->GetGeometryGroupManager();
    {
        // The inner scope makes the shape die before the record count is read at the end.
        NiRefPtr<NiTriShapeData> data = Shape(3, false, false, 1);
        NiDX9GroupData* record = groups->CreateGeometryData(r.Get()->GetStaticGroup(), data, nullptr, 0);
        ASSERT_NE(record, nullptr);
        // Drops the calls made so far, so that the count below sees buffers created by packing
        // alone.
        r.TakeTranscript();
        const NiDX9GroupData::Stream* stream = buffers->PackGeometry(*data, nullptr, 0, *record, nullptr);
        ASSERT_NE(stream, nullptr);
        // A new stream is written whole, whatever the marks said.
        const std::vector<std::uint8_t> bytes = Contents(*stream);
        ASSERT_EQ(bytes.size(), 60u);
        // Vertex 2 starts at 2 x 20 = 40 and holds position (2, 1, 2) and texture pair (0, 2),
        // although no member was marked.
        EXPECT_EQ(Floats(&bytes[40], 5), (std::vector<float>{2, 1, 2, 0, 2}));
        buffers->PackGeometry(*data, nullptr, NiGeometryData::VERTEX_MASK, *record, nullptr);
        // One creation for two packings: the second wrote into the stream made by the first.
        EXPECT_EQ(CountCalls(r.TakeTranscript(), "CreateVertexBuffer"), 1u);

        // From here each packing takes a new buffer, so two packings show two creations.
        data->SetConsistency(NiGeometryData::VOLATILE);
        buffers->PackGeometry(*data, nullptr, NiGeometryData::VERTEX_MASK, *record, nullptr);
        buffers->PackGeometry(*data, nullptr, NiGeometryData::VERTEX_MASK, *record, nullptr);
        EXPECT_EQ(CountCalls(r.TakeTranscript(), "CreateVertexBuffer"), 2u);
    }
    // The data's end released its record and the record's buffer.
    EXPECT_EQ(r.Get()->GetStaticGroup()->GetRecordCount(), 0u);
}

TEST(VertexPacking, PartitionsScreenTexturesAndScreenPolygons)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9VertexBufferManager* buffers = r.Get()->GetVertexBufferManager();
    NiRefPtr<NiTriShapeData> data = Shape(3, false, false, 0);
    NiDX9GroupData record(nullptr);
    NiDX9GroupData::Stream stream;
    record.SetStreamCount(1);
    record.SetStream(0, &stream);

    // Through the vertex map; of two weights per vertex the device derives the second.
    NiSkinPartition::Partition partition;
    // Partition vertex 0 is shape vertex 2 and partition vertex 1 is shape vertex 0. The weights
    // are in partition order, two for each vertex.
    partition.m_usVertices = 2;
    partition.m_usBonesPerVertex = 2;
    partition.m_pusVertexMap = Copy<std::uint16_t>({2, 0});
    partition.m_pfWeights = Copy<float>({0.25f, 0.75f, 1.0f, 0.0f});
    // Position 12, three weight slots 12 and one texture pair 8 make 32 bytes, the pair being
    // present even though the shape has no texture sets.
    std::vector<std::uint8_t> out(2 * 32, 0);
    ASSERT_NE(buffers->PackSkinPartition(*data, partition, NiGeometryData::DIRTY_MASK, record, out.data()), nullptr);
    EXPECT_EQ(record.m_uiFVF, std::uint32_t(D3DFVF_XYZB3 | D3DFVF_TEX1));
    // For the first vertex 0.25 is stored, its partner 0.75 is left out, and the two spare weight
    // slots hold 0.
    EXPECT_EQ(Floats(&out[0], 6), (std::vector<float>{2, 1, 2, 0.25f, 0, 0}));
    EXPECT_EQ(Floats(&out[32], 6), (std::vector<float>{0, 1, 2, 1, 0, 0}));
    // Three weights fit whole.
    partition.m_usBonesPerVertex = 3;
    // The partition holds its weights by plain pointer, so the old array is freed by hand before a
    // new one takes its place.
    delete[] partition.m_pfWeights;
    partition.m_pfWeights = Copy<float>({0.5f, 0.25f, 0.25f, 1.0f, 0.0f, 0.0f});
    // The position mark is enough to have the blend weights written again; they have no mark of
    // their own in this call.
    buffers->PackSkinPartition(*data, partition, NiGeometryData::VERTEX_MASK, record, out.data());
    EXPECT_EQ(Floats(&out[12], 3), (std::vector<float>{0.5f, 0.25f, 0.25f}));

    // Pixels at depth 0, w 1; colour and texture members only when given.
    const float pixels[4] = {10, 20, 30, 40};
    const NiFloatPair uvs[2] = {{0, 1}, {1, 0}};
    // A transformed vertex has four floats, x, y, depth and w, so with one texture pair the stride
    // is 16 + 8 = 24.
    std::vector<std::uint8_t> screen(2 * 24, 0);
    ASSERT_NE(buffers->PackScreenTexture(2, pixels, nullptr, uvs, 0xFF, record, screen.data()), nullptr);
    EXPECT_EQ(record.m_uiFVF, std::uint32_t(D3DFVF_XYZRHW | D3DFVF_TEX1));
    EXPECT_EQ(record.m_kStrides[0], 24u);
    EXPECT_EQ(Floats(&screen[24], 6), (std::vector<float>{30, 40, 0, 1, 1, 0}));

    // Screen fractions pushed to near + range x z.
    const NiPoint3 corners[3] = {{0.5f, 0.25f, 0}, {1, 1, 0.5f}, {0, 0, 1}};
    const NiColorA colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    NiRefPtr<NiScreenPolygon> polygon = new NiScreenPolygon(3, corners, nullptr, colors);
    std::vector<std::uint8_t> polygonOut(3 * 16, 0);
    ASSERT_NE(buffers->PackScreenPolygon(*polygon, 1.0f, 9.0f, 0xFF, record, polygonOut.data()), nullptr);
    EXPECT_EQ(record.m_uiFVF, std::uint32_t(D3DFVF_XYZ | D3DFVF_DIFFUSE));
    // Corner 1 has z 0.5, so its depth is 1 + 9 x 0.5 = 5.5, and its x and y of 1 are multiplied
    // by that depth. A perspective divide then brings them back to the same screen fraction.
    EXPECT_EQ(Floats(&polygonOut[16], 3), (std::vector<float>{5.5f, 5.5f, 5.5f}));
    // The colour follows the 12-byte position; opaque green packs to 0xFF00FF00.
    EXPECT_EQ(Word(&polygonOut[16 + 12]), 0xFF00FF00u);
}

TEST(VertexPacking, LockOutsideTheBufferIsRefused)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(r.Device().CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    r.TakeTranscript();
    // The range would end at 68 in a buffer of 64 bytes.
    EXPECT_EQ(r.Get()->GetVertexBufferManager()->LockVertexBuffer(buffer, 60, 8, 0), nullptr);
    // In 32 bits this offset plus 32 wraps round to 16, which would pass a check on the plain sum.
    EXPECT_EQ(r.Get()->GetVertexBufferManager()->LockVertexBuffer(buffer, 0xFFFFFFF0u, 32, 0), nullptr);
    // Both requests are turned down before any lock reaches the device.
    EXPECT_EQ(CountCalls(r.TakeTranscript(), "Lock"), 0u);
    buffer->Release();
}

TEST(GeometryRecords, SharedChunkTypesPartitionsAndTheLastRelease)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9VertexBufferManager* buffers = r.Get()->GetVertexBufferManager();
    NiDX9GeometryGroupManager* groups = r.Get()->GetGeometryGroupManager();
    NiDX9GeometryGroup* pool = groups->CreateGroup(NiDX9GeometryGroupManager::SHARED_POOL, 0);
    ASSERT_NE(pool, nullptr);

    // Two shapes of one layout share one 65,536-byte chunk.
    NiRefPtr<NiTriShapeData> first = Shape(10, true, false, 1);
    NiRefPtr<NiTriShapeData> second = Shape(20, true, false, 1);
    NiDX9GroupData* a = groups->CreateGeometryData(pool, first, nullptr, 0x12);
    NiDX9GroupData* b = groups->CreateGeometryData(pool, second, nullptr, 0);
    ASSERT_TRUE(a && b);
    // The second request finds the record the shape already has. Its flags of 0 do not replace the
    // 0x12 given first, as the flags checked below show.
    EXPECT_EQ(groups->CreateGeometryData(pool, first, nullptr, 0), a);
    EXPECT_EQ(a->m_ePrimitiveType, D3DPT_TRIANGLELIST);
    // The shift binds tighter than the bitwise or, so this is the number of texture sets, 1, in
    // its own field beside the normals bit and the caller's flags.
    EXPECT_EQ(a->m_uiFlags, 0x12u | NiDX9GroupData::HAS_NORMALS | 1u << NiDX9GroupData::TEXTURE_SET_SHIFT);
    ASSERT_NE(buffers->PackGeometry(*first, nullptr, 0, *a, nullptr), nullptr);
    ASSERT_NE(buffers->PackGeometry(*second, nullptr, 0, *b, nullptr), nullptr);
    IDirect3DVertexBuffer9* chunk = a->GetStream(0)->m_pkBuffer;
    EXPECT_EQ(b->GetStream(0)->m_pkBuffer, chunk);
    D3DVERTEXBUFFER_DESC desc;
    ASSERT_EQ(chunk->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Size, 65536u);
    EXPECT_EQ(a->m_uiBaseVertexIndex, 0u);
    // The first shape took ten vertices, so the second begins at vertex 10.
    EXPECT_EQ(b->m_uiBaseVertexIndex, 10u);

    // The chunk lives while one record does; the last release frees it.
    chunk->AddRef();
    // Dropping the last reference ends the shape, which releases its record; the chunk stays
    // because the second record still has a block in it.
    first = nullptr;
    EXPECT_EQ(pool->GetRecordCount(), 1u);
    second = nullptr;
    EXPECT_EQ(pool->GetRecordCount(), 0u);
    EXPECT_EQ(chunk->Release(), 0u);

    // Strips draw as strips; the dynamic group makes its data volatile.
    NiRefPtr<NiTriStripsData> strips =
        new NiTriStripsData(3, Copy<NiPoint3>({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), nullptr, nullptr, nullptr, 0, 0, 1, 1,
                            Copy<std::uint16_t>({3}), Copy<std::uint16_t>({0, 1, 2}));
    NiDX9GroupData* stripRecord = groups->CreateGeometryData(r.Get()->GetDynamicGroup(), strips, nullptr, 0);
    ASSERT_NE(stripRecord, nullptr);
    EXPECT_EQ(stripRecord->m_ePrimitiveType, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(strips->GetConsistency(), NiGeometryData::VOLATILE);
    // A new record starts with all its change bits set.
    EXPECT_EQ(stripRecord->m_uiFlags & NiDX9GroupData::CHANGE_MASK, NiDX9GroupData::CHANGE_MASK);
}

TEST(GeometryRecords, HardwareSkinningGivesEachPartitionARecord)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9GeometryGroupManager* groups = r.Get()->GetGeometryGroupManager();
    ASSERT_TRUE(groups->GetHardwareSkinning());
    NiRefPtr<NiTriShapeData> data = Shape(3, false, false, 1);
    auto* bones = new NiSkinData::BoneData[1];
    NiRefPtr<NiSkinInstance> skin = new NiSkinInstance(new NiSkinData(1, bones, NiPlacement()), nullptr, nullptr);
    auto* parts = new NiSkinPartition::Partition[2];
    // A strip count above 0 makes this partition draw as strips, while the first keeps its
    // defaults.
    parts[1].m_usStrips = 1;
    NiRefPtr<NiSkinPartition> partitions = new NiSkinPartition;
    // The test goes on reading the records through parts, which still points at the array handed
    // over here.
    partitions->SetPartitions(2, parts);
    skin->SetSkinPartition(partitions);

    NiDX9GeometryGroup* group = r.Get()->GetStaticGroup();
    NiDX9GroupData* record = groups->CreateGeometryData(group, data, skin, 0);
    ASSERT_NE(record, nullptr);
    // With a skin the records hang on the partitions, not on the shape. The first partition's
    // record is returned to stand for the whole.
    EXPECT_EQ(record, parts[0].m_pvRendererData);
    EXPECT_EQ(data->GetRendererData(), nullptr);
    ASSERT_NE(parts[1].m_pvRendererData, nullptr);
    EXPECT_EQ(static_cast<NiDX9GroupData*>(parts[1].m_pvRendererData)->m_ePrimitiveType, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(groups->CreateGeometryData(group, data, skin, 0), record);
    // The repeated request added nothing: there is still one record for each of the two
    // partitions.
    EXPECT_EQ(group->GetRecordCount(), 2u);

    // The skin must be passed here too, since the records are reached through its partitions.
    groups->ReleaseGeometryData(data, skin);
    EXPECT_EQ(parts[0].m_pvRendererData, nullptr);
    EXPECT_EQ(parts[1].m_pvRendererData, nullptr);
    EXPECT_EQ(group->GetRecordCount(), 0u);
}
} // namespace nidx9geometrypackingtest
