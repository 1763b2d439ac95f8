/*
 * Allocates a chunk's memory and links its blocks in index order, so the first allocation takes
 * block 0.
 */
#include "base/utils/PoolChunk.h"

#include <new>

bool PoolChunk::Init(std::uint32_t blockSize, std::uint8_t blocks) noexcept
{
    m_memory = static_cast<std::uint8_t*>(::operator new (std::size_t{blockSize} * blocks, std::nothrow));
    if (!m_memory)
        return false;
    // With 8 blocks the last one links to 8, past the end; Allocate requires a free block, so that
    // link is not followed.
    for (std::uint32_t i = 0; i < blocks; ++i)
        m_memory[i * blockSize] = static_cast<std::uint8_t>(i + 1);
    m_firstFree = 0;
    m_freeBlocks = blocks;
    return true;
}

void PoolChunk::Release() noexcept
{
    ::operator delete(m_memory);
    m_memory = nullptr;
    m_freeBlocks = 0;
}
