/*
 * Lends out records from blocks that the pool owns, with m_kFree listing those not in use. Take
 * pops the last free record and grows the pool when there is none; Return puts one back. Records
 * stay at their address until the pool is destroyed, so none may be used after that.
 */
#include "engine/input/NiActionDataPool.h"

#include <algorithm>

NiActionDataPool::~NiActionDataPool()
{
    // Unlink iteratively so that a long chain does not recurse deeply.
    while (m_pkBlocks)
        m_pkBlocks = std::move(m_pkBlocks->next);
}

std::size_t NiActionDataPool::GetCapacity() const
{
    std::size_t total = 0;
    for (const Block* block = m_pkBlocks.get(); block; block = block->next.get())
        total += block->size;
    return total;
}

std::size_t NiActionDataPool::AddUnique(NiActionData* record)
{
    // This search makes a second Return of the same record harmless, at a cost that rises with the
    // number of free records.
    const auto found = std::find(m_kFree.begin(), m_kFree.end(), record);
    if (found != m_kFree.end())
        return std::size_t(found - m_kFree.begin());
    if (m_kFree.size() == m_kFree.capacity())
        m_kFree.reserve(m_kFree.capacity() ? m_kFree.capacity() * 2 : 1);
    m_kFree.push_back(record);
    return m_kFree.size() - 1;
}

void NiActionDataPool::Grow()
{
    auto block = std::make_unique<Block>();
    block->size = m_uiNextBlockSize;
    block->records = std::make_unique<NiActionData[]>(block->size);
    m_uiNextBlockSize *= 2;
    // Added in reverse, so Take hands out the block's first record first.
    for (std::size_t i = block->size; i-- > 0;)
        AddUnique(&block->records[i]);
    block->next = std::move(m_pkBlocks);
    m_pkBlocks = std::move(block);
}

NiActionData* NiActionDataPool::Take()
{
    if (m_kFree.empty())
        Grow();
    NiActionData* record = m_kFree.back();
    m_kFree.pop_back();
    // Cleared on the way out, so a returned record keeps its old values until it is taken again.
    record->Reset();
    return record;
}

void NiActionDataPool::Return(NiActionData* record)
{
    if (record)
        AddUnique(record);
}
