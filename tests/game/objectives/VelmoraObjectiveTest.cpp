// The airline objectives' shared part: the parameters, the meeting room, the winner and its
// news, the own-event rule and the timer handlers, shown on the deposit check.
#include <gtest/gtest.h>

#include "base/QuestSystem/QuestCodes.h"
#include "game/objectives/BalanceDepositCheck.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Uses the deposit check as the concrete class, because its condition is easy to steer: the
// balance given to Airline against the target given to Deposit.
class VelmoraObjectiveTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<BalanceDepositCheck>(kObjBalanceDepositCheck);
    }
    // Puts the player first, then the target and an unnegated condition. Leaving out the player or
    // giving an unknown one makes the load fail.
    static std::string Deposit(int32 player, int64 target, const std::string& extra = "")
    {
        return Player(player) + "<value.ll>" + std::to_string(target) + "</value.ll>\n<negation.b>0</negation.b>\n" +
               extra;
    }
};

TEST_F(VelmoraObjectiveTest, LoadsTheSharedParameters)
{
    // Airline 1 is made without a name and airline 3 not at all. The table needs both: the first
    // loads with an empty name, the second does not load.
    Airline(0, 0, u"Sky Lines");
    Airline(1);
    struct Row
    {
        const char* what;
        std::string inner;
        bool made;
        uint16 ticks;
        const char16_t* name;
        const char* record;
    };
    // Without its own tag the tick count is 1. The mistyped row carries the right key with a
    // string type and is treated just like a missing player, down to the same log record. The
    // unknown player fails too, but the row asks for no particular record.
    const Row rows[] = {
        {"defaults", Deposit(0, 5), true, 1, u"Sky Lines", nullptr},
        {"ticks", "<updateticks.us>10</updateticks.us>\n" + Deposit(0, 5), true, 10, u"Sky Lines", nullptr},
        {"no name", Deposit(1, 5), true, 1, u"", nullptr},
        {"no player", "<value.ll>5</value.ll>\n<negation.b>0</negation.b>\n", false, 0, u"",
         "Could not load object m_sParameterHashKeyString"},
        {"unknown player", Deposit(3, 5), false, 0, u"", nullptr},
        {"mistyped player", "<playernumber.st>0</playernumber.st>\n<value.ll>5</value.ll>\n", false, 0, u"",
         "Could not load object m_sParameterHashKeyString"},
    };
    for (const Row& row : rows)
    {
        // A new capture for each row, so a record from an earlier row cannot satisfy or spoil a
        // later one.
        questtest::LogRecords records;
        const std::unique_ptr<Objective> made = Make("depositcheck", row.inner);
        ASSERT_EQ(made != nullptr, row.made) << row.what;
        if (row.record)
        {
            EXPECT_TRUE(records.Contains(row.record)) << row.what;
        }
        if (!row.made)
        {
            // The shared parameters are read first, and a failure there ends the load. A record
            // naming the class would show that its own tags had been tried.
            EXPECT_FALSE(records.Contains("DepositCheck")) << row.what << ": the class's own tags are not read";
            continue;
        }
        // The cast is unchecked but holds, since "depositcheck" was registered as a class derived
        // from VelmoraObjective.
        const auto& objective = static_cast<const VelmoraObjective&>(*made);
        EXPECT_EQ(objective.GetUpdateTicks(), row.ticks) << row.what;
        EXPECT_EQ(objective.GetAirlineName(), WString(row.name)) << row.what;
        EXPECT_TRUE(objective.GetMeetingRoomSwitch()) << row.what;
        EXPECT_FALSE(objective.GetHandlerName().empty()) << row.what;
    }
}

TEST_F(VelmoraObjectiveTest, TheFirstAirlineToReachItsTargetWins)
{
    const GameObjectPtr own = Airline(0, 100, u"Sky Lines");
    Airline(2, 100, u"Rival Air");
    // Both targets are already reached, 100 against 50 and 100 against 100, so a balance equal to
    // the target is enough. Only the order of the checks decides who wins.
    VelmoraObjective* rival = Give("depositcheck", Deposit(2, 50));
    VelmoraObjective* mine = Give("depositcheck", Deposit(0, 100));
    ASSERT_TRUE(rival && mine);

    // The local player's objective reports first: "gamewon" from the manager, once.
    Check(*mine);
    EXPECT_TRUE(mine->GetFulfilled());
    EXPECT_FALSE(rival->GetFulfilled()) << "another objective's event leaves it as it was";
    EXPECT_EQ(m_objectives.winner, 0);
    // Exactly one message, and its first parameter is the winner's name. It also carries the id of
    // the winner's airline object, with the camera jump switched on.
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    const MessageSystem::tMessage& news = MESSAGESYSTEM()->GetMessages().front();
    EXPECT_EQ(news.m_sLabel, u"gamewon");
    EXPECT_EQ(news.m_sReporter, u"manager");
    EXPECT_EQ(news.m_Parameters, (WStringList{u"Sky Lines", u"test", u"test2"}));
    EXPECT_EQ(news.m_uObjectId, own->GetId());
    EXPECT_TRUE(news.m_bCameraJump);

    // The rival now fulfils its own objective, but a winner is already set, so neither the winner
    // nor the messages change.
    Check(*rival);
    EXPECT_TRUE(rival->GetFulfilled());
    EXPECT_EQ(m_objectives.winner, 0) << "the winner stays";
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u) << "a later fulfilment posts nothing";
}

// The winner is airline 2 while the local player is airline 0, so the label becomes "gamelost".
// The first parameter still names the winner, not the local player who lost.
TEST_F(VelmoraObjectiveTest, ARivalWinningIsAGameLost)
{
    Airline(0, 0, u"Sky Lines");
    Airline(2, 900, u"Rival Air");
    VelmoraObjective* rival = Give("depositcheck", Deposit(2, 50));
    ASSERT_TRUE(rival);
    Check(*rival);
    EXPECT_EQ(m_objectives.winner, 2);
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, u"gamelost");
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_Parameters.front(), u"Rival Air");
}

// The two objectives have identical parameters and both targets are met, 100 against 5. Since one
// ignores the other's event, an event is matched by the objective itself and not by equal
// contents.
TEST_F(VelmoraObjectiveTest, AnotherObjectivesEventIsNotItsOwn)
{
    Airline(0, 100);
    const std::unique_ptr<Objective> one = Make("depositcheck", Deposit(0, 5));
    const std::unique_ptr<Objective> other = Make("depositcheck", Deposit(0, 5));
    EXPECT_FALSE(one->Check(*other));
    EXPECT_FALSE(one->GetFulfilled());
    EXPECT_TRUE(one->Check(*one));
    EXPECT_TRUE(one->GetFulfilled());
}

TEST_F(VelmoraObjectiveTest, FulfilledSendsToTheMeetingRoomWhereNothingCounts)
{
    Airline(0, 100);
    const std::unique_ptr<Objective> objective = Make("depositcheck", Deposit(0, 5));
    // The balance already exceeds the target, yet the answer is false: IsFulfilled reads the flag
    // and does not run the deposit check.
    EXPECT_FALSE(objective->IsFulfilled());
    EXPECT_EQ(m_objectives.meetingRequests, 0) << "not while unfulfilled";
    // The flag is set by hand so that the polls below depend on nothing else.
    objective->m_bFullfilled = true;
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_TRUE(objective->IsFulfilled());
    EXPECT_EQ(m_objectives.meetingRequests, 2) << "once per poll";
    // In this state a fulfilled objective answers false and sends no further request, so the count
    // stays at 2. The flag is not cleared.
    m_objectives.state = "meeting";
    EXPECT_FALSE(objective->IsFulfilled());
    EXPECT_TRUE(objective->GetFulfilled()) << "the flag stays";
    EXPECT_EQ(m_objectives.meetingRequests, 2);
}

// Two objectives of one class register names of their own: destroying one, or one whose
// load failed, leaves the other's check running.
TEST_F(VelmoraObjectiveTest, EachObjectiveUnregistersOnlyItsOwnHandler)
{
    Airline(0, 100);
    std::unique_ptr<Objective> first = Make("depositcheck", Deposit(0, 1000));
    // The second objective differs in its ticks, not in its class, so a handler name built from
    // the class alone would be the same for both.
    const std::unique_ptr<Objective> second = Make("depositcheck", "<updateticks.us>10</updateticks.us>\n" + Deposit(0, 1000));
    const auto& watched = static_cast<const VelmoraObjective&>(*second);
    EXPECT_NE(static_cast<const VelmoraObjective&>(*first).GetHandlerName(), watched.GetHandlerName());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // What follows the prefix is what keeps the names apart.
    EXPECT_EQ(watched.GetHandlerName().rfind("BalanceDepositCheck::OnUpdateEvent", 0), 0u);
    // Player 3 does not exist, so this objective is thrown away during its load, while the second
    // one is already registered.
    EXPECT_EQ(Make("depositcheck", Deposit(3, 5)), nullptr);
    first.reset();

    EventSystem* events = EVENTSYSTEM();
    const float step = events->GetTickInterval();
    float time = events->GetTime();
    // With 10 ticks between checks, 25 steps leave room for two of them. The loop ends at the
    // first progress text, which only a check of the remaining objective can have written.
    for (int i = 0; i < 25; ++i)
    {
        time += step;
        events->Update(time);
        if (!watched.GetProgressText().empty())
            break;
    }
    // The balance of 100 is below the target, so the progress is shown unfulfilled, with a dot
    // between the thousands.
    EXPECT_EQ(Progress(watched), "100 / 1.000") << "the remaining objective is still checked";
}

TEST_F(VelmoraObjectiveTest, ChecksOnEveryUpdateTicksTimerEvent)
{
    Airline(0, 100);
    for (const uint16 ticks : {uint16(1), uint16(10)})
    {
        // The objective lives for one pass of the loop, so its handler is gone before the next
        // tick count is tried.
        const std::unique_ptr<Objective> objective =
            Make("depositcheck", "<updateticks.us>" + std::to_string(ticks) + "</updateticks.us>\n" + Deposit(0, 1000));
        auto& watched = static_cast<VelmoraObjective&>(*objective);
        EventSystem* events = EVENTSYSTEM();
        float time = events->GetTime();
        int checks = 0;
        for (int i = 0; i < 30; ++i)
        {
            // The balance takes a new value before every step. The progress text equals the
            // current i only if a check ran in this very step; a text left from an earlier step
            // shows a smaller number and does not count.
            BALANCE()->SetDeposit(i, 0);
            time += events->GetTickInterval();
            events->Update(time);
            checks += Progress(watched) == std::to_string(i) + " / 1.000";
        }
        // Over 30 steps this gives 30 checks at 1 tick and 3 at 10 ticks.
        EXPECT_EQ(checks, 30 / ticks) << ticks;
    }
}
} // namespace
