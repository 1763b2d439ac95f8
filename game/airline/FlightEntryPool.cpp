/*
 * Hands out flight entries from fixed-size blocks and takes them back by address. Each block keeps
 * a bit per live slot, a list of freed slots and a count of used ones, and m_ByAddress leads from
 * an entry to its block. No block before m_uFirstOpen has room, so Allocate starts there. Free
 * keeps the block itself; Clear releases them all, and every entry pointer with them.
 */
#include "game/airline/FlightEntryPool.h"

#include <new>

FlightEntry_t* FlightEntryPool::Construct(std::size_t block, uint32 slot)
{
    Block& owner = *m_Blocks[block];
    owner.m_uLive |= uint64(1) << slot;
    return new (owner.Slot(slot)) FlightEntry_t();
}

FlightEntry_t* FlightEntryPool::Allocate()
{
    // A freed slot in any block comes before an unused one, in block order.
    for (std::size_t i = m_uFirstOpen; i < m_Blocks.size(); ++i)
    {
        Block& block = *m_Blocks[i];
        if (!block.m_Freed.empty())
        {
            const uint32 slot = block.m_Freed.front();
            block.m_Freed.erase(block.m_Freed.begin());
            return Construct(i, slot);
        }
    }
    for (std::size_t i = m_uFirstOpen; i < m_Blocks.size(); ++i)
        if (m_Blocks[i]->m_uUsed < kBlockSlots)
        {
            // The first loop found no freed slot from the old start on, so the blocks passed over
            // are full and later searches can skip them.
            m_uFirstOpen = i;
            return Construct(i, m_Blocks[i]->m_uUsed++);
        }
    m_Blocks.push_back(std::make_unique<Block>());
    m_ByAddress.emplace(m_Blocks.back()->m_Storage, m_Blocks.size() - 1);
    m_uFirstOpen = m_Blocks.size() - 1;
    m_Blocks.back()->m_uUsed = 1;
    return Construct(m_Blocks.size() - 1, 0);
}

void FlightEntryPool::Free(FlightEntry_t* entry)
{
    if (!entry)
        return;
    // This finds the first block that starts after the entry, so the one before it is the only
    // possible owner.
    auto found = m_ByAddress.upper_bound(entry);
    if (found == m_ByAddress.begin())
        return;
    --found;
    const std::size_t index = found->second;
    Block& block = *m_Blocks[index];
    const std::ptrdiff_t slot = entry - block.Slot(0);
    // Turns away a pointer past the block, one not at the start of a slot, and a slot already
    // freed.
    if (slot < 0 || slot >= std::ptrdiff_t(kBlockSlots) || block.Slot(uint32(slot)) != entry ||
        !(block.m_uLive & (uint64(1) << slot)))
        return;
    block.m_uLive &= ~(uint64(1) << slot);
    // With 5 slots used, freeing slot 4 lowers the count to 4, while freeing slot 2 puts it on the
    // list.
    if (uint32(slot) + 1 == block.m_uUsed)
        --block.m_uUsed;
    else
        block.m_Freed.push_back(uint8(slot));
    entry->~FlightEntry_t();
    if (index < m_uFirstOpen)
        m_uFirstOpen = index;
}

void FlightEntryPool::Clear()
{
    for (const std::unique_ptr<Block>& block : m_Blocks)
        for (uint32 slot = 0; slot < kBlockSlots; ++slot)
            if (block->m_uLive & (uint64(1) << slot))
                block->Slot(slot)->~FlightEntry_t();
    m_Blocks.clear();
    m_ByAddress.clear();
    m_uFirstOpen = 0;
}
