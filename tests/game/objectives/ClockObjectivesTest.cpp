#include <gtest/gtest.h>

#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "game/airline/AppAI.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/Countdown.h"
#include "game/objectives/Test.h"
#include "game/objectives/TimeAcceleration.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"

using objectivetest::LoadObjective;
using objectivetest::Narrow;

namespace
{
class ClockObjectives : public objectivetest::ObjectiveTest
{
};

bool HasConsole(const std::string& text)
{
    for (const WString& record : objecttest::LogCapture::Console())
        if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

// A countdown runs from its load: progress in units of 500 ticks, fulfilled once the ticks
// have passed, at once for nothing or less to wait; every poll refreshes the quest list.
TEST_F(ClockObjectives, ACountdownIsFulfilledOnceItsTicksHavePassed)
{
    struct Row
    {
        int64 value;
        int64 elapsed;
        const char* progress;
        bool fulfilled;
    };
    const Row rows[] = {
        {1000, 0, "0/2", false}, {1000, 499, "0/2", false}, {1000, 999, "1/2", false},
        {1000, 1000, "2/2", true}, {1000, 5000, "10/2", true}, {0, 0, "0/0", true},
        {-5, 0, "0/0", true},
    };
    for (const Row& row : rows)
    {
        AITIME()->SetCount(7000);
        auto countdown = LoadObjective<Countdown>("<value.ll>" + std::to_string(row.value) + "</value.ll>\n");
        ASSERT_TRUE(countdown);
        EXPECT_EQ(countdown->GetStartTick(), 7000);
        AITIME()->SetCount(7000 + row.elapsed);
        const int refreshes = m_host.refreshes;
        EXPECT_EQ(countdown->IsFulfilled(), row.fulfilled) << row.value << " after " << row.elapsed;
        EXPECT_EQ(Narrow(countdown->GetProgressText()), row.progress) << row.value << " after " << row.elapsed;
        EXPECT_EQ(m_host.refreshes, refreshes + 1);
        EXPECT_FALSE(countdown->Check(*countdown));
    }
}

// Its start is saved as "creationtime"; a profile's reader sets it back, so a continued game
// counts on, while a load from the quest file starts anew.
TEST_F(ClockObjectives, ACountdownResumesFromItsSavedStart)
{
    AITIME()->SetCount(2000);
    auto countdown = LoadObjective<Countdown>("<value.ll>1000</value.ll>\n");
    ASSERT_TRUE(countdown);
    EXPECT_NE(objectivetest::SaveObjective(*countdown).find("<creationtime.ll>2000</creationtime.ll>"),
              std::string::npos);
    AITIME()->SetCount(2600);
    auto reloaded = LoadObjective<Countdown>("<value.ll>1000</value.ll>\n<creationtime.ll>2000</creationtime.ll>\n");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetStartTick(), 2600) << "the quest file restarts it";
    reloaded->SetStartTick(2000);
    EXPECT_FALSE(reloaded->IsFulfilled());
    AITIME()->SetCount(3000);
    EXPECT_TRUE(reloaded->IsFulfilled());
}

// Required and optional keys: a countdown without "value" is refused with its console line,
// an acceleration without "time" silently; a skip needs no "time".
TEST_F(ClockObjectives, MissingKeysRefuseTheLoad)
{
    objecttest::LogCapture log;
    EXPECT_EQ(LoadObjective<Countdown>("<value.l>1000</value.l>\n"), nullptr) << "a mistyped value";
    EXPECT_TRUE(HasConsole("Could not load c_sValue parameter"));
    objecttest::LogCapture::Console().clear();
    EXPECT_EQ(LoadObjective<TimeAcceleration>("<value.l>50</value.l>\n"), nullptr);
    EXPECT_EQ(LoadObjective<TimeAcceleration>("<skipdays.l>0</skipdays.l>\n<skiphours.l>-2</skiphours.l>\n"), nullptr)
        << "no positive skip: an acceleration after all";
    EXPECT_FALSE(HasConsole("Could not load")) << "the acceleration says nothing";
    EXPECT_NE(LoadObjective<TimeAcceleration>("<skiphours.l>3</skiphours.l>\n"), nullptr);
}

// An acceleration runs the AI at its speed (a negative one pauses it) until its ticks have
// passed, then at normal speed once: a later speed, the night's, stays.
TEST_F(ClockObjectives, AnAccelerationRunsUntilItsEndTick)
{
    struct Row
    {
        const char* tags;
        int32 speed;
        int64 endTick;
    };
    const Row rows[] = {
        {"<time.ll>5000</time.ll>\n<value.l>50</value.l>\n", 50, 5300},
        {"<time.ll>5000</time.ll>\n<value.l>-3</value.l>\n", 0, 5300},
        {"<time.ll>5000</time.ll>\n", 100, 5300},
    };
    for (const Row& row : rows)
    {
        AITIME()->SetCount(300);
        auto acceleration = LoadObjective<TimeAcceleration>(row.tags);
        ASSERT_TRUE(acceleration);
        EXPECT_EQ(AITIME()->GetTimeSpeed(), row.speed) << row.tags;
        EXPECT_EQ(acceleration->GetEndTick(), row.endTick);
        AITIME()->SetCount(5299);
        EXPECT_FALSE(acceleration->IsFulfilled()) << row.tags;
        EXPECT_EQ(AITIME()->GetTimeSpeed(), row.speed);
        AITIME()->SetCount(5300);
        EXPECT_TRUE(acceleration->IsFulfilled()) << row.tags;
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
        AITIME()->SetTimeSpeed(200);
        EXPECT_TRUE(acceleration->IsFulfilled());
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 200) << "a fulfilled acceleration holds no later speed";
    }
}

// Lengths past a year and speeds past the night's are cut, each said once with its file: an
// end tick past the 64-bit range, or two billion AI updates a frame, are what they would be.
TEST_F(ClockObjectives, LengthsAndSpeedsPastTheGamesOwnAreCut)
{
    CALENDARLOGIC()->SetTicksPerMinute(100);
    const int64 year = TimeAcceleration::kMostDays * 1440 * 100;
    AITIME()->SetCount(300);
    objecttest::LogCapture log;
    auto fast = LoadObjective<TimeAcceleration>(
        "<time.ll>9223372036854775807</time.ll>\n<value.l>2147483647</value.l>\n");
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->GetEndTick(), 300 + year);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 200) << "two game minutes a frame, as the night runs";
    EXPECT_TRUE(HasConsole("time = 9223372036854775807 lies outside -" + std::to_string(year) + " to " +
                           std::to_string(year) + "; " + std::to_string(year) + " is used"));
    EXPECT_TRUE(HasConsole("value = 2147483647 lies outside -2147483648 to 200; 200 is used"));
    auto past = LoadObjective<TimeAcceleration>("<time.ll>-9223372036854775807</time.ll>\n");
    ASSERT_TRUE(past);
    EXPECT_TRUE(past->IsFulfilled());

    auto skip = LoadObjective<TimeAcceleration>(
        "<skipdays.l>2147483647</skipdays.l>\n<skiphours.l>5</skiphours.l>\n");
    ASSERT_TRUE(skip);
    EXPECT_FALSE(skip->IsFulfilled());
    EXPECT_EQ(skip->GetEndTick(), 300 + year + 5 * 60 * 100);
    EXPECT_TRUE(HasConsole("skipdays = 2147483647 lies outside -366 to 366; 366 is used"));
    EXPECT_EQ(LoadObjective<TimeAcceleration>("<skiphours.l>-2147483648</skiphours.l>\n"), nullptr)
        << "no positive skip and no time";
    EXPECT_TRUE(HasConsole("skiphours = -2147483648 lies outside -8784 to 8784; -8784 is used"));
    AITIME()->SetTimeSpeed(1);
}

// A skip of 1 day 6 hours is 180000 ticks at 100 a minute: it starts once, at the first
// poll, behind the load screen's label, and is fulfilled when the clock reaches its target.
TEST_F(ClockObjectives, ASkipStartsOnceAndEndsAtItsTarget)
{
    AITIME()->SetCount(1000);
    auto skip = LoadObjective<TimeAcceleration>("<skipdays.l>1</skipdays.l>\n<skiphours.l>6</skiphours.l>\n");
    ASSERT_TRUE(skip);
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1) << "the skip's speed is the AI module's";
    AITIME()->SetCount(1500);
    EXPECT_FALSE(skip->IsFulfilled());
    EXPECT_EQ(skip->GetEndTick(), 181500);
    EXPECT_TRUE(AppAI::IsTimeSkipRunning());
    EXPECT_EQ(AppAI::GetSkipTarget(), 181500);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"load screen loadscreen/Speed up time for1days and6hours. "
                                                      "1500..181500"}));
    AITIME()->SetCount(90000);
    EXPECT_FALSE(skip->IsFulfilled());
    EXPECT_EQ(AppAI::GetSkipTarget(), 181500) << "not moved on by later polls";
    EXPECT_EQ(m_host.calls.size(), 1u);
    AITIME()->SetCount(181500);
    EXPECT_TRUE(skip->IsFulfilled());

    // Days and hours that add up to nothing skip nothing and show no screen nobody closes.
    m_host.calls.clear();
    auto none = LoadObjective<TimeAcceleration>("<skipdays.l>1</skipdays.l>\n<skiphours.l>-24</skiphours.l>\n");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsFulfilled());
    EXPECT_TRUE(m_host.calls.empty());
}

// The developer's test objective answers fulfilled at every poll without being marked so, and
// posts its two messages from the manager each time, about the current user's airline; without
// avatars the names are empty and the messages concern no object.
TEST_F(ClockObjectives, TheTestObjectivePostsItsTwoMessagesAtEveryPoll)
{
    const auto avatar = [](const char16_t* name, uint32 id) {
        GameObjectPtr object(GameObject::New(name, u"user", false));
        object->SetId(id);
        object->AddVariable<WString>("objectname", WString(name));
        return object;
    };
    struct Row
    {
        bool withAvatars;
        WStringList bankrupt;
        WStringList sabotage;
        uint32 objectId;
    };
    const Row rows[] = {
        {true, {u"Skyline"}, {u"Skyline", u"Rival", u"123234345456"}, 40001},
        {false, {u""}, {u"", u"", u"123234345456"}, 0},
    };
    for (const Row& row : rows)
    {
        m_host.avatars.clear();
        if (row.withAvatars)
        {
            m_host.avatars[0] = avatar(u"Skyline", 40001);
            m_host.avatars[1] = avatar(u"Rival", 40002);
        }
        MESSAGESYSTEM()->ClearMessages();
        ::Test test;
        EXPECT_TRUE(test.IsFulfilled());
        EXPECT_TRUE(test.IsFulfilled());
        EXPECT_FALSE(test.GetFulfilled()) << "a saved quest keeps it open";
        const auto& messages = MESSAGESYSTEM()->GetMessages();
        ASSERT_EQ(messages.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
        {
            const bool sabotage = i % 2 == 0; // newest first
            EXPECT_EQ(messages[i].m_sLabel, sabotage ? u"sabotage" : u"bankruptnpc");
            EXPECT_EQ(messages[i].m_sReporter, u"manager");
            EXPECT_EQ(messages[i].m_Parameters, sabotage ? row.sabotage : row.bankrupt);
            EXPECT_EQ(messages[i].m_uObjectId, row.objectId);
        }
    }
    MESSAGESYSTEM()->ClearMessages();
}
