// The airline commands on the route network and the money: route locks, rents and images,
// the balance's reset and change, and sabotage against a rival's airplane.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/quests/LockUnlockRoute.h"
#include "game/quests/SystemManipulateBalance.h"
#include "game/quests/SystemPlanSabotage.h"
#include "game/quests/SystemPlayerRentRoute.h"
#include "game/quests/SystemRaiseRouteImage.h"
#include "tests/game/airline/AirportFixture.h"
#include "tests/game/quests/QuestCommandTestSupport.h"

namespace
{
// Loads airline quest commands from tag strings, runs them, and reads the results back from the
// route manager, the balance and the avatars. The fixture gives players 0 and 1 an avatar each at
// bkk with a deposit of 1000. It hands the same avatars to an economy host, which resolves a
// player number to an avatar, and builds the route network. Every other player number resolves to
// an empty pointer, which the tests use as the player without an airline. The host is installed by
// address, so it has to be taken out again before the fixture goes away.
struct AirlineEconomyHost : EconomyHost
{
    std::map<int32, GameObjectPtr> avatars;
    // Looks the number up with find, so asking for an unknown player adds no empty entry to the
    // map.
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        const auto found = avatars.find(player);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
};

// Builds the two airport keys that the lock and rent commands share; the order of the arguments is
// the direction of the route.
std::string Tags(const std::string& start, const std::string& target)
{
    return "<startport.st>" + start + "</startport.st><targetport.st>" + target + "</targetport.st>";
}

class AirlineRouteCommandsTest : public airporttest::AirportFixture
{
protected:
    void SetUp() override
    {
        AirportFixture::SetUp();
        for (int32 player = 0; player < 2; ++player)
        {
            m_avatars[player] = AddAvatar(player, "bkk");
            // The deposit is a list of amounts, not a single number; it starts with one entry,
            // 1000.
            m_avatars[player]->AddVariable<STDvector<int64>>("deposit", {1000});
            m_economy.avatars[player] = m_avatars[player];
        }
        EconomyHost::Install(&m_economy);
        ROUTEMANAGER()->InitRouteNetwork();
    }
    void TearDown() override
    {
        // The route manager is shared by the whole process, so locks and rents made by one test
        // must be cleared before the next.
        ROUTEMANAGER()->Reset();
        // m_economy is a member of the fixture; leaving it installed would keep a pointer to a
        // destroyed object.
        EconomyHost::Install(nullptr);
        AirportFixture::TearDown();
    }
    // "start-target" of every locked pair, in network order.
    static std::string LockedPairs()
    {
        // Pairs are joined by one blank, as in "bkk-jfk bkk-sin"; with nothing locked the result
        // is the empty string.
        std::string out;
        for (const RouteManager::MainRoute_t& pair : ROUTEMANAGER()->GetNetwork())
            if (pair.locked)
                out += (out.empty() ? "" : " ") + std::string(pair.startport.c_str()) + "-" + pair.targetport.c_str();
        return out;
    }

    // Indexed by player number, and holding the same objects as the host's map, so a change made
    // through either is seen by both.
    GameObjectPtr m_avatars[2];
    AirlineEconomyHost m_economy;
};

// The command first gives every pair the lockall value and then gives the named pair the lock
// value. In the first case all five pairs become locked and bkk-fra is opened again, although the
// tags name it as fra to bkk, which leaves four.
TEST_F(AirlineRouteCommandsTest, LockingSetsEveryPairThenTheNamedOneInEitherOrder)
{
    // The expected strings below spell out the whole network, so they only hold while it has
    // exactly these five pairs.
    ASSERT_EQ(ROUTEMANAGER()->GetNetwork().size(), 5u);
    const struct
    {
        bool lock, lockAll;
        const char *start, *target;
        std::string locked;
    } cases[] = {
        {false, true, "fra", "bkk", "bkk-jfk bkk-sin fra-jfk bos-jfk"}, // all but one
        {true, false, "jfk", "fra", "fra-jfk"},                 // one only, names reversed
        {true, true, "bkk", "lhr", "bkk-fra bkk-jfk bkk-sin fra-jfk bos-jfk"},
        {false, false, "bkk", "lhr", ""}, // a pair not in the network still unlocks all
    };
    for (const auto& c : cases)
    {
        // Every pair starts in the state opposite to lockall, so a command that touched only the
        // named pair would leave the others wrong and fail the comparison.
        for (RouteManager::MainRoute_t& pair : ROUTEMANAGER()->GetNetwork())
            pair.locked = !c.lockAll;
        auto command = questtest::LoadCommand<LockUnlockRoute>(
            std::string("<lock.b>") + (c.lock ? "1" : "0") + "</lock.b><lockall.b>" + (c.lockAll ? "1" : "0") +
            "</lockall.b>" + Tags(c.start, c.target));
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(command->Execute());
        EXPECT_EQ(LockedPairs(), c.locked) << c.start << "-" << c.target;
    }
}

// Each row leaves out one required key and expects both a null command and the record for that
// key. The record texts are compared as they are written in the commands, spelling included.
TEST_F(AirlineRouteCommandsTest, MissingKeysDiscardTheCommandWithTheirRecord)
{
    const struct
    {
        // The command class is a template argument, so each row wraps its own load in a function
        // to let one table cover five classes.
        std::function<bool(const std::string&)> load;
        std::string tags;
        std::string record;
    } cases[] = {
        {[](const std::string& t) { return questtest::LoadCommand<LockUnlockRoute>(t) != nullptr; },
         "<lock.b>1</lock.b>" + Tags("bkk", "fra"), "Could not load lockall parameter"},
        {[](const std::string& t) { return questtest::LoadCommand<SystemPlayerRentRoute>(t) != nullptr; },
         "<playernumber.l>0</playernumber.l><startport.st>bkk</startport.st>",
         "SystemPlayerRentRoute - Could not load targetport parameter"},
        {[](const std::string& t) { return questtest::LoadCommand<SystemRaiseRouteImage>(t) != nullptr; },
         "<playernumber.l>0</playernumber.l>",
         "SystemRaiseRouteImage - Could not load parameter 'value', which is required!"},
        {[](const std::string& t) { return questtest::LoadCommand<SystemManipulateBalance>(t) != nullptr; },
         "<value.ll>5</value.ll><playernumber.l>0</playernumber.l>", "Could not load reset parameter"},
        {[](const std::string& t) { return questtest::LoadCommand<SystemPlanSabotage>(t) != nullptr; },
         "<name.st>fire</name.st><playernumber.l>1</playernumber.l>",
         "SystemPlanSabotage - Could not load tagrget parameter"},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each row keeps a record from an earlier row from satisfying a later
        // one.
        objecttest::LogCapture log;
        EXPECT_FALSE(c.load(c.tags)) << c.record;
        EXPECT_TRUE(questtest::HasRecord(log.Console(), c.record)) << c.record;
    }
    // Only "onload" is saved, whatever was read.
    auto image = questtest::LoadCommand<SystemRaiseRouteImage>("<value.f>0.5</value.f>");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_iPlayerNumber, 0) << "the player is optional";
    EXPECT_EQ(questtest::SaveCommand(*image).find("value"), std::string::npos);
}

TEST_F(AirlineRouteCommandsTest, RentingGoesThroughTheRouteManagersRules)
{
    // Player 1 rents from jfk to fra; only that direction becomes rented, unlike a lock, which
    // accepts the names in either order.
    auto rent = questtest::LoadCommand<SystemPlayerRentRoute>("<playernumber.l>1</playernumber.l>" + Tags("jfk", "fra"));
    ASSERT_NE(rent, nullptr);
    EXPECT_TRUE(rent->Execute());
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(1, "jfk", "fra"));
    EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(1, "fra", "jfk")) << "one direction";

    // A locked pair, or a player without an airline, rents nothing and the command goes on.
    ROUTEMANAGER()->SetRouteLocked("bkk", "sin", true);
    for (const char* player : {"0", "3"})
    {
        auto refused = questtest::LoadCommand<SystemPlayerRentRoute>(std::string("<playernumber.l>") + player +
                                                                     "</playernumber.l>" + Tags("bkk", "sin"));
        ASSERT_NE(refused, nullptr);
        // A refused rent still returns true, so the outcome can only be seen by asking the route
        // manager afterwards.
        EXPECT_TRUE(refused->Execute());
    }
    EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(0, "bkk", "sin"));
    EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(3, "bkk", "sin"));
}

TEST_F(AirlineRouteCommandsTest, ImagesMoveOnRentedRoutesUpToOneOrDownToZero)
{
    RouteManager* routes = ROUTEMANAGER();
    // Three routes are rented and one is cancelled again. The cancelled route to sin keeps its
    // entry, so its image can still be set and read, but it no longer counts as rented.
    ASSERT_TRUE(routes->RentRoute(m_avatars[0], "bkk", "fra"));
    ASSERT_TRUE(routes->RentRoute(m_avatars[0], "bkk", "jfk"));
    ASSERT_TRUE(routes->RentRoute(m_avatars[0], "bkk", "sin"));
    ASSERT_TRUE(routes->CancelRoute(m_avatars[0], "bkk", "sin"));
    const struct
    {
        // The change is added to the image and then bounded: 0.9 + 0.3 gives 1.2, held at 1, and
        // 0.2 - 0.5 gives -0.3, held at 0. A rise from -0.5 by 0.1 stays at -0.4, because a rise
        // is checked only against one.
        float value, before, after;
    } cases[] = {{0.3f, 0.9f, 1.0f}, {-0.5f, 0.2f, 0.0f}, {0.0f, 0.4f, 0.4f}, {0.2f, 0.1f, 0.3f},
                 // Only the bound of the change's direction holds.
                 {0.1f, -0.5f, -0.4f}, {-0.1f, 1.5f, 1.4f}};
    for (const auto& c : cases)
    {
        // The same three routes serve every case, so each image is set anew before the command
        // runs.
        routes->GetRoute("bkk", 0, "fra")->image = c.before;
        routes->GetRoute("bkk", 0, "jfk")->image = c.before;
        routes->GetRoute("bkk", 0, "sin")->image = c.before;
        // No player number is given, so the command acts for player 0, who rented the routes
        // above.
        auto command = questtest::LoadCommand<SystemRaiseRouteImage>("<value.f>" + std::to_string(c.value) +
                                                                     "</value.f>");
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->Execute());
        EXPECT_FLOAT_EQ(routes->GetRoute("bkk", 0, "fra")->image, c.after) << c.value << " on " << c.before;
        EXPECT_FLOAT_EQ(routes->GetRoute("bkk", 0, "jfk")->image, c.after);
        EXPECT_FLOAT_EQ(routes->GetRoute("bkk", 0, "sin")->image, c.before) << "not rented: unchanged";
    }
    // Player 3 has no avatar, so there are no routes to change; the command must still run through
    // and return false.
    auto nobody = questtest::LoadCommand<SystemRaiseRouteImage>("<value.f>0.5</value.f><playernumber.l>3</playernumber.l>");
    ASSERT_NE(nobody, nullptr);
    EXPECT_FALSE(nobody->Execute());
}

TEST_F(AirlineRouteCommandsTest, TheBalanceIsResetOrChangedAndAnUnknownPlayerIsRecorded)
{
    Balance* balance = BALANCE();
    // With initialize off the value is added: 1000 - 250 leaves 750 for player 1, while player 0
    // keeps 1000.
    auto change = questtest::LoadCommand<SystemManipulateBalance>(
        "<value.ll>-250</value.ll><playernumber.l>1</playernumber.l><initialize.b>0</initialize.b>");
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->Execute());
    EXPECT_EQ(balance->GetDeposit(1), 750);
    EXPECT_EQ(balance->GetDeposit(0), 1000);

    auto reset = questtest::LoadCommand<SystemManipulateBalance>(
        "<value.ll>5000</value.ll><playernumber.l>1</playernumber.l><initialize.b>1</initialize.b>");
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->Execute());
    // With initialize on, the value replaces the deposit instead of being added to the 750.
    // Comparing the whole list also shows that exactly one entry is left.
    EXPECT_EQ(m_avatars[1]->GetVariable<STDvector<int64>>(DEPOSIT), (STDvector<int64>{5000}));

    auto unknown = questtest::LoadCommand<SystemManipulateBalance>(
        "<value.ll>5000</value.ll><playernumber.l>3</playernumber.l><initialize.b>1</initialize.b>");
    ASSERT_NE(unknown, nullptr);
    // The capture starts after the load, so the record found below comes from running the command.
    objecttest::LogCapture log;
    EXPECT_FALSE(unknown->Execute());
    EXPECT_TRUE(questtest::HasRecord(log.Console(), "ManipulateBalance - No player object for player number found"));
    EXPECT_EQ(balance->GetDeposit(0), 1000);
}

TEST_F(AirlineRouteCommandsTest, SabotageWithoutAVictimAirplaneDoesNothing)
{
    // The airplane is marked as belonging to player 1, while the commands below are planned by
    // player 0.
    GameObject* rival = GameObject::New(u"airplane", u"test", false);
    rival->AddVariable<bool>("airplane", true);
    rival->AddVariable<int32>("playernumber", 1);
    const GameObjectPtr airplane = AddObject(rival);
    for (const char* target : {"1", "2"})
    {
        auto command = questtest::LoadCommand<SystemPlanSabotage>(
            std::string("<name.st>fire</name.st><playernumber.l>0</playernumber.l><target.l>") + target + "</target.l>");
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->Execute());
        EXPECT_EQ(command->GetType(), kCmdSystemPlanSabotage);
    }
}
} // namespace
