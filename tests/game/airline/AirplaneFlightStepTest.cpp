// The flight step: an airplane's phases through its plan, tick by tick, with the bookings
// of a departure, the fuel emergency, the emergency maintenance and the mends for airplanes
// that cannot move or be maintained.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace airplaneflightsteptest
{
using Texts = std::vector<std::string>;

using airlinetest::kHalfHour;
using airlinetest::kHour;

// Writes the calls it gets as lines of text into one list, so a test compares what was called,
// with which values and in which order, in a single check. The prices and limits are plain members
// that a test can change.
struct FlightHost : AirlineHost
{
    Texts calls;
    GameObjectPtr avatar;
    float minimum = 0.3f;
    float emergencyFuelPrice = 200.0f;
    float emergencyFee = 5.0f;
    // The one avatar stands for every player number.
    GameObjectPtr GetAvatarByPlayerNumber(int32) override { return avatar; }
    GameObjectPtr GetCurrentAvatar() override { return avatar; }
    int32 GetCurrentUserPlayerNumber() override { return 0; }
    int32 GetFuelPrice() override { return 100; }
    float GetMinTakeoffMaintenance() override { return minimum; }
    float GetEmergencyFuelPrice() override { return emergencyFuelPrice; }
    float GetEmergencyFee() override { return emergencyFee; }
    void Book(int32 player, int64 amount, const char* account) override
    {
        calls.push_back("book " + std::to_string(player) + " " + std::to_string(amount) + " " + account);
    }
    void BookFlightRevenue(int32 player, uint32 number) override
    {
        // Player and flight number are joined as "0/12", the form the expected texts are built in.
        calls.push_back("revenue " + std::to_string(player) + "/" + std::to_string(number));
    }
    void AddRouteCapacity(int32 player, const GameObjectPtr&, uint32 number) override
    {
        calls.push_back("capacity " + std::to_string(player) + "/" + std::to_string(number));
    }
    void EvaluateFlight(int32 player, uint32 number) override
    {
        calls.push_back("evaluate " + std::to_string(player) + "/" + std::to_string(number));
    }
    void AddObjectMessage(const String& reporter, const String& label, const STDvector<WString>&,
                          const GameObjectPtr&) override
    {
        calls.push_back(std::string("message ") + reporter.c_str() + " " + label.c_str());
    }
};

class AirplaneFlightStepTest : public testing::Test, protected airlinetest::AirplaneUnderTest
{
protected:
    FlightHost m_host;

    void SetUp() override
    {
        airlinetest::StartFlightClock();
        AirlineHost::Install(&m_host);
        // The world map list is reached through static functions and outlives a fixture, so it is
        // emptied here and again in TearDown.
        AirplaneController::ClearWorldMapList();
        airlinetest::AddGreatCirclePorts();
        m_host.avatar = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<int32>("lastcarriernumber", 0);
                // Port "a" is also where the flights start. The airplane begins without a last
                // port, and the tests expect "a" for it after a maintenance and after a flight
                // passed over.
                o.AddVariable<String>("homeportname", String("a"));
            });
        m_airplane = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<WString>("applocation", WString(u"worldmap"));
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<int32>("schedulestatecountdown", 0);
                o.AddVariable<String>("lastportname", String());
                o.AddVariable<String>("targetportname", String());
                o.AddVariable<float>("targetportdistance", 0.0f);
                // 1200 km an hour: 10 km a tick.
                o.AddVariable<float>("travelspeed", 1200.0f);
                o.AddVariable<float>("travelspeedmodifier", 0.0f);
                // 120 an hour is one unit a tick at 120 ticks an hour, so a full tank of 100 lasts
                // 100 ticks.
                o.AddVariable<int32>("consumption", 120);
                o.AddVariable<float>("fuel", 50.0f);
                o.AddVariable<int32>("maxfuel", 100);
                o.AddVariable<float>("maintenancecondition", 0.9f);
                o.AddVariable<float>("maintenancespeed", 0.1f);
                // Works out as 10 for each hundredth of condition restored: 1/120 is 0.833
                // hundredths and costs 8.33 at the normal rate.
                o.AddVariable<int32>("maintenancecosts", 10);
                o.AddVariable<int32>("catering", 2);
                o.AddVariable<int32>("maxnumbookedseat", 100);
                o.AddVariable<WString>("objectname", WString(u"Jet"));
            },
            u"airplane");
    }
    void TearDown() override
    {
        AirlineHost::Install(nullptr);
        AirplaneController::ClearWorldMapList();
        airlinetest::StopFlightClock();
    }

    // The next tick Trace steps.
    int64 m_tick = 0;
    // From the next tick on, the clock and the airplane stepped by dt until the tick limit;
    // the transitions as "tick: from->to countdown" lines.
    Texts Trace(int32 dt, int64 until)
    {
        Texts lines;
        // The loop counts in the member itself, so the next call goes on where this one stopped.
        // The limit is not stepped: with dt 10 and a limit of 121, tick 120 is the last one and
        // 130 the next.
        for (int64& tick = m_tick; tick < until; tick += dt)
        {
            // The clock is set before the update, so the airplane is stepped at the time of this
            // tick and a flight due at it starts in it.
            AITIME()->SetCount(tick);
            // Only the states before and after an update are compared, so at most one line comes
            // from each update.
            const int32 before = Var<int32>(SCHEDULESTATE);
            AirplaneController::UpdateObject(m_airplane, dt);
            const int32 after = Var<int32>(SCHEDULESTATE);
            if (after != before)
                lines.push_back(std::to_string(tick) + ": " + std::to_string(before) + "->" + std::to_string(after) +
                                " " + std::to_string(Var<int32>(SCHEDULESTATECOUNTDOWN)));
        }
        return lines;
    }
};

// Updates of the fly phase: from the distance less twenty ticks' cruising, 10 km a tick.
int64 FlyUpdates(float distance, int32 dt)
{
    // Ten ticks of takeoff and ten of landing make up the 200 km. For a distance of 225 km, 25 are
    // left: three updates at dt 1, one at dt 10.
    float left = distance - 200.0f;
    int64 updates = 0;
    while (left > 0.0f)
    {
        // Subtracted update by update, not divided, so that the count rounds up and follows the
        // airplane's own way of using up its distance.
        left -= 10.0f * float(dt);
        ++updates;
    }
    return updates;
}

// Must give the same text as the lines Trace writes, since the two are compared as strings.
std::string Line(int64 tick, int32 from, int32 to, int64 countdown)
{
    return std::to_string(tick) + ": " + std::to_string(from) + "->" + std::to_string(to) + " " +
           std::to_string(countdown);
}

TEST_F(AirplaneFlightStepTest, EachKindOfFlightFollowsTheTransitionsAtEitherInterval)
{
    const float distance = PortController::GetDistance("a", "b");
    // Taken while the airplane still has its speed. Less the twenty ticks of takeoff and landing,
    // it is the countdown expected on entering state 4.
    const int64 airborne = AirplaneController::CalcFlightDuration(m_airplane, "a", true, "b");
    const int64 d = kHour;
    for (int32 dt : {1, 10})
    {
        // The fly phase ends when the distance is used up and not by its countdown, so its length
        // depends on dt and is a whole number of updates.
        const int64 fly = dt * FlyUpdates(distance, dt);
        struct Row
        {
            const char* name;
            int32 type;
            const char* target;
            Texts trace;
        };
        // Half an hour of boarding, ten ticks of takeoff, then the fly phase. An automatic flight
        // has no boarding, so its landing starts half an hour earlier.
        const int64 landed = d + kHalfHour + 10 + fly;
        const int64 autoLanded = d + 10 + fly;
        // States run 0 idle, 1 boarding, 2 takeoff, 4 flying, 6 landing, 7 unboarding, and 8 for
        // maintenance. The automatic flight enters 7 with a countdown of 0 and still spends one
        // update there, hence the extra dt in its last line.
        const Row rows[] = {
            {"route",
             FlightEntry_t::kRouteFlight,
             "b",
             {Line(d, 0, 1, kHalfHour), Line(d + kHalfHour, 1, 2, 10), Line(d + kHalfHour + 10, 2, 4, airborne - 20),
              Line(landed, 4, 6, 10), Line(landed + 10, 6, 7, kHalfHour), Line(landed + 10 + kHalfHour, 7, 0, -dt)}},
            {"order",
             FlightEntry_t::kOrderFlight,
             "b",
             {Line(d, 0, 1, kHalfHour), Line(d + kHalfHour, 1, 2, 10), Line(d + kHalfHour + 10, 2, 4, airborne - 20),
              Line(landed, 4, 6, 10), Line(landed + 10, 6, 7, kHalfHour), Line(landed + 10 + kHalfHour, 7, 0, -dt)}},
            {"auto",
             FlightEntry_t::kAutoFlight,
             "b",
             {Line(d, 0, 2, 10), Line(d + 10, 2, 4, airborne - 20), Line(autoLanded, 4, 6, 10),
              Line(autoLanded + 10, 6, 7, 0), Line(autoLanded + 10 + dt, 7, 0, -dt)}},
            {"maintenance", FlightEntry_t::kMaintenanceFlight, "", {Line(d, 0, 8, 2 * kHour), Line(d + 2 * kHour, 8, 0, -dt)}},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + " at dt " + std::to_string(dt));
            // The rows share one airplane, so the plan, its list, the carrier number, the last
            // port and the tick are all set back. A leftover carrier number would point at an
            // entry of the row before.
            FLIGHTPLANMANAGER()->Clear();
            Var<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
            Var<int32>(CARRIERNUMBER) = 0;
            Var<String>(LASTPORTNAME).clear();
            m_tick = 0;
            const uint32 number =
                Add(row.type == FlightEntry_t::kMaintenanceFlight ? "" : "a", row.target, d,
                    d + (row.type == FlightEntry_t::kMaintenanceFlight ? 2 * kHour : airborne + 2 * kHalfHour),
                    row.type);
            EXPECT_EQ(Trace(dt, 6 * kHour), row.trace);
            EXPECT_EQ(Var<int32>(CARRIERNUMBER), int32(number));
            // A maintenance flight goes nowhere, so its row ends at "a"; the others end at their
            // target.
            EXPECT_EQ(Var<String>(LASTPORTNAME), String(row.target[0] ? "b" : "a"));
            EXPECT_TRUE(AirplaneController::GetWorldMapList().empty());
        }
    }
}

TEST_F(AirplaneFlightStepTest, ADepartureBooksFuelAndRevenueAndAFlightIsEvaluatedAfterUnboarding)
{
    const int64 airborne = AirplaneController::CalcFlightDuration(m_airplane, "a", true, "b");
    const uint32 number = Add("a", "b", kHour, kHour + airborne + 2 * kHalfHour, FlightEntry_t::kRouteFlight);
    Entry(number)->m_iBookedSeats = 40;
    Entry(number)->m_iTicketIncome = 900;
    // Halves the catering price of 2, so a seat costs 1 for each started hour.
    m_host.avatar->AddVariable<float>("discountfood", 0.5f);

    // The limit of one past the hour makes the departure tick the last one stepped, so only what
    // the departure itself books is in the list.
    Trace(1, kHour + 1);
    const std::string n = std::to_string(number);
    // The tank holds 50 of 100, so 50 units are bought at 100 per hundred. The order matters too:
    // fuel, then revenue, then capacity.
    EXPECT_EQ(m_host.calls, (Texts{"book 0 -50 fuel", "revenue 0/" + n, "capacity 0/" + n}))
        << "half a tank at 100 a hundred units";
    EXPECT_EQ(Var<float>(FUEL), 100.0f);
    // Less than an hour in the air is one started hour: 40 seats at half of 2.
    EXPECT_EQ(Entry(number)->m_iCatering, 40);
    // Ticket income less the catering of 40 seats.
    EXPECT_EQ(Entry(number)->m_iRevenue, 900 - 40);

    m_host.calls.clear();
    // Runs well past the end of unboarding. The evaluation has to come exactly once, and no
    // further booking with it.
    Trace(1, kHour + airborne + 4 * kHalfHour + 20);
    EXPECT_EQ(m_host.calls, (Texts{"evaluate 0/" + n}));
    EXPECT_EQ(Var<String>(TARGETPORTNAME), String());
}

TEST_F(AirplaneFlightStepTest, AnEmptyTankMakesAnEmergencyLandingThatIsPaidAndTheFlightGoesOn)
{
    // Twice the usual consumption, two units a tick, so a full tank is empty after 50 ticks and
    // cannot last the flight.
    Var<int32>(CONSUMPTION) = 240;
    const int64 airborne = AirplaneController::CalcFlightDuration(m_airplane, "a", true, "b");
    const uint32 number = Add("a", "b", kHour, kHour + airborne + 2 * kHalfHour, FlightEntry_t::kRouteFlight);
    Entry(number)->m_iBookedSeats = 40;
    // Stops just after the change to state 4, so the next call starts with the first tick that
    // burns fuel. The bookings of the departure are then dropped from the list.
    Trace(1, kHour + kHalfHour + 11);
    m_host.calls.clear();

    // Two units a tick: the fifty-first tick of the flight leaves -2 in the tank.
    Trace(1, kHour + kHalfHour + 11 + 51);
    // Filling up from -2 takes 102 units, which at 200 per hundred make 204. The second booking
    // equals the fee of 5 for each of the 40 booked seats.
    EXPECT_EQ(m_host.calls,
              (Texts{"book 0 -204 emergencies", "book 0 -200 emergencies", "message airplane airplaneemergencylanding"}));
    EXPECT_EQ(Entry(number)->m_uEmergencyLandings, 1);
    Trace(1, 6 * kHour);
    EXPECT_EQ(Var<String>(LASTPORTNAME), String("b"));
    // Still one after the flight has ended: the refilled tank lasts for the rest of the way.
    EXPECT_EQ(Entry(number)->m_uEmergencyLandings, 1);
}

TEST_F(AirplaneFlightStepTest, AWornAirplaneGetsAnEmergencyMaintenanceAtTwiceTheRate)
{
    const int64 airborne = AirplaneController::CalcFlightDuration(m_airplane, "a", true, "b");
    const uint32 route = Add("a", "b", kHour, kHour + airborne + 2 * kHalfHour, FlightEntry_t::kRouteFlight);
    // Just below the minimum of 0.3, so the takeoff due at the hour is refused.
    Var<float>(MAINTENANCECONDITION) = 0.28f;

    // 0.02 at 0.1 an hour is 0.2 hours, rounded up to the half hour.
    EXPECT_EQ(Trace(10, kHour + 1), (Texts{Line(kHour, 0, 8, kHalfHour)}));
    // The airplane's current entry is now one made for the maintenance, not the route that was
    // due.
    const uint32 service = uint32(Var<int32>(CARRIERNUMBER));
    ASSERT_NE(service, route);
    EXPECT_EQ(Entry(service)->m_iType, FlightEntry_t::kMaintenanceFlight);
    EXPECT_EQ(Entry(service)->m_uCostMultiplier, 2);
    EXPECT_GE(Entry(route)->m_iDeparture, Entry(service)->m_iArrival) << "the flight waits for it";
    EXPECT_EQ(m_host.calls, (Texts{"message reporter airplaneemergencymaintenance"}));

    // Ten ticks restore 1/120 of condition: 8.33 at the normal rate, twice that booked.
    m_host.calls.clear();
    // The call before ended with tick 120, so this one steps tick 130 alone: ten ticks of repair.
    // 16.67 is booked as 17.
    Trace(10, kHour + 11);
    EXPECT_EQ(m_host.calls, (Texts{"book 0 -17 maintenance"}));

    // Full before the end: the airplane waits without cost.
    m_host.calls.clear();
    // Two updates follow, at ticks 130 + 10 and 130 + 20. The first fills the last thousandth and
    // books it, the second finds the condition full and books nothing, hence one call.
    Var<float>(MAINTENANCECONDITION) = 0.999f;
    Trace(10, kHour + 31);
    EXPECT_EQ(Var<float>(MAINTENANCECONDITION), 1.0f);
    EXPECT_EQ(m_host.calls.size(), 1u);
    // The half hour started at the hour and is not over yet, so a full condition alone does not
    // end the maintenance.
    EXPECT_EQ(Var<int32>(SCHEDULESTATE), 8);
}

TEST_F(AirplaneFlightStepTest, TheTakeoffCheckAndTheEdgesOfThePlan)
{
    struct Row
    {
        float condition;
        bool fit;
    };
    // The minimum itself is not enough: 0.3 is refused and 0.31 is accepted.
    for (const Row& row : {Row{0.31f, true}, Row{0.3f, false}, Row{0.1f, false}})
    {
        Var<float>(MAINTENANCECONDITION) = row.condition;
        // Set anew for each row, so a value left by the row before cannot pass for this one's.
        bool emergency = false;
        EXPECT_EQ(AirplaneController::CheckTakeoffMaintenance(m_airplane, emergency), row.fit) << row.condition;
        EXPECT_EQ(emergency, !row.fit);
    }
    Var<float>(MAINTENANCECONDITION) = 0.9f;

    const uint32 first = Add("a", "b", kHour, 3 * kHour, FlightEntry_t::kRouteFlight);
    // The last flight of the list: the airplane stays idle.
    Var<int32>(CARRIERNUMBER) = int32(first);
    Var<String>(LASTPORTNAME) = "a";
    EXPECT_TRUE(Trace(1, 2 * kHour).empty());
    // A number without an entry starts the walk at the list's head again.
    Var<STDvector<uint32>>(FLIGHTENTRYLIST) = {first, 777};
    Var<int32>(CARRIERNUMBER) = 0;
    FLIGHTPLANMANAGER()->DeleteFlightEntry(0, first);
    AirplaneController::UpdateObject(m_airplane, 1);
    EXPECT_EQ(Var<int32>(CARRIERNUMBER), 0);
    EXPECT_EQ(Var<int32>(SCHEDULESTATE), 0);
}

TEST_F(AirplaneFlightStepTest, AirplanesThatCannotMoveOrBeMaintainedNeverHang)
{
    // No speed: the due flight is passed over.
    const int64 airborne = AirplaneController::CalcFlightDuration(m_airplane, "a", true, "b");
    const uint32 number = Add("a", "b", kHour, kHour + airborne + 2 * kHalfHour, FlightEntry_t::kRouteFlight);
    Var<float>(TRAVELSPEED) = 0.0f;
    EXPECT_TRUE(Trace(1, 2 * kHour).empty());
    // The carrier number has moved on to the flight although no state changed, so it counts as
    // passed and is not tried again at each tick.
    EXPECT_EQ(Var<int32>(CARRIERNUMBER), int32(number));
    EXPECT_EQ(Var<String>(LASTPORTNAME), String("a"));

    // No maintenance speed: half an hour of emergency maintenance.
    FLIGHTPLANMANAGER()->Clear();
    Var<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
    Var<int32>(CARRIERNUMBER) = 0;
    Var<float>(TRAVELSPEED) = 1200.0f;
    // The time needed is the missing condition divided by this speed, which has no usable result
    // at 0, so a fixed half hour is expected.
    Var<float>(MAINTENANCESPEED) = 0.0f;
    Var<float>(MAINTENANCECONDITION) = 0.1f;
    Add("a", "b", 3 * kHour, 3 * kHour + airborne + 2 * kHalfHour, FlightEntry_t::kRouteFlight);
    EXPECT_EQ(Trace(1, 3 * kHour + 1), (Texts{Line(3 * kHour, 0, 8, kHalfHour)}));

    // A modifier that stops the airplane in flight leaves it at its own speed.
    Var<float>(MAINTENANCECONDITION) = 0.9f;
    // Puts the airplane straight into flight, without plan or takeoff, so that only the movement
    // is tested.
    Var<int32>(SCHEDULESTATE) = 4;
    Var<int32>(SCHEDULESTATECOUNTDOWN) = 50;
    Var<float>(TARGETPORTDISTANCE) = 25.0f;
    // Speed and modifier add up to 0, which would leave the distance unchanged for ever. At its
    // own 10 km a tick two updates take 25 km down to 5.
    Var<float>(TRAVELSPEEDMODIFIER) = -1200.0f;
    AirplaneController::UpdateObject(m_airplane, 1);
    AirplaneController::UpdateObject(m_airplane, 1);
    EXPECT_EQ(Var<float>(TARGETPORTDISTANCE), 5.0f);
}

TEST_F(AirplaneFlightStepTest, OnlyAirplanesOnTheWorldMapFly)
{
    Add("a", "b", kHour, 3 * kHour, FlightEntry_t::kRouteFlight);
    Var<WString>(APPLOCATION) = u"hangar";
    // A countdown that any step would run down. That it is still 5 afterwards shows the airplane
    // was not stepped at all, and not merely kept from taking off.
    Var<int32>(SCHEDULESTATECOUNTDOWN) = 5;
    EXPECT_TRUE(Trace(1, 2 * kHour).empty());
    EXPECT_EQ(Var<int32>(SCHEDULESTATECOUNTDOWN), 5);
    EXPECT_TRUE(m_host.calls.empty());
}
} // namespace airplaneflightsteptest
