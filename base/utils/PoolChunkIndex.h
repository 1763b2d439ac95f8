#pragma once
// Finds the chunk of a size class that holds a pointer in constant time: a hash table
// from the address of each chunk's memory to the chunk's place in the class's array.
//
// Addresses are grouped in granules of the largest power of two not above the chunk
// length, so that no two chunks start in one granule and the chunk holding a pointer
// starts in the pointer's granule or one of the two before it.
#include <cstdint>

class PoolChunkIndex
{
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    explicit PoolChunkIndex(std::uint32_t chunkBytes) noexcept;
    ~PoolChunkIndex();
    PoolChunkIndex(const PoolChunkIndex&) = delete;
    PoolChunkIndex& operator=(const PoolChunkIndex&) = delete;

    // Room for count chunks without growing; false when the memory for it is missing.
    bool Reserve(std::uint32_t count) noexcept;
    // Gives back what count chunks do not need.
    void ShrinkTo(std::uint32_t count) noexcept;

    // memory must not be indexed yet, and there must be room for it.
    void Insert(const void* memory, std::uint32_t chunk) noexcept;
    // memory must be indexed.
    void Move(const void* memory, std::uint32_t chunk) noexcept;
    void Erase(const void* memory) noexcept;

    // The chunk whose memory holds p, or kNone.
    std::uint32_t Find(const void* p) const noexcept;

private:
    struct Slot
    {
        std::uintptr_t memory; // 0: free
        std::uint32_t chunk;
    };

    std::uintptr_t Granule(std::uintptr_t address) const noexcept { return address >> m_shift; }
    std::uint32_t Home(std::uintptr_t granule) const noexcept;
    // The slot that holds memory, or the free slot where it would go.
    std::uint32_t Locate(std::uintptr_t memory) const noexcept;
    bool Rehash(std::uint32_t capacity) noexcept;

    Slot* m_slots = nullptr;
    std::uint32_t m_capacity = 0; // a power of two, or 0
    std::uint32_t m_count = 0;
    std::uint32_t m_shift;
    std::uint32_t m_chunkBytes;
};
