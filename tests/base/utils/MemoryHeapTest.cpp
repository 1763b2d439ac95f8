#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "base/utils/AllocObject.h"
#include "base/utils/MemoryHeap.h"

namespace
{
class MemoryHeapTest : public testing::Test
{
protected:
    void* Allocate(std::size_t size) { return MemoryHeap::Allocate(size, heap); }
    void Free(void* p) { MemoryHeap::Free(p, heap); }
    static std::uint32_t Payload(const void* p) { return MemoryHeap::PayloadSize(p); }

    MemoryHeap heap;
};
} // namespace

TEST_F(MemoryHeapTest, PayloadIsAtLeastTwentyAndAMultipleOfEight)
{
    const std::pair<std::size_t, std::uint32_t> cases[] = {{0, 24},  {1, 24},  {20, 24}, {24, 24},
                                                           {25, 32}, {64, 64}, {65, 72}};
    for (const auto& [request, payload] : cases)
    {
        void* p = Allocate(request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        EXPECT_EQ(Payload(p), payload) << "request " << request;
        EXPECT_TRUE(MemoryHeap::InUse(p));
    }
    EXPECT_EQ(heap.RegionBytes(), 65536u);
}

TEST_F(MemoryHeapTest, RegionsAreWholeUnitsOf64KiB)
{
    void* whole = Allocate(65512);
    EXPECT_EQ(heap.RegionBytes(), 65536u);
    EXPECT_EQ(Payload(whole), 65512u);
    EXPECT_EQ(heap.DesignatedBlock(), nullptr);
    std::memset(whole, 1, 65512);

    MemoryHeap other;
    void* larger = MemoryHeap::Allocate(65513, other);
    EXPECT_EQ(other.RegionBytes(), 131072u);
    EXPECT_EQ(Payload(larger), 65520u);
    ASSERT_NE(other.DesignatedBlock(), nullptr);
    EXPECT_EQ(Payload(other.DesignatedBlock()), 131072u - 24 - 65520 - 8);

    EXPECT_EQ(MemoryHeap::Allocate(~std::size_t{0} / 2, other), nullptr);
    MemoryHeap::Free(nullptr, other);
}

// A free block is split only when the rest makes a block of at least 20 bytes.
TEST_F(MemoryHeapTest, SplitsOnlyWithRoomForAnotherBlock)
{
    struct Case
    {
        std::size_t request;
        std::uint32_t payload;
        std::uint32_t rest; // 0: handed out whole
    };
    for (const Case& c : {Case{72, 96, 0}, Case{69, 96, 0}, Case{64, 64, 24}})
    {
        SCOPED_TRACE(c.request);
        MemoryHeap local;
        void* block = MemoryHeap::Allocate(96, local);
        MemoryHeap::Allocate(24, local); // keeps the block from merging with the region's rest
        MemoryHeap::Free(block, local);
        ASSERT_EQ(local.DesignatedBlock(), block);

        void* again = MemoryHeap::Allocate(c.request, local);
        EXPECT_EQ(again, block);
        EXPECT_EQ(Payload(again), c.payload);
        if (c.rest)
        {
            ASSERT_NE(local.DesignatedBlock(), nullptr);
            EXPECT_EQ(Payload(local.DesignatedBlock()), c.rest);
            EXPECT_FALSE(MemoryHeap::InUse(local.DesignatedBlock()));
        }
    }
}

TEST_F(MemoryHeapTest, FreedNeighboursMerge)
{
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}};
    for (const auto& order : orders)
    {
        MemoryHeap local;
        void* blocks[3];
        for (auto& b : blocks)
            b = MemoryHeap::Allocate(32, local);
        MemoryHeap::Allocate(32, local); // guard before the region's rest
        for (int i : order)
            MemoryHeap::Free(blocks[i], local);
        EXPECT_EQ(local.DesignatedBlock(), blocks[0]);
        EXPECT_EQ(Payload(blocks[0]), 3 * 32 + 2 * 8u);
        // The merged block serves a request for all of it.
        EXPECT_EQ(MemoryHeap::Allocate(112, local), blocks[0]);
    }
}

TEST_F(MemoryHeapTest, BlocksOfDifferentRegionsNeverMerge)
{
    void* first = Allocate(65512);
    void* second = Allocate(65512);
    EXPECT_EQ(heap.RegionBytes(), 131072u);
    Free(first);
    Free(second);
    EXPECT_EQ(Payload(first), 65512u);
    EXPECT_EQ(Payload(second), 65512u);
    // Both come back without a new region.
    const std::set<void*> again = {Allocate(65512), Allocate(65512)};
    EXPECT_EQ(again, (std::set<void*>{first, second}));
    EXPECT_EQ(heap.RegionBytes(), 131072u);
}

// The designated block is tried first; otherwise the smallest free block that fits.
TEST_F(MemoryHeapTest, BestFitAmongFreeBlocks)
{
    void* a = Allocate(200);
    Allocate(24);
    void* b = Allocate(104);
    Allocate(24);
    void* c = Allocate(304);
    Allocate(24);
    void* d = Allocate(200);
    Allocate(24);
    for (void* p : {a, c, d, b})
        Free(p); // b stays designated; the others go to the tree, a and d sharing a size

    const std::set<void*> equal = {Allocate(184), Allocate(184)};
    EXPECT_EQ(equal, (std::set<void*>{a, d}));
    EXPECT_EQ(Payload(a), 200u);
    void* third = Allocate(184);
    EXPECT_EQ(third, c);
    EXPECT_EQ(Payload(c), 184u);
    // The split rest is designated now; b went to the tree and still serves a request.
    EXPECT_EQ(Allocate(112), static_cast<char*>(c) + 184 + 8);
    EXPECT_EQ(Allocate(96), b);
}

// Blocks under 68 bytes are not searched; they return through a neighbour's release.
TEST_F(MemoryHeapTest, SmallFreeBlocksComeBackOnlyByMerging)
{
    void* small = Allocate(24);
    void* guard = Allocate(24);
    void* big = Allocate(200);
    Allocate(24);
    Free(small);
    Free(big); // small leaves the designated slot for the list
    EXPECT_EQ(Allocate(24), big);
    EXPECT_FALSE(MemoryHeap::InUse(small));
    Free(guard);
    EXPECT_EQ(Payload(small), 24 + 8 + 24u);
    EXPECT_EQ(heap.DesignatedBlock(), small);
}

// Random allocations and releases: no two live blocks overlap, and once everything is
// released the first region is one free block again.
TEST_F(MemoryHeapTest, RandomUseLeavesNoOverlapAndMergesBackCompletely)
{
    std::mt19937 random(11);
    struct Live
    {
        unsigned char* p;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Live> live;
    void* first = Allocate(24);
    live.push_back({static_cast<unsigned char*>(first), 24, 0});
    for (int step = 0; step < 20000; ++step)
    {
        if (live.size() < 300 && random() % 3 != 0)
        {
            const std::size_t size = 1 + random() % (random() % 8 == 0 ? 20000 : 300);
            auto* p = static_cast<unsigned char*>(Allocate(size));
            ASSERT_NE(p, nullptr);
            ASSERT_GE(Payload(p), size);
            const auto mark = static_cast<unsigned char>(step);
            std::memset(p, mark, size);
            live.push_back({p, size, mark});
        }
        else if (!live.empty())
        {
            const std::size_t i = random() % live.size();
            const Live& l = live[i];
            for (std::size_t k = 0; k < l.size; k += 7)
                ASSERT_EQ(l.p[k], l.mark) << "block overwritten";
            Free(l.p);
            live[i] = live.back();
            live.pop_back();
        }
    }
    for (const Live& l : live)
        Free(l.p);
    EXPECT_EQ(Payload(first), 65536u - 24);
    EXPECT_FALSE(MemoryHeap::InUse(first));
}

namespace
{
struct OnHeapTwo : AllocObject<2>
{
    int values[40] = {};
};
} // namespace

TEST(AllocObject, LivesInItsOwnHeap)
{
    auto* object = new OnHeapTwo();
    EXPECT_TRUE(MemoryHeap::InUse(object));
    EXPECT_EQ(MemoryHeap::PayloadSize(object), sizeof(OnHeapTwo));
    EXPECT_GE(AllocObject<2>::Allocator().Heap().RegionBytes(), 65536u);
    EXPECT_EQ(AllocObject<1>::Allocator().Heap().RegionBytes(), 0u);
    delete object;
    EXPECT_FALSE(MemoryHeap::InUse(object));

    EXPECT_THROW(AllocObject<0>::operator new (~std::size_t{0} / 2), std::bad_alloc);
}
