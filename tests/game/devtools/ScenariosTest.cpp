// The test flights of Ctrl+2 and Ctrl+4 on the airline tests' flight clock, with the ports
// eze, jfk and drw, an airline of player 0 and its airplane.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/RouteManager.h"
#include "game/devtools/TestImpl.h"
#include "game/users/UserManager.h"
#include "tests/game/airline/FlightTestClock.h"

namespace
{
using Texts = std::vector<std::string>;

// The list outlives each test because the console callback is a free function and cannot reach a
// fixture. SetUp therefore empties it.
Texts& ScenarioConsole()
{
    static Texts lines;
    return lines;
}
void AddScenarioConsole(const WString& line)
{
    ScenarioConsole().push_back(std::string(ToNarrow(line)));
}

// SetUp builds the world in the order the commands need it: clock, ports, airplane, avatar, then
// the avatar's actor list and one route. The tests change one of these at a time and compare the
// airplane's plan as text.
class FlightScenarios : public testing::Test
{
protected:
    void SetUp() override
    {
        airlinetest::StartFlightClock();
        // 250000 ticks ahead lie within the plans' horizon of 35 days.
        CALENDARLOGIC()->SetTicksPerMinute(100);
        // This is the present the key commands plan from: 5000 plus the 250000 ticks of Ctrl+2
        // gives the departure 255000 expected below. At 100 ticks a minute the distance is 2500
        // minutes, under two days.
        AITIME()->SetCount(5000);
        // Latitude and longitude.
        const std::pair<const char16_t*, NiPoint3> ports[] = {{u"eze", NiPoint3(-34.82f, -58.54f, 0.0f)},
                                                              {u"jfk", NiPoint3(40.64f, -73.78f, 0.0f)},
                                                              {u"drw", NiPoint3(-12.41f, 130.88f, 0.0f)}};
        for (const auto& [name, at] : ports)
            if (!m_without.count(std::u16string(name)))
                AddAirlineTestObject(
                    [&at](GameObject& o)
                    {
                        o.AddVariable<bool>("port", true);
                        o.AddVariable<NiPoint3>("globeposition", at);
                    },
                    name);
        // The crate carries the airplane variable with the value false, so a search that only asks
        // whether the variable exists would pick it by mistake.
        m_crate =
            AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("airplane", false); }, u"crate");
        m_airplane = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", 0);
                // The plan starts empty, which lets the refusal tests compare with an empty list.
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<String>("lastportname", String("eze"));
                o.AddVariable<float>("travelspeed", 800.0f);
                o.AddVariable<uint16>("periodicschedule", 0);
            },
            u"airplane");
        m_avatar = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<int32>("playernumber", 0);
                o.AddVariable<int32>("lastcarriernumber", 0);
                o.AddVariable<bool>("actorowner", true);
                o.AddVariable<STDvector<uint32>>("useractorlist", {});
            },
            u"avatar");
        // A gone object and one that is no airplane before the airplane.
        Owned() = {9999, m_crate->GetId(), m_airplane->GetId()};
        // One default route is enough for Ctrl+2 to plan; the test without routes clears it again.
        ROUTEMANAGER()->GetPlayerRoutes(m_avatar).push_back(RouteManager::Route_t());
        ERROR()->SetConsoleListener(
            NewCallback<FunctionCallback1Param<void, const WString&>>(&AddScenarioConsole));
        // Cleared last, so that neither lines of earlier tests nor those written during the setup
        // count towards the single line UnknownPort expects.
        ScenarioConsole().clear();
    }
    void TearDown() override
    {
        // Detached first, so nothing reported during the teardown lands in the list; the flight
        // clock stops last, after the test environment is gone.
        ERROR()->SetConsoleListener(nullptr);
        TestImpl::Instance()->Destroy();
        airlinetest::StopFlightClock();
    }
    // Returns a reference, so an assignment in a test replaces the list held by the avatar itself.
    STDvector<uint32>& Owned() { return m_avatar->GetVariable<STDvector<uint32>>(USERACTORLIST); }
    int64 Duration(const char* start, const char* target) const
    {
        return AirplaneController::CalcFlightDuration(m_airplane, start, false, target);
    }
    static std::string Describe(const FlightEntry_t& f)
    {
        return std::string(f.m_sStartPort.c_str()) + "->" + f.m_sTargetPort.c_str() + " " +
               std::to_string(f.m_iDeparture) + "-" + std::to_string(f.m_iArrival) + " type " +
               std::to_string(f.m_iType);
    }
    Texts Plan() const { return airlinetest::DescribeFlights(m_airplane); }
    // Calls the command directly with an empty event; key bindings and modifiers play no part
    // here.
    static void Press(bool (TestImpl::*command)(const EventData&))
    {
        (TestImpl::Instance()->*command)(EventData{});
    }

    // Ports to leave out of the network. SetUp reads it, so a derived fixture has to fill it
    // before calling the base SetUp.
    std::set<std::u16string> m_without;
    GameObjectPtr m_crate, m_airplane, m_avatar;
};

// A flight set as the scenarios set theirs: on the half-hour grid, departure rounded up.
std::string Expected(const char* start, const char* target, int64 departure, int64 arrival)
{
    FlightEntry_t entry;
    // The expected times pass through the same rounding as the planned ones, so callers hand in
    // raw ticks and the text shows what the entry stored.
    entry.Set(start, target, departure, arrival, 1, false);
    return std::string(start) + "->" + target + " " + std::to_string(entry.m_iDeparture) + "-" +
           std::to_string(entry.m_iArrival) + " type 1";
}

// Ctrl+2: the outbound flight 250000 ticks from now, the return flight ending its own
// duration and 500 ticks before the outbound one's departure less the outbound duration.
TEST_F(FlightScenarios, TheFunctionalityFlightsLieAroundAPointAhead)
{
    const int64 d1 = Duration("eze", "jfk");
    const int64 d2 = Duration("jfk", "eze");
    // With a duration of zero the comparisons below would hold without proving anything.
    ASSERT_GT(d1, 0);
    const STDvector<FlightEntry_t> flights = TestImpl::FunctionalityTestFlights(m_airplane, 1000);
    ASSERT_EQ(flights.size(), 2u);
    const int64 start = 1000 + 250000;
    EXPECT_EQ(Describe(flights[0]), Expected("eze", "jfk", start, start + d1));
    // For equal durations the raw return flight lands at 250500, 500 ticks before the outbound
    // start of 251000. It leaves earlier but stands second in the list.
    const int64 back = start - d1 - 500;
    EXPECT_EQ(Describe(flights[1]), Expected("jfk", "eze", back, back + d2));
}

// Ctrl+4: 250 rounds from now, every flight set to leave 10 ticks after the one before lands.
TEST_F(FlightScenarios, TheRoundTripsFollowEachOtherByTheTurnaround)
{
    const STDvector<FlightEntry_t> flights = TestImpl::RoundTripTestFlights(m_airplane, 1000);
    ASSERT_EQ(flights.size(), 500u);
    const int64 out = Duration("eze", "drw");
    const int64 back = Duration("drw", "eze");
    ASSERT_GT(out, 0);
    int64 start = 1000;
    for (std::size_t i = 0; i < flights.size(); ++i)
    {
        SCOPED_TRACE(i);
        const bool outbound = i % 2 == 0;
        const int64 duration = outbound ? out : back;
        ASSERT_EQ(Describe(flights[i]), outbound ? Expected("eze", "drw", start, start + duration)
                                                 : Expected("drw", "eze", start, start + duration));
        // Advances by raw ticks, not by the rounded times of the entry, so rounding does not add
        // up over the rounds. With a duration of 6000 the second flight would start from 7010.
        start += duration + 10;
    }
}

// The keys put their flights into the first airplane's plan; without an airplane, without
// routes for Ctrl+2 or with a port the network does not know they change nothing.
TEST_F(FlightScenarios, TheKeysPlanTheFirstAirplaneOnly)
{
    const Texts empty;
    // Only an id without an object and the crate are left.
    Owned() = {9999, m_crate->GetId()};
    Press(&TestImpl::ToggleQV2FunctionalityTest);
    Press(&TestImpl::ToggleQV2RoundTripTest);
    EXPECT_EQ(Plan(), empty) << "no airplane among the actors";

    Owned() = {9999, m_crate->GetId(), m_airplane->GetId()};
    ROUTEMANAGER()->GetPlayerRoutes(m_avatar).clear();
    Press(&TestImpl::ToggleQV2FunctionalityTest);
    EXPECT_EQ(Plan(), empty) << "no routes";

    ROUTEMANAGER()->GetPlayerRoutes(m_avatar).push_back(RouteManager::Route_t());
    Press(&TestImpl::ToggleQV2FunctionalityTest);
    const Texts planned = Plan();
    // The first 16 characters are "eze->jfk 255000-", the ports and the departure; arrival and
    // type stay open.
    const std::string outbound =
        Expected("eze", "jfk", 255000, 255000 + Duration("eze", "jfk")).substr(0, 16);
    EXPECT_NE(std::find_if(planned.begin(), planned.end(),
                           [&outbound](const std::string& line)
                           { return line.find(outbound) != std::string::npos; }),
              planned.end())
        << testing::PrintToString(planned) << " lacks " << outbound;

    // The airplane stays in the actor list, so only this flag can stop the command. The plan is
    // already filled, so an added flight and a cleared plan would both show.
    m_avatar->GetVariable<bool>(ACTOROWNER) = false;
    Press(&TestImpl::ToggleQV2RoundTripTest);
    EXPECT_EQ(Plan(), planned) << "an avatar that owns nothing";
}

class UnknownPort : public FlightScenarios
{
protected:
    void SetUp() override
    {
        // Must precede the base SetUp, which creates the ports.
        m_without = {u"drw"};
        FlightScenarios::SetUp();
    }
};

TEST_F(UnknownPort, RoundTripsToAPortTheNetworkLacksAreRefused)
{
    Press(&TestImpl::ToggleQV2RoundTripTest);
    EXPECT_EQ(Plan(), Texts());
    // One line for the whole series, not one per flight; the assertion also guards the index
    // below.
    ASSERT_EQ(ScenarioConsole().size(), 1u);
    EXPECT_NE(ScenarioConsole()[0].find("TestImpl: no test flights between eze and drw"), std::string::npos)
        << ScenarioConsole()[0];
}
} // namespace
