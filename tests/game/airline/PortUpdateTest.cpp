// The airport's update: the route passengers of the hour onto the most attractive bookable
// flight, the quota's lists by day, and the order flights' passengers.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace
{
using airlinetest::kDay;
using airlinetest::kHour;
using airlinetest::kMinute;

// Ratings and seats as the balance would give them; passengers are plain objects standing
// for `count` each, booked as the people's booking does.
struct PortUpdateHost : AirlineHost
{
    // One record for each BookPassenger call, in call order. The flight entry merely adds up seats
    // and income, so a test that must know which flight got a group, and at what price and
    // take-off, reads it here.
    struct Booking
    {
        int32 player;
        uint32 flight;
        int32 price;
        int64 departure;
        int32 count;
        String target;
    };
    // Two airlines are the fewest that can compete for a target. Work done per player, such as
    // ApplyAirportEvents, therefore runs twice in an update.
    int32 players = 2;
    // The key is player and flight number, since a flight is looked up by both. The value is the
    // rating, then the ticket price the rating was made at.
    std::map<std::pair<int32, uint32>, std::pair<float, int32>> ratings;
    std::map<std::pair<int32, uint32>, int32> freeSeats;
    float minAttractiveness = 0.0f;
    std::map<int32, float> fractions;
    int32 count = 4;
    bool makePassengers = true;
    // The events' update ends every event of the airport; the bookings made before it.
    bool endEvents = false;
    std::vector<std::size_t> bookingsAtEvents;
    std::vector<String> names;
    std::vector<Booking> bookings;

    int32 GetNumPlayers() override { return players; }
    // An unrated flight returns 0 and leaves the caller's price as it was. For a rated one the
    // price written here must match the route's ticket price, or nobody is booked.
    float GetFlightAttractiveness(int32 player, uint32 flight, int32& price) override
    {
        const auto found = ratings.find({player, flight});
        if (found == ratings.end())
            return 0.0f;
        price = found->second.second;
        return found->second.first;
    }
    // A flight without an entry reports 100 free seats however many are booked, so this answer
    // does not fall during an update. A limit that does comes from the airplane's
    // maxnumbookedseat, as in the case with 10 seats.
    int32 GetFreeSeats(int32 player, uint32 flight) override
    {
        const auto found = freeSeats.find({player, flight});
        return found == freeSeats.end() ? 100 : found->second;
    }
    float GetMinFlightAttractiveness() override { return minAttractiveness; }
    // Hours without an entry get the whole share. A test that sets a single hour thereby shows
    // which hour was asked for: with 1/128 at 14:00 it expects 225 passengers, and any other hour
    // would give the capped 400.
    float GetRoutePassengerFraction(int32 hour) override
    {
        const auto found = fractions.find(hour);
        return found == fractions.end() ? 1.0f : found->second;
    }
    GameObjectPtr CreatePassenger(const GameObjectPtr&, const String& target, const String& name) override
    {
        // A refused passenger is not noted in names, so that list holds the passengers really
        // made, with an empty name for each unnamed one.
        if (!makePassengers)
            return GameObjectPtr();
        names.push_back(name);
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<int32>("representationcount", count);
                o.AddVariable<String>("targetportname", target);
            },
            u"passenger");
    }
    void BookPassenger(const GameObjectPtr& passenger, int32 player, uint32 flight, int32 price,
                       int64 departure) override
    {
        // Read from the passenger and not from the member count, because the last one of a group
        // may have been cut to fit. With a count of 7 and 25 people left to release, the bookings
        // are 7, 7, 7 and 4.
        const int32 c = passenger->GetVariable<int32>(REPRESENTATIONCOUNT);
        // The entry has to change at once: an order flight picks its next named passenger by the
        // seats booked so far. Without an entry the booking is still recorded below, but no seats
        // or income are counted.
        if (FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flight, player))
        {
            entry->m_iBookedSeats += c;
            entry->m_iTicketIncome += c * price;
        }
        bookings.push_back({player, flight, price, departure, c, passenger->GetVariable<String>(TARGETPORTNAME)});
    }

    void ApplyAirportEvents(int32, const GameObjectPtr& airport) override
    {
        // Noting the bookings made so far pins the order of the steps. A number below the final
        // one would mean that passengers were still booked after this player's events had been
        // updated.
        bookingsAtEvents.push_back(bookings.size());
        if (endEvents)
            airport->GetVariable<STDvector<String>>(PORTEVENTLIST).clear();
    }

    // Sums people and not records: two bookings of 4 give 8.
    int32 Booked(int32 player, uint32 flight) const
    {
        int32 sum = 0;
        for (const Booking& b : bookings)
            if (b.player == player && b.flight == flight)
                sum += b.count;
        return sum;
    }
};

class PortUpdateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AirlineHost::Install(&m_host);
        airlinetest::StartFlightClock();
        GameObjectManager::GetInstance()->AddIndexKey(PASSENGER);
        // Each test begins at noon, so a take-off 120 minutes ahead falls at 14:00 unless the test
        // moves the clock.
        SetNow(2011, 1, 10, 12 * kHour);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so it is uninstalled here, while
        // it still exists.
        AirlineHost::Install(nullptr);
        airlinetest::StopFlightClock();
    }

    // The calendar at that day's start plus offset.
    static void SetNow(uint32 year, uint32 month, uint32 day, int64 offset)
    {
        // The count is set to the offset alone, without the date, and Now() reads it back.
        // AddFlight reckons from Now(), so the clock has to be moved before flights are added.
        CALENDARLOGIC()->SetDate(year, month, day);
        AITIME()->SetCount(offset);
        CALENDARLOGIC()->Recompute();
    }
    static int64 Now() { return AITIME()->GetCount(); }

    // No objects, flights, routes or avatars: a table's case starts afresh.
    void ClearWorld()
    {
        // The host's ratings, free seats and bookings outlive this call. AddFlight overwrites the
        // rating of a flight number used again; a test that needs empty bookings clears them
        // itself.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        FLIGHTPLANMANAGER()->Clear();
        ROUTEMANAGER()->Reset();
        // RentRoute makes a player's avatar once and then takes it from this map. A handle left
        // here would stand for an object already removed.
        m_avatars.clear();
    }

    // fra with the targets' daily maxima; the released lists start empty.
    GameObjectPtr AddPort(std::vector<int32> maxima, std::vector<String> targets = {"jfk", "lhr"},
                          std::vector<String> events = {})
    {
        // The number lists take their length from the maxima and not from the targets, so a test
        // can make them shorter than the list of names on purpose.
        const std::size_t n = maxima.size();
        m_port = AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("port", true);
                o.AddVariable<STDvector<String>>("targetportnamelist", STDvector<String>(targets.begin(), targets.end()));
                o.AddVariable<STDvector<int32>>("targetportmaxnumroutepassengerlist",
                                                STDvector<int32>(maxima.begin(), maxima.end()));
                o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlist", STDvector<int32>(n, 0));
                o.AddVariable<STDvector<int32>>("targetportnumroutepassengerlistnextday", STDvector<int32>(n, 0));
                o.AddVariable<STDvector<String>>("porteventlist", STDvector<String>(events.begin(), events.end()));
            },
            u"fra");
        // Update, Today and NextDay all work on m_port, so they need this call first, and a second
        // call moves them to the new airport.
        return m_port;
    }
    // A reference into the airport's own variable: writing to it before an update presets what
    // counts as already released.
    STDvector<int32>& Today() { return m_port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST); }
    STDvector<int32>& NextDay()
    {
        return m_port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY);
    }

    // The player's rented route from fra at that ticket price.
    RouteManager::Route_t& RentRoute(int32 player, const char* target, int32 price)
    {
        if (!m_avatars.count(player))
            m_avatars[player] = AddAirlineTestObject(
                [&](GameObject& o)
                {
                    o.AddVariable<bool>("avatar", true);
                    o.AddVariable<int32>("playernumber", player);
                },
                u"avatar");
        RouteManager::Route_t route;
        route.startport = "fra";
        route.targetport = target;
        route.ticketprice = price;
        route.isrented = true;
        RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(m_avatars[player]);
        routes.push_back(route);
        // The record inside the player's list, so the figures an update writes can be read through
        // it. Where a test keeps the reference, that player rents a single route.
        return routes.back();
    }

    GameObjectPtr AddAirplane(int32 seats)
    {
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("maxnumbookedseat", seats);
            },
            u"airplane");
    }

    // A flight of the player whose take-off (boarding included) lies minutes ahead, rated.
    FlightEntry_t* AddFlight(int32 player, uint32 number, const char* target, int64 minutesAhead, float rating,
                             int32 price, int32 type = FlightEntry_t::kRouteFlight, uint32 airplane = 0)
    {
        FlightEntry_t entry;
        entry.m_uFlightNumber = number;
        entry.m_sStartPort = "fra";
        entry.m_sTargetPort = target;
        entry.m_iType = type;
        // Boarding takes the half hour before take-off. At noon with 120 minutes ahead, the
        // departure is 13:30 and the take-off 14:00.
        entry.m_iDeparture = Now() + minutesAhead * kMinute - airlinetest::kHalfHour;
        entry.m_iArrival = entry.m_iDeparture + 10 * kHour;
        // Without an airplane given, the flight gets its own with 1000 seats, more than one update
        // releases, so seats do not limit the booking.
        entry.m_uPlaneInstanceId = airplane ? airplane : AddAirplane(1000)->GetId();
        m_host.ratings[{player, number}] = {rating, price};
        // The pointer leads to the stored entry, so what a test sets through it afterwards, such
        // as the order's id, reaches the flight plan.
        return FLIGHTPLANMANAGER()->StoreFlightEntry(player, entry);
    }

    void Update() { m_controller.Update(m_port); }

    PortUpdateHost m_host;
    PortController m_controller;
    GameObjectPtr m_port;
    std::map<int32, GameObjectPtr> m_avatars;
};

TEST_F(PortUpdateTest, TheMostAttractiveBookableFlightOfAllAirlinesGetsTheTargetsPassengers)
{
    // At a rate of 10 per update, up to 400 people may go to jfk at once, which is 100 passengers
    // of 4.
    AddPort({28800, 28800});
    RouteManager::Route_t& first = RentRoute(0, "jfk", 300);
    RouteManager::Route_t& second = RentRoute(1, "jfk", 250);
    AddFlight(0, 1, "jfk", 120, 0.5f, 300);
    AddFlight(0, 2, "jfk", 150, 0.8f, 300);
    AddFlight(0, 3, "jfk", 89, 0.95f, 300);  // leaves too soon
    AddFlight(0, 4, "jfk", 240, 0.95f, 300); // too far ahead
    AddFlight(0, 5, "jfk", 200, 0.9f, 300);
    m_host.freeSeats[{0, 5}] = 0; // full: rated 0
    AddFlight(1, 7, "jfk", 100, 0.8f, 250);

    Update();
    // Flights 3 and 4 are rated higher but lie outside the booking window, and flight 5 has no
    // seat left. That leaves 0.5 against 0.8.
    EXPECT_EQ(first.bestcarriernumber, 2);
    EXPECT_FLOAT_EQ(first.bestcarrierattractiveness, 0.8f);
    EXPECT_EQ(first.bestticketprice, 300);
    // Each airline's route names its own best flight, even when another airline's flight gets the
    // passengers.
    EXPECT_EQ(second.bestcarriernumber, 7);
    // Equal ratings: the lower player number takes every passenger of the update.
    ASSERT_FALSE(m_host.bookings.empty());
    for (const auto& b : m_host.bookings)
    {
        EXPECT_EQ(std::make_pair(b.player, b.flight), std::make_pair(0, 2u));
        EXPECT_EQ(b.price, 300);
        // The booking is handed the take-off time, half an hour after the entry's m_iDeparture.
        EXPECT_EQ(b.departure, FLIGHTPLANMANAGER()->GetFlightEntry(2, 0)->GetTakeoffTime());
        EXPECT_EQ(b.target, "jfk");
    }
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(2, 0)->m_iTicketIncome, m_host.Booked(0, 2) * 300);

    // A strictly better flight of the higher player wins the next update; lhr, unrented, none.
    m_host.ratings[{1, 7}].first = 0.85f;
    m_host.bookings.clear();
    Update();
    ASSERT_FALSE(m_host.bookings.empty());
    // Holds just when each booking went to flight 7 with its full count, so it also shows that no
    // passenger was cut and none went to the first airline.
    EXPECT_EQ(m_host.Booked(1, 7), int32(m_host.bookings.size()) * m_host.count);
    EXPECT_EQ(Today()[1], 0);
}

TEST_F(PortUpdateTest, AnUpdateReleasesTheHoursShareCappedAtFortyUpdatesWorth)
{
    // Two ticks a game minute: a day is 2880 ticks, so a maximum of 28800 gives 10 per update.
    struct Case
    {
        const char* name;
        int32 max;
        float fraction;
        // An event divides the hour's share by ten and drops the fraction: 28800 / 128 = 225, and
        // a tenth of that is 22.
        bool event;
        // Earlier releases count against the share. With 200 already out of 225, 25 more may go;
        // with 300 out, none go and the list stays at 300.
        int32 releasedBefore;
        // The list's total after the update, with releasedBefore included.
        int32 expected;
        // Has a default so that rows without an ending event can leave it out.
        bool eventEnds = false;
    } cases[] = {
        {"capped at 40 x rate", 28800, 1.0f, false, 0, 400},
        {"the hour's fraction", 28800, 0.0078125f, false, 0, 225},
        {"an event: a tenth", 28800, 0.0078125f, true, 0, 22},
        // The events' update follows the booking: the event ending now still holds them back.
        {"an event ending in the update: a tenth", 28800, 0.0078125f, true, 0, 22, true},
        {"released earlier count", 28800, 0.0078125f, false, 200, 225},
        {"quota used up", 28800, 0.0078125f, false, 300, 300},
        {"a small maximum's rate is 1", 100, 1.0f, false, 0, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_host.fractions.clear();
        // Seven divides none of the amounts to release, so the last passenger has to be cut: 400
        // is 57 times 7 and 1 more, 22 is 3 times 7 and 1 more.
        m_host.count = 7;
        ClearWorld();
        AddPort({c.max}, {"jfk"}, c.event ? std::vector<String>{"fog"} : std::vector<String>{});
        Today()[0] = c.releasedBefore;
        RentRoute(0, "jfk", 100);
        // The rating's price equals the route's ticket price of 100. If they differed, no row
        // would release anyone.
        AddFlight(0, 1, "jfk", 120, 0.5f, 100);
        // The fraction is the departure's hour's: 14:00.
        m_host.fractions[14] = c.fraction;
        m_host.endEvents = c.eventEnds;
        m_host.bookings.clear();
        m_host.bookingsAtEvents.clear();
        Update();
        EXPECT_EQ(Today()[0], c.expected);
        EXPECT_EQ(m_host.bookingsAtEvents, std::vector<std::size_t>(2, m_host.bookings.size()))
            << "each player's events are updated after the booking";
        EXPECT_EQ(m_port->GetVariable<STDvector<String>>(PORTEVENTLIST).empty(), !c.event || c.eventEnds);
        // The quota list and the flight must agree: what the update added to the one is what it
        // booked on the other.
        EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_iBookedSeats, c.expected - c.releasedBefore);
        EXPECT_EQ(NextDay()[0], 0);
    }
}

TEST_F(PortUpdateTest, NoPassengersWhereTheLeadingFlightMayNotTakeThem)
{
    struct Case
    {
        const char* name;
        // The least rating is itself enough: a flight rated 0.5 is booked at a minimum of 0.5 and
        // refused at 0.6.
        float min;
        // The rating then names a price of 90 while the route asks 100.
        bool priceChanged;
        bool airplaneGone;
        bool makePassengers;
        // The airplane's seats. With 10 of them and passengers of 4, the bookings are 4, 4 and a
        // last one cut to 2, though the host reports 100 seats free.
        int32 seats;
        int32 expected;
    } cases[] = {
        {"bookable", 0.5f, false, false, true, 1000, 40},
        {"below the least rating", 0.6f, false, false, true, 1000, 0},
        {"price changed since the rating", 0.0f, true, false, true, 1000, 0},
        {"airplane gone", 0.0f, false, true, true, 1000, 0},
        {"no passenger made", 0.0f, false, false, false, 1000, 0},
        {"the seats limit the last one", 0.0f, false, false, true, 10, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearWorld();
        m_host.minAttractiveness = c.min;
        m_host.makePassengers = c.makePassengers;
        m_host.count = 4;
        AddPort({100}, {"jfk"});
        RouteManager::Route_t& route = RentRoute(0, "jfk", 100);
        const GameObjectPtr airplane = AddAirplane(c.seats);
        AddFlight(0, 1, "jfk", 120, 0.5f, c.priceChanged ? 90 : 100, FlightEntry_t::kRouteFlight, airplane->GetId());
        // The flight entry keeps the id of the removed airplane, so the lookup during booking
        // finds nothing.
        if (c.airplaneGone)
            GameObjectManager::GetInstance()->RemoveObject(airplane->GetId());
        Update();
        // The leading flight is entered in the route even when the booking then refuses it, so the
        // refusals show in the seats and the quota alone.
        EXPECT_EQ(route.bestcarriernumber, 1);
        EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_iBookedSeats, c.expected);
        // The quota counts people who were booked; a refused flight uses none of it.
        EXPECT_EQ(Today()[0], c.expected);
    }
}

TEST_F(PortUpdateTest, AFlightAfterMidnightCountsAgainstTheNextDaysQuotaAlsoAtAMonthsEnd)
{
    struct Case
    {
        const char* name;
        uint32 month;
        // At a month's or year's end the next day's number is 1, below today's 31, so comparing
        // day numbers alone would not find the later day.
        uint32 day;
    } cases[] = {{"within a month", 1, 10}, {"31 January to 1 February", 1, 31}, {"the year's end", 12, 31}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearWorld();
        SetNow(2011, c.month, c.day, 22 * kHour + 30 * kMinute);
        AddPort({100, 100}, {"jfk", "lhr"});
        RentRoute(0, "jfk", 100);
        RentRoute(0, "lhr", 100);
        AddFlight(0, 1, "jfk", 120, 0.5f, 100); // 00:30 of the next day
        AddFlight(0, 2, "lhr", 90, 0.5f, 100);  // 00:00 of the next day
        Update();
        // Both take-offs belong to the next day, the one at exactly 00:00 included, so today's
        // quota stays untouched.
        EXPECT_EQ(Today(), (STDvector<int32>{0, 0}));
        EXPECT_EQ(NextDay(), (STDvector<int32>{40, 40}));
    }
    // Before midnight: today's list.
    ClearWorld();
    // From 20:00 the same 120 minutes end at 22:00, still on the 31st.
    SetNow(2011, 1, 31, 20 * kHour);
    AddPort({100}, {"jfk"});
    RentRoute(0, "jfk", 100);
    AddFlight(0, 1, "jfk", 120, 0.5f, 100);
    Update();
    EXPECT_EQ(Today()[0], 40);
    EXPECT_EQ(NextDay()[0], 0);
}

TEST_F(PortUpdateTest, ListsShorterThanTheTargetsSkipThoseTargets)
{
    // One maximum for two targets leaves lhr without any figures. Clearing the next day's list
    // then takes jfk out too, although its flight leaves today.
    AddPort({100}, {"jfk", "lhr"});
    m_port->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLISTNEXTDAY).clear();
    RentRoute(0, "jfk", 100);
    RentRoute(0, "lhr", 100);
    AddFlight(0, 1, "jfk", 120, 0.5f, 100);
    AddFlight(0, 2, "lhr", 120, 0.5f, 100);
    Update();
    EXPECT_TRUE(m_host.bookings.empty());
}

TEST_F(PortUpdateTest, OrderFlightsGetOnePassengerOfTheirOrderPerUpdate)
{
    // The orders fly to lhr, which is not among this airport's targets, and no route is rented:
    // order flights need neither.
    AddPort({100}, {"jfk"});
    // The orders are signed at the noon set by SetUp, before the clock moves to 21:00 on the same
    // day.
    const auto sign = [&](int64 number, uint16 minpassenger, STDvector<String> passengers, uint16 days)
    {
        Order order;
        order.startport = "fra";
        order.targetport = "lhr";
        order.ordernumber = number;
        order.minpassenger = minpassenger;
        order.passengerlist = passengers;
        order.timeframe = days;
        ASSERT_NE(ORDERMANAGER()->AddSignedOrder(0, order), nullptr);
    };
    sign(11, 3, {"vip", "vipwife"}, 2);
    sign(12, 30, {}, 2);
    sign(13, 5, {}, 0); // its flight leaves after the deadline
    const auto orderFlight = [&](uint32 number, int64 order, int64 minutesAhead)
    {
        FlightEntry_t* entry = AddFlight(0, number, "lhr", minutesAhead, 0.0f, 0, FlightEntry_t::kOrderFlight);
        entry->m_uOrderId = uint64(order);
    };
    SetNow(2011, 1, 10, 21 * kHour);
    orderFlight(1, 11, 120);
    orderFlight(2, 12, 120);
    orderFlight(3, 13, 230); // 00:50: past the signing day
    orderFlight(4, 99, 120); // no such order
    orderFlight(5, 12, 60);  // leaves too soon

    for (int32 i = 0; i < 5; ++i)
        Update();
    // Named passengers one at a time, by the seats booked so far, until minpassenger.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_iBookedSeats, 3);
    std::vector<String> vip;
    for (const String& name : m_host.names)
        if (!name.empty())
            vip.push_back(name);
    // The seats booked pick the name and wrap round the list: 0 gives vip, 1 vipwife, 2 vip again.
    // Each named passenger takes one seat although the host makes them with a count of 4.
    EXPECT_EQ(vip, (std::vector<String>{"vip", "vipwife", "vip"}));
    // Unnamed: the passenger's count per update, at price 0.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(2, 0)->m_iBookedSeats, 5 * m_host.count);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(2, 0)->m_iTicketIncome, 0);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(3, 0)->m_iBookedSeats, 0);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(4, 0)->m_iBookedSeats, 0);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(5, 0)->m_iBookedSeats, 0);
    for (const auto& b : m_host.bookings)
    {
        EXPECT_EQ(b.price, 0);
        EXPECT_EQ(b.target, "lhr");
    }
    // The last passenger is cut to the seats left.
    for (int32 i = 0; i < 5; ++i)
        Update();
    // After seven updates 28 are booked, the eighth passenger is cut from 4 to 2, and the last two
    // updates add nobody. The limit is the order's minpassenger of 30, not the airplane's 1000
    // seats.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(2, 0)->m_iBookedSeats, 30);
}
} // namespace
