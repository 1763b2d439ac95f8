/*
 * Exercises the pointer arrays, lists, sets, hash maps and node pool through their edge cases:
 * growth, holes, shrinking, replacement and removal during a walk. Ownership is checked with a
 * reference-counted object that adds to a counter when it is destroyed, so a test can tell exactly
 * when a container lets go. The hash map tests also pin down the order of a walk, which runs by
 * bucket and, within a bucket, from newest to oldest.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/main/NiNodePool.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiPointerMap.h"
#include "engine/main/NiPtrArray.h"
#include "engine/main/NiPtrList.h"
#include "engine/main/NiPtrSet.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/main/NiStringMap.h"
#include "engine/main/NiStringRefMap.h"
#include "engine/main/NiUInt32Map.h"
#include "engine/main/NiUInt32RefMap.h"

namespace
{
// Adds one to the given counter on destruction. The counter must outlive the object, and a null
// pointer switches the counting off.
class Counted : public NiObject
{
public:
    explicit Counted(int* deaths = nullptr) : m_piDeaths(deaths) {}
    ~Counted() override
    {
        if (m_piDeaths)
            ++*m_piDeaths;
    }
    int* m_piDeaths;
};

// The keys of a walk over map in its order; with removeEach, each key is removed as it is met.
std::vector<std::uint32_t> WalkKeys(NiTUInt32Map<int>& map, bool removeEach = false)
{
    std::vector<std::uint32_t> keys;
    for (NiHashMap::Pos pos = map.GetFirstPos(); pos;)
    {
        std::uint32_t key = 0;
        int value = 0;
        map.GetNext(pos, key, value);
        keys.push_back(key);
        if (removeEach)
        {
            // GetNext has already moved pos past this entry, so removing the entry does not break
            // the walk.
            EXPECT_TRUE(map.RemoveAt(key));
        }
    }
    return keys;
}
} // namespace

TEST(NiPtrArrayTest, EndIndexAndUsedCountFollowTheSlots)
{
    int a = 0, b = 0;
    NiPtrArray<int> array(4, 1);
    // Index 6 is beyond the capacity of 4: SetAt neither grows the array nor stores anything.
    array.SetAt(6, &a);
    EXPECT_EQ(0u, array.GetEndIndex());
    array.SetAt(2, &a);
    EXPECT_EQ(3u, array.GetEndIndex());
    EXPECT_EQ(1u, array.GetUsedCount());
    array.SetAt(2, nullptr);
    EXPECT_EQ(0u, array.GetUsedCount());
    // Clearing a slot through SetAt lowers the used count but not the end index; RemoveAt below
    // lowers both.
    EXPECT_EQ(3u, array.GetEndIndex());

    // Removing the last filled slot lowers the end index by exactly one.
    array.SetAt(0, &a);
    array.SetAt(2, &b);
    EXPECT_EQ(&b, array.RemoveAt(2));
    // The end index goes from 3 to 2 although slot 1 is empty too; it does not search back for the
    // last filled slot.
    EXPECT_EQ(2u, array.GetEndIndex());
    EXPECT_EQ(nullptr, array.GetAt(1));
    EXPECT_EQ(nullptr, array.RemoveAt(5));

    // A hole is filled before anything is appended; a full array grows by its step.
    EXPECT_EQ(1, array.AddFirstEmpty(&b));
    EXPECT_EQ(-1, array.AddFirstEmpty(nullptr));
    // With the hole at 1 filled, the first empty slot is 2. Add then takes 3, and the next Add
    // finds the array full and grows it from 4 to 5.
    EXPECT_EQ(2, array.AddFirstEmpty(&a));
    EXPECT_EQ(3u, array.Add(&a));
    EXPECT_EQ(4u, array.Add(&b));
    EXPECT_EQ(5u, array.GetCapacity());
}

TEST(NiPtrArrayTest, SetAtAnswersItsIndexAndShrinkingCutsTheSlotsBeyond)
{
    int a = 0, b = 0;
    NiObjectPtrArray<int> array(8, 1);
    EXPECT_EQ(5u, array.SetAt(5, &a));
    EXPECT_EQ(6u, array.GetEndIndex());
    EXPECT_EQ(1u, array.GetUsedCount());
    EXPECT_EQ(5u, array.SetAt(5, nullptr));
    EXPECT_EQ(0u, array.GetUsedCount());
    EXPECT_EQ(6u, array.GetEndIndex());
    // At the capacity nothing changes, and the index still comes back.
    EXPECT_EQ(8u, array.SetAt(8, &a));
    EXPECT_EQ(6u, array.GetEndIndex());
    EXPECT_EQ(8u, array.GetCapacity());

    array.SetAt(1, &a);
    array.SetAt(4, &b);
    // Slots 2 to 7 go, and with them the entry in slot 4, so the used count falls from 2 to 1.
    array.SetSize(2);
    EXPECT_EQ(&a, array.GetAt(1));
    EXPECT_EQ(2u, array.GetEndIndex());
    EXPECT_EQ(1u, array.GetUsedCount());
    EXPECT_EQ(2u, array.GetCapacity());
}

TEST(NiPtrArrayTest, ACapacityOfTwoToTheThirtyIsABadAllocationThatKeepsTheArray)
{
    int a = 0;
    NiPtrArray<int> array(4, 1);
    array.SetAt(3, &a);
    for (const std::uint32_t capacity : {1u << 30, 0xFFFFFFFFu})
    {
        try
        {
            array.SetSize(capacity);
            ADD_FAILURE() << capacity;
        }
        catch (const std::bad_alloc& error)
        {
            // The message is checked as well as the type, because the text of a plain
            // std::bad_alloc differs between standard libraries.
            EXPECT_STREQ(error.what(), "bad allocation");
        }
    }
    EXPECT_THROW(NiPtrArray<int>(1u << 30, 1), std::bad_alloc);
    // Both failed calls must leave the storage, the entries and the counts as they were.
    EXPECT_EQ(4u, array.GetCapacity());
    EXPECT_EQ(&a, array.GetAt(3));
    EXPECT_EQ(1u, array.GetUsedCount());
}

TEST(NiPtrArrayTest, ReferenceArrayDropsWhatItCuts)
{
    int deaths = 0;
    {
        NiRefPtrArray<Counted> array(4, 1);
        for (int i = 0; i < 4; ++i)
            array.Add(new Counted(&deaths));
        // This second reference keeps the object in slot 3 alive, so cutting slots 2 and 3
        // destroys only one.
        NiRefPtr<Counted> kept = array.GetAt(3);
        array.SetSize(2);
        EXPECT_EQ(1, deaths);
        EXPECT_EQ(2u, array.GetEndIndex());
        EXPECT_EQ(1u, kept->GetRefCount());

        NiRefPtr<Counted> removed = array.RemoveAt(0);
        EXPECT_EQ(1u, removed->GetRefCount());
        array.RemoveAll();
        EXPECT_EQ(2, deaths);
        EXPECT_EQ(2u, array.GetCapacity());
        array.Add(new Counted(&deaths));
    }
    // Two objects had died by RemoveAll; kept, removed and the last one added die as the scope
    // closes, which makes five.
    EXPECT_EQ(5, deaths);
}

TEST(NiHashMapTest, StringMapsAndReplacement)
{
    NiTStringMap<int> owning(37, true);
    {
        // The map was told to own its keys, so it must still find "temporary" after the caller's
        // buffer has been changed and destroyed.
        std::string key = "temporary";
        owning.SetAt(key.c_str(), 1);
        key = "overwritten";
    }
    int value = 0;
    ASSERT_TRUE(owning.GetAt("temporary", value));
    EXPECT_EQ(1, value);
    owning.SetAt("temporary", 2);
    EXPECT_EQ(1u, owning.GetCount());
    owning.GetAt("temporary", value);
    EXPECT_EQ(2, value);
    EXPECT_TRUE(owning.RemoveAt("temporary"));
    EXPECT_FALSE(owning.RemoveAt("temporary"));

    // The string hash: h = 33 h + c.
    EXPECT_EQ((static_cast<std::uint32_t>('a') * 33u) + 'b', NiHashMap::HashString("ab"));

    // Replacing a value with one only the old value keeps alive.
    int deaths = 0;
    NiStringRefMap refs;
    NiRefPtr<Counted> inner = new Counted(&deaths);
    refs.SetAt("x", inner);
    inner = nullptr;
    // The map holds the last reference here, so it has to take the new value before it releases
    // the old one, or the object would die in between.
    refs.SetAt("x", refs.GetAt("x"));
    EXPECT_EQ(0, deaths);
    refs.RemoveAll();
    EXPECT_EQ(1, deaths);
}

TEST(NiHashMapTest, WalkVisitsEveryEntryOnce)
{
    NiTPointerMap<int, int> map(37, true);
    // Only the addresses serve as keys; the integers themselves are never read.
    int keys[300];
    for (int i = 0; i < 300; ++i)
        map.SetAt(&keys[i], i);
    EXPECT_GT(map.GetBucketCount(), 37u);
    int sum = 0, seen = 0;
    for (NiHashMap::Pos pos = map.GetFirstPos(); pos;)
    {
        NiHashMap::Word key = 0, value = 0;
        map.GetNext(pos, key, value);
        sum += static_cast<int>(value);
        ++seen;
    }
    EXPECT_EQ(300, seen);
    EXPECT_EQ(299 * 300 / 2, sum);
}

TEST(NiNodePoolTest, BlocksOf2048NodesTheFirstOfWhichLinksThem)
{
    NiNodePool pool;
    NiNodePool::Node* nodes[2048];
    for (NiNodePool::Node*& node : nodes)
    {
        node = pool.Take();
        EXPECT_EQ(nullptr, node->m_apWords[1]);
    }
    // One node in each block goes to linking the blocks, which leaves 2047 to hand out, so the
    // 2048th Take needs a second block.
    EXPECT_EQ(2u, pool.GetBlockCount());
    // Nodes still out keep the blocks.
    EXPECT_FALSE(pool.FreeAll());
    for (NiNodePool::Node* node : nodes)
        pool.Give(node);
    EXPECT_TRUE(pool.FreeAll());
    EXPECT_EQ(0u, pool.GetBlockCount());
}

TEST(NiPtrSetTest, DoublesAndFindsEqualEntries)
{
    NiPtrSet set;
    for (NiPtrSet::Value v : {5u, 6u, 7u})
        set.Add(v);
    EXPECT_EQ(4u, set.GetCapacity());
    // AddUnique returns the index of an equal entry, here 1 for the value 6; a new value is
    // appended and its index returned.
    EXPECT_EQ(1u, set.AddUnique(6));
    EXPECT_EQ(3u, set.AddUnique(8));
    set.Reset();
    EXPECT_EQ(0u, set.GetSize());
    EXPECT_EQ(4u, set.GetCapacity());
}

TEST(NiPtrListTest, HeadTailAndRemoval)
{
    int deaths = 0;
    NiPtrList<Counted> list;
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    auto* c = new Counted(&deaths);
    list.AddTail(b);
    list.AddHead(a);
    list.AddTail(c);
    NiListPos pos = list.GetHeadPos();
    EXPECT_EQ(a, list.GetNext(pos));
    EXPECT_EQ(b, list.GetNext(pos));
    EXPECT_EQ(c, list.GetNext(pos));
    EXPECT_EQ(nullptr, pos);

    NiRefPtr<Counted> outsider = new Counted(&deaths);
    // Removing an object that is not in the list hands it back and leaves the list as it is.
    EXPECT_EQ(outsider, list.Remove(outsider));
    EXPECT_EQ(3u, list.GetSize());
    list.Remove(b);
    EXPECT_EQ(1, deaths);
    pos = list.GetHeadPos();
    // RemovePos moves pos on to the following entry, so the next GetAt reads c.
    EXPECT_EQ(a, list.RemovePos(pos));
    EXPECT_EQ(c, list.GetAt(pos));
    list.RemoveAll();
    EXPECT_EQ(3, deaths);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(NiUInt32MapTest, SharedBucketNewestFirstAndRemovingWhileWalking)
{
    NiTUInt32Map<int> map(13);
    map.SetAt(1, 10);
    map.SetAt(14, 140);
    map.SetAt(5, 50);
    // 1 and 14 share bucket 1; the newer comes first, and bucket 1 before bucket 5.
    EXPECT_EQ((std::vector<std::uint32_t>{14, 1, 5}), WalkKeys(map, true));
    EXPECT_EQ(0u, map.GetCount());
    EXPECT_EQ(nullptr, map.GetFirstPos());

    int value = -1;
    EXPECT_FALSE(map.GetAt(1, value));
    // A failed lookup leaves the output untouched.
    EXPECT_EQ(-1, value);
}

TEST(NiUInt32MapTest, WalkOfAWideMapMeetsTheUsedBucketsInOrderAfterRemovalsAndClears)
{
    NiTUInt32Map<int> map(9973);
    const auto walk = [&] { return WalkKeys(map); };
    // Buckets on both sides of 64-bucket boundaries, the last bucket, and one shared.
    for (std::uint32_t key : {9972u, 64u, 0u, 63u, 127u, 128u, 9973u + 63u})
        map.SetAt(key, 1);
    // 9973 + 63 falls into bucket 63 and was added after 63, so it comes first there. Taking out
    // 63 later must not hide it.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 9973 + 63, 63, 64, 127, 128, 9972}), walk());
    // A bucket emptied is skipped; one still holding a node is not.
    EXPECT_TRUE(map.RemoveAt(64));
    EXPECT_TRUE(map.RemoveAt(63));
    EXPECT_TRUE(map.RemoveAt(9972));
    EXPECT_EQ((std::vector<std::uint32_t>{0, 9973 + 63, 127, 128}), walk());
    map.SetAt(9972, 2);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 9973 + 63, 127, 128, 9972}), walk());
    map.RemoveAll();
    EXPECT_TRUE(walk().empty());
    map.SetAt(5000, 3);
    EXPECT_EQ((std::vector<std::uint32_t>{5000}), walk());
}

TEST(NiUInt32MapTest, CountedValuesAreHeldAndReleased)
{
    int deaths = 0;
    NiUInt32RefMap map(13);
    map.SetAt(7, new Counted(&deaths));
    map.SetAt(7, new Counted(&deaths));
    EXPECT_EQ(1u, map.GetCount());
    EXPECT_EQ(1, deaths);
    NiRefPtr<NiRefObject> out;
    ASSERT_TRUE(map.GetAt(7, out));
    map.RemoveAll();
    // The reference in out keeps the second object alive after the map is emptied.
    EXPECT_EQ(1, deaths);
    out = nullptr;
    EXPECT_EQ(2, deaths);
}

TEST(NiPtrArrayTest, CompactKeepsOrderAndCutsTheStorage)
{
    int deaths = 0;
    NiRefPtrArray<Counted> array(4, 1);
    auto* a = new Counted(&deaths);
    auto* b = new Counted(&deaths);
    array.SetAt(0, a);
    array.SetAt(2, b);
    {
        NiRefPtrArray<Counted> filled(4, 1);
        filled.SetAt(0, a);
        filled.SetAt(2, b);
        auto* c = new Counted(&deaths);
        EXPECT_EQ(1, filled.AddFirstEmpty(c));
        EXPECT_EQ(3u, filled.GetUsedCount());
        EXPECT_EQ(-1, filled.AddFirstEmpty(nullptr));
    }
    // Only c dies with the inner array, since the outer one still holds a and b.
    EXPECT_EQ(1, deaths);

    // The entries in slots 0 and 2 move to 0 and 1, and the capacity shrinks from 4 to 2.
    array.Compact();
    EXPECT_EQ(2u, array.GetCapacity());
    EXPECT_EQ(2u, array.GetEndIndex());
    EXPECT_EQ(a, array.GetAt(0));
    EXPECT_EQ(b, array.GetAt(1));
    // Full now: the next element grows the array by its step.
    array.AddFirstEmpty(new Counted(&deaths));
    EXPECT_EQ(3u, array.GetCapacity());
    array.SetSize(1);
    EXPECT_EQ(1u, array.GetUsedCount());
    EXPECT_EQ(3, deaths);
}
