/*
 * Owns one MemoryHeap record, built in malloc memory, and forwards each allocation and release to
 * it.
 */
#include "base/utils/MemAlloc.h"

#include <cstdlib>
#include <new>

#include "base/utils/BadAllocation.h"
#include "base/utils/MemoryHeap.h"

MemAlloc::MemAlloc()
{
    // malloc with placement new keeps the record's creation apart from operator new.
    void* memory = std::malloc(sizeof(MemoryHeap));
    if (!memory)
        ThrowBadAllocation();
    m_heap = new (memory) MemoryHeap();
}

// The heap's regions stay reserved: only the record goes.
MemAlloc::~MemAlloc()
{
    m_heap->~MemoryHeap();
    std::free(m_heap);
}

void* MemAlloc::Allocate(std::size_t size) noexcept
{
    return MemoryHeap::Allocate(size, *m_heap);
}

void MemAlloc::Free(void* p) noexcept
{
    MemoryHeap::Free(p, *m_heap);
}
