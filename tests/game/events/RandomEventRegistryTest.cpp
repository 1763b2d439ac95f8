// The random events' registries as the controller's start fills them from a data folder, the
// countermeasures' files and their tests, and booking, cancelling and the daily upkeep.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/events/RandomEventFixture.h"

namespace
{
// Checks how the controller's start sorts events and countermeasures into its static registries,
// and what prevention tests, booking, cancelling and daily upkeep then do with them. Files are
// written first, then LoadEvents reads them and calls Initialize, after which the static Find and
// Get functions show the result. Money is followed through the "sabotage" account and bookings
// through a list of names on the airline's avatar. InjectDraws sets the random numbers ahead, so
// outcomes that hang on chance are fixed. The second fixture starts from the project's own data
// folder and checks that the names its events list can be found.
class RegistryTest : public eventtest::RandomEventFixture
{
protected:
    // The flags are mixed so that each rule has an event to show it: hack has both triggers and
    // lands in two registries, campaign is marketing as well as player triggered, and mystery has
    // no type.
    void WriteSampleEvents() const
    {
        WriteEvent("engine", "eventtype = flightevent\nrandomtriggered = 1\nprobability = 0.5\n");
        WriteEvent("fog", "eventtype = airportevent\nrandomtriggered = 1\n");
        WriteEvent("hack", "eventtype = magnateevent\nrandomtriggered = 1\nplayertriggered = 1\n");
        WriteEvent("campaign", "eventtype = routeevent\nplayertriggered = 1\nmarketing = 1\n");
        WriteEvent("mystery", "randomtriggered = 1\n");
        WriteEvent("strike", "eventtype = airportevent\nplayertriggered = 1\n");
    }
    void WriteSampleCountermeasures() const
    {
        WriteCountermeasure("guard", "kind = security\nprice = 1000\nmaintenance = 100\nmaintenancetype = perairplane\n"
                                     "basechancemultiplier = 0.25\n");
        // Both keys: a countermeasure test, the variable's name is not used.
        WriteCountermeasure("both", "kind = Security\nprice = 2000\nmaintenance = 50\nmaintenancetype = global\n"
                                    "basechancemultiplier = 1\nbasechancemultiplierhashkeyname = satisfaction\n");
        WriteCountermeasure("lawyer", "kind = special\nprice = 500\nmaintenance = 10\nmaintenancetype = perairplane\n"
                                      "basechancemultiplierhashkeyname = image\n");
        // Neither multiplier key is given. The file still becomes a countermeasure that can be
        // booked, but no prerequisite is made from it.
        WriteCountermeasure("broken", "kind = special\nprice = 1\n");
    }
    // Keeps the list's order, so the comparisons check the order as well as the names.
    static std::vector<std::string> Names(const RandomEventController::EventList& list)
    {
        std::vector<std::string> names;
        for (const GameObjectPtr& event : list)
            names.push_back(std::string(ToNarrow(event->GetName())));
        return names;
    }
    // Costs are negative and add up over a test, so the expected values are totals.
    int64 Sabotage(int32 player) const { return Booked(player, "sabotage"); }
    // Returns a reference, so a test can assign the list directly and skip the booking with its
    // price. The avatar must already have the variable, which AddBookingAirline sees to.
    static STDvector<String>& BookedOf(const GameObjectPtr& avatar)
    {
        return avatar->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES);
    }
};

TEST_F(RegistryTest, EventsFillTheRandomRegistryByTypeAndOneListEach)
{
    WriteSampleEvents();
    LoadEvents();

    std::vector<std::string> random;
    // Nothing is sorted here: the expected list relies on the registry itself running by type and
    // then by name.
    for (const auto& [type, events] : RandomEventController::GetRandomEvents())
        for (const auto& [name, event] : events)
            random.push_back(std::string(type) + ":" + std::string(ToNarrow(name)));
    // An event without a type is kept under the empty type, and logged.
    EXPECT_EQ(random, (std::vector<std::string>{":mystery", "airportevent:fog", "flightevent:engine",
                                                "magnateevent:hack"}));
    EXPECT_TRUE(Logged("invalid event 'mystery'!"));
    // Marketing wins over sabotage; both lists keep the data's order.
    EXPECT_EQ(Names(RandomEventController::GetPlayerEvents()), (std::vector<std::string>{"hack", "strike"}));
    EXPECT_EQ(Names(RandomEventController::GetMarketingEvents()), (std::vector<std::string>{"campaign"}));
    // This list takes all six events, whatever their triggers and even without a type.
    EXPECT_EQ(Names(RandomEventController::GetLoadedEvents()),
              (std::vector<std::string>{"campaign", "engine", "fog", "hack", "mystery", "strike"}));

    EXPECT_TRUE(RandomEventController::FindRandomEvent(u"hack"));
    // strike is only player triggered, so the random lookup must not find it.
    EXPECT_FALSE(RandomEventController::FindRandomEvent(u"strike"));
    EXPECT_TRUE(RandomEventController::FindPlayerEvent(u"strike"));
    EXPECT_FALSE(RandomEventController::FindPlayerEvent(u"campaign"));
    EXPECT_FALSE(RandomEventController::FindPlayerEvent(u"Strike"));
    EXPECT_TRUE(RandomEventController::FindMarketingEvent(u"campaign"));

    // Asking for a type enters it empty; a second start begins from empty registries.
    EXPECT_TRUE(RandomEventController::GetRandomEventsOfType("routeevent").empty());
    // The four types from the files, the empty one included, and routeevent, which the line above
    // has just entered.
    EXPECT_EQ(RandomEventController::GetRandomEvents().size(), 5u);
    EXPECT_TRUE(m_controller.Initialize());
    EXPECT_EQ(RandomEventController::GetRandomEvents().size(), 4u);
    m_controller.Shutdown();
    EXPECT_TRUE(RandomEventController::GetRandomEvents().empty());
    EXPECT_TRUE(RandomEventController::GetLoadedEvents().empty());
}

TEST_F(RegistryTest, CountermeasureFilesMakeTheirTestsAndAFileWithNeitherKeyIsLogged)
{
    WriteSampleCountermeasures();
    LoadEvents();

    std::vector<std::string> countermeasures;
    for (const auto& [name, object] : RandomEventController::GetCountermeasures())
        countermeasures.push_back(std::string(name));
    EXPECT_EQ(countermeasures, (std::vector<std::string>{"both", "broken", "guard", "lawyer"}));
    EXPECT_TRUE(RandomEventController::FindPrerequisite("guard"));
    EXPECT_TRUE(RandomEventController::FindPrerequisite("both"));
    EXPECT_TRUE(RandomEventController::FindPrerequisite("lawyer"));
    EXPECT_FALSE(RandomEventController::FindPrerequisite("broken"));
    EXPECT_TRUE(Logged("could not load Prerequisite 'init\\events\\countermeasure\\broken.ini'"));

    const GameObjectPtr avatar = AddBookingAirline(0);
    // The airplane belongs to player 0, and through that the test finds the airline whose booked
    // list counts.
    const GameObjectPtr airplane = AddAirplane(0);
    // Not booked: no test, nothing prevented.
    bool active = false;
    EXPECT_FALSE(RandomEventController::FindPrerequisite("guard")->Test(airplane, 0.8f, &active));
    EXPECT_FALSE(active);

    BookedOf(avatar) = {"guard", "both", "lawyer"};
    // 0.25 makes a chance of 0.8 one of 0.6: the draw decides against the reduced chance.
    struct Case
    {
        const char* name;
        uint32 draw;
        bool prevented;
        // Tells that a booked chance test was made, whether or not it prevented the event; guard
        // sets it in both of its cases.
        bool active;
    };
    // A draw is taken as a fraction of the largest 32-bit number. 0.59 lies under the remaining
    // chance of 0.6, so the event happens; 0.61 lies above it and the event is prevented.
    const uint32 below = uint32(0.59 * 4294967295.0), above = uint32(0.61 * 4294967295.0);
    for (const Case& c : {Case{"guard", below, false, true}, Case{"guard", above, true, true},
                          // 1 or more blocks every draw but exactly 0.
                          Case{"both", 1u, true, true}, Case{"both", 0u, false, true},
                          // A value-compare test never prevents and draws nothing.
                          Case{"lawyer", 0u, false, false}})
    {
        SCOPED_TRACE(c.name);
        // Replaces the generator's whole state, so the number each case wants is the next one
        // drawn, whatever was drawn before.
        eventtest::InjectDraws({c.draw});
        // Reset for each case: the lawyer's test leaves the flag untouched or false, and a true
        // left over from "both" would hide which.
        active = false;
        EXPECT_EQ(RandomEventController::FindPrerequisite(c.name)->Test(airplane, 0.8f, &active), c.prevented);
        EXPECT_EQ(active, c.active);
    }
    // The avatar itself is a target too; an object without an airline is not.
    eventtest::InjectDraws({above});
    EXPECT_TRUE(RandomEventController::FindPrerequisite("guard")->Test(avatar, 0.8f, &active));
    // Player 3 has no avatar in this test, so there is no booked list to look in.
    EXPECT_FALSE(RandomEventController::FindPrerequisite("guard")->Test(AddAirplane(3), 0.8f, &active));
}

TEST_F(RegistryTest, BookingKeepsOnePerKindWithoutRefundAndTwiceIsFree)
{
    WriteSampleCountermeasures();
    LoadEvents();
    const GameObjectPtr avatar = AddBookingAirline(0);

    EXPECT_TRUE(RandomEventController::BookCountermeasure(0, "guard"));
    EXPECT_EQ(Sabotage(0), -1000);
    // Booking again what is already booked reports success but charges nothing.
    EXPECT_TRUE(RandomEventController::BookCountermeasure(0, "guard"));
    EXPECT_EQ(Sabotage(0), -1000);
    // The same kind in other letters: the first goes, its price stays paid.
    EXPECT_TRUE(RandomEventController::BookCountermeasure(0, "both"));
    // 1000 for guard and 2000 for both; a refund for the replaced guard would leave -2000.
    EXPECT_EQ(Sabotage(0), -3000);
    EXPECT_EQ(BookedOf(avatar), (STDvector<String>{"both"}));
    // "special" stands alone.
    EXPECT_TRUE(RandomEventController::BookCountermeasure(0, "lawyer"));
    // Has the same kind as lawyer, yet neither pushes the other out.
    EXPECT_TRUE(RandomEventController::BookCountermeasure(0, "broken"));
    EXPECT_EQ(BookedOf(avatar), (STDvector<String>{"both", "lawyer", "broken"}));
    EXPECT_TRUE(RandomEventController::IsCountermeasureBooked(0, "lawyer"));

    RandomEventController::CancelCountermeasure(0, "lawyer");
    // Cancelling a name that is not booked changes nothing.
    RandomEventController::CancelCountermeasure(0, "unknown");
    EXPECT_EQ(BookedOf(avatar), (STDvector<String>{"both", "broken"}));
    // 3000 + 500 + 1: cancelling the lawyer gives nothing back.
    EXPECT_EQ(Sabotage(0), -3501);

    // Refusals: an unknown name, an airline without sabotage, without a list, without an avatar.
    EXPECT_FALSE(RandomEventController::BookCountermeasure(0, "unknown"));
    AddBookingAirline(1)->AddVariable<bool>("nosabotage", true);
    EXPECT_FALSE(RandomEventController::BookCountermeasure(1, "guard"));
    // Makes sure the list really is missing, so that the refusal below has that cause and no
    // other.
    ASSERT_FALSE(AddAirline(2)->HasVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES));
    EXPECT_FALSE(RandomEventController::BookCountermeasure(2, "guard"));
    EXPECT_FALSE(RandomEventController::BookCountermeasure(3, "guard"));
    // A refused booking must not cost anything.
    EXPECT_EQ(Sabotage(1), 0);
    EXPECT_FALSE(RandomEventController::IsCountermeasureBooked(3, "guard"));
}

TEST_F(RegistryTest, UpkeepIsChargedPerAirplaneOrOnceAndCapitalTypesChargeNothing)
{
    WriteSampleCountermeasures();
    LoadEvents();
    // The list is set directly, so no price is paid and the account shows the upkeep alone.
    BookedOf(AddBookingAirline(0)) = {"guard"};
    for (int i = 0; i < 3; ++i)
        AddAirplane(0);
    BookedOf(AddBookingAirline(1)) = {"guard"};
    BookedOf(AddBookingAirline(2)) = {"both", "lawyer", "unknown"};
    // With one airplane, the lawyer's 10 would make the total -60 if his upkeep were charged;
    // without it the check would prove nothing.
    AddAirplane(2);
    // The data lower-cases what it reads; a type set in capitals compares unequal.
    RandomEventController::FindCountermeasure("lawyer")->GetVariable<String>(MAINTENANCETYPE) = "PerAirplane";

    RandomEventController::ChargeCountermeasureUpkeep();
    // 100 for each of the three airplanes.
    EXPECT_EQ(Sabotage(0), -300);
    // No airplanes: nothing is booked at all.
    EXPECT_EQ(Sabotage(1), 0);
    // "global" once; "PerAirplane" and unknown names charge nothing.
    EXPECT_EQ(Sabotage(2), -50);
}
} // namespace

namespace
{
// The sample data as the game reads it from its working folder.
class SampleEventsTest : public eventtest::RandomEventFixture
{
protected:
    void SetUp() override
    {
        RandomEventFixture::SetUp();
        const std::string data = std::string(SKYROUTE_SOURCE_DIR) + "/data";
        // Relative paths start from the working folder, so it has to be set before the data is
        // read.
        std::filesystem::current_path(data);
        ASSERT_TRUE(airlinetest::RestartTestData(data, u"init"));
        // Cleared between reading the data and the controller's start, so the console check in the
        // test sees only what Initialize logged.
        ClearLogs();
        EXPECT_TRUE(m_controller.Initialize());
    }
    static std::vector<std::string> NamesOf(const RandomEventController::EventMap& events)
    {
        std::vector<std::string> names;
        for (const auto& [name, event] : events)
            names.push_back(std::string(ToNarrow(name)));
        return names;
    }
};

TEST_F(SampleEventsTest, EveryEventFindsItsCountermeasuresAndActions)
{
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(objecttest::LogCapture::Console().empty())
        << objecttest::LogCapture::Narrow(objecttest::LogCapture::Console().front());
    const RandomEventController::RandomEventRegistry& random = RandomEventController::GetRandomEvents();
    // An event without a type would add a fourth, empty entry. The check also comes before the
    // at() calls, which throw on a missing type.
    ASSERT_EQ(random.size(), 3u);
    EXPECT_EQ(NamesOf(random.at("airportevent")),
              (std::vector<std::string>{"fog", "heatwave", "monsoon", "snowstorm", "strike"}));
    EXPECT_EQ(NamesOf(random.at("flightevent")), (std::vector<std::string>{"enginefailure"}));
    EXPECT_EQ(NamesOf(random.at("magnateevent")), (std::vector<std::string>{"accounthacked"}));
    EXPECT_EQ(RandomEventController::GetPlayerEvents().size(), 3u);
    EXPECT_EQ(RandomEventController::GetMarketingEvents().size(), 2u);
    EXPECT_EQ(RandomEventController::GetCountermeasures().size(), 4u);

    // Every name an event lists is found, so each is written in lower case.
    for (const GameObjectPtr& event : RandomEventController::GetLoadedEvents())
    {
        SCOPED_TRACE(std::string(ToNarrow(event->GetName())));
        // The countermeasure list is optional for an event, but the action list further down is
        // required.
        if (event->HasVariable<STDvector<String>>(COUNTERMEASURELIST))
            for (const String& name : event->GetVariable<STDvector<String>>(COUNTERMEASURELIST))
            {
                // Both lookups are needed: a countermeasure can be registered for booking while
                // its file made no prerequisite, as "broken" shows in the tests above.
                EXPECT_TRUE(RandomEventController::FindPrerequisite(name)) << name;
                EXPECT_TRUE(RandomEventController::FindCountermeasure(name)) << name;
            }
        ASSERT_TRUE(event->HasVariable<STDvector<String>>(ACTIONLIST));
        for (const String& name : event->GetVariable<STDvector<String>>(ACTIONLIST))
            EXPECT_TRUE(RandomEventController::FindAction(name)) << name;
    }
}
} // namespace
