#include "base/utils/PoolChunkIndex.h"

#include <bit>
#include <cstdlib>

namespace
{
constexpr std::uint32_t kSmallest = 16;

// At most half full, so that probe runs stay short.
std::uint32_t CapacityFor(std::uint32_t count)
{
    const std::uint32_t wanted = count * 2;
    return wanted <= kSmallest ? kSmallest : std::bit_ceil(wanted);
}
} // namespace

PoolChunkIndex::PoolChunkIndex(std::uint32_t chunkBytes) noexcept
    : m_shift(static_cast<std::uint32_t>(std::bit_width(chunkBytes) - 1)), m_chunkBytes(chunkBytes)
{
}

PoolChunkIndex::~PoolChunkIndex()
{
    std::free(m_slots);
}

std::uint32_t PoolChunkIndex::Home(std::uintptr_t granule) const noexcept
{
    const auto mixed = static_cast<std::uint64_t>(granule) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32) & (m_capacity - 1);
}

std::uint32_t PoolChunkIndex::Locate(std::uintptr_t memory) const noexcept
{
    std::uint32_t i = Home(Granule(memory));
    while (m_slots[i].memory != 0 && m_slots[i].memory != memory)
        i = (i + 1) & (m_capacity - 1);
    return i;
}

bool PoolChunkIndex::Rehash(std::uint32_t capacity) noexcept
{
    auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (!slots)
        return false;
    Slot* old = m_slots;
    const std::uint32_t oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    for (std::uint32_t i = 0; i < oldCapacity; ++i)
        if (old[i].memory != 0)
            m_slots[Locate(old[i].memory)] = old[i];
    std::free(old);
    return true;
}

bool PoolChunkIndex::Reserve(std::uint32_t count) noexcept
{
    const std::uint32_t capacity = CapacityFor(count);
    return capacity <= m_capacity || Rehash(capacity);
}

void PoolChunkIndex::ShrinkTo(std::uint32_t count) noexcept
{
    if (count == 0 && m_count == 0)
    {
        std::free(m_slots);
        m_slots = nullptr;
        m_capacity = 0;
        return;
    }
    const std::uint32_t capacity = CapacityFor(count > m_count ? count : m_count);
    if (capacity < m_capacity)
        Rehash(capacity); // a failure keeps the larger table, which still works
}

void PoolChunkIndex::Insert(const void* memory, std::uint32_t chunk) noexcept
{
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    m_slots[Locate(address)] = Slot{address, chunk};
    ++m_count;
}

void PoolChunkIndex::Move(const void* memory, std::uint32_t chunk) noexcept
{
    m_slots[Locate(reinterpret_cast<std::uintptr_t>(memory))].chunk = chunk;
}

void PoolChunkIndex::Erase(const void* memory) noexcept
{
    std::uint32_t hole = Locate(reinterpret_cast<std::uintptr_t>(memory));
    if (m_slots[hole].memory == 0)
        return;
    --m_count;
    // Shift later members of the probe run back, so that no search stops early at the hole.
    const std::uint32_t mask = m_capacity - 1;
    for (std::uint32_t i = (hole + 1) & mask; m_slots[i].memory != 0; i = (i + 1) & mask)
    {
        const std::uint32_t home = Home(Granule(m_slots[i].memory));
        // The slot may fill the hole when its home does not lie in (hole, i].
        if (((i - home) & mask) >= ((i - hole) & mask))
        {
            m_slots[hole] = m_slots[i];
            hole = i;
        }
    }
    m_slots[hole].memory = 0;
}

std::uint32_t PoolChunkIndex::Find(const void* p) const noexcept
{
    if (m_count == 0)
        return kNone;
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t granule = Granule(address);
    const std::uint32_t mask = m_capacity - 1;
    // The owner starts at most one chunk length before p: in p's granule or one of the two
    // before it. Each granule holds the start of one chunk at most.
    for (std::uintptr_t back = 0; back < 3 && back <= granule; ++back)
    {
        const std::uintptr_t wanted = granule - back;
        for (std::uint32_t i = Home(wanted); m_slots[i].memory != 0; i = (i + 1) & mask)
        {
            const std::uintptr_t memory = m_slots[i].memory;
            if (Granule(memory) != wanted)
                continue;
            if (address >= memory && address - memory < m_chunkBytes)
                return m_slots[i].chunk;
            break;
        }
    }
    return kNone;
}
