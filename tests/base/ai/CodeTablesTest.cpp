// The animation and need code tables: the lookups the other controllers rely on, the open
// names as decided, and invariants over every code.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/ai/SoundKeys.h"
#include "base/gameobject/HashKeyCache.h"
#include "support/TestSupport.h"

namespace
{
// The cast lets the tests pass codes outside the table, such as -1 or 700, which the lookups have
// to answer as well.
AnimCode A(int32 code)
{
    return static_cast<AnimCode>(code);
}
NeedCode N(int32 code)
{
    return static_cast<NeedCode>(code);
}

class CodeTablesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
    }
    void TearDown() override
    {
        // After the release test below, both tables are already empty when this runs, so a second
        // Release must do no harm.
        NeedCodes::Release();
        AnimCodes::Release();
        testsupport::TearDownSingletons();
    }
};

TEST_F(CodeTablesTest, AnimationNamesResolveExactlyAndTheOpenNamesAsDecided)
{
    const struct
    {
        const char* name;
        int32 code;
    } names[] = {
        {"walkhindlegs", 361}, {"walkforelegs", 362}, {"watchground", 354}, {"drive", 413}, {"watch", 414},
        {"ridepraise", 386},   {"ridefeed", 386},     {"ridetalk", 387},    {"leavehorseright", 453},
        {"Walk", 0},           {"nothing", 0},        {"", 0},
    };
    // Matching is exact: Walk with a capital gives 0, the same answer as an empty or unknown name.
    // FindByName shows a miss by its end iterator instead.
    for (const auto& entry : names)
        EXPECT_EQ(AnimCodes::GetCode(entry.name), entry.code) << entry.name;
    EXPECT_EQ(AnimCodes::FindByName("Walk"), AnimCodes::s_NameMap.end());
    // Names and codes are not one to one. ridepraise and ridefeed both resolve to 386, whose own
    // name is ridefeed; 452 and 453 are both named leavehorseright, but the name resolves to 453.
    EXPECT_EQ(AnimCodes::GetName(A(386)), "ridefeed");
    EXPECT_EQ(AnimCodes::GetName(A(387)), "ridetalk");
    EXPECT_EQ(AnimCodes::GetName(A(452)), "leavehorseright");
    EXPECT_EQ(AnimCodes::GetName(A(453)), "leavehorseright");
    for (int32 code : {0, 699, 700, -1, 517 + 1000})
        EXPECT_EQ(AnimCodes::GetName(A(code)), "") << code;
}

TEST_F(CodeTablesTest, AnimationConversionsAndPredicates)
{
    const struct
    {
        int32 code, water, high;
    } conversions[] = {{130, 130, 130}, {125, 134, 125}, {110, 130, 110}, {178, 179, 167}, {203, 203, 246},
                       {240, 241, 240}, {0, 0, 0}};
    // A code without a counterpart comes back unchanged: 203 stays 203 in water, while its high
    // form is 246. Callers can therefore convert without asking first.
    for (const auto& c : conversions)
    {
        EXPECT_EQ(AnimCodes::ToWaterAnimation(A(c.code)), c.water) << c.code;
        EXPECT_EQ(AnimCodes::ToHighAnimation(A(c.code)), c.high) << c.code;
    }
    EXPECT_TRUE(AnimCodes::IsAttachedAnimation(A(517)));
    EXPECT_FALSE(AnimCodes::IsAttachedAnimation(A(518)));
    EXPECT_FALSE(AnimCodes::IsAttachedAnimation(A(700)));
    EXPECT_FALSE(AnimCodes::IsAttachedAnimation(A(-5)));
    EXPECT_TRUE(AnimCodes::IsWaterAnimation(A(141)));
    EXPECT_TRUE(AnimCodes::IsLandAnimation(A(0)));
    EXPECT_FALSE(AnimCodes::IsLandAnimation(A(700)));
    EXPECT_TRUE(AnimCodes::IsTransferAnimation(A(404)));
    // The upper edge of this transfer range: 489 belongs to it and 490 does not.
    EXPECT_TRUE(AnimCodes::IsTransferAnimation(A(489)));
    EXPECT_FALSE(AnimCodes::IsTransferAnimation(A(490)));
    EXPECT_EQ(AnimCodes::GetFallback(A(115)), 109);
    EXPECT_EQ(AnimCodes::GetFallback(A(600)), 110);
    EXPECT_EQ(AnimCodes::GetBase(A(600)), 600);
    EXPECT_EQ(AnimCodes::GetBase(A(229)), 130);
    EXPECT_EQ(AnimCodes::GetMode(AnimCodes::kModeToStand, A(360)), 0);
    EXPECT_EQ(AnimCodes::GetMode(AnimCodes::kModeToStand, A(361)), 1);
    EXPECT_EQ(AnimCodes::GetMode(AnimCodes::kModeToStand, A(600)), 3);
    EXPECT_EQ(AnimCodes::GetMode(AnimCodes::kModeToWaterStand, A(0)), 3);
    EXPECT_EQ(AnimCodes::GetMode(AnimCodes::kModeFromStand, A(800)), 0);
}

TEST_F(CodeTablesTest, InvariantsOverEveryAnimationCode)
{
    int32 named = 0;
    for (int32 code = 0; code < AnimCodes::kCount; ++code)
    {
        const int32 kind = AnimCodes::GetKind(A(code));
        const bool hasName = !AnimCodes::GetName(A(code)).empty();
        named += hasName;
        if (kind == AnimCodes::kKindGroundMove || kind == AnimCodes::kKindSwim)
        {
            EXPECT_TRUE(AnimCodes::IsContinuous(A(code))) << code;
        }
        // This holds in both directions: eating, ground moves, swimming and the codes 201 and 220
        // are continuous, and no other code may be. A new continuous code that fits none of these
        // has to be added here.
        EXPECT_EQ(AnimCodes::IsEatAnimation(A(code)) || code == 201 || code == 220 ||
                      kind == AnimCodes::kKindGroundMove || kind == AnimCodes::kKindSwim,
                  AnimCodes::IsContinuous(A(code)))
            << code;
        for (int32 key = 0; key < AnimCodes::kKeyCount; ++key)
        {
            // Keys to and from running exist for ground moves alone; the other keys need just a
            // name. A key that is not built stays HashKey(0), so comparing with zero shows that it
            // is missing.
            const bool runKey = key == AnimCodes::kKeyTimeFromRun || key == AnimCodes::kKeyTimeToRun;
            const bool built = hasName && (!runKey || kind == AnimCodes::kKindGroundMove);
            EXPECT_EQ(AnimCodes::GetKey(AnimCodes::Key(key), A(code)) != HashKey(0), built) << code << " " << key;
        }
        // The sound key array is indexed by animation code and has to agree with the key table
        // entry by entry.
        EXPECT_EQ(GetAnimationSoundKeys()[static_cast<std::size_t>(code)],
                  AnimCodes::GetKey(AnimCodes::kKeySound, A(code)));
    }
    // The total is pinned so that a name lost or added by accident shows; a deliberate change to
    // the names has to change this number too.
    EXPECT_EQ(named, 378);
    // Unnamed eating animations are still continuous.
    EXPECT_TRUE(AnimCodes::IsContinuous(A(196)));
    EXPECT_TRUE(AnimCodes::IsContinuous(A(197)));
    // Keys are put together from the name: walk gives timewalk2run, and for keys from a state the
    // name comes last, as in timewstand2swim. Code 134 swims and is no ground move, so it has no
    // run key.
    EXPECT_EQ(AnimCodes::GetKey(AnimCodes::kKeyTimeToRun, A(114)), HashKey(String("timewalk2run")));
    EXPECT_EQ(AnimCodes::GetKey(AnimCodes::kKeyTimeFromWaterStand, A(134)), HashKey(String("timewstand2swim")));
    EXPECT_EQ(AnimCodes::GetKey(AnimCodes::kKeyTimeToRun, A(134)), HashKey(0));
}

TEST_F(CodeTablesTest, NeedNamesKeysAndTables)
{
    EXPECT_EQ(NeedCodes::GetName(N(0)), "");
    EXPECT_EQ(NeedCodes::GetName(N(100)), "");
    EXPECT_EQ(NeedCodes::GetName(N(44)), "feedforage");
    EXPECT_EQ(NeedCodes::GetName(N(47)), "feedgrain");
    EXPECT_EQ(NeedCodes::GetName(N(502)), "");
    EXPECT_EQ(NeedCodes::Find("feedvegetable")->second, 46);
    EXPECT_EQ(NeedCodes::Find("eat")->second, 36);
    EXPECT_EQ(NeedCodes::Find("Eat"), NeedCodes::s_NameMap.end());
    // Unlike a nameless animation, a nameless need still gets this key, made of the bare prefix;
    // codes 0 and 100 therefore share it.
    EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyNeed, N(100)), HashKey(String("need")));
    EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyNeed, N(0)), HashKey(String("need")));
    EXPECT_EQ(NeedCodes::CodeOfSatisfactionKey(HashKey(String("sateat"))), 36);
    // Nameless needs share the bare key sat, and the lookup gives one code for it, 499. The answer
    // 0 means that the key is no satisfaction key, as with needeat.
    EXPECT_EQ(NeedCodes::CodeOfSatisfactionKey(HashKey(String("sat"))), 499);
    EXPECT_EQ(NeedCodes::CodeOfSatisfactionKey(HashKey(String("needeat"))), 0);
    // Unnamed list needs: list keys from the empty name, no sound or indication keys.
    for (int32 code : {48, 49, 50})
    {
        EXPECT_TRUE(NeedCodes::IsListNeed(N(code)));
        EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyList, N(code)), HashKey(String("list")));
        EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyListValue, N(code)), HashKey(String("listvalue")));
        EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyListPosition, N(code)), HashKey(String("listpos")));
        EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeySoundSatisfied, N(code)), HashKey(0));
    }
    EXPECT_EQ(NeedCodes::GetKey(NeedCodes::kKeyList, N(10)), HashKey(0)) << "rest is no list need";
    // Animations 411 and 413 both serve need 39, and the twelve needs 56 to 67 share animation
    // 417, so neither lookup is the inverse of the other.
    EXPECT_EQ(NeedCodes::GetNeedOfAnimation(A(411)), 39);
    EXPECT_EQ(NeedCodes::GetNeedOfAnimation(A(413)), 39);
    EXPECT_EQ(NeedCodes::GetNeedOfAnimation(A(700)), 0);
    for (int32 code = 56; code <= 67; ++code)
        EXPECT_EQ(NeedCodes::GetAnimation(N(code)), 417) << code;
    // Comparing the bits makes even a change in the last place of the float fail.
    EXPECT_EQ(std::bit_cast<uint32>(NeedCodes::GetSatisfiedThreshold(N(9))), 0x3EFF7CEEu);
    EXPECT_EQ(NeedCodes::GetSatisfiedThreshold(N(200)), -1.0f);
    EXPECT_EQ(NeedCodes::GetInitialSatisfaction(N(53)), 0.0f);
    EXPECT_EQ(NeedCodes::GetInitialSatisfaction(N(40)), 0.8f);
    EXPECT_FALSE(NeedCodes::IsPressingNeed(N(600)));
    EXPECT_EQ(NeedCodes::SatisfactionKeyName(N(36)), "sateat");
    EXPECT_EQ(NeedCodes::ListValueKeyName(N(36)), "listeatvalue");
    EXPECT_EQ(GetNeedSoundKeys()[36], HashKey(String("soundsatisfiedeat")));
    EXPECT_EQ(GetNeedSoundKeys()[100], HashKey(0));
}

TEST_F(CodeTablesTest, ReleaseEmptiesTheTablesAndTheSoundKeys)
{
    NeedCodes::Release();
    AnimCodes::Release();
    // Lookups must still work on empty tables and answer as they do for unknown codes. The sound
    // key arrays stay readable too, with their entries back at zero.
    EXPECT_EQ(AnimCodes::GetName(A(114)), "");
    EXPECT_EQ(AnimCodes::GetCode("walk"), 0);
    EXPECT_FALSE(AnimCodes::IsContinuous(A(114)));
    EXPECT_EQ(NeedCodes::GetName(N(36)), "");
    EXPECT_EQ(GetAnimationSoundKeys()[114], HashKey(0));
    EXPECT_EQ(GetNeedSoundKeys()[36], HashKey(0));
    // The satisfaction-key map outlives the release.
    EXPECT_EQ(NeedCodes::CodeOfSatisfactionKey(HashKey(String("sateat"))), 36);
}
} // namespace
