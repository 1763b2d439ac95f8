// The computer airlines' routes and fleet: the money they may spend, renting the first pair
// and no more while a route goes unflown, giving up unprofitable or a bankrupt airline's
// routes, and clearing, suspending and selling airplanes, with the spy's reports.
#include <gtest/gtest.h>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/AppGameObject.h"
#include "tests/game/events/ComputerAirlineFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using economytest::kDay;
using economytest::kMinute;

// Player 0 is the user, player 1 the computer airline under test and player 2 a further computer
// airline. The tests call single steps of the business, such as ReviewRoute or ReviewAirplane, and
// read the result from the route list, the flight plans and the messages. No jets are for sale
// here, so renting a pair brings no airplane with it.
class ComputerFleet : public computerairline::ComputerAirlineWorld
{
protected:
    void SetUp() override
    {
        ComputerAirlineWorld::SetUp();
        m_user = Airline(0, false);
        m_npc = Airline(1, true);
        Airline(2, true);
        m_spy = AddSpy(0);
        ComputeStatistics();
        BALANCE()->m_Settings.maxnumplanes = 20;
        AITIME()->SetCount(m_now);
    }

    // An airplane of the airline serving the pair, standing (idle) at its first port.
    GameObjectPtr Airplane(int32 player, const char* port1, const char* port2, int32 seats = 100)
    {
        // The ports are only the airplane's assignment. Neither the routes nor any flights come
        // with it, so a test adds those through Rent() and Fly() as it needs them.
        const GameObjectPtr airplane = AddAirplane(player);
        airplane->AddVariable<String>("portname1", String(port1));
        airplane->AddVariable<String>("portname2", String(port2));
        airplane->AddVariable<bool>("suspended", false);
        airplane->AddVariable<int32>("schedulestate", 0);
        airplane->AddVariable<int32>("maxnumbookedseat", seats);
        airplane->AddVariable<String>("kind", String("jet"));
        return airplane;
    }
    // A route flight of the airplane's plan taking off that long before now.
    FlightEntry_t* Fly(const GameObjectPtr& airplane, const char* start, const char* target, int64 before,
                       int32 profit = 0, int32 booked = 0)
    {
        // A negative time before now places the take-off in the future: -kDay means a flight
        // planned for tomorrow. Each flight lasts four hours.
        const int32 player = airplane->GetVariable<int32>(PLAYERNUMBER);
        // Flight numbers go up and are not reused, even after a test clears the flight plans. An
        // airplane left over from an earlier case therefore can't pick up a later case's flight
        // through an old number in its list.
        FlightEntry_t* entry = Store(player, ++m_flights,
                                     Flight(start, target, FlightEntry_t::kRouteFlight, m_now - before,
                                            m_now - before + 4 * economytest::kHour));
        // The link has to be made on both sides: the entry names its airplane here, and the
        // airplane lists the flight number below. With one side missing, a lookup from the other
        // would not find the flight.
        entry->m_uPlaneInstanceId = airplane->GetId();
        entry->m_iProfit = profit;
        entry->m_iBookedSeats = booked;
        airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).push_back(m_flights);
        return entry;
    }
    static std::size_t PlanSize(const GameObjectPtr& airplane)
    {
        return airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size();
    }
    static bool Exists(uint32 id)
    {
        GameObjectPtr object;
        return GameObjectManager::GetInstance()->GetObject(id, &object);
    }
    // Builds the full line as Messages() returns it: label, airline name, parameters parted by
    // bars, and the id of the airline. It always speaks of player 1, whose name is Airline 1.
    std::string Spy(const char* label, const std::string& parameters) const
    {
        return "advisor_spy " + std::string(label) + " Airline 1|" + parameters + " @" +
               std::to_string(m_npc->GetId());
    }
    static bool Rented(int32 player, const char* start, const char* target)
    {
        return ROUTEMANAGER()->IsRouteRented(player, start, target);
    }

    // Twenty days leave room for flights several days back without a negative time.
    const int64 m_now = 20 * kDay;
    uint32 m_flights = 0;
    GameObjectPtr m_user, m_npc, m_spy;
};

TEST_F(ComputerFleet, SpareMoneyIsTheDepositAboveTheKeptOneLessTheCredit)
{
    struct Case
    {
        int64 deposit, kept, credit;
        bool bankrupt, spare;
        int64 money;
    };
    // The first case leaves 5000000 - 1000000 - 1500000 = 2500000. In the second the sum is
    // exactly 0, which does not count as spare, and in the third it would be -1000000 but is
    // reported as 0. A bankrupt airline has nothing to spare, whatever its deposit.
    const Case cases[] = {
        {5000000, 1000000, 1500000, false, true, 2500000},
        {5000000, 1000000, 4000000, false, false, 0},
        {5000000, 1000000, 5000000, false, false, 0},
        {5000000, 0, 0, true, false, 0},
    };
    for (const Case& c : cases)
    {
        BALANCE()->SetDeposit(c.deposit, 1);
        BALANCE()->m_Settings.npcmindeposit = uint32(c.kept);
        EventVariable<int64>(*m_npc, CREDIT, "credit") = c.credit;
        EventVariable<bool>(*m_npc, BANKRUPT, "bankrupt") = c.bankrupt;
        // Starts at a value no case expects, so the check below also proves that the amount is
        // written when the answer is false.
        int64 money = -1;
        EXPECT_EQ(PlayerController::GetSpareMoney(m_npc, money), c.spare) << c.deposit - c.kept - c.credit;
        EXPECT_EQ(money, c.money);
    }
    int64 money = -1;
    EXPECT_FALSE(PlayerController::GetSpareMoney(GameObjectPtr(), money));
    EXPECT_EQ(money, 0);
}

// Without routes and money the airline plans with ten million: every rent is above the
// rating budget of 100,000, so the second pass without a budget picks the pair.
TEST_F(ComputerFleet, TheFirstPairIsRentedBothWaysWithoutMoney)
{
    BALANCE()->SetDeposit(0, 1);
    PlayerController::ExpandRoutes(m_npc);
    EXPECT_TRUE(Rented(1, "bkk", "jfk"));
    EXPECT_TRUE(Rented(1, "jfk", "bkk"));
    EXPECT_EQ(PlayerController::CountRentedRoutes(m_npc), 2);
    // A pair is two routes, one for each direction, and each is reported by itself in the order it
    // was rented.
    const Lines expected = {Spy("advisor_spy_route_new", "bkk|jfk"), Spy("advisor_spy_route_new", "jfk|bkk")};
    EXPECT_EQ(Messages(), expected);

    // Without a spy the same rent is not told.
    ROUTEMANAGER()->m_PlayerRoutes.clear();
    MESSAGESYSTEM()->ClearMessages();
    // Only the spy is taken away. With the routes cleared and the money unchanged, the same pair
    // has to be chosen again, this time in silence.
    m_spy->GetVariable<String>(KIND) = "advisor_route";
    PlayerController::ExpandRoutes(m_npc);
    EXPECT_TRUE(Rented(1, "bkk", "jfk"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ComputerFleet, NoNewPairWhileARouteGoesUnflownOrMoneyOrRoomIsShort)
{
    struct Case
    {
        const char* what;
        int64 flownBefore; // 0: never flown
        int64 deposit;
        uint32 maxPlanes;
        bool expands;
    };
    // The first case meets every condition and each of the others breaks just one. In the last one
    // the single airplane of this test already fills a fleet limited to 1.
    const Case cases[] = {
        {"flown, paying, rich", kDay, 500000000, 20, true},
        {"unflown for four days", 0, 500000000, 20, false},
        {"flown five days ago", 5 * kDay, 500000000, 20, false},
        {"less than ten million to spare", kDay, 9000000, 20, false},
        {"the fleet is full", kDay, 500000000, 1, false},
    };
    const GameObjectPtr airplane = Airplane(1, "bkk", "sin");
    for (const Case& c : cases)
    {
        ROUTEMANAGER()->m_PlayerRoutes.clear();
        FLIGHTPLANMANAGER()->Clear();
        // The airplane keeps its own list of flight numbers apart from the flight plan manager, so
        // both are emptied; otherwise the list would still name flights of the previous case.
        airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
        // Both directions earn well, so a case that doesn't expand can't be put down to a losing
        // route.
        Rent(1, "bkk", "sin").profit = 1000000;
        Rent(1, "sin", "bkk").profit = 1000000;
        if (c.flownBefore > 0)
        {
            Fly(airplane, "bkk", "sin", c.flownBefore);
            Fly(airplane, "sin", "bkk", c.flownBefore);
        }
        BALANCE()->SetDeposit(c.deposit, 1);
        BALANCE()->m_Settings.maxnumplanes = c.maxPlanes;
        PlayerController::ExpandRoutes(m_npc);
        // The pair bkk-sin already counts as two routes, so anything above 2 means that a new pair
        // was rented.
        EXPECT_EQ(PlayerController::CountRentedRoutes(m_npc) > 2, c.expands) << c.what;
    }
}

TEST_F(ComputerFleet, UnprofitableRoutesAreGivenUpBothWaysAndABankruptAirlinesOneWay)
{
    struct Case
    {
        const char* what;
        bool bankrupt;
        int32 profit;
        int64 firstFlight;
        Lines released; // directions no longer rented
        Lines heard;
    };
    const std::string release = "advisor_spy_route_release";
    // A loss alone is not enough: the route must also have been flown in the earlier part of the
    // period. The same -100 ends the pair with a flight six days back but not with one three days
    // back. A profit of 1 already keeps it. Bankruptcy overrides all this, and even a profit of
    // 500 doesn't save the route.
    const Case cases[] = {
        {"its own rental counts: a loss on its only pair",
         false,
         -100,
         6 * kDay,
         {"bkk>fra", "fra>bkk"},
         {Spy(release.c_str(), "bkk|fra"), Spy(release.c_str(), "fra|bkk")}},
        {"profit of 1 pays", false, 1, 6 * kDay, {}, {}},
        {"flown only in the later half", false, -100, 3 * kDay, {}, {}},
        {"bankrupt: this direction, untold", true, 500, 6 * kDay, {"bkk>fra"}, {}},
    };
    for (const Case& c : cases)
    {
        ROUTEMANAGER()->m_PlayerRoutes.clear();
        FLIGHTPLANMANAGER()->Clear();
        MESSAGESYSTEM()->ClearMessages();
        EventVariable<bool>(*m_npc, BANKRUPT, "bankrupt") = c.bankrupt;
        Rent(1, "bkk", "fra");
        Rent(1, "fra", "bkk");
        const GameObjectPtr airplane = Airplane(1, "bkk", "fra");
        Fly(airplane, "bkk", "fra", c.firstFlight, c.profit);
        // Only the first route, bkk to fra, is reviewed. When the opposite direction is released
        // as well, that is the work of this one call.
        PlayerController::ReviewRoute(ROUTEMANAGER()->m_PlayerRoutes[1][0], m_npc);
        Lines released;
        // A released route stays in the list with its rented flag off, so the list is searched for
        // the flag rather than measured by its length.
        for (const auto& route : ROUTEMANAGER()->m_PlayerRoutes[1])
            if (!route.isrented)
                released.push_back(std::string(route.startport.c_str()) + ">" + route.targetport.c_str());
        EXPECT_EQ(released, c.released) << c.what;
        EXPECT_EQ(Messages(), c.heard) << c.what;
    }
}

TEST_F(ComputerFleet, AirplanesAreClearedSuspendedAndSoldWhenIdle)
{
    struct Case
    {
        const char* what;
        bool bankrupt, suspended, flying, reverseRented;
        bool clearedAfter, suspendedAfter, soldAfter;
    };
    // Suspending and selling are separate steps. An airplane that loses its pair is only marked in
    // this review and keeps its plan; one that comes in already suspended has its plan cleared and
    // is sold if it stands idle. In flight it is kept until a later review.
    const Case cases[] = {
        {"bankrupt: plan cleared, kept", true, false, false, true, true, false, false},
        {"suspended and idle: sold", false, true, false, true, true, true, true},
        {"suspended in flight: cleared, kept", false, true, true, true, true, true, false},
        {"pair rented one way only: suspended", false, false, false, false, false, true, false},
        {"pair rented both ways: kept flying", false, false, false, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        ROUTEMANAGER()->m_PlayerRoutes.clear();
        MESSAGESYSTEM()->ClearMessages();
        EventVariable<bool>(*m_npc, BANKRUPT, "bankrupt") = c.bankrupt;
        Rent(1, "bkk", "fra");
        if (c.reverseRented)
            Rent(1, "fra", "bkk");
        const GameObjectPtr airplane = Airplane(1, "bkk", "fra");
        airplane->GetVariable<bool>(SUSPENDED) = c.suspended;
        // Any state but 0 would not be idle; 4 is the one used here for an airplane under way.
        airplane->GetVariable<int32>(SCHEDULESTATE) = c.flying ? 4 : 0;
        // Both flights lie ahead, one and two days from now, so a cleared plan means that future
        // flights were dropped.
        Fly(airplane, "bkk", "fra", -kDay);
        Fly(airplane, "fra", "bkk", -2 * kDay);
        PlayerController::ReviewAirplane(m_npc, airplane);
        EXPECT_EQ(!Exists(airplane->GetId()), c.soldAfter) << c.what;
        if (c.soldAfter)
        {
            // The sold airplane is gone, so its case ends with the spy's report and skips the
            // checks on plan and suspension.
            EXPECT_EQ(Messages(), Lines{Spy("advisor_spy_plane_sell", "jet")}) << c.what;
            continue;
        }
        EXPECT_EQ(PlanSize(airplane) == 0, c.clearedAfter) << c.what;
        EXPECT_EQ(airplane->GetVariable<bool>(SUSPENDED), c.suspendedAfter) << c.what;
        EXPECT_TRUE(Messages().empty()) << c.what;
    }
}

TEST_F(ComputerFleet, ASharedPairLosesTheAirplaneWhoseLastFourFlightsMadeNothing)
{
    Rent(1, "bkk", "fra");
    Rent(1, "fra", "bkk");
    const GameObjectPtr first = Airplane(1, "bkk", "fra");
    // The ports are named the other way round, yet both airplanes must count as serving the same
    // pair.
    const GameObjectPtr second = Airplane(1, "fra", "bkk");
    for (int i = 1; i <= 4; ++i)
        Fly(first, "bkk", "fra", i * kDay, i == 4 ? 100 : 0);
    for (int i = 1; i <= 4; ++i)
        Fly(second, "fra", "bkk", i * kDay, 0);
    // The first is reviewed while the second still flies the pair, so the rule for shared pairs
    // applies to it and its own profit of 100 is what keeps it.
    PlayerController::ReviewAirplane(m_npc, first);
    PlayerController::ReviewAirplane(m_npc, second);
    // The first made a profit four flights back, within its last four.
    EXPECT_FALSE(first->GetVariable<bool>(SUSPENDED));
    EXPECT_TRUE(second->GetVariable<bool>(SUSPENDED));
    // Alone on the pair even a loss keeps it flying.
    const GameObjectPtr alone = Airplane(1, "bkk", "sin");
    // Both directions are rented because a pair rented one way only would suspend the airplane for
    // that reason instead.
    Rent(1, "bkk", "sin");
    Rent(1, "sin", "bkk");
    for (int i = 1; i <= 4; ++i)
        Fly(alone, "bkk", "sin", i * kDay, -50);
    PlayerController::ReviewAirplane(m_npc, alone);
    EXPECT_FALSE(alone->GetVariable<bool>(SUSPENDED));
}

TEST_F(ComputerFleet, LowLoadIsTheMeanOfTheRouteFlightsInTheWindow)
{
    const GameObjectPtr airplane = Airplane(1, "bkk", "fra", 100);
    // Of 100 seats, 80 and 20 are booked, a mean load of 0.5 over two flights. Both lie within the
    // three-day window.
    Fly(airplane, "bkk", "fra", kDay, 0, 80);
    Fly(airplane, "fra", "bkk", 2 * kDay, 0, 20);
    FlightEntry_t* order = Fly(airplane, "bkk", "fra", 2 * kDay + 10 * kMinute, 0, 0);
    // The order flight lies inside the same window with no booked seats. If it counted, the mean
    // would drop to a third and the count would rise to 3.
    order->m_iType = FlightEntry_t::kOrderFlight;
    Fly(airplane, "bkk", "fra", 5 * kDay, 0, 0);
    struct Case
    {
        int64 from;
        float threshold;
        bool low;
        int32 count;
    };
    // The load must be below the threshold: 0.5 is not low against 0.5 but is against 0.51. Six
    // days back the empty flight joins in, and 100 of 300 seats is about 0.33. A start of -1
    // yields no flights and no low load.
    const Case cases[] = {
        {m_now - 3 * kDay, 0.5f, false, 2},
        {m_now - 3 * kDay, 0.51f, true, 2},
        {m_now - 6 * kDay, 0.5f, true, 3},
        {-1, 0.5f, false, 0},
    };
    for (const Case& c : cases)
    {
        int32 count = -1;
        EXPECT_EQ(PlayerController::HasLowLoad(airplane, c.from, m_now, c.threshold, count), c.low) << c.from;
        EXPECT_EQ(count, c.count) << c.from;
    }
    // Without seats every load is 0.
    airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT) = 0;
    int32 count = 0;
    // A load of 0 lies below even this small threshold. The seat count must not be used as a
    // divisor unchecked.
    EXPECT_TRUE(PlayerController::HasLowLoad(airplane, m_now - 3 * kDay, m_now, 0.01f, count));
}
} // namespace

namespace
{
// Adds the jets for sale, so the steps that end in a purchase can go through. The variants differ
// in seats, 100 or 150, and the tests tell from the seat count which size was bought.
class FleetPurchases : public ComputerFleet
{
protected:
    void SetUp() override
    {
        ComputerFleet::SetUp();
        StockAirplanes();
    }
    // Small airplanes flying bkk-sin, each with four route flights of the last three days
    // at the given load.
    STDvector<GameObjectPtr> SmallFleet(int32 count, int32 flights, int32 booked)
    {
        STDvector<GameObjectPtr> fleet;
        for (int32 i = 0; i < count; ++i)
        {
            const GameObjectPtr airplane = Airplane(1, "bkk", "sin", 50);
            // Airplane() leaves these three out. They give a replacement a speed to compare and a
            // worth to sell for, at full condition.
            airplane->AddVariable<float>("travelspeed", 800.0f);
            airplane->AddVariable<int32>("worth", 1000000);
            airplane->AddVariable<float>("maintenancecondition", 1.0f);
            // Take-offs lie 12 hours apart: four flights reach back 12, 24, 36 and 48 hours, so
            // all fall within the last three days.
            for (int32 f = 0; f < flights; ++f)
                Fly(airplane, "bkk", "sin", (f + 1) * 12 * economytest::kHour, 0, booked);
            fleet.push_back(airplane);
        }
        return fleet;
    }
    static STDvector<GameObjectPtr> Fleet(int32 player)
    {
        STDvector<GameObjectPtr> airplanes;
        // The list is read afresh at each call and returned as a copy, so a purchase shows up only
        // in a new call.
        AirplaneCtrl::GetAirplanesOfPlayer(player, airplanes);
        return airplanes;
    }
};

// Renting the first pair ends in an airplane for it, bought with the ten million the
// airline plans with: none of the jet's seat counts lies within three quarters of the
// pair's passengers, so the nearest is taken.
TEST_F(FleetPurchases, TheFirstPairGetsAnAirplaneFromTheStartingMoney)
{
    BALANCE()->SetDeposit(0, 1);
    PlayerController::ExpandRoutes(m_npc);
    const STDvector<GameObjectPtr> fleet = Fleet(1);
    ASSERT_EQ(fleet.size(), 1u);
    const GameObjectPtr& airplane = fleet.front();
    EXPECT_EQ(airplane->GetVariable<int32>(MAXNUMBOOKEDSEAT), 100);
    EXPECT_EQ(airplane->GetVariable<String>(PORTNAME1), "bkk");
    EXPECT_EQ(airplane->GetVariable<String>(PORTNAME2), "jfk");
    // The price is booked as an expense, hence the minus sign, and must equal the worth the new
    // airplane starts with.
    EXPECT_EQ(Booked(1, "planepurchase"), -int64(airplane->GetVariable<int32>(WORTH)));
    const Lines heard = Messages();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], Spy("advisor_spy_route_new", "bkk|jfk"));
    EXPECT_EQ(heard[1], Spy("advisor_spy_route_new", "jfk|bkk"));
    // Only the start of the line is compared, since what follows the airline's name depends on the
    // airplane bought. Finding the text at position 0 is the test for a matching beginning.
    EXPECT_EQ(heard[2].rfind("advisor_spy advisor_spy_plane_new Airline 1|", 0), 0u) << heard[2];
    EXPECT_EQ(heard[3], Spy("advisor_spy_flyroute", "bkk|jfk"));
}

TEST_F(FleetPurchases, APairWithoutAirplanesOrCapacityGetsOne)
{
    BALANCE()->SetDeposit(50000000, 1);
    Rent(1, "bkk", "sin");
    Rent(1, "sin", "bkk");
    // The review of a profitable or new route leads on to its capacity: no airplane serves the
    // pair yet, so the call ends in a purchase.
    PlayerController::ReviewRoute(ROUTEMANAGER()->m_PlayerRoutes[1][0], m_npc);
    ASSERT_EQ(Fleet(1).size(), 1u);
    // Three quarters of bkk-sin's 300 passengers: the 150 seats of the largest jet.
    EXPECT_EQ(Fleet(1).front()->GetVariable<int32>(MAXNUMBOOKEDSEAT), 150);
    EXPECT_LT(Booked(1, "planepurchase"), 0);
    // Without spare money nothing more is bought.
    BALANCE()->SetDeposit(0, 1);
    // The deposit of 0 leaves nothing to spare, so the capacity step has to stop before it buys.
    PlayerController::ExpandRouteCapacity(m_npc, ROUTEMANAGER()->m_PlayerRoutes[1][0]);
    EXPECT_EQ(Fleet(1).size(), 1u);
}

// Four airplanes of 50 seats carry enough, but the pair's minimum is 112 seats: the first
// three walked reach it, are paid partly by their sale value and are all suspended.
TEST_F(FleetPurchases, AReplacementSuspendsEveryAirplaneWalked)
{
    BALANCE()->SetDeposit(50000000, 1);
    RouteManager::Route_t& route = Rent(1, "bkk", "sin");
    // The load is set through the reference before the second Rent() adds to the same route list.
    // At 50 the route has room for more, which the purchase needs.
    route.load = 50;
    Rent(1, "sin", "bkk");
    // Each has 40 of 50 seats booked on four flights, a load of 0.8, so the airplanes are well
    // used and recent enough to call for more capacity.
    const STDvector<GameObjectPtr> small = SmallFleet(4, 4, 40);
    PlayerController::ExpandRouteCapacity(m_npc, ROUTEMANAGER()->m_PlayerRoutes[1][0]);
    const STDvector<GameObjectPtr> fleet = Fleet(1);
    ASSERT_EQ(fleet.size(), 5u);
    EXPECT_EQ(fleet.back()->GetVariable<int32>(MAXNUMBOOKEDSEAT), 150);
    // Two airplanes make 100 seats, short of 112, and the third brings 150. The fourth is not
    // walked and keeps flying, which is why only the indices 0 to 2 are suspended.
    for (std::size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(small[i]->GetVariable<bool>(SUSPENDED), i < 3) << i;
}

TEST_F(FleetPurchases, ALowLoadOrAFullRouteBuysNothing)
{
    struct Case
    {
        const char* what;
        int32 flights, booked, load;
    };
    // Every case differs in one value from a fleet that would call for more seats: 20 of 50 booked
    // is a load of 0.4, three flights are one fewer than the four that suffice, and a route load
    // of 100 leaves no room.
    const Case cases[] = {
        {"half empty", 4, 20, 50},
        {"three flights in three days", 3, 40, 50},
        {"the route is full", 4, 40, 100},
    };
    BALANCE()->SetDeposit(50000000, 1);
    Rent(1, "bkk", "sin");
    Rent(1, "sin", "bkk");
    for (const Case& c : cases)
    {
        // Fleet() returns a copy, so destroying airplanes in the loop doesn't disturb the list
        // being walked.
        for (const GameObjectPtr& airplane : Fleet(1))
            AppGameObject::DestroyObject(airplane->GetId(), false, 0);
        FLIGHTPLANMANAGER()->Clear();
        ROUTEMANAGER()->m_PlayerRoutes[1][0].load = c.load;
        SmallFleet(4, c.flights, c.booked);
        PlayerController::ExpandRouteCapacity(m_npc, ROUTEMANAGER()->m_PlayerRoutes[1][0]);
        EXPECT_EQ(Fleet(1).size(), 4u) << c.what;
        // The seat test alone could miss a purchase matched by a loss of another airplane; the
        // account shows that no money was spent.
        EXPECT_EQ(Booked(1, "planepurchase"), 0) << c.what;
    }
}

// One update runs the airline's business in turn: the first pair rented both ways, an
// airplane bought, crewed and sent on it and its plan given a route flight. The next prices
// the pair within its bounds once that flight is booked. Under "NoNPC" nothing happens.
TEST_F(FleetPurchases, AnUpdateRentsBuysCrewsAndFliesInTurnAndPricesWithinBounds)
{
    BALANCE()->SetDeposit(0, 1);
    // Sets the upper price bound used at the end: a tenth of the route's distance.
    BALANCE()->m_Settings.ticketpricefactor = 0.1f;
    m_npc->AddVariable<int32>("lastcarriernumber", 0);
    PlayerController controller;
    controller.m_iBasicUpdateInterval = int32(30 * kMinute);
    // The switch belongs to the shared AI system, not to this controller, so it is turned off
    // again right after the call; left on, it would silence the next update too.
    AISYSTEM()->m_bNoNPC = true;
    controller.OnBasicUpdate(m_npc);
    AISYSTEM()->m_bNoNPC = false;
    EXPECT_EQ(PlayerController::CountRentedRoutes(m_npc), 0);

    controller.OnBasicUpdate(m_npc);
    const Lines heard = Messages();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], Spy("advisor_spy_route_new", "bkk|jfk"));
    EXPECT_EQ(heard[1], Spy("advisor_spy_route_new", "jfk|bkk"));
    EXPECT_EQ(heard[2].rfind("advisor_spy advisor_spy_plane_new Airline 1|", 0), 0u) << heard[2];
    EXPECT_EQ(heard[3], Spy("advisor_spy_flyroute", "bkk|jfk"));

    const STDvector<GameObjectPtr> fleet = Fleet(1);
    ASSERT_EQ(fleet.size(), 1u);
    const GameObjectPtr& airplane = fleet.front();
    EXPECT_GE(airplane->GetVariable<STDvector<uint32>>(PILOTIDLIST).size(),
              std::size_t(airplane->GetVariable<uint16>(MINNUMPILOT)));
    EXPECT_GE(airplane->GetVariable<STDvector<uint32>>(STEWARDIDLIST).size(),
              std::size_t(airplane->GetVariable<uint16>(MINNUMSTEWARD)));
    // The plan is read through the airplane's flight list, which shows that the flight was entered
    // for this very airplane and not just stored.
    AirplaneFlightList plan;
    plan.SetAirplane(airplane);
    ASSERT_EQ(plan.GetEntries().size(), 1u);
    const FlightEntry_t& flight = plan.GetEntries().front();
    EXPECT_EQ(flight.m_iType, FlightEntry_t::kRouteFlight);
    EXPECT_EQ(flight.m_sStartPort, "bkk");
    EXPECT_EQ(flight.m_sTargetPort, "jfk");

    // Unbooked flights leave the price alone; a booked one moves it within its bounds.
    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute("bkk", 1, "jfk");
    ASSERT_NE(route, nullptr);
    // The first update planned a flight but nobody has booked it, so the price is still the
    // untouched 0.
    EXPECT_EQ(route->ticketprice, 0);
    // Bookings are entered directly into the stored flight, 60 of the jet's 100 seats, to give the
    // next update a load to price by.
    FLIGHTPLANMANAGER()->GetFlightEntry(flight.m_uFlightNumber, 1)->m_iBookedSeats = 60;
    // Moves the clock on by one update interval, so the second update runs at a later time than
    // the first.
    AITIME()->SetCount(m_now + 30 * kMinute);
    controller.OnBasicUpdate(m_npc);
    const int32 highest = int32(ROUTEMANAGER()->GetMainRoute(route->mainrouteindex).distance * 0.1f);
    EXPECT_GE(route->ticketprice, 1);
    EXPECT_LE(route->ticketprice, highest);
    // The second update finds the pair served and must not buy another airplane for it.
    EXPECT_EQ(Fleet(1).size(), 1u);
}

// The update's steps for a computer airline and for the others, seen through their traces.
class FleetUpdate : public FleetPurchases
{
protected:
    void SetUp() override
    {
        FleetPurchases::SetUp();
        BALANCE()->SetDeposit(0, 1);
        BALANCE()->SetDeposit(0, 0);
        BALANCE()->m_Settings.sabotageinterval = 2;
        // Both airlines get the same deposit, carrier number and full aggression, so a difference
        // in what they do comes from one being run by the computer.
        for (const GameObjectPtr& airline : {m_user, m_npc})
        {
            airline->AddVariable<int32>("lastcarriernumber", 0);
            airline->GetVariable<float>(ADDICTIONAGGRESSION) = 1.0f;
        }
        m_controller.m_iBasicUpdateInterval = int32(30 * kMinute);
    }
    GameObjectPtr Member(int32 player, const char* kind)
    {
        GameObject* staff = GameObject::New(u"member", u"test", false);
        staff->AddVariable<bool>("staff", true);
        staff->AddVariable<int32>("playernumber", player);
        staff->AddVariable<String>("kind", String(kind));
        // The empty list ties the member to no airplane, so nobody is needed where they are.
        staff->AddVariable<STDvector<uint32>>("linkedobjects", {});
        return AddObject(staff);
    }
    static bool Present(const GameObjectPtr& object)
    {
        return GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr;
    }
    static float Sabotage(const GameObjectPtr& airline)
    {
        // An airline that never came to the sabotage step may lack the variable; that reads as 0
        // instead of failing.
        return airline->HasVariable<float>(SATSABOTAGE) ? airline->GetVariable<float>(SATSABOTAGE) : 0.0f;
    }

    PlayerController m_controller;
};

// Routes first (the new pair and its airplane), then the fleet (a suspended idle airplane
// sold), then the staff no airplane needs, then the sabotage rate.
TEST_F(FleetUpdate, AComputerAirlineRunsRoutesThenFleetThenStaffThenSabotage)
{
    // The airplane serves a pair the airline doesn't rent and is already suspended, so the fleet
    // step sells it. It doesn't keep the route step from treating the airline as one without
    // routes.
    const GameObjectPtr old = Airplane(1, "bkk", "fra");
    old->GetVariable<bool>(SUSPENDED) = true;
    const GameObjectPtr idle = Member(1, "mechanic");
    m_controller.OnBasicUpdate(m_npc);

    const Lines heard = Messages();
    // The order of the six lines is the proof of the order of the steps: four from the new pair
    // and its airplane, then the sale, then the dismissal.
    ASSERT_EQ(heard.size(), 6u) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0], Spy("advisor_spy_route_new", "bkk|jfk"));
    EXPECT_EQ(heard[1], Spy("advisor_spy_route_new", "jfk|bkk"));
    EXPECT_EQ(heard[2].rfind("advisor_spy advisor_spy_plane_new Airline 1|", 0), 0u) << heard[2];
    EXPECT_EQ(heard[3], Spy("advisor_spy_flyroute", "bkk|jfk"));
    EXPECT_EQ(heard[4], Spy("advisor_spy_plane_sell", "jet"));
    EXPECT_EQ(heard[5].rfind("advisor_spy advisor_spy_staff_release Airline 1", 0), 0u) << heard[5];
    EXPECT_FALSE(Exists(old->GetId()));
    EXPECT_FALSE(Present(idle));
    // The rate grows with the share of the day an update covers: 30 of 1440 minutes times the
    // interval setting of 2, at full aggression, gives about 0.0417.
    EXPECT_NEAR(Sabotage(m_npc), 2.0f * 30.0f / 1440.0f, 1e-6f);
}

// The user's airline only hears its advisors: nothing is rented, bought, dismissed or planned.
TEST_F(FleetUpdate, TheUsersAirlineRunsNoBusiness)
{
    // The same suspended airplane and idle mechanic that the computer airline disposes of, here
    // given to player 0, must both survive the update.
    const GameObjectPtr airplane = Airplane(0, "bkk", "fra");
    airplane->GetVariable<bool>(SUSPENDED) = true;
    const GameObjectPtr idle = Member(0, "mechanic");
    m_controller.OnBasicUpdate(m_user);
    EXPECT_EQ(PlayerController::CountRentedRoutes(m_user), 0);
    EXPECT_EQ(Fleet(0).size(), 1u);
    EXPECT_TRUE(Present(idle));
    EXPECT_EQ(Sabotage(m_user), 0.0f);
    EXPECT_TRUE(Messages().empty());
}

// A bankrupt airline gives up every rented direction, clears its plans without selling, lets
// all its staff go, and once without routes rents and buys nothing more.
TEST_F(FleetUpdate, ABankruptAirlineWindsItsBusinessDown)
{
    // The airline is rich on purpose, so a business that winds down does so because of the
    // bankruptcy and not for want of money.
    BALANCE()->SetDeposit(500000000, 1);
    EventVariable<bool>(*m_npc, BANKRUPT, "bankrupt") = true;
    Rent(1, "bkk", "fra");
    Rent(1, "fra", "bkk");
    const GameObjectPtr airplane = Airplane(1, "bkk", "fra");
    Fly(airplane, "bkk", "fra", -kDay);
    Fly(airplane, "fra", "bkk", -2 * kDay);
    const GameObjectPtr member = Member(1, "pilot");
    m_controller.OnBasicUpdate(m_npc);
    // One review of a bankrupt airline's route gives up a single direction. The update reviews
    // each of them, so both are gone after one call.
    EXPECT_EQ(PlayerController::CountRentedRoutes(m_npc), 0);
    EXPECT_EQ(PlanSize(airplane), 0u);
    EXPECT_TRUE(Exists(airplane->GetId()));
    EXPECT_FALSE(Present(member));
    const Lines heard = Messages();
    // The released routes and the cleared plan go unreported; the dismissal is the one line the
    // spy sends.
    ASSERT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard[0].rfind("advisor_spy advisor_spy_staff_release Airline 1", 0), 0u) << heard[0];

    MESSAGESYSTEM()->ClearMessages();
    // The second update starts without routes, the state in which a solvent airline would rent its
    // first pair even without money.
    AITIME()->SetCount(m_now + 30 * kMinute);
    m_controller.OnBasicUpdate(m_npc);
    EXPECT_EQ(PlayerController::CountRentedRoutes(m_npc), 0);
    // The one airplane is the old one, kept through the bankruptcy, so a count of 1 shows both
    // that it was not sold and that none was bought.
    EXPECT_EQ(Fleet(1).size(), 1u);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}
} // namespace
