// The quest commands that set up the airlines of a game: the start money and mission rules,
// the rivals' leanings, the computer's airlines and the first day's markets.
#include <gtest/gtest.h>

#include <string>

#include "QuestCommandTestSupport.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/quests/ActivateNPCs.h"
#include "game/quests/SystemActivateController.h"
#include "game/quests/SystemCopyAirplane.h"
#include "game/quests/SystemInitializePlayer.h"
#include "game/quests/SystemPostInitPlayer.h"
#include "game/quests/SystemSetMasterCamera.h"
#include "game/quests/SystemSetStateAndLocation.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
// Loads each setup command from quest-file tags, executes it against avatars registered in the
// global object manager, and reads the avatars' variables back. FreePlayHost decides whether a
// command sees free play or a mission. The fixture installs that host and restores the two global
// selection windows, which tests overwrite to choose levels and rules. Airline builds avatars
// whose starting values differ from most values the commands give, so an untouched variable can be
// told from a written one. An avatar has to be registered before Execute, because the airline is
// looked up then and not while loading.
struct FreePlayHost : UsersHost
{
    bool freePlay = false;
    bool IsFreePlay() override { return freePlay; }
};

class PlayerSetupCommandsTest : public testing::Test
{
protected:
    // The object manager and both selection windows are shared by the whole process. Objects left
    // by another test are removed first, and the windows' values are copied before the test body
    // can change them.
    void SetUp() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        UsersHost::Install(&m_host);
        // The assignment goes through MissionWindow's converting constructor, so just the two
        // level fields are kept and not the window itself. The free play line below works the same
        // way with its three fields.
        m_mission = *GUIMISSIONSELECTION();
        m_free = *GUIFREEPLAYSELECTION();
    }
    void TearDown() override
    {
        GUIMISSIONSELECTION()->m_uDifficultyLevel = m_mission.level;
        GUIMISSIONSELECTION()->m_uMaxDifficultyLevel = m_mission.maxLevel;
        GUIFREEPLAYSELECTION()->m_uLevel = m_free.level;
        GUIFREEPLAYSELECTION()->m_bEvents = m_free.events;
        GUIFREEPLAYSELECTION()->m_bSabotage = m_free.sabotage;
        // This goes back to the literal 4 and not to a value saved in SetUp. A test that lowers
        // the count, as the one for the computer's airlines does, relies on it.
        USERMANAGER()->m_iPlayerCount = 4;
        // The host is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        UsersHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    // An airline's avatar with its money and every rule and leaning variable.
    static GameObjectPtr Airline(const char16_t* name, int32 player)
    {
        GameObjectPtr avatar = questtest::AddObject(name, u"user");
        avatar->AddVariable<bool>("avatar", true);
        // Number 0 is the user's own airline in these tests, and 1 and above are rivals.
        avatar->AddVariable<int32>("playernumber", player);
        // The deposit is a vector with a single entry. No command here gives 7, so reading 7
        // afterwards means that the money was not written.
        avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>{7});
        for (const char* flag : {"nolocationjump", "nomarketing", "noorders", "noordergeneration", "norandomevents",
                                 "nosabotage", "npc"})
            avatar->AddVariable<bool>(flag, false);
        // All four leanings start at 0.7, a value that no command in these tests gives, so 0.7
        // after Execute means the leaning was kept.
        for (const char* leaning : {"addictionaggression", "addictioninvestment", "addictionquality",
                                    "addictionredemption"})
            avatar->AddVariable<float>(leaning, 0.7f);
        // 9 and 99 are outside the results the tests expect (levels 0 to 3, quest levels 4 and
        // 11), so a missing write shows up.
        avatar->AddVariable<uint16>("difficultylevel", 9);
        avatar->AddVariable<uint32>("questlevel", 99);
        return avatar;
    }
    // Reads the first entry only, so the avatar must carry a deposit that is not empty. The bare
    // avatar of the leanings test has none and must not be passed here.
    static int64 Deposit(const GameObjectPtr& avatar) { return avatar->GetVariable<STDvector<int64>>(DEPOSIT).front(); }

    // A copy of the mission window's two fields that tests overwrite. TearDown writes them back
    // one by one.
    struct MissionWindow
    {
        MissionWindow() = default;
        // Not explicit, because SetUp assigns the window straight to the member.
        MissionWindow(const GuiMissionSelection& window)
            : level(window.m_uDifficultyLevel), maxLevel(window.m_uMaxDifficultyLevel)
        {
        }
        uint16 level = 0;
        uint16 maxLevel = 2;
    };
    // The free play counterpart: level, events and sabotage, the three fields that the free play
    // test changes.
    struct FreeWindow
    {
        FreeWindow() = default;
        FreeWindow(const GuiFreeplaySelection& window)
            : level(window.m_uLevel), events(window.m_bEvents), sabotage(window.m_bSabotage)
        {
        }
        uint16 level = 1;
        bool events = true;
        bool sabotage = true;
    };

    FreePlayHost m_host;
    MissionWindow m_mission;
    FreeWindow m_free;
};

// Each level below the highest adds half the deposit. With the highest at 2, level 0 gives 1000001
// + 2 * 500000.5 = 2000002, and level 1 gives 1500001.5, cut to 1500001. The odd deposit matters:
// halving it as an integer first would give 2000001 at level 0. The rival gets 1000001 at every
// level.
TEST_F(PlayerSetupCommandsTest, TheUsersStartDepositGrowsWithTheLevelsBelowTheHighestARivalsDoesNot)
{
    const struct
    {
        uint16 level;
        int64 player;
        int64 rival;
    } cases[] = {{0, 2000002, 1000001}, {1, 1500001, 1000001}, {2, 1000001, 1000001}};
    for (const auto& c : cases)
    {
        // Every round registers its airlines again under the same names and numbers, so those of
        // the round before have to go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectPtr user = Airline(u"user", 0);
        GameObjectPtr rival = Airline(u"rival", 2);
        GUIMISSIONSELECTION()->m_uMaxDifficultyLevel = 2;
        GUIMISSIONSELECTION()->m_uDifficultyLevel = c.level;
        // The name "player" stands for the user's current avatar, whatever that object is called;
        // here it is "user". A rival is addressed by its object name, as in the next command.
        auto own = questtest::LoadCommand<SystemInitializePlayer>(
            "<deposit.ll>1000001</deposit.ll><name.st>player</name.st>");
        auto other = questtest::LoadCommand<SystemInitializePlayer>(
            "<deposit.ll>1000001</deposit.ll><name.st>rival</name.st>");
        ASSERT_TRUE(own && other);
        EXPECT_TRUE(own->Execute());
        EXPECT_TRUE(other->Execute());
        EXPECT_EQ(Deposit(user), c.player) << "level " << c.level;
        EXPECT_EQ(Deposit(rival), c.rival) << "level " << c.level;
        // The chosen level is also written to the user's avatar, replacing the 9 it started with.
        EXPECT_EQ(user->GetVariable<uint16>(DIFFICULTYLEVEL), c.level);
    }
}

TEST_F(PlayerSetupCommandsTest, AMissionTakesItsRulesFromTheCommandAndTheUserKeepsItsLeanings)
{
    GameObjectPtr user = Airline(u"user", 0);
    // Three of the rules are given as 1 and the other three are left out; the omitted ones must
    // read false afterwards. The quality leaning of 0 would be valid for a rival, so keeping 0.7
    // shows that the user's airline is treated differently.
    auto command = questtest::LoadCommand<SystemInitializePlayer>(
        "<deposit.ll>500</deposit.ll><name.st>player</name.st><addictionquality.f>0</addictionquality.f>"
        "<nolocationjump.b>1</nolocationjump.b><noorders.b>1</noorders.b><norandomevents.b>1</norandomevents.b>"
        "<questlevel.ul>4</questlevel.ul>");
    ASSERT_NE(command, nullptr);
    GUIMISSIONSELECTION()->m_uDifficultyLevel = 2;
    EXPECT_TRUE(command->Execute());
    EXPECT_TRUE(user->GetVariable<bool>(NOLOCATIONJUMP));
    EXPECT_FALSE(user->GetVariable<bool>(NOMARKETING));
    EXPECT_TRUE(user->GetVariable<bool>(NOORDERS));
    EXPECT_FALSE(user->GetVariable<bool>(NOORDERGENERATION));
    EXPECT_TRUE(user->GetVariable<bool>(NORANDOMEVENTS));
    EXPECT_FALSE(user->GetVariable<bool>(NOSABOTAGE));
    EXPECT_EQ(user->GetVariable<uint32>(QUESTLEVEL), 4u);
    EXPECT_FLOAT_EQ(user->GetVariable<float>(ADDICTIONQUALITY), 0.7f) << "the user's own airline has no leanings";
}

// The window states what is allowed while the avatar's variables state what is forbidden, so each
// rule is the inverse of its window flag. The quest level depends on sabotage alone: with it on
// the command's 4 is kept, with it off the result is 11, whichever way events is set.
TEST_F(PlayerSetupCommandsTest, FreePlayKeepsTheMoneyAndTakesTheRulesFromItsSelectionWindow)
{
    const struct
    {
        bool events;
        bool sabotage;
        uint32 questLevel;
    } cases[] = {{true, true, 4}, {false, true, 4}, {true, false, 11}, {false, false, 11}};
    // Set on the fixture's own host. Each test gets a new fixture, so the flag needs no reset.
    m_host.freePlay = true;
    for (const auto& c : cases)
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectPtr user = Airline(u"user", 0);
        GUIFREEPLAYSELECTION()->m_uLevel = 3;
        GUIFREEPLAYSELECTION()->m_bEvents = c.events;
        GUIFREEPLAYSELECTION()->m_bSabotage = c.sabotage;
        // The tags give 0 for both rules. When the window turns events or sabotage off, the true
        // that is expected can therefore come only from the window.
        auto command = questtest::LoadCommand<SystemInitializePlayer>(
            "<deposit.ll>500</deposit.ll><name.st>player</name.st><norandomevents.b>0</norandomevents.b>"
            "<nosabotage.b>0</nosabotage.b><questlevel.ul>4</questlevel.ul>");
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(Deposit(user), 7) << "free play's money comes from its own window";
        EXPECT_EQ(user->GetVariable<uint16>(DIFFICULTYLEVEL), 3);
        EXPECT_EQ(user->GetVariable<bool>(NORANDOMEVENTS), !c.events);
        EXPECT_EQ(user->GetVariable<bool>(NOSABOTAGE), !c.sabotage);
        EXPECT_EQ(user->GetVariable<uint32>(QUESTLEVEL), c.questLevel);
    }
}

TEST_F(PlayerSetupCommandsTest, ARivalTakesTheLeaningsGivenAtZeroOrMoreAndOnlyThoseItCarries)
{
    Airline(u"user", 0);
    GameObjectPtr rival = Airline(u"rival", 1);
    // This airline has just the two variables that make it a numbered avatar: no deposit, no rules
    // and no leanings.
    GameObjectPtr bare = questtest::AddObject(u"bare", u"user");
    bare->AddVariable<bool>("avatar", true);
    bare->AddVariable<int32>("playernumber", 2);
    // The four leanings cover the four cases: 0.25 is written, investment is not given, 0 is
    // written, and -1 leaves the old value.
    auto command = questtest::LoadCommand<SystemInitializePlayer>(
        "<deposit.ll>500</deposit.ll><name.st>rival</name.st><addictionaggression.f>0.25</addictionaggression.f>"
        "<addictionquality.f>0</addictionquality.f><addictionredemption.f>-1</addictionredemption.f>");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->Execute());
    EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONAGGRESSION), 0.25f);
    EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONINVESTMENT), 0.7f) << "not given";
    EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONQUALITY), 0.0f) << "0 is a leaning too";
    EXPECT_FLOAT_EQ(rival->GetVariable<float>(ADDICTIONREDEMPTION), 0.7f) << "below 0 keeps it";
    EXPECT_EQ(Deposit(rival), 500);

    auto onBare = questtest::LoadCommand<SystemInitializePlayer>(
        "<deposit.ll>500</deposit.ll><name.st>bare</name.st><addictionquality.f>0.5</addictionquality.f>");
    ASSERT_NE(onBare, nullptr);
    // Success is reported even though the airline carries none of the variables the command would
    // write. The checks below make sure that none was added on the way.
    EXPECT_TRUE(onBare->Execute());
    EXPECT_FALSE(bare->HasVariable<float>(ADDICTIONQUALITY)) << "a variable is written only when present";
    EXPECT_FALSE(bare->HasVariable<bool>(NOSABOTAGE));
}

TEST_F(PlayerSetupCommandsTest, AnUnknownNameTheUsersOwnNameOrNoUserChangeNothing)
{
    // Loading succeeds with no avatar registered; it is Execute that needs one and reports false.
    auto player = questtest::LoadCommand<SystemInitializePlayer>("<deposit.ll>500</deposit.ll><name.st>player</name.st>");
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->Execute()) << "no current avatar";

    GameObjectPtr user = Airline(u"user", 0);
    // "user" is the real object name of the user's avatar, yet it is refused, since the user is
    // reached only as "player". "nobody" matches no object at all.
    for (const char* name : {"user", "nobody"})
    {
        auto command = questtest::LoadCommand<SystemInitializePlayer>(
            std::string("<deposit.ll>500</deposit.ll><name.st>") + name +
            "</name.st><addictionquality.f>0.1</addictionquality.f><noorders.b>1</noorders.b>");
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->Execute()) << name;
    }
    // Both refused commands carried a deposit, a rule and a leaning, so these three checks would
    // notice a write made before the name was rejected.
    EXPECT_EQ(Deposit(user), 7);
    EXPECT_FALSE(user->GetVariable<bool>(NOORDERS));
    EXPECT_FLOAT_EQ(user->GetVariable<float>(ADDICTIONQUALITY), 0.7f);
}

// With the manager's count at 4, the player numbers concerned are 1 to 3. Number 0 is the user and
// 4 lies beyond the count. Number 2 is not registered, and that gap must not keep number 3 from
// being reached.
TEST_F(PlayerSetupCommandsTest, TheComputerTakesOrReturnsTheRivalsButNeverTheUser)
{
    GameObjectPtr user = Airline(u"user", 0);
    GameObjectPtr first = Airline(u"first", 1);
    GameObjectPtr third = Airline(u"third", 3);
    GameObjectPtr beyond = Airline(u"beyond", 4);
    auto on = questtest::LoadCommand<ActivateNPCs>("<activate.b>1</activate.b>");
    auto off = questtest::LoadCommand<ActivateNPCs>("<activate.b>0</activate.b>");
    ASSERT_TRUE(on && off);
    EXPECT_TRUE(on->Execute());
    EXPECT_FALSE(user->GetVariable<bool>(NPC));
    EXPECT_TRUE(first->GetVariable<bool>(NPC));
    EXPECT_TRUE(third->GetVariable<bool>(NPC));
    EXPECT_FALSE(beyond->GetVariable<bool>(NPC)) << "only the user manager's players";
    EXPECT_TRUE(off->Execute());
    EXPECT_FALSE(first->GetVariable<bool>(NPC));

    // The order matters: the rivals were just handed back, so the flag is false before this call.
    // A count of 1 leaves no rival number, and the flag has to stay false. TearDown puts the count
    // back.
    USERMANAGER()->m_iPlayerCount = 1;
    EXPECT_TRUE(on->Execute());
    EXPECT_FALSE(first->GetVariable<bool>(NPC)) << "with one player there are no rivals";
}

TEST_F(PlayerSetupCommandsTest, TheFirstDaysMarketsRunWithoutAMarketplaceToo)
{
    // Built directly and not loaded from tags. No object is registered at this point, and Execute
    // must come through that and report false.
    SystemPostInitPlayer command;
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(questtest::SaveCommand(command).find("<deposit"), std::string::npos);
}

// Each required key missing: the class's record, and no command.
TEST_F(PlayerSetupCommandsTest, AMissingRequiredKeyIsRecordedAndRefusesTheCommand)
{
    // Captureless lambdas convert to plain function pointers, which lets commands of different
    // types share one table; each answers only whether a command came back. Where a class has two
    // required keys, each is left out in turn. "active" in the ActivateNPCs row is a near miss for
    // the key "activate", and the empty objectfolder counts as present, so the marker is the key
    // reported.
    const struct
    {
        const char* tags;
        const char* record;
        bool (*load)(const std::string&);
    } cases[] = {
        {"<name.st>player</name.st>", "SystemInitializePlayer: Could not load deposit parameter.",
         [](const std::string& t) { return questtest::LoadCommand<SystemInitializePlayer>(t) != nullptr; }},
        {"<deposit.ll>5</deposit.ll>", "SystemInitializePlayer: Could not load name parameter.",
         [](const std::string& t) { return questtest::LoadCommand<SystemInitializePlayer>(t) != nullptr; }},
        {"<active.b>1</active.b>", "ActivateNPCs - Could not load activate parameter.",
         [](const std::string& t) { return questtest::LoadCommand<ActivateNPCs>(t) != nullptr; }},
        {"<name.st>x</name.st>", "SystemActivateController: Could not load value parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemActivateController>(t) != nullptr; }},
        {"<value.b>1</value.b>", "SystemActivateController: Could not load name parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemActivateController>(t) != nullptr; }},
        {"<addtonewplanes.b>1</addtonewplanes.b>",
         "SystemCopyAirplane - Could not load parameter 'playernumber', which is required!",
         [](const std::string& t) { return questtest::LoadCommand<SystemCopyAirplane>(t) != nullptr; }},
        {"<playernumber.l>0</playernumber.l>",
         "SystemCopyAirplane - Could not load parameter 'addtonewplanes', which is required!",
         [](const std::string& t) { return questtest::LoadCommand<SystemCopyAirplane>(t) != nullptr; }},
        {"<objectfolder.st></objectfolder.st>", "Could not load objectmarker parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemSetMasterCamera>(t) != nullptr; }},
        {"<objectmarker.st>cam</objectmarker.st>", "Could not load objectfolder parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemSetMasterCamera>(t) != nullptr; }},
        {"<state.st>airport</state.st>", "SystemSetStateAndLocation: Could not load location.",
         [](const std::string& t) { return questtest::LoadCommand<SystemSetStateAndLocation>(t) != nullptr; }},
        {"<location.st>airport_public</location.st>", "SystemSetStateAndLocation: Could not load state.",
         [](const std::string& t) { return questtest::LoadCommand<SystemSetStateAndLocation>(t) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        // The capture has to exist before the load, because the record is written while loading.
        // The check below looks for the text anywhere within a record, so anything logged around
        // it does not matter.
        objecttest::LogCapture log;
        EXPECT_FALSE(c.load(c.tags)) << c.record;
        EXPECT_TRUE(questtest::HasRecord(objecttest::LogCapture::Console(), c.record)) << c.record;
    }
}
} // namespace
