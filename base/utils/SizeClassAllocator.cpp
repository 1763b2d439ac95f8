/*
 * Serves blocks from an array of chunk records and keeps the records, the address index and the
 * bit set in step. Allocate tries the last used chunk, then the wholly free one, then the first
 * set bit, and adds a chunk when these fail. Deallocate finds the owner and, when a second chunk
 * becomes wholly free, gives one of the two back. The chunk roles are array positions, so code
 * that moves or drops a record must also correct them.
 */
#include "base/utils/SizeClassAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
// For a 4096-byte page, 64-byte blocks give 64 per chunk, 8-byte blocks are cut from 512 to 255,
// and 1024-byte blocks are raised from 4 to 8, making the chunk larger than the page.
std::uint8_t BlocksPerChunkFor(std::uint32_t blockSize, std::uint32_t pageSize)
{
    // The free list's indices are one byte wide.
    return static_cast<std::uint8_t>(std::clamp<std::uint32_t>(pageSize / blockSize, 8, 255));
}

std::uint32_t WordsFor(std::uint32_t chunks)
{
    return (chunks + 63) / 64;
}
} // namespace

// The block count is computed again for m_index because that member is declared, and so
// initialised, before m_blocksPerChunk.
SizeClassAllocator::SizeClassAllocator(std::uint32_t blockSize, std::uint32_t pageSize) noexcept
    : m_index(blockSize * BlocksPerChunkFor(blockSize, pageSize)), m_blockSize(blockSize),
      m_blocksPerChunk(BlocksPerChunkFor(blockSize, pageSize))
{
    m_chunkBytes = m_blockSize * m_blocksPerChunk;
}

SizeClassAllocator::~SizeClassAllocator()
{
    // PoolChunk has no destructor, so each chunk's memory must be released before the array goes.
    for (std::uint32_t i = 0; i < m_count; ++i)
        m_chunks[i].Release();
    std::free(m_chunks);
    std::free(m_hasFree);
}

std::size_t SizeClassAllocator::FreeBlocks() const noexcept
{
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < m_count; ++i)
        total += m_chunks[i].FreeBlocks();
    return total;
}

void SizeClassAllocator::MarkFree(std::uint32_t i, bool hasFreeBlock) noexcept
{
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (hasFreeBlock)
        m_hasFree[i / 64] |= bit;
    else
        m_hasFree[i / 64] &= ~bit;
}

// Lowest position wins: if word 0 is zero and the lowest set bit of word 1 is 3, the result is 67.
// The zero test is needed because the bit count is undefined for 0.
std::uint32_t SizeClassAllocator::FirstWithFreeBlock() const noexcept
{
    const std::uint32_t words = WordsFor(m_count);
    for (std::uint32_t w = 0; w < words; ++w)
        if (m_hasFree[w])
            return w * 64 + static_cast<std::uint32_t>(__builtin_ctzll(m_hasFree[w]));
    return kNone;
}

void* SizeClassAllocator::Allocate() noexcept
{
    if (m_allocChunk != kNone && m_chunks[m_allocChunk].HasFreeBlock())
    {
        // This chunk is about to lose a block, so it stops being the wholly free one.
        if (m_allocChunk == m_empty)
            m_empty = kNone;
    }
    else if (m_empty != kNone)
    {
        m_allocChunk = m_empty;
        m_empty = kNone;
    }
    else
    {
        std::uint32_t i = FirstWithFreeBlock();
        if (i == kNone)
        {
            if (!AddChunk())
                return nullptr;
            i = m_count - 1;
            m_releaseChunk = 0;
        }
        m_allocChunk = i;
    }
    PoolChunk& chunk = m_chunks[m_allocChunk];
    void* block = chunk.Allocate(m_blockSize);
    if (!chunk.HasFreeBlock())
        MarkFree(m_allocChunk, false);
    return block;
}

bool SizeClassAllocator::AddChunk() noexcept
{
    if (m_count == m_capacity)
    {
        const std::uint32_t capacity = m_count ? m_count * 2 : 8;
        void* grown = std::realloc(m_chunks, sizeof(PoolChunk) * capacity);
        if (!grown)
            return false;
        m_chunks = static_cast<PoolChunk*>(grown);
        const std::uint32_t oldWords = WordsFor(m_capacity);
        const std::uint32_t words = WordsFor(capacity);
        void* bits = std::realloc(m_hasFree, sizeof(std::uint64_t) * words);
        if (!bits)
            return false;
        m_hasFree = static_cast<std::uint64_t*>(bits);
        std::memset(m_hasFree + oldWords, 0, sizeof(std::uint64_t) * (words - oldWords));
        // Raised only once both arrays have grown; if the second realloc fails, the longer chunk
        // array is kept under the old capacity and the next call tries again.
        m_capacity = capacity;
    }
    // Room in the index is secured before the chunk's memory is taken, so Insert below cannot fail
    // and nothing has to be undone.
    if (!m_index.Reserve(m_count + 1))
        return false;
    PoolChunk chunk;
    if (!chunk.Init(m_blockSize, m_blocksPerChunk))
        return false;
    m_index.Insert(chunk.Memory(), m_count);
    MarkFree(m_count, true);
    m_chunks[m_count++] = chunk;
    return true;
}

std::uint32_t SizeClassAllocator::FindChunk(const void* p) const noexcept
{
    // Releases tend to land in the chunk of the previous one.
    if (m_releaseChunk < m_count && m_chunks[m_releaseChunk].Holds(p, m_chunkBytes))
        return m_releaseChunk;
    return m_index.Find(p);
}

// The role positions are not touched here; callers correct them.
void SizeClassAllocator::SwapChunks(std::uint32_t a, std::uint32_t b) noexcept
{
    std::swap(m_chunks[a], m_chunks[b]);
    m_index.Move(m_chunks[a].Memory(), a);
    m_index.Move(m_chunks[b].Memory(), b);
    MarkFree(a, m_chunks[a].HasFreeBlock());
    MarkFree(b, m_chunks[b].HasFreeBlock());
}

void SizeClassAllocator::RemoveLastChunk() noexcept
{
    PoolChunk& last = m_chunks[m_count - 1];
    // The index entry is found by the memory address, which Release sets to null, so Erase comes
    // first.
    m_index.Erase(last.Memory());
    MarkFree(m_count - 1, false);
    last.Release();
    --m_count;
}

void SizeClassAllocator::Deallocate(void* p) noexcept
{
    const std::uint32_t found = FindChunk(p);
    if (found == kNone)
        return;
    m_releaseChunk = found;
    PoolChunk& chunk = m_chunks[found];
    // Tested before the block goes back: only a full chunk has its bit clear.
    if (!chunk.HasFreeBlock())
        MarkFree(found, true);
    chunk.Deallocate(p, m_blockSize);
    if (chunk.FreeBlocks() != m_blocksPerChunk)
        return;

    // Keep at most one wholly free chunk; the one given back is always the last record.
    if (m_empty != kNone)
    {
        // Example: chunk 1 is empty, chunk 0 has just become empty and the last is 4. Records 1
        // and 4 are swapped, the empty one is dropped from position 4, and chunk 0 becomes
        // m_empty. If the release was in chunk 4 itself, that one is dropped and chunk 1 stays.
        const std::uint32_t last = m_count - 1;
        if (m_releaseChunk == last)
            m_releaseChunk = m_empty;
        else if (m_empty != last)
            SwapChunks(m_empty, last);
        if (m_allocChunk == last || m_allocChunk == kNone || !m_chunks[m_allocChunk].HasFreeBlock())
            m_allocChunk = m_releaseChunk;
        RemoveLastChunk();
    }
    m_empty = m_releaseChunk;
}

bool SizeClassAllocator::ReleaseEmptyChunk() noexcept
{
    if (m_empty == kNone)
        return false;
    const std::uint32_t last = m_count - 1;
    if (m_empty != last)
        SwapChunks(m_empty, last);
    RemoveLastChunk();
    if (m_count == 0)
    {
        m_allocChunk = kNone;
        m_releaseChunk = kNone;
    }
    else
    {
        // The old last record now sits where the empty chunk was.
        if (m_releaseChunk == m_empty)
            m_releaseChunk = 0;
        else if (m_releaseChunk == last)
            m_releaseChunk = m_empty;
        // With last 4 and empty 1, an allocation chunk of 4 becomes 1, following its record, while
        // 1 becomes 3, the new last record.
        if (m_allocChunk == m_empty)
            m_allocChunk = m_count - 1;
        else if (m_allocChunk == last)
            m_allocChunk = m_empty;
    }
    m_empty = kNone;
    return true;
}

bool SizeClassAllocator::ShrinkToFit() noexcept
{
    if (m_capacity == m_count)
        return false;
    m_index.ShrinkTo(m_count);
    if (m_count == 0)
    {
        // Null pointers and zero capacity make the next AddChunk start afresh, as realloc on null
        // allocates.
        std::free(m_chunks);
        std::free(m_hasFree);
        m_chunks = nullptr;
        m_hasFree = nullptr;
    }
    else if (void* shrunk = std::realloc(m_chunks, sizeof(PoolChunk) * m_count))
    {
        m_chunks = static_cast<PoolChunk*>(shrunk);
        // If this realloc fails, the old, larger bit set stays in use.
        if (void* bits = std::realloc(m_hasFree, sizeof(std::uint64_t) * WordsFor(m_count)))
            m_hasFree = static_cast<std::uint64_t*>(bits);
    }
    else
    {
        return false;
    }
    m_capacity = m_count;
    return true;
}
