#include "base/utils/SizeClassAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace
{
std::uint8_t BlocksPerChunkFor(std::uint32_t blockSize, std::uint32_t pageSize)
{
    // The free list's indices are one byte wide.
    return static_cast<std::uint8_t>(std::clamp<std::uint32_t>(pageSize / blockSize, 8, 255));
}
} // namespace

SizeClassAllocator::SizeClassAllocator(std::uint32_t blockSize, std::uint32_t pageSize) noexcept
    : m_blockSize(blockSize), m_blocksPerChunk(BlocksPerChunkFor(blockSize, pageSize))
{
    m_chunkBytes = m_blockSize * m_blocksPerChunk;
}

SizeClassAllocator::~SizeClassAllocator()
{
    for (std::uint32_t i = 0; i < m_count; ++i)
        m_chunks[i].Release();
    std::free(m_chunks);
}

std::size_t SizeClassAllocator::FreeBlocks() const noexcept
{
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < m_count; ++i)
        total += m_chunks[i].FreeBlocks();
    return total;
}

void* SizeClassAllocator::Allocate() noexcept
{
    if (m_allocChunk != kNone && m_chunks[m_allocChunk].HasFreeBlock())
    {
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
        std::uint32_t i = 0;
        while (i < m_count && !m_chunks[i].HasFreeBlock())
            ++i;
        if (i == m_count)
        {
            if (!AddChunk())
                return nullptr;
            m_releaseChunk = 0;
        }
        m_allocChunk = i;
    }
    return m_chunks[m_allocChunk].Allocate(m_blockSize);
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
        m_capacity = capacity;
    }
    PoolChunk chunk;
    if (!chunk.Init(m_blockSize, m_blocksPerChunk))
        return false;
    m_chunks[m_count++] = chunk;
    return true;
}

std::uint32_t SizeClassAllocator::FindChunk(const void* p) const noexcept
{
    if (m_count == 0)
        return kNone;
    // Releases tend to land near the previous one: search outwards from it.
    const std::uint32_t start = m_releaseChunk < m_count ? m_releaseChunk : 0;
    std::int64_t down = start;
    std::uint32_t up = start + 1;
    while (down >= 0 || up < m_count)
    {
        if (down >= 0)
        {
            if (m_chunks[down].Holds(p, m_chunkBytes))
                return static_cast<std::uint32_t>(down);
            --down;
        }
        if (up < m_count)
        {
            if (m_chunks[up].Holds(p, m_chunkBytes))
                return up;
            ++up;
        }
    }
    return kNone;
}

void SizeClassAllocator::RemoveLastChunk() noexcept
{
    m_chunks[m_count - 1].Release();
    --m_count;
}

void SizeClassAllocator::Deallocate(void* p) noexcept
{
    const std::uint32_t found = FindChunk(p);
    if (found == kNone)
        return;
    m_releaseChunk = found;
    PoolChunk& chunk = m_chunks[found];
    chunk.Deallocate(p, m_blockSize);
    if (chunk.FreeBlocks() != m_blocksPerChunk)
        return;

    // Keep at most one wholly free chunk; the one given back is always the last record.
    if (m_empty != kNone)
    {
        const std::uint32_t last = m_count - 1;
        if (m_releaseChunk == last)
            m_releaseChunk = m_empty;
        else if (m_empty != last)
            std::swap(m_chunks[m_empty], m_chunks[last]);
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
        std::swap(m_chunks[m_empty], m_chunks[last]);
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
    if (m_count == 0)
    {
        std::free(m_chunks);
        m_chunks = nullptr;
    }
    else if (void* shrunk = std::realloc(m_chunks, sizeof(PoolChunk) * m_count))
    {
        m_chunks = static_cast<PoolChunk*>(shrunk);
    }
    else
    {
        return false;
    }
    m_capacity = m_count;
    return true;
}
