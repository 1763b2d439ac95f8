#pragma once
// The blocks of one size of the small-block pool, in chunks. It remembers the chunk that
// served the last allocation, the chunk that took the last release and the one chunk
// whose blocks are all free (at most one is kept), so that the common cases touch a
// single chunk.
#include <cstddef>
#include <cstdint>

#include "base/utils/PoolChunk.h"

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

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    bool AddChunk() noexcept;
    std::uint32_t FindChunk(const void* p) const noexcept;
    // Frees the last chunk's memory and drops it from the array.
    void RemoveLastChunk() noexcept;

    PoolChunk* m_chunks = nullptr;
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_blockSize;
    std::uint32_t m_chunkBytes;
    std::uint8_t m_blocksPerChunk;
    std::uint32_t m_allocChunk = kNone;
    std::uint32_t m_releaseChunk = kNone;
    std::uint32_t m_empty = kNone;
};
