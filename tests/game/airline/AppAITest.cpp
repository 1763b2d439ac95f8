// The AI step: how many steps a timer event runs, the order within one step, and what runs
// only in game states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/ColliderScanController.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "game/actors/ActorController.h"
#include "game/actors/CellListController.h"
#include "game/actors/DecayAnimController.h"
#include "game/actors/DecayDestroyController.h"
#include "game/actors/DoorAnimController.h"
#include "game/actors/DoorController.h"
#include "game/actors/EditmodeController.h"
#include "game/actors/EmitterController.h"
#include "game/actors/LastWayCellListController.h"
#include "game/actors/SyncAnimController.h"
#include "game/actors/SystemTimeAnimController.h"
#include "game/actors/VelocityAnimController.h"
#include "game/actors/WaypointNavigationController.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/airline/AppAI.h"
#include "game/objects/BoneModificationController.h"
#include "support/TestSupport.h"
#include "tests/base/ai/AITestSupport.h"

namespace
{
// The host's answer to IsGameState, kept outside the fixture so that a test can switch it between
// two steps. SetUp puts it back to false, as a global keeps its value from one test to the next.
bool g_inGameState = false;
bool InGameState()
{
    return g_inGameState;
}

// Fills the AI system with recording controllers that all write to one log, so the order between
// controllers can be compared and not only the calls of each one.
class AppAITest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_inGameState = false;
        AITIME()->SetTimeSpeed(1);
        AISYSTEM()->MarkStarted(false);
        // The host is a member of the fixture, so TearDown takes the pointer out again before the
        // member dies.
        AirlineHost::Install(&m_host);
        // The keyed controllers, one object of each kind (ids 1 to 4), and one plain controller.
        for (const char* name : {"port", "airplane", "passengerai", "player", "avatar", "randomevent"})
            AISYSTEM()->AddController(name, new aitest::RecordingController(m_log));
        GameObjectManager* manager = GameObjectManager::GetInstance();
        // Counted up in the order of the flags: port is 1, airplane 2, passenger 3 and avatar 4.
        // The expected log lines rest on these numbers.
        uint32 id = 1;
        for (const char* flag : {"port", "airplane", "passenger", "avatar"})
        {
            GameObjectPtr object = aitest::MakeObject(id++);
            object->AddVariable<bool>(flag, true);
            // The flag is made an index key before the object is entered, and the object already
            // carries its variable by then.
            manager->AddIndexKey(HashKey(String(flag)));
            manager->AddToHashKeyIndex(object);
        }
        AISYSTEM()->AddController("zcontroller", new aitest::RecordingController(m_log));
        // Only this controller is given an object directly. The keyed ones hold none, so their
        // lines in the log come from the objects found by flag, and they write no update line of
        // their own.
        AISYSTEM()->FindController("zcontroller")->AddObject(1);
        // Whatever was written during the setup is dropped, so a test compares only the lines of
        // its own steps.
        m_log.clear();
    }
    void TearDown() override
    {
        AirlineHost::Install(nullptr);
        // The controllers write to m_log, so the AI system lets go of them while that member still
        // exists.
        AISYSTEM()->Release();
        testsupport::TearDownSingletons();
    }

    struct GameStateHost : AirlineHost
    {
        bool IsGameState() override { return InGameState(); }
    } m_host;
    // One line for each call, as "name:basic:id" for a keyed run and "name:update:id" for the
    // general tick.
    std::vector<std::string> m_log;
};

// The time speed is the number of steps: 4 moves the count on by 4 and leaves four equal action
// lines, while 0 and -2 leave the count alone and write nothing.
TEST_F(AppAITest, ATimerEventRunsTheSpeedsNumberOfSteps)
{
    aitest::RecordingEventHost host;
    for (int32 speed : {0, 1, 4, -2})
    {
        AITIME()->SetTimeSpeed(speed);
        // Compared as a difference, because the count runs on from one speed to the next and is
        // not set back.
        const int64 before = AITIME()->GetCount();
        host.lines.clear();
        EXPECT_FALSE(APPAI()->UpdateAI(EventData{}));
        // A negative speed counts as no steps; it neither runs the clock backwards nor turns into
        // a huge unsigned size in the vector below.
        const int64 steps = speed > 0 ? speed : 0;
        EXPECT_EQ(AITIME()->GetCount() - before, steps) << speed;
        EXPECT_EQ(host.lines,
                  std::vector<std::string>(static_cast<std::size_t>(steps), "action:AITIME().IncCount"));
    }
}

TEST_F(AppAITest, KeyedControllersRunOnlyInGameStatesAndInTheirOrderBeforeTheTick)
{
    // Two steps follow, one outside and one inside a game state, so the count goes from -1 over 0
    // to 1. The last check thereby shows that the clock also advances outside game states.
    AITIME()->SetCount(-1);
    APPAI()->UpdateAITime();
    EXPECT_EQ(m_log, std::vector<std::string>{"zcontroller:update:1"}) << "outside a game state";

    g_inGameState = true;
    m_log.clear();
    // UpdateAITime is a single step whatever the speed. Note that the controller "passengerai" is
    // served by the flag "passenger", so a controller's name and its flag need not agree.
    APPAI()->UpdateAITime();
    // The port and airplane objects carry no avatar flag; the three avatar controllers
    // share the avatar object.
    EXPECT_EQ(m_log, (std::vector<std::string>{"port:basic:1", "airplane:basic:2", "passengerai:basic:3",
                                               "player:basic:4", "avatar:basic:4", "randomevent:basic:4",
                                               "zcontroller:update:1"}));
    EXPECT_EQ(AITIME()->GetCount(), 1);
}

TEST_F(AppAITest, InitializeRegistersTheTimerHandlerAndShutdownRemovesIt)
{
    // Cleared through a reference first, so that a flag found true afterwards can only have been
    // set by Initialize.
    for (bool& flag : AISYSTEM()->m_bBehaviourFlags)
        flag = false;
    APPAI()->Initialize();
    // The day counter runs from 0 to this value before it wraps, so 15 means a report on every
    // sixteenth day change.
    EXPECT_EQ(APPAI()->m_uReportInterval, 15u);
    for (const bool flag : AISYSTEM()->m_bBehaviourFlags)
        EXPECT_TRUE(flag) << "the people's and animals' behaviour switches are on";
    // The handler is reached through the event system here and not called directly. At speed 1
    // each timer event is one step, and the check asks for at least one, not for an exact number
    // of events.
    EVENTSYSTEM()->Update(0.05f);
    const int64 stepped = AITIME()->GetCount();
    EXPECT_GE(stepped, 1);
    APPAI()->Shutdown();
    // Two more updates give the timer its chance to fire again; a count that stands still shows
    // that the handler is gone.
    EVENTSYSTEM()->Update(0.1f);
    EVENTSYSTEM()->Update(0.2f);
    EXPECT_EQ(AITIME()->GetCount(), stepped);
}

// None of the names in this table is one that SetUp has already given to a recording controller,
// so what is found was registered by Initialize.
TEST_F(AppAITest, TheBuiltControllersAreRegisteredByName)
{
    APPAI()->Initialize();
    const struct
    {
        const char* name;
        // A cast needs its class at compile time, so each row brings its own check. The lambdas
        // capture nothing and therefore convert to a plain function pointer.
        bool (*isClass)(AIController*);
    } cases[] = {
        {"bonemodification", [](AIController* c) { return dynamic_cast<BoneModificationController*>(c) != nullptr; }},
        {"colliderscan", [](AIController* c) { return dynamic_cast<ColliderScanController*>(c) != nullptr; }},
        // the doors
        {"door", [](AIController* c) { return dynamic_cast<DoorController*>(c) != nullptr; }},
        {"dooranim", [](AIController* c) { return dynamic_cast<DoorAnimController*>(c) != nullptr; }},
        // the emitters
        {"emitter", [](AIController* c) { return dynamic_cast<EmitterController*>(c) != nullptr; }},
        // the decay and edit-mode object controllers
        {"decayanim", [](AIController* c) { return dynamic_cast<DecayAnimController*>(c) != nullptr; }},
        {"decaydestroy", [](AIController* c) { return dynamic_cast<DecayDestroyController*>(c) != nullptr; }},
        {"editmode", [](AIController* c) { return dynamic_cast<EditmodeController*>(c) != nullptr; }},
        // the waypoint navigation
        {"waypointnavigation",
         [](AIController* c) { return dynamic_cast<WaypointNavigationController*>(c) != nullptr; }},
        // the cell lists
        {"celllist", [](AIController* c) { return dynamic_cast<CellListController*>(c) != nullptr; }},
        {"lastwaycelllist", [](AIController* c) { return dynamic_cast<LastWayCellListController*>(c) != nullptr; }},
        // the animation timers
        {"syncanim", [](AIController* c) { return dynamic_cast<SyncAnimController*>(c) != nullptr; }},
        {"velocityanim", [](AIController* c) { return dynamic_cast<VelocityAnimController*>(c) != nullptr; }},
        {"systemtimeanim", [](AIController* c) { return dynamic_cast<SystemTimeAnimController*>(c) != nullptr; }},
    };
    for (const auto& c : cases)
    {
        AIController* controller = AISYSTEM()->FindController(c.name);
        // Stops at a missing row, which would otherwise be reported as a wrong class, since
        // casting a null pointer gives null too.
        ASSERT_NE(controller, nullptr) << c.name;
        EXPECT_TRUE(c.isClass(controller)) << c.name;
    }
    APPAI()->Shutdown();
}
// The controllers of the libraries above come from the host: each row is asked for in its
// place of the registration order, a row the host has no controller for gets a plain one, and
// so does every such row without a host.
std::vector<std::string> g_made;
// Notes each request together with the registrations at that moment, then makes a recording
// controller or declines with null, as the test's makes decides. A made controller writes to
// g_made as well, so creation and init appear in one sequence.
struct ControllerHost : AirlineHost
{
    AIController* CreateController(const char* name) override
    {
        // Noted before the decision, so declined rows are listed too.
        asked.push_back(name);
        // What is registered when the row is asked: every row before it, none after.
        std::string before;
        // Goes through rows in the test's order, so the string tells which rows are present, not
        // when they came. With the full table, the request for "animalai" yields "actor airplane
        // ". With rows left empty the string is empty.
        for (const std::string& row : rows)
            if (AISYSTEM()->FindController(row.c_str()))
                before += row + " ";
        // Stored before the early return, which keeps this list and asked the same length, with
        // matching indices.
        registeredBefore.push_back(before);
        if (!makes(name))
            return nullptr;
        // Written before the controller is built, so the name precedes its own init line.
        g_made.push_back(name);
        return new aitest::RecordingController(g_made);
    }
    bool (*makes)(const std::string& name) = [](const std::string&) { return true; };
    std::vector<std::string> rows;
    std::vector<std::string> asked;
    std::vector<std::string> registeredBefore;
};

TEST_F(AppAITest, TheRowsOfTheLibrariesAboveAreAskedOfTheHost)
{
    // Takes out the recording controllers of SetUp, whose names overlap with the table, so that
    // the classes checked below come from Initialize.
    AISYSTEM()->Release();
    AISYSTEM()->MarkStarted(false);
    g_made.clear();
    ControllerHost host;
    // The names stand here in another order than in the table, so the expected sequence cannot
    // come from this list.
    host.makes = [](const std::string& name)
    { return name == "randomevent" || name == "questactor" || name == "passengerai"; };
    AirlineHost::Install(&host);
    APPAI()->Initialize();
    EXPECT_EQ(g_made, (std::vector<std::string>{"passengerai", "passengerai:init", "questactor", "questactor:init",
                                                "randomevent", "randomevent:init"}))
        << "made and registered in the table's order";
    for (const char* name : {"passengerai", "questactor", "randomevent"})
        EXPECT_NE(dynamic_cast<aitest::RecordingController*>(AISYSTEM()->FindController(name)), nullptr) << name;
    AIController* animals = AISYSTEM()->FindController("animalai");
    ASSERT_NE(animals, nullptr);
    // Compares the exact dynamic type. A cast to AIController would succeed for every derived
    // controller and prove nothing.
    EXPECT_EQ(typeid(*animals), typeid(AIController)) << "a row the host has none for gets a plain controller";
    EXPECT_NE(dynamic_cast<AirplaneController*>(AISYSTEM()->FindController("airplane")), nullptr);
    EXPECT_NE(dynamic_cast<AirplaneDecayController*>(AISYSTEM()->FindController("airplanedecay")), nullptr);
    AIController* actor = AISYSTEM()->FindController("actor");
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(typeid(*actor), typeid(ActorController)) << "the airline's own rows keep their classes";
    EXPECT_EQ(std::count(host.asked.begin(), host.asked.end(), "actor"), 0) << "nor are they asked";
    APPAI()->Shutdown();

    // The second round starts from an empty system again; "passengerai", a recording controller in
    // the first round, must now be a plain one.
    AISYSTEM()->Release();
    AISYSTEM()->MarkStarted(false);
    AirlineHost::Install(nullptr);
    g_made.clear();
    APPAI()->Initialize();
    EXPECT_TRUE(g_made.empty());
    AIController* passengers = AISYSTEM()->FindController("passengerai");
    ASSERT_NE(passengers, nullptr);
    EXPECT_EQ(typeid(*passengers), typeid(AIController)) << "without the game's host";
    APPAI()->Shutdown();
}

// Every one of the game's 41 controller names has a row, and the rows are made in this order:
// the host is asked for the 18 rows of the libraries above each in its place, once the rows
// before it are registered and none after it; a plain controller of a row accepts the objects
// that name it.
TEST_F(AppAITest, TheFortyOneControllersAreMadeInTheirOrder)
{
    // The expected order of the whole table. It serves both as the rows the host looks up and as
    // the source of the expected prefixes below.
    const std::vector<std::string> names = {
        "actor", "airplane", "animalai", "animalenvironment", "emitter", "avatar", "celllist", "colliderscan",
        "decayanim", "decaydestroy", "directactor", "door", "dooranim", "editmode", "interactorlist",
        "lastwaycelllist", "need", "needposition", "passengerai", "questactor", "shitemitter", "staffai", "keeperai",
        "gardenerai", "veterinaryai", "garbagemanai", "syncanim", "velocityanim", "waypointnavigation", "visitorai",
        "visitorenvironment", "visitorhome", "player", "port", "bonemodification", "market", "systemtimeanim",
        "worldmap", "airplanedecay", "randomevent", "navigation"};
    // The rows asked of the host, in the same relative order as in names. Each must also occur in
    // names, because the search loop below has no other end.
    const std::vector<std::string> upper = {
        "animalai",    "animalenvironment", "need",         "needposition", "passengerai", "questactor",
        "shitemitter", "staffai",           "keeperai",     "gardenerai",   "veterinaryai", "garbagemanai",
        "visitorai",   "visitorenvironment", "visitorhome", "player",       "market",      "randomevent"};
    AISYSTEM()->Release();
    AISYSTEM()->MarkStarted(false);
    ControllerHost host;
    // Every request is declined, so all 18 rows get plain controllers, yet each request is still
    // noted.
    host.makes = [](const std::string&) { return false; };
    host.rows = names;
    AirlineHost::Install(&host);
    APPAI()->Initialize();
    for (const std::string& name : names)
        EXPECT_NE(AISYSTEM()->FindController(name.c_str()), nullptr) << name;
    AISYSTEM()->FindController("market")->AddObject(1);
    EXPECT_TRUE(AISYSTEM()->FindController("market")->HasObject(1)) << "a plain controller accepts objects";
    APPAI()->Shutdown();

    // Equality of the whole list also rules out a row asked twice and a row of the airline's own.
    EXPECT_EQ(host.asked, upper);
    ASSERT_EQ(host.registeredBefore.size(), upper.size());
    for (std::size_t i = 0; i < upper.size(); ++i)
    {
        std::string before;
        // Joins the names in front of the row in the same form as the host does: for
        // "animalenvironment" that is "actor airplane animalai ". A row registered too early or
        // too late changes the string.
        for (std::size_t row = 0; names[row] != upper[i]; ++row)
            before += names[row] + " ";
        EXPECT_EQ(host.registeredBefore[i], before) << upper[i];
    }
    AirlineHost::Install(nullptr);
}

// The terrain's clock follows the integration ticks unless the host says the terraform tool
// holds it.
TEST_F(AppAITest, TheTerrainClockStandsWhileTheHostHoldsIt)
{
    struct HoldingHost : AirlineHost
    {
        bool held = false;
        bool IsTerrainClockHeld() override { return held; }
    } host;
    AirlineHost::Install(&host);
    TERRAINIMPL()->SetTime(0.0f);
    // Held first and then released, so the second round also shows that the clock moves on again
    // after a hold.
    for (bool held : {true, false})
    {
        host.held = held;
        const float before = TERRAINIMPL()->GetTarget();
        for (int step = 0; step < 3; ++step)
            APPAI()->UpdateAITime();
        // Compared exactly, as a held clock may not move at all in the three steps.
        EXPECT_EQ(TERRAINIMPL()->GetTarget() != before, !held) << "held " << held;
    }
}
} // namespace
