#pragma once
// Base of the long-lived system objects that live in heap N (0, 1 or 2) instead of the
// global allocator.
#include <cstddef>

#include "base/utils/BadAllocation.h"
#include "base/utils/MemAlloc.h"

template <int N> class AllocObject
{
    static_assert(N >= 0 && N < 3, "there are three heaps");

public:
    static void* operator new(std::size_t size)
    {
        void* p = Allocator().Allocate(size);
        if (!p)
            ThrowBadAllocation();
        return p;
    }
    static void operator delete(void* p) noexcept { Allocator().Free(p); }

    // Made on first use, so objects created by static initialisers find it ready.
    static MemAlloc& Allocator()
    {
        static MemAlloc s_alloc;
        return s_alloc;
    }
};
