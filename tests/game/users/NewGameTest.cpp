// A new game: the rivals from the templates the user did not choose, the clock, every
// airline's home airport and start money, the user's start airplane and home routes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "UserTestSupport.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/MTRand.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GamePeopleHost.h"
#include "game/economy/EconomyHost.h"
#include "game/people/PeopleHost.h"
#include "game/people/StaffAIController.h"
#include "game/users/UsersHost.h"

namespace
{
using usertest::UserTest;

// Hands the new game whatever choice a test has put into the public member, so a test changes
// templates, chosen index or free play by writing to it before Start.
class ChoiceWorld : public usertest::UsersDouble
{
public:
    NewGameChoice GetNewGameChoice() override { return choice; }
    NewGameChoice choice;
};

// Four templates of one kind, told apart by their names.
const char16_t* const kTemplates[] = {u"airline", u"b", u"c", u"d"};

// Runs new games against the game's own people and economy hosts, with only the user's choice
// supplied by a double. SetUp prepares four templates and one avatar for the current user; tests
// adjust these and then call Start.
class NewGame : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        // The host keeps a pointer to a member of this fixture, so TearDown must uninstall it
        // before the fixture is destroyed.
        UsersHost::Install(&m_world);
        PeopleHost::Install(GetGamePeopleHost());
        EconomyHost::Install(GetGameEconomyHost());
        // Paired with ReleaseParameters in TearDown; the crew tests below hire staff and use the
        // name pools.
        StaffAIController::ReadParameters();
        for (const char16_t* name : kTemplates)
            m_world.choice.templates.push_back({name, u"rival"});
        // Index 1 is template "b", which leaves "airline", "c" and "d" for the rivals.
        m_world.choice.chosen = 1;
        m_world.choice.avatarName = u"Skyline";
        m_user = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
        // A rate other than 1 makes the clock check tell ticks from minutes. The rate is shared by
        // the whole process, so TearDown sets it back to 1.
        CalendarLogic::Instance()->SetTicksPerMinute(3);
        ROUTEMANAGER()->Reset();
    }
    void TearDown() override
    {
        UsersHost::Install(nullptr);
        PeopleHost::Install(nullptr);
        EconomyHost::Install(nullptr);
        StaffAIController::ReleaseParameters();
        CalendarLogic::Instance()->SetTicksPerMinute(1);
        UserTest::TearDown();
    }
    // The rivals' template names, by player number.
    static std::vector<std::u16string> Rivals()
    {
        // Walks player numbers 1 to 3 and stops at the first one without an avatar, so a gap in
        // the numbering shortens the list. It also checks each rival it meets, so tests that only
        // compare names or counts still cover user id, computer control and difficulty.
        std::vector<std::u16string> names;
        for (int32 player = 1; player < 4; ++player)
        {
            GameObjectPtr rival;
            USERMANAGER()->GetAvatarByPlayernumber(rival, player);
            if (!rival)
                break;
            // User ids run one ahead of player numbers: player 1 has user id 2 and player 3 has
            // user id 4.
            EXPECT_EQ(rival->GetVariable<uint32>(USERID), static_cast<uint32>(player + 1));
            EXPECT_TRUE(rival->GetVariable<bool>(NPC));
            EXPECT_EQ(rival->GetVariable<uint16>(DIFFICULTYLEVEL), 3);
            names.emplace_back(rival->GetName().begin(), rival->GetName().end());
        }
        return names;
    }
    void Start(const char* home, bool airplane, bool routes)
    {
        // The difficulty is written on the user's avatar before the start, and the rivals are
        // expected to carry the same 3 afterwards.
        m_user->GetVariable<uint16>(DIFFICULTYLEVEL) = 3;
        USERMANAGER()->StartNewGame(home, airplane, routes);
    }

    ChoiceWorld m_world;
    GameObjectPtr m_user;
    objecttest::LogCapture m_capture;
};

// Checks the draw order by replaying the generator: the state is saved just after seeding, the
// game draws its rivals, and the same state is then restored to repeat the draws by hand.
TEST_F(NewGame, RivalsComeFromTheOtherTemplatesInTheGeneratorsOrder)
{
    MTRand* draws = MTRand::Instance();
    draws->Seed(11);
    std::stringstream seeded;
    // Must be saved before Start, since each draw moves the generator on.
    draws->SaveState(seeded);
    Start("", false, false);
    const std::vector<std::u16string> rivals = Rivals();
    // The same draws by hand: 0..2, 0..1, 0..0 over the templates left, in their order.
    draws->LoadState(seeded);
    std::vector<std::u16string> left = {u"airline", u"c", u"d"};
    std::vector<std::u16string> expected;
    while (!left.empty())
    {
        // The upper bound is inclusive, hence size minus one. With picks 1, 1, 0 the list airline,
        // c, d gives c, then d from airline and d, then airline.
        const uint32 pick = draws->RandIntMax(static_cast<uint32>(left.size() - 1));
        expected.push_back(left[pick]);
        left.erase(left.begin() + pick);
    }
    // This holds only while the new game takes no other draw before or between the rivals' draws;
    // an added one would shift the results.
    EXPECT_EQ(rivals, expected);
    // The avatar's name comes from the choice and replaces the one it was made with.
    EXPECT_EQ(m_user->GetVariable<WString>(OBJECTNAME), u"Skyline");
}

TEST_F(NewGame, FewerTemplatesMakeFewerRivalsNumberedInOrder)
{
    // Two templates remain and the first is the user's, so "b" becomes player 1. Rivals finds
    // nobody at number 2 and stops there.
    m_world.choice.templates.resize(2);
    m_world.choice.chosen = 0;
    Start("", false, false);
    EXPECT_EQ(Rivals(), std::vector<std::u16string>{u"b"});
}

TEST_F(NewGame, ClockHomeMoneyBookingsAndWinner)
{
    // One start per row: the home passed in, whether free play is on, the home the user must end
    // with and the money every airline must hold.
    struct Case
    {
        const char* home;
        bool freePlay;
        const char* userHome;
        int64 money;
    };
    // An empty home leaves the user at fra, while a given one replaces it. Only the free play row
    // uses the choice's own amount of money, 50000000.
    const Case cases[] = {
        {"", false, "fra", 250000000},
        {"bkk", false, "bkk", 250000000},
        {"jfk", true, "jfk", 50000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.home);
        // The avatars of the previous row would otherwise still be found by player number, so each
        // row begins with no objects and a new user.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        m_user = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
        m_world.choice.freePlay = c.freePlay;
        m_world.choice.freePlayMoney = 50000000;
        // The winner and the behaviour flags are first set to values a new game must not leave, so
        // the checks after Start prove that it resets them.
        USERMANAGER()->SetWinner(2);
        for (bool& flag : AISYSTEM()->m_bBehaviourFlags)
            flag = false;
        Start(c.home, false, false);
        for (const bool flag : AISYSTEM()->m_bBehaviourFlags)
            EXPECT_TRUE(flag) << "the people's and animals' behaviour switches are on";
        // The game begins at nine: 9 * 60 gives 540 minutes, and three ticks to a minute make a
        // count of 1620.
        EXPECT_EQ(AITIME()->GetCount(), 540 * 3);
        EXPECT_EQ(CalendarLogic::Instance()->m_Date.m_uHour, 9u);
        EXPECT_EQ(USERMANAGER()->m_iWinner, -1);
        EXPECT_EQ(m_user->GetVariable<String>(HOMEPORTNAME), c.userHome);
        for (int32 player = 0; player < 4; ++player)
        {
            GameObjectPtr avatar;
            USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
            ASSERT_TRUE(avatar);
            // The rivals' data has no home airport: an empty name keeps it empty.
            EXPECT_EQ(avatar->GetVariable<String>(HOMEPORTNAME), player == 0 ? String(c.userHome) : String(c.home));
            // The money is read in two places, through the balance and as the last entry of the
            // avatar's own deposit list, and both must agree.
            EXPECT_EQ(BALANCE()->GetDeposit(player), c.money);
            EXPECT_EQ(avatar->GetVariable<STDvector<int64>>(DEPOSIT).back(), c.money);
            // The list has one entry for each of six kinds, all booked as "none" rather than left
            // empty. The comparison also fixes their order.
            EXPECT_EQ(avatar->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES),
                      (STDvector<String>{"countermeasure_none", "soldier_none", "itspecialist_none", "spokesman_none",
                                         "additionalmechanic_none", "special_none"}));
        }
    }
}

TEST_F(NewGame, TheStartAirplaneIsTheUsersNamedAndParkedOnTheWorldMap)
{
    // Set before the start, because the airplane and its crew are expected to take over the
    // carrier's name from the user.
    m_user->GetVariable<WString>(CARRIER) = u"Skyline Air";
    Start("bkk", true, false);
    GameObjectPtr airplane;
    ASSERT_TRUE(GameObjectManager::GetInstance()->FindObject(&airplane, u"airplane\\a486dx2", u"a486dx2"));
    EXPECT_TRUE(USERMANAGER()->IsUserActor(m_user->GetId(), airplane->GetId()));
    EXPECT_EQ(airplane->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(airplane->GetVariable<String>(LASTPORTNAME), "bkk");
    EXPECT_EQ(airplane->GetVariable<WString>(CARRIER), u"Skyline Air");
    EXPECT_FALSE(airplane->GetVariable<WString>(OBJECTNAME).empty());
    EXPECT_FALSE(AppGameObject::IsActive(airplane));
    EXPECT_EQ(airplane->GetVariable<String>(APPSTATE), "worldmap");
    EXPECT_EQ(airplane->GetVariable<WString>(APPLOCATION), u"worldmap");
    // Its minimum crew, the user's own objects, each flying it.
    const std::pair<HashKey, std::size_t> crews[] = {{PILOTIDLIST, 2}, {STEWARDIDLIST, 3}};
    for (const auto& [key, size] : crews)
    {
        ASSERT_EQ(Ids(airplane, key).size(), size);
        for (const uint32 id : Ids(airplane, key))
        {
            EXPECT_TRUE(USERMANAGER()->IsUserActor(m_user->GetId(), id));
            EXPECT_EQ(Object(id)->GetVariable<int32>(PLAYERNUMBER), 0);
            EXPECT_EQ(Object(id)->GetVariable<WString>(CARRIER), u"Skyline Air");
            // The list must hold the airplane and nothing else.
            EXPECT_EQ(Object(id)->GetVariable<STDvector<uint32>>(LINKEDOBJECTS), STDvector<uint32>{airplane->GetId()});
        }
    }
}

TEST_F(NewGame, APilotHiredAfterAProfileRoundTripTakesAFreeName)
{
    // SetUp made the avatar with the user id current at that time. A new id is created here, so
    // the avatar must be given it before the profile is saved and loaded under that id.
    USERMANAGER()->CreateUserId(u"anne");
    m_user->GetVariable<uint32>(USERID) = USERMANAGER()->m_uCurrentUserId;
    Start("bkk", true, false);
    GameObjectPtr airplane;
    ASSERT_TRUE(GameObjectManager::GetInstance()->FindObject(&airplane, u"airplane\\a486dx2", u"a486dx2"));
    // Drops the test's own reference, so the airplane of the first game isn't held beyond the
    // removal below.
    airplane = GameObjectPtr();
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());

    // Names as a full pool would give them again: the round trip must not bring that back.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // Fills the pools again in memory, so the smaller pool found after the load has to be the work
    // of the load.
    StaffAIController::ResetNamePools();
    ASSERT_TRUE(USERMANAGER()->LoadUser(USERMANAGER()->GetProfilePath(USERMANAGER()->m_uCurrentUserId)));
    // The five names the crew took stay out of the pool.
    ASSERT_EQ(StaffAIController::GetNamePools().count(u"default"), 1u);
    EXPECT_EQ(StaffAIController::GetNamePools().at(u"default").size(), 395u);
    ASSERT_TRUE(GameObjectManager::GetInstance()->FindObject(&airplane, u"airplane\\a486dx2", u"a486dx2"));
    ASSERT_EQ(Ids(airplane, PILOTIDLIST).size(), 2u);
    // A set keeps equal names once, so a size of five also proves that no two crew members share a
    // name.
    std::set<WString> names;
    for (const HashKey key : {PILOTIDLIST, STEWARDIDLIST})
        for (const uint32 id : Ids(airplane, key))
            names.insert(Object(id)->GetVariable<WString>(OBJECTNAME));
    ASSERT_EQ(names.size(), 5u);
    // The airplane's player survives the round trip, though the data declares the name.
    EXPECT_EQ(airplane->GetVariable<int32>(PLAYERNUMBER), 0);
    for (const uint32 id : Ids(airplane, PILOTIDLIST))
        EXPECT_EQ(Object(id)->GetVariable<int32>(PLAYERNUMBER), 0);
    // The airplane goes from two pilots to three. The new one is the last in the list, and that is
    // the name compared with the crew's.
    ASSERT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 3, 0.0f));
    ASSERT_EQ(Ids(airplane, PILOTIDLIST).size(), 3u);
    EXPECT_FALSE(names.count(Object(Ids(airplane, PILOTIDLIST).back())->GetVariable<WString>(OBJECTNAME)));
}

TEST_F(NewGame, RivalsStayTheComputersAtTheGamesDifficultyAfterAProfileRoundTrip)
{
    // The avatar takes the newly created user id, as in the pilot test, so the profile saved and
    // the one loaded belong to the same user.
    USERMANAGER()->CreateUserId(u"anne");
    m_user->GetVariable<uint32>(USERID) = USERMANAGER()->m_uCurrentUserId;
    Start("bkk", false, false);
    ASSERT_EQ(Rivals().size(), 3u);
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    // With all objects gone, the rivals and the user found afterwards can only have been rebuilt
    // from the profile.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    ASSERT_TRUE(USERMANAGER()->LoadUser(USERMANAGER()->GetProfilePath(USERMANAGER()->m_uCurrentUserId)));
    // The data declares the flag and the level, but the game sets them: the rivals come back
    // run by the computer, everyone at the game's difficulty.
    EXPECT_EQ(Rivals().size(), 3u);
    GameObjectPtr user;
    USERMANAGER()->GetAvatarByPlayernumber(user, 0);
    ASSERT_TRUE(user);
    // Player 0 is the counterpart to the rivals: the same difficulty, but not run by the computer.
    EXPECT_FALSE(user->GetVariable<bool>(NPC));
    EXPECT_EQ(user->GetVariable<uint16>(DIFFICULTYLEVEL), 3);
}

TEST_F(NewGame, HomeRoutesAreRentedBothWays)
{
    // The network comes from the airports' data: fra's pairs are rented both ways.
    WriteData("port/fra.ini", "port = 1\ntargetportnamelist = bkk, jfk\n");
    // The bkk and jfk entries also name each other, so the network has a pair that doesn't touch
    // the home airport. The checks at the end need it to show that only home routes are rented.
    WriteData("port/bkk.ini", "port = 1\ntargetportnamelist = fra, jfk\n");
    WriteData("port/jfk.ini", "port = 1\ntargetportnamelist = bkk, fra\n");
    // SetUp has already started the data, so it is started again to take in the airports just
    // written. The route network is built after that and before the new game, which rents from it.
    StartData();
    GameObjectManager::GetInstance()->AddIndexKey(PORT);
    ROUTEMANAGER()->InitRouteNetwork();
    Start("fra", false, true);
    RouteManager* routes = ROUTEMANAGER();
    for (const auto& [start, target] : {std::pair("fra", "bkk"), std::pair("fra", "jfk")})
    {
        EXPECT_TRUE(routes->IsRouteRented(0, start, target)) << start << " " << target;
        EXPECT_TRUE(routes->IsRouteRented(0, target, start)) << target << " " << start;
    }
    // This pair is in the network but has no end at fra, so it stays free. The next check shows
    // that a rival doesn't get the user's routes.
    EXPECT_FALSE(routes->IsRouteRented(0, "bkk", "jfk"));
    EXPECT_FALSE(routes->IsRouteRented(1, "fra", "bkk"));
    // The new game made the airports of the data and entered them.
    EXPECT_EQ(PortController::HasPort("jfk"), 1u);
}

TEST_F(NewGame, WithoutAnAvatarNothingStarts)
{
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // Any odd count will do as a marker: a start would set the clock to nine, so an unchanged 7
    // means that it wasn't touched.
    AITIME()->SetCount(7);
    USERMANAGER()->StartNewGame("fra", true, true);
    EXPECT_EQ(AITIME()->GetCount(), 7);
    EXPECT_EQ(ObjectCount(), 0u);
}
} // namespace
