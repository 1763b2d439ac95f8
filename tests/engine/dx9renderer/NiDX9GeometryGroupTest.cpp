/*
 * Checks how geometry groups hand out vertex buffer space, and how the index and vertex buffer
 * managers build, reuse and lock buffers. A test asks the manager for a group, describes a vertex
 * layout in a record, then allocates streams and compares buffer identity, offset, base vertex and
 * lock flags. Buffer lifetime is watched by taking an extra reference first: when the final
 * Release returns 0, nobody else was still holding the buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiScreenPolygon.h"
#include "RendererTestSupport.h"

namespace
{
class Groups : public testing::Test
{
protected:
    void SetUp() override
    {
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        renderer = rendertest::Create(rendertest::Arguments());
        // A failed assertion here makes gtest skip the test body but still run TearDown, where
        // resetting a null manager does nothing.
        ASSERT_NE(renderer, nullptr);
        device = renderer->GetD3DDevice();
        manager = std::make_unique<NiDX9GeometryGroupManager>(device, renderer->GetVertexBufferManager());
    }
    void TearDown() override
    {
        // The manager was built from the renderer's device and vertex buffer manager, so it goes
        // while the renderer still stands.
        manager.reset();
        renderer = nullptr;
    }

    // A record of the group with one stream of that stride and vertex count.
    static NiDX9GroupData* Record(NiDX9GeometryGroup* group, std::uint32_t stride, std::uint32_t vertices,
                                  std::uint32_t streams = 1)
    {
        // The caller owns the record and deletes it.
        auto* data = new NiDX9GroupData(group);
        // The format has to add up to the stride: 12 bytes are three position floats, 20 add a
        // texture pair of 8, and 24 add a 4-byte colour as well. A stride other than 12 or 20 gets
        // the 24-byte format.
        data->m_uiFVF = stride == 12   ? D3DFVF_XYZ
                        : stride == 20 ? D3DFVF_XYZ | D3DFVF_TEX1
                                       : D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
        data->m_uiVertexCount = vertices;
        data->SetStreamCount(streams);
        for (std::uint32_t& s : data->m_kStrides)
            s = stride;
        return data;
    }

    static std::uint32_t BufferSize(const NiDX9GroupData::Stream* stream)
    {
        D3DVERTEXBUFFER_DESC desc;
        // This is the size of the whole Direct3D buffer, not of the stream's share: in a shared
        // chunk it reads 65,536 even for a stream of 2,400 bytes.
        EXPECT_EQ(stream->m_pkBuffer->GetDesc(&desc), D3D_OK);
        return desc.Size;
    }

    NiRefPtr<NiDX9Renderer> renderer;
    IDirect3DDevice9* device = nullptr;
    std::unique_ptr<NiDX9GeometryGroupManager> manager;
};

std::vector<std::uint16_t> ReadIndices(IDirect3DIndexBuffer9* buffer, std::uint32_t count)
{
    void* data = nullptr;
    // Offset 0 and size 0 lock the whole buffer. The indices are copied out before Unlock, because
    // the pointer is valid only while the lock is held.
    EXPECT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    const auto* indices = static_cast<const std::uint16_t*>(data);
    std::vector<std::uint16_t> result(indices, indices + count);
    buffer->Unlock();
    return result;
}
} // namespace

TEST_F(Groups, SharedPoolCarvesChunksAndGivesThemBack)
{
    NiDX9GeometryGroup* pool = manager->CreateGroup(NiDX9GeometryGroupManager::SHARED_POOL, 0);
    ASSERT_NE(pool, nullptr);
    // At 24 bytes a vertex the three need 2,400, 1,200 and 72,000 bytes, so the first two fit one
    // chunk together and the last exceeds it.
    NiDX9GroupData* first = Record(pool, 24, 100);
    NiDX9GroupData* second = Record(pool, 24, 50);
    NiDX9GroupData* large = Record(pool, 24, 3000);
    ASSERT_NE(pool->AllocateStream(*first, 0), nullptr);
    ASSERT_NE(pool->AllocateStream(*second, 0), nullptr);
    ASSERT_NE(pool->AllocateStream(*large, 0), nullptr);

    // Same layout, one 65,536-byte buffer, one after the other.
    EXPECT_EQ(first->GetStream(0)->m_pkBuffer, second->GetStream(0)->m_pkBuffer);
    EXPECT_EQ(BufferSize(first->GetStream(0)), 65536u);
    EXPECT_EQ(first->m_uiBaseVertexIndex, 0u);
    EXPECT_EQ(second->m_uiBaseVertexIndex, 100u);
    EXPECT_EQ(second->GetStream(0)->m_uiOffset, 2400u);
    // Larger than a chunk: a chunk of exactly its size.
    EXPECT_EQ(BufferSize(large->GetStream(0)), 72000u);

    // Freed space in the middle is not carved again; after the used end it is.
    pool->FreeStream(*first, 0);
    // Ten vertices would fit in the 2,400 bytes just freed, yet the block starts at byte 3,600,
    // after 100 + 50 vertices, which makes its base vertex 150.
    NiDX9GroupData* third = Record(pool, 24, 10);
    ASSERT_NE(pool->AllocateStream(*third, 0), nullptr);
    EXPECT_EQ(third->m_uiBaseVertexIndex, 150u);

    // The last block of a chunk takes its buffer along.
    IDirect3DVertexBuffer9* buffer = third->GetStream(0)->m_pkBuffer;
    buffer->AddRef();
    // With first's stream already given back, second and third hold the chunk's last two blocks,
    // and deleting a record returns its stream.
    delete second;
    delete third;
    EXPECT_EQ(buffer->Release(), 0u);
    delete first;
    delete large;
}

TEST_F(Groups, DynamicBufferAppendsThenDiscardsAndGrows)
{
    NiDX9GeometryGroup* dynamic = manager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC, 0);
    // The dynamic and own-buffer kinds have one group each per manager, so asking again returns
    // the same pointer. A kind the manager does not know, such as 7, yields null.
    EXPECT_EQ(manager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC, 0), dynamic);
    NiDX9GeometryGroup* own = manager->CreateGroup(NiDX9GeometryGroupManager::OWN_BUFFERS, 0);
    EXPECT_EQ(manager->CreateGroup(NiDX9GeometryGroupManager::OWN_BUFFERS, 0), own);
    EXPECT_EQ(manager->CreateGroup(7, 0), nullptr);
    EXPECT_TRUE(dynamic->IsDynamic());
    EXPECT_FALSE(own->IsDynamic());

    // Each step starts from the write position and buffer that the step before left behind, so the
    // order of the table matters.
    struct Step
    {
        std::uint32_t vertices; // of 20 bytes
        std::uint32_t offset;
        std::uint32_t lockFlags;
        std::uint32_t bufferSize;
    };
    // The first two steps take 100 bytes each and leave the position at 200. The third needs
    // 2,000, which would end at 2,200 and past 2,048, so it restarts at 0. Appending uses
    // NOOVERWRITE, a promise not to touch bytes the device may still be reading; restarting uses
    // DISCARD, which lets the driver supply fresh memory.
    const Step steps[] = {
        {5, 0, D3DLOCK_DISCARD, 2048},
        {5, 100, D3DLOCK_NOOVERWRITE, 2048},
        {100, 0, D3DLOCK_DISCARD, 2048}, // the rest is too small: from the start
        {150, 0, D3DLOCK_DISCARD, 3024}, // 3,000 bytes replace the buffer
    };
    for (const Step& step : steps)
    {
        NiDX9GroupData* data = Record(dynamic, 20, step.vertices);
        NiDX9GroupData::Stream* stream = dynamic->AllocateStream(*data, 0);
        ASSERT_NE(stream, nullptr) << step.vertices;
        EXPECT_EQ(stream->m_uiOffset, step.offset) << step.vertices;
        EXPECT_EQ(stream->m_uiLockFlags, step.lockFlags) << step.vertices;
        EXPECT_EQ(BufferSize(stream), step.bufferSize) << step.vertices;
        // The base vertex is the byte offset in units of the stride: offset 100 at 20 bytes is
        // vertex 5.
        EXPECT_EQ(data->m_uiBaseVertexIndex, step.offset / 20) << step.vertices;
        // The record lets go of its stream before it is deleted, so the dynamic buffer stays in
        // place for the next step.
        data->ForgetStreams();
        delete data;
    }
    // Several streams rotate through buffers of their own, always from the start.
    NiDX9GroupData* twoStreams = Record(dynamic, 20, 5, 2);
    ASSERT_NE(dynamic->AllocateStream(*twoStreams, 0), nullptr);
    ASSERT_NE(dynamic->AllocateStream(*twoStreams, 1), nullptr);
    // With separate buffers, discarding for stream 1 cannot throw away what was written for stream
    // 0.
    EXPECT_NE(twoStreams->GetStream(0)->m_pkBuffer, twoStreams->GetStream(1)->m_pkBuffer);
    EXPECT_EQ(twoStreams->GetStream(1)->m_uiLockFlags, D3DLOCK_DISCARD);
    twoStreams->ForgetStreams();
    delete twoStreams;
}

TEST_F(Groups, RecordsAreCountedAndTheLastReleaseFreesTheBuffers)
{
    NiDX9GeometryGroup* dynamic = manager->CreateGroup(NiDX9GeometryGroupManager::DYNAMIC, 0);
    NiPoint3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    NiRefPtr<NiScreenPolygon> owner = new NiScreenPolygon(4, corners, nullptr, nullptr);
    NiScreenPolygon& polygon = *owner;
    NiDX9GroupData* data = manager->CreateScreenPolygonData(dynamic, &polygon, 0);
    ASSERT_NE(data, nullptr);
    // The polygon remembers its record, so a second request returns it and the group still counts
    // one.
    EXPECT_EQ(manager->CreateScreenPolygonData(dynamic, &polygon, 0), data);
    EXPECT_EQ(data->m_ePrimitiveType, D3DPT_TRIANGLEFAN);
    // A fresh record leaves every change mark set, so that the first packing has everything to
    // write.
    EXPECT_EQ(polygon.GetChangeMarks(), 0xFFFF);
    EXPECT_EQ(dynamic->GetRecordCount(), 1u);
    // A group refuses to go while a record still belongs to it; the same call succeeds at the end,
    // once the count is 0.
    EXPECT_FALSE(manager->DestroyGroup(dynamic));

    // The layout is filled in by hand, since nothing is packed here: four bare positions of 12
    // bytes.
    data->m_uiFVF = D3DFVF_XYZ;
    data->m_uiVertexCount = 4;
    data->SetStreamCount(1);
    data->m_kStrides[0] = 12;
    ASSERT_TRUE(renderer->GetVertexBufferManager()->AllocateStream(*data, 0));
    EXPECT_TRUE(data->HasAllStreams());
    IDirect3DVertexBuffer9* buffer = data->GetStream(0)->m_pkBuffer;
    buffer->AddRef();
    manager->ReleaseScreenPolygonData(&polygon);
    EXPECT_EQ(polygon.GetRendererData(), nullptr);
    EXPECT_EQ(dynamic->GetRecordCount(), 0u);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_TRUE(manager->DestroyGroup(dynamic));
}

TEST_F(Groups, SharedIndexListsOfQuadsAndLines)
{
    NiRefPtr<NiDX9IndexBufferManager> indices = renderer->GetIndexBufferManager();
    IDirect3DIndexBuffer9* quads = indices->GetQuadIndexBuffer(2, false, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    ASSERT_NE(quads, nullptr);
    // Quad q uses vertices 4q to 4q + 3 as two triangles sharing the diagonal from its first to
    // its third corner, so the second quad starts at 4.
    EXPECT_EQ(ReadIndices(quads, 12), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // A request for fewer quads is served by the list already built.
    EXPECT_EQ(indices->GetQuadIndexBuffer(1, false, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED), quads);

    // Flag i joins vertex i to the next one, and the last wraps round to 0. Flags 1, 0, 1, 1 give
    // the segments 0-1, 2-3 and 3-0, hence six indices.
    const std::uint8_t flags[4] = {1, 0, 1, 1};
    std::uint32_t count = 0;
    IDirect3DIndexBuffer9* lines = indices->GetLineIndexBuffer(4, flags, count, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(ReadIndices(lines, count), (std::vector<std::uint16_t>{0, 1, 2, 3, 3, 0}));

    const std::uint16_t list[3] = {7, 8, 9};
    // Capacity is counted in bytes: three 16-bit indices make 6. Passing null for the buffer asks
    // for a new one.
    std::uint32_t capacity = 0;
    IDirect3DIndexBuffer9* packed =
        indices->PackBuffer(list, 3, nullptr, capacity, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(capacity, 6u);
    EXPECT_EQ(ReadIndices(packed, 3), (std::vector<std::uint16_t>{7, 8, 9}));
    // Fits: the same buffer comes back.
    EXPECT_EQ(indices->PackBuffer(list, 2, packed, capacity, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED), packed);
    packed->Release();
}

TEST_F(Groups, VertexLockWritesThroughTheShadow)
{
    NiDX9VertexBufferManager* buffers = renderer->GetVertexBufferManager();
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    auto* shadow = static_cast<std::uint8_t*>(buffers->LockVertexBuffer(buffer, 16, 8, 0));
    ASSERT_NE(shadow, nullptr);
    // The pointer stands for the start of the locked range, so this is byte 16 of the buffer.
    shadow[0] = 42;
    EXPECT_TRUE(buffers->UnlockVertexBuffer(buffer));
    // A plain lock copies the contents in; discard does not.
    shadow = static_cast<std::uint8_t*>(buffers->LockVertexBuffer(buffer, 16, 8, 0));
    EXPECT_EQ(shadow[0], 42);
    EXPECT_TRUE(buffers->UnlockVertexBuffer(buffer));
    // An unlock with no lock outstanding reports failure.
    EXPECT_FALSE(buffers->UnlockVertexBuffer(buffer));
    buffer->Release();
}
