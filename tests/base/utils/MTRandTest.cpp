/*
 * Checks the shared Mersenne Twister behind MTRAND(): its seeding, its output against known
 * sequences, its saving and loading as text, and its number ranges. SavedState turns the generator
 * into text so that two states can be compared, and LoadNextOutput builds a state whose next draw
 * is a chosen word, so that range tests reach the extremes directly. The generator is shared
 * between tests, so each sets the state it relies on. The fixture sends the log to a temporary
 * folder, where refused input is counted as lines of console.log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "base/utils/ErrorImpl.h"
#include "base/utils/MTRand.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
std::string SavedState()
{
    std::ostringstream out;
    out << *MTRAND();
    return out.str();
}

// The state word that the generator's output tempering turns into value.
uint32 Untemper(uint32 y)
{
    y ^= y >> 18;                 // both undo themselves: the shifted bits miss
    y ^= (y << 15) & 0xefc60000U; // what they would change again
    uint32 x = y;
    // The lowest 7 bits are right from the start and each pass makes 7 more right: 14, 21, 28,
    // then all 32 after four passes. A further pass changes nothing.
    for (int i = 0; i < 5; ++i)
        x = y ^ ((x << 7) & 0x9d2c5680U);
    y = x;
    // The same from the top end: 11 bits are right at first, 22 after one pass and all 32 after
    // two.
    for (int i = 0; i < 3; ++i)
        x = y ^ (x >> 11);
    return x;
}

// A state whose next draw is exactly the given output word.
void LoadNextOutput(uint32 output)
{
    std::stringstream text;
    // All words are equal, so it does not matter which one is taken next. The closing N says that
    // the whole block is still to be drawn; otherwise a regeneration could mix the words first.
    for (int i = 0; i < MTRand::N; ++i)
        text << Untemper(output) << '\t';
    text << MTRand::N;
    // A failure here ends only this helper, not the test that called it.
    ASSERT_TRUE(MTRAND()->LoadState(text));
}

class MTRandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("rand-logs");
        ERROR(); // made first: making it moves the logs to the user's folder
        const std::u16string folder = win32::FromFileSystemPath(m_folder) + u"\\";
        SetLogFolder(WString(folder.data(), folder.size()));
        ERROR()->SetConsoleLog(true);
    }
    std::string ConsoleLog() { return testsupport::ReadFile(m_folder + "/console.log"); }

    std::string m_folder;
};
} // namespace

TEST_F(MTRandTest, SeedFollowsReferenceGenerator)
{
    // 5489 is also the default seed of std::mt19937, and the number below is its first output.
    MTRAND()->Seed(5489);
    EXPECT_EQ(MTRAND()->RandInt(), 3499211612U);

    // Several regenerations of the state, against the standard library's MT19937.
    for (uint32 seed : {0U, 1U, 1337U, 5489U, 0xFFFFFFFFU})
    {
        MTRAND()->Seed(seed);
        std::mt19937 reference(seed);
        // With 624 words in a block, 2000 draws use up three blocks and go on into a fourth.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(MTRAND()->RandInt(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST_F(MTRandTest, SeedByArrayFollowsReferenceGenerator)
{
    const uint32 key[] = {0x123, 0x234, 0x345, 0x456};
    MTRAND()->SeedByArray(key, 4);
    for (uint32 expected : {1067595299U, 955945823U, 477289528U, 4107218783U, 4228976476U})
        EXPECT_EQ(MTRAND()->RandInt(), expected);
}

TEST_F(MTRandTest, EmptySeedKeyIsRefusedAndStateKept)
{
    MTRAND()->Seed(7);
    // One draw makes the state partly used, so a refusal that seeded afresh would show in the
    // comparison.
    MTRAND()->RandInt();
    const std::string before = SavedState();
    const uint32 key[] = {1};
    MTRAND()->SeedByArray(key, 0);
    MTRAND()->SeedByArray(nullptr, 3);
    EXPECT_EQ(SavedState(), before);
    const std::string log = ConsoleLog();
    // The zero length and the null key are logged with one line each.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST_F(MTRandTest, SeedingFromSystemStartsAFreshState)
{
    MTRAND()->SeedFromSystem();
    const std::string first = SavedState();
    MTRAND()->SeedFromSystem();
    const std::string second = SavedState();
    // The two calls follow at once, so a seed taken from a coarse clock alone could repeat and
    // fail here.
    EXPECT_NE(first, second);
    EXPECT_EQ(second.substr(second.size() - 4), "\t624");
}

TEST_F(MTRandTest, SavedStateFormat)
{
    MTRAND()->Seed(5489);
    const std::string text = SavedState();
    // Each word is followed by a tab, so tabs count the words. The number of words left comes
    // last, with nothing after it.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), MTRand::N);
    EXPECT_EQ(text.substr(text.size() - 4), "\t624");
    EXPECT_EQ(text.find_first_not_of("0123456789\t"), std::string::npos);
}

TEST_F(MTRandTest, LoadingSavedStateRepeatsTheDraws)
{
    // Saved right after seeding, in the middle of the words, and with none left.
    for (int drawsBefore : {0, 5, 624, 700})
    {
        MTRAND()->Seed(1337);
        // The draws leave 624, 619 and 0 words of the first block; 700 draws leave 548 of the
        // second.
        for (int i = 0; i < drawsBefore; ++i)
            MTRAND()->RandInt();
        StringStream state;
        state << *MTRAND();
        uint32 first[10];
        for (uint32& value : first)
            value = MTRAND()->RandInt();
        state >> *MTRAND();
        ASSERT_FALSE(state.fail());
        for (uint32 value : first)
            EXPECT_EQ(MTRAND()->RandInt(), value) << "after " << drawsBefore << " draws";
    }
}

TEST_F(MTRandTest, MalformedStateIsRefusedAndOldStateKept)
{
    MTRand* rand = MTRAND();
    rand->Seed(1337);
    std::ostringstream good;
    rand->SaveState(good);
    // Keeps all the words and the tab after the last one, but cuts off the count, so that each
    // case can add its own ending.
    const std::string words = good.str().substr(0, good.str().rfind('\t') + 1);

    std::string tooFew;
    for (int i = 0; i < 600; ++i)
        tooFew += "1\t";
    // In order: too few words, a count above 624, a negative count, a count that is no number, no
    // count, no numbers, empty text, and a first word of 2^32, one more than 32 bits hold.
    const std::string cases[] = {
        tooFew + "624",
        words + "700",
        words + "-1",
        words + "x",
        words,
        "garbage",
        "",
        "4294967296\t" + words.substr(words.find('\t') + 1) + "624",
    };

    // This state differs from the one in words and is three draws in, so a load that stored words
    // before finding the error would be noticed.
    rand->Seed(42);
    for (int i = 0; i < 3; ++i)
        rand->RandInt();
    const std::string before = SavedState();
    for (const std::string& text : cases)
    {
        std::istringstream in(text);
        EXPECT_FALSE(rand->LoadState(in)) << text.substr(0, 40);
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(SavedState(), before);
    }
    const std::string log = ConsoleLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<long>(std::size(cases)));

    std::istringstream in(words + "0");
    in >> *rand;
    EXPECT_FALSE(in.fail()); // a state with no words left is valid
}

TEST_F(MTRandTest, IntegerRanges)
{
    MTRAND()->Seed(99);
    std::set<uint32> seen;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(MTRAND()->RandIntMax(0), 0U);
        const uint32 bit = MTRAND()->RandIntMax(1);
        const uint32 die = MTRAND()->RandIntMax(5);
        const int32 range = MTRAND()->RandIntRange(-3, 3);
        EXPECT_LE(bit, 1U);
        EXPECT_LE(die, 5U);
        EXPECT_TRUE(range >= -3 && range <= 3);
        seen.insert(die);
    }
    // All six values 0 to 5 must turn up. The seed is fixed, so the outcome is the same on every
    // run.
    EXPECT_EQ(seen.size(), 6U);

    // The full range hands out the raw word.
    MTRAND()->Seed(12345);
    // The state is saved before the raw draw and put back after it, so both calls use the same
    // word.
    std::stringstream state;
    state << *MTRAND();
    const uint32 raw = MTRAND()->RandInt();
    state >> *MTRAND();
    EXPECT_EQ(MTRAND()->RandIntMax(0xFFFFFFFFU), raw);

    // The widest signed range neither overflows nor leaves it.
    LoadNextOutput(0xFFFFFFFFU);
    // The width of this range is 4294967295, too large for an int32. INT32_MIN plus that width
    // gives INT32_MAX, and word 0 gives INT32_MIN itself.
    EXPECT_EQ(MTRAND()->RandIntRange(INT32_MIN, INT32_MAX), INT32_MAX);
    LoadNextOutput(0);
    EXPECT_EQ(MTRAND()->RandIntRange(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST_F(MTRandTest, FloatRangesAtTheExtremeWords)
{
    // The highest word reaches the upper end in all but RandExcTo, where 4294967295 / 2^32 gives 1
    // - 2^-32. A double holds that exactly, so the results are compared without a tolerance.
    struct Case
    {
        uint32 word;
        double rand, to5, excTo1, range;
    } cases[] = {
        {0U, 0.0, 0.0, 0.0, 2.0},
        {0xFFFFFFFFU, 1.0, 5.0, 1.0 - std::ldexp(1.0, -32), 4.0},
    };
    for (const Case& c : cases)
    {
        // Each call uses up a word, so the state is loaded again before every one.
        LoadNextOutput(c.word);
        EXPECT_EQ(MTRAND()->Rand(), c.rand);
        LoadNextOutput(c.word);
        EXPECT_EQ(MTRAND()->RandTo(5.0), c.to5);
        LoadNextOutput(c.word);
        EXPECT_EQ(MTRAND()->RandExcTo(1.0), c.excTo1);
        LoadNextOutput(c.word);
        EXPECT_EQ(MTRAND()->RandRange(2.0, 4.0), c.range);
    }
    MTRAND()->Seed(3);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(MTRAND()->RandExcTo(1.0), 1.0);
}
