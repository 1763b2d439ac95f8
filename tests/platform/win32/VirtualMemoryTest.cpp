#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/LateLibrary.h"
#include "platform/win32/VirtualMemory.h"

namespace
{
std::size_t PageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// How many of the block's pages are in memory.
std::size_t ResidentPages(void* block, std::size_t bytes)
{
    std::vector<unsigned char> pages((bytes + PageSize() - 1) / PageSize());
    if (mincore(block, bytes, pages.data()) != 0)
        return ~std::size_t{0};
    std::size_t resident = 0;
    for (unsigned char page : pages)
        resident += page & 1u;
    return resident;
}

// A field of the mapping that holds address in /proc/self/smaps ("Rss:" in kB, say); -1 when
// there is none.
long SmapsField(const void* address, const std::string& field)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line))
    {
        unsigned long long first = 0;
        unsigned long long last = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &first, &last) == 2 && line.find(':') > line.find(' '))
            inside = at >= first && at < last;
        else if (inside && line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + field.size());
    }
    return -1;
}

#ifdef MADV_POPULATE_WRITE
// Whether this system maps pages in on request with advice (older ones fault them in as they
// come).
bool PopulateOffered(int advice)
{
    void* page = mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool offered = page != MAP_FAILED && madvise(page, PageSize(), advice) == 0;
    if (page != MAP_FAILED)
        munmap(page, PageSize());
    return offered;
}
#endif

bool PrefaultOffered()
{
#ifdef MADV_POPULATE_WRITE
    return PopulateOffered(MADV_POPULATE_WRITE);
#else
    return false;
#endif
}

bool MappingInOffered()
{
#ifdef MADV_POPULATE_READ
    return PopulateOffered(MADV_POPULATE_READ);
#else
    return false;
#endif
}

bool SystemOffersLargePages()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return !text.empty() && text.find("[never]") == std::string::npos;
}
} // namespace

TEST(VirtualMemory, BlocksAreZeroAndCostNothingUntilTouched)
{
    const std::size_t bytes = 64 * PageSize() + 5;
    auto* block = static_cast<unsigned char*>(win32::VirtualAlloc(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % PageSize(), 0u);
    EXPECT_EQ(ResidentPages(block, bytes), 0u);
    block[bytes - 1] = 7;
    EXPECT_EQ(ResidentPages(block, bytes), 1u);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[bytes - 2], 0);
    win32::VirtualFree(block, bytes);
    win32::VirtualFree(nullptr, bytes);

    // A block about to be written whole takes its pages at once, still zero: a small one, and
    // one over several large pages, backed in steps.
    for (const std::size_t whole : {bytes, (std::size_t{5} << 20) + 5})
    {
        block = static_cast<unsigned char*>(win32::VirtualAlloc(whole));
        ASSERT_NE(block, nullptr);
        win32::PrefaultPages(block, whole);
        if (PrefaultOffered())
        {
            EXPECT_EQ(ResidentPages(block, whole), (whole + PageSize() - 1) / PageSize()) << whole;
        }
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[whole - 1], 0);
        win32::VirtualFree(block, whole);
    }
    win32::PrefaultPages(nullptr, bytes);

    // A block of no bytes is still a distinct block that can be given back.
    void* empty = win32::VirtualAlloc(0);
    EXPECT_NE(empty, nullptr);
    win32::VirtualFree(empty, 0);
}

TEST(VirtualMemory, PreparedHeapTakesLargePagesAndAllocatesAsBefore)
{
    const bool large = win32::PrepareProcessHeap();
    const bool offered = SystemOffersLargePages();
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    EXPECT_FALSE(large); // a checked build's heap is its own
#else
    if (offered)
    {
        EXPECT_TRUE(large);
    }
#endif
    // Blocks of every size, from the reserve and from their own mappings, hold their bytes.
    std::vector<void*> blocks;
    for (std::size_t bytes : {std::size_t{24}, std::size_t{100} << 10, std::size_t{3} << 20, std::size_t{6} << 20})
    {
        void* block = std::malloc(bytes);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, bytes);
        EXPECT_EQ(static_cast<unsigned char*>(block)[bytes - 1], 0x5A);
        blocks.push_back(block);
        // The first block that only the heap's top can hold lies on large pages from its
        // first byte to its last: the small pages below the first 2 MB boundary are left
        // behind. A system that does not say is not asked.
        for (const char* byte : {static_cast<char*>(block), static_cast<char*>(block) + bytes - 1})
        {
            const long eligible =
                large && offered && bytes == (std::size_t{3} << 20) ? SmapsField(byte, "THPeligible:") : -1;
            if (eligible >= 0)
            {
                EXPECT_EQ(eligible, 1);
            }
        }
    }
    for (void* block : blocks)
        std::free(block);

    // The pages past the heap's top are backed ahead without a byte of them written: a block
    // taken from there afterwards is still zero. Far enough ahead that this test's blocks
    // never touched the last pages.
    constexpr std::size_t kAhead = std::size_t{32} << 20;
    constexpr std::size_t kLarge = std::size_t{2} << 20;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto first = (end - mallinfo2().keepcost + kLarge - 1) & ~(kLarge - 1);
    const std::size_t ahead = first < end ? std::min(kAhead, end - first) : 0;
    void* const range = reinterpret_cast<void*>(first);
    const std::size_t pages = ahead / PageSize();
    const std::size_t before = ahead > 0 ? ResidentPages(range, ahead) : 0;
    win32::PrefaultHeapAhead(kAhead);
    if (large && ahead > 0)
    {
        EXPECT_LT(before, pages);
        EXPECT_EQ(ResidentPages(range, ahead), pages);
    }
    else if (ahead > 0)
    {
        EXPECT_EQ(ResidentPages(range, ahead), before); // nothing backed where the heap is not set up
    }
    auto* zeroed = static_cast<unsigned char*>(std::calloc(1, kAhead));
    ASSERT_NE(zeroed, nullptr);
    std::size_t nonzero = 0;
    for (std::size_t i = 0; i < kAhead; ++i)
        nonzero += zeroed[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    std::free(zeroed);
}

// A library opened late has all of its code mapped in at once rather than a fault at each
// page as it first runs, where the system offers that.
TEST(VirtualMemory, ALateLibraryHasItsCodeMappedIn)
{
    std::string why;
    void* jpeg = win32::OpenLateLibrary("libjpeg.so.62", false, why);
    ASSERT_NE(jpeg, nullptr) << why;
    void* entry = nullptr;
    ASSERT_TRUE(win32::FindLateEntryPoint(jpeg, "libjpeg.so.62", entry, "jpeg_std_error", why)) << why;
    const long size = SmapsField(entry, "Size:");
    ASSERT_GT(size, 0);
    if (MappingInOffered())
    {
        EXPECT_EQ(SmapsField(entry, "Rss:"), size);
    }
    // Opening it again finds the same library.
    EXPECT_EQ(win32::OpenLateLibrary("libjpeg.so.62", false, why), jpeg);
}
