// The route objectives: one route's passengers, load and image, the routes led and rented,
// the rent event, their texts and their missing tags.
#include <gtest/gtest.h>

#include <functional>

#include "base/QuestSystem/QuestCodes.h"
#include "game/objectives/RouteCapacity.h"
#include "game/objectives/RouteElimination.h"
#include "game/objectives/RouteImage.h"
#include "game/objectives/RoutePassengers.h"
#include "game/objectives/RouteRentObjective.h"
#include "game/objectives/RouteSupremacy.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Most tests here set up routes in the route manager, give airline 0 an objective and run its
// check by hand. The rent objective is the exception: it has no periodic check and is fulfilled by
// an event.
class RouteObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<RoutePassengers>(kObjRoutePassengers);
        Register<RouteCapacity>(kObjRouteCapacity);
        Register<RouteImage>(kObjRouteImage);
        Register<RouteSupremacy>(kObjRouteSupremacy);
        Register<RouteElimination>(kObjRouteElimination);
        Register<RouteRentObjective>(kObjRouteRentObjective);
    }
    // The reference leads to the route stored for airline 0, so callers set passengers, rank or
    // image on it directly. The rows finish with one reference before they ask for the next route.
    // Being static, it can be called from lambdas that capture nothing.
    static RouteManager::Route_t& Route(const char* start, const char* target, bool rented = true)
    {
        RouteManager::Route_t& route = Rent(0, start, target);
        route.isrented = rented;
        return route;
    }
};

// The order of the arguments is the direction of the route: "bkk" to "fra" and "fra" to "bkk" are
// different routes to the objectives.
std::string Ports(const char* start, const char* target)
{
    return std::string("<startport.st>") + start + "</startport.st>\n<targetport.st>" + target + "</targetport.st>\n";
}

// The suffix is part of the tag name and gives the value's type: "l" for whole numbers, "f" for
// fractions. The player's tag is already included, so callers must not add it again.
std::string Value(const char* suffix, const char* value)
{
    return Player(0) + "<value." + suffix + ">" + value + "</value." + suffix + ">\n";
}

TEST_F(RouteObjectivesTest, EachCheckWritesItsProgressAndReportsItsTarget)
{
    struct Row
    {
        const char* what;
        const char* type;
        std::string inner;
        // This prepares the routes before the objective is given. It may be null, in which case
        // the row runs without any route.
        std::function<void()> world;
        const char* progress;
        float fraction;
        bool fulfilled;
    };
    // For passengers the fraction is count by target, 80 / 100 = 0.8. The load rows fit a full
    // load of 250: 150 passengers are 60 % and 100 are 40 %, which is 0.4 / 0.6 of the target.
    // Without a rented route the passenger text stays empty even with 500 passengers, whereas the
    // image text shows 50 % and its fraction stays 0.
    const Row rows[] = {
        {"passengers, not rented", "routepassengers", Value("l", "100") + Ports("bkk", "fra"),
         [] { Route("bkk", "fra", false).totalpassengers = 500; }, "", 0.0f, false},
        {"passengers short", "routepassengers", Value("l", "100") + Ports("bkk", "fra"),
         [] { Route("bkk", "fra").totalpassengers = 80; }, "80 / 100", 0.8f, false},
        {"passengers of the other direction", "routepassengers", Value("l", "100") + Ports("bkk", "fra"),
         [] { Route("fra", "bkk").totalpassengers = 800; }, "", 0.0f, false},
        {"passengers reached", "routepassengers", Value("l", "100") + Ports("bkk", "fra"),
         [] { Route("bkk", "fra").totalpassengers = 100; }, "100 / 100", 1.0f, true},
        {"load reached", "routecapacity", Value("f", "0.6") + Ports("fra", "jfk"),
         [] { Route("fra", "jfk").passengers = 150; }, "60 / 60 %", 1.0f, true},
        {"load short", "routecapacity", Value("f", "0.6") + Ports("fra", "jfk"),
         [] { Route("fra", "jfk").passengers = 100; }, "40 / 60 %", 0.4f / 0.6f, false},
        {"image, not rented", "routeimage", Value("f", "0.8") + Ports("bkk", "fra"), nullptr, "50 / 80 %", 0.0f,
         false},
        {"image reached", "routeimage", Value("f", "0.5") + Ports("bkk", "fra"),
         [] { Route("bkk", "fra").image = 0.5f; }, "50 / 50 %", 1.0f, true},
        {"routes led", "routesupremacy", Value("l", "2"),
         [] {
             // Of the four routes only this one counts as led: it is rented, ranked first and has
             // passengers. Each of the others misses one of these conditions, which gives 1 / 2.
             RouteManager::Route_t& led = Route("bkk", "fra");
             led.rank = 1;
             led.passengers = 5;
             Route("fra", "bkk").rank = 1; // no passengers: not led
             RouteManager::Route_t& second = Route("fra", "jfk");
             second.rank = 2;
             second.passengers = 5;
             // Rank and passengers would do, but the route is not rented.
             RouteManager::Route_t& given = Route("jfk", "fra", false);
             given.rank = 1;
             given.passengers = 5;
         },
         "1 / 2", 0.5f, false},
        {"routes rented, four of three", "routeelimination", Value("l", "3"),
         [] {
             // This objective asks for few routes, not many: four against a value of 3 is not
             // fulfilled, although the fraction 4 / 3 is above 1. The fraction is thus no measure
             // of success here.
             Route("bkk", "fra");
             Route("fra", "bkk");
             Route("fra", "jfk");
             Route("jfk", "fra");
         },
         "4 / 3", 4.0f / 3.0f, false},
        {"routes rented, two of three", "routeelimination", Value("l", "3"),
         [] {
             // The third route exists but is not rented, so two are counted. That is below 3 and
             // fulfils the objective with a fraction of only 2 / 3.
             Route("bkk", "fra");
             Route("fra", "bkk");
             Route("fra", "jfk", false);
         },
         "2 / 3", 2.0f / 3.0f, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // All rows share one route manager and one recorded winner, so both are reset. Otherwise
        // routes or a win of an earlier row would be taken for this one's.
        ROUTEMANAGER()->m_PlayerRoutes.clear();
        m_objectives.winner = -1;
        Airline(0);
        if (row.world)
            row.world();
        VelmoraObjective* objective = Give(row.type, row.inner);
        ASSERT_NE(objective, nullptr);
        Check(*objective);
        EXPECT_EQ(Progress(*objective), row.progress);
        // This comparison allows the small rounding differences of float division, which 0.4 / 0.6
        // and the thirds need.
        EXPECT_FLOAT_EQ(objective->GetProgressValue(), row.fraction);
        EXPECT_EQ(objective->GetFulfilled(), row.fulfilled);
        // A fulfilled objective names its player, 0, as the winner; an unfulfilled one leaves the
        // -1 set above.
        EXPECT_EQ(m_objectives.winner, row.fulfilled ? 0 : -1);
        EXPECT_TRUE(objective->GetMeetingRoomSwitch());
    }
}

TEST_F(RouteObjectivesTest, ARouteGivenUpKeepsTheLastProgress)
{
    Airline(0);
    Route("bkk", "fra").totalpassengers = 40;
    VelmoraObjective* objective = Give("routepassengers", Value("l", "100") + Ports("bkk", "fra"));
    ASSERT_NE(objective, nullptr);
    // The first check stores 40 / 100, which is the progress that has to survive the second check.
    Check(*objective);
    ROUTEMANAGER()->m_PlayerRoutes[0].front().isrented = false;
    // The count is raised along with giving up the route, so a check that still read it would show
    // 90 / 100 instead of the old 40 / 100.
    ROUTEMANAGER()->m_PlayerRoutes[0].front().totalpassengers = 90;
    Check(*objective);
    EXPECT_EQ(Progress(*objective), "40 / 100");
    EXPECT_FLOAT_EQ(objective->GetProgressValue(), 0.4f);
}

TEST_F(RouteObjectivesTest, AnyAirlineRentingTheDirectionFulfilsTheRentObjective)
{
    Airline(0);
    VelmoraObjective* objective = Give("routerent", Player(0) + Ports("bkk", "fra"));
    ASSERT_NE(objective, nullptr);
    EXPECT_FALSE(objective->GetMeetingRoomSwitch());
    EXPECT_TRUE(objective->GetHandlerName().empty()) << "it has no periodic check";

    // The event is itself a RouteRentObjective, built from the two ports and without a player, so
    // the airline that rents plays no part in the match.
    QUESTSYSTEM()->SendObjectiveEvent(RouteRentObjective("fra", "bkk"));
    EXPECT_FALSE(objective->GetFulfilled()) << "the opposite direction";
    // It is loaded from tags with the very same direction, so the ports alone do not make a match;
    // the event has to be built from ports as above. The objective does not match itself either.
    const std::unique_ptr<Objective> loaded = Make("routerent", Player(0) + Ports("bkk", "fra"));
    EXPECT_FALSE(objective->Check(*loaded)) << "an objective is no rent";
    EXPECT_FALSE(objective->Check(*objective));
    QUESTSYSTEM()->SendObjectiveEvent(RouteRentObjective("bkk", "fra"));
    EXPECT_TRUE(objective->GetFulfilled());
    EXPECT_TRUE(objective->IsFulfilled());
    // Unlike the objectives with a periodic check, this one is only marked as fulfilled: no
    // winner, no meeting request and no message follow from it.
    EXPECT_EQ(m_objectives.meetingRequests, 0) << "never the meeting room";
    EXPECT_EQ(m_objectives.winner, -1) << "no result";
    EXPECT_TRUE(MESSAGESYSTEM()->GetMessages().empty());
}

TEST_F(RouteObjectivesTest, TextsNameTheAirportsAndTheTarget)
{
    Airline(0);
    struct Row
    {
        const char* type;
        std::string inner;
        const char16_t* label;
        const char16_t* text;
    };
    // An airport without a known name, "xyz", appears as its code. 0.595 is shown as 60, so the
    // percentage is rounded; cutting it off would give 59. The same 1000 is written "1.000" for
    // the routes led and "1000" for the routes rented.
    const Row rows[] = {
        {"routepassengers", Value("l", "100") + Ports("bkk", "fra"), u"two", u"Bangkok and Frankfurt"},
        {"routerent", Player(0) + Ports("fra", "xyz"), u"two", u"Frankfurt and xyz"},
        {"routecapacity", Value("f", "0.595") + Ports("bkk", "fra"), u"three", u"Bangkok to Frankfurt: 60"},
        {"routeimage", Value("f", "0.5") + Ports("fra", "bkk"), u"three", u"Frankfurt to Bangkok: 50"},
        {"routesupremacy", Value("l", "1000"), u"one", u"Reach 1.000"},
        {"routeelimination", Value("l", "1000"), u"one", u"Reach 1000"},
    };
    for (const Row& row : rows)
    {
        const std::unique_ptr<Objective> objective = Make(row.type, row.inner);
        ASSERT_NE(objective, nullptr) << row.type;
        // The label is set after loading and decides how many places the text has: "two" joins
        // both airports, "three" adds the target, and "one" takes the target alone.
        objective->m_sText = row.label;
        EXPECT_EQ(objective->GetText(), WString(row.text)) << row.type;
    }
}

TEST_F(RouteObjectivesTest, AMissingTagMakesNoObjective)
{
    Airline(0);
    struct Row
    {
        const char* type;
        std::string inner;
        const char* record;
    };
    // The value of the rented routes is present but as a fraction, "f", where a whole number is
    // read, so it counts as missing. The rent objective has no value and is refused only for its
    // ports.
    const Row rows[] = {
        {"routepassengers", Player(0) + Ports("bkk", "fra"), "Could not load value"},
        {"routecapacity", Value("f", "0.5") + "<targetport.st>fra</targetport.st>\n", "Could not load startport"},
        {"routeimage", Value("f", "0.5") + "<startport.st>bkk</startport.st>\n", "Could not load targetport"},
        {"routesupremacy", Player(0), "Could not load value"},
        {"routeelimination", Value("f", "1"), "Could not load value"},
        {"routerent", Player(0) + "<targetport.st>fra</targetport.st>\n",
         "DepositCheck - Could not load startport parameter"},
        {"routerent", Player(0) + "<startport.st>bkk</startport.st>\n",
         "DepositCheck - Could not load targetport parameter"},
    };
    for (const Row& row : rows)
    {
        // Declared inside the loop and before Make, it exists while this row's objective is loaded
        // and its record is written.
        questtest::LogRecords records;
        EXPECT_EQ(Make(row.type, row.inner), nullptr) << row.type << row.inner;
        EXPECT_TRUE(records.Contains(row.record)) << row.type << row.inner;
    }
}
} // namespace
