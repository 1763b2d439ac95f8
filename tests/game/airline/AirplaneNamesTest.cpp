// Airplane names: each airline's pool of 45 texts, the rounds after it is used up, the
// market's random names, and the pools' block in the user's game file with damaged blocks.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "tests/game/airline/AirplaneCtrlTestSupport.h"

namespace
{
using airplanetest::AirplaneCtrlTest;

class AirplaneNames : public AirplaneCtrlTest
{
protected:
    // Makes a new airplane for each call and returns the name it was given. Each call for a player
    // with an airline thus uses up one entry of that airline's pool.
    std::string Named(int32 player)
    {
        GameObjectPtr airplane = Airplane(player);
        AirplaneCtrl::AssignAirplaneName(player, airplane);
        return Name(airplane);
    }
    bool Save(const char* file = "names.xml")
    {
        XMLFile xml;
        // The calls are chained, so a failure at any step gives false. Close is part of the result
        // because a file that was not finished should not pass as saved.
        return xml.Open(Path(file), XMLFile::MODE_WRITE) && AirplaneCtrl::SaveAirplaneNamePools(xml) && xml.Close();
    }
    bool Load(const char* file = "names.xml")
    {
        XMLFile xml;
        // The result is also false when the file opens but the pools cannot be loaded from it,
        // which the test with a foreign file relies on.
        return xml.Open(Path(file), XMLFile::MODE_READ) && AirplaneCtrl::LoadAirplaneNamePools(xml) && xml.Close();
    }
    std::string Saved(const char* file = "names.xml") const { return testsupport::ReadFile(m_folder + "/" + file); }
};

TEST_F(AirplaneNames, TheFortySixthNameOfAnAirlineStartsTheSecondRound)
{
    std::set<std::string> first;
    for (int32 i = 0; i < 45; ++i)
        first.insert(Named(1));
    // Without texts a name is its key: the airline's avatar name and two digits.
    EXPECT_EQ(first.size(), 45u);
    // The numbers run from 00 to 44 with a leading zero, so each key has the same length.
    EXPECT_TRUE(first.count("brenwick00") && first.count("brenwick07") && first.count("brenwick44"));
    EXPECT_TRUE(AirplaneCtrl::GetAirplaneNamePools().at(u"brenwick").empty()) << "the 45th empties the pool";
    // The counter goes up as soon as the pool runs empty, not when it is next filled. That is why
    // it reads 1 here while no name of the second round has been given yet.
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNameRounds(), (STDvector<uint32>{0, 1, 0, 0}));

    const std::string again = Named(1);
    ASSERT_GT(again.size(), 2u);
    // The suffix is the counter's value, so the first round has none and the second has -1.
    EXPECT_EQ(again.substr(again.size() - 2), "-1");
    // Without its last two characters the name must be one of the first round: the texts are used
    // again and just the suffix is new.
    EXPECT_TRUE(first.count(again.substr(0, again.size() - 2)));
    // The draw found an empty pool, filled it with 45 numbers and took one, which leaves 44.
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNamePools().at(u"brenwick").size(), 44u);
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNamePools().at(u"morostin").size(), 45u) << "the first name set up all";
}

TEST_F(AirplaneNames, NamesAreTheAirlinesTextsAndMarkedAsChosen)
{
    // A text table of our own: the keys of one airline, and one missing.
    std::u16string table = u"\xfeff" u"folder\tlabel\ttextual\ttextualplural\thint\taudio\tdescription\n"
                           u"Menu\tOk\tOK\t\t\t\t\n";
    // Writes the keys 00 to 43, so 44 is the missing one.
    for (int32 i = 0; i < 44; ++i)
        table += u"airplanename\tvaldane" + ToWide((i < 10 ? "0" : "") + std::to_string(i)) + u"\tSpirit " +
                 ToWide(std::to_string(i)) + u"\t\t\t\t\n";
    // The table is written as raw UTF-16, two bytes for each character, in the machine's byte
    // order; the \xfeff at its start is the byte order mark.
    testsupport::WriteFile(m_folder + "/text/en.txt",
                           std::string(reinterpret_cast<const char*>(table.data()), table.size() * 2));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));

    std::set<std::string> names;
    // Exactly 45 draws use up the pool, so each key, the missing one included, comes up once in
    // whatever order the random numbers give.
    for (int32 i = 0; i < 45; ++i)
    {
        GameObjectPtr airplane = Airplane(2);
        // The folder is set before each draw because naming an airplane has to look into another
        // folder and then return to this one.
        ASSERT_TRUE(LANGUAGE()->SetFolder(u"Menu"));
        AirplaneCtrl::AssignAirplaneName(2, airplane);
        EXPECT_EQ(LANGUAGE()->GetFolderName(), u"menu") << "the folder is given back";
        names.insert(Name(airplane));
        EXPECT_TRUE(airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
    }
    EXPECT_TRUE(names.count("Spirit 0") && names.count("Spirit 43"));
    EXPECT_EQ(names.size(), 45u) << "the missing key gives the language's fallback";

    // No avatar, no OBJECTNAME: nothing drawn.
    GameObjectPtr stray = Airplane(7);
    const std::string before = Name(stray);
    AirplaneCtrl::AssignAirplaneName(7, stray);
    EXPECT_EQ(Name(stray), before);
    EXPECT_FALSE(stray->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
}

TEST_F(AirplaneNames, PoolsAndCountersAreSetUpPerPlayerNumber)
{
    // Player 1 has no airline: no pool, but its counter is kept in place.
    m_host.avatars.erase(1);
    AirplaneCtrl::InitAirplaneNamePools();
    // The pools are filed by airline name, so a missing airline simply has none. The counters are
    // filed by player number, so all 4 places stay.
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNamePools().size(), 3u);
    EXPECT_FALSE(AirplaneCtrl::GetAirplaneNamePools().count(u"brenwick"));
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNameRounds().size(), 4u);
    for (int32 i = 0; i < 45; ++i)
        Named(3);
    // If the counters were packed together like the pools, player 3's would have moved to index 2;
    // it has to be found at index 3.
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNameRounds(), (STDvector<uint32>{0, 0, 0, 1})) << "player 3's own counter";
}

TEST_F(AirplaneNames, MarketAirplanesGetARandomAirlinesNameOutsideThePools)
{
    AirplaneCtrl::InitAirplaneNamePools();
    // Of 60 names the first 45 empty player 0's pool and the next 15 come from the second round.
    // The pool is then partly used and its counter is 1, so a market name that took account of
    // either would show it.
    for (int32 i = 0; i < 60; ++i)
        Named(0);
    // This is a copy and not a reference, so the comparison after the market draws is with the
    // earlier state.
    const auto pools = AirplaneCtrl::GetAirplaneNamePools();
    std::set<std::string> seen;
    for (int32 i = 0; i < 200; ++i)
    {
        GameObjectPtr airplane = Make(u"jet", u"airplane");
        AirplaneCtrl::GiveRandomAirplaneName(airplane);
        const std::string name = Name(airplane);
        EXPECT_EQ(name.find('-'), std::string::npos) << "no round suffix";
        // Cuts off the two digits and keeps the airline's name. With 200 draws among 4 airlines,
        // missing one of them by chance is practically ruled out.
        seen.insert(name.substr(0, name.size() - 2));
    }
    EXPECT_EQ(seen.size(), 4u) << "every airline's names";
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNamePools(), pools);
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNameRounds(), (STDvector<uint32>{1, 0, 0, 0}));
}

TEST_F(AirplaneNames, ASavedGameDrawsTheNamesItWouldHaveDrawn)
{
    // After 50 names player 2 is in the second round with 40 left, and player 0 has used one. The
    // saved file therefore holds a raised counter, partly used pools and untouched ones.
    for (int32 i = 0; i < 50; ++i)
        Named(2);
    Named(0);
    ASSERT_TRUE(Save());
    std::stringstream state;
    // The random state is taken right after the save. Drawing again from the same state and the
    // same pools must give the same names.
    MTRand::Instance()->SaveState(state);
    std::vector<std::string> expected;
    for (int32 player = 0; player < 4; ++player)
        expected.push_back(Named(player));

    // Sets the pools back to full, so the equal names below can come just from what Load read.
    AirplaneCtrl::InitAirplaneNamePools();
    ASSERT_TRUE(Load());
    // Saving what was loaded and comparing the texts finds any difference, including in values
    // that the few draws below would not reveal.
    ASSERT_TRUE(Save("again.xml"));
    EXPECT_EQ(Saved("again.xml"), Saved());
    MTRand::Instance()->LoadState(state);
    for (int32 player = 0; player < 4; ++player)
        EXPECT_EQ(Named(player), expected[static_cast<std::size_t>(player)]) << player;

    // A file without the block leaves the pools as they are.
    const auto pools = AirplaneCtrl::GetAirplaneNamePools();
    {
        // A valid file with a different content: it opens, but has no block of names. The scope
        // ends the writing before Load opens it.
        XMLFile xml;
        ASSERT_TRUE(xml.Open(Path("other.xml"), XMLFile::MODE_WRITE));
        ASSERT_TRUE(XML::Write<int32>("winner", xml, 1));
        ASSERT_TRUE(xml.Close());
    }
    EXPECT_FALSE(Load("other.xml"));
    EXPECT_EQ(AirplaneCtrl::GetAirplaneNamePools(), pools);
}

TEST_F(AirplaneNames, DamagedBlocksKeepWhatTheyHoldAndDropNumbersWithoutNames)
{
    // Player blocks written by hand: sizes above what is there, numbers beyond 44, no
    // counter.
    struct Case
    {
        const char* name;
        // The size written into the file, which may differ from how many numbers follow it.
        uint32 size;
        // The numbers 45 and 4000000000 have no name. The first is just past the last valid 44,
        // and the second does not fit a signed 32-bit integer, so it would turn negative if it
        // were read as one.
        std::vector<uint32> numbers;
        bool rounds;
        std::set<uint32> pool;
        uint32 counter;
    } cases[] = {
        {"whole", 3, {2, 5, 9}, true, {2, 5, 9}, 4},
        {"size above the numbers", 10, {2, 5}, true, {2, 5}, 4},
        {"numbers without names", 3, {2, 45, 4000000000u}, true, {2}, 4},
        {"no counter", 1, {7}, false, {7}, 0},
        {"empty", 0, {}, true, {}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            XMLFile xml;
            ASSERT_TRUE(xml.Open(Path("damaged.xml"), XMLFile::MODE_WRITE));
            // The layout is the block, then player1, then freeids with the size and a set whose
            // entries are tagged 0, 1, 2 and so on.
            ASSERT_TRUE(xml.EnterTag("randomairplanenamedata") && xml.EnterTag("player1") &&
                        xml.EnterTag("freeids"));
            // The extra parentheses keep the comma between the template arguments from splitting
            // the macro's argument.
            ASSERT_TRUE((XML::Write<uint32, XML::TAG_UINT>("size", xml, c.size)));
            // An empty row writes no set tag at all, so loading also has to cope with its absence.
            if (!c.numbers.empty() && xml.EnterTag("set"))
            {
                for (std::size_t i = 0; i < c.numbers.size(); ++i)
                    XML::Write<uint32, XML::TAG_UINT>(std::to_string(i).c_str(), xml, c.numbers[i]);
                xml.LeaveTag();
            }
            // Leaves freeids, so that rounds is written beside it under player1.
            xml.LeaveTag();
            if (c.rounds)
                XML::Write<uint32>("rounds", xml, 4);
            xml.LeaveTag();
            // A player without an airline in the file is passed over.
            ASSERT_TRUE(xml.LeaveTag());
            ASSERT_TRUE(xml.Close());
        }
        // All pools are full before the load. That makes the missing morostin pool below a sign
        // that the load replaced them and did not merge.
        AirplaneCtrl::InitAirplaneNamePools();
        objecttest::LogCapture capture;
        ASSERT_TRUE(Load("damaged.xml"));
        const auto& pools = AirplaneCtrl::GetAirplaneNamePools();
        ASSERT_TRUE(pools.count(u"brenwick"));
        EXPECT_EQ(pools.at(u"brenwick"), c.pool);
        EXPECT_FALSE(pools.count(u"morostin")) << "a load replaces the pools";
        // Without the rounds tag the counter is 0, not the value from before. The players not in
        // the file have 0 as well.
        EXPECT_EQ(AirplaneCtrl::GetAirplaneNameRounds(), (STDvector<uint32>{0, c.counter, 0, 0}));
        // The next name comes from what is left; an empty pool starts over.
        const std::string name = Named(1);
        // Asks whether the name begins with the airline's name. The rest is left open, because a
        // raised counter adds a suffix and the number drawn is random.
        EXPECT_EQ(name.rfind("brenwick", 0), 0u) << name;
    }
}
} // namespace
