// The pool finds chunks through indexes; this model finds them the plain way (scanning
// for a free block, searching outwards from the release chunk) on made-up addresses.
// Both run the same long random sequence and must agree on every block handed out and
// on every chunk record after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/utils/MemoryPool.h"

namespace
{
constexpr std::uint32_t kNone = SizeClassAllocator::kNone;

// The model's record of one chunk. Its free blocks form a list: firstFree names the head, and the
// first byte of a free block names the next one. The address is only a number and is never
// dereferenced.
struct ModelChunk
{
    std::uintptr_t memory;
    std::uint32_t id; // creation order within the class
    std::uint8_t firstFree;
    std::uint8_t freeBlocks;
    std::vector<std::uint8_t> firstBytes; // the first byte of each block
};

// The chunks of one block size, with three roles kept as indexes: where to allocate, where a
// release search starts, and which chunk is wholly free. Whatever moves or drops a record has to
// put these indexes right.
class ModelClass
{
public:
    ModelClass(std::uint32_t blockSize, std::uint32_t perChunk) : m_blockSize(blockSize), m_perChunk(perChunk)
    {
    }

    // Tries the allocation chunk, then the empty one, then the first chunk with room from the
    // front, and last opens a new one. This order decides which block comes out, so the pool has
    // to follow the same one to match.
    std::uintptr_t Allocate()
    {
        if (alloc != kNone && chunks[alloc].freeBlocks > 0)
        {
            if (alloc == empty)
                empty = kNone;
        }
        else if (empty != kNone)
        {
            alloc = empty;
            empty = kNone;
        }
        else
        {
            std::uint32_t i = 0;
            while (i < chunks.size() && chunks[i].freeBlocks == 0)
                ++i;
            if (i == chunks.size())
            {
                // Growth follows the pool's capacity, not the vector's own: 0 becomes 8, then 16,
                // while an array shrunk to 3 records grows to 6.
                if (chunks.size() == capacity)
                    capacity = chunks.empty() ? 8 : chunks.size() * 2;
                // Ids 0 and 1 sit at 0x10000 and 0x20000. Chunks are far shorter than this spacing
                // (64 blocks of 64 bytes are 4096), so an address falls in at most one.
                ModelChunk chunk{(std::uintptr_t{m_nextId} + 1) << 16,
                                 m_nextId,
                                 0,
                                 static_cast<std::uint8_t>(m_perChunk),
                                 {}};
                ++m_nextId;
                // Each block names its successor: block 0 holds 1, block 1 holds 2. The last one
                // holds m_perChunk, which is no block, but it is never followed because freeBlocks
                // is 0 by then.
                for (std::uint32_t b = 0; b < m_perChunk; ++b)
                    chunk.firstBytes.push_back(static_cast<std::uint8_t>(b + 1));
                chunks.push_back(std::move(chunk));
                release = 0;
            }
            alloc = i;
        }
        ModelChunk& chunk = chunks[alloc];
        const std::uint8_t index = chunk.firstFree;
        chunk.firstFree = chunk.firstBytes[index];
        --chunk.freeBlocks;
        return chunk.memory + std::uintptr_t{index} * m_blockSize;
    }

    // Puts the block at the head of its chunk's free list. With blocks 0 to 2 handed out and
    // firstFree 3, releasing block 1 writes 3 into it and sets firstFree to 1. An address in no
    // chunk changes nothing.
    void Deallocate(std::uintptr_t p)
    {
        const std::uint32_t found = Search(p);
        if (found == kNone)
            return;
        release = found;
        ModelChunk& chunk = chunks[found];
        const auto index = static_cast<std::uint8_t>((p - chunk.memory) / m_blockSize);
        chunk.firstBytes[index] = chunk.firstFree;
        ++chunk.freeBlocks;
        chunk.firstFree = index;
        if (chunk.freeBlocks != m_perChunk)
            return;
        // A second chunk is now wholly free and only one may stay. The record to drop must come
        // last: with four chunks, empty 1 and release 0, records 1 and 3 change places, the last
        // goes and chunk 0 becomes the empty one.
        if (empty != kNone)
        {
            const auto last = static_cast<std::uint32_t>(chunks.size() - 1);
            if (release == last)
                release = empty;
            else if (empty != last)
            {
                std::swap(chunks[empty], chunks[last]);
                ++exchanges;
            }
            chunks.pop_back();
            ++givenBack;
            // Unlike in Trim, alloc does not follow a moved record but turns to the wholly free
            // chunk. The comparison with last comes first, because after the pop that index is
            // past the end.
            if (alloc == last || chunks[alloc].freeBlocks == 0)
                alloc = release;
        }
        empty = release;
    }

    // The per-class part of trimming: the empty chunk goes, then the array shrinks. A role
    // that referred to the moved last record follows it.
    bool Trim()
    {
        bool freed = false;
        if (empty != kNone)
        {
            const auto last = static_cast<std::uint32_t>(chunks.size() - 1);
            if (empty != last)
                std::swap(chunks[empty], chunks[last]);
            chunks.pop_back();
            if (chunks.empty())
                alloc = release = kNone;
            else
            {
                // The test against empty has to come first. When the empty chunk was itself the
                // last, both tests hold, and following the move would leave an index past the end.
                if (release == empty)
                    release = 0;
                else if (release == last)
                    release = empty;
                // With four chunks and both empty and alloc at 1, alloc becomes 2, the new last
                // chunk. That one may be full, which Allocate checks for.
                if (alloc == empty)
                    alloc = static_cast<std::uint32_t>(chunks.size() - 1);
                else if (alloc == last)
                    alloc = empty;
            }
            empty = kNone;
            freed = true;
        }
        return freed;
    }
    bool Shrink()
    {
        if (capacity == chunks.size())
            return false;
        capacity = chunks.size();
        return true;
    }

    std::vector<ModelChunk> chunks;
    std::size_t capacity = 0;
    std::uint32_t alloc = kNone;
    std::uint32_t release = kNone;
    std::uint32_t empty = kNone;
    int exchanges = 0;
    int givenBack = 0;

private:
    // Outwards from the release chunk: downwards from it, upwards from the one after it.
    std::uint32_t Search(std::uintptr_t p) const
    {
        if (chunks.empty())
            return kNone;
        // Signed 64-bit positions let down pass below 0, which ends its half. From chunk 2 of 5
        // the order is 2, 3, 1, 4, 0.
        std::int64_t down = release;
        std::int64_t up = std::int64_t{release} + 1;
        const auto count = static_cast<std::int64_t>(chunks.size());
        const std::uintptr_t bytes = std::uintptr_t{m_blockSize} * m_perChunk;
        while (down >= 0 || up < count)
        {
            if (down >= 0)
            {
                if (p >= chunks[down].memory && p - chunks[down].memory < bytes)
                    return static_cast<std::uint32_t>(down);
                --down;
            }
            if (up < count)
            {
                if (p >= chunks[up].memory && p - chunks[up].memory < bytes)
                    return static_cast<std::uint32_t>(up);
                ++up;
            }
        }
        return kNone;
    }

    std::uint32_t m_blockSize;
    std::uint32_t m_perChunk;
    std::uint32_t m_nextId = 0;
};

// The pool's chunks named by creation order, as the model names its own.
class ChunkNames
{
public:
    // Relies on a step adding at most one chunk, at the end. Drops must be recorded too: if a fall
    // from 3 to 2 were missed, the next growth to 3 would go unseen and the new chunk would stay
    // unnamed.
    void Update(const SizeClassAllocator& sizeClass)
    {
        if (sizeClass.ChunkCount() > m_lastCount)
            m_ids[sizeClass.Chunk(sizeClass.ChunkCount() - 1).Memory()] = m_nextId++;
        m_lastCount = sizeClass.ChunkCount();
    }
    std::uint32_t Id(const void* memory) const
    {
        const auto it = m_ids.find(memory);
        return it == m_ids.end() ? kNone : it->second;
    }

private:
    std::map<const void*, std::uint32_t> m_ids;
    std::size_t m_lastCount = 0;
    std::uint32_t m_nextId = 0;
};

// The first difference between the pool's class and the model, or an empty text.
std::string Difference(const SizeClassAllocator& real, const ChunkNames& names, const ModelClass& model)
{
    // Counts are settled first, since the loop below reads both arrays by one index. The lists
    // inside the blocks are not compared; an error there shows later as a wrong firstFree or block
    // offset.
    if (real.ChunkCount() != model.chunks.size())
        return "chunk count " + std::to_string(real.ChunkCount()) +
               " != " + std::to_string(model.chunks.size());
    if (real.ChunkCapacity() != model.capacity)
        return "capacity";
    if (real.AllocationChunk() != model.alloc)
        return "allocation chunk";
    if (real.ReleaseChunk() != model.release)
        return "release chunk";
    if (real.EmptyChunk() != model.empty)
        return "empty chunk";
    for (std::size_t i = 0; i < model.chunks.size(); ++i)
    {
        const PoolChunk& chunk = real.Chunk(i);
        const ModelChunk& expected = model.chunks[i];
        if (names.Id(chunk.Memory()) != expected.id || chunk.FirstFree() != expected.firstFree ||
            chunk.FreeBlocks() != expected.freeBlocks)
            return "chunk record " + std::to_string(i);
    }
    return {};
}

struct LiveBlock
{
    std::size_t size;
    void* real;
    std::uintptr_t model;
    bool taken = false;
};

// The blocks handed out, in order, to be given back in a chosen order.
class LiveBlocks
{
public:
    enum Order
    {
        Any,
        Oldest,
        Newest,
    };

    void Add(const LiveBlock& block)
    {
        m_blocks.push_back(block);
        ++m_live;
    }
    std::size_t Size() const { return m_live; }

    // Needs at least one live block, otherwise its searches have nothing to stop at. A taken block
    // is only marked, which keeps the order of the rest; all entries before m_first are taken.
    LiveBlock Take(Order order, std::mt19937& random)
    {
        std::size_t i = 0;
        if (order == Oldest)
        {
            while (m_blocks[m_first].taken)
                ++m_first;
            i = m_first;
        }
        else if (order == Newest)
        {
            while (m_blocks.back().taken)
                m_blocks.pop_back();
            i = m_blocks.size() - 1;
        }
        else
        {
            do
                i = m_first + random() % (m_blocks.size() - m_first);
            while (m_blocks[i].taken);
        }
        const LiveBlock block = m_blocks[i];
        m_blocks[i].taken = true;
        --m_live;
        // Clears out taken entries once they outnumber the live ones by more than 64, so that
        // random draws don't retry for long. With 100 live blocks this happens above 264 entries.
        if (m_blocks.size() - m_first > 2 * m_live + 64)
        {
            std::erase_if(m_blocks, [](const LiveBlock& b) { return b.taken; });
            m_first = 0;
        }
        return block;
    }

    template <class F> void ForEach(F f) const
    {
        for (const LiveBlock& block : m_blocks)
            if (!block.taken)
                f(block);
    }

private:
    std::vector<LiveBlock> m_blocks;
    std::size_t m_first = 0;
    std::size_t m_live = 0;
};
} // namespace

TEST(MemoryPoolModel, IndexedPoolMatchesThePlainStepsBlockForBlock)
{
    MemoryPool pool;
    std::vector<ModelClass> model;
    std::vector<ChunkNames> names(MemoryPool::kClassCount);
    for (std::uint32_t c = 0; c < MemoryPool::kClassCount; ++c)
    {
        const SizeClassAllocator& sizeClass = pool.SizeClass((c + 1) * MemoryPool::kGranularity);
        model.emplace_back(sizeClass.BlockSize(), sizeClass.BlocksPerChunk());
    }
    // Sizes 0 to 4 give class 0, 5 gives 1 and 64 gives 15.
    const auto classOf = [](std::size_t size) { return size == 0 ? 0 : (size + 3) / 4 - 1; };

    std::mt19937 random(30);
    LiveBlocks live;
    LiveBlocks::Order order = LiveBlocks::Any;
    std::size_t target = 0;
    int trims = 0;
    alignas(8) unsigned char foreign[64] = {};
    for (int step = 0; step < 600000; ++step)
    {
        // Phases that grow towards a target and drain towards it, down to nothing at times,
        // giving blocks back in any order, oldest or newest first, so that chunks fill,
        // empty, exchange places and are given back in every class.
        if (step % 4000 == 0)
        {
            target = random() % 3 == 0 ? 0 : random() % 30000;
            order = static_cast<LiveBlocks::Order>(random() % 3);
        }
        // Growing has a 75 percent chance below the target and 25 otherwise, so 4000 steps shift
        // the live count by about 2000. With nothing live it must grow, as Take needs a block.
        const bool grow = live.Size() == 0 || random() % 100 < (live.Size() < target ? 75u : 25u);
        std::size_t size = 0;
        if (grow)
        {
            size = random() % 65;
            void* real = pool.Allocate(size);
            const std::size_t c = classOf(size);
            const SizeClassAllocator& sizeClass = pool.SizeClass(size);
            names[c].Update(sizeClass);
            const std::uintptr_t fake = model[c].Allocate();
            ASSERT_NE(real, nullptr);
            // The index must agree before it is used to look up both chunks. Real and made-up
            // addresses differ, so blocks are compared by their offset.
            ASSERT_EQ(sizeClass.AllocationChunk(), model[c].alloc) << "step " << step;
            const auto* memory = static_cast<const unsigned char*>(sizeClass.Chunk(model[c].alloc).Memory());
            const auto offset = static_cast<std::uintptr_t>(static_cast<unsigned char*>(real) - memory);
            ASSERT_EQ(offset, fake - model[c].chunks[model[c].alloc].memory) << "step " << step;
            live.Add({size, real, fake});
        }
        else
        {
            const LiveBlock block = live.Take(order, random);
            size = block.size;
            pool.Deallocate(size, block.real);
            model[classOf(size)].Deallocate(block.model);
            names[classOf(size)].Update(pool.SizeClass(size));
        }
        // The model isn't told of these calls, so the comparison below shows that the pool ignored
        // them.
        if (step % 997 == 0)
        {
            // Foreign pointers change nothing.
            pool.Deallocate(size, foreign + 8);
            pool.Deallocate(size, nullptr);
        }
        const std::string difference =
            Difference(pool.SizeClass(size), names[classOf(size)], model[classOf(size)]);
        ASSERT_EQ(difference, "") << "step " << step << ", size " << size;

        if (random() % 20000 == 0 || (target == 0 && live.Size() == 0 && random() % 50 == 0))
        {
            // Each call stands left of the || so that it runs even when freed is already true.
            bool freed = false;
            for (ModelClass& m : model)
                freed = m.Trim() || freed;
            for (ModelClass& m : model)
                freed = m.Shrink() || freed;
            ASSERT_EQ(pool.TrimExcessMemory(), freed) << "step " << step;
            ++trims;
            for (std::uint32_t c = 0; c < MemoryPool::kClassCount; ++c)
            {
                const SizeClassAllocator& sizeClass = pool.SizeClass((c + 1) * MemoryPool::kGranularity);
                names[c].Update(sizeClass);
                ASSERT_EQ(Difference(sizeClass, names[c], model[c]), "")
                    << "trim at step " << step << ", class " << c;
            }
        }
    }
    live.ForEach([&](const LiveBlock& block) { pool.Deallocate(block.size, block.real); });

    // The sequence reached the paths that move records around.
    int exchanges = 0;
    int givenBack = 0;
    for (const ModelClass& m : model)
    {
        exchanges += m.exchanges;
        givenBack += m.givenBack;
    }
    // Both counters come from Deallocate alone; records moved or dropped by Trim don't count.
    EXPECT_GT(exchanges, 50);
    EXPECT_GT(givenBack, 100);
    EXPECT_GT(trims, 10);
}
