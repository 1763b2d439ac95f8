// The airline operations the unattended test drives: the night and its end, flights added,
// inserted and removed through the flight plans and the flight list editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace airlineoperationstest
{
using Texts = std::vector<std::string>;
// Written by NightHost in call order, so one comparison checks which requests came, how many and
// in which order. It outlives the fixture, hence the clear in SetUp.
Texts g_nightRequests;
// Turned off by the night test to hold a night open past its end time; SetUp turns it on again.
bool g_nightInGameState = true;
// Keeps just the last clock value reported. SetUp leaves it alone, so read it after an UpdateAI of
// the same test.
int64 g_nightProgress = 0;

// What the night asks of the game, written down.
struct NightHost : AirlineHost
{
    bool IsGameState() override { return g_nightInGameState; }
    void RequestLocation(const char* state, const char* location) override
    {
        g_nightRequests.push_back(std::string(state) + "/" + location);
    }
    void ShowNightProgress(int64 now) override { g_nightProgress = now; }
    // Shares the list with the location requests, which is how the test sees that the end is told
    // before the meeting room is asked for.
    void OnNightEnded() override { g_nightRequests.push_back("night ended"); }
};

// Each test starts at tick 0 with two ticks per game minute. A time of day is therefore its
// minutes times 2: 17:30 is 1050 minutes, or 2100 ticks.
class AirlineOperationsTest : public testing::Test
{
protected:
    // Installed by address, so it must stay alive until TearDown has installed null.
    NightHost m_night;

    void SetUp() override
    {
        g_nightRequests.clear();
        g_nightInGameState = true;
        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        CALENDARLOGIC()->SetTicksPerMinute(2);
        AITIME()->SetCount(0);
        AITIME()->SetTimeSpeed(1);
        CALENDARLOGIC()->SetDate(2026, 3, 1);
        AirlineHost::Install(&m_night);
    }
    void TearDown() override
    {
        AirlineHost::Install(nullptr);
        // Covers a test that leaves while its night is still running.
        AppAI::SetNightRunning(false);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        testsupport::TearDownSingletons();
    }

    // The default name serves objects that are found by their variables; the ports pass their own,
    // because flight durations are asked for by port name.
    static GameObjectPtr Add(const std::function<void(GameObject&)>& setUp, const char16_t* name = u"object")
    {
        return AddAirlineTestObject(setUp, name);
    }
    // Player 0's avatar and one airplane of it with an empty plan.
    GameObjectPtr AddAirline()
    {
        // Avatar and airplane carry the same playernumber. AddFlight needs an avatar with the
        // airplane's number and returns 0 without one.
        Add([](GameObject& o) {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<int32>("lastcarriernumber", 10);
        });
        return Add([](GameObject& o) {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<STDvector<uint32>>("flightentrylist", {});
        });
    }
    static FlightEntry_t Flight(int64 departure, int64 arrival, int32 type = FlightEntry_t::kRouteFlight)
    {
        FlightEntry_t entry;
        entry.m_iType = type;
        entry.m_iDeparture = departure;
        entry.m_iArrival = arrival;
        return entry;
    }
    // Returns a copy, so a plan taken earlier does not follow later changes.
    static STDvector<uint32> Plan(const GameObjectPtr& airplane)
    {
        return airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    }
    // The clock to hour:minute of the first day.
    static void SetClock(uint32 hour, uint32 minute)
    {
        // Hours may run past 24 to reach the next day: 32:58 is 1978 minutes, or 3956 ticks, which
        // is 08:58 on the second day.
        AITIME()->SetCount((int64(hour) * 60 + minute) * CALENDARLOGIC()->GetTicksPerMinute());
        CALENDARLOGIC()->Recompute();
    }
};

TEST_F(AirlineOperationsTest, TheNightRunsFastToNineNextMorningAndEndsInTheMeetingRoom)
{
    SetClock(17, 30);
    APPAI()->StartNight();
    EXPECT_TRUE(AppAI::IsNightRunning());
    // 33 hours after the first midnight, 3960 ticks.
    EXPECT_EQ(AppAI::GetNightEnd(), 33 * 60 * 2) << "09:00 of the next day";
    EXPECT_EQ(g_nightRequests, Texts{"room/office"});

    APPAI()->UpdateAI(EventData{});
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 4) << "two game minutes per timer event";
    EXPECT_EQ(g_nightProgress, 17 * 60 * 2 + 30 * 2) << "the window's progress follows the clock";
    // Four ticks before the end. A step of 4 would still fit, yet the slower speed is already
    // expected here.
    SetClock(32, 58);
    APPAI()->UpdateAI(EventData{});
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 2) << "one game minute from 08:58";

    g_nightInGameState = false;
    // Five ticks late, so the game state is the one thing left that can keep the night running.
    AITIME()->SetCount(AppAI::GetNightEnd() + 5);
    APPAI()->UpdateAI(EventData{});
    EXPECT_TRUE(AppAI::IsNightRunning()) << "the night waits outside the game states";
    g_nightInGameState = true;
    // Exactly the end tick, which shows that reaching it is enough and the clock need not pass it.
    AITIME()->SetCount(AppAI::GetNightEnd());
    CALENDARLOGIC()->Recompute();
    APPAI()->UpdateAI(EventData{});
    EXPECT_FALSE(AppAI::IsNightRunning());
    EXPECT_EQ(AITIME()->GetTimeSpeed(), 1);
    // The night started once and ended once: the office, then the end told and the meeting room.
    EXPECT_EQ(g_nightRequests, (Texts{"room/office", "night ended", "meeting/meetingroom"}));
}

TEST_F(AirlineOperationsTest, RemovingFlightsFollowsTheFlightPlansRules)
{
    const GameObjectPtr airplane = AddAirline();
    const uint32 route = FLIGHTPLANMANAGER()->AddFlight(Flight(100, 200), airplane, 0);
    // The plan holds one flight, so position 9 lies well past its end.
    const uint32 automatic = FLIGHTPLANMANAGER()->AddFlight(Flight(300, 400, FlightEntry_t::kAutoFlight), airplane, 9);
    EXPECT_EQ(Plan(airplane), (STDvector<uint32>{route, automatic})) << "a position past the end appends";

    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, automatic, false)) << "an auto flight needs force";
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, automatic, true));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, 77, false)) << "a number of no plan of this airplane";
    // Zero is what AddFlight returns on failure, never a flight's number, and force does not
    // change that.
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, 0, true));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(GameObjectPtr(), route, true));
    EXPECT_EQ(Plan(airplane), STDvector<uint32>{route});

    // Without the owner's avatar nothing is added.
    const GameObjectPtr stray = Add([](GameObject& o) {
        // The only avatar belongs to player 0, so player 3 has an airplane and a plan but no
        // owner.
        o.AddVariable<int32>("playernumber", 3);
        o.AddVariable<STDvector<uint32>>("flightentrylist", {});
    });
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight(100, 200), stray, 0), 0u);
    EXPECT_TRUE(Plan(stray).empty());
}

TEST_F(AirlineOperationsTest, FlightDurationsFollowDistanceAndSpeed)
{
    // The ports differ in the second coordinate alone, 0 and 10 degrees, which puts them on the
    // equator.
    for (const auto& [name, longitude] : {std::pair{u"west", 0.0f}, std::pair{u"east", 10.0f}})
        Add(
            [&](GameObject& o) {
                o.AddVariable<bool>("port", true);
                o.AddVariable<NiPoint3>("globeposition", NiPoint3(0.0f, longitude, 0.0f));
            },
            name);
    const GameObjectPtr airplane = AddAirline();
    // Added once so that each row can write its speed through the reference GetVariable returns.
    airplane->AddVariable<float>("travelspeed", 0.0f);
    const int64 hour = 60 * 2;
    const float distance = 1111.75f; // ten degrees of the equator
    struct Row
    {
        float speed;
        bool groundTimeOff;
        int64 ticks;
    };
    // A speed equal to the distance makes the flight one hour, 120 ticks. With ground time counted
    // it becomes 240. Zero and negative speeds give -1 instead of a division result.
    for (const Row& row : {Row{distance, true, hour}, Row{distance, false, 2 * hour}, Row{0.0f, true, -1},
                           Row{-5.0f, false, -1}})
    {
        airplane->GetVariable<float>(TRAVELSPEED) = row.speed;
        // One tick of tolerance takes up the float rounding of the distance and the division.
        EXPECT_NEAR(double(AirplaneController::CalcFlightDuration(airplane, "west", row.groundTimeOff, "east")),
                    double(row.ticks), 1.0)
            << row.speed;
    }
    // No airplane gives 0, unlike the -1 of an airplane that cannot move.
    EXPECT_EQ(AirplaneController::CalcFlightDuration(GameObjectPtr(), "west", false, "east"), 0);
}

} // namespace airlineoperationstest
