/*
 * Checks CellSet against std::set, which serves as the oracle for order, uniqueness and return
 * values. The long test applies the same random operation to both containers and compares them in
 * full after every round, so a failure names the round in which they parted. Two short tests pin
 * down fixed cases: runs appended or merged in ascending order, and construction, comparison and
 * copying.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "base/terrain/CellSet.h"

namespace
{
void ExpectSame(const CellSet& cells, const std::set<int32>& oracle, int round)
{
    // The sizes must be compared first, since std::equal reads as many cells from the oracle as
    // the set holds. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(cells.size(), oracle.size()) << round;
    EXPECT_TRUE(std::equal(cells.begin(), cells.end(), oracle.begin())) << round;
}

// Seeded runs of single inserts, batches (ascending, descending, shuffled, with repeats,
// overlapping what the set holds or not), erases and look-ups against std::set.
TEST(CellSetTest, FollowsAnOrderedSetThroughMixedInsertsAndErases)
{
    std::mt19937 random(7);
    CellSet cells;
    std::set<int32> oracle;
    for (int round = 0; round < 400; ++round)
    {
        // The narrow range of 321 values makes repeats and hits on held cells frequent. A batch
        // has 0 to 39 values, so empty ones occur too.
        std::uniform_int_distribution<int32> cell(-20, 300);
        std::vector<int32> batch(random() % 40);
        for (int32& value : batch)
            value = cell(random);
        switch (random() % 6)
        {
        case 0:
            for (const int32 value : batch)
            {
                // This has to be asked before the oracle takes the value. For a repeat, insert
                // must return false and an iterator to the cell already held.
                const bool fresh = !oracle.count(value);
                const auto [at, inserted] = cells.insert(value);
                oracle.insert(value);
                ASSERT_EQ(inserted, fresh) << round;
                ASSERT_EQ(*at, value) << round;
            }
            break;
        case 1:
            std::sort(batch.begin(), batch.end());
            [[fallthrough]];
        case 2:
            cells.insert(batch.begin(), batch.end());
            oracle.insert(batch.begin(), batch.end());
            break;
        case 3:
            std::sort(batch.rbegin(), batch.rend());
            cells.merge(CellSet(batch.begin(), batch.end()));
            oracle.insert(batch.begin(), batch.end());
            break;
        case 4:
            for (const int32 value : batch)
                ASSERT_EQ(cells.erase(value), oracle.erase(value)) << round;
            // A value repeated in the batch is erased once, and its second erase must return 0.
            break;
        default:
            // Clearing happens in about one round of 48, which lets the set grow between clears.
            if (random() % 8 == 0)
            {
                cells.clear();
                oracle.clear();
            }
            break;
        }
        ExpectSame(cells, oracle, round);
        for (const int32 value : batch)
        {
            EXPECT_EQ(cells.count(value), oracle.count(value)) << round;
            EXPECT_EQ(cells.find(value) != cells.end(), oracle.count(value) == 1) << round;
        }
    }
}

// An ascending run is taken as it is after the set's cells, and merged where it reaches back.
TEST(CellSetTest, AscendingRunsJoinInOrder)
{
    const std::vector<int32> after = {7, 8, 12}, over = {-2, 4, 8, 13};
    CellSet cells;
    cells.insert_ascending(after.data(), after.data());
    EXPECT_TRUE(cells.empty());
    cells.insert_ascending(after.data(), after.data() + after.size());
    EXPECT_EQ(cells, (CellSet{7, 8, 12}));
    // -2 and 4 belong before the held 7, 8 is already there and 13 goes last, so four values add
    // three cells.
    cells.insert_ascending(over.data(), over.data() + over.size());
    EXPECT_EQ(cells, (CellSet{-2, 4, 7, 8, 12, 13}));
}

TEST(CellSetTest, ListsAndComparisonsKeepAscendingOrder)
{
    const CellSet cells{9, -1, 4, 9, 0};
    EXPECT_EQ(std::vector<int32>(cells.begin(), cells.end()), (std::vector<int32>{-1, 0, 4, 9}));
    EXPECT_EQ(cells, (CellSet{0, 4, 9, -1}));
    EXPECT_FALSE(cells == (CellSet{0, 4, 9}));
    CellSet copy;
    // std::inserter passes a position with each value and continues from the iterator that insert
    // returns, so that iterator must be valid after the set has grown.
    std::copy(cells.begin(), cells.end(), std::inserter(copy, copy.end()));
    EXPECT_EQ(copy, cells);
}
} // namespace
