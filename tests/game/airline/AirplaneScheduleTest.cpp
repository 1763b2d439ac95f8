// An airplane's schedule seen from outside: the condition expected after its flights, its
// phase names and current event, the event quests, the nightly renewal of periodic
// schedules, the world-map list and the indication shown in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/IndexedObjects.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace airplanescheduletest
{
using Texts = std::vector<std::string>;

using airlinetest::kDay;
using airlinetest::kHour;

struct ScheduleHost : AirlineHost
{
    String state = "worldmap";
    bool gameState = true;
    Texts worldMap;
    String GetStateName() override { return state; }
    bool IsGameState() override { return gameState; }
    void UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan) override
    {
        worldMap.push_back(std::to_string(airplane->GetId()) + (inFlight ? " in flight" : " landed") +
                           (dropPlan ? " drop" : ""));
    }
};

struct QuestHost : ActorHost
{
    Texts tries;
    std::string existing;
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        tries.push_back(std::string(ToNarrow(folder + u"\\" + name)));
        return tries.back() == existing;
    }
};

Texts& DebugLines()
{
    static Texts lines;
    return lines;
}
void AddDebugLine(const WString& line)
{
    DebugLines().emplace_back(ToNarrow(line));
}

class AirplaneScheduleTest : public testing::Test, protected airlinetest::AirplaneUnderTest
{
protected:
    ScheduleHost m_host;
    QuestHost m_quests;

    void SetUp() override
    {
        airlinetest::StartFlightClock();
        CALENDARLOGIC()->m_Date.m_uHour = 0;
        CALENDARLOGIC()->m_Date.m_uMinute = 0;
        CALENDARLOGIC()->m_iTicksInMinute = 0;
        AirlineHost::Install(&m_host);
        ActorHost::Install(&m_quests);
        AirplaneController::ClearWorldMapList();
        airlinetest::AddGreatCirclePorts();
        AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<int32>("lastcarriernumber", 0);
            });
        m_airplane = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<String>("lastportname", String("a"));
                o.AddVariable<float>("travelspeed", 1000.0f);
                o.AddVariable<float>("travelspeedmodifier", 0.0f);
                o.AddVariable<float>("targetportdistance", 0.0f);
                o.AddVariable<float>("maintenancecondition", 0.5f);
                o.AddVariable<float>("maintenancespeed", 0.1f);
                o.AddVariable<float>("maintenancedecayspeed", 0.01f);
                o.AddVariable<uint16>("periodicschedule", 0);
                o.AddVariable<WString>("indicationobjectvisualisation", WString());
            },
            u"airplane");
    }
    void TearDown() override
    {
        ActorHost::Install(nullptr);
        AirlineHost::Install(nullptr);
        AirplaneController::ClearWorldMapList();
        airlinetest::StopFlightClock();
    }

    float Predict(uint32 number) { return AirplaneCtrl::PredictMaintenanceCondition(m_airplane->GetId(), number); }
    Texts Plan() { return airlinetest::DescribeFlights(m_airplane); }
};

// The plan: a route flight of two airborne hours, a maintenance of two hours, another route
// flight of two airborne hours; decay 0.01 and gain 0.1 per hour.
TEST_F(AirplaneScheduleTest, PredictionsWalkThePlanFromTheCurrentFlight)
{
    const uint32 first = Add("a", "b", 4 * kHour, 7 * kHour, FlightEntry_t::kRouteFlight);
    const uint32 service = Add("b", "b", 8 * kHour, 10 * kHour, FlightEntry_t::kMaintenanceFlight);
    const uint32 last = Add("b", "a", 12 * kHour, 15 * kHour, FlightEntry_t::kRouteFlight);
    ASSERT_NE(last, 0u);
    const float distanceAB = PortController::GetDistance("a", "b");

    // No current flight: the present condition for 0, the walk up to the flight asked for.
    EXPECT_FLOAT_EQ(Predict(0), 0.5f);
    EXPECT_FLOAT_EQ(Predict(first), 0.5f - 0.02f);
    EXPECT_FLOAT_EQ(Predict(service), 0.5f - 0.02f + 0.2f) << "2 hours at 0.1 raise 0.48 to 0.68";
    EXPECT_FLOAT_EQ(Predict(last), 0.68f - 0.02f);

    // Flying the first flight with 300 km left: its rest, then the plan to its end.
    Var<int32>(CARRIERNUMBER) = int32(first);
    Var<int32>(SCHEDULESTATE) = 4;
    Var<float>(TARGETPORTDISTANCE) = 300.0f;
    EXPECT_FLOAT_EQ(Predict(first), 0.5f - 0.3f * 0.01f);
    EXPECT_FLOAT_EQ(Predict(0), 0.5f - 0.003f + 0.2f - 0.02f);
    EXPECT_FLOAT_EQ(Predict(service), 0.5f - 0.003f + 0.2f);
    // Without a distance left the whole way between the airports counts.
    Var<float>(TARGETPORTDISTANCE) = 0.0f;
    EXPECT_NEAR(Predict(first), 0.5f - distanceAB / 1000.0f * 0.01f, 1e-6);

    // On the ground before or after the flight, and with no speed, it changes nothing.
    for (int32 state : {0, 7})
    {
        Var<int32>(SCHEDULESTATE) = state;
        EXPECT_FLOAT_EQ(Predict(first), 0.5f) << "phase " << state;
    }
    Var<int32>(SCHEDULESTATE) = 4;
    Var<float>(TRAVELSPEED) = 0.0f;
    EXPECT_FLOAT_EQ(Predict(first), 0.5f);
    Var<float>(TRAVELSPEED) = 1000.0f;

    // Running the maintenance with one hour left; never above 1 or below 0.
    Var<int32>(CARRIERNUMBER) = int32(service);
    Var<int32>(SCHEDULESTATE) = 8;
    AITIME()->SetCount(9 * kHour);
    EXPECT_FLOAT_EQ(Predict(service), 0.6f);
    Var<float>(MAINTENANCECONDITION) = 0.95f;
    EXPECT_FLOAT_EQ(Predict(service), 1.0f);
    Var<float>(MAINTENANCEDECAYSPEED) = 1.0f;
    EXPECT_FLOAT_EQ(Predict(last), 0.0f);

    // Refused: no object, no airplane, a flight already flown, a flight outside the plan.
    EXPECT_EQ(AirplaneCtrl::PredictMaintenanceCondition(0, 0), -1.0f);
    EXPECT_EQ(AirplaneCtrl::PredictMaintenanceCondition(999999, 0), -1.0f);
    const GameObjectPtr port = GetIndexedObjects(PORT).front();
    EXPECT_EQ(AirplaneCtrl::PredictMaintenanceCondition(port->GetId(), 0), -1.0f);
    EXPECT_EQ(Predict(first), -1.0f);
    EXPECT_EQ(Predict(last + 100), -1.0f);
}

TEST_F(AirplaneScheduleTest, PhasesHaveTheirNamesAndEventsTheirQuests)
{
    const char16_t* names[] = {u"idle",    u"embark",    u"takeoff",   u"ascend",     u"fly",
                               u"descend", u"touchdown", u"disembark", u"maintenance"};
    WString name = u"stale";
    for (int32 state = 0; state < 9; ++state)
    {
        AirplaneCtrl::GetScheduleStateName(name, state);
        EXPECT_EQ(name, WString(names[state]));
    }
    for (int32 state : {9, -1})
    {
        name = u"stale";
        AirplaneCtrl::GetScheduleStateName(name, state);
        EXPECT_TRUE(name.empty()) << state;
    }

    const uint32 number = Add("a", "b", 4 * kHour, 7 * kHour, FlightEntry_t::kRouteFlight);
    Entry(number)->m_AirportEvents = {"strike", "fog"};
    Entry(number)->m_FlightEvents = {"storm", "birds"};
    Var<int32>(CARRIERNUMBER) = int32(number);
    struct Row
    {
        int32 state;
        const char* event;
    };
    for (const Row& row : {Row{1, "fog"}, Row{4, "birds"}, Row{2, "default"}, Row{8, "default"}})
    {
        Var<int32>(SCHEDULESTATE) = row.state;
        int32 state = -5;
        String event;
        EXPECT_TRUE(AirplaneCtrl::GetCurrentEventName(m_airplane, state, event, false));
        EXPECT_EQ(state, row.state);
        EXPECT_EQ(event, String(row.event)) << "phase " << row.state;
        // No quest folder: no quest file.
        EXPECT_FALSE(AirplaneCtrl::GetCurrentEventName(m_airplane, state, event, true));
    }
    Var<int32>(SCHEDULESTATE) = 9;
    int32 state = -5;
    String event = "kept";
    EXPECT_FALSE(AirplaneCtrl::GetCurrentEventName(m_airplane, state, event, false));
    EXPECT_FALSE(AirplaneCtrl::GetCurrentEventName(GameObjectPtr(), state, event, false));
    EXPECT_EQ(state, -5);
    EXPECT_EQ(event, String("kept"));

    // The quest of the event, then the phase's default; both missing is reported.
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddDebugLine));
    const bool debug = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    DebugLines().clear();
    m_quests.existing = "event\\fly_default";
    EXPECT_TRUE(AirplaneCtrl::StartEventQuest(m_airplane, 4, "E"));
    EXPECT_EQ(m_quests.tries, (Texts{"event\\fly_E", "event\\fly_default"}));
    EXPECT_EQ(Var<WString>(OBJECTMARKER), WString(u"viz_airplane"));
    EXPECT_TRUE(DebugLines().empty());

    m_quests.tries.clear();
    m_quests.existing.clear();
    EXPECT_FALSE(AirplaneCtrl::StartEventQuest(m_airplane, 4, ""));
    EXPECT_EQ(m_quests.tries, (Texts{"event\\fly_default", "event\\fly_default"}));
    ASSERT_EQ(DebugLines().size(), 1u);
    EXPECT_NE(DebugLines()[0].find("quest does not exists!"), std::string::npos);
    EXPECT_FALSE(AirplaneCtrl::StartEventQuest(GameObjectPtr(), 4, "E"));
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debug);
}

TEST_F(AirplaneScheduleTest, PeriodicSchedulesRenewTheRouteAndMaintenanceFlightsEndingToday)
{
    // 20:00 of the first day; a week's period.
    AITIME()->SetCount(20 * kHour);
    CALENDARLOGIC()->m_Date.m_uHour = 20;
    const int64 routeTime = AirplaneController::CalcFlightDuration(m_airplane, "a", false, "b");
    ASSERT_GT(routeTime, 0);
    // A route flight planned longer than it now takes, an order and an auto flight, a
    // maintenance, a route flight ending tomorrow.
    Add("a", "b", 2 * kHour, 2 * kHour + routeTime + kHour, FlightEntry_t::kRouteFlight);
    Add("b", "a", 6 * kHour, 6 * kHour + routeTime, FlightEntry_t::kOrderFlight);
    Add("a", "b", 10 * kHour, 10 * kHour + routeTime - 2 * 60, FlightEntry_t::kAutoFlight);
    Add("", "", 14 * kHour, 16 * kHour, FlightEntry_t::kMaintenanceFlight);
    Add("b", "a", kDay - kHour, kDay - kHour + routeTime, FlightEntry_t::kRouteFlight);
    const Texts before = Plan();

    AirplaneCtrl::RenewPeriodicSchedules();
    EXPECT_EQ(Plan(), before) << "no period, nothing renewed";

    Var<uint16>(PERIODICSCHEDULE) = 7;
    AirplaneCtrl::RenewPeriodicSchedules();
    Texts renewed;
    for (const std::string& line : Plan())
        if (std::find(before.begin(), before.end(), line) == before.end() && line[0] != '3')
            renewed.push_back(line);
    const int64 week = 7 * kDay;
    EXPECT_EQ(renewed, (Texts{"1 a->b " + std::to_string(2 * kHour + week) + "-" +
                                  std::to_string(2 * kHour + week + routeTime),
                              "4 -> " + std::to_string(14 * kHour + week) + "-" + std::to_string(16 * kHour + week)}));

    // An airplane that cannot move gets no route flight ending before it starts.
    FLIGHTPLANMANAGER()->Clear();
    Var<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
    Var<int32>(CARRIERNUMBER) = 0;
    Add("a", "b", 2 * kHour, 2 * kHour + routeTime, FlightEntry_t::kRouteFlight);
    Var<float>(TRAVELSPEED) = 0.0f;
    AirplaneCtrl::RenewPeriodicSchedules();
    EXPECT_EQ(Plan().size(), 1u);
}

TEST_F(AirplaneScheduleTest, TheWorldMapListsFlyingAirplanesAndShowsTheirLastFlightEvent)
{
    const GameObjectPtr other = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("airplane", true); });
    AirplaneController::ShowOnWorldMap(m_airplane);
    AirplaneController::ShowOnWorldMap(other);
    AirplaneController::ShowOnWorldMap(m_airplane);
    EXPECT_EQ(AirplaneController::GetWorldMapList(), (STDvector<uint32>{m_airplane->GetId(), other->GetId()}));
    m_host.state = "office";
    AirplaneController::HideFromWorldMap(m_airplane, 1);
    AirplaneController::HideFromWorldMap(m_airplane, 1);
    m_host.state = "worldmap";
    AirplaneController::HideFromWorldMap(other, 1);
    EXPECT_TRUE(AirplaneController::GetWorldMapList().empty());
    const std::string a = std::to_string(m_airplane->GetId());
    const std::string b = std::to_string(other->GetId());
    EXPECT_EQ(m_host.worldMap, (Texts{a + " in flight", b + " in flight", b + " landed drop"}))
        << "the world map hears of changes while it is shown";

    const uint32 number = Add("a", "b", 4 * kHour, 7 * kHour, FlightEntry_t::kRouteFlight);
    Entry(number)->m_FlightEvents = {"storm", "birds"};
    Var<int32>(CARRIERNUMBER) = int32(number);
    Var<int32>(SCHEDULESTATE) = 4;
    EXPECT_TRUE(AirplaneController::UpdateFlightIndication(m_airplane));
    EXPECT_EQ(Var<WString>(INDICATIONOBJECTVISUALISATION), WString(u"birds"));

    // Elsewhere the actor's own indication applies.
    struct Row
    {
        const char* name;
        std::function<void()> change;
    };
    const Row rows[] = {
        {"another state", [&] { m_host.state = "office"; }},
        {"no game state", [&] { m_host.gameState = false; }},
        {"on the ground", [&] { Var<int32>(SCHEDULESTATE) = 7; }},
        {"no current flight", [&] { Var<int32>(CARRIERNUMBER) = 0; }},
        {"no flight events", [&] { Entry(number)->m_FlightEvents.clear(); }},
    };
    for (const Row& row : rows)
    {
        row.change();
        Var<WString>(INDICATIONOBJECTVISUALISATION) = u"need";
        EXPECT_FALSE(AirplaneController::UpdateFlightIndication(m_airplane)) << row.name;
        EXPECT_EQ(Var<WString>(INDICATIONOBJECTVISUALISATION), WString(u"need")) << row.name;
        m_host.state = "worldmap";
        m_host.gameState = true;
        Var<int32>(SCHEDULESTATE) = 4;
        Var<int32>(CARRIERNUMBER) = int32(number);
        Entry(number)->m_FlightEvents = {"storm", "birds"};
    }
    EXPECT_FALSE(AirplaneController::UpdateFlightIndication(other)) << "no indication variable";
}
} // namespace airplanescheduletest

namespace airplanescheduletest
{
// The save keeps no world-map list, and the world map's airplanes are in no controller's own
// list: re-placing after a load puts those in flight back on the map by the airplane key.
TEST_F(AirplaneScheduleTest, RePlacingPutsTheAirplanesInFlightBackOnTheWorldMap)
{
    const GameObjectPtr grounded = AddAirlineTestObject(
        [](GameObject& o)
        {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<int32>("schedulestate", 7);
        });
    Var<int32>(SCHEDULESTATE) = 4;
    AirplaneCtrl::RePlaceAirplanes();
    EXPECT_TRUE(AirplaneController::GetWorldMapList().empty()) << "without the airplane controller";

    AISYSTEM()->MarkStarted(false);
    AISYSTEM()->AddController("airplane", new AIController);
    AirplaneCtrl::RePlaceAirplanes();
    AirplaneCtrl::RePlaceAirplanes();
    EXPECT_EQ(AirplaneController::GetWorldMapList(), STDvector<uint32>{m_airplane->GetId()});
    EXPECT_EQ(m_host.worldMap, Texts{std::to_string(m_airplane->GetId()) + " in flight"});
    AISYSTEM()->Release();
}
} // namespace airplanescheduletest
