#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "support/TestSupport.h"

namespace
{
// Runs in a child process: tears the registry down, lets it be created afresh and checks
// what a process sees right after start-up. Exits 0 on success.
[[noreturn]] void CheckFreshRegistry()
{
    int failures = 0;
    auto expect = [&](bool ok, const char* what)
    {
        if (!ok)
        {
            std::cerr << "failed: " << what << "\n";
            ++failures;
        }
    };
    HashKeyCache* old = HashKeyCache::GetInstance();
    old->Destroy();
    expect(!SingletonRegistry::IsRegistered(old), "teardown unregisters the registry");

    expect(HashKeyCache::GetName(HashKey(0)) == "account", "key 0");
    expect(HashKeyCache::GetName(HashKey(58)) == "bannerindividualstyle", "key 58");
    expect(HashKeyCache::GetName(HashKey(59)) == "bankrupt", "key 59");
    expect(HashKeyCache::GetName(HashKey(1124)) == "zoomgodview", "key 1124");
    expect(HashKeyCache::GetName(HashKey(1125)).empty(), "key 1125 names nothing");
    expect(SingletonRegistry::IsRegistered(HashKeyCache::GetInstance()), "new registry registered");

    // Every vocabulary name is new when registered, so each keeps its position.
    for (uint32 i = 0; i < kHashKeyVocabularySize; ++i)
        if (HashKeyCache::GetKey(g_hashKeyVocabulary[i]) != HashKey(i))
        {
            std::cerr << "vocabulary name " << g_hashKeyVocabulary[i] << " is not key " << i << "\n";
            ++failures;
        }
    expect(HashKeyCache::GetName(HashKey(1125)).empty(), "looking the vocabulary up registers nothing");
    expect(HashKeyCache::GetKey("first run-time name") == HashKey(1125), "first new name is key 1125");
    expect(HashKeyCache::GetKey("second run-time name") == HashKey(1126), "second new name is key 1126");
    expect(HashKeyCache::GetKey("first run-time name") == HashKey(1125), "a known name keeps its key");
    testsupport::ExitChild(failures == 0 ? 0 : 1);
}
} // namespace

TEST(HashKeyCacheDeathTest, FreshRegistryHoldsExactlyTheVocabularyInItsOrder)
{
    EXPECT_EXIT(CheckFreshRegistry(), testing::ExitedWithCode(0), "");
}

TEST(HashKeyCacheTest, ConstantsNameTheirLowerCaseLiterals)
{
    const struct
    {
        HashKey key;
        uint32 number;
        const char* name;
    } cases[] = {
        {ACCOUNT, 0, "account"},
        {BANNERINDIVIDUALSTYLE, 58, "bannerindividualstyle"},
        {BANKRUPT, 59, "bankrupt"},
        {CARRIERNUMBER, 106, "carriernumber"},
        {CARRIERLOGO, 107, "carrierlogo"},
        {CONTINENTNAME, 148, "continentname"},
        {NOORDERS, 674, "noorders"},
        {PLAYERRANKINGSTYLE, 739, "playerrankingstyle"},
        {PLAYERNUMBER, 740, "playernumber"},
        {PORTGRAPHIC, 746, "portgraphic"},
        {PORTAL, 747, "portal"},
        {POSITION, 758, "position"},
        {ROUTEONLYEVENT, 898, "routeonlyevent"},
        {ROTATECENTER, 899, "rotatecenter"},
        {TIME2FSTAND, 1031, "time2fstand"},
        {ZOOMGODVIEW, 1124, "zoomgodview"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.key.GetKey(), c.number) << c.name;
        EXPECT_EQ(HashKeyCache::GetName(c.key), c.name);
    }
}

// The constants and the registered names come from one list: each constant's key is the
// position of its own name, spelled in lower case.
TEST(HashKeyCacheTest, EveryConstantNamesTheEntryAtItsKey)
{
#define SKYROUTE_HASH_KEY_CASE(name) {SKYROUTE_HASH_KEY_CONSTANT_NAME(name), #name},
    const struct
    {
        HashKey key;
        const char* literal;
    } constants[] = {SKYROUTE_HASH_KEY_VOCABULARY(SKYROUTE_HASH_KEY_CASE)};
#undef SKYROUTE_HASH_KEY_CASE
    ASSERT_EQ(std::size(constants), std::size_t(kHashKeyVocabularySize));
    for (uint32 i = 0; i < kHashKeyVocabularySize; ++i)
    {
        EXPECT_EQ(constants[i].key.GetKey(), i) << constants[i].literal;
        EXPECT_EQ(HashKeyCache::GetName(constants[i].key), ToLowerAZ(std::string_view(constants[i].literal)));
    }
}

TEST(HashKeyCacheTest, ConstructorLowerCasesButLookupIsExact)
{
    EXPECT_EQ(HashKey(String("LINKEDOBJECTS")), LINKEDOBJECTS);
    EXPECT_EQ(HashKey(String("LinkedObjects")), LINKEDOBJECTS);
    EXPECT_EQ(HashKeyCache::GetKey("linkedobjects"), LINKEDOBJECTS);

    // A name with capitals is a name of its own and keeps its spelling.
    const HashKey capitals = HashKeyCache::GetKey("LINKEDOBJECTS");
    EXPECT_NE(capitals, LINKEDOBJECTS);
    EXPECT_GE(capitals.GetKey(), kHashKeyVocabularySize);
    EXPECT_EQ(HashKeyCache::GetName(capitals), "LINKEDOBJECTS");
    EXPECT_EQ(HashKeyCache::GetKey("LINKEDOBJECTS"), capitals);

    // Only A to Z change: digits, punctuation and bytes from 0x80 stay as they are.
    const HashKey mixed(String("Ab9_\xC4\xE4Z"));
    EXPECT_EQ(HashKeyCache::GetName(mixed), "ab9_\xC4\xE4z");
    EXPECT_EQ(HashKeyCache::GetKey("ab9_\xC4\xE4z"), mixed);
}

TEST(HashKeyCacheTest, UnknownKeysAndTheEmptyName)
{
    const HashKey empty = HashKeyCache::GetKey("");
    EXPECT_LT(empty.GetKey(), HashKey::kNone);
    EXPECT_EQ(HashKeyCache::GetKey(""), empty);
    EXPECT_EQ(HashKeyCache::GetKey(nullptr), empty);

    EXPECT_EQ(HashKey(), HashKey(HashKey::kNone));
    EXPECT_EQ(HashKeyCache::GetName(HashKey()), "");
    const HashKey next = HashKeyCache::GetKey("unknown keys probe");
    EXPECT_EQ(HashKeyCache::GetName(HashKey(next.GetKey() + 1)), "");
}

TEST(HashKeyCacheTest, NamesStayValidWhileTheRegistryGrowsAndSizeCountsThem)
{
    const String& name = HashKeyCache::GetName(POSITION);
    const uint32 before = HashKeyCache::GetSize();
    // Enough names that the index grows several times over what start-up makes room for.
    constexpr int kNames = 40000;
    std::vector<HashKey> keys;
    for (int i = 0; i < kNames; ++i)
        keys.push_back(HashKeyCache::GetKey(("growth probe " + std::to_string(i)).c_str()));
    EXPECT_EQ(name, "position");
    EXPECT_GE(HashKeyCache::GetSizeInBytes(), before + kNames * sizeof("growth probe 0"));
    for (int i = 0; i < kNames; ++i)
    {
        const std::string probe = "growth probe " + std::to_string(i);
        ASSERT_EQ(HashKeyCache::GetKey(probe.c_str()), keys[i]) << probe;
        ASSERT_EQ(std::string_view(HashKeyCache::GetName(keys[i])), probe);
    }
    EXPECT_EQ(HashKeyCache::GetKey("position"), POSITION);
}

TEST(HashKeyCacheTest, AKeptKeyIsUsedWhileItStillNamesItsName)
{
    const HashKey found = HashKeyCache::GetKey("kept run-time name");
    for (const HashKey start : {HashKey(), HashKey(0), HashKey(0xFFFFFFF0u), found})
    {
        HashKey kept = start;
        EXPECT_EQ(HashKeyCache::GetKeptKey(kept, "kept run-time name"), found) << start.GetKey();
        EXPECT_EQ(kept, found) << "kept anew";
    }
    // A registry made again numbers its run-time names afresh: the kept key of another name
    // is looked up again.
    HashKey stale = HashKeyCache::GetKey("another run-time name");
    EXPECT_EQ(HashKeyCache::GetKeptKey(stale, "kept run-time name"), found);
    EXPECT_EQ(HashKeyCache::GetKeptKey(stale, std::string_view("account")), ACCOUNT);
}

// Between processes a key is its name's FNV-1a hash with A to Z lower-cased; a name that
// only differs in case is the same name there and arrives as its lower-case spelling; a
// second name on a taken hash does not travel.
TEST(HashKeyCacheTest, WireHashesAreTheLowerCasedNamesFnv1a)
{
    const struct
    {
        const char* name;
        uint32 hash;
    } cases[] = {{"a", 0xE40C292Cu}, {"foobar", 0xBF9CF968u}, {"FooBar", 0xBF9CF968u}, {"hunger", 0x11BD817Eu}};
    for (const auto& c : cases)
    {
        const HashKey key = HashKeyCache::GetKey(c.name);
        EXPECT_EQ(HashKeyCache::GetWireHash(key), c.hash) << c.name;
        HashKey found;
        ASSERT_TRUE(HashKeyCache::FindWireHash(c.hash, &found)) << c.name;
        EXPECT_EQ(found, HashKeyCache::GetKey(ToLowerAZ(std::string_view(c.name)))) << c.name;
    }
    // The capitalised spelling came first; the lower-case one still takes the hash.
    const HashKey capitals = HashKeyCache::GetKey("WireProbeName");
    const HashKey lower = HashKeyCache::GetKey("wireprobename");
    HashKey found;
    ASSERT_TRUE(HashKeyCache::FindWireHash(HashKeyCache::GetWireHash(capitals), &found));
    EXPECT_EQ(found, lower);

    EXPECT_EQ(HashKeyCache::GetWireHash(HashKey()), HashKey::kNone);
    EXPECT_FALSE(HashKeyCache::FindWireHash(HashKey::kNone, &found));

    // "costarring" and "liquid" share their hash: the first keeps it, the second stays home.
    const HashKey first = HashKeyCache::GetKey("costarring");
    const HashKey second = HashKeyCache::GetKey("liquid");
    EXPECT_EQ(HashKeyCache::GetWireHash(first), 0x5E4DAA9Du);
    EXPECT_EQ(HashKeyCache::GetWireHash(second), HashKey::kNone);
    ASSERT_TRUE(HashKeyCache::FindWireHash(0x5E4DAA9Du, &found));
    EXPECT_EQ(found, first);
}

// Every name of the vocabulary and of the sample data's parameter files travels: no two
// of them share a hash.
TEST(HashKeyCacheTest, EverySampleNameTravels)
{
    std::vector<std::string> names(g_hashKeyVocabulary, g_hashKeyVocabulary + kHashKeyVocabularySize);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SKYROUTE_SOURCE_DIR "/data"))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".ini")
            continue;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            const std::size_t equals = line.find('=');
            if (line.find('\0') != std::string::npos || equals == std::string::npos ||
                line.compare(0, 2, "//") == 0)
                continue;
            std::string name = line.substr(0, equals);
            name.erase(name.find_last_not_of(" \t") + 1);
            name.erase(0, name.find_first_not_of(" \t"));
            if (!name.empty() && name.find_first_of(" \t") == std::string::npos)
            {
                const String lower = ToLowerAZ(std::string_view(name));
                names.emplace_back(lower.begin(), lower.end());
            }
        }
    }
    ASSERT_GT(names.size(), std::size_t(kHashKeyVocabularySize));
    for (const std::string& name : names)
        EXPECT_NE(HashKeyCache::GetWireHash(HashKeyCache::GetKey(name)), HashKey::kNone) << name;
}
