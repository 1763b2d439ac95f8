#include "base/gameobject/HashKeyMap.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

#include "base/utils/AtomicLock.h"

namespace hashkeymap_detail
{
// Each prime the smallest one above twice the one before.
const uint32 kBucketCounts[kLevels] = {
    7u,         17u,        37u,        79u,         163u,        331u,        673u,      1361u,
    2729u,      5471u,      10949u,     21911u,      43853u,      87719u,      175447u,   350899u,
    701819u,    1403641u,   2807303u,   5614657u,    11229331u,   22458671u,   44917381u, 89834777u,
    179669557u, 359339171u, 718678369u, 1437356741u, 2874713497u, 4294967291u,
};

namespace
{
constexpr uint64 Multiplier(uint32 d)
{
    return ~uint64(0) / d + 1;
}
} // namespace

const uint64 kModMultipliers[kLevels] = {
    Multiplier(7u),          Multiplier(17u),         Multiplier(37u),        Multiplier(79u),
    Multiplier(163u),        Multiplier(331u),        Multiplier(673u),       Multiplier(1361u),
    Multiplier(2729u),       Multiplier(5471u),       Multiplier(10949u),     Multiplier(21911u),
    Multiplier(43853u),      Multiplier(87719u),      Multiplier(175447u),    Multiplier(350899u),
    Multiplier(701819u),     Multiplier(1403641u),    Multiplier(2807303u),   Multiplier(5614657u),
    Multiplier(11229331u),   Multiplier(22458671u),   Multiplier(44917381u),  Multiplier(89834777u),
    Multiplier(179669557u),  Multiplier(359339171u),  Multiplier(718678369u), Multiplier(1437356741u),
    Multiplier(2874713497u), Multiplier(4294967291u),
};

namespace
{
// Blocks of up to kSlabLimit bytes come in classes of whole cache lines, cut from slabs and
// kept on a free list per class when released; the slabs stay for the run. Maps made one
// after another thus lie side by side, each starting on a line. The first slab is small,
// enough for a program's start (a page the kernel fills with zeros costs the same whether
// its tables use it or not); the later ones are 2 MiB, offered to the kernel as huge
// pages: a walk over thousands of objects then reads their tables without an
// address-translation miss at every other table.
constexpr std::size_t kSlabLimit = 1024;
constexpr std::size_t kFirstSlabBytes = 512 * 1024;
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;
constexpr std::size_t kClasses = kSlabLimit / kLineBytes;

struct FreeBlockLink
{
    FreeBlockLink* m_pNext;
};

struct SlabHeap
{
    // Nothing under it makes a map.
    AtomicLock m_Lock;
    FreeBlockLink* m_pFree[kClasses] = {};
    char* m_pCursor = nullptr;
    char* m_pLimit = nullptr;
};

SlabHeap& Slabs()
{
    // Never destroyed: maps in static objects release their blocks at exit.
    static SlabHeap* heap = new SlabHeap;
    return *heap;
}

std::size_t ClassOf(std::size_t bytes)
{
    return (bytes + kLineBytes - 1) / kLineBytes - 1;
}
} // namespace

void* AllocateBlock(std::size_t bytes)
{
    if (bytes > kSlabLimit)
        return ::operator new(bytes, std::align_val_t(kLineBytes));
    const std::size_t cls = ClassOf(bytes);
    SlabHeap& heap = Slabs();
    std::lock_guard<AtomicLock> lock(heap.m_Lock);
    if (FreeBlockLink* block = heap.m_pFree[cls])
    {
        heap.m_pFree[cls] = block->m_pNext;
        return block;
    }
    const std::size_t size = (cls + 1) * kLineBytes;
    if (static_cast<std::size_t>(heap.m_pLimit - heap.m_pCursor) < size)
    {
        // The rest of the old slab goes to the free lists of the classes it fits.
        while (heap.m_pCursor && heap.m_pLimit - heap.m_pCursor >= static_cast<std::ptrdiff_t>(kLineBytes))
        {
            const std::size_t left = static_cast<std::size_t>(heap.m_pLimit - heap.m_pCursor);
            const std::size_t rest = (left < kSlabLimit ? left : kSlabLimit) / kLineBytes - 1;
            auto* link = reinterpret_cast<FreeBlockLink*>(heap.m_pCursor);
            link->m_pNext = heap.m_pFree[rest];
            heap.m_pFree[rest] = link;
            heap.m_pCursor += (rest + 1) * kLineBytes;
        }
        if (!heap.m_pLimit)
        {
            heap.m_pCursor = static_cast<char*>(::operator new(kFirstSlabBytes, std::align_val_t(kLineBytes)));
            heap.m_pLimit = heap.m_pCursor + kFirstSlabBytes;
        }
        else
        {
            heap.m_pCursor = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
            madvise(heap.m_pCursor, kSlabBytes, MADV_HUGEPAGE);
            heap.m_pLimit = heap.m_pCursor + kSlabBytes;
        }
    }
    void* block = heap.m_pCursor;
    heap.m_pCursor += size;
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes > kSlabLimit)
    {
        ::operator delete(block, std::align_val_t(kLineBytes));
        return;
    }
    const std::size_t cls = ClassOf(bytes);
    SlabHeap& heap = Slabs();
    std::lock_guard<AtomicLock> lock(heap.m_Lock);
    auto* link = static_cast<FreeBlockLink*>(block);
    link->m_pNext = heap.m_pFree[cls];
    heap.m_pFree[cls] = link;
}

void ThrowMissingKey()
{
    throw std::out_of_range("HashKeyMap::at: no such key");
}

void ThrowTooLarge()
{
    throw std::length_error("HashKeyMap: too many entries");
}
} // namespace hashkeymap_detail
