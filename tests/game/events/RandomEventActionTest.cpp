// The events' actions as their files define them: what loads and what is refused, and each
// action's effect on airplanes, airports, accounts and routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "tests/game/events/RandomEventFixture.h"

namespace
{
// Writes small .act files, loads them through the controller and runs the resulting actions on
// objects to check the numbers they leave behind. Files have to be written before LoadEvents,
// which reads the data and fills the registries. Afterwards ActionOf looks an action up by its
// file name, compares its kind and returns it as its concrete type, ready for Execute or
// GetEffect. The calendar's ticks per minute are shared state: delays depend on the rate in force
// when the files are read, so a test sets it before loading.
class ActionTest : public eventtest::RandomEventFixture
{
protected:
    // The kind is compared before the cast because static_cast checks nothing at run time; Kind
    // and the kind number passed in must therefore belong together. An unknown name and a wrong
    // kind both give null, so one EXPECT_TRUE on the result covers the two.
    template <class Kind> static Kind* ActionOf(const char* name, int32 kind)
    {
        RandomEventController::Action* action = RandomEventController::FindAction(name);
        if (!action || action->GetKind() != kind)
            return nullptr;
        return static_cast<Kind*>(action);
    }
    // The delay action works from the sum of speed and modifier and from the distance left to fly,
    // so all three are set. The names given here are the ones later read through keys such as
    // TRAVELSPEEDMODIFIER.
    static GameObjectPtr Flying(float speed, float modifier, float distance)
    {
        const GameObjectPtr airplane = AddAirplane(0);
        airplane->AddVariable<float>("travelspeed", speed);
        airplane->AddVariable<float>("travelspeedmodifier", modifier);
        airplane->AddVariable<float>("targetportdistance", distance);
        return airplane;
    }
};

TEST_F(ActionTest, FilesLoadByTheirTypeAndBadOnesAreLoggedAndSkipped)
{
    // The capitals in FlightDelay do not matter; it loads as the same type as the flightdelay
    // files of the next test.
    WriteAction("delay", "<type.st>FlightDelay</type.st>\n<minutes.l>120</minutes.l>\n");
    WriteAction("food", "<type.st>flightsatisfaction</type.st>\n<value.f>-0.2</value.f>\n"
                        "<classification.st>Food</classification.st>\n");
    WriteAction("luggage", "<type.st>flightsatisfaction</type.st>\n<value.f>-0.2</value.f>\n"
                           "<classification.st>luggage</classification.st>\n");
    WriteAction("notype", "<minutes.l>5</minutes.l>\n");
    WriteAction("teleport", "<type.st>teleport</type.st>\n");
    WriteAction("novalue", "<type.st>maintenance</type.st>\n");
    // A value that is present but not a number is refused just like a missing one.
    WriteAction("nanvalue", "<type.st>maintenance</type.st>\n<value.f>nan</value.f>\n");
    // Goes through Write and not WriteAction. The same text loads as "image" on the next line, so
    // only the wrapping that WriteAction gives makes the difference.
    Write("data/events/action/noroot.act", "<type.st>routeimage</type.st>\n");
    WriteAction("image", "<type.st>routeimage</type.st>\n");
    LoadEvents();

    EXPECT_TRUE(ActionOf<RandomEventController::FlightDirectAction>("delay", RandomEventController::kFlightDirectAction));
    EXPECT_TRUE(ActionOf<RandomEventController::RouteAction>("image", RandomEventController::kRouteAction));
    auto* food = ActionOf<RandomEventController::FlightEndAction>("food", RandomEventController::kFlightEndAction);
    ASSERT_TRUE(food);
    // Starts at a value that is not expected, so a GetEffect that wrote nothing would fail the
    // check below.
    int32 classification = -1;
    float value = 0.0f;
    food->GetEffect(classification, value);
    EXPECT_EQ(classification, 2);
    EXPECT_FLOAT_EQ(value, -0.2f);

    for (const char* bad : {"luggage", "notype", "teleport", "novalue", "nanvalue", "noroot"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(RandomEventController::FindAction(bad));
        // The message names the file by its path under init with backslashes, although it was
        // written below data/events/action.
        EXPECT_TRUE(Logged("could not load Prerequisite 'init\\events\\action\\" + std::string(bad) + ".act'"));
    }
    EXPECT_TRUE(Logged("unknown satisfaction classification 'luggage' @ file init\\events\\action\\luggage.act"));
}

TEST_F(ActionTest, AirplaneActionsDelaySlowAndWearWithinTheirBounds)
{
    CALENDARLOGIC()->SetTicksPerMinute(2);
    WriteAction("delay120", "<type.st>flightdelay</type.st>\n<minutes.l>120</minutes.l>\n");
    WriteAction("delay30", "<type.st>flightdelay</type.st>\n<minutes.l>30</minutes.l>\n");
    WriteAction("wear", "<type.st>maintenance</type.st>\n<value.f>-0.3</value.f>\n");
    WriteAction("repair", "<type.st>maintenance</type.st>\n<value.f>0.5</value.f>\n");
    WriteAction("late", "<type.st>flightstartdelay</type.st>\n<minutes.l>30</minutes.l>\n");
    LoadEvents();
    // Ticks are fixed when the file is read.
    CALENDARLOGIC()->SetTicksPerMinute(100);

    struct DelayCase
    {
        const char* action;
        float speed, modifier, distance, expected;
    };
    // The delay lengthens the leg and the speed drops to match. For delay30 the hour becomes 1.5
    // hours, 900 km in that time is a speed of 600, and so the modifier is -300.
    for (const DelayCase& c : {
             // 900 km at 900 takes an hour; three hours would be -600, but never below half speed.
             DelayCase{"delay120", 900.0f, 0.0f, 900.0f, -450.0f},
             DelayCase{"delay30", 900.0f, 0.0f, 900.0f, -300.0f},
             // Without a leg or a forward speed the modifier stays.
             DelayCase{"delay30", 0.0f, 0.0f, 900.0f, 0.0f},
             DelayCase{"delay30", 500.0f, -600.0f, 900.0f, -600.0f},
             DelayCase{"delay30", 900.0f, -100.0f, 0.0f, -100.0f},
         })
    {
        SCOPED_TRACE(std::string(c.action) + " at " + std::to_string(c.speed + c.modifier));
        // A new airplane for each case, because Execute changes the modifier in place.
        const GameObjectPtr airplane = Flying(c.speed, c.modifier, c.distance);
        ActionOf<RandomEventController::FlightDirectAction>(c.action, RandomEventController::kFlightDirectAction)
            ->Execute(airplane);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(TRAVELSPEEDMODIFIER), c.expected);
    }

    struct WearCase
    {
        const char* action;
        float condition, expected;
    };
    // 0.2 - 0.3 is held at 0 and 0.8 + 0.5 at 1, while 0.8 - 0.3 gives a plain 0.5.
    for (const WearCase& c : {WearCase{"wear", 0.2f, 0.0f}, WearCase{"wear", 0.8f, 0.5f}, WearCase{"repair", 0.8f, 1.0f}})
    {
        SCOPED_TRACE(std::string(c.action) + " on " + std::to_string(c.condition));
        const GameObjectPtr airplane = AddAirplane(0);
        airplane->AddVariable<float>("maintenancecondition", c.condition);
        ActionOf<RandomEventController::FlightDirectAction>(c.action, RandomEventController::kFlightDirectAction)
            ->Execute(airplane);
        EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), c.expected);
    }

    const GameObjectPtr boarding = AddAirplane(0);
    boarding->AddVariable<int32>("flightstartdelay", 10);
    auto* late = ActionOf<RandomEventController::FlightStartAction>("late", RandomEventController::kFlightStartAction);
    ASSERT_TRUE(late);
    late->Execute(boarding);
    // 30 minutes at 2 ticks each are 60, added to the 10 already there. Converted at the later
    // rate of 100 they would have been 3000.
    EXPECT_EQ(boarding->GetVariable<int32>(FLIGHTSTARTDELAY), 70);
}

// A delay is cut to a week when its file is read, said once, and strikes add up to a week at
// most, in 64 bits: a fog of 21,474,836 minutes no longer overflows at its second strike, nor
// a week of ticks at a rate whose week passes the 32-bit range.
TEST_F(ActionTest, DelaysAreCutToAWeekAndAddUpWithoutOverflow)
{
    // At 100 ticks a minute this is 2,147,483,600 ticks, only 47 below the 32-bit limit, so uncut
    // it would fit once but not twice.
    WriteAction("fog", "<type.st>airportdelay</type.st>\n<minutes.l>21474836</minutes.l>\n");
    WriteAction("early", "<type.st>airportdelay</type.st>\n<minutes.l>-5</minutes.l>\n");
    WriteAction("boarding", "<type.st>flightstartdelay</type.st>\n<minutes.l>99999999</minutes.l>\n");
    WriteAction("engine", "<type.st>flightdelay</type.st>\n<minutes.l>2147483647</minutes.l>\n");
    const int32 week = RandomEventController::kMostEventMinutes;
    // Seven days of 1440 minutes. The messages checked below spell out 10080, so the constant and
    // that text have to agree.
    ASSERT_EQ(week, 10080);
    // At 100 a week is 1,008,000 ticks and fits in 32 bits. At 1,000,000 it is 10,080,000,000, so
    // there the sum has to stop at the type's limit, 2,147,483,647.
    for (const int64 rate : {int64(100), int64(1000000)})
    {
        SCOPED_TRACE(rate);
        CALENDARLOGIC()->SetTicksPerMinute(rate);
        // LoadEvents clears the log before the controller starts, so the messages found below come
        // from this round and not from the one before.
        LoadEvents();
        for (const auto& [file, minutes] :
             {std::pair{"fog", "21474836"}, std::pair{"early", "-5"}, std::pair{"boarding", "99999999"},
              std::pair{"engine", "2147483647"}})
            EXPECT_TRUE(Logged("\"init\\events\\action\\" + std::string(file) +
                               ".act\": minutes = " + minutes + " lies outside 0 to 10080; " +
                               (minutes[0] == '-' ? "0" : "10080") + " is used"))
                << file;
        // The 64-bit rate makes the product 64-bit as well; it is cut to the int32 limit before
        // the cast narrows it.
        const int32 most = int32(std::min<int64>(week * rate, std::numeric_limits<int32>::max()));

        GameObjectPtr port;
        ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &port));
        // A reference into the port's variable, so the checks below see what Execute writes. It is
        // set to 0 to give both rounds the same starting point.
        int32& delay = port->GetVariable<int32>(PORTDEPARTUREDELAYUSER2);
        delay = 0;
        auto* fog =
            ActionOf<RandomEventController::AirportAction>("fog", RandomEventController::kAirportAction);
        auto* early =
            ActionOf<RandomEventController::AirportAction>("early", RandomEventController::kAirportAction);
        ASSERT_TRUE(fog && early);
        // Minutes of -5 were cut to 0 on reading, so this strike must not shorten a delay.
        early->Execute(port, PORTDEPARTUREDELAYUSER2);
        EXPECT_EQ(delay, 0);
        for (int strike = 0; strike < 3; ++strike)
            fog->Execute(port, PORTDEPARTUREDELAYUSER2);
        // The first strike already brings a full week; the second and third must leave it there.
        EXPECT_EQ(delay, most);

        const GameObjectPtr airplane = AddAirplane(0);
        // The 10 ticks already waiting count towards the week, so the result is the limit itself
        // and not 10 more.
        airplane->AddVariable<int32>("flightstartdelay", 10);
        auto* boarding = ActionOf<RandomEventController::FlightStartAction>(
            "boarding", RandomEventController::kFlightStartAction);
        ASSERT_TRUE(boarding);
        boarding->Execute(airplane);
        boarding->Execute(airplane);
        EXPECT_EQ(airplane->GetVariable<int32>(FLIGHTSTARTDELAY), most);
    }
}

TEST_F(ActionTest, AirportAccountAndRouteActionsStrikeTheirTargets)
{
    CALENDARLOGIC()->SetTicksPerMinute(2);
    WriteAction("closed", "<type.st>airportdelay</type.st>\n<minutes.l>45</minutes.l>\n");
    WriteAction("hacked", "<type.st>accounthacked</type.st>\n<value.l>5000</value.l>\n");
    WriteAction("hackedneg", "<type.st>accounthacked</type.st>\n<value.l>-5000</value.l>\n");
    WriteAction("image", "<type.st>routeimage</type.st>\n");
    LoadEvents();

    GameObjectPtr port;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &port));
    const int32 before = port->GetVariable<int32>(PORTDEPARTUREDELAYUSER2);
    auto* closed = ActionOf<RandomEventController::AirportAction>("closed", RandomEventController::kAirportAction);
    ASSERT_TRUE(closed);
    closed->Execute(port, PORTDEPARTUREDELAYUSER2);
    // 45 minutes at 2 ticks each, added to whatever delay the port had before.
    EXPECT_EQ(port->GetVariable<int32>(PORTDEPARTUREDELAYUSER2), before + 90);
    // An object without that airline's delay is left alone.
    const GameObjectPtr bare = AddObject(GameObject::New(u"bare", u"test", false));
    closed->Execute(bare, PORTDEPARTUREDELAYUSER2);
    // Execute must not create the variable either; reading it with GetVariable would not show
    // that.
    EXPECT_FALSE(bare->HasVariable<int32>(PORTDEPARTUREDELAYUSER2));

    const GameObjectPtr victim = AddAirline(0);
    AddAirline(1);
    // Either sign takes the sum; a saboteur gains it, outside the players nobody does.
    struct HackCase
    {
        const char* action;
        int32 saboteur;
        // Running totals and not amounts per case: the victim loses 5000 each time, down to
        // -20000, while the saboteur stops at 10000 because -1 and 4 are no players.
        int64 victimLoss, saboteurGain;
    };
    for (const HackCase& c : {HackCase{"hacked", 1, -5000, 5000}, HackCase{"hackedneg", 1, -10000, 10000},
                              HackCase{"hacked", -1, -15000, 10000}, HackCase{"hacked", 4, -20000, 10000}})
    {
        SCOPED_TRACE(std::string(c.action) + " by " + std::to_string(c.saboteur));
        ActionOf<RandomEventController::MagnateAction>(c.action, RandomEventController::kMagnateAction)
            ->Execute(victim, c.saboteur);
        EXPECT_EQ(Booked(0, "sabotage"), c.victimLoss);
        EXPECT_EQ(Booked(1, "misc"), c.saboteurGain);
    }

    RouteManager::Route_t& rented = Rent(0, "bkk", "fra");
    rented.image = 0.5f;
    auto* image = ActionOf<RandomEventController::RouteAction>("image", RandomEventController::kRouteAction);
    ASSERT_TRUE(image);
    // 0.5 + 0.3 gives 0.8. The next call would reach 1.6 and is held at 1.
    image->Execute(victim, "bkk", "fra", 0.3f, 1);
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->image, 0.8f);
    image->Execute(victim, "bkk", "fra", 0.8f, 1);
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->image, 1.0f);
    // A NaN has to be dropped before the sum, because once stored it would turn each later sum
    // into NaN too.
    image->Execute(victim, "bkk", "fra", std::nanf(""), 1);
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->image, 1.0f);
    // With the rent ended the route is left alone; otherwise -0.5 would bring the image down to
    // 0.5.
    ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->isrented = false;
    image->Execute(victim, "bkk", "fra", -0.5f, 1);
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->image, 1.0f);
}
} // namespace
