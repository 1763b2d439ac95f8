// Names: advisors after their role, pilots and stewards from their airline's pools of the
// sample texts, the second round, and the pools' block in the user's game file.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "tests/game/people/StaffTestSupport.h"

namespace
{
using stafftest::StaffTest;

// Exercises name drawing through the staff controller's shared state: a pool of unused name codes
// per airline theme and a round counter per player. A helper makes a new employee for every name,
// so repeated calls use up one pool. Other helpers write and read that state through a file in the
// test's folder, which lets a test save, disturb and restore it. The random generator is shared as
// well, so tests that compare exact names seed it or restore its state first.
class Names : public StaffTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first. The sample texts come after it because names are looked up
        // there, and a theme without entries yields its labels instead.
        StaffTest::SetUp();
        LoadSampleTexts();
    }
    std::string Named(const char16_t* type, int32 player)
    {
        // Every call creates a new object, so calling this 400 times takes 400 codes from the
        // player's pool rather than renaming one member.
        GameObjectPtr staff = Employee(type, player);
        StaffAIController::NameStaff(staff, player);
        return Name(staff);
    }
    bool Save()
    {
        XMLFile file;
        // The steps are chained, so the result is true only if opening, writing and closing all
        // succeed, and a failed step skips the ones after it.
        return file.Open(Path("names.xml"), XMLFile::MODE_WRITE) && StaffAIController::SaveRandomStaffNames(file) &&
               file.Close();
    }
    bool Load()
    {
        XMLFile file;
        return file.Open(Path("names.xml"), XMLFile::MODE_READ) && StaffAIController::LoadRandomStaffNames(file) &&
               file.Close();
    }
    std::string SavedText() const { return testsupport::ReadFile(m_folder + "/names.xml"); }
};

TEST_F(Names, AdvisorsTakeTheirRolesLabel)
{
    const std::pair<const char*, const char*> cases[] = {
        {"advisor_spy", "Intelligence advisor"}, {"advisor_airplane", "Fleet advisor"},
        {"advisor_route", "Route advisor"},      {"advisor_order", "Order advisor"},
        {"advisor_personnel", "Personnel advisor"}, {"advisor_controller", "Controlling advisor"},
    };
    for (const auto& [kind, text] : cases)
    {
        GameObjectPtr advisor = Employee(u"advisor_route");
        // The object is made as a route advisor in every pass and only KIND changes, so the label
        // is shown to follow KIND and not the type the object was made from.
        advisor->GetVariable<String>(KIND) = kind;
        // Any player number, even one without an airline.
        StaffAIController::NameStaff(advisor, 7);
        EXPECT_EQ(Name(advisor), text);
        EXPECT_TRUE(advisor->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
    }
    // An unknown role gives an empty label rather than some default text.
    EXPECT_TRUE(StaffAIController::GetAdvisorLabel("advisor_cook").empty());
    EXPECT_TRUE(StaffAIController::GetNamePools().empty()); // advisors draw no name
}

TEST_F(Names, CrewNamesComeFromTheAirlinesThemeAndGender)
{
    MTRand::Instance()->Seed(3);
    // This has to be the first draw after seeding, because its code is worked out again below from
    // the same seed and a full pool.
    const std::string male = Named(u"pilot1", 0);
    const std::string female = Named(u"steward1", 0);
    const std::string rival = Named(u"pilot1", 2);
    // The sample texts have 20 of each part per theme: every name is a text, not its label.
    for (const std::string& name : {male, female, rival})
    {
        EXPECT_EQ(name.find("morostin"), std::string::npos) << name;
        EXPECT_EQ(name.find("valdane"), std::string::npos) << name;
        EXPECT_NE(name.find(' '), std::string::npos) << name;
    }
    // The draw picks the code; first and last name follow from it.
    MTRand::Instance()->Seed(3);
    // With the pools reset the draw starts from 400 codes again, as it did for the first name, so
    // the same random index finds the same code.
    StaffAIController::ResetNamePools();
    const uint32 pick = MTRand::Instance()->RandIntMax(399);
    // A code holds the first name's index in the high byte and the last name's in the low byte,
    // each 0 to 19. Pick 47 gives first 2 and last 7, so 2 * 256 + 7 = 519.
    const uint16 code = static_cast<uint16>((pick / 20) * 256 + pick % 20);
    LANGUAGE()->SetFolder(u"stafffirstnamemale");
    // Text labels are the theme followed by a two-digit index, so index 2 needs a leading zero:
    // "morostin02".
    const WString first = LANGUAGE()->GetEntry(u"morostin" + ToWide(std::string(code / 256 < 10 ? "0" : "") +
                                                                       std::to_string(code / 256)))
                              .textual;
    EXPECT_EQ(male.substr(0, male.find(' ')), std::string(ToNarrow(first)));

    // An object without KIND is named like a pilot.
    GameObjectPtr plain = Make(u"jet", u"airplane");
    ASSERT_FALSE(plain->HasVariable<String>(KIND));
    StaffAIController::NameStaff(plain, 1);
    EXPECT_NE(Name(plain).find(' '), std::string::npos);
    // One name drawn for player 1 leaves 399 of the 20 * 20 = 400 combinations.
    EXPECT_EQ(StaffAIController::GetNamePools().at(u"brenwick").size(), 399u);
    GameObjectPtr unnamed = Employee(u"pilot1");
    const std::string made = Name(unnamed);
    StaffAIController::NameStaff(unnamed, 9); // no airline: nothing drawn
    EXPECT_EQ(Name(unnamed), made);
}

TEST_F(Names, AThemeWithoutTextsNamesByItsLabels)
{
    m_host.avatars[3] = Make(u"jet", u"airplane");
    objecttest::LogCapture capture;
    const std::string name = Named(u"steward2", 3);
    // Both parts are labels with an index from 00 to 19, for example "jet07 jet15".
    EXPECT_TRUE(std::regex_match(name, std::regex("jet[01][0-9] jet[01][0-9]"))) << name;
}

TEST_F(Names, TheFourHundredAndFirstNameStartsTheSecondRound)
{
    std::set<std::string> first;
    for (int32 i = 0; i < 400; ++i)
        first.insert(Named(u"pilot2", 1));
    // A set drops duplicates, so a size of 400 proves that no name came twice within the round.
    EXPECT_EQ(first.size(), 400u);
    // The counter has already stepped with the 400th draw, before a name of the second round is
    // asked for.
    EXPECT_EQ(StaffAIController::GetRoundCounters()[1], 1);
    const std::string again = Named(u"pilot2", 1);
    ASSERT_GT(again.size(), 2u);
    EXPECT_EQ(again.substr(again.size() - 2), "-1");
    // Without its suffix the name is one of the first round's, so a new round reuses the
    // combinations and only the suffix keeps the names apart.
    EXPECT_TRUE(first.count(again.substr(0, again.size() - 2)));
    EXPECT_EQ(StaffAIController::GetNamePools().at(u"brenwick").size(), 399u);
    EXPECT_EQ(StaffAIController::GetRoundCounters()[0], 0);
}

TEST_F(Names, ASavedAndLoadedGameDrawsTheNamesItWouldHaveDrawn)
{
    // 405 draws take player 3 five names into the second round, so the file must carry a counter
    // above 0 as well as a partly used pool.
    for (int32 i = 0; i < 405; ++i)
        Named(u"steward2", 3);
    Named(u"pilot1", 0);
    ASSERT_TRUE(Save());
    std::stringstream state;
    // The generator is captured after saving and before the expected names are drawn, so both
    // series of draws can start from the same point.
    MTRand::Instance()->SaveState(state);
    std::vector<std::string> expected;
    for (int32 player = 0; player < 4; ++player)
        expected.push_back(Named(u"pilot1", player));

    StaffAIController::ResetNamePools();
    // This draw leaves a pool that differs from the saved one, so a load that failed to replace it
    // would show in player 0's name.
    Named(u"pilot1", 0);
    ASSERT_TRUE(Load());
    // The generator is restored last, because the draw above has moved it on.
    MTRand::Instance()->LoadState(state);
    for (int32 player = 0; player < 4; ++player)
        EXPECT_EQ(Named(u"pilot1", player), expected[player]) << player;
    EXPECT_EQ(expected[3].substr(expected[3].size() - 2), "-1");
    // The counters are written in 16 bits whatever they hold.
    EXPECT_NE(SavedText().find("<rounds.us>1</rounds.us>"), std::string::npos) << SavedText();
    EXPECT_NE(SavedText().find("<rounds.us>0</rounds.us>"), std::string::npos);
}

TEST_F(Names, AMissingPlayerMovesNoOtherPlayersCounter)
{
    // 401 draws put player 2 into the second round, giving a counter of 1 that would be noticed if
    // it landed on another player.
    for (int32 i = 0; i < 401; ++i)
        Named(u"pilot1", 2);
    m_host.avatars.erase(1);
    ASSERT_TRUE(Save());
    EXPECT_EQ(SavedText().find("player1"), std::string::npos);
    // Players who drew no name write nothing either.
    EXPECT_EQ(SavedText().find("player0"), std::string::npos);
    EXPECT_NE(SavedText().find("player2"), std::string::npos);
    m_host.avatars[1] = Make(u"brenwick", u"user");
    ASSERT_TRUE(Load());
    const STDvector<uint16> counters = StaffAIController::GetRoundCounters();
    ASSERT_EQ(counters.size(), 4u);
    EXPECT_EQ(counters[1], 0);
    // Player 1 has no block in the file, yet the 1 still reaches player 2: counters are matched by
    // player number, not by the order of the blocks.
    EXPECT_EQ(counters[2], 1);
    EXPECT_EQ(counters[3], 0);
    EXPECT_EQ(StaffAIController::GetNamePools().count(u"brenwick"), 0u);
    // A theme without a pool is filled at its next name.
    Named(u"pilot1", 1);
    EXPECT_EQ(StaffAIController::GetNamePools().at(u"brenwick").size(), 399u);
}

TEST_F(Names, DamagedBlocksKeepTheirValidCodes)
{
    const char* const header = "<randomstaffnamedata>\n<player0>\n<freeids>\n";
    struct Case
    {
        std::string freeids;
        // The codes that must survive. 260 is 1 * 256 + 4, and 4883 is 19 * 256 + 19, the highest
        // valid code. 20 has a last index of 20 and 5120 a first index of 20, so both are dropped.
        std::set<uint16> pool;
    } cases[] = {
        // Five announced, two there.
        {"<size.ui>5</size.ui>\n<set>\n<0.ui>3</0.ui>\n<1.ui>260</1.ui>\n</set>\n", {3, 260}},
        // First or last past 19, and a code wider than 16 bits.
        {"<size.ui>4</size.ui>\n<set>\n<0.ui>20</0.ui>\n<1.ui>5120</1.ui>\n<2.ui>70000</2.ui>\n<3.ui>4883</3.ui>\n"
         "</set>\n",
         {4883}},
        {"<size.ui>0</size.ui>\n", {}},
    };
    for (const Case& c : cases)
    {
        testsupport::WriteFile(m_folder + "/names.xml", header + c.freeids +
                                                            "</freeids>\n<rounds.us>2</rounds.us>\n</player0>\n"
                                                            "</randomstaffnamedata>\n");
        objecttest::LogCapture capture;
        ASSERT_TRUE(Load());
        // Even a block with no codes leaves a pool entry for the theme, an empty one, which
        // differs from having no pool at all.
        ASSERT_EQ(StaffAIController::GetNamePools().count(u"morostin"), 1u);
        EXPECT_EQ(StaffAIController::GetNamePools().at(u"morostin"), c.pool);
        EXPECT_EQ(StaffAIController::GetRoundCounters()[0], 2);
    }
    // Without the block nothing changes.
    testsupport::WriteFile(m_folder + "/names.xml", "<other>\n</other>\n");
    // A file without the block still counts as loaded, and the counter of 2 from the last case
    // stays.
    ASSERT_TRUE(Load());
    EXPECT_EQ(StaffAIController::GetRoundCounters()[0], 2);
}
} // namespace
