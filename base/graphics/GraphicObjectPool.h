#pragma once
// Slots for graphic objects of one size class, in blocks of 128 made on demand: freed
// slots are reused before a block's front advances, and blocks stay until Clear.
#include <cstddef>

#include "base/utils/Types.h"

class GraphicObject;

class GraphicObjectPool
{
public:
    static constexpr int32 kSlotsPerBlock = 128;

    explicit GraphicObjectPool(std::size_t slotSize);
    ~GraphicObjectPool();
    GraphicObjectPool(const GraphicObjectPool&) = delete;
    GraphicObjectPool& operator=(const GraphicObjectPool&) = delete;

    // An uninitialised slot; the caller constructs the object in it.
    void* Allocate();
    // Runs the object's destructor and gives its slot back; an object outside every block
    // is left alone and the answer is false.
    bool Free(GraphicObject* object);
    // Gives every block back (objects still in them are not destroyed).
    void Clear();

    std::size_t GetSlotSize() const { return m_uSlotSize; }
    std::size_t GetBlockCount() const;

private:
    struct Block;

    Block* m_pFirst = nullptr;
    Block* m_pLast = nullptr;
    std::size_t m_uSlotSize;
};
