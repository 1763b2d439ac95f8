// The money of single flights: fuel and costs, profit, the bookings at a departure, the
// attractiveness of a planned flight, a passenger's satisfaction and the route image.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/Order.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace balanceflightstest
{
using economytest::kDay;
using economytest::kHour;
using economytest::kMinute;

// The tests put airplanes, routes and flight entries in place, call one method of the balance and
// compare the result with amounts worked out by hand. Several tables run on the same airline or
// route, so bookings and images carry over from row to row; where that matters, the test compares
// differences or relies on the order of the rows.
class BalanceFlightsTest : public economytest::EconomyFixture
{
protected:
    // An airplane of player 0 that flies bkk -> sin in exactly that many game minutes.
    static GameObjectPtr AirplaneTaking(int64 minutes)
    {
        const GameObjectPtr airplane = AddAirplane(0);
        // The speed is distance per game hour, so it follows as distance times 60 over minutes:
        // for 120 minutes it is half the distance. Taking the distance from the controller keeps
        // the flight time right whatever the ports' positions are.
        const float distance = PortController::GetDistance("bkk", "sin");
        // A hair slower, so that the truncated ticks are the whole minutes.
        airplane->AddVariable<float>("travelspeed", float(double(distance) * 60.0 / double(minutes) * (1.0 - 1e-6)));
        return airplane;
    }
};

TEST_F(BalanceFlightsTest, CostsPayCateringPerStartedHourFuelAndWear)
{
    // A row names what goes into one flight and the sum of catering, fuel and wear expected for
    // it. Most rows leave all but one of the three at zero, so that a wrong amount points to its
    // term.
    struct Row
    {
        int64 minutes;
        int32 passengers;
        int32 consumption;
        int32 maintenanceCosts;
        float foodDiscount;
        int32 costs;
    };
    // Catering 3 a passenger and hour; fuel 23 a unit, a consumption of 100 burning a unit
    // an hour; wear 0.5 an hour.
    const Row rows[] = {
        {120, 7, 0, 0, 0.0f, 42},
        {121, 7, 0, 0, 0.0f, 63}, // a minute into the third hour pays it
        {1, 7, 0, 0, 0.0f, 21},
        {121, 7, 0, 0, 0.5f, 33}, // 10.5 a started hour rounds up
        {121, 7, 0, 0, 2.0f, 0},
        {121, 7, 0, 0, -0.5f, 63},
        {120, 0, 100, 0, 0.0f, 46},
        {120, 7, 100, 10, 0.0f, 46 + 42 + 10},
    };
    // In two hours a consumption of 100 burns 2 units, which cost 46. The last row adds 42 for
    // catering and, for a wear of 2 x 0.5 = 1 at maintenance costs of 10, another 10.
    BALANCE()->m_Settings.fuelprice = 23;
    const GameObjectPtr avatar = AddAirline(0);
    avatar->AddVariable<float>("discountfood", 0.0f);
    for (const Row& row : rows)
    {
        // A new airplane for every row, since the flight time is fixed by the speed it is created
        // with.
        const GameObjectPtr airplane = AirplaneTaking(row.minutes);
        airplane->AddVariable<int32>("catering", 3);
        airplane->AddVariable<int32>("consumption", row.consumption);
        airplane->AddVariable<int32>("maintenancecosts", row.maintenanceCosts);
        airplane->AddVariable<float>("maintenancedecayspeed", 0.5f);
        // The discount applies to the 21 that seven passengers cost an hour, before the hours are
        // multiplied: 10.5 becomes 11, and three started hours make 33. Rounding at the end would
        // give 32 from 31.5. Values outside 0 to 1 act like the nearer limit.
        avatar->GetVariable<float>(DISCOUNTFOOD) = row.foodDiscount;
        EXPECT_EQ(BALANCE()->GetFlightCosts(airplane, "bkk", "sin", row.passengers), row.costs)
            << row.minutes << " minutes, " << row.passengers << " passengers, food discount "
            << row.foodDiscount;
    }
    EXPECT_EQ(BALANCE()->GetFlightCosts(GameObjectPtr(), "bkk", "sin", 7), 0);
}

TEST_F(BalanceFlightsTest, FuelIsPaidAfterTheAirlinesDiscountWhichCountsFromZeroToOne)
{
    BALANCE()->m_Settings.fuelprice = 23;
    const GameObjectPtr avatar = AddAirline(0);
    const GameObjectPtr airplane = AirplaneTaking(120);
    airplane->AddVariable<int32>("consumption", 100);
    // Asked before the avatar has the discount variable at all, so a missing variable has to count
    // as no discount.
    EXPECT_EQ(BALANCE()->GetFuelCost(0, airplane, "bkk", "sin"), 46) << "no discount";
    avatar->AddVariable<float>("discountfuel", 0.0f);
    // The first element fixes the pair type for the whole list. At 0.5 the 46 are halved to 23;
    // 2.0 acts like 1 and -0.5 like 0, so fuel neither earns money nor costs more than its price.
    for (const auto& [discount, fuel] : {std::pair{0.5f, 23}, {2.0f, 0}, {-0.5f, 46}, {1.0f, 0}})
    {
        avatar->GetVariable<float>(DISCOUNTFUEL) = discount;
        EXPECT_EQ(BALANCE()->GetFuelCost(0, airplane, "bkk", "sin"), fuel) << "discount " << discount;
        // The discount set on airline 0 must not leak into a query without an airline, whatever
        // its current value.
        EXPECT_EQ(BALANCE()->GetFuelCost(-1, airplane, "bkk", "sin"), 46) << "no airline, no discount";
    }
    // With no speed there is no flight time to compute, and the method has to return 0 instead of
    // dividing by the speed.
    airplane->GetVariable<float>(TRAVELSPEED) = 0.0f;
    EXPECT_EQ(BALANCE()->GetFuelCost(0, airplane, "bkk", "sin"), 0) << "an airplane that cannot fly burns nothing";
}

TEST_F(BalanceFlightsTest, AFlightsProfitPaysWearItsCrewAndItsShareOfTheRent)
{
    // Twelve hours from departure to arrival, of which eleven count as airborne. Wear uses the
    // eleven, crew and rent the full twelve.
    FlightEntry_t entry = Flight("bkk", "sin", FlightEntry_t::kRouteFlight, 0, 12 * kHour);
    entry.m_iOrderRevenue = 500;
    entry.m_iTicketIncome = 1000;
    entry.m_iCatering = 100;
    entry.m_iFuelCost = 200;
    // Order revenue and ticket income less catering and fuel: 500 + 1000 - 100 - 200. This 1200 is
    // the base of all the later expectations.
    EXPECT_EQ(BALANCE()->GetFlightProfit(0, entry), 1200) << "without its airplane only the entry's money";

    const GameObjectPtr airplane = AddAirplane(0);
    const GameObjectPtr pilot = AddObject(GameObject::New(u"pilot", u"test", false));
    pilot->AddVariable<int32>("salary", 240);
    const GameObjectPtr steward = AddObject(GameObject::New(u"steward", u"test", false));
    steward->AddVariable<int32>("salary", 120);
    // The id 999999 belongs to no object. It has to be passed over, leaving 240 + 120 = 360 as the
    // crew's daily pay.
    airplane->AddVariable<STDvector<uint32>>("pilotidlist", {pilot->GetId(), 999999});
    airplane->AddVariable<STDvector<uint32>>("stewardidlist", {steward->GetId()});
    airplane->AddVariable<int32>("maintenancecosts", 100);
    airplane->AddVariable<float>("maintenancedecayspeed", 0.1f);
    // Against the pair's 300 daily passengers these 150 seats make the factor of one half in the
    // rent share.
    airplane->AddVariable<int32>("maxnumbookedseat", 150);
    entry.m_uPlaneInstanceId = airplane->GetId();

    // Eleven hours airborne wear 1.1 (110); the crew earns 360 a day over the twelve hours
    // (180).
    EXPECT_EQ(BALANCE()->GetFlightProfit(0, entry), 1200 - 110 - 180);
    // Half the pair's 300 daily passengers for half a day: a quarter of the rent.
    Rent(0, "bkk", "sin").rent = 3000;
    EXPECT_EQ(BALANCE()->GetFlightProfit(0, entry), 1200 - 110 - 180 - 750);
    EXPECT_EQ(BALANCE()->GetFlightProfit(1, entry), 1200 - 110 - 180) << "another airline rents nothing";
    // The wear's repair (2 hours at 0.55 an hour) is paid as flight time.
    airplane->AddVariable<float>("maintenancespeed", 0.55f);
    // A wear of 1.1 takes 1.1 / 0.55 = 2 hours to repair, so 14 hours are charged: 360 x 14 / 24 =
    // 210 for the crew and 3000 x 0.5 x 14 / 24 = 875 for the rent. The wear itself still costs
    // 110.
    EXPECT_EQ(BALANCE()->GetFlightProfit(0, entry), 1200 - 110 - 210 - 875);

    // Wear, crew and rent all drop out for this type, although the airplane is still set.
    entry.m_iType = FlightEntry_t::kMaintenanceFlight;
    EXPECT_EQ(BALANCE()->GetFlightProfit(0, entry), 1200) << "a maintenance flight";
}

TEST_F(BalanceFlightsTest, ADepartureBooksItsTicketsAndCateringAndFillsTheRoutesCapacity)
{
    AddAirline(0);
    const GameObjectPtr airplane = AddAirplane(0);
    airplane->AddVariable<int32>("maxnumbookedseat", 150);
    Rent(0, "bkk", "sin");
    // The amounts are the changes one flight causes in three accounts, and capacity is the change
    // on the bkk-sin route, whatever the flight's own target is.
    struct Row
    {
        int32 type;
        const char* target;
        int64 catering, routeincome, transportation;
        int32 capacity;
    };
    const Row rows[] = {
        {FlightEntry_t::kRouteFlight, "sin", -100, 1000, 0, 150},
        {FlightEntry_t::kRouteFlight, "fra", -100, 1000, 0, 0}, // not rented
        {5, "sin", 0, 0, 1000, 0},
        {FlightEntry_t::kOrderFlight, "sin", 0, 0, 0, 0},
    };
    // Raised before use, so the first row is stored as flight 11, which the free seats at the end
    // go back to.
    uint32 number = 10;
    for (const Row& row : rows)
    {
        FlightEntry_t entry = Flight("bkk", row.target, row.type, 0, kHour);
        entry.m_iCatering = 100;
        entry.m_iTicketIncome = 1000;
        Store(0, ++number, entry);
        // Accounts and capacity add up over the rows, so they are read before the booking and the
        // difference is compared.
        const int64 before[3] = {Booked(0, "catering"), Booked(0, "routeincome"), Booked(0, "transportation")};
        const int32 capacity = ROUTEMANAGER()->GetRoute("bkk", 0, "sin")->capacitytoday;
        BALANCE()->BookFlightRevenue(0, number);
        // The capacity grows by the airplane's 150 seats, not by the passengers on board. The
        // flight to fra still books its money but finds no rented route to add seats to.
        BALANCE()->AddRouteCapacity(0, airplane, number);
        EXPECT_EQ(Booked(0, "catering") - before[0], row.catering) << "type " << row.type << " to " << row.target;
        EXPECT_EQ(Booked(0, "routeincome") - before[1], row.routeincome) << "type " << row.type;
        EXPECT_EQ(Booked(0, "transportation") - before[2], row.transportation) << "type " << row.type;
        EXPECT_EQ(ROUTEMANAGER()->GetRoute("bkk", 0, "sin")->capacitytoday - capacity, row.capacity)
            << "type " << row.type << " to " << row.target;
    }
    // No entry has this number; both calls have to return without touching anything through a
    // missing entry.
    BALANCE()->BookFlightRevenue(0, 99);
    BALANCE()->AddRouteCapacity(0, airplane, 99);
    EXPECT_EQ(BALANCE()->GetFreeSeats(0, 11), 0) << "the entry knows no airplane";
    // The seats come from the airplane and the bookings from the entry, so the answer changes from
    // 0 to 150 - 40 = 110 once the entry names its airplane.
    FLIGHTPLANMANAGER()->GetFlightEntry(11, 0)->m_uPlaneInstanceId = airplane->GetId();
    FLIGHTPLANMANAGER()->GetFlightEntry(11, 0)->m_iBookedSeats = 40;
    EXPECT_EQ(BALANCE()->GetFreeSeats(0, 11), 110);
}

TEST_F(BalanceFlightsTest, AnOrdersEstimateAddsTheTransferItNeedsAndFailsPastTheDeadline)
{
    AddAirline(0);
    // The 121 minutes count as three started hours of catering, so the order's 7 passengers at 3
    // an hour cost 63.
    const GameObjectPtr airplane = AirplaneTaking(121);
    airplane->AddVariable<int32>("catering", 3);
    airplane->AddVariable<String>("lastportname", "bkk");
    Order order;
    order.ordernumber = 4;
    order.startport = "bkk";
    order.targetport = "sin";
    order.minpassenger = 7;
    order.timeframe = 1;
    // Starts as true so that an unwanted write of false would be noticed.
    bool replacedLast = true;
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(airplane, &order, replacedLast), 63) << "the order flight alone";
    // From fra the airplane flies to bkk empty first.
    airplane->GetVariable<String>(LASTPORTNAME) = "fra";
    // The transfer is priced by the same method with no passengers, so the expectation does not
    // depend on the distance between fra and bkk.
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(airplane, &order, replacedLast),
              63 + BALANCE()->GetFlightCosts(airplane, "fra", "bkk", 0));
    EXPECT_TRUE(replacedLast) << "nothing replaced: the flag is not written";
    // Signed a week ago for two days: too late now.
    AITIME()->SetCount(7 * kDay);
    order.bookedplayer = 0;
    order.bookingtime = 0;
    // Failure is -1 because 0 can be a real cost, for instance for a flight with no catering, fuel
    // or wear.
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(airplane, &order, replacedLast), -1);
    AITIME()->SetCount(0);
    // Three days before time zero puts the deadline itself below zero. A negative deadline must
    // still count as missed and not as none.
    order.bookingtime = -3 * kDay;
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(airplane, &order, replacedLast), -1) << "a deadline before the start";
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(GameObjectPtr(), &order, replacedLast), -1);
    EXPECT_EQ(BALANCE()->EstimateOrderCosts(airplane, nullptr, replacedLast), -1);
}

TEST_F(BalanceFlightsTest, AttractivenessWeighsImagePriceAndArrivalBeforeTheTakeOffOnly)
{
    // The pair of 1000 km: reference price 100 at 0.1 a km; no airplane type read, so the
    // shortest flight is three hours.
    ROUTEMANAGER()->GetMainRoute("bkk", "sin").distance = 1000.0f;
    Rent(0, "bkk", "sin");
    Rent(1, "bkk", "sin");
    Rent(1, "bkk", "fra");
    // Image and price are set so that both terms come to one half. The bkk-fra route of player 1
    // is left out and keeps its own price, which the table expects as 0.
    for (int32 player : {0, 1})
    {
        RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute("bkk", player, "sin");
        route->ticketprice = 50;
        route->image = 0.5f;
    }
    // The difficulty level is stored on the user's airline, yet it scales the bonus of the other
    // airline, player 1.
    AddAirline(0)->AddVariable<uint16>("difficultylevel", 3);
    // With all weights at 1, image 0.5, price 50 of 100 and 3 of 6 hours give 1.5 / 3 = 0.5.
    // Without a reference price that term is 0, leaving 1 / 3. A landing after two hours counts as
    // 1 and not 1.5, giving 2 / 3. The weights {2, 0, 0} are divided by their sum, so 0.5 comes
    // out again.
    struct Row
    {
        const char* why;
        int32 player;
        float priceFactor;
        float weights[3]; // image, price, arrival
        int64 now;
        int64 hours;      // landing after the departure
        float npcFactor;
        const char* target;
        float attractiveness;
        int32 price; // -7: untouched
    };
    const Row rows[] = {
        {"all terms", 0, 0.1f, {1, 1, 1}, 0, 6, 0.0f, "sin", 0.5f, 50},
        {"no reference price", 0, 0.0f, {1, 1, 1}, 0, 6, 0.0f, "sin", 1.0f / 3.0f, 50},
        {"no weights: not divided", 0, 0.1f, {0, 0, 0}, 0, 6, 0.0f, "sin", 0.0f, 50},
        {"weights not normalised", 0, 0.1f, {2, 0, 0}, 0, 6, 0.0f, "sin", 0.5f, 50},
        {"faster than the fastest", 0, 0.1f, {1, 1, 1}, 0, 2, 0.0f, "sin", 2.0f / 3.0f, 50},
        {"taken off", 0, 0.1f, {1, 1, 1}, kHour / 2, 6, 0.0f, "sin", 0.0f, -7},
        {"a computer airline's bonus", 1, 0.1f, {1, 1, 1}, 0, 6, 0.1f, "sin", 0.7f, 50},
        {"and its malus", 1, 0.1f, {1, 1, 1}, 0, 6, -0.1f, "sin", 0.3f, 50},
        {"no bonus for the user", 0, 0.1f, {1, 1, 1}, 0, 6, 0.1f, "sin", 0.5f, 50},
        {"a pair without distance", 1, 0.1f, {1, 1, 1}, 0, 6, 0.0f, "fra", 0.0f, 0},
        {"not rented", 0, 0.1f, {1, 1, 1}, 0, 6, 0.0f, "fra", 0.0f, -7},
    };
    // No distance means no reference to judge price or duration by, so the result is 0; the price
    // is still written because the route is rented.
    ROUTEMANAGER()->GetMainRoute("bkk", "fra").distance = 0.0f;
    BALANCE()->m_Settings.maxdifficultylevel = 5;
    uint32 number = 0;
    for (const Row& row : rows)
    {
        Balance::Settings& s = BALANCE()->m_Settings;
        s.ticketpricefactor = row.priceFactor;
        s.weightrouteimage = row.weights[0];
        s.weightticketprice = row.weights[1];
        s.weightarrivalduration = row.weights[2];
        // At level 3 of 5 the factor counts twice, so 0.1 moves 0.5 to 0.7 and -0.1 moves it to
        // 0.3.
        s.npcflightattractivenessfactor = row.npcFactor;
        // Flights depart at 0. A clock standing exactly at 0 still counts as before the take-off;
        // half an hour later the flight is out.
        AITIME()->SetCount(row.now);
        // The landing is the arrival less the half hour of deboarding.
        Store(row.player, ++number,
              Flight("bkk", row.target, FlightEntry_t::kRouteFlight, 0, row.hours * kHour + kHour / 2));
        // No ticket costs -7, so this value left in place proves that the method returned before
        // writing a price.
        int32 price = -7;
        const float attractiveness = BALANCE()->GetFlightAttractiveness(row.player, number, price);
        EXPECT_NEAR(attractiveness, row.attractiveness, 1e-5f) << row.why;
        EXPECT_EQ(price, row.price) << row.why;
    }
    int32 price = 0;
    Store(0, 50, Flight("bkk", "sin", FlightEntry_t::kOrderFlight, 0, 6 * kHour));
    EXPECT_EQ(BALANCE()->GetFlightAttractiveness(0, 50, price), 0.0f) << "an order flight";
    EXPECT_EQ(BALANCE()->GetFlightAttractiveness(0, 51, price), 0.0f) << "no entry";
}

TEST_F(BalanceFlightsTest, SatisfactionCombinesTheQualitiesLessTheDelayPlusTheFlightsEvents)
{
    ROUTEMANAGER()->GetMainRoute("bkk", "sin").distance = 1000.0f;
    Balance::Settings& s = BALANCE()->m_Settings;
    s.ticketpricefactor = 0.1f;
    // Five equal weights add up to 1. With four qualities at 1 and the price at 0.5 the sum is 0.8
    // + 0.1 = 0.9; with the airplane it is 0.2 for the equipment and 0.1 for the price, 0.3 in
    // all.
    s.weightsatpilotquality = s.weightsatticketprice = s.weightsatstewardquality = s.weightsatequipmentquality =
        s.weightsatfoodquality = 0.2f;
    // An hour of delay costs 0.3, so 0.9 falls to 0.6. The passenger's and the flight's delay are
    // added first, which is why two half hours cost the same.
    s.weightdelaytime = 0.3f;
    const GameObjectPtr airplane = AddAirplane(0);
    airplane->AddVariable<float>("satequipment", 1.0f);
    airplane->AddVariable<float>("satequipmentmodifier", 1.0f);
    const GameObjectPtr passenger = AddObject(GameObject::New(u"passenger", u"test", false));
    passenger->AddVariable<String>("lastportname", "bkk");
    passenger->AddVariable<String>("targetportname", "sin");
    passenger->AddVariable<int32>("ticketprice", 50); // half the reference: 0.5
    passenger->AddVariable<int32>("delaytime", 0);
    struct Row
    {
        const char* why;
        bool airplane;
        int32 passengerDelay, flightDelay;
        float pilotEvent, overallEvent;
        float satisfaction;
    };
    // Without its airplane the four qualities are 1; with it the crew and food are 0 and
    // the equipment 1.
    const Row rows[] = {
        {"airplane lost", false, 0, 0, 0.5f, 0.25f, 0.9f},
        {"an hour late", false, int32(kHour), 0, 0.0f, 0.0f, 0.6f},
        {"both delays count", false, int32(kHour / 2), int32(kHour / 2), 0.0f, 0.0f, 0.6f},
        {"an early passenger gains nothing", false, -int32(kDay), 0, 0.0f, 0.0f, 0.9f},
        {"the airplane's qualities", true, 0, 0, 0.0f, 0.0f, 0.3f},
        {"with the flight's events", true, 0, 0, 0.5f, 0.25f, 0.3f + 0.1f + 0.25f},
        {"events after the delay", true, int32(10 * kHour), 0, 0.5f, 0.25f, 0.25f},
    };
    for (const Row& row : rows)
    {
        FlightEntry_t entry = Flight("bkk", "sin", FlightEntry_t::kRouteFlight, 0, kHour);
        // The id 999999 finds no airplane. In that case the events are skipped too: the first row
        // sets both and still expects 0.9.
        entry.m_uPlaneInstanceId = row.airplane ? airplane->GetId() : 999999;
        entry.m_iDelay = row.flightDelay;
        passenger->GetVariable<int32>(DELAYTIME) = row.passengerDelay;
        // The pilot's event is weighted like the quality it belongs to, 0.5 x 0.2 = 0.1, while the
        // overall event is added in full. After ten hours of delay the weighted part, the pilot's
        // 0.1 included, stops at 0 and just the overall 0.25 is left.
        m_host.events[0] = row.pilotEvent;
        m_host.events[4] = row.overallEvent;
        EXPECT_NEAR(BALANCE()->GetPassengerSatisfaction(passenger, &entry), row.satisfaction, 1e-5f) << row.why;
    }
    FlightEntry_t entry;
    EXPECT_EQ(BALANCE()->GetPassengerSatisfaction(GameObjectPtr(), &entry), 0.0f);
    EXPECT_EQ(BALANCE()->GetPassengerSatisfaction(passenger, nullptr), 0.0f);
}

TEST_F(BalanceFlightsTest, TheRouteImageStaysOnItsGridOfHundredths)
{
    // The sum is cut off at 0 and 1: 0.95 + 0.1 gives 100 hundredths, 0.05 - 0.1 gives 0. Even a
    // small rise of 0.004 from 0 reaches the first hundredth.
    struct Row
    {
        float image, delta;
        int32 hundredths;
    };
    // A value on the grid stays on it; anything between rounds up.
    const Row rows[] = {
        {0.5f, 0.1f, 60},  {0.5f, 0.0f, 50},   {0.5f, 0.02f, 52}, {0.5f, 0.023f, 53}, {0.523f, 0.0f, 53},
        {0.5f, -0.1f, 40}, {0.95f, 0.1f, 100}, {0.05f, -0.1f, 0}, {0.0f, 0.004f, 1},  {0.61f, 0.0f, 61},
    };
    // The comparison is exact, so the result has to be the same float as the hundredths times
    // 0.01f. Rounding up must also tolerate float noise: 0.5 + 0.1 may lie a trace above 0.6 and
    // still has to give 60, not 61.
    for (const Row& row : rows)
        EXPECT_EQ(Balance::StepRouteImage(row.image, row.delta), float(row.hundredths) * 0.01f)
            << row.image << " + " << row.delta;
    // A delta that is not a number leaves the image as it was; otherwise it would spoil the
    // route's image for good.
    EXPECT_EQ(Balance::StepRouteImage(0.5f, NAN), 0.5f);
}

TEST_F(BalanceFlightsTest, ALandedRouteFlightMovesItsImageTowardThePassengersAtMostItsShare)
{
    Rent(0, "bkk", "sin").image = 0.5f;
    // The rows build on each other, as every flight starts from the image the one before it left:
    // 0.5, 0.6, 0.62, 0.52, 1.0.
    struct Row
    {
        const char* why;
        int32 passengers;
        float satisfactionSum;
        float image;
    };
    // The pair carries 300 passengers a day: 30 of them move the image by 0.1 at most.
    const Row rows[] = {
        {"a step of 0.1 toward 0.9", 30, 27.0f, 0.6f},
        {"the mean is reached", 30, 18.6f, 0.62f},
        {"and may fall", 30, 0.0f, 0.52f},
        {"a mean above 1 counts 1", 300, 600.0f, 1.0f},
        {"no passengers", 0, 0.0f, 1.0f},
    };
    uint32 number = 0;
    for (const Row& row : rows)
    {
        FlightEntry_t entry = Flight("bkk", "sin", FlightEntry_t::kRouteFlight, 0, kHour);
        entry.m_iBookedSeats = row.passengers;
        // The entry holds the sum over its passengers, so the mean is 27 / 30 = 0.9 in the first
        // row and 18.6 / 30 = 0.62 in the second, where the remaining 0.02 is less than the
        // allowed 0.1. With no passengers the division has to be avoided and the image stays.
        entry.m_fSatisfaction = row.satisfactionSum;
        Store(0, ++number, entry);
        BALANCE()->EvaluateFlight(0, number);
        // The flag is set even for the flight without passengers, so it too counts as done.
        EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(number, 0)->m_bEvaluated);
        EXPECT_NEAR(ROUTEMANAGER()->GetRoute("bkk", 0, "sin")->image, row.image, 1e-6f) << row.why;
    }
    // Flight 2 has a mean of 0.62 and would pull the image from 1.0 down to 0.9 if it counted a
    // second time.
    BALANCE()->EvaluateFlight(0, 2);
    EXPECT_NEAR(ROUTEMANAGER()->GetRoute("bkk", 0, "sin")->image, 1.0f, 1e-6f) << "evaluated once";
    BALANCE()->EvaluateFlight(0, 99);
}
} // namespace balanceflightstest
