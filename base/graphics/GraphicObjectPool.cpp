/*
 * Hands out raw slots from a doubly linked list of blocks and takes them back by address. Allocate
 * searches the blocks from the first and appends a new one when none has room; Free finds the
 * block whose memory contains the object.
 */
#include "base/graphics/GraphicObjectPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "base/graphics/GraphicObject.h"
#include "base/utils/BadAllocation.h"

// Slots below count are either in use or listed in freeSlots; those from count upwards are free
// without being listed.
struct GraphicObjectPool::Block
{
    Block* next = nullptr;
    Block* previous = nullptr;
    STDvector<uint16> freeSlots;
    unsigned char* slots = nullptr;
    int32 count = 0;
};

GraphicObjectPool::GraphicObjectPool(std::size_t slotSize) : m_uSlotSize(slotSize) {}

GraphicObjectPool::~GraphicObjectPool()
{
    Clear();
}

void* GraphicObjectPool::Allocate()
{
    for (Block* block = m_pFirst; block; block = block->next)
    {
        if (!block->freeSlots.empty())
        {
            // The slot that has been waiting longest goes first.
            const uint16 index = block->freeSlots.front();
            block->freeSlots.erase(block->freeSlots.begin());
            return block->slots + index * m_uSlotSize;
        }
        if (block->count < kSlotsPerBlock)
            return block->slots + block->count++ * m_uSlotSize;
    }
    auto* block = new Block;
    block->slots = static_cast<unsigned char*>(std::malloc(kSlotsPerBlock * m_uSlotSize));
    if (!block->slots)
    {
        delete block;
        ThrowBadAllocation();
    }
    block->previous = m_pLast;
    (m_pLast ? m_pLast->next : m_pFirst) = block;
    m_pLast = block;
    block->count = 1;
    return block->slots;
}

// A null object lies below the memory of any block and so gives false.
bool GraphicObjectPool::Free(GraphicObject* object)
{
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    for (Block* block = m_pFirst; block; block = block->next)
    {
        const auto first = reinterpret_cast<std::uintptr_t>(block->slots);
        if (address < first || address >= first + kSlotsPerBlock * m_uSlotSize)
            continue;
        const auto index = static_cast<int32>((address - first) / m_uSlotSize);
        // Freeing the topmost slot only lowers count: with count 5, index 4 brings it to 4, while
        // index 2 is listed in freeSlots.
        if (index + 1 == block->count)
            --block->count;
        else
            block->freeSlots.push_back(static_cast<uint16>(index));
        object->~GraphicObject();
        return true;
    }
    return false;
}

void GraphicObjectPool::Clear()
{
    while (Block* block = m_pFirst)
    {
        m_pFirst = block->next;
        std::free(block->slots);
        delete block;
    }
    m_pLast = nullptr;
}

std::size_t GraphicObjectPool::GetBlockCount() const
{
    std::size_t count = 0;
    for (const Block* block = m_pFirst; block; block = block->next)
        ++count;
    return count;
}
