/*
 * Checks how the application changes between named states, by the lines that recording states
 * write into one shared log and by the captured log records. A test requests a state, runs one
 * update by hand and compares the whole log, so the order of leave, enter and tick matters as much
 * as their presence. The bar sizes in the expected lines are sums of step counts: "menu" takes 2
 * steps to enter and 1 to leave, "map" takes 3 and 1. Changing those counts changes the expected
 * strings of several tests.
 */
#include <gtest/gtest.h>

#include "base/utils/SingletonRegistry.h"
#include "tests/base/application/TestApplication.h"

namespace stringstatemachinetest
{
using apptest::RecordCapture;
using apptest::RecordingState;
using apptest::TestApplication;

namespace
{
class StateMachine : public testing::Test
{
protected:
    void SetUp() override
    {
        GUIMANAGER()->Initialize(nullptr, 800, 600, u"Verdana");
        // Built now, so that its records (pictures without textures) stay out of the tests'.
        GUIMANAGER()->GetLoadBar();
        app.AddState("menu", &menu);
        app.AddState("map", &map);
    }
    // Runs before the members' destructors, so app and layout are destroyed when the singletons
    // are already gone.
    void TearDown() override { SingletonRegistry::DestroyAll(); }

    // Requests name, runs one update and answers what the states wrote.
    std::vector<std::string> ChangeTo(const char* name, bool sameLocation = false)
    {
        // The states keep appending to the same log, so it is emptied to leave only the lines of
        // this one change.
        log.clear();
        app.SetNextState(name, sameLocation);
        // The qualified name calls exactly this class's Update, even where a derived class
        // overrides it.
        app.StringStateMachine::Update();
        return log;
    }

    // Declared before the states, which hold a reference to it, and so destroyed after them.
    std::vector<std::string> log;
    RecordingState menu{"menu", log};
    RecordingState map{"map", log, 3, 1};
    TestApplication app;
    // Has to stay below app: members are built in declaration order, and this one must install
    // itself as GUI host last.
    apptest::LoadScreenLayout layout;
};

using Log = std::vector<std::string>;
} // namespace

TEST_F(StateMachine, RequestWaitsForTheNextUpdateAndOnlyTheLastOneCounts)
{
    app.SetNextState("map", false);
    app.SetNextState("menu", false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.GetCurrentState(), "init");

    // The request for "map" was overwritten and leaves no line. "init" adds no leave steps, so the
    // bar counts just the 2 enter steps of "menu".
    app.StringStateMachine::Update();
    EXPECT_EQ(log, (Log{"enter menu from init, bar of 2", "tick menu"}));
    EXPECT_EQ(app.GetCurrentState(), "menu");
    EXPECT_EQ(app.GetPreviousState(), "init");
    EXPECT_FALSE(GUIMANAGER()->GetLoadBar()->IsOpen());
}

TEST_F(StateMachine, ChangeLeavesThenEntersWithOneLoadBarForBoth)
{
    // Listening starts before the first change, so texts 0 to 2 belong to "init" to "menu" and
    // texts 3 to 5 to "menu" to "map".
    RecordCapture records;
    ChangeTo("menu");
    // Leaving counts its own steps and the next state's enter steps; entering finds
    // the bar open and does not begin it again.
    EXPECT_EQ(ChangeTo("map"),
              (Log{"leave menu to map, bar of 4", "enter map from menu, bar of 4", "tick map"}));
    EXPECT_FALSE(GUIMANAGER()->GetLoadBar()->IsOpen());

    const auto& texts = RecordCapture::Texts();
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[3], "Perform state change to state map");
    EXPECT_EQ(texts[4], "Perform state change to state map succeed");
    // A result of 0 from rfind means the text starts with this prefix; what follows it is not
    // compared.
    EXPECT_EQ(texts[5].rfind("State - changed state/location in ", 0), 0u);
}

TEST_F(StateMachine, SameStateOnlyTicksUnlessTheLocationChanges)
{
    ChangeTo("menu");
    EXPECT_EQ(ChangeTo("menu"), (Log{"tick menu"}));
    // With the location flag the state is left and entered although its name stays: 1 leave step
    // plus 2 enter steps make 3.
    EXPECT_EQ(ChangeTo("menu", true),
              (Log{"leave menu to menu, bar of 3", "enter menu from menu, bar of 3", "tick menu"}));
    // The performed change used up the flag, which is why the next plain request only ticks.
    EXPECT_FALSE(app.IsSameLocation());
    EXPECT_EQ(ChangeTo("menu"), (Log{"tick menu"}));
}

TEST_F(StateMachine, NoStepsNoLoadBar)
{
    RecordingState quiet{"quiet", log, 0, 0};
    RecordingState still{"still", log, 0, 0};
    app.AddState("quiet", &quiet);
    app.AddState("still", &still);
    ChangeTo("quiet");
    // 0 leave steps plus 0 enter steps leave nothing to count, so the bar stays closed, yet leave,
    // enter and tick still run in order.
    EXPECT_EQ(ChangeTo("still"),
              (Log{"leave quiet to still, bar closed", "enter still from quiet, bar closed", "tick still"}));
}

TEST_F(StateMachine, RefusedChangeKeepsTheStateAndRetriesASameLocationRequest)
{
    class Refusing : public TestApplication
    {
    public:
        bool AllowStateChange(const String& next, const String&) override
        {
            return next != "map" || m_bAllowMap;
        }
        bool m_bAllowMap = false;
    } refusing;
    refusing.AddState("menu", &menu);
    refusing.AddState("map", &map);
    refusing.SetNextState("menu", false);
    refusing.StringStateMachine::Update();
    // Entering "menu" wrote to the log that this machine shares with the fixture; those lines must
    // not count below.
    log.clear();

    RecordCapture records;
    refusing.SetNextState("map", true);
    refusing.StringStateMachine::Update();
    EXPECT_TRUE(log.empty()); // no tick in a refused update
    EXPECT_EQ(refusing.GetCurrentState(), "menu");
    // The refusal puts the request back to the current state, so "map" is not tried again.
    EXPECT_EQ(refusing.GetRequestedState(), "menu");
    EXPECT_EQ(RecordCapture::Texts(), (std::vector<std::string>{"Perform state change to state map",
                                                                "Perform state change to state map failed"}));

    // The flag stays, so the next update leaves and enters "menu" again.
    refusing.StringStateMachine::Update();
    EXPECT_EQ(log, (Log{"leave menu to menu, bar of 3", "enter menu from menu, bar of 3", "tick menu"}));
}

// Answers kept about the current state (whether it is a game state) hold while the
// generation stays: it moves with every performed change and with nothing else.
TEST_F(StateMachine, TheGenerationMovesWithPerformedChangesOnly)
{
    class Refusing : public TestApplication
    {
    public:
        bool AllowStateChange(const String& next, const String&) override { return next != "map"; }
    } other;
    // Two machines that have changed nothing yet already differ, so an answer kept for one cannot
    // pass for the other's.
    EXPECT_NE(other.GetStateGeneration(), app.GetStateGeneration());

    ChangeTo("menu");
    const uint64 inMenu = app.GetStateGeneration();
    ChangeTo("menu");
    EXPECT_EQ(app.GetStateGeneration(), inMenu); // a tick
    ChangeTo("map");
    const uint64 mapped = app.GetStateGeneration();
    EXPECT_NE(mapped, inMenu);
    ChangeTo("map", true);
    EXPECT_NE(app.GetStateGeneration(), mapped); // left and entered again

    other.AddState("menu", &menu);
    other.AddState("map", &map);
    other.SetNextState("map", false);
    // Read after the states are added and the request is made, so the comparison covers the
    // refused update alone.
    const uint64 before = other.GetStateGeneration();
    other.StringStateMachine::Update();
    EXPECT_EQ(other.GetStateGeneration(), before); // refused
    EXPECT_NE(before, app.GetStateGeneration());
}

TEST_F(StateMachine, UnknownStateIsEnteredWithoutEffectAndReportedOnEveryTick)
{
    ChangeTo("menu");
    RecordCapture records;
    // A name without a state adds no enter steps: 1 leave step plus 0 gives a bar of 1, and the
    // change still completes.
    EXPECT_EQ(ChangeTo("nowhere"), (Log{"leave menu to nowhere, bar of 1"}));
    EXPECT_EQ(app.GetCurrentState(), "nowhere");
    EXPECT_TRUE(RecordCapture::Has("Unknown State nowhere ticked"));
    app.StringStateMachine::Update();
    EXPECT_EQ(RecordCapture::Texts().back(), "Unknown State nowhere ticked");
}

TEST_F(StateMachine, LeavingAtTheEndEntersNothing)
{
    app.LeaveCurrentState(); // still "init": nothing to leave
    EXPECT_TRUE(log.empty());

    ChangeTo("menu");
    log.clear();
    // Leaving without a successor passes an empty name, hence the gap after "to", and counts only
    // the 1 leave step. The current state keeps its name.
    app.LeaveCurrentState();
    EXPECT_EQ(log, (Log{"leave menu to , bar of 1"}));
    EXPECT_EQ(app.GetCurrentState(), "menu");
}

TEST_F(StateMachine, MissingLoadBarQuitsTheProgramAfterTheChangeCompletes)
{
    ChangeTo("menu");
    // Takes the load bar away, so that GetLoadBar answers null during the next change.
    GUIMANAGER()->Clear();
    // Set by hand because this test never starts the application; otherwise the false below would
    // prove nothing.
    app.m_bRunning = true;
    RecordCapture records;
    EXPECT_EQ(ChangeTo("map"), (Log{"leave menu to map, no bar", "enter map from menu, no bar", "tick map"}));
    EXPECT_FALSE(app.m_bRunning);
    EXPECT_TRUE(RecordCapture::Has("Could not get Loadbar, App will quit"));
    // Quitting this way does not save, although the test application reports a game to save by
    // default.
    EXPECT_EQ(app.m_iSaves, 0);
}
} // namespace stringstatemachinetest
