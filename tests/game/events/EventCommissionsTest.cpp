// Events an airline pays for: the user's and the computer airlines' sabotage and the
// marketing campaigns, what each refuses, what it costs and where it strikes.
#include <gtest/gtest.h>

#include "tests/game/events/EventWorldFixture.h"

namespace
{
class EventCommissions : public eventworld::EventWorld
{
protected:
    // The definitions are written first and then loaded, so an event added here belongs above
    // LoadEvents. The prices and values are the amounts the tests below expect to find booked.
    void SetUp() override
    {
        EventWorld::SetUp();
        WriteAction("hack", "accounthacked", {{"value", "100", false}});
        WriteAction("wear", "maintenance", {{"value", "-0.3", true}});
        WriteAction("image", "routeimage", {});
        WriteEvent("bomb", "eventtype = flightevent\nplayertriggered = 1\nprice = 500\nactionlist = wear\n");
        WriteEvent("riot", "eventtype = airportevent\nplayertriggered = 1\nprice = 700\nduration = 60\n");
        WriteEvent("theft", "eventtype = magnateevent\nplayertriggered = 1\nprice = 1000\nactionlist = hack\n");
        WriteEvent("rumour", "eventtype = routeevent\nmarketing = 1\nmagnitude = -0.2\nprice = 2\nbasechance = 0\n"
                             "actionlist = image\n");
        WriteEvent("praise", "eventtype = routeevent\nmarketing = 1\nmagnitude = 0.1\nprice = 2\nactionlist = image\n");
        LoadEvents();
        for (int32 player = 0; player < 3; ++player)
            AddAirlineWithAirplane(player, player == 0 ? "Skyline" : "Rival");
        // With a detection chance of 0 no successful sabotage is found out by luck, which keeps
        // the bookings and messages the same on every run.
        BALANCE()->m_Settings.chancesabotagedetection = 0.0f;
    }
    GameObjectPtr Port(const char* name)
    {
        GameObjectPtr port;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
        return port;
    }
    // The one event the computer airlines may choose at its listed price: the other player
    // events are priced out, the campaigns made harmless.
    static void OnlyOffer(const char16_t* name, int32 price)
    {
        // Changes the loaded events themselves, so the offer holds until the next call. A
        // campaign's name matches no player event, and then all of those are priced out.
        for (const GameObjectPtr& event : RandomEventController::GetPlayerEvents())
            EventVariable<int32>(*event, PRICE, "price") = event->GetName() == name ? price : 1000000000;
        // A positive magnitude improves an image, so no campaign is of use against a victim. This
        // covers the named campaign too: a test that offers one must set its magnitude again
        // afterwards.
        for (const GameObjectPtr& event : RandomEventController::GetMarketingEvents())
            EventVariable<float>(*event, MAGNITUDE, "magnitude") = 0.1f;
    }
};

TEST_F(EventCommissions, OneSabotagePerAirlineWaitsOnAnAirplane)
{
    const GameObjectPtr airplane = m_airplanes[0];
    EXPECT_TRUE(RandomEventController::PlanSabotage("bomb", 1, 0, airplane));
    EXPECT_EQ(Booked(1, "sabotage"), -500);
    EXPECT_FALSE(RandomEventController::PlanSabotage("bomb", 1, 0, airplane)) << "one pending per airline";
    EXPECT_EQ(Booked(1, "sabotage"), -500) << "the refused one costs nothing";
    EXPECT_TRUE(RandomEventController::PlanSabotage("bomb", 2, 0, airplane));
    // The saboteurs stand in the order of their commissions.
    EXPECT_EQ(airplane->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), (STDvector<int32>{1, 2}));
    // Each saboteur sets the bit of its own number: airline 1 gives 0x2 and airline 2 gives 0x4,
    // together 0x6.
    EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), 0x6);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), 0.8f) << "nothing happens before the flight";

    // What is refused outright.
    struct Case
    {
        const char* what;
        const char* name;
        int32 saboteur;
        GameObjectPtr target;
    };
    const GameObjectPtr rivals = m_airplanes[1];
    // Set only now, after airline 2 has placed its own bomb above, so that it bears on the
    // refusals alone.
    EventVariable<bool>(*EventsHost::Get()->GetAvatarByPlayerNumber(2), NOSABOTAGE, "nosabotage") = true;
    // The target is another airplane, on which nobody has anything pending. The rule of one
    // sabotage per airline therefore cannot be what refuses these; each row differs in the one
    // thing it names.
    const Case refused[] = {
        {"no name", "", 0, rivals},
        {"no target", "bomb", 0, nullptr},
        {"not an airplane", "bomb", 0, Port("bkk")},
        {"not a player event", "rumour", 0, rivals},
        {"an airline without sabotage", "bomb", 2, rivals},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(RandomEventController::PlanSabotage(c.name, c.saboteur, 1, c.target)) << c.what;
    // The user is the saboteur in four of the five rows, and none of them was charged.
    EXPECT_EQ(Booked(0, "sabotage"), 0);
}

TEST_F(EventCommissions, TheUsersAirportSabotageStartsAtOnceAndIsFree)
{
    const GameObjectPtr fra = Port("fra");
    // Emptied so that the exact comparison below sees only what this test starts.
    EventVariable<STDvector<String>>(*fra, PORTEVENTLIST, "porteventlist").clear();
    EXPECT_TRUE(RandomEventController::PlanSabotage("riot", 0, 1, fra));
    EXPECT_EQ(fra->GetVariable<STDvector<String>>(PORTEVENTLIST), STDvector<String>{"riot"});
    // The riot lists a price of 700, yet nothing is booked for the user.
    EXPECT_EQ(Booked(0, "sabotage"), 0);
    // An airline event executes at once and is paid after.
    EXPECT_TRUE(RandomEventController::PlanSabotage("theft", 0, 1, fra));
    // The 1000 is the price alone. The 100 taken from the victim reaches the saboteur under misc,
    // so this sum is not lowered to 900.
    EXPECT_EQ(Booked(0, "sabotage"), -1000);
    EXPECT_EQ(Booked(1, "sabotage"), -100);
    EXPECT_EQ(Booked(0, "misc"), 100);
}

// The campaign is paid per passenger of the route whatever its outcome; a positive one says
// nothing.
TEST_F(EventCommissions, ACampaignIsPaidPerPassengerWhateverItsOutcome)
{
    // The list runs beside the airport's targets, and its first entry belongs to fra. The 150 set
    // here is the number both campaigns are paid by.
    Port("bkk")->GetVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST)[0] = 150; // to fra
    EventVariable<float>(*EventsHost::Get()->GetAvatarByPlayerNumber(0), DISCOUNTMARKETING, "discountmarketing") =
        0.25f;
    // The victim's route starts from a known image, so both the failed campaign and the later gain
    // can be read from it.
    Rent(1, "bkk", "fra").image = 0.5f;
    EXPECT_TRUE(RandomEventController::StartMarketingCampaign(0, u"rumour", "bkk", "fra", 1));
    EXPECT_EQ(Booked(0, "sabotage"), -225) << "ceiling(0.75 x 2 x 150)";
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 1, "fra")->image, 0.5f) << "its chance 0 failed";
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sabotage rumourfailed BKK - FRA|20"}));

    MESSAGESYSTEM()->ClearMessages();
    // Victim 9 is no airline, so the campaign goes to the one that pays for it: the image of
    // airline 1 rises from 0.5 by the 0.1 of praise.
    EXPECT_TRUE(RandomEventController::StartMarketingCampaign(1, u"praise", "bkk", "fra", 9));
    EXPECT_FLOAT_EQ(ROUTEMANAGER()->GetRoute("bkk", 1, "fra")->image, 0.6f) << "a victim out of range is the player";
    // Airline 1 has no discount and pays the full 2 x 150.
    EXPECT_EQ(Booked(1, "sabotage"), -300);
    EXPECT_TRUE(Messages().empty());

    // The four refusals differ in their reason: an airline barred from marketing, an event that is
    // no campaign, a route without a start, and a number for which SetUp made no airline.
    EventVariable<bool>(*EventsHost::Get()->GetAvatarByPlayerNumber(2), NOMARKETING, "nomarketing") = true;
    EXPECT_FALSE(RandomEventController::StartMarketingCampaign(2, u"praise", "bkk", "fra", 1));
    EXPECT_FALSE(RandomEventController::StartMarketingCampaign(0, u"bomb", "bkk", "fra", 1)) << "not a campaign";
    EXPECT_FALSE(RandomEventController::StartMarketingCampaign(0, u"praise", "", "fra", 1));
    EXPECT_FALSE(RandomEventController::StartMarketingCampaign(4, u"praise", "bkk", "fra", 1));
}

TEST_F(EventCommissions, AComputerAirlinePaysByTheUsersDifficultyWithinItsBudget)
{
    // These three values together make a computer airline pay one and a half times the listed
    // price: 1000 becomes 1500 and, further down, 500 becomes 750.
    BALANCE()->m_Settings.maxdifficultylevel = 3;
    BALANCE()->m_Settings.npcsabotagecostfactor = 0.5f;
    EventVariable<uint16>(*EventsHost::Get()->GetAvatarByPlayerNumber(0), DIFFICULTYLEVEL, "difficultylevel") = 1;
    OnlyOffer(u"theft", 1000);
    // One below the cost, then exactly the cost: the budget may be used up to its last unit.
    int64 budget = 1499;
    EXPECT_FALSE(RandomEventController::PlanComputerSabotage(1, 2, budget)) << "1.5 x 1000 is past the budget";
    EXPECT_EQ(Booked(1, "sabotage"), 0);
    budget = 1500;
    EXPECT_TRUE(RandomEventController::PlanComputerSabotage(1, 2, budget));
    EXPECT_EQ(budget, 1500) << "only compared";
    EXPECT_EQ(Booked(1, "sabotage"), -1500);
    // The victim's loss is the 100 of the hack action, untouched by the factor on the price.
    EXPECT_EQ(Booked(2, "sabotage"), -100);

    // Against the user: the spy tells of the plan.
    AddSpy(0);
    OnlyOffer(u"bomb", 500);
    EXPECT_TRUE(RandomEventController::PlanComputerSabotage(2, 0, budget));
    // Airline 2 still carries the 100 it lost as the victim above; the bomb adds its 750.
    EXPECT_EQ(Booked(2, "sabotage"), -100 - 750);
    EXPECT_EQ(m_airplanes[0]->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), STDvector<int32>{2});
    // The queue was not cleared in between, so this also shows that the theft between two computer
    // airlines told the user nothing.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"advisor_spy advisor_spy_sabotage_plan Rival"}));
}

// A computer airline's airport sabotage strikes the victim's home airport and is paid only
// when it starts there.
TEST_F(EventCommissions, AComputerAirlinesAirportSabotageStrikesTheVictimsHome)
{
    OnlyOffer(u"riot", 700);
    const GameObjectPtr bkk = Port("bkk");
    // The airport is emptied first, so the riot found below can only come from this sabotage.
    EventVariable<STDvector<String>>(*bkk, PORTEVENTLIST, "porteventlist").clear();
    int64 budget = 700;
    EXPECT_TRUE(RandomEventController::PlanComputerSabotage(1, 2, budget));
    EXPECT_EQ(bkk->GetVariable<STDvector<String>>(PORTEVENTLIST), STDvector<String>{"riot"});
    EXPECT_EQ(Booked(1, "sabotage"), -700);
    // No airport has this name, so the event finds no place to start. The sum below stays at the
    // first riot's 700.
    EventsHost::Get()->GetAvatarByPlayerNumber(2)->GetVariable<String>(HOMEPORTNAME) = "nowhere";
    EXPECT_FALSE(RandomEventController::PlanComputerSabotage(1, 2, budget));
    EXPECT_EQ(Booked(1, "sabotage"), -700);
}

// A computer airline's campaign strikes the route both airlines rent where the victim's image
// leads its own the most, among those the budget pays for; without one, a route of the
// victim's drawn. It pays the route's passenger maximum times the price.
TEST_F(EventCommissions, AComputerAirlinesCampaignStrikesTheRouteWhereTheVictimLeadsMost)
{
    // With these values a computer airline pays the plain price, and the costs below are simply 2
    // times the passengers.
    BALANCE()->m_Settings.maxdifficultylevel = 1;
    BALANCE()->m_Settings.npcsabotagecostfactor = 1.0f;
    EventVariable<uint16>(*EventsHost::Get()->GetAvatarByPlayerNumber(0), DIFFICULTYLEVEL, "difficultylevel") = 1;
    OnlyOffer(u"rumour", 2);
    const GameObjectPtr rumour = RandomEventController::FindMarketingEvent(u"rumour");
    // Undoes the harmless magnitude that OnlyOffer has just given to every campaign. The chance, 0
    // in SetUp, becomes 1 so that each campaign succeeds and its strike can be seen.
    rumour->GetVariable<float>(MAGNITUDE) = -0.2f;
    rumour->GetVariable<float>(BASECHANCE) = 1.0f;
    // 500 is the smallest budget in the cases, so the price for an average route has to fit within
    // it.
    ASSERT_LE(2.0 * PortController::GetPortStatistics().averageRoutePassengers, 500.0) << "a candidate in each budget";
    // The victim leads by 0.1 on bkk-fra (180 passengers) and by 0.5 on bkk-sin (300); bkk-jfk
    // (120) is its own.
    const char* const targets[] = {"fra", "jfk", "sin"};
    const float images[] = {0.9f, 0.5f, 0.8f};
    for (int i = 0; i < 3; ++i)
        Rent(2, "bkk", targets[i]).image = images[i];
    // Rented from the other end, yet it counts as the route the victim flies from bkk: the lead
    // there is 0.9 - 0.8 = 0.1. On sin it is 0.8 - 0.3 = 0.5.
    Rent(1, "fra", "bkk").image = 0.8f;
    Rent(1, "bkk", "sin").image = 0.3f;
    // Looks the routes up anew at each call, so a copy taken before a campaign can be compared
    // with one taken after it.
    const auto imagesOfTheVictim = [&] {
        std::vector<float> now;
        for (const char* target : targets)
            now.push_back(ROUTEMANAGER()->GetRoute("bkk", 2, target)->image);
        return now;
    };

    struct Case
    {
        const char* what;
        int32 saboteur;
        int64 budget;
        // The route struck (-1: any of the victim's) and its cost.
        int32 route;
        int64 cost;
    };
    // The images carry over from row to row. After the first, sin is down to 0.6 and still leads
    // by 0.3 against 0.1 on fra, so only its cost of 600 against a budget of 500 turns the second
    // row to fra.
    const Case cases[] = {
        {"the largest lead", 1, 1000, 2, 600},
        {"the largest lead the budget pays", 1, 500, 0, 360},
        {"no route in common: one of the victim's", 0, 1000, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<float> before = imagesOfTheVictim();
        const int64 booked = Booked(c.saboteur, "sabotage");
        int64 budget = c.budget;
        ASSERT_TRUE(RandomEventController::PlanComputerSabotage(c.saboteur, 2, budget));
        const std::vector<float> after = imagesOfTheVictim();
        // Collects every route that changed, so that a campaign striking two of them would show as
        // well.
        std::vector<int32> struck;
        for (int32 i = 0; i < 3; ++i)
            if (after[std::size_t(i)] != before[std::size_t(i)])
            {
                struck.push_back(i);
                EXPECT_NEAR(after[std::size_t(i)], before[std::size_t(i)] - 0.2f, 1e-5f) << targets[i];
            }
        ASSERT_EQ(struck.size(), 1u);
        if (c.route >= 0)
        {
            EXPECT_EQ(struck[0], c.route);
        }
        // Where the route is drawn, the cost is known only afterwards, from the passengers of the
        // route that changed; the 0 in that row is not used.
        const int64 cost =
            c.route >= 0 ? c.cost : 2 * int64(PortController::GetMaxRoutePassengers("bkk", targets[struck[0]]));
        // Costs are booked as negative sums, so earlier minus later gives the amount paid as a
        // positive number.
        EXPECT_EQ(booked - Booked(c.saboteur, "sabotage"), cost);
        EXPECT_EQ(budget, c.budget) << "only compared";
    }

    // A victim without routes: nothing struck, nothing paid.
    int64 budget = 1000;
    // The user rents nothing in this test. The 960 below is what airline 1 paid in the first two
    // rows, 600 + 360.
    EXPECT_FALSE(RandomEventController::PlanComputerSabotage(1, 0, budget));
    EXPECT_EQ(Booked(1, "sabotage"), -960);
}

TEST_F(EventCommissions, AnEventAsksForAnAirplaneWhenOneOfItsActionsActsOnAFlight)
{
    // The actions decide: bomb wears the airplane, theft only moves money, and riot lists no
    // action at all. A missing event answers false instead of failing.
    EXPECT_TRUE(RandomEventController::HasFlightAction(RandomEventController::FindPlayerEvent(u"bomb")));
    EXPECT_FALSE(RandomEventController::HasFlightAction(RandomEventController::FindPlayerEvent(u"theft")));
    EXPECT_FALSE(RandomEventController::HasFlightAction(RandomEventController::FindPlayerEvent(u"riot")));
    EXPECT_FALSE(RandomEventController::HasFlightAction(nullptr));
}
} // namespace
