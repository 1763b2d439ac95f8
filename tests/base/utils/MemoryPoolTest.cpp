#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "base/utils/BadAllocation.h"
#include "base/utils/MemoryPool.h"
#include "base/utils/MemoryPoolLock.h"
#include "base/utils/Types.h"
#include "support/TestSupport.h"

namespace
{
std::size_t TotalChunks(const MemoryPool& pool)
{
    std::size_t total = 0;
    for (std::size_t size = 4; size <= 64; size += 4)
        total += pool.SizeClass(size).ChunkCount();
    return total;
}

class MemoryPoolTest : public testing::Test
{
protected:
    MemoryPool pool;
};
} // namespace

TEST_F(MemoryPoolTest, SizeClassesAndChunkLengths)
{
    struct Case
    {
        std::size_t request;
        std::uint32_t blockSize;
        std::uint32_t blocksPerChunk;
    };
    const Case cases[] = {
        {0, 4, 255},   {1, 4, 255},   {4, 4, 255},   {5, 8, 255},   {16, 16, 255}, {17, 20, 204},
        {24, 24, 170}, {28, 28, 146}, {32, 32, 128}, {36, 36, 113}, {40, 40, 102}, {44, 44, 93},
        {48, 48, 85},  {52, 52, 78},  {56, 56, 73},  {60, 60, 68},  {63, 64, 64},  {64, 64, 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(pool.SizeClass(c.request).BlockSize(), c.blockSize);
        EXPECT_EQ(pool.SizeClass(c.request).BlocksPerChunk(), c.blocksPerChunk);
    }
}

TEST_F(MemoryPoolTest, ZeroBytesTakeAFourByteBlock)
{
    void* p = pool.Allocate(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool.SizeClass(4).ChunkCount(), 1u);
    EXPECT_EQ(pool.SizeClass(4).FreeBlocks(), 254u);
    pool.Deallocate(0, p);
    EXPECT_EQ(pool.SizeClass(4).FreeBlocks(), 255u);
}

TEST_F(MemoryPoolTest, SixtyFourBytesComeFromThePoolSixtyFiveFromTheGlobalAllocator)
{
    void* small = pool.Allocate(64);
    EXPECT_EQ(pool.SizeClass(64).ChunkCount(), 1u);
    EXPECT_EQ(pool.SizeClass(64).FreeBlocks(), 63u);

    void* large = pool.Allocate(65);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0xAB, 65);
    EXPECT_EQ(TotalChunks(pool), 1u);
    pool.Deallocate(65, large);
    pool.Deallocate(64, small);
    EXPECT_EQ(pool.SizeClass(64).FreeBlocks(), 64u);
}

TEST_F(MemoryPoolTest, NullAndForeignPointersAreIgnored)
{
    void* p = pool.Allocate(16);
    alignas(8) unsigned char foreign[16] = {7, 7, 7};
    void* other = pool.Allocate(8); // lies in a chunk of another class

    pool.Deallocate(16, nullptr);
    pool.Deallocate(100, nullptr);
    pool.Deallocate(16, foreign);
    pool.Deallocate(16, other);

    EXPECT_EQ(pool.SizeClass(16).FreeBlocks(), 254u);
    EXPECT_EQ(pool.SizeClass(8).FreeBlocks(), 254u);
    EXPECT_EQ(foreign[0], 7);
    // The class is still sound: the next block is a new one, not the ignored pointers.
    void* q = pool.Allocate(16);
    EXPECT_NE(q, p);
    EXPECT_NE(q, static_cast<void*>(foreign));
    EXPECT_NE(q, other);
}

TEST_F(MemoryPoolTest, LastReleasedBlockIsHandedOutNext)
{
    void* a = pool.Allocate(12);
    void* b = pool.Allocate(12);
    void* c = pool.Allocate(12);
    pool.Deallocate(12, b);
    pool.Deallocate(12, a);
    EXPECT_EQ(pool.Allocate(12), a);
    EXPECT_EQ(pool.Allocate(12), b);
    EXPECT_NE(pool.Allocate(12), c);
}

// Fills a full chunk and one block more, checks that no two blocks overlap, then gives
// everything back: one wholly free chunk stays, the other one goes.
TEST_F(MemoryPoolTest, FullChunkOpensASecondAndOnlyOneEmptyChunkStays)
{
    for (const std::size_t size : {std::size_t{4}, std::size_t{64}})
    {
        SCOPED_TRACE(size);
        const std::uint32_t perChunk = pool.SizeClass(size).BlocksPerChunk();
        std::vector<unsigned char*> blocks;
        for (std::uint32_t i = 0; i < perChunk; ++i)
            blocks.push_back(static_cast<unsigned char*>(pool.Allocate(size)));
        EXPECT_EQ(pool.SizeClass(size).ChunkCount(), 1u);
        blocks.push_back(static_cast<unsigned char*>(pool.Allocate(size)));
        EXPECT_EQ(pool.SizeClass(size).ChunkCount(), 2u);

        for (std::size_t i = 0; i < blocks.size(); ++i)
            std::memset(blocks[i], static_cast<int>(i), size);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            ASSERT_EQ(blocks[i][size - 1], static_cast<unsigned char>(i)) << "block " << i;

        for (unsigned char* p : blocks)
            pool.Deallocate(size, p);
        EXPECT_EQ(pool.SizeClass(size).ChunkCount(), 1u);
        EXPECT_TRUE(pool.SizeClass(size).HasEmptyChunk());
        EXPECT_EQ(pool.SizeClass(size).FreeBlocks(), perChunk);
    }
}

// Releases in a shuffled order move chunk records around (the empty chunk swaps with the
// last one); every later release and allocation must still find the right chunk.
TEST_F(MemoryPoolTest, ShuffledReleasesKeepTheChunksConsistent)
{
    constexpr std::size_t kSize = 40;
    const std::uint32_t perChunk = pool.SizeClass(kSize).BlocksPerChunk();
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round)
    {
        std::vector<void*> blocks;
        for (std::uint32_t i = 0; i < perChunk * 5 + 3; ++i)
            blocks.push_back(pool.Allocate(kSize));
        EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
        EXPECT_EQ(pool.SizeClass(kSize).ChunkCount(), 6u);

        std::shuffle(blocks.begin(), blocks.end(), random);
        // Keep a few to see that the survivors are found after the shuffling.
        for (std::size_t i = 10; i < blocks.size(); ++i)
            pool.Deallocate(kSize, blocks[i]);
        EXPECT_EQ(pool.SizeClass(kSize).FreeBlocks() + 10, pool.SizeClass(kSize).ChunkCount() * perChunk);
        for (std::size_t i = 0; i < 10; ++i)
            pool.Deallocate(kSize, blocks[i]);
        EXPECT_EQ(pool.SizeClass(kSize).ChunkCount(), 1u);
        EXPECT_EQ(pool.SizeClass(kSize).FreeBlocks(), perChunk);
    }
}

TEST_F(MemoryPoolTest, TrimGivesEmptyChunksBackAndThePoolStaysUsable)
{
    constexpr std::size_t kSize = 64;
    std::vector<void*> first, second;
    for (int i = 0; i < 64; ++i)
        first.push_back(pool.Allocate(kSize));
    for (int i = 0; i < 64; ++i)
        second.push_back(pool.Allocate(kSize));
    // The first chunk becomes the empty one while the allocation chunk is the last.
    for (void* p : first)
        pool.Deallocate(kSize, p);
    ASSERT_TRUE(pool.SizeClass(kSize).HasEmptyChunk());

    EXPECT_TRUE(pool.TrimExcessMemory());
    EXPECT_EQ(pool.SizeClass(kSize).ChunkCount(), 1u);
    EXPECT_EQ(pool.SizeClass(kSize).ChunkCapacity(), 1u);
    EXPECT_FALSE(pool.SizeClass(kSize).HasEmptyChunk());
    EXPECT_FALSE(pool.TrimExcessMemory());

    // The surviving chunk's blocks are still found, and allocation opens chunks again.
    for (void* p : second)
        pool.Deallocate(kSize, p);
    EXPECT_EQ(pool.SizeClass(kSize).FreeBlocks(), 64u);
    EXPECT_TRUE(pool.TrimExcessMemory());
    EXPECT_EQ(pool.SizeClass(kSize).ChunkCount(), 0u);
    void* p = pool.Allocate(kSize);
    EXPECT_EQ(pool.SizeClass(kSize).ChunkCount(), 1u);
    pool.Deallocate(kSize, p);
    EXPECT_EQ(pool.SizeClass(kSize).FreeBlocks(), 64u);
}

TEST(MemoryPoolGlobal, ExhaustionRaisesBadAllocation)
{
    testsupport::WithSanitizerOptions("allocator_may_return_null=1", []
    {
        try
        {
            memorypool::Allocate(~std::size_t{0} / 2);
            FAIL() << "no exception";
        }
        catch (const std::bad_alloc& e)
        {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        memorypool::Deallocate(8, nullptr);
        EXPECT_EQ(MemoryPool::GetInstance(), MemoryPool::GetInstance());
    });
}

// Strings and vectors of every size built and released on several threads at once.
TEST(MemoryPoolGlobal, StringsOnSeveralThreads)
{
    auto work = [](int seed, bool* ok)
    {
        std::mt19937 random(seed);
        std::vector<WString> kept;
        for (int i = 0; i < 20000; ++i)
        {
            const auto length = static_cast<std::size_t>(random() % 48);
            kept.emplace_back(length, static_cast<char16_t>(u'a' + length % 26));
            STDvector<int> numbers(length % 20, seed);
            if (kept.size() > 200)
                kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(random() % kept.size()));
        }
        for (const WString& s : kept)
            if (!s.empty() && s.back() != static_cast<char16_t>(u'a' + s.size() % 26))
                *ok = false;
    };
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t, &ok[t]);
    for (auto& thread : threads)
        thread.join();
    for (bool threadOk : ok)
        EXPECT_TRUE(threadOk);
}

// The pool's lock keeps every other thread out, whether a thread finds it free, spins on it
// or sleeps on it: threads that start while it is held must wait for it and be woken.
TEST(MemoryPoolGlobal, LockKeepsOutAndWakesEveryThread)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 50000;
    long counter = 0; // plain on purpose: only the lock orders its updates
    std::atomic<int> started{0};
    MemoryPoolLock& lock = MemoryPoolLock::Instance();
    std::vector<std::thread> threads;
    {
        // Held while the threads start, so that they queue on it; nothing here allocates
        // from the pool while it is held.
        MemoryPoolLock::Scope held;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                started.fetch_add(1);
                for (int i = 0; i < kRounds; ++i)
                {
                    lock.Enter();
                    ++counter;
                    lock.Leave();
                }
            });
        while (started.load() < kThreads)
            std::this_thread::yield();
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, long{kThreads} * kRounds);
}
