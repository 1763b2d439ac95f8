#pragma once
// The store behind the flight plans' entries: blocks of 64 slots, freed slots reused before
// fresh ones, so that adding and removing flights seldom allocates. Blocks are released
// only all at once.
#include <map>
#include <memory>

#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"

class FlightEntryPool
{
public:
    static constexpr uint32 kBlockSlots = 64;

    FlightEntryPool() = default;
    ~FlightEntryPool() { Clear(); }
    FlightEntryPool(const FlightEntryPool&) = delete;
    FlightEntryPool& operator=(const FlightEntryPool&) = delete;

    // An empty entry: the first block's oldest freed slot, else the first unused one.
    FlightEntry_t* Allocate();
    // An entry of no block, or one already freed, is ignored.
    void Free(FlightEntry_t* entry);
    // Every live entry destroyed and every block released.
    void Clear();
    std::size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    struct Block
    {
        alignas(FlightEntry_t) unsigned char m_Storage[kBlockSlots * sizeof(FlightEntry_t)];
        STDvector<uint8> m_Freed; // oldest first
        uint64 m_uLive = 0;
        uint32 m_uUsed = 0;
        FlightEntry_t* Slot(uint32 index) { return reinterpret_cast<FlightEntry_t*>(m_Storage) + index; }
    };
    FlightEntry_t* Construct(std::size_t block, uint32 slot);

    STDvector<std::unique_ptr<Block>> m_Blocks;
    // Block start address -> block index, to find an entry's block without a walk.
    std::map<const void*, std::size_t> m_ByAddress;
    // The lowest block that may still give a slot; every block below it is full without a freed slot.
    std::size_t m_uFirstOpen = 0;
};
