#pragma once
// The blocks of one size of the small-block pool, in chunks. It remembers the chunk that
// served the last allocation, the chunk that took the last release and the one chunk
// whose blocks are all free (at most one is kept), so that the common cases touch a
// single chunk. The other cases look up indexes instead of walking the chunks: the chunk
// that holds a released pointer by its address, the first chunk with a free block in a
// bit set.
#include <cstddef>
#include <cstdint>

#include "base/utils/PoolChunk.h"
#include "base/utils/PoolChunkIndex.h"

class SizeClassAllocator
{
public:
    SizeClassAllocator(std::uint32_t blockSize, std::uint32_t pageSize) noexcept;
    ~SizeClassAllocator();
    SizeClassAllocator(const SizeClassAllocator&) = delete;
    SizeClassAllocator& operator=(const SizeClassAllocator&) = delete;

    // A free block, or null when no chunk could be made.
    void* Allocate() noexcept;
    // A pointer that lies in no chunk is ignored.
    void Deallocate(void* p) noexcept;
    // Gives the wholly free chunk back; true when there was one.
    bool ReleaseEmptyChunk() noexcept;
    // Shrinks the chunk array to its size; true when that freed memory.
    bool ShrinkToFit() noexcept;

    std::uint32_t BlockSize() const noexcept { return m_blockSize; }
    std::uint32_t BlocksPerChunk() const noexcept { return m_blocksPerChunk; }
    std::size_t ChunkCount() const noexcept { return m_count; }
    std::size_t ChunkCapacity() const noexcept { return m_capacity; }
    std::size_t FreeBlocks() const noexcept;
    bool HasEmptyChunk() const noexcept { return m_empty != kNone; }

    // Inspection: the chunk records in array order, and the three chunk roles (kNone
    // when a role has no chunk).
    static constexpr std::uint32_t kNone = PoolChunkIndex::kNone;
    const PoolChunk& Chunk(std::size_t i) const noexcept { return m_chunks[i]; }
    std::uint32_t AllocationChunk() const noexcept { return m_allocChunk; }
    std::uint32_t ReleaseChunk() const noexcept { return m_releaseChunk; }
    std::uint32_t EmptyChunk() const noexcept { return m_empty; }

private:
    bool AddChunk() noexcept;
    std::uint32_t FindChunk(const void* p) const noexcept;
    // The first chunk with a free block, or kNone.
    std::uint32_t FirstWithFreeBlock() const noexcept;
    void MarkFree(std::uint32_t i, bool hasFreeBlock) noexcept;
    // Exchanges two chunk records, their index entries and their bits.
    void SwapChunks(std::uint32_t a, std::uint32_t b) noexcept;
    // Frees the last chunk's memory and drops it from the array.
    void RemoveLastChunk() noexcept;

    PoolChunk* m_chunks = nullptr;
    std::uint64_t* m_hasFree = nullptr; // bit i: chunk i has a free block
    PoolChunkIndex m_index;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_blockSize;
    std::uint32_t m_chunkBytes;
    std::uint8_t m_blocksPerChunk;
    std::uint32_t m_allocChunk = kNone;
    std::uint32_t m_releaseChunk = kNone;
    std::uint32_t m_empty = kNone;
};
