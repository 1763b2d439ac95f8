#include "platform/win32/VirtualMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace win32
{
void* VirtualAlloc(std::size_t bytes)
{
    void* block = mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void VirtualFree(void* block, std::size_t bytes)
{
    if (block)
        munmap(block, bytes ? bytes : 1);
}

bool PrepareProcessHeap()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && defined(__GLIBC__)
    constexpr std::size_t kLargePage = 2u << 20;
    constexpr std::size_t kReserve = 64u << 20;
    // One heap for every thread: a thread's own heap would be a fresh mapping faulted in
    // page by page, and the program's other threads allocate little.
    mallopt(M_ARENA_MAX, 1);
    // Blocks up to a few megabytes come from the heap rather than each from a mapping of
    // its own, faulted in page by page and given back at its free; and the heap is not cut
    // back below its reserve, which would end the large pages' range.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
    // The next growth of the heap takes the whole reserve at once: small blocks are taken
    // until the break moves, then given back.
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    void* const start = sbrk(0);
    void* blocks[64];
    int taken = 0;
    while (taken < 64 && sbrk(0) == start)
        if (!(blocks[taken++] = std::malloc(64u << 10)))
            break;
    void* const end = sbrk(0);
    while (taken > 0)
        std::free(blocks[--taken]);
    mallopt(M_TOP_PAD, static_cast<int>(kLargePage));
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(end) & ~(kLargePage - 1);
    // The heap's pages stay small where the system offers no large ones.
    return last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
#else
    return false;
#endif
}
} // namespace win32
