/*
 * Pins down the behaviour of HashKeyMap and HashKeySet: lookup, growth, slot order, copying,
 * moving, and clean-up after an exception. Some tests state exact expectations, such as bucket
 * counts or iteration order, while others run random operations against a standard container and
 * compare the two. Tracked serves as the value type where lifetimes matter; its static counter has
 * to return to 0 by the end of each test that uses it. One test builds maps on several threads to
 * exercise their shared storage.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/gameobject/HashKeyMap.h"
#include "base/gameobject/HashKeySet.h"

namespace
{
// Counts live values so that leaks and double destruction show; throws on request.
struct Tracked
{
    // Shared by the tests, so the absolute counts they expect hold only if earlier users left it
    // at 0.
    static inline int s_live = 0;
    static inline bool s_throwNext = false;
    // Counts down to a throw at the value made when it reaches 0.
    static inline int s_throwIn = 0;

    Tracked() : Tracked(0) {}
    // The other constructors delegate here, so default-made and copied values are counted and can
    // be made to throw as well.
    explicit Tracked(int value) : m_value(value)
    {
        if (s_throwNext)
        {
            // Cleared before the throw, so that one request fails exactly one construction.
            s_throwNext = false;
            throw std::runtime_error("no");
        }
        // 0 means off. A start value of 3 lets two values through and throws at the third, which
        // leaves the counter off again.
        if (s_throwIn > 0 && --s_throwIn == 0)
            throw std::runtime_error("no");
        // Counted only after the throwing checks: a value whose constructor throws is never
        // destroyed, so counting it earlier would leave the total one too high.
        ++s_live;
    }
    Tracked(const Tracked& other) : Tracked(other.m_value) {}
    ~Tracked() { --s_live; }

    int m_value;
};

// Returns the keys in iteration order, unsorted, so that tests can compare the order itself.
std::vector<uint32> KeysInOrder(const HashKeyMap<int32>& map)
{
    std::vector<uint32> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key.GetKey());
    return keys;
}
} // namespace

TEST(HashKeyMapTest, MissYieldsEndAndIndexingInsertsDefault)
{
    HashKeyMap<float> floats;
    HashKeyMap<String> strings;
    const HashKey key(42);

    EXPECT_EQ(floats.find(key), floats.end());
    // The lookup above must not have inserted anything; only indexing does that.
    EXPECT_EQ(floats.begin(), floats.end());
    EXPECT_EQ(floats[key], 0.0f);
    ASSERT_NE(floats.find(key), floats.end());
    EXPECT_EQ(floats.size(), 1u);

    EXPECT_EQ(strings[key], "");
    strings[key] = "cash";
    strings[HashKey(43)] = "bank";
    EXPECT_EQ(strings.find(key)->second, "cash");
    EXPECT_EQ(strings.find(HashKey(43))->second, "bank");
    EXPECT_EQ(strings.find(HashKey(44)), strings.end());
    EXPECT_THROW(strings.at(HashKey(44)), std::out_of_range);

    // An existing entry is kept by the inserting forms.
    EXPECT_FALSE(strings.try_emplace(key, "other").second);
    // Both forms report false in the second member of the pair and leave "cash" in place.
    EXPECT_FALSE(strings.emplace(key, String("other")).second);
    EXPECT_EQ(strings.at(key), "cash");
}

TEST(HashKeyMapTest, KeyIsItsOwnHashAndPicksItsBucketByModuloAtEverySize)
{
    HashKeyMap<int32> map;
    // An empty map already reports one bucket, so the modulo has no zero divisor.
    EXPECT_EQ(map.bucket_count(), 1u);
    std::vector<std::size_t> counts;
    for (uint32 key : {0u, 1u, 97u, 1124u, 0xFFFFFFFEu, 0xFFFFFFFFu})
        map[HashKey(key)] = static_cast<int32>(key);
    // The six keys above include both ends of the range. The step of 7919 spreads the rest and
    // meets none of those six.
    for (uint32 key = 2; map.size() < 3000; key += 7919)
    {
        map[HashKey(key)] = static_cast<int32>(key);
        if (counts.empty() || counts.back() != map.bucket_count())
            counts.push_back(map.bucket_count());
        // There is never more than one entry per bucket on average: seven entries fit 7 buckets,
        // and the eighth moves the map to 17.
        ASSERT_LE(map.size(), map.bucket_count());
    }
    EXPECT_EQ(std::hash<HashKey>{}(HashKey(0xFFFFFFFFu)), 0xFFFFFFFFu);
    // Prime counts, each about twice the one before.
    EXPECT_EQ(counts, (std::vector<std::size_t>{7, 17, 37, 79, 163, 331, 673, 1361, 2729, 5471}));
    for (const auto& [key, value] : map)
    {
        // For example, key 7921 lies in bucket 2450 when there are 5471 buckets.
        ASSERT_EQ(map.bucket(key), key.GetKey() % map.bucket_count());
        ASSERT_EQ(value, static_cast<int32>(key.GetKey()));
    }
    // The largest and smallest numbers are ordinary keys, so neither can serve as a mark for an
    // empty slot.
    EXPECT_EQ(map.at(HashKey(0xFFFFFFFFu)), static_cast<int32>(0xFFFFFFFFu));
    EXPECT_EQ(map.at(HashKey(0u)), 0);
}

TEST(HashKeyMapTest, EntriesNeverMoveWhileTheMapGrows)
{
    HashKeyMap<String> map;
    // Holds raw addresses of values, which stay usable only if growing relinks entries instead of
    // relocating them.
    std::vector<String*> first;
    for (uint32 key = 0; key < 20; ++key)
    {
        String& value = map[HashKey(key * 31)];
        value = String("value ") + std::to_string(key).c_str();
        first.push_back(&value);
    }
    for (uint32 key = 20; key < 5000; ++key)
        map[HashKey(key * 31)] = "x";
    for (uint32 key = 0; key < 20; ++key)
    {
        // Indexing finds the existing entry, so equal addresses prove that it stayed put through
        // 4980 further inserts.
        EXPECT_EQ(&map[HashKey(key * 31)], first[key]);
        EXPECT_EQ(*first[key], String("value ") + std::to_string(key).c_str());
    }
}

TEST(HashKeyMapTest, IterationFollowsSlotsAndReusesErasedOnes)
{
    HashKeyMap<int32> map;
    std::vector<uint32> expected;
    for (uint32 key = 100; key < 140; ++key)
    {
        map[HashKey(key)] = 1;
        expected.push_back(key);
    }
    // The order is that of insertion, not of buckets, because new entries fill the slots one after
    // another.
    EXPECT_EQ(KeysInOrder(map), expected);

    EXPECT_EQ(map.erase(HashKey(105)), 1u);
    // Erasing an absent key, whether erased before or never inserted, returns 0 and changes
    // nothing.
    EXPECT_EQ(map.erase(HashKey(105)), 0u);
    EXPECT_EQ(map.erase(HashKey(7)), 0u);
    EXPECT_EQ(map.find(HashKey(105)), map.end());
    EXPECT_EQ(map.size(), 39u);
    // The next new key takes the freed slot.
    map[HashKey(999)] = 2;
    // Key 105 was the sixth entry, so 999 shows up at position 5 and not at the end.
    expected[5] = 999;
    EXPECT_EQ(KeysInOrder(map), expected);

    // Erasing while iterating: every odd key goes, the others stay reachable.
    for (auto it = map.begin(); it != map.end();)
        it = it->first.GetKey() % 2 ? map.erase(it) : std::next(it);
    for (uint32 key = 100; key < 140; ++key)
        EXPECT_EQ(map.contains(HashKey(key)), key % 2 == 0 && key != 105) << key;
    EXPECT_FALSE(map.contains(HashKey(999)));
    // Nineteen odd keys of the original range and 999 are gone: 40 - 20 = 20.
    EXPECT_EQ(map.size(), 20u);

    // A lookup's iterator walks on from where it found the entry.
    auto it = map.find(HashKey(136));
    ASSERT_NE(it, map.end());
    // The slot of the erased 137 is skipped; after 138 only the erased 139 would follow, so the
    // next step reaches the end.
    EXPECT_EQ((++it)->first.GetKey(), 138u);
    EXPECT_EQ(++it, map.end());
}

TEST(HashKeyMapTest, CopiesAreIndependentAndMovesLeaveAnEmptyMap)
{
    HashKeyMap<String> map;
    for (uint32 key = 0; key < 50; ++key)
        map[HashKey(key)] = std::to_string(key).c_str();

    HashKeyMap<String> copy(map);
    copy[HashKey(1)] = "changed";
    copy.erase(HashKey(2));
    EXPECT_EQ(map.at(HashKey(1)), "1");
    EXPECT_TRUE(map.contains(HashKey(2)));
    EXPECT_EQ(copy.size(), 49u);

    HashKeyMap<String> moved(std::move(map));
    EXPECT_EQ(moved.size(), 50u);
    // A moved-from map is specified here as empty and ready for use, which is more than the
    // standard asks of moved-from objects in general.
    EXPECT_TRUE(map.empty());
    map[HashKey(7)] = "again";
    EXPECT_EQ(map.size(), 1u);

    // The target still holds its own 49 entries, including "changed"; assignment has to replace
    // them, not merge into them.
    copy = moved;
    EXPECT_EQ(copy.at(HashKey(1)), "1");
    copy = std::move(map);
    // The 50 entries from the previous assignment are dropped, leaving only key 7.
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.at(HashKey(7)), "again");
}

TEST(HashKeyMapTest, ValuesAreDestroyedOnceAndAFailedInsertChangesNothing)
{
    {
        HashKeyMap<Tracked> map;
        for (uint32 key = 0; key < 30; ++key)
            map.try_emplace(HashKey(key), static_cast<int>(key));
        EXPECT_EQ(Tracked::s_live, 30);
        map.erase(HashKey(3));
        EXPECT_EQ(Tracked::s_live, 29);

        Tracked::s_throwNext = true;
        // The value's constructor throws in the middle of the insert. Size, lookup and live count
        // must then look as if the call had never been made.
        EXPECT_THROW(map.try_emplace(HashKey(500), 5), std::runtime_error);
        EXPECT_EQ(map.size(), 29u);
        EXPECT_FALSE(map.contains(HashKey(500)));
        EXPECT_EQ(Tracked::s_live, 29);
        // The slot the failed insert took is free again, and the map goes on working.
        map.try_emplace(HashKey(501), 6);
        EXPECT_EQ(map.at(HashKey(501)).m_value, 6);
        EXPECT_EQ(map.size(), 30u);

        HashKeyMap<Tracked> copy(map);
        // Thirty values in the map plus thirty of the copy's own.
        EXPECT_EQ(Tracked::s_live, 60);
        copy.clear();
        EXPECT_EQ(Tracked::s_live, 30);
        EXPECT_TRUE(copy.empty());
    }
    // Checked outside the block, after both maps are destroyed; a value destroyed twice would make
    // the count negative.
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(HashKeyMapTest, AgreesWithAStandardMapUnderRandomInsertsAndErases)
{
    // A fixed seed makes the sequence repeat exactly, so a failing step can be reproduced.
    std::mt19937 random(7);
    HashKeyMap<int32> map;
    std::unordered_map<uint32, int32> reference;
    for (int step = 0; step < 40000; ++step)
    {
        // Few distinct keys so that erases, reuses and collisions are common.
        const uint32 key = random() % 3000 * 7;
        // Half the steps write, a quarter erase and a quarter look up. Keys are multiples of 7, so
        // in a table of 7 buckets they all collide in bucket 0.
        switch (random() % 4)
        {
        case 0:
        case 1:
            map[HashKey(key)] = step;
            reference[key] = step;
            break;
        case 2:
            ASSERT_EQ(map.erase(HashKey(key)), reference.erase(key));
            break;
        default:
            ASSERT_EQ(map.contains(HashKey(key)), reference.count(key) == 1);
            break;
        }
    }
    ASSERT_EQ(map.size(), reference.size());
    // The two containers iterate in different orders, so both are brought into sorted maps before
    // they are compared.
    std::map<uint32, int32> seen;
    for (const auto& [key, value] : map)
        seen[key.GetKey()] = value;
    const std::map<uint32, int32> expected(reference.begin(), reference.end());
    EXPECT_EQ(seen, expected);
}

// The set of an object's declared keys, against a standard set, through growth, erasure,
// copies and clearing.
TEST(HashKeySetTest, AgreesWithAStandardSet)
{
    std::mt19937 random(7);
    HashKeySet set;
    std::set<uint32> reference;
    for (int step = 0; step < 3000; ++step)
    {
        // With only 97 possible keys, most steps meet a key seen before, which exercises repeated
        // inserts and erases of absent keys.
        const uint32 key = random() % 97u;
        if (random() % 3u == 0)
            ASSERT_EQ(set.erase(HashKey(key)), reference.erase(key)) << step;
        else
            ASSERT_EQ(set.insert(HashKey(key)), reference.insert(key).second) << step;
        ASSERT_EQ(set.size(), reference.size());
    }
    for (uint32 key = 0; key < 97u; ++key)
        EXPECT_EQ(set.contains(HashKey(key)), reference.count(key) == 1) << key;
    HashKeySet copy = set;
    copy.clear();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(set.size(), reference.size()) << "a copy is its own";
    // Reading the first reference key requires a non-empty reference; the seed is fixed and
    // inserts are twice as likely as erases.
    EXPECT_FALSE(copy.contains(HashKey(*reference.begin())));
    // A result of true shows that the cleared copy took the key as new.
    EXPECT_TRUE(copy.insert(HashKey(*reference.begin())));
}

// Maps made and dropped on several threads at once share the slabs of their blocks: under
// their lock no block is handed out twice, so that every map keeps what was put in it.
TEST(HashKeyMapTest, MapsOnSeveralThreadsKeepTheirOwnEntries)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    // Each thread writes only its own element and the vector is not resized meanwhile, so the
    // counters need no lock.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &wrong] {
            for (int round = 0; round < kRounds; ++round)
            {
                // Past the first run, so that the later runs and the buckets take blocks too.
                HashKeyMap<int> map;
                // Sizes run from 1 to 40 and differ between threads in the same round: round 5
                // gives 36 entries on thread 0 and 39 on thread 3.
                const int entries = 1 + (round * 7 + t) % 40;
                for (int i = 0; i < entries; ++i)
                    map[HashKey(static_cast<uint32>(i))] = t * 100000 + round * 100 + i;
                // Indexing turns a lost entry into a 0, which counts as wrong wherever the
                // expected value is not 0. The map ends with the round, so its blocks can go to
                // another thread.
                for (int i = 0; i < entries; ++i)
                    if (map[HashKey(static_cast<uint32>(i))] != t * 100000 + round * 100 + i)
                        ++wrong[t];
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // The counters are read only after every join, when no thread can still be writing them.
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// A copy, whatever the map's shape, holds its entries in the source's order and takes a new
// key where a map made by inserting them in that order would; it is its own from then on.
TEST(HashKeyMapTest, CopiesKeepTheOrderOfEveryShape)
{
    // The sizes lie around the step from 7 to 17 buckets, with a single entry and a larger map
    // besides. The hole is made at the very first entry.
    const struct
    {
        uint32 entries;
        bool hole;
    } shapes[] = {{1, false}, {6, false}, {7, false}, {8, false}, {40, false}, {6, true}, {40, true}};
    for (const auto& shape : shapes)
    {
        HashKeyMap<int32> numbers;
        HashKeyMap<String> texts;
        for (uint32 i = 0; i < shape.entries; ++i)
        {
            numbers[HashKey(i * 13 + 5)] = static_cast<int32>(i);
            texts[HashKey(i * 13 + 5)] = String(40, static_cast<char>('a' + i % 26));
        }
        if (shape.hole)
        {
            numbers.erase(HashKey(5));
            texts.erase(HashKey(5));
        }
        // Filled in the source's iteration order, this map has no hole and so shows where a new
        // key belongs in the copy.
        HashKeyMap<int32> rebuilt;
        for (const auto& [key, value] : numbers)
            rebuilt[key] = value;

        HashKeyMap<int32> copy(numbers);
        HashKeyMap<String> textCopy(texts);
        EXPECT_EQ(KeysInOrder(copy), KeysInOrder(numbers)) << shape.entries;
        copy[HashKey(1000)] = -1;
        rebuilt[HashKey(1000)] = -1;
        // With 6 entries and a hole the order is 18, 31, 44, 57, 70, 1000. The source itself would
        // put 1000 into its freed first slot, so the copy must not inherit that hole.
        EXPECT_EQ(KeysInOrder(copy), KeysInOrder(rebuilt)) << shape.entries << " " << shape.hole;
        EXPECT_FALSE(numbers.contains(HashKey(1000)));

        // The loop below tests only the end of texts, so a shorter copy would be walked past its
        // end.
        ASSERT_EQ(textCopy.size(), texts.size());
        for (auto it = texts.begin(), other = textCopy.begin(); it != texts.end(); ++it, ++other)
        {
            EXPECT_EQ(it->first, other->first);
            EXPECT_EQ(it->second, other->second);
            EXPECT_NE(it->second.data(), other->second.data()) << "each text is the copy's own";
        }
        textCopy.begin()->second = "changed";
        EXPECT_NE(texts.begin()->second, "changed");
    }
}

TEST(HashKeyMapTest, ACopyThatFailsLeavesNothingBehind)
{
    // For 5 entries the third copied value throws, for 30 the sixteenth, so there are always
    // finished copies to undo.
    for (const uint32 entries : {5u, 30u})
    {
        {
            HashKeyMap<Tracked> map;
            for (uint32 key = 0; key < entries; ++key)
                map.try_emplace(HashKey(key), static_cast<int>(key));
            // Half the values are copied when one fails.
            Tracked::s_throwIn = static_cast<int>(entries / 2 + 1);
            EXPECT_THROW(HashKeyMap<Tracked> copy(map), std::runtime_error);
            // Only the source's values remain; those already copied were destroyed again before
            // the exception left the constructor.
            EXPECT_EQ(Tracked::s_live, static_cast<int>(entries));
        }
        EXPECT_EQ(Tracked::s_live, 0);
    }
}
