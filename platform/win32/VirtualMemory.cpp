#include "platform/win32/VirtualMemory.h"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "platform/win32/HelperThreads.h"

namespace win32
{
namespace
{
// Set once PrepareProcessHeap has the heap on large pages (never in checked builds).
std::atomic<bool> g_heapPrepared{false};
constexpr std::size_t kLargePage = 2u << 20;
constexpr std::size_t kHeapReserve = 64u << 20;
// The heap is not cut back below its reserve, which would end the large pages' range.
constexpr int kTrimThreshold = static_cast<int>(2 * kHeapReserve);

// Backs [first, last) with the advice given, a large page at a time: each request holds the
// process's map for its whole length, and a mapping made on another thread meanwhile (with
// every fault queued behind it) waits until the request ends. Stops at the first refusal.
[[maybe_unused]] void AdviseInSteps(std::uintptr_t first, std::uintptr_t last, int advice)
{
    while (first < last)
    {
        const std::uintptr_t next = std::min(last, (first + kLargePage) & ~(kLargePage - 1));
        if (madvise(reinterpret_cast<void*>(first), next - first, advice) != 0)
            return;
        first = next;
    }
}

// The read-only segments of the loaded objects wanted, gathered while the loader's list is
// held and mapped in once it is let go: a dlopen on another thread waits for that list. A
// segment past the last place is left to fault in.
struct CodeRanges
{
    static constexpr int kPlaces = 64;
    bool every = true;     // every loaded object, or only the one
    std::uintptr_t at = 0; // loaded at this address
    std::uintptr_t first[kPlaces];
    std::uintptr_t last[kPlaces];
    int count = 0;
};

int GatherObject(dl_phdr_info* info, std::size_t, void* data)
{
    auto& ranges = *static_cast<CodeRanges*>(data);
    if (!ranges.every && info->dlpi_addr != ranges.at)
        return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum && ranges.count < CodeRanges::kPlaces; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) || segment.p_memsz == 0)
            continue;
        ranges.first[ranges.count] = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
        ranges.last[ranges.count] =
            (info->dlpi_addr + segment.p_vaddr + segment.p_memsz + page - 1) & ~(page - 1);
        ++ranges.count;
    }
    return ranges.every ? 0 : 1;
}

void MapInObjects(bool every, std::uintptr_t at)
{
    CodeRanges ranges;
    ranges.every = every;
    ranges.at = at;
    dl_iterate_phdr(&GatherObject, &ranges);
#ifdef MADV_POPULATE_READ
    // Refused for what is no plain mapping (the kernel's own page of entry points).
    for (int i = 0; i < ranges.count; ++i)
        AdviseInSteps(ranges.first[i], ranges.last[i], MADV_POPULATE_READ);
#endif
}
} // namespace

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

void PrefaultPages(void* block, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    if (block)
        AdviseInSteps(reinterpret_cast<std::uintptr_t>(block),
                      reinterpret_cast<std::uintptr_t>(block) + bytes, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

bool PrepareProcessHeap()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && defined(__GLIBC__)
    // Larger than any block the free lists hold this early, so it comes from the heap's top.
    constexpr std::size_t kProbe = 256u << 10;
    // One heap for every thread: a thread's own heap would be a fresh mapping faulted in
    // page by page, and the program's other threads allocate little.
    mallopt(M_ARENA_MAX, 1);
    // Blocks up to a few megabytes come from the heap rather than each from a mapping of
    // its own, faulted in page by page and given back at its free.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    // The next growth of the heap takes the whole reserve at once.
    mallopt(M_TOP_PAD, static_cast<int>(kHeapReserve));
    void* const start = sbrk(0);
    void* probe = std::malloc(kProbe);
    if (!probe)
        return false;
    // Where the heap's next block begins (its header lies before the block).
    const auto next = reinterpret_cast<std::uintptr_t>(probe) - 2 * sizeof(std::size_t);
    // Blocks are taken until the break moves, then given back; the highest header written
    // lies just past the last of them.
    void* blocks[64];
    blocks[0] = probe;
    int taken = 1;
    while (taken < 64 && sbrk(0) == start)
        if (!(blocks[taken++] = std::malloc(kProbe)))
            break;
    std::uintptr_t reach = 0;
    while (taken > 0)
    {
        void* block = blocks[--taken];
        if (block)
            reach = std::max(reach, reinterpret_cast<std::uintptr_t>(block) + kProbe + 2 * sizeof(std::size_t));
        std::free(block);
    }
    mallopt(M_TOP_PAD, static_cast<int>(kLargePage));
    const auto first = (reach + kLargePage - 1) & ~(kLargePage - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
    // The heap's pages stay small where the system offers no large ones.
    if (last <= first || madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) != 0)
        return false;
    // The small pages up to the first large one would be faulted in one by one: a block that
    // is never touched covers them, so that the heap's next blocks begin on the large page.
    void* const cover = std::malloc(first - next - sizeof(std::size_t));
    if (cover != reinterpret_cast<void*>(next + 2 * sizeof(std::size_t)))
        std::free(cover);
    g_heapPrepared = true;
    return true;
#else
    return false;
#endif
}

void PrefaultHeapAhead(std::size_t bytes)
{
#ifdef __GLIBC__
    if (!g_heapPrepared || bytes == 0)
        return;
    // One backing at a time, so that the last to end is the one that lets the heap be cut
    // back again.
    static std::mutex backing;
    const std::lock_guard<std::mutex> one(backing);
    // Only cutting the heap back gives its pages to the system; while it cannot, every
    // page up to the break stays there to be touched.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // The heap's top block runs up to the break: everything below it is handed out, and its
    // first page is backed already.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t top = mallinfo2().keepcost;
    if (top <= end)
    {
        const std::uintptr_t first = (end - top + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t last = std::min<std::uintptr_t>(end, first + bytes);
        // A write to each page that leaves its byte as it was, atomic because another thread
        // may have taken the block meanwhile and be writing it. Unlike a request to back the
        // range, a fault locks only the heap's own mapping, and the other threads' mappings
        // (and every fault queued behind them) do not wait for it. A large page faults in
        // whole at its first page; the rest of its touches cost no fault.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        for (std::uintptr_t at = first; at < last; at += page)
            __atomic_fetch_or(reinterpret_cast<unsigned char*>(at), static_cast<unsigned char>(0),
                              __ATOMIC_RELAXED);
    }
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#else
    (void)bytes;
#endif
}

void MapInProgramCode()
{
    MapInObjects(true, 0);
}

void MapInProgramCodeBeside()
{
    static std::once_flag once;
    static HelperTask task;
    std::call_once(once, [] { task.Start([] { MapInProgramCode(); }); });
}

void MapInLibraryCode(void* library)
{
    link_map* map = nullptr;
    if (library && dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map)
        MapInObjects(false, map->l_addr);
}

void BackHeapAheadBeside(std::size_t bytes)
{
    if (!g_heapPrepared || bytes == 0)
        return;
    static HelperTask task;
    task.Start([bytes] { PrefaultHeapAhead(bytes); });
}
} // namespace win32
