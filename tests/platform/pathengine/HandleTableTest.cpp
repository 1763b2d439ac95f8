// The root's table of objects finds every face added and none taken away, through long runs of
// neighbouring addresses that collide, growth, replacement and removals from the middle of runs.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/pathengine/HandleTable.h"

namespace
{
PathHandle* HandleOf(int k)
{
    // Only compared, never used.
    return reinterpret_cast<PathHandle*>(static_cast<std::uintptr_t>(k + 1) * 16);
}

TEST(HandleTableTest, FindsWhatIsInAfterSeededAddsReplacementsAndRemovals)
{
    // Faces 8 bytes apart, as objects made one after the other lie.
    std::vector<char> block(8 * 3000);
    HandleTable table;
    std::map<const void*, PathHandle*> reference;
    EXPECT_EQ(table.find(block.data()), nullptr);
    table.erase(block.data());
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, 2999), what(0, 9);
    for (int step = 0; step < 40000; ++step)
    {
        const void* face = block.data() + 8 * pick(random);
        if (what(random) < 6)
        {
            table.insert(face, HandleOf(step));
            reference[face] = HandleOf(step);
        }
        else
        {
            table.erase(face);
            reference.erase(face);
        }
        if (step % 997 == 0)
        {
            ASSERT_EQ(table.size(), reference.size());
            for (int k = 0; k < 3000; ++k)
            {
                const void* f = block.data() + 8 * k;
                const auto it = reference.find(f);
                ASSERT_EQ(table.find(f), it == reference.end() ? nullptr : it->second) << step << " " << k;
            }
            std::map<PathHandle*, int> seen;
            table.forEach([&](PathHandle* handle) { ++seen[handle]; });
            ASSERT_EQ(seen.size(), reference.size());
            for (const auto& entry : reference)
                ASSERT_EQ(seen[entry.second], 1);
        }
    }
}
} // namespace
