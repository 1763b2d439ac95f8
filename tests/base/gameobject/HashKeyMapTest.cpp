#include <gtest/gtest.h>

#include "base/gameobject/HashKeyMap.h"

TEST(HashKeyMapTest, MissYieldsEndAndIndexingInsertsDefault)
{
    HashKeyMap<float> floats;
    HashKeyMap<String> strings;
    const HashKey key(42);

    EXPECT_EQ(floats.find(key), floats.end());
    EXPECT_EQ(floats[key], 0.0f);
    ASSERT_NE(floats.find(key), floats.end());
    EXPECT_EQ(floats.size(), 1u);

    EXPECT_EQ(strings[key], "");
    strings[key] = "cash";
    strings[HashKey(43)] = "bank";
    EXPECT_EQ(strings.find(key)->second, "cash");
    EXPECT_EQ(strings.find(HashKey(43))->second, "bank");
    EXPECT_EQ(strings.find(HashKey(44)), strings.end());
}

TEST(HashKeyMapTest, KeyIsItsOwnHashAndPicksItsBucketByModulo)
{
    HashKeyMap<int32> map;
    for (uint32 key : {0u, 1u, 97u, 1124u, 0xFFFFFFFFu})
        map[HashKey(key)] = static_cast<int32>(key);
    EXPECT_EQ(std::hash<HashKey>{}(HashKey(0xFFFFFFFFu)), 0xFFFFFFFFu);
    for (uint32 key : {0u, 1u, 97u, 1124u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(map.bucket(HashKey(key)), key % map.bucket_count());
        EXPECT_EQ(map.at(HashKey(key)), static_cast<int32>(key));
    }
}
