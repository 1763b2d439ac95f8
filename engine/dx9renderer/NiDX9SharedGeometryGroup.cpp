/*
 * Packs the vertex streams of static geometry into large managed vertex buffers. A record's vertex
 * layout selects a pool, and AllocateStream carves a byte range from the end of a chunk in that
 * pool, creating a chunk when none has room. FreeStream returns the range and destroys a chunk
 * once its last block is gone. Pools own their chunks, while the list by free space and the stream
 * records merely point to them, so a chunk has to leave that list before it is destroyed.
 */
#include "engine/dx9renderer/NiDX9SharedGeometryGroup.h"

#include <algorithm>

namespace
{
// Above this many free bytes a chunk that was just carved stays open for more.
constexpr std::uint32_t kKeepOpenBytes = 128;
} // namespace

// Blocks are byte ranges in the buffer. usedEnd is the highest end of a live block, and freeBytes
// is the size less the live blocks, so it can exceed the room after usedEnd when there are holes.
struct NiDX9SharedGeometryGroup::Chunk
{
    struct Block
    {
        std::uint32_t offset;
        std::uint32_t size;
    };
    d3d9::UniquePtr<IDirect3DVertexBuffer9> buffer;
    std::uint32_t size = 0;
    std::uint32_t usedEnd = 0;
    std::uint32_t freeBytes = 0;
    std::vector<Block> blocks;
    Pool* pool = nullptr;
    bool listed = false;
};

// byFreeSpace holds borrowed pointers sorted by ascending freeBytes; nearly full chunks are in
// chunks but not in it.
struct NiDX9SharedGeometryGroup::Pool
{
    std::uint32_t usage = 0;
    std::uint32_t fvf = 0;
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<Chunk*> byFreeSpace;
};

// A stream's private word: its chunk and the stream record itself.
namespace
{
struct Placement
{
    // Chunk is a private nested type that cannot be named in this namespace, hence the untyped
    // pointer.
    void* chunk;
    NiDX9GroupData::Stream stream;
};
} // namespace

NiDX9SharedGeometryGroup::NiDX9SharedGeometryGroup(std::uint32_t chunkSize) : m_uiChunkSize(chunkSize) {}

// Defined here because destroying the pool map needs the complete Pool type, which the header
// merely declares.
NiDX9SharedGeometryGroup::~NiDX9SharedGeometryGroup() = default;

// Destroys the chunks along with the buffers. Streams still handed out keep pointers to them, so
// FreeStream must not be called for such a stream afterwards.
void NiDX9SharedGeometryGroup::ReleaseAllBuffers()
{
    m_kPools.clear();
}

NiDX9SharedGeometryGroup::Pool& NiDX9SharedGeometryGroup::FindPool(const NiDX9GroupData& data)
{
    const std::uint32_t stride = data.m_kStrides.empty() ? 0 : data.m_kStrides[0];
    // With no FVF code the stride identifies the layout, marked by the top bit: stride 32 gives
    // 0x80000020, or 0xC0000020 with software vertex processing.
    std::uint32_t key = data.m_uiFVF ? data.m_uiFVF : (stride | 0x80000000u);
    if (data.m_bSoftwareVP)
        key |= 0x40000000u;
    std::unique_ptr<Pool>& pool = m_kPools[key];
    if (!pool)
    {
        pool = std::make_unique<Pool>();
        pool->usage = D3DUSAGE_WRITEONLY | (data.m_bSoftwareVP ? D3DUSAGE_SOFTWAREPROCESSING : 0u);
        pool->fvf = data.m_uiFVF;
    }
    return *pool;
}

void NiDX9SharedGeometryGroup::Enlist(Pool& pool, Chunk& chunk)
{
    // Enlisting again moves the chunk to its new place. Delist finds it by address, so it works
    // even though freeBytes has already changed and the old position no longer fits the order.
    if (chunk.listed)
        Delist(pool, chunk);
    auto at = std::upper_bound(pool.byFreeSpace.begin(), pool.byFreeSpace.end(), chunk.freeBytes,
                               [](std::uint32_t bytes, const Chunk* other) { return bytes < other->freeBytes; });
    pool.byFreeSpace.insert(at, &chunk);
    chunk.listed = true;
}

void NiDX9SharedGeometryGroup::Delist(Pool& pool, Chunk& chunk)
{
    std::erase(pool.byFreeSpace, &chunk);
    chunk.listed = false;
}

NiDX9GroupData::Stream* NiDX9SharedGeometryGroup::AllocateStream(NiDX9GroupData& data, std::uint32_t index)
{
    if (index >= data.GetStreamCount())
        return nullptr;
    Pool& pool = FindPool(data);
    const std::uint32_t size = data.m_kStrides[index] * data.m_uiVertexCount;
    if (size == 0)
        return nullptr;

    // The space is carved after the used end, so a chunk must have room there; the holes
    // freed before it are counted in its free bytes but cannot take a block.
    Chunk* chunk = nullptr;
    // Records with several streams take a new chunk per stream. They share one
    // m_uiBaseVertexIndex, and a new chunk starts at offset 0, so each stream gives the same base
    // of 0. For a single stream the ascending order makes the first fit the tightest one.
    if (data.GetStreamCount() == 1)
        for (Chunk* candidate : pool.byFreeSpace)
            if (candidate->freeBytes >= size && candidate->size - candidate->usedEnd >= size)
            {
                chunk = candidate;
                break;
            }
    if (chunk)
        Delist(pool, *chunk);
    else
    {
        // A record larger than the usual chunk gets a buffer of exactly its own size.
        const std::uint32_t chunkSize = std::max(m_uiChunkSize, size);
        IDirect3DVertexBuffer9* buffer = CreateBuffer(chunkSize, pool.usage, pool.fvf, D3DPOOL_MANAGED);
        if (!buffer)
            return nullptr;
        auto created = std::make_unique<Chunk>();
        created->buffer.reset(buffer);
        created->size = chunkSize;
        created->freeBytes = chunkSize;
        created->pool = &pool;
        chunk = created.get();
        pool.chunks.push_back(std::move(created));
    }

    // The stream record lives inside the placement, and its private pointer leads back there, so
    // FreeStream can release both with one delete.
    auto* placement = new Placement{chunk, {}};
    NiDX9GroupData::Stream& stream = placement->stream;
    stream.m_pvGroupPrivate = placement;
    stream.m_pkBuffer = chunk->buffer.get();
    stream.m_uiOffset = chunk->usedEnd;
    stream.m_uiSize = size;
    chunk->blocks.push_back({chunk->usedEnd, size});
    // With 65,536-byte chunks and records of 1000 vertices at 32 bytes, the first lies at offset
    // 0, the second at 32000, leaving 1536 bytes; a third needs a new chunk.
    chunk->usedEnd += size;
    chunk->freeBytes -= size;
    if (chunk->freeBytes > kKeepOpenBytes)
        Enlist(pool, *chunk);
    // Converts the byte offset into a vertex number for drawing: offset 32000 with stride 32 gives
    // 1000.
    data.m_uiBaseVertexIndex = stream.m_uiOffset / data.m_kStrides[index];
    data.SetStream(index, &stream);
    return &stream;
}

void NiDX9SharedGeometryGroup::FreeStream(NiDX9GroupData& data, std::uint32_t index)
{
    NiDX9GroupData::Stream* stream = data.GetStream(index);
    if (!stream)
        return;
    data.SetStream(index, nullptr);
    auto* placement = static_cast<Placement*>(stream->m_pvGroupPrivate);
    auto* chunk = static_cast<Chunk*>(placement->chunk);
    // Read before the delete, because the stream is part of the placement.
    const std::uint32_t offset = stream->m_uiOffset;
    delete placement;

    auto block = std::find_if(chunk->blocks.begin(), chunk->blocks.end(),
                              [offset](const Chunk::Block& b) { return b.offset == offset; });
    if (block == chunk->blocks.end())
        return;
    const std::uint32_t blockSize = block->size;
    const bool wasLast = block->offset + block->size == chunk->usedEnd;
    chunk->blocks.erase(block);
    if (wasLast)
    {
        // The end falls back to the highest remaining block, which also recovers holes before it.
        // With blocks at 0-1000, 1000-3000 and 3000-3500, freeing the middle one leaves the end at
        // 3500; freeing the last then drops it to 1000.
        chunk->usedEnd = 0;
        for (const Chunk::Block& b : chunk->blocks)
            chunk->usedEnd = std::max(chunk->usedEnd, b.offset + b.size);
    }
    chunk->freeBytes += blockSize;

    Pool& pool = *chunk->pool;
    if (chunk->blocks.empty())
    {
        // Delisting comes first: the erase below destroys the chunk and its buffer, and the list
        // would keep a dangling pointer.
        Delist(pool, *chunk);
        std::erase_if(pool.chunks, [chunk](const std::unique_ptr<Chunk>& c) { return c.get() == chunk; });
        return;
    }
    // Also brings back a chunk that had been left off the list as nearly full.
    Enlist(pool, *chunk);
}
