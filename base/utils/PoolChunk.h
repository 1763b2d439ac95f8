#pragma once
// One chunk of a pool size class: a run of equal blocks from the global allocator. The
// free blocks form a list through their first byte, which holds the index of the next
// free block, so blocks carry no header.
#include <cstdint>

class PoolChunk
{
public:
    // Takes the chunk's memory from the global allocator; false when there is none.
    bool Init(std::uint32_t blockSize, std::uint8_t blocks) noexcept;
    // Gives the chunk's memory back to the global allocator.
    void Release() noexcept;

    // The chunk must have a free block.
    void* Allocate(std::uint32_t blockSize) noexcept
    {
        std::uint8_t* block = m_memory + m_firstFree * blockSize;
        m_firstFree = *block;
        --m_freeBlocks;
        return block;
    }
    // p must be a block of this chunk.
    void Deallocate(void* p, std::uint32_t blockSize) noexcept
    {
        auto* block = static_cast<std::uint8_t*>(p);
        *block = m_firstFree;
        ++m_freeBlocks;
        m_firstFree = static_cast<std::uint8_t>((block - m_memory) / blockSize);
    }
    bool Holds(const void* p, std::uint32_t chunkBytes) const noexcept
    {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        const auto begin = reinterpret_cast<std::uintptr_t>(m_memory);
        return address >= begin && address - begin < chunkBytes;
    }

    bool HasFreeBlock() const noexcept { return m_freeBlocks != 0; }
    std::uint8_t FreeBlocks() const noexcept { return m_freeBlocks; }
    std::uint8_t FirstFree() const noexcept { return m_firstFree; }
    const void* Memory() const noexcept { return m_memory; }

private:
    std::uint8_t* m_memory = nullptr;
    std::uint8_t m_firstFree = 0;
    std::uint8_t m_freeBlocks = 0;
};
