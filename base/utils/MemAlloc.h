#pragma once
// One heap of long-lived system objects: AllocObject<N> routes its operator new and
// delete through the MemAlloc of heap N.
#include <cstddef>

class MemoryHeap;

class MemAlloc
{
public:
    MemAlloc();
    virtual ~MemAlloc();
    MemAlloc(const MemAlloc&) = delete;
    MemAlloc& operator=(const MemAlloc&) = delete;

    // Null when the heap could not reserve a region.
    void* Allocate(std::size_t size) noexcept;
    void Free(void* p) noexcept;

    const MemoryHeap& Heap() const noexcept { return *m_heap; }

private:
    MemoryHeap* m_heap;
};
