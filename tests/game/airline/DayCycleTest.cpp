// The day cycle: the calendar's hour, day and month business in its order, one tick's order,
// the announcement and the closing-time box, and the night fast-forwarded to 09:00.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "support/TestSupport.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace daycycletest
{
using Texts = std::vector<std::string>;

// Every call of the day cycle and the night, written down in order; the night's progress
// only as its last value, as it comes every timer event.
struct DayCycleHost : AirlineHost
{
    Texts log;
    bool gameState = true;
    String state = "airport";
    String location = "airport_public";
    String requested;
    GameObjectPtr avatar;
    bool developer = false;
    bool boxShown = true;
    int32 players = 2;
    int64 progress = -1;

    bool IsGameState() override { return gameState; }
    String GetStateName() override { return state; }
    String GetLocationName() override { return location; }
    String GetRequestedState() override { return requested; }
    GameObjectPtr GetCurrentAvatar() override { return avatar; }
    bool IsDeveloperMode() override { return developer; }
    int32 GetNumPlayers() override { return players; }
    void AddMessage(const String& reporter, const String& label, const STDvector<String>&) override
    {
        log.push_back("message " + std::string(reporter) + " " + std::string(label));
    }
    bool ShowEndOfDayBox(bool dev) override
    {
        log.push_back(dev ? "box ok cancel" : "box ok");
        return boxShown;
    }
    void ShowNightWindow(int64 start, int64 end) override
    {
        log.push_back("window " + std::to_string(start) + " " + std::to_string(end));
    }
    void ShowNightProgress(int64 now) override { progress = now; }
    bool traceTerraform = false;
    void IntegrateTerraform(float) override
    {
        if (traceTerraform)
            log.push_back("terraform");
    }
    void OnNightEnded() override { log.push_back("night ended"); }
    void RequestLocation(const char* s, const char* l) override { log.push_back(std::string("go ") + s + "/" + l); }

    void StepStatisticsDay() override { log.push_back("statistics day"); }
    void RollStatisticsMonth() override { log.push_back("statistics month"); }
    void SendDayChange() override { log.push_back("event 424"); }
    void SendMonthChange() override { log.push_back("event 425"); }
    void ChangeMarketDay() override { log.push_back("market day"); }
    void ChargeCountermeasureUpkeep() override { log.push_back("sabotage day"); }
    void EndBalanceDay() override { log.push_back("balance day"); }
    void OnQuestHourChange() override { log.push_back("quest hour"); }
    void UpdateFinances(int32 player, uint32 hour) override
    {
        log.push_back("advisor " + std::to_string(player) + " " + std::to_string(hour));
    }
};

constexpr int64 kMinute = 2;

class DayCycleTest : public testing::Test
{
protected:
    DayCycleHost m_host;

    void SetUp() override
    {
        AISYSTEM()->MarkStarted(false);
        for (HashKey key : {AVATAR, AIRPLANE, PORT, PASSENGER})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        CALENDARLOGIC()->SetTicksPerMinute(kMinute);
        AITIME()->SetCount(0);
        AITIME()->SetTimeSpeed(1);
        CALENDARLOGIC()->SetDate(2026, 3, 2);
        AirlineHost::Install(&m_host);
        APPAI()->Initialize();
        m_host.avatar = AddAirlineTestObject([](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<int32>("lastcarriernumber", 10);
            o.AddVariable<uint32>("openingbeginhour", 8);
            o.AddVariable<uint32>("openingendhour", 18);
        });
    }
    void TearDown() override
    {
        APPAI()->Shutdown();
        AirlineHost::Install(nullptr);
        APPAI()->EndNight();
        AppAI::s_uDaysSinceReport = 0;
        AppAI::SetNoDayChange(false);
        AISYSTEM()->Release();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
    }

    // The clock to day:hour:minute, day 0 the start day, without callbacks.
    static void SetClock(int64 day, int64 hour, int64 minute)
    {
        AITIME()->SetCount(((day * 24 + hour) * 60 + minute) * kMinute);
        CALENDARLOGIC()->Recompute();
    }
    static void Tick(int64 ticks)
    {
        for (int64 i = 0; i < ticks; ++i)
            APPAI()->UpdateAITime();
    }
    static void TimerEvent() { APPAI()->UpdateAI(EventData{}); }
    static uint32 Hour() { return CALENDARLOGIC()->m_Date.m_uHour; }
    static uint32 Minute() { return CALENDARLOGIC()->m_Date.m_uMinute; }
};

// On the first tick of a month at midnight the month's business comes first, then the day's,
// then the hour's; no advisor at midnight.
TEST_F(DayCycleTest, AMonthsFirstMidnightRunsMonthThenDayThenHour)
{
    CALENDARLOGIC()->SetDate(2026, 3, 31);
    SetClock(0, 23, 59);
    Tick(kMinute - 1);
    EXPECT_TRUE(m_host.log.empty());
    Tick(1);
    EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uMonth, 4u);
    EXPECT_EQ(m_host.log, (Texts{"event 425", "statistics month", "statistics day", "event 424", "market day",
                                 "sabotage day", "balance day", "quest hour"}));
}

// A whole day: the hour's business every hour, the advisor for each player at 1, 5, 9, 13,
// 17 and 21, the day's business once.
TEST_F(DayCycleTest, TheAdvisorSpeaksSixTimesADayForEveryPlayer)
{
    SetClock(0, 0, 0);
    Tick(24 * 60 * kMinute);
    Texts advisor;
    int quests = 0;
    int days = 0;
    for (const std::string& line : m_host.log)
    {
        if (line.rfind("advisor", 0) == 0)
            advisor.push_back(line);
        quests += line == "quest hour";
        days += line == "balance day";
    }
    Texts expected;
    for (int hour : {1, 5, 9, 13, 17, 21})
        for (int player : {0, 1})
            expected.push_back("advisor " + std::to_string(player) + " " + std::to_string(hour));
    EXPECT_EQ(advisor, expected);
    EXPECT_EQ(quests, 24);
    EXPECT_EQ(days, 1);

    m_host.players = 0;
    m_host.log.clear();
    SetClock(1, 0, 59);
    Tick(kMinute);
    EXPECT_EQ(m_host.log, Texts{"quest hour"}) << "no players, no advisor";
}

// The report runs at the sixteenth day change after the start (counter 0 to 15, then back to
// 0), and every sixteenth after it.
TEST_F(DayCycleTest, TheReportCounterWrapsOnEverySixteenthDayChange)
{
    EXPECT_EQ(APPAI()->m_uReportInterval, 15u);
    std::vector<int> reports;
    for (int day = 1; day <= 48; ++day)
    {
        APPAI()->OnDayChange();
        if (AppAI::s_uDaysSinceReport == 0)
            reports.push_back(day);
    }
    EXPECT_EQ(reports, (std::vector<int>{16, 32, 48}));
}

// The announcement comes in the first timer event of the hour before closing (23 when the
// airport closes at midnight), once; speed 0 stops the ticks but not the check; the
// mission's "nodaychange" stops the check; an avatar without a closing hour is never told.
TEST_F(DayCycleTest, TheEndOfDayIsAnnouncedAnHourBeforeClosing)
{
    const struct
    {
        const char* what;
        uint32 end; // 99: no OPENINGENDHOUR
        int64 hour, minute;
        int32 speed;
        bool noDayChange;
        bool announced;
    } cases[] = {
        {"16:59 before 18", 18, 16, 59, 1, false, false},
        {"17:00 before 18", 18, 17, 0, 1, false, true},
        {"paused at 17:00", 18, 17, 0, 0, false, true},
        {"no day change", 18, 17, 30, 1, true, false},
        {"22:59 before 0", 0, 22, 59, 1, false, false},
        {"23:00 before 0", 0, 23, 0, 1, false, true},
        {"no closing hour", 99, 23, 30, 1, false, false},
    };
    for (const auto& c : cases)
    {
        APPAI()->EndNight();
        m_host.log.clear();
        m_host.avatar = AddAirlineTestObject([&c](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            if (c.end != 99)
                o.AddVariable<uint32>("openingendhour", c.end);
        });
        AppAI::SetNoDayChange(c.noDayChange);
        SetClock(0, c.hour, c.minute);
        AITIME()->SetTimeSpeed(c.speed);
        const int64 before = AITIME()->GetCount();
        TimerEvent();
        EXPECT_EQ(AppAI::IsEndOfDayAnnounced(), c.announced) << c.what;
        EXPECT_EQ(AITIME()->GetCount() == before, c.speed == 0) << c.what;
        SetClock(0, c.hour, c.minute);
        TimerEvent();
        Texts messages;
        for (const std::string& line : m_host.log)
            if (line.rfind("message", 0) == 0)
                messages.push_back(line);
        EXPECT_EQ(messages, c.announced ? Texts{"message reporter endofday"} : Texts{}) << c.what << ": once";
    }
}

// A timer event steps the terraform tool, then checks the end of the day, then ticks: the
// hour that the tick begins is announced only at the next event.
TEST_F(DayCycleTest, ATimerEventStepsTheTerrainThenChecksTheDayThenTicks)
{
    m_host.traceTerraform = true;
    SetClock(0, 16, 59);
    Tick(kMinute - 1);
    TimerEvent();
    TimerEvent();
    EXPECT_EQ(m_host.log, (Texts{"terraform", "quest hour", "advisor 0 17", "advisor 1 17", "terraform",
                                 "message reporter endofday"}));
}

// The check leaves menus, the new game, the meeting and a pending change to it alone.
TEST_F(DayCycleTest, TheEndOfDayWaitsOutsideTheWorkingStates)
{
    const struct
    {
        bool gameState;
        const char* state;
        const char* requested;
    } cases[] = {{false, "mainmenu", ""}, {true, "newgame", ""}, {true, "meeting", ""}, {true, "airport", "meeting"}};
    SetClock(0, 19, 0);
    for (const auto& c : cases)
    {
        m_host.gameState = c.gameState;
        m_host.state = c.state;
        m_host.requested = c.requested;
        APPAI()->CheckEndOfDay();
        EXPECT_TRUE(m_host.log.empty()) << c.state << " " << c.requested;
    }
}

// Closing time: the box once, the night's window from now to 09:00 next morning, the office;
// the first night step in the same call. In the office already, no change is asked.
TEST_F(DayCycleTest, ClosingTimeShowsTheBoxOnceAndStartsTheNight)
{
    for (bool inOffice : {false, true})
    {
        APPAI()->EndNight();
        m_host.log.clear();
        m_host.state = inOffice ? "room" : "airport";
        m_host.location = inOffice ? "office" : "airport_public";
        SetClock(0, 18, 0);
        AITIME()->SetTimeSpeed(1);
        TimerEvent();
        const int64 end = (33 * 60) * kMinute;
        Texts expected = {"message reporter endofday", "box ok", "window " + std::to_string(18 * 60 * kMinute) + " " + std::to_string(end)};
        if (!inOffice)
            expected.push_back("go room/office");
        EXPECT_EQ(m_host.log, expected) << inOffice;
        EXPECT_TRUE(AppAI::IsNightRunning());
        EXPECT_TRUE(AppAI::IsEndOfDayBoxShown());
        EXPECT_EQ(AppAI::GetNightEnd(), end);
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 2 * kMinute) << "the night's speed from the first event";
        m_host.log.clear();
        TimerEvent();
        EXPECT_TRUE(m_host.log.empty()) << "no second box";
    }
}

// The developer's box has OK and Cancel, and the night waits for the quest command; without
// a box to show the night starts all the same.
TEST_F(DayCycleTest, TheDevelopersBoxKeepsTheNightFromStarting)
{
    m_host.developer = true;
    SetClock(0, 18, 30);
    TimerEvent();
    const Texts once = {"message reporter endofday", "box ok cancel"};
    EXPECT_EQ(m_host.log, once);
    EXPECT_FALSE(AppAI::IsNightRunning());
    for (int event = 0; event < 10; ++event)
        TimerEvent();
    EXPECT_EQ(m_host.log, once) << "shown once, no night";
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);

    APPAI()->EndNight();
    m_host.boxShown = false;
    m_host.log.clear();
    TimerEvent();
    EXPECT_TRUE(AppAI::IsNightRunning()) << "no box could be shown";
}

// A game left in its night, by the main menu or by a new game in the process, hands no
// night to the next game: its midday runs as day, and its closing time shows the box again.
TEST_F(DayCycleTest, ALeftGamesNightDoesNotCarryIntoTheNext)
{
    const struct
    {
        const char* way;
        void (*leave)();
    } ways[] = {
        {"the main menu", [] { AppAI::ClearDayCycle(); }},
        {"a new game", [] {
             APPAI()->Shutdown();
             APPAI()->Initialize();
         }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        SetClock(0, 18, 0);
        TimerEvent();
        ASSERT_TRUE(AppAI::IsNightRunning());
        way.leave();
        AITIME()->SetTimeSpeed(1);
        SetClock(0, 12, 0);
        m_host.log.clear();
        TimerEvent();
        EXPECT_FALSE(AppAI::IsNightRunning());
        EXPECT_EQ(AITIME()->GetTimeSpeed(), 1) << "no night speed at noon";
        SetClock(0, 18, 0);
        TimerEvent();
        EXPECT_TRUE(AppAI::IsEndOfDayBoxShown());
        EXPECT_TRUE(AppAI::IsNightRunning());
        EXPECT_NE(std::find(m_host.log.begin(), m_host.log.end(), "box ok"), m_host.log.end());
        APPAI()->EndNight();
    }
}

// The night runs at two game minutes per timer event, one from 08:58, and ends on the first
// timer event at or after 09:00 next morning: normal speed, the flags cleared, the meeting.
TEST_F(DayCycleTest, TheNightEndsAtNineInTheMeetingRoom)
{
    SetClock(0, 18, 0);
    TimerEvent();
    ASSERT_TRUE(AppAI::IsNightRunning());
    m_host.state = "room";
    m_host.location = "office";
    m_host.log.clear();
    // Each event's clock when it comes and the speed it leaves for its ticks.
    Texts lastEvents;
    int events = 0;
    while (AppAI::IsNightRunning() && events < 10000)
    {
        const uint32 day = CALENDARLOGIC()->m_Date.m_uDay, hour = Hour(), minute = Minute();
        TimerEvent();
        ++events;
        if (AppAI::IsNightRunning())
        {
            EXPECT_EQ(m_host.progress, AITIME()->GetCount() - AITIME()->GetTimeSpeed()) << "the window follows";
        }
        if (day == 3 && hour * 60 + minute >= 8 * 60 + 54)
            lastEvents.push_back(std::to_string(hour) + ":" + std::to_string(minute) + " " +
                                 std::to_string(AITIME()->GetTimeSpeed()));
    }
    EXPECT_EQ(lastEvents, (Texts{"8:54 4", "8:56 4", "8:58 2", "8:59 2", "9:0 1"}));
    EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uDay, 3u);
    EXPECT_EQ(Hour(), 9u);
    EXPECT_EQ(Minute(), 0u);
    EXPECT_EQ(AITIME()->GetCount(), AppAI::GetNightEnd() + 1) << "the event at 09:00 ends it, one tick at speed 1";
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
    EXPECT_FALSE(AppAI::IsEndOfDayAnnounced());
    EXPECT_FALSE(AppAI::IsEndOfDayBoxShown());
    // The night's one day change and fifteen hours passed on the way.
    Texts expected;
    for (const std::string& line : m_host.log)
        if (line.rfind("advisor", 0) != 0 && line != "quest hour")
            expected.push_back(line);
    EXPECT_EQ(expected, (Texts{"statistics day", "event 424", "market day", "sabotage day", "balance day",
                               "night ended", "go meeting/meetingroom"}));
}

// A time skip runs the AI as fast as the night behind the day-change window, holds the
// working day meanwhile, and lands on its target exactly: speed 1 and the window closed.
TEST_F(DayCycleTest, ATimeSkipEndsOnItsTargetAtNormalSpeed)
{
    SetClock(0, 12, 0);
    const int64 target = AITIME()->GetCount() + (24 + 6) * 60 * kMinute + 1;
    AppAI::StartTimeSkip(target);
    m_host.log.clear();
    int events = 0;
    while (AppAI::IsTimeSkipRunning() && events < 10000)
    {
        TimerEvent();
        ++events;
        if (AppAI::IsTimeSkipRunning())
        {
            EXPECT_LE(AITIME()->GetCount(), target) << "never past the target";
            EXPECT_EQ(m_host.progress, AITIME()->GetCount() - AITIME()->GetTimeSpeed()) << "the window follows";
        }
    }
    EXPECT_FALSE(AppAI::IsTimeSkipRunning());
    EXPECT_EQ(AITIME()->GetCount(), target + 1) << "the event at the target ends it, one tick at speed 1";
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
    EXPECT_EQ(std::count(m_host.log.begin(), m_host.log.end(), std::string("night ended")), 1);
    EXPECT_EQ(std::count(m_host.log.begin(), m_host.log.end(), std::string("box ok")), 0)
        << "the closing time passed during the skip waits for its end";
    TimerEvent();
    EXPECT_EQ(std::count(m_host.log.begin(), m_host.log.end(), std::string("box ok")), 1);
}

// Opening hours that leave the airport never open (crossed, or closing at 0) make every
// working day a night at once; each night still ends at 09:00, and the box comes once a day.
TEST_F(DayCycleTest, NeverOpenHoursGiveOneNightADayAndNoHang)
{
    for (uint32 begin : {18u, 8u})
    {
        const uint32 end = begin == 18 ? 8 : 0;
        APPAI()->EndNight();
        m_host.log.clear();
        m_host.avatar = AddAirlineTestObject([&](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<uint32>("openingbeginhour", begin);
            o.AddVariable<uint32>("openingendhour", end);
        });
        SetClock(0, 12, 0);
        AITIME()->SetTimeSpeed(1);
        const auto count = [this](const char* what) {
            return std::count(m_host.log.begin(), m_host.log.end(), std::string(what));
        };
        int events = 0;
        while (count("go meeting/meetingroom") < 3 && events < 5000)
        {
            TimerEvent();
            ++events;
        }
        EXPECT_EQ(count("go meeting/meetingroom"), 3) << begin << "-" << end;
        EXPECT_EQ(count("box ok"), 3) << begin << "-" << end;
        EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uDay, 5u) << "three mornings later";
        EXPECT_EQ(Hour(), 9u);
    }
}

// Ticks per minute past half the 32-bit range: the night's speed is the largest there is,
// not a wrapped one that could stand still.
TEST_F(DayCycleTest, AHugeMinuteGivesTheLargestNightSpeed)
{
    CALENDARLOGIC()->SetTicksPerMinute(int64(1) << 31);
    APPAI()->StartNight();
    APPAI()->CheckEndOfDay();
    EXPECT_EQ(AITIME()->GetTimeSpeed(), std::numeric_limits<int32>::max());
}

// One tick in a game state that crosses an hour: the clock, the calendar's business, the flight
// plans (a flight within two game hours is locked before the airplanes run), the six keyed
// controllers in order, then every controller's tick.
struct PlanCheckingController : aitest::RecordingController
{
    using RecordingController::RecordingController;
    uint32 flight = 0;
    Texts* out = nullptr;
    void OnBasicUpdate(GameObjectPtr object) override
    {
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flight, 0);
        out->push_back(std::string("airplane sees locked ") + (entry && entry->m_bLocked ? "yes" : "no"));
        RecordingController::OnBasicUpdate(object);
    }
};

TEST_F(DayCycleTest, OneTickRunsInItsOrder)
{
    AISYSTEM()->Release();
    AISYSTEM()->MarkStarted(false);
    Texts& log = m_host.log;
    auto* airplanes = new PlanCheckingController(log);
    airplanes->out = &log;
    for (const char* name : {"port", "passengerai", "player", "avatar", "randomevent"})
        AISYSTEM()->AddController(name, new aitest::RecordingController(log));
    AISYSTEM()->AddController("airplane", airplanes);
    AISYSTEM()->AddController("zcontroller", new aitest::RecordingController(log));
    const GameObjectPtr port = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("port", true); });
    const GameObjectPtr airplane = AddAirlineTestObject([](GameObject& o) {
        o.AddVariable<bool>("airplane", true);
        o.AddVariable<int32>("playernumber", 0);
        o.AddVariable<STDvector<uint32>>("flightentrylist", {});
    });
    const GameObjectPtr passenger = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("passenger", true); });
    AISYSTEM()->FindController("zcontroller")->AddObject(port->GetId());
    SetClock(0, 12, 59);
    Tick(kMinute - 1);
    FlightEntry_t flight;
    flight.m_iType = FlightEntry_t::kRouteFlight;
    flight.m_iDeparture = AITIME()->GetCount() + 1 + 120 * kMinute;
    flight.m_iArrival = flight.m_iDeparture + 60 * kMinute;
    airplanes->flight = FLIGHTPLANMANAGER()->AddFlight(flight, airplane, 0);
    log.clear();
    aitest::RecordingEventHost records;
    Tick(1);
    const auto id = [](const GameObjectPtr& o) { return std::to_string(o->GetId()); };
    const std::string a = id(m_host.avatar);
    EXPECT_EQ(log, (Texts{"quest hour", "advisor 0 13", "advisor 1 13", "port:basic:" + id(port),
                          "airplane sees locked yes", "airplane:basic:" + id(airplane), "passengerai:basic:" + id(passenger), "player:basic:" + a,
                          "avatar:basic:" + a, "randomevent:basic:" + a, "zcontroller:update:" + id(port)}));
    EXPECT_EQ(records.lines, Texts{"action:AITIME().IncCount"});
    FLIGHTPLANMANAGER()->Clear();
}
} // namespace daycycletest
