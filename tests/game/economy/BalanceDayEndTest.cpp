// The balance's day end on three airlines: salaries, rents and interest on the ending day,
// the new day's histories, the airline image, the airports' released passengers, the route
// statistics and ranks; and the sabotage penalties of the meeting.
#include <gtest/gtest.h>

#include <numeric>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "tests/game/airline/FlightTestClock.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace balancedayendtest
{
using airlinetest::kDay;
using airlinetest::kHour;
using economytest::History;

// Three airlines, players 0 to 2, get an avatar and an airplane apiece and share one recording
// host. A test sets up staff, routes, flights or credits, lets EndDay move the time on and call
// the balance, then reads the outcome from the avatars' histories and from the route list. The
// histories grow with every day end, so a day's figures are found by position and not by
// overwriting.
class BalanceDayEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        airlinetest::StartFlightClock();
        for (HashKey key : {STAFF})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        // The balance reaches avatars, bankruptcy, game state and messages through this host, so a
        // test steers it by writing to m_host.
        EconomyHost::Install(&m_host);
        Balance* balance = BALANCE();
        // The balance is shared between tests. Starting from default settings keeps a rate or
        // threshold written by one test from reaching the next.
        balance->m_Settings = Balance::Settings();
        balance->SetAccountTypes(economytest::SampleAccountTypes());
        for (int32 player = 0; player < 3; ++player)
        {
            m_avatars[player] = economytest::AddAvatar(m_host, player);
            m_avatars[player]->AddVariable<int32>("lastcarriernumber", 0);
            m_airplanes[player] = AddAirlineTestObject(
                [player](GameObject& o)
                {
                    o.AddVariable<bool>("airplane", true);
                    o.AddVariable<int32>("playernumber", player);
                    // The list starts empty and is the place for the flights that Fly appends for
                    // this airplane.
                    o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                });
        }
    }
    void TearDown() override
    {
        for (GameObjectPtr& object : m_avatars)
            object.Release();
        for (GameObjectPtr& object : m_airplanes)
            object.Release();
        m_host.avatars.clear();
        // The host is a member of the fixture and dies with it, so the installed pointer has to be
        // withdrawn here or it would dangle.
        EconomyHost::Install(nullptr);
        airlinetest::StopFlightClock();
    }

    // The object is not handed back: the day end has to find the employee itself by the "staff"
    // flag and the player number.
    static void AddStaff(int32 player, int32 salary)
    {
        AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("staff", true);
                o.AddVariable<int32>("playernumber", player);
                o.AddVariable<int32>("salary", salary);
            });
    }
    // The route goes straight into the airline's list without any check for duplicates, so a test
    // can give an airline the same direction twice, or one that is listed but not rented.
    void Rent(int32 player, const char* start, const char* target, int32 rent, bool rented = true)
    {
        RouteManager::Route_t route;
        route.startport = start;
        route.targetport = target;
        route.rent = rent;
        route.image = 0.6f;
        route.isrented = rented;
        ROUTEMANAGER()->GetPlayerRoutes(m_avatars[player]).push_back(route);
    }
    // A route flight of the airline taking off during the day that ends next.
    void Fly(int32 player, const char* start, const char* target, int32 seats)
    {
        // Take-off is two hours from now and landing five hours from now, both well inside the 24
        // hours that EndDay adds.
        const int64 departure = AITIME()->GetCount() + 2 * kHour;
        const uint32 number =
            airlinetest::AppendFlight(m_airplanes[player], start, target, departure, departure + 3 * kHour,
                                      FlightEntry_t::kRouteFlight);
        // A fatal assertion leaves this helper only; the calling test goes on. Its job here is to
        // keep the next line from looking up an entry that was not created.
        ASSERT_NE(number, 0u);
        FLIGHTPLANMANAGER()->GetFlightEntry(number, player)->m_iBookedSeats = seats;
    }
    // The clock at the end of the next day, and the calendar's count of day changes with it.
    void EndDay()
    {
        // Clock and day count move first because OnDayChange runs when the new day has already
        // begun and settles the one before it.
        AITIME()->SetCount(AITIME()->GetCount() + kDay);
        ++CALENDARLOGIC()->m_uElapsedDays;
        BALANCE()->OnDayChange();
    }
    // The account history is one flat list with 17 amounts a day. Day 2 therefore starts at index
    // 34, and an account with index 3 is read at 37. The day must already have its block, since
    // the index is not checked.
    int64 Entry(int32 player, int32 day, const char* type) const
    {
        return History(m_avatars[player], ACCOUNT)[size_t(day * 17 + BALANCE()->GetAccountIndex(type))];
    }
    // Returns a reference into the airline's list, so tests can write to the route as well as read
    // it. The pair must exist, because the pointer is dereferenced unchecked.
    RouteManager::Route_t& Route(int32 player, const char* start, const char* target)
    {
        return *ROUTEMANAGER()->GetRoute(start, player, target);
    }

    economytest::RecordingEconomyHost m_host;
    GameObjectPtr m_avatars[3];
    GameObjectPtr m_airplanes[3];
};

TEST_F(BalanceDayEndTest, ThreeAirlinesOverThreeDayEnds)
{
    Balance* balance = BALANCE();
    // One thousandth a day: a credit of 1,000,000 costs 1000, and 500,000 would cost 500 before
    // any discount.
    balance->m_Settings.loaninterestrate = 0.001f;
    AddStaff(0, 100);
    AddStaff(0, 250);
    AddStaff(1, 40);
    AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("staff", true); }); // nobody's employee
    Rent(0, "a", "b", 1000);
    // The odd amount makes a wrong booking easy to spot: if unrented routes were charged, the rent
    // would read -8777 instead of -1000.
    Rent(0, "b", "a", 7777, false);
    Rent(1, "a", "b", 500);
    Rent(2, "a", "b", 0);
    m_avatars[0]->GetVariable<int64>(CREDIT) = 1000000;
    // Taken literally, -0.2 would raise the interest from 1000 to 1200. The expected 1000 shows
    // that the discount is cut off at 0.
    m_avatars[0]->AddVariable<float>("discountcredit", -0.2f);
    m_avatars[1]->GetVariable<int64>(CREDIT) = 500000;
    // Without an upper limit of 1 the airline would earn interest: 500 times (1 - 1.5) is -250.
    // The expected amount is 0.
    m_avatars[1]->AddVariable<float>("discountcredit", 1.5f);
    m_avatars[2]->GetVariable<int64>(CREDIT) = 1000;
    // At this rate the credit of 1000 would cost 1 a day, so the 0 expected below comes from the
    // bankruptcy and not from rounding.
    m_host.bankrupt.insert(m_avatars[2]->GetId());

    for (int day = 0; day < 3; ++day)
        EndDay();

    for (int32 day = 0; day < 3; ++day)
    {
        SCOPED_TRACE(day);
        EXPECT_EQ(Entry(0, day, "salary"), -350);
        EXPECT_EQ(Entry(0, day, "routerent"), -1000) << "only rented routes";
        EXPECT_EQ(Entry(0, day, "loaninterest"), -1000) << "a negative discount waives nothing";
        EXPECT_EQ(Entry(1, day, "salary"), -40);
        EXPECT_EQ(Entry(1, day, "loaninterest"), 0) << "a discount above 1 waives everything";
        EXPECT_EQ(Entry(2, day, "loaninterest"), 0) << "a bankrupt airline pays nothing";
    }
    for (int32 player = 0; player < 3; ++player)
    {
        SCOPED_TRACE(player);
        const STDvector<int64>& accounts = History(m_avatars[player], ACCOUNT);
        const STDvector<int64>& deposits = History(m_avatars[player], DEPOSIT);
        ASSERT_EQ(accounts.size(), 4u * 17u) << "three days settled and the new one open";
        ASSERT_EQ(deposits.size(), 4u);
        // The first step is measured from 0, which holds because no test amount is put on the
        // deposit before the first day end.
        int64 previous = 0;
        for (size_t day = 0; day < 3; ++day)
        {
            // The int64 start value also sets the type in which accumulate adds; a plain 0 would
            // sum the block in int.
            const int64 sum = std::accumulate(accounts.begin() + day * 17, accounts.begin() + day * 17 + 17, int64{0});
            EXPECT_EQ(deposits[day] - previous, sum) << "each block sums to its deposit step";
            previous = deposits[day];
        }
        // The new day opens with the deposit carried over, and nothing has been booked on it yet.
        EXPECT_EQ(deposits[3], deposits[2]);
        EXPECT_EQ(m_avatars[player]->GetVariable<STDvector<float>>(IMAGE).size(), 3u);
    }
    // A day costs airline 0 salaries of 350, rent of 1000 and interest of 1000, together 2350;
    // after three days the deposit stands at -7050.
    EXPECT_EQ(History(m_avatars[0], DEPOSIT)[2], -3 * 2350);
    // With false as the last argument the interest is only worked out. It comes back as a positive
    // 1000, while the booked entry is -1000, and the credit is unchanged by the earlier payments.
    EXPECT_EQ(balance->ChargeLoanInterest(0, m_avatars[0], false), 1000);
    EXPECT_EQ(History(m_avatars[0], ACCOUNT).size(), 4u * 17u) << "asked, not booked";
}

TEST_F(BalanceDayEndTest, RoutesKeepTruncatingMeansLoadsAndDenseRanks)
{
    AddAirlineTestObject(
        [](GameObject& o)
        {
            o.AddVariable<bool>("port", true);
            o.AddVariable<STDvector<String>>("targetportnamelist", {"b"});
            // The maximum of 200 passengers from a to b is what the load is measured against: 50
            // booked seats are 25 percent.
            o.AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist", {200});
            o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlist", {0});
            o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlistnextday", {0});
        },
        u"a");
    for (int32 player = 0; player < 3; ++player)
        Rent(player, "a", "b", 0);
    // No port object is added for c, so this pair has passengers but no maximum.
    Rent(0, "c", "d", 0);
    const int32 seatsAB[3] = {50, 50, 20};
    // On the second day (10 + 11) / 2 is 10.5 and is cut to 10, and the following days are cut the
    // same way. The total loses nothing: 10 + 11 + 11 + 11 is 43.
    const int32 seatsCD[4] = {10, 11, 11, 11};
    for (int32 day = 0; day < 4; ++day)
    {
        SCOPED_TRACE(day);
        for (int32 player = 0; player < 3; ++player)
            Fly(player, "a", "b", seatsAB[player]);
        Fly(0, "c", "d", seatsCD[day]);
        // Written by hand because no departure is booked in this test. The day end takes it into
        // the capacity mean and sets it back to 0, so it must be filled again before every EndDay.
        Route(0, "c", "d").capacitytoday = 30 + day;
        EndDay();
        EXPECT_EQ(Route(0, "c", "d").passengers, 10) << "the truncating mean never reaches 11";
        EXPECT_EQ(Route(0, "c", "d").load, 0) << "no maximum for the pair";
        EXPECT_EQ(Route(0, "c", "d").capacitytoday, 0);
        EXPECT_EQ(Route(0, "a", "b").load, 25);
        // Airlines 0 and 1 tie with 50 passengers on rank 1. Airline 2 with 20 follows on rank 2,
        // not 3, as a tie leaves no gap.
        EXPECT_EQ(Route(0, "a", "b").rank, 1);
        EXPECT_EQ(Route(1, "a", "b").rank, 1);
        EXPECT_EQ(Route(2, "a", "b").rank, 2);
        EXPECT_EQ(Route(0, "c", "d").rank, 1);
    }
    EXPECT_EQ(Route(0, "c", "d").capacity, 31) << "30, (30+31)/2, (30+2x32)/3 ... as running means";
    EXPECT_EQ(Route(0, "c", "d").totalpassengers, 43);
}

TEST_F(BalanceDayEndTest, FlightsAndRanksGoByDirectionWithTheAirlinesFirstRouteTakingPart)
{
    // Both directions of a pair, a name that is a prefix of another, interleaved flights,
    // and an airline whose first route of a direction is not rented.
    Rent(0, "a", "b", 0);
    Rent(0, "b", "a", 0);
    Rent(0, "a", "bc", 0);
    Rent(1, "b", "a", 0);
    Rent(2, "a", "b", 0, false);
    Rent(2, "a", "b", 0);
    // The c-d flight belongs to an airline without such a route, so its 50 seats must not turn up
    // in any total.
    const struct
    {
        int32 player;
        const char* start;
        const char* target;
        int32 seats;
    } flights[] = {{0, "a", "b", 5}, {0, "b", "a", 7}, {0, "a", "b", 6}, {0, "a", "bc", 9}, {0, "b", "a", 1},
                   {1, "b", "a", 8}, {0, "c", "d", 50}, {2, "a", "b", 99}};
    for (const auto& flight : flights)
        Fly(flight.player, flight.start, flight.target, flight.seats);
    EndDay();
    // The two a-b flights add up to 5 + 6 = 11 although others lie between them. Matching names by
    // prefix would add the 9 for bc, and ignoring the direction would add the 8 for b-a.
    EXPECT_EQ(Route(0, "a", "b").totalpassengers, 11);
    EXPECT_EQ(Route(0, "b", "a").totalpassengers, 8);
    EXPECT_EQ(Route(0, "a", "bc").totalpassengers, 9);
    EXPECT_EQ(Route(1, "b", "a").totalpassengers, 8);
    EXPECT_EQ(Route(0, "a", "b").rank, 1) << "airline 2's first a-b route is not rented";
    EXPECT_EQ(Route(0, "b", "a").rank, 1) << "8 and 8 share the rank";
    EXPECT_EQ(Route(1, "b", "a").rank, 1);
    EXPECT_EQ(Route(0, "a", "bc").rank, 1);
    // Airline 2 has two a-b routes, so the second is reached by its index. Though rented, it stays
    // unranked, since the first one stands for the airline.
    EXPECT_EQ(ROUTEMANAGER()->GetPlayerRoutes(m_avatars[2])[1].rank, 0);
}

TEST_F(BalanceDayEndTest, EachDayEndSumsThePlanAsItStandsThenEvenAfterEditsInPlaceAndAClear)
{
    Rent(0, "a", "b", 0);
    Rent(0, "c", "d", 0);
    const int64 departure = AITIME()->GetCount() + 2 * kHour;
    // The entry is kept by pointer and edited across day ends, so this test also needs the entry
    // to stay where it is until the plans are cleared.
    const uint32 number = airlinetest::AppendFlight(m_airplanes[0], "a", "b", departure, departure + 3 * kHour,
                                                    FlightEntry_t::kRouteFlight);
    ASSERT_NE(number, 0u);
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
    entry->m_iBookedSeats = 5;
    EndDay();
    EXPECT_EQ(Route(0, "a", "b").totalpassengers, 5);
    // Edited in place, unheard by the plans: the flight flies c-d on the next day.
    entry->m_sStartPort = "c";
    entry->m_sTargetPort = "d";
    entry->m_iDeparture += kDay;
    entry->m_iArrival += kDay;
    EndDay();
    // The a-b total staying at 5 shows that the second day is summed under the new names; under
    // the old ones it would be 10.
    EXPECT_EQ(Route(0, "a", "b").totalpassengers, 5);
    EXPECT_EQ(Route(0, "c", "d").totalpassengers, 5);
    // Dropped plans leave nothing to sum.
    entry->m_iDeparture += kDay;
    // The departure was moved on once more beforehand, so the flight would count on this day if
    // the plans still held it, making the c-d total 10. The pointer is not used after the clear.
    FLIGHTPLANMANAGER()->Clear();
    EndDay();
    EXPECT_EQ(Route(0, "c", "d").totalpassengers, 5);
}

// A flight's direction found on one day must not be taken from its old place once the
// directions have moved, nor through a name too long to be held in words.
TEST_F(BalanceDayEndTest, FlightsFollowTheirDirectionWhenTheRouteListChangesAndForLongNames)
{
    const char* const kLong = "intercontinentalterminal";
    // This route exists to be erased later. Its removal shifts c-d from slot 1 to 0 and the long
    // name from slot 2 to 1.
    Rent(0, "a", "b", 0);
    Rent(0, "c", "d", 0);
    Rent(0, kLong, "b", 0);
    const int64 departure = AITIME()->GetCount() + 2 * kHour;
    const auto fly = [&](const char* start, const char* target, int32 seats) {
        const uint32 number = airlinetest::AppendFlight(m_airplanes[0], start, target, departure,
                                                        departure + kHour, FlightEntry_t::kRouteFlight);
        FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
        entry->m_iBookedSeats = seats;
        return entry;
    };
    FlightEntry_t* short_ = fly("c", "d", 5);
    FlightEntry_t* long_ = fly(kLong, "b", 7);
    EndDay();
    EXPECT_EQ(Route(0, "c", "d").totalpassengers, 5);
    EXPECT_EQ(Route(0, kLong, "b").totalpassengers, 7);
    // The first route goes, unheard by the plans: every later direction moves up a slot.
    RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(m_avatars[0]);
    routes.erase(routes.begin());
    for (FlightEntry_t* entry : {short_, long_})
    {
        entry->m_iDeparture += kDay;
        entry->m_iArrival += kDay;
    }
    EndDay();
    // Both flights keep their seats and count again: 5 + 5 and 7 + 7. With the slots of the first
    // day, the 5 passengers of c-d would land on slot 1, which now belongs to the long name.
    EXPECT_EQ(Route(0, "c", "d").totalpassengers, 10);
    EXPECT_EQ(Route(0, kLong, "b").totalpassengers, 14);
}

TEST_F(BalanceDayEndTest, TheAirlineImageWeighsYesterdaysPassengersAndTheirListsRollOver)
{
    BALANCE()->m_Settings.weightairlineimage = 0.01f;
    const GameObjectPtr port = AddAirlineTestObject(
        [](GameObject& o)
        {
            o.AddVariable<bool>("port", true);
            o.AddVariable<STDvector<String>>("targetportnamelist", {"b", "c"});
            o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlist", {10, 4});
            // The third value has no counterpart in the other lists; it shows how far the rollover
            // reaches.
            o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlistnextday", {30, 6, 9});
        },
        u"a");
    Rent(0, "a", "b", 0);
    EndDay();
    const STDvector<float>& images = m_avatars[0]->GetVariable<STDvector<float>>(IMAGE);
    ASSERT_EQ(images.size(), 1u);
    // The 10 passengers to b give (1 + 0.01) / 2 = 0.505. Rolling the lists over first would use
    // 30 and give 0.515, and counting the unrented c as well would give 0.507.
    EXPECT_NEAR(images[0], (0.5f + 0.5f + 0.1f * 10.0f * 0.01f) * 0.5f, 1e-6f);
    EXPECT_EQ(port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST), (STDvector<int32>{30, 6}));
    EXPECT_EQ(port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY),
              (STDvector<int32>{0, 0, 9}))
        << "only the entries of the previous day's list";
}

TEST_F(BalanceDayEndTest, OutsideAGameStateTheDayEndDoesNothing)
{
    m_host.gameState = false;
    AddStaff(0, 100);
    EndDay();
    EXPECT_TRUE(History(m_avatars[0], ACCOUNT).empty());
    // Three day ends in a game leave four deposits, so the single one here is the starting entry
    // and no day was added.
    EXPECT_EQ(History(m_avatars[0], DEPOSIT).size(), 1u);
}

TEST_F(BalanceDayEndTest, SabotageAtTheThresholdCostsTheSaboteurItsPenalty)
{
    Balance* balance = BALANCE();
    // A count equal to the limit is enough: the 2 against airline 1 is punished, the 1 against
    // airline 2 is not.
    balance->m_Settings.maxsabotagefailurecount = 2;
    balance->m_Settings.sabotagepenaltyfactor = 0.05f;
    balance->SetDeposit(1000000, 0);
    balance->SetDeposit(1000, 2);
    // The position in the list is the player who was sabotaged, and the list's owner is the one
    // who pays.
    m_avatars[0]->AddVariable<STDvector<uint32>>("sabotagefailurecountlist", {0, 2, 1, 5});
    m_avatars[1]->AddVariable<STDvector<uint32>>("sabotagefailurecountlist", {});
    m_avatars[2]->AddVariable<STDvector<uint32>>("sabotagefailurecountlist", {3, 0, 0, 0});
    balance->SettleSabotagePenalties();

    EXPECT_EQ(m_avatars[0]->GetVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST), (STDvector<uint32>{0, 0, 1, 5}))
        << "player 3 has no avatar: its entry stays";
    // Five percent of 1,000,000. Airline 0 is settled before it receives airline 2's 10,000; the
    // other way round it would pay 50,500.
    EXPECT_EQ(Entry(0, 0, "shopping"), -50000);
    EXPECT_EQ(Entry(1, 0, "misc"), 50000);
    // Five percent of 1000 would be just 50, so the minimum of 10,000 applies even though the
    // deposit does not cover it.
    EXPECT_EQ(Entry(2, 0, "shopping"), -10000) << "the least penalty";
    EXPECT_EQ(Entry(0, 0, "misc"), 10000);
    EXPECT_EQ(m_host.messages, (std::vector<std::string>{"sabotage manager 0 airline0 airline1 50,000",
                                                         "sabotage manager 0 airline2 airline0 10,000"}));
}
} // namespace balancedayendtest
