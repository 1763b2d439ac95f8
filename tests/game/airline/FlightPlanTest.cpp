// The flight plans: entries on the half-hour grid, numbering, removal, locking and purging,
// the repair of a plan into a chain of ports, and the "flightplans" block.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntryPool.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/PortController.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace flightplantest
{
using Texts = std::vector<std::string>;

using airlinetest::kDay;
using airlinetest::kHalfHour;
using airlinetest::kHour;
using airlinetest::kMinute;

// What the flight plans hand up, written down.
struct PlanHost : AirlineHost
{
    // One line per call, in the order of the calls, so comparing the whole vector also proves that
    // no further call came. Adding a flight can write here too, which is why tests that care only
    // about later calls clear it first.
    Texts records;
    void EvaluateFlight(int32 player, uint32 number) override
    {
        records.push_back("evaluate " + std::to_string(player) + "/" + std::to_string(number));
    }
    // The suffix appears only when soon is set: a route flight from a to b reads "added 1 a->b",
    // and the same flight departing shortly reads "added 1 a->b soon".
    void FlightEntryAdded(int32 type, const String& start, const String& target, bool soon) override
    {
        records.push_back("added " + std::to_string(type) + " " + start.c_str() + "->" + target.c_str() +
                          (soon ? " soon" : ""));
    }
};

// Common ground of the fixtures below. The manager, the clock and the calendar are reached
// globally and not through the fixture, so each test starts the flight clock and stops it again. A
// plan lives in two places: the entries lie with the manager, one plan per player, while the
// airplane holds only the ordered list of their numbers. Many tests check both, since either could
// keep something the other has dropped.
class FlightPlanTest : public testing::Test
{
protected:
    PlanHost m_host;

    void SetUp() override
    {
        airlinetest::StartFlightClock();
        AirlineHost::Install(&m_host);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so it has to be withdrawn before
        // the fixture goes. The clock stops last, the reverse of the order in SetUp.
        AirlineHost::Install(nullptr);
        airlinetest::StopFlightClock();
    }

    static GameObjectPtr Add(const std::function<void(GameObject&)>& setUp, const char16_t* name = u"object")
    {
        return AddAirlineTestObject(setUp, name);
    }
    // The avatar carries the flight counter of its player: the next flight added for that player
    // gets lastNumber + 1, so 0 starts at 1 and 40 starts at 41. An airplane finds its avatar
    // through the equal "playernumber".
    static GameObjectPtr AddAvatar(int32 player, int32 lastNumber = 0)
    {
        return Add(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("avatar", true);
                o.AddVariable<int32>("playernumber", player);
                o.AddVariable<int32>("lastcarriernumber", lastNumber);
            });
    }
    // A new airplane has an empty plan, no current flight ("carriernumber" 0) and stands idle at
    // port, which is where the repair and the flight list take its plan to begin.
    static GameObjectPtr AddAirplane(int32 player, const String& port = "a")
    {
        return Add(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", player);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
                o.AddVariable<int32>("carriernumber", 0);
                o.AddVariable<int32>("schedulestate", 0);
                o.AddVariable<String>("lastportname", port);
                o.AddVariable<float>("travelspeed", 1000.0f);
            });
    }
    // Both readings of the position give the same distances.
    static void AddPorts() { airlinetest::AddGreatCirclePorts(); }
    static FlightEntry_t Flight(const String& start, const String& target, int64 departure, int64 arrival,
                                int32 type = FlightEntry_t::kRouteFlight)
    {
        return airlinetest::FlightOf(start, target, departure, arrival, type);
    }
    // A reference to the airplane's own variable, not a copy: tests swap, clear and shorten the
    // list through it without the manager being told.
    static STDvector<uint32>& Plan(const GameObjectPtr& airplane)
    {
        return airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    }
    // The airplane's plan as "type start->target departure-arrival" lines.
    static Texts Describe(const GameObjectPtr& airplane) { return airlinetest::DescribeFlights(airplane); }
    // Expected times are worked out with the controller's own duration, so the tests hold for
    // whatever distances the ports have. They check where a flight is placed, not how long it
    // takes.
    static int64 FlightTime(const GameObjectPtr& airplane, const String& from, const String& to)
    {
        return AirplaneController::CalcFlightDuration(airplane, from, true, to);
    }
};

TEST_F(FlightPlanTest, DeparturesAlignToTheHalfHourGridWithTheirDuration)
{
    // The remainder is the distance past the last grid point and is returned even where the entry
    // does not move. movedTo is the departure afterwards.
    struct Row
    {
        const char* name;
        int64 departure;
        bool locked, force, down;
        int64 movedTo, remainder;
    };
    // Twenty past means 30 + 20 = 50 minutes: up gives 60, down gives 30, and the remainder is 20
    // minutes both ways. The lock holds the departure at 50 while still reporting the 20 minutes,
    // and force overrides the lock.
    const Row rows[] = {
        {"on the grid", 4 * kHalfHour, false, false, false, 4 * kHalfHour, 0},
        {"twenty past, up", kHalfHour + 20 * kMinute, false, false, false, 2 * kHalfHour, 20 * kMinute},
        {"twenty past, down", kHalfHour + 20 * kMinute, false, false, true, kHalfHour, 20 * kMinute},
        {"locked stays", kHalfHour + 20 * kMinute, true, false, false, kHalfHour + 20 * kMinute,
         20 * kMinute},
        {"locked, forced", kHalfHour + 20 * kMinute, true, true, false, 2 * kHalfHour, 20 * kMinute},
    };
    for (const Row& row : rows)
    {
        FlightEntry_t entry = Flight("a", "b", row.departure, row.departure + 100);
        entry.m_bLocked = row.locked;
        EXPECT_EQ(entry.AlignDeparture(row.force, row.down), row.remainder) << row.name;
        EXPECT_EQ(entry.m_iDeparture, row.movedTo) << row.name;
        EXPECT_EQ(entry.m_iArrival - entry.m_iDeparture, 100) << row.name << ": the duration stays";
        // The free function knows no lock, so it can only be held against rows whose entry was
        // free to move. The locked and unforced row expects the unaligned 50 minutes, which
        // AlignTimeToGrid would not return.
        if (!row.locked)
        {
            EXPECT_EQ(AlignTimeToGrid(row.departure, row.down), row.movedTo) << row.name;
        }
    }

    // Ticks per minute whose low 32 bits are 0 give no grid: nothing aligns, nothing divides by 0.
    CALENDARLOGIC()->SetTicksPerMinute(int64(1) << 32);
    // The calendar keeps the odd setting from here on, so nothing that counts in minutes may
    // follow in this test. Force is passed below to show that the missing grid, and not a lock,
    // leaves the entry at 17.
    FlightEntry_t entry = Flight("a", "b", 17, 50);
    EXPECT_EQ(entry.AlignDeparture(true, false), 0);
    EXPECT_EQ(entry.m_iDeparture, 17);
    EXPECT_EQ(AlignTimeToGrid(17, true), 17);
}

TEST_F(FlightPlanTest, SettingAnEntryClearsItsBookingsButKeepsItsNumber)
{
    FlightEntry_t entry;
    EXPECT_EQ(entry.m_uCostMultiplier, 1);
    // Each field gets a value other than the one expected after Set, so a field that Set forgets
    // shows up below.
    entry.m_uFlightNumber = 9;
    entry.m_uOrderId = 44;
    entry.m_bLocked = true;
    entry.m_uCostMultiplier = 2;
    entry.m_iBookedSeats = 80;
    entry.m_bEvaluated = true;
    entry.m_FlightEvents = {"storm"};
    entry.m_AirportEventTimes = {5};
    // The last argument asks for alignment down. The departure goes from 30 minutes and a tick to
    // 30 minutes, and the arrival moves by the same tick, from an hour and a tick to the hour.
    entry.Set("a", "b", kHalfHour + 1, kHour + 1, FlightEntry_t::kRouteFlight, true);
    // The number is what the manager stores an entry under and what the airplane's list holds.
    // Resetting it here would leave the list naming a flight that can no longer be found.
    EXPECT_EQ(entry.m_uFlightNumber, 9u);
    EXPECT_EQ(entry.m_uOrderId, 0u);
    EXPECT_FALSE(entry.m_bLocked);
    EXPECT_EQ(entry.m_uCostMultiplier, 1);
    EXPECT_EQ(entry.m_iBookedSeats, 0);
    EXPECT_FALSE(entry.m_bEvaluated);
    EXPECT_TRUE(entry.m_FlightEvents.empty() && entry.m_AirportEventTimes.empty());
    EXPECT_EQ(entry.m_iDeparture, kHalfHour) << "aligned down";
    EXPECT_EQ(entry.m_iArrival, kHour);

    // The entry still holds a and b from the flight before. A maintenance has no airport, so both
    // ports must be emptied and not just left over.
    entry.SetMaintenance(kHour, 2 * kHour);
    EXPECT_TRUE(entry.m_sStartPort.empty() && entry.m_sTargetPort.empty());
    EXPECT_EQ(entry.m_iType, FlightEntry_t::kMaintenanceFlight);

    // An order flight takes the order's ports and its whole 64-bit number; a locked, sold
    // entry is cleared first, so it aligns (up) all the same.
    Order order;
    order.startport = "bkk";
    order.targetport = "sin";
    // The number needs more than 32 bits: cut to its low half it would be 3, and the order would
    // be mistaken for another one.
    order.ordernumber = (int64(1) << 40) + 3;
    entry.m_bLocked = true;
    entry.m_bPlaneWasSold = true;
    entry.m_uPlaneInstanceId = 12;
    entry.m_uCostMultiplier = 2;
    entry.m_iBookedSeats = 80;
    // Unlike the Set call above, this one aligns up: 30 minutes and a tick become 60 minutes, and
    // the arrival moves along from an hour and a tick to an hour and a half. The lock set above
    // would block an unforced alignment, so the result also shows that clearing comes before
    // aligning.
    entry.SetOrderFlight(order, kHalfHour + 1, kHour + 1);
    EXPECT_EQ(entry.m_sStartPort, "bkk");
    EXPECT_EQ(entry.m_sTargetPort, "sin");
    EXPECT_EQ(entry.m_iType, FlightEntry_t::kOrderFlight);
    EXPECT_EQ(entry.m_uOrderId, (uint64(1) << 40) + 3);
    EXPECT_FALSE(entry.m_bLocked || entry.m_bPlaneWasSold);
    EXPECT_EQ(entry.m_uPlaneInstanceId, 0u);
    EXPECT_EQ(entry.m_uCostMultiplier, 1);
    EXPECT_EQ(entry.m_iBookedSeats, 0);
    EXPECT_EQ(entry.m_iDeparture, kHour) << "aligned up";
    EXPECT_EQ(entry.m_iArrival, kHour + kHalfHour);
    EXPECT_EQ(entry.m_uFlightNumber, 9u);
}

TEST_F(FlightPlanTest, ThePoolReusesFreedSlotsOldestFirstAndIgnoresStrangers)
{
    // A pool of its own, apart from the entries the manager holds, so the block counts below
    // depend only on the calls made here.
    FlightEntryPool pool;
    std::vector<FlightEntry_t*> entries;
    // The 65th allocation no longer fits the first block and opens the second, which makes
    // entries[64] the last slot handed out so far.
    for (int i = 0; i < 65; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    pool.Free(entries[3]);
    pool.Free(entries[7]);
    // Were the slot queued a second time, the allocations below would return slots 3, 7 and 3
    // again, and two owners would write into one entry.
    pool.Free(entries[3]); // twice: ignored
    FlightEntry_t stranger;
    // This entry lives on the stack and was not handed out by the pool. If it were accepted, a
    // later Allocate could return an address that ends with this function.
    pool.Free(&stranger);
    // Freed slots are taken before unused ones, in the order they were freed: 3, then 7. Only
    // after that does the pool go on behind entries[64].
    EXPECT_EQ(pool.Allocate(), entries[3]);
    EXPECT_EQ(pool.Allocate(), entries[7]);
    EXPECT_EQ(pool.Allocate(), entries[64] + 1) << "then the second block's next slot";
    // With both upper slots given back, the next allocation must reuse one of them. The block
    // count checked at the end shows that no third block was opened for it.
    pool.Free(entries[64]);
    pool.Free(entries[64] + 1);
    EXPECT_EQ(pool.Allocate(), entries[64]) << "the top slot given back is taken again";
    EXPECT_EQ(pool.GetBlockCount(), 2u);
}

TEST_F(FlightPlanTest, FlightsAreNumberedPerPlayerAndAddedInFrontOfTheirPosition)
{
    AddAvatar(0);
    const GameObjectPtr rivalAvatar = AddAvatar(3, 40);
    const GameObjectPtr mine = AddAirplane(0);
    const GameObjectPtr theirs = AddAirplane(3);
    // The seats are set on the caller's copy only. AddFlight stores an entry of its own, whose
    // bookings start at 0 and whose airplane id is filled in.
    FlightEntry_t booked = Flight("a", "b", 10 * kHour, 11 * kHour);
    booked.m_iBookedSeats = 12;
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(booked, mine, 0), 1u);
    // Position 0 puts the new flight in front of flight 1, so the list reads 2, 1. Numbers follow
    // the order of adding and positions follow the plan.
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("b", "a", kHour, 2 * kHour), mine, 0), 2u);
    // Position 5 lies far behind the end of an empty plan and still works: the flight simply goes
    // to the end.
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 0, 10), theirs, 5), 41u);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetPlanCount(), 4) << "players 1 and 2 get empty plans";
    EXPECT_EQ(Plan(mine), (STDvector<uint32>{2, 1}));

    const FlightEntry_t* first = FLIGHTPLANMANAGER()->GetFlightEntry(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_iBookedSeats, 0) << "bookings are not carried over";
    EXPECT_EQ(first->m_uPlaneInstanceId, mine->GetId());
    // Numbers are per player, so a lookup needs both. Player 3 owns 41 but no flight 1, and player
    // -1 has no plan at all.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 3), nullptr);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(41, 3)->m_sStartPort, "c");
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(41, -1), nullptr);
    // Only player 0's flights reach the objectives; a flight within 2.5 hours is soon.
    EXPECT_EQ(m_host.records, (Texts{"added 1 a->b", "added 1 b->a soon"}));

    ASSERT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(mine, 2, false, true));
    // Flight 2 is gone, yet the next number is 3: the counter on the avatar only moves on, so an
    // old number cannot come to mean a new flight.
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), mine, 9), 3u)
        << "numbers are not reused";
    // A damaged counter counts on without overflow, past 0 and past the numbers in use.
    int32& counter = rivalAvatar->GetVariable<int32>(LASTCARRIERNUMBER);
    counter = std::numeric_limits<int32>::max();
    // Counted as unsigned, 2147483647 + 1 is 2147483648, or 0x80000000. In int32 the same step
    // would overflow, which C++ leaves undefined.
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 0, 10), theirs, 0), 0x80000000u);
    counter = 40;
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 0, 10), theirs, 0), 42u) << "41 is in use";
    counter = -1;
    // As unsigned, -1 is the highest value, and one more wraps to 0. Since 0 is what AddFlight
    // returns for a refused flight, it is skipped and the flight gets 1, which is free in player
    // 3's plan.
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 0, 10), theirs, 0), 1u);

    // Without an avatar, or outside the kept players, nothing is added.
    const GameObjectPtr stray = AddAirplane(5);
    const GameObjectPtr far = AddAirplane(1000000);
    // This airplane does get an avatar, so its refusal can only come from the player number. The
    // stray airplane of player 5 is the opposite case: a possible number but no avatar.
    AddAvatar(1000000);
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), stray, 0), 0u);
    EXPECT_EQ(FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), far, 0), 0u);
    EXPECT_TRUE(Plan(stray).empty());
}

TEST_F(FlightPlanTest, RemovalRefusesLockedAndUnforcedAutoFlightsAndOtherAirplanesNumbers)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    const GameObjectPtr other = AddAirplane(0);
    // Three flights on one airplane, each with its own standing: a plain route flight, an auto
    // flight (type 3) and one that gets locked below. The fourth belongs to the other airplane of
    // the same player, so the player alone cannot tell them apart.
    const uint32 route = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), airplane, 0);
    const uint32 automatic = FLIGHTPLANMANAGER()->AddFlight(Flight("b", "a", 20, 30, 3), airplane, 1);
    const uint32 locked = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 40, 50), airplane, 2);
    const uint32 foreign = FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 0, 10), other, 0);
    // GetFlightEntry returns the stored entry itself, so setting the flag here changes what
    // RemoveFlight will see.
    FLIGHTPLANMANAGER()->GetFlightEntry(locked, 0)->m_bLocked = true;
    m_host.records.clear();

    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, locked, true, true)) << "locked, even forced";
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, automatic, false, true));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, foreign, true, true))
        << "another airplane's flight";
    // Numbers that name no flight are refused: 77 was not given out, and 0 stands for no flight. A
    // null airplane is refused as well, although the route flight it is asked about exists.
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, 77, true, true));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, 0, true, true));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RemoveFlight(GameObjectPtr(), route, true, true));
    // A refusal must leave both places as they were, the manager's entries and the lists of both
    // airplanes.
    EXPECT_NE(FLIGHTPLANMANAGER()->GetFlightEntry(foreign, 0), nullptr);
    EXPECT_EQ(Plan(other), STDvector<uint32>{foreign});
    EXPECT_EQ(Plan(airplane), (STDvector<uint32>{route, automatic, locked}));

    // The auto flight refused above goes once the third argument, force, is set. The route flight
    // needs no force. The locked one stays under either.
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, automatic, true, true));
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, route, false, true));
    EXPECT_EQ(Plan(airplane), STDvector<uint32>{locked});
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(route, 0), nullptr);
    // Only the unevaluated route flight goes to the balance first.
    EXPECT_EQ(m_host.records, Texts{"evaluate 0/" + std::to_string(route)});

    // An entry of this airplane that lost its place in the plan can still go.
    Plan(other).clear();
    // The list no longer names the flight, so RemoveFlight cannot go by the list alone to decide
    // whose it is.
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(other, foreign, false, true));
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(foreign, 0), nullptr);
}

TEST_F(FlightPlanTest, QueriesCompareTakeoffTimesAndPorts)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    // Boarding is half an hour: departing 20 minutes before the bound, it takes off 10 after.
    const int64 bound = 10 * kHour;
    // Departure is 9:40 and takeoff 10:10, so this flight lies inside a window opening at 10:00
    // although its departure does not. The maintenance below departs at the same 9:40 but has no
    // boarding, so its takeoff stays in front of the window.
    const uint32 early =
        FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", bound - 20 * kMinute, bound + kHour), airplane, 0);
    const uint32 order = FLIGHTPLANMANAGER()->AddFlight(
        Flight("b", "a", bound + 2 * kHour, bound + 3 * kHour, 2), airplane, 1);
    const uint32 maintenance =
        FLIGHTPLANMANAGER()->AddFlight(Flight("a", "a", bound - 20 * kMinute, bound, 4), airplane, 2);
    // 5000000000 does not fit into 32 bits, so the search by order further down only succeeds if
    // the whole id is compared.
    FLIGHTPLANMANAGER()->GetFlightEntry(order, 0)->m_uOrderId = 5000000000ull;

    STDvector<FlightEntry_t> flights;
    // Two zeros mean no bounds, so all three entries come back, the maintenance included.
    // GetFlights empties the list it is given: it shrinks from 3 to 2 to 0 over the calls below.
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, 0));
    EXPECT_EQ(flights.size(), 3u);
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlights(airplane, flights, bound, 0));
    ASSERT_EQ(flights.size(), 2u) << "the maintenance has no boarding";
    EXPECT_EQ(flights[0].m_uFlightNumber, early);
    EXPECT_FALSE(FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 100 * kHour, 0));
    EXPECT_TRUE(flights.empty());

    STDvector<uint32> numbers;
    // GetFlights accepted the same lower bound without an upper one just above. The searches by
    // port differ here: they need both bounds or neither.
    FLIGHTPLANMANAGER()->FindRouteFlights(0, numbers, "a", "", bound, 0);
    EXPECT_TRUE(numbers.empty()) << "a lower bound alone finds nothing";
    FLIGHTPLANMANAGER()->FindRouteFlights(0, numbers, "a", "", bound, bound + 10 * kHour);
    EXPECT_EQ(numbers, STDvector<uint32>{early});
    // The Find functions append, so the list has to be emptied by the caller. Leaving this out
    // would carry the flight found above into the next check.
    numbers.clear();
    FLIGHTPLANMANAGER()->FindFlights(0, numbers, "a", "", 0, 0);
    EXPECT_EQ(numbers, STDvector<uint32>{early}) << "maintenances are never found";
    FLIGHTPLANMANAGER()->FindOrderFlights(0, numbers, "b", "a", 0, 0);
    EXPECT_EQ(numbers, (STDvector<uint32>{early, order})) << "appended";
    EXPECT_EQ(FLIGHTPLANMANAGER()->FindFlightEntryByOrder(0, 5000000000ull)->m_uFlightNumber, order);
    // An entry without an order has the order id 0. A search for 0 must therefore be refused
    // rather than return some route flight.
    EXPECT_EQ(FLIGHTPLANMANAGER()->FindFlightEntryByOrder(0, 0), nullptr);

    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetRouteFlightsBetween(flights, 0, "a", "b"));
    EXPECT_EQ(flights.size(), 1u);
    // Nothing flies from a to a, so the call fails and leaves the flight found before in the list.
    // GetFlights, by contrast, hands back an empty list when it finds nothing.
    EXPECT_FALSE(FLIGHTPLANMANAGER()->GetRouteFlightsBetween(flights, 0, "a", "a"));
    EXPECT_EQ(flights.size(), 1u) << "untouched";
    // One flight lies in the list before the call and one after it, so the list is filled anew and
    // not appended to. The order flight and the maintenance of this airplane do not count as route
    // flights.
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetLastRouteFlights(airplane, flights, 5, 0));
    EXPECT_EQ(flights.size(), 1u);
    FlightEntry_t copy;
    EXPECT_TRUE(FLIGHTPLANMANAGER()->CopyFlightEntry(airplane, maintenance, copy));
    EXPECT_EQ(copy.m_iType, 4);
    EXPECT_FALSE(FLIGHTPLANMANAGER()->CopyFlightEntry(airplane, 99, copy));
}

// The order flights are kept apart from the plan: what they answer is what a walk over the
// whole plan answers, in its order, as entries are added, replaced by another kind, deleted,
// purged and cleared.
TEST_F(FlightPlanTest, OrderFlightsAreFoundAsTheWalkOverThePlanFindsThem)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    const int64 now = 20000 * kMinute;
    AITIME()->SetCount(now);
    // The yardstick: search the whole plan for flights of every kind, then keep the order flights
    // in the order met. It reads the type from the stored entry at each call, so it cannot lag
    // behind a change as a separately kept list could.
    const auto walked = [plans](const String& start, const String& target, int64 from, int64 to) {
        STDvector<uint32> all, orders;
        plans->FindFlights(0, all, start, target, from, to);
        for (uint32 number : all)
            if (plans->GetFlightEntry(number, 0)->m_iType == FlightEntry_t::kOrderFlight)
                orders.push_back(number);
        return orders;
    };
    const auto expectAsWalked = [&](const char* step) {
        struct Query
        {
            const char* start;
            const char* target;
            int64 from, to;
        };
        // The queries cover no bounds, a window with a target, another target, a window that only
        // the flight at now + 6 hours falls into, and a start port with no flights.
        for (const Query& q : {Query{"b", "", 0, 0}, {"b", "a", now, now + 5 * kHour}, {"b", "c", 0, 0},
                               {"b", "", now + 5 * kHour, now + 9 * kHour}, {"c", "", 0, 0}})
        {
            // Both lists begin with a 7 that is no result. It must still be in front afterwards,
            // which shows that FindOrderFlights appends.
            STDvector<uint32> found{7};
            plans->FindOrderFlights(0, found, q.start, q.target, q.from, q.to);
            STDvector<uint32> expected{7};
            const STDvector<uint32> orders = walked(q.start, q.target, q.from, q.to);
            expected.insert(expected.end(), orders.begin(), orders.end());
            EXPECT_EQ(found, expected) << step << ": " << q.start << "->" << q.target << " " << q.from;
        }
    };
    // Position 99 is beyond the plan's end, so each order flight lands behind the ones before it.
    // The airplane's list does not matter to these searches, which go by player.
    const auto order = [&](const char* target, int64 departure) {
        return plans->AddFlight(Flight("b", target, departure, departure + kHour, FlightEntry_t::kOrderFlight),
                                airplane, 99);
    };
    const uint32 first = order("a", now + kHour);
    expectAsWalked("one");
    const uint32 second = order("a", now + 2 * kHour);
    order("c", now + 6 * kHour);
    // Same ports and the same hour as the first order flight: only the type keeps it out of the
    // answers.
    plans->AddFlight(Flight("b", "a", now + kHour, now + 2 * kHour), airplane, 99);
    expectAsWalked("three and a route flight");

    FlightEntry_t route = *plans->GetFlightEntry(second, 0);
    route.m_iType = FlightEntry_t::kRouteFlight;
    // Stored under the number it already had, the copy replaces the order flight. The separate
    // order flights must drop that number, or they would go on returning what is now a route
    // flight.
    plans->StoreFlightEntry(0, route);
    expectAsWalked("one replaced by a route flight");
    // The entry is deleted directly at the manager, without RemoveFlight. A leftover reference
    // among the order flights would point to an entry that no longer exists.
    plans->DeleteFlightEntry(0, first);
    expectAsWalked("one deleted");
    FlightEntry_t again = *plans->GetFlightEntry(second, 0);
    again.m_iType = FlightEntry_t::kOrderFlight;
    // The flight returns to the order flights after the one to c was already among them. It must
    // take the place the walk gives it and not simply go to the end.
    plans->StoreFlightEntry(0, again);
    expectAsWalked("an order flight again");

    // The latest of these flights arrives at now + 7 hours. Fifteen days on, that is more than
    // fourteen days past, so Update purges them and the searches must come back empty.
    AITIME()->SetCount(now + 15 * 1440 * kMinute);
    plans->Update();
    expectAsWalked("purged");
    plans->Clear();
    order("a", now + kHour);
    expectAsWalked("cleared and one added");
}

TEST_F(FlightPlanTest, UpdateLocksAndPurgesAtTheExactBounds)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    // The seven extra ticks keep now off the full minute, so a bound that was rounded somewhere
    // would miss the exact ticks tested here.
    const int64 now = 20000 * kMinute + 7;
    const int64 day = 1440 * kMinute;
    AITIME()->SetCount(now);
    // Departing exactly two hours ahead is close enough to be locked, while one tick more is not.
    // The purge below has the same kind of edge: an arrival exactly fourteen days ago goes, one a
    // tick later stays.
    const uint32 lockedAtBound =
        FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", now + 2 * kHour, now + 3 * kHour), airplane, 9);
    const uint32 notYet =
        FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", now + 2 * kHour + 1, now + 3 * kHour), airplane, 9);
    const uint32 purged = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, now - 14 * day), airplane, 0);
    const uint32 kept = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, now - 14 * day + 1), airplane, 1);
    // The airplane names the flight about to be purged as its current one. Update must set this
    // back to 0, or the airplane would refer to a flight that is gone.
    airplane->GetVariable<int32>(CARRIERNUMBER) = int32(purged);
    m_host.records.clear();

    FLIGHTPLANMANAGER()->Update();
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(lockedAtBound, 0)->m_bLocked);
    EXPECT_FALSE(FLIGHTPLANMANAGER()->GetFlightEntry(notYet, 0)->m_bLocked);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(purged, 0), nullptr);
    EXPECT_NE(FLIGHTPLANMANAGER()->GetFlightEntry(kept, 0), nullptr);
    // The two early flights were added at positions 0 and 1, in front of the others, so the list
    // was purged, kept, lockedAtBound, notYet. Only the first falls out and the rest keep their
    // order.
    EXPECT_EQ(Plan(airplane), (STDvector<uint32>{kept, lockedAtBound, notYet}));
    EXPECT_EQ(airplane->GetVariable<int32>(CARRIERNUMBER), 0);
    EXPECT_TRUE(m_host.records.empty()) << "purging does not involve the balance";

    // A sale keeps the flight under way as a record and deletes the rest.
    AITIME()->SetCount(now + 2 * kHour + 5);
    // At this tick notYet has departed too, four ticks ago, but no Update has run since to lock
    // it. The lock therefore decides: lockedAtBound and kept stay as records, notYet is deleted.
    FLIGHTPLANMANAGER()->DetachAirplane(airplane);
    EXPECT_TRUE(Plan(airplane).empty());
    const FlightEntry_t* record = FLIGHTPLANMANAGER()->GetFlightEntry(lockedAtBound, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->m_bPlaneWasSold);
    // The record no longer points to an airplane, as the sold one may cease to exist. It remains
    // reachable by player and number.
    EXPECT_EQ(record->m_uPlaneInstanceId, 0u);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(notYet, 0), nullptr);
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(kept, 0)->m_bPlaneWasSold)
        << "locked and departed as well";
}

// A flight that flew (locked, evaluated, over) is left out of the walks of every tick until
// its purge is due; it still goes at the exact tick, and a plan renewed every day settles at
// fourteen days of flown flights. A maintenance is never evaluated: locked and over, it goes
// at its exact tick too, also one a late airplane pushed later after it had settled.
TEST_F(FlightPlanTest, FlownFlightsArePurgedAtTheirExactTickAndAPlanStopsGrowing)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    // Adds a flight at the end of the plan and marks it by hand as the game would once it has
    // flown. Whether it is over depends on the clock alone, so the same helper also serves flights
    // still ahead.
    const auto fly = [&](int64 departure, int64 arrival, bool evaluated)
    {
        const uint32 number =
            FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", departure, arrival), airplane, uint32(Plan(airplane).size()));
        FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
        entry->m_bLocked = true;
        entry->m_bEvaluated = evaluated;
        return number;
    };
    const int64 start = 3 * kDay;
    AITIME()->SetCount(start);
    // The arrivals after this first one lie a single tick apart: a day before start plus 1, 2, 3
    // and 4 ticks. Each entry thus has a purge tick of its own, and taking one too many or too few
    // is noticed.
    const uint32 first = fly(start - 2 * kDay, start - 2 * kDay + kHour, true);
    const uint32 second = fly(start - kDay, start - kDay + 3, true);
    const uint32 unevaluated = fly(start - kDay, start - kDay + 1, false);
    const auto maintain = [&](int64 departure, int64 arrival)
    {
        const FlightEntry_t stay = Flight("", "", departure, arrival, FlightEntry_t::kMaintenanceFlight);
        const uint32 number = FLIGHTPLANMANAGER()->AddFlight(stay, airplane, uint32(Plan(airplane).size()));
        FLIGHTPLANMANAGER()->GetFlightEntry(number, 0)->m_bLocked = true;
        return number;
    };
    const uint32 maintained = maintain(start - kDay, start - kDay + 2);
    const uint32 pushed = maintain(start - kDay, start - kDay + 4);
    const uint32 ahead = FLIGHTPLANMANAGER()->AddFlight(Flight("b", "a", start + 5 * kHour, start + 6 * kHour), airplane,
                                                        uint32(Plan(airplane).size()));
    FLIGHTPLANMANAGER()->Update();
    // Pushed behind a late flight once settled: its times change, no flight is stored.
    FLIGHTPLANMANAGER()->GetFlightEntry(pushed, 0)->m_iArrival += 2 * kHour;
    FLIGHTPLANMANAGER()->Update();
    struct Due
    {
        const char* what;
        int64 tick;
        // The number that must vanish at the tick. 0 marks the one row about locking, where ahead
        // is checked instead.
        uint32 gone;
    };
    // The rows are in order of time because the clock only moves forward through them. For the
    // first flight, start is day 3, its arrival day 1 at 1:00 and its purge day 15 at 1:00.
    const Due dues[] = {
        {"the future flight locks two hours before it departs", start + 3 * kHour, 0},
        {"the older flown flight", start - 2 * kDay + kHour + 14 * kDay, first},
        {"the unevaluated one", start - kDay + 1 + 14 * kDay, unevaluated},
        {"the maintenance", start - kDay + 2 + 14 * kDay, maintained},
        {"the later flown flight", start - kDay + 3 + 14 * kDay, second},
        {"the pushed maintenance", start - kDay + 4 + 2 * kHour + 14 * kDay, pushed},
    };
    for (const Due& due : dues)
    {
        // Each row is run twice, a tick before and on the tick, so a purge or lock that comes
        // early fails just as one that comes late.
        AITIME()->SetCount(due.tick - 1);
        FLIGHTPLANMANAGER()->Update();
        if (due.gone)
            EXPECT_NE(FLIGHTPLANMANAGER()->GetFlightEntry(due.gone, 0), nullptr) << due.what << ": a tick early";
        else
            EXPECT_FALSE(FLIGHTPLANMANAGER()->GetFlightEntry(ahead, 0)->m_bLocked) << due.what << ": a tick early";
        AITIME()->SetCount(due.tick);
        FLIGHTPLANMANAGER()->Update();
        if (due.gone)
        {
            EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(due.gone, 0), nullptr) << due.what;
            // The entry and its number in the airplane's list must go together, since a number
            // left behind would name nothing.
            EXPECT_EQ(std::count(Plan(airplane).begin(), Plan(airplane).end(), due.gone), 0) << due.what;
        }
        else
            EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(ahead, 0)->m_bLocked) << due.what;
    }

    // One flight a day, flown and evaluated, Update every game hour: fourteen days' worth stay.
    STDvector<std::size_t> sizes;
    for (int64 day = 20; day < 40; ++day)
    {
        // Added before its day begins and already marked as evaluated, although it arrives only at
        // 12:00. Evaluated and locked is not yet flown: the purge counts from the arrival, not
        // from the marks.
        fly(day * kDay + 10 * kHour, day * kDay + 12 * kHour, true);
        for (int64 hour = 0; hour < 24; ++hour)
        {
            AITIME()->SetCount(day * kDay + hour * kHour);
            FLIGHTPLANMANAGER()->Update();
        }
        sizes.push_back(Plan(airplane).size());
    }
    // At the day's end the flight of fourteen days ago went at its noon.
    EXPECT_EQ(sizes.back(), 14u) << "today's flight and the thirteen days' before";
    EXPECT_EQ(sizes[sizes.size() - 2], sizes.back()) << "the plan stopped growing";
    // The list could be right while entries pile up at the manager, so its plan is counted as
    // well.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetPlayerPlan(0)->size(), 14u);
}

// The airports' walk over route flights by start airport leaves flown ones out for a window
// that opens after they flew, and sees them all for one reaching back before the split.
TEST_F(FlightPlanTest, RouteFlightsFromAnAirportLeaveFlownOnesOutOfLaterWindows)
{
    AddAvatar(0);
    const GameObjectPtr airplane = AddAirplane(0);
    AITIME()->SetCount(2 * kDay);
    const uint32 flown = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", kDay, kDay + kHour), airplane, 0);
    const uint32 ahead = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 2 * kDay + kHour, 2 * kDay + 2 * kHour), airplane, 1);
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flown, 0);
    entry->m_bLocked = true;
    entry->m_bEvaluated = true;
    // A route flight in the right window but from b: it must not turn up in any walk from a.
    FLIGHTPLANMANAGER()->AddFlight(Flight("b", "a", 2 * kDay + 3 * kHour, 2 * kDay + 4 * kHour), airplane, 2);
    // A damaged entry ending before its boarding does: over, but its takeoff is still ahead.
    const uint32 odd = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 0), airplane, 3);
    entry = FLIGHTPLANMANAGER()->GetFlightEntry(odd, 0);
    // It ends 5 ticks before now, but half an hour of boarding puts its takeoff at 10 ticks short
    // of 0:30, behind now. Judging it by its arrival alone would drop it from a window opening
    // now, where its takeoff belongs.
    entry->m_iDeparture = 2 * kDay - 10;
    entry->m_iArrival = 2 * kDay - 5;
    entry->m_bLocked = true;
    entry->m_bEvaluated = true;
    // Sorted because the walk promises these checks a set of flights and no particular order.
    const auto numbers = [](const FlightPlanManager::PlanWalk& walk)
    {
        STDvector<uint32> out;
        for (const auto& [number, e] : walk)
            out.push_back(number);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(numbers(FLIGHTPLANMANAGER()->GetRouteFlightsFrom(0, "a", 2 * kDay)), (STDvector<uint32>{ahead, odd}));
    // The window now opens before the flown flight took off at 0:30 on day 1, so that one has to
    // be looked at again.
    EXPECT_EQ(numbers(FLIGHTPLANMANAGER()->GetRouteFlightsFrom(0, "a", kDay)),
              (STDvector<uint32>{flown, ahead, odd}));
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetRouteFlightsFrom(0, "c", 2 * kDay).empty());

    // The searches by port answer as a walk over the whole plan does, before and after the
    // split, with a flown order flight beside the flown route flight.
    const uint32 flownOrder =
        FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", kDay, kDay + kHour, FlightEntry_t::kOrderFlight), airplane, 4);
    FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 2 * kDay + kHour, 2 * kDay + 2 * kHour, FlightEntry_t::kOrderFlight),
                                   airplane, 5);
    entry = FLIGHTPLANMANAGER()->GetFlightEntry(flownOrder, 0);
    entry->m_bLocked = true;
    entry->m_bEvaluated = true;
    // The tick's walk splits the plan; the searches after it use the split.
    FLIGHTPLANMANAGER()->Update();
    // The rule the searches are held against, written out over the whole plan: takeoff counts
    // instead of departure, the lower bound is included, the upper one is not, and a bound of 0 or
    // less is open.
    const auto walked = [](int32 type, int64 from, int64 to)
    {
        STDvector<uint32> out;
        for (const auto& [number, e] : *FLIGHTPLANMANAGER()->GetPlayerPlan(0))
        {
            const int64 takeoff = e->GetTakeoffTime(AirplaneController::GetBoardingTime());
            if (e->m_iType == type && e->m_sStartPort == "a" && (from <= 0 || takeoff >= from) &&
                (to <= 0 || takeoff < to))
                out.push_back(number);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // One window opens after the flown flights, one reaches back to take them in and one has no
    // bounds. A lower bound alone is left out on purpose of the comparison: FindRouteFlights finds
    // nothing for it, while walked would treat the upper end as open.
    for (const auto& [from, to] : {std::pair<int64, int64>{2 * kDay, 3 * kDay}, {kDay, 3 * kDay}, {0, 0}})
    {
        STDvector<uint32> routes, orders;
        FLIGHTPLANMANAGER()->FindRouteFlights(0, routes, "a", "", from, to);
        FLIGHTPLANMANAGER()->FindOrderFlights(0, orders, "a", "", from, to);
        std::sort(routes.begin(), routes.end());
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(routes, walked(FlightEntry_t::kRouteFlight, from, to)) << from;
        EXPECT_EQ(orders, walked(FlightEntry_t::kOrderFlight, from, to)) << from;
    }
}

class FlightPlanRepairTest : public FlightPlanTest
{
protected:
    GameObjectPtr m_airplane;
    void SetUp() override
    {
        // The base must run first, as it starts the clock and installs the host that adding
        // flights reports to. The ports come before the airplane's flights because flight times
        // are worked out from them.
        FlightPlanTest::SetUp();
        AddPorts();
        AddAvatar(0);
        m_airplane = AddAirplane(0, "a");
    }
    // The list's length is the position behind its last flight, so flights stand in the plan in
    // the order of the calls whatever their times are.
    uint32 Append(const FlightEntry_t& entry)
    {
        return FLIGHTPLANMANAGER()->AddFlight(entry, m_airplane, uint32(Plan(m_airplane).size()));
    }
    // Builds a line in the very form DescribeFlights gives, so a whole plan can be compared at
    // once. Flight numbers are not part of it.
    std::string Line(int32 type, const char* from, const char* to, int64 departure, int64 arrival) const
    {
        return std::to_string(type) + " " + from + "->" + to + " " + std::to_string(departure) + "-" +
               std::to_string(arrival);
    }
};

TEST_F(FlightPlanRepairTest, AFlightFromAnotherPortGetsAnAutoFlightInFront)
{
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane)) << "an empty plan";
    Append(Flight("a", "b", 10 * kHour, 12 * kHour));
    Append(Flight("b", "a", 12 * kHour, 14 * kHour));
    // The flights already form the chain a, b, a, so a repair must change nothing. The copy also
    // serves below as the expected front of the longer plan.
    const Texts chained = Describe(m_airplane);
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
    EXPECT_EQ(Describe(m_airplane), chained);

    Append(Flight("c", "d", 20 * kHour, 22 * kHour));
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
    const int64 time = FlightTime(m_airplane, "a", "c");
    ASSERT_GT(time, 0);
    // The auto flight takes the latest grid time that still lets it end before 20:00. With a
    // flight time of 70 minutes that would be 18:50, aligned down to 18:30, with arrival at 19:40.
    const int64 departure = AlignTimeToGrid(20 * kHour - time, true);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{chained[0], chained[1], Line(3, "a", "c", departure, departure + time),
                     Line(1, "c", "d", 20 * kHour, 22 * kHour)}));
    EXPECT_FALSE(FLIGHTPLANMANAGER()->RecreateFlightPlan(GameObjectPtr()));
}

TEST_F(FlightPlanRepairTest, RemovingTheFirstFlightReTimesTheAutoFlightFromTheCurrentPort)
{
    const uint32 first = Append(Flight("a", "b", 10 * kHour, 12 * kHour));
    Append(Flight("b", "c", 12 * kHour, 14 * kHour, FlightEntry_t::kAutoFlight));
    Append(Flight("c", "d", 14 * kHour, 16 * kHour));
    // No RecreateFlightPlan follows: the removal itself runs the repair. Without the first flight
    // the airplane is at a and not at b, so the auto flight b->c has to become a->c.
    ASSERT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(m_airplane, first, false));
    const int64 departure = AlignTimeToGrid(14 * kHour - FlightTime(m_airplane, "a", "c"), true);
    // An existing auto flight keeps its end at the departure of the flight behind it, 14:00, even
    // where aligning its start down leaves some spare time. A newly inserted one ends at its start
    // plus the flight time.
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(3, "a", "c", departure, 14 * kHour), Line(1, "c", "d", 14 * kHour, 16 * kHour)}));
}

TEST_F(FlightPlanRepairTest, PointlessAutoFlightsGoUnlessLocked)
{
    // locked goes with plan by index and may be shorter; positions it lacks are unlocked. An empty
    // after marks the row that is checked separately, because its times depend on the flight time.
    struct Row
    {
        const char* name;
        std::vector<FlightEntry_t> plan;
        std::vector<bool> locked;
        Texts after;
    };
    // An auto flight exists only to bring the airplane to the next flight's port. From a, one that
    // leads to a is of no use, and so is one with nothing behind it. Two in a row collapse into
    // one: a->b goes and c->d becomes a->d, which meets the flight from d. A lock overrides the
    // removal.
    const Row rows[] = {
        {"an auto flight to the current port",
         {Flight("b", "a", 0, kHour, 3), Flight("a", "b", 10 * kHour, 12 * kHour)},
         {},
         {Line(1, "a", "b", 10 * kHour, 12 * kHour)}},
        {"an auto flight at the end",
         {Flight("a", "b", 10 * kHour, 12 * kHour), Flight("b", "c", 12 * kHour, 13 * kHour, 3)},
         {},
         {Line(1, "a", "b", 10 * kHour, 12 * kHour)}},
        {"a locked one at the end stays",
         {Flight("a", "b", 10 * kHour, 12 * kHour), Flight("b", "c", 12 * kHour, 13 * kHour, 3)},
         {false, true},
         {Line(1, "a", "b", 10 * kHour, 12 * kHour), Line(3, "b", "c", 12 * kHour, 13 * kHour)}},
        {"two auto flights, the second not from the current port",
         {Flight("a", "b", 10 * kHour, 12 * kHour, 3), Flight("c", "d", 12 * kHour, 13 * kHour, 3),
          Flight("d", "a", 20 * kHour, 22 * kHour)},
         {},
         {}},
        {"a maintenance keeps the port",
         {Flight("a", "b", 10 * kHour, 12 * kHour), Flight("", "", 12 * kHour, 14 * kHour, 4),
          Flight("b", "a", 14 * kHour, 16 * kHour)},
         {},
         {Line(1, "a", "b", 10 * kHour, 12 * kHour), Line(4, "", "", 12 * kHour, 14 * kHour),
          Line(1, "b", "a", 14 * kHour, 16 * kHour)}},
    };
    for (const Row& row : rows)
    {
        // Clear empties the manager; the list of numbers is the airplane's own variable and is
        // emptied separately. Without both, a row would begin with numbers from the row before.
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        for (std::size_t i = 0; i < row.plan.size(); ++i)
        {
            const uint32 number = Append(row.plan[i]);
            if (i < row.locked.size() && row.locked[i])
                FLIGHTPLANMANAGER()->GetFlightEntry(number, 0)->m_bLocked = true;
        }
        EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane)) << row.name;
        if (row.after.empty())
        {
            // The first auto flight went and the second was re-timed from a.
            const Texts plan = Describe(m_airplane);
            ASSERT_EQ(plan.size(), 2u) << row.name;
            EXPECT_EQ(plan[0].substr(0, 6), "3 a->d") << row.name;
            EXPECT_EQ(plan[1], Line(1, "d", "a", 20 * kHour, 22 * kHour)) << row.name;
        }
        else
            EXPECT_EQ(Describe(m_airplane), row.after) << row.name;
    }
}

TEST_F(FlightPlanRepairTest, ALockedAutoFlightToTheCurrentPortIsReTimedAndTheRepairEnds)
{
    const uint32 automatic = Append(Flight("b", "a", 8 * kHour, 10 * kHour, 3));
    Append(Flight("a", "c", 10 * kHour, 12 * kHour));
    FLIGHTPLANMANAGER()->GetFlightEntry(automatic, 0)->m_bLocked = true;
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
    const Texts plan = Describe(m_airplane);
    ASSERT_EQ(plan.size(), 2u);
    // The lock forbids removing it, although the airplane is already at a. It is turned into a->a
    // with no duration, starting and ending at 10:00, when the flight behind it departs.
    EXPECT_EQ(plan[0], Line(3, "a", "a", 10 * kHour, 10 * kHour)) << "no flight time to its own port";
}

TEST_F(FlightPlanRepairTest, TheFlightUnderWayAndBeforeItAreLeftAlone)
{
    Append(Flight("c", "d", 2 * kHour, 4 * kHour));
    const uint32 flying = Append(Flight("d", "b", 6 * kHour, 8 * kHour));
    Append(Flight("b", "a", 10 * kHour, 12 * kHour));
    // The second flight is the current one and the airplane last stood at d, the port it departs
    // from. The first flight starts at c, which would need repair if it were looked at.
    m_airplane->GetVariable<int32>(CARRIERNUMBER) = int32(flying);
    m_airplane->GetVariable<String>(LASTPORTNAME) = "d";
    const Texts before = Describe(m_airplane);
    struct Row
    {
        int32 state;
        size_t length;
    };
    // Flying: from d, flight d->b chains. Idle after it: the plan starts at d, so b->a needs
    // an auto flight from d.
    for (const Row& row : {Row{2, 3u}, Row{0, 4u}})
    {
        m_airplane->GetVariable<int32>(SCHEDULESTATE) = row.state;
        EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
        const Texts plan = Describe(m_airplane);
        ASSERT_EQ(plan.size(), row.length) << row.state;
        EXPECT_EQ(plan[0], before[0]) << "flights before the carrier are not looked at";
    }
    EXPECT_EQ(Describe(m_airplane)[2].substr(0, 6), "3 d->b");

    // A carrier not in the plan: no position is looked at.
    m_airplane->GetVariable<int32>(CARRIERNUMBER) = 999;
    Plan(m_airplane).insert(Plan(m_airplane).begin(), Append(Flight("c", "a", 0, kHour)));
    Plan(m_airplane).pop_back();
    const Texts untouched = Describe(m_airplane);
    // The repair still reports success here, so true does not mean that anything was checked or
    // changed.
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
    EXPECT_EQ(Describe(m_airplane), untouched);
}

TEST_F(FlightPlanRepairTest, OverlapsArePushedToThePreviousEndAndUpToTheHalfHour)
{
    struct Row
    {
        int64 firstEnd;
        int64 secondStart, secondEnd;
    };
    // The second flight lasts two hours and keeps that length. With the first ending at 12:00 it
    // moves to 12:00-14:00. With an end at 12:10 it waits for the half hour and flies 12:30-14:30.
    for (const Row& row : {Row{12 * kHour, 12 * kHour, 14 * kHour},
                           Row{12 * kHour + 10 * kMinute, 12 * kHour + kHalfHour, 14 * kHour + kHalfHour}})
    {
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        Append(Flight("a", "b", 10 * kHour, row.firstEnd));
        Append(Flight("b", "a", 11 * kHour, 13 * kHour));
        FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
        EXPECT_EQ(Describe(m_airplane), (Texts{Line(1, "a", "b", 10 * kHour, row.firstEnd),
                                               Line(1, "b", "a", row.secondStart, row.secondEnd)}));
    }
    // A finished flight neither moves nor pushes.
    AITIME()->SetCount(13 * kHour);
    FLIGHTPLANMANAGER()->Clear();
    Plan(m_airplane).clear();
    Append(Flight("a", "b", 10 * kHour, 12 * kHour));
    Append(Flight("b", "a", 11 * kHour, 12 * kHour + 30));
    Append(Flight("a", "b", 11 * kHour, 15 * kHour));
    const Texts before = Describe(m_airplane);
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    EXPECT_EQ(Describe(m_airplane), before);
}

TEST_F(FlightPlanRepairTest, TheOverlapWalkFollowsThePlanAndItsEntriesFromCallToCall)
{
    // The walk keeps the plan's entries between calls: each change below must be seen.
    Append(Flight("a", "b", 10 * kHour, 12 * kHour));
    // The number is kept because a different entry is stored under it further down.
    const uint32 back = Append(Flight("b", "a", 13 * kHour, 15 * kHour));
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "a", "b", 10 * kHour, 12 * kHour), Line(1, "b", "a", 13 * kHour, 15 * kHour)}));

    // The same numbers in another order.
    std::swap(Plan(m_airplane)[0], Plan(m_airplane)[1]);
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "b", "a", 13 * kHour, 15 * kHour), Line(1, "a", "b", 15 * kHour, 17 * kHour)}));

    // Another entry stored under a number of the plan.
    FlightEntry_t later = Flight("b", "a", 16 * kHour, 18 * kHour);
    // StoreFlightEntry takes the entry as it is, so number and airplane must be filled in here;
    // AddFlight would have assigned both. The new 16:00-18:00 then pushes the follower from
    // 15:00-17:00 to 18:00-20:00.
    later.m_uFlightNumber = back;
    later.m_uPlaneInstanceId = m_airplane->GetId();
    FLIGHTPLANMANAGER()->StoreFlightEntry(0, later);
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "b", "a", 16 * kHour, 18 * kHour), Line(1, "a", "b", 18 * kHour, 20 * kHour)}));

    // A time changed in place, and an airplane of another player, whose plan has none of them.
    FLIGHTPLANMANAGER()->GetFlightEntry(back, 0)->m_iArrival = 19 * kHour;
    const Texts before = Describe(m_airplane);
    // The plan is looked up by the airplane's player at each call. Player 3 has none of these
    // numbers, so nothing may move, even though entries for the same list were used a moment ago
    // under player 0.
    m_airplane->GetVariable<int32>(PLAYERNUMBER) = 3;
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    m_airplane->GetVariable<int32>(PLAYERNUMBER) = 0;
    EXPECT_EQ(Describe(m_airplane), before);
    // Back under player 0, the arrival changed in place takes effect: the first flight ends at
    // 19:00 and the follower moves on from 18:00 to 19:00, ending at 21:00.
    FLIGHTPLANMANAGER()->ResolveOverlaps(m_airplane);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "b", "a", 16 * kHour, 19 * kHour), Line(1, "a", "b", 19 * kHour, 21 * kHour)}));
}

TEST_F(FlightPlanRepairTest, ALongPlanSettlesWithinTheBound)
{
    // 200 flights a->b: each after the first needs an auto flight b->a.
    for (int64 i = 0; i < 200; ++i)
        Append(Flight("a", "b", (10 + 6 * i) * kHour, (12 + 6 * i) * kHour));
    EXPECT_TRUE(FLIGHTPLANMANAGER()->RecreateFlightPlan(m_airplane));
    const Texts plan = Describe(m_airplane);
    // The 200 flights and one auto flight for each of the 199 gaps. The auto flights sit at the
    // odd positions, and a repair that gave up early would leave fewer of them.
    ASSERT_EQ(plan.size(), 399u);
    for (std::size_t i = 1; i < plan.size(); i += 2)
        EXPECT_EQ(plan[i].substr(0, 6), "3 b->a") << i;
}

class FlightPlanSaveTest : public FlightPlanTest
{
protected:
    std::string m_folder;
    void SetUp() override
    {
        FlightPlanTest::SetUp();
        m_folder = testsupport::MakeTempFolder("flightplans");
    }
    // numbers maps object ids to the numbers written in their place. The file is closed before it
    // is read back, so that the streamed text is complete. Failures are only EXPECTs here, as
    // ASSERT cannot be used in a function that returns a value.
    std::string Save(const std::string& name, const std::map<uint32, uint32>& numbers)
    {
        const std::string path = m_folder + "/" + name;
        XMLFile file;
        EXPECT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_STREAM));
        EXPECT_TRUE(FLIGHTPLANMANAGER()->Save(file, numbers));
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
    // ids is the other direction, from the numbers in the file to the objects that now stand for
    // them. The failing ASSERT would leave only this helper, not the calling test.
    void Load(const std::string& bytes, const std::map<uint32, uint32>& ids)
    {
        const std::string path = m_folder + "/load.xml";
        testsupport::WriteFile(path, bytes);
        XMLFile file;
        ASSERT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_READ));
        EXPECT_TRUE(FLIGHTPLANMANAGER()->Load(file, ids));
        file.Close();
    }
};

TEST_F(FlightPlanSaveTest, TwoPlayersPlansSurviveASaveWithTheirAirplanesRenumbered)
{
    const GameObjectPtr anne = AddAvatar(0);
    const GameObjectPtr rival = AddAvatar(2, 70);
    const GameObjectPtr plane = AddAirplane(0);
    const GameObjectPtr rivalPlane = AddAirplane(2);
    const uint32 route = FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), plane, 0);
    FLIGHTPLANMANAGER()->AddFlight(Flight("", "", 20, 30, 4), plane, 1);
    const uint32 rivals = FLIGHTPLANMANAGER()->AddFlight(Flight("c", "d", 5, 15, 2), rivalPlane, 0);
    // Through this pointer the fields get values they do not have by default, so one that is lost
    // on the way through the file is noticed. The order id and the time of -1 check a value above
    // 32 bits and a negative one.
    FlightEntry_t* full = FLIGHTPLANMANAGER()->GetFlightEntry(route, 0);
    full->m_iBookedSeats = 120;
    full->m_fSatisfaction = 77.5f;
    full->m_uCostMultiplier = 2;
    full->m_bLocked = true;
    full->m_uOrderId = 9000000000ull;
    full->m_FlightEvents = {"storm", "birds"};
    full->m_PassedFlightEvents = {'1', '0'};
    full->m_FlightEventTimes = {3, 4};
    full->m_AirportEvents = {"strike"};
    full->m_AirportEventTimes = {-1};
    full->m_uEmergencyLandings = 1;
    // A sold airplane's record saves without an id.
    FLIGHTPLANMANAGER()->GetFlightEntry(rivals, 2)->m_bPlaneWasSold = true;

    // Saved numbers: the avatars in reverse, the airplanes far from their ids.
    const std::map<uint32, uint32> numbers = {
        {anne->GetId(), 2}, {rival->GetId(), 1}, {plane->GetId(), 50}, {rivalPlane->GetId(), 51}};
    const std::string first = Save("first.xml", numbers);
    EXPECT_NE(first.find("numflightentries"), std::string::npos);

    // Loaded into new objects under other ids, player numbers kept.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    // The counters match what the first avatars had reached: 70 plus one flight for the rival, two
    // flights for player 0. The avatars are also created in the other order, so their ids cannot
    // match by chance.
    const GameObjectPtr rival2 = AddAvatar(2, 71);
    const GameObjectPtr anne2 = AddAvatar(0, 2);
    const GameObjectPtr plane2 = AddAirplane(0);
    const GameObjectPtr rivalPlane2 = AddAirplane(2);
    const std::map<uint32, uint32> ids = {
        {2, anne2->GetId()}, {1, rival2->GetId()}, {50, plane2->GetId()}, {51, rivalPlane2->GetId()}};
    Load(first, ids);
    const FlightEntry_t* loaded = FLIGHTPLANMANAGER()->GetFlightEntry(route, 0);
    ASSERT_NE(loaded, nullptr);
    // The file holds 50 for this airplane, and the map turns it into the id of the new object. The
    // id of the old object would be meaningless now.
    EXPECT_EQ(loaded->m_uPlaneInstanceId, plane2->GetId());
    EXPECT_EQ(loaded->m_iBookedSeats, 120);
    EXPECT_EQ(loaded->m_fSatisfaction, 77.5f);
    EXPECT_EQ(loaded->m_uCostMultiplier, 1) << "not saved";
    EXPECT_TRUE(loaded->m_bLocked);
    EXPECT_EQ(loaded->m_uOrderId, 9000000000ull);
    EXPECT_EQ(loaded->m_FlightEvents, (STDvector<String>{"storm", "birds"}));
    EXPECT_EQ(loaded->m_PassedFlightEvents, (STDvector<int8>{'1', '0'}));
    EXPECT_EQ(loaded->m_AirportEventTimes, STDvector<int64>{-1});
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(route + 1, 0)->m_iType, 4);
    const FlightEntry_t* sold = FLIGHTPLANMANAGER()->GetFlightEntry(rivals, 2);
    ASSERT_NE(sold, nullptr);
    EXPECT_EQ(sold->m_uPlaneInstanceId, 0u);
    // Each block belongs to an avatar, whose player decides where its flights go. A flight of
    // player 2 must not also appear in the plan of player 0.
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(rivals, 0), nullptr);

    // Saved again under the same numbers: byte for byte the first file.
    std::map<uint32, uint32> again = {
        {anne2->GetId(), 2}, {rival2->GetId(), 1}, {plane2->GetId(), 50}, {rivalPlane2->GetId(), 51}};
    // Equal bytes cover what the single checks above leave out: the other fields and the order in
    // which players and flights are written.
    EXPECT_EQ(Save("second.xml", again), first);
}

// A load gives every avatar a plan: a rival without flights, numbered above the player, must
// not come back as an empty tag.
TEST_F(FlightPlanSaveTest, AnAirlineWithoutFlightsSavesNothingBeforeAndAfterALoad)
{
    const GameObjectPtr anne = AddAvatar(0);
    // Player 3 has no flights. Its saved number is 2, so the tag looked for below would be the one
    // written for an empty plan.
    const GameObjectPtr rival = AddAvatar(3);
    const GameObjectPtr plane = AddAirplane(0);
    FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), plane, 0);
    const std::map<uint32, uint32> numbers = {{anne->GetId(), 1}, {rival->GetId(), 2}, {plane->GetId(), 3}};
    const std::string first = Save("first.xml", numbers);
    EXPECT_EQ(first.find("<2>"), std::string::npos);
    // Loaded onto the same objects, but the rival now has a plan of its own that holds nothing.
    // Saving has to go by the flights in a plan and not by whether a plan exists.
    Load(first, {{1, anne->GetId()}, {2, rival->GetId()}, {3, plane->GetId()}});
    EXPECT_EQ(Save("second.xml", numbers), first);
}

TEST_F(FlightPlanSaveTest, ADamagedBlockLoadsWhatIsWhole)
{
    const GameObjectPtr anne = AddAvatar(0);
    const GameObjectPtr plane = AddAirplane(0);
    FLIGHTPLANMANAGER()->AddFlight(Flight("a", "b", 0, 10), plane, 0);
    FLIGHTPLANMANAGER()->AddFlight(Flight("b", "a", 20, 30), plane, 1);
    FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(1, 0);
    // Only the first entry gets events, three of them with three times, so the damage to a vector
    // further down hits exactly this one.
    entry->m_FlightEvents = {"storm", "birds", "ice"};
    entry->m_FlightEventTimes = {1, 2, 3};
    const std::map<uint32, uint32> numbers = {{anne->GetId(), 1}, {plane->GetId(), 2}};
    const std::string saved = Save("whole.xml", numbers);
    const std::map<uint32, uint32> ids = {{1, anne->GetId()}, {2, plane->GetId()}};

    // Changes the first occurrence of from in a copy of the whole file. The check that it was
    // found matters: otherwise a change of the file format would turn a row into a test of
    // undamaged text.
    const auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string bytes = saved;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    // -1 stands for a missing flight. The saved departures are 0 and 20, so it cannot be confused
    // with either.
    const auto departureOf = [](uint32 number)
    {
        const FlightEntry_t* e = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
        return e ? e->m_iDeparture : -1;
    };
    struct Row
    {
        const char* name;
        std::string bytes;
        std::function<void()> check;
    };
    // The entries are numbered from 0 in the file, so flight#1 holds flight 2, departing at 20. A
    // count that is too high ends with the entries that exist; one that is too low hides the
    // second flight. A departure of the wrong type leaves 0, and an airplane number unknown to the
    // map gives the airplane id 0.
    const Row rows[] = {
        {"no block", "<other/>\n", [&] { EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0), nullptr); }},
        {"a huge count", replaced(">2</numflightentries", ">4000000000</numflightentries"),
         [&] { EXPECT_EQ(departureOf(2), 20); }},
        {"a count below the entries", replaced(">2</numflightentries", ">1</numflightentries"),
         [&] { EXPECT_EQ(departureOf(2), -1); }},
        {"two times for three events",
         replaced("<size.ui>3</size.ui>\n    <vector>\n     <0.ll>",
                  "<size.ui>2</size.ui>\n    <vector>\n     <0.ll>"),
         [] {
             // Three events need three times. The file now announces two, so 1 and 2 are read and
             // the third is filled up with -1 to keep both vectors equally long.
             EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_FlightEventTimes,
                       (STDvector<int64>{1, 2, -1}));
         }},
        {"an event missing", replaced("<1.st>birds</1.st>", ""),
         []
         {
             const FlightEntry_t* e = FLIGHTPLANMANAGER()->GetFlightEntry(1, 0);
             EXPECT_TRUE(e->m_FlightEvents.empty()) << "a vector with a hole stays empty";
             EXPECT_TRUE(e->m_FlightEventTimes.empty()) << "and its times follow it";
         }},
        {"an entry tag without its index",
         replaced("flight#1>", "flight#x>").replace(saved.rfind("flight#1>"), 9, "flight#x>"),
         [&]
         {
             // The opening tag is changed by the first replacement and the closing tag by the
             // second, whose position comes from the unchanged text. That works because both names
             // have nine characters, so nothing has shifted.
             EXPECT_EQ(departureOf(1), 0);
             EXPECT_EQ(departureOf(2), -1);
         }},
        {"a value of the wrong type",
         replaced("<departure.ll>20</departure.ll>", "<departure.st>x</departure.st>"),
         [&] { EXPECT_EQ(departureOf(2), 0); }},
        {"one number twice", replaced("<flightnumber.ui>2<", "<flightnumber.ui>1<"),
         [&] { EXPECT_EQ(departureOf(1), 20) << "the later entry replaces the earlier"; }},
        {"an airplane gone", replaced("<planeinstanceid.ui>2<", "<planeinstanceid.ui>9<"),
         [] { EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_uPlaneInstanceId, 0u); }},
    };
    // The rows load into the same manager one after the other. Each load must replace what the row
    // before left, as the first row shows by expecting no flight at all.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Load(row.bytes, ids);
        row.check();
    }
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetPlanCount(), 1);
}

// The flight list editor: the manager is checked after each step, as the list writes through.
class FlightListTest : public FlightPlanRepairTest
{
protected:
    AirplaneFlightList m_list;
    void SetUp() override
    {
        FlightPlanRepairTest::SetUp();
        // The list binds to the still empty plan. Tests that fill the plan through the manager
        // afterwards have to bind again, which Given does.
        m_list.SetAirplane(m_airplane);
    }
    // The list's entries as Describe gives the manager's.
    Texts Listed() const
    {
        Texts lines;
        for (const FlightEntry_t& f : m_list.GetEntries())
            lines.push_back(Line(f.m_iType, f.m_sStartPort.c_str(), f.m_sTargetPort.c_str(), f.m_iDeparture,
                                 f.m_iArrival));
        return lines;
    }
    // The plan set up behind the list's back, then read by a fresh binding.
    void Given(const std::vector<FlightEntry_t>& flights, const String& port)
    {
        m_airplane->GetVariable<String>(LASTPORTNAME) = port;
        for (const FlightEntry_t& f : flights)
            Append(f);
        // The old binding still holds the plan as it was before the flights were appended, so it
        // is thrown away rather than kept in use.
        m_list = AirplaneFlightList();
        m_list.SetAirplane(m_airplane);
    }
    // The latest grid time at which a transfer can start and still arrive by end, the same rule
    // the repair follows for its auto flights.
    int64 TransferStart(const char* from, const char* to, int64 end) const
    {
        return AlignTimeToGrid(end - FlightTime(m_airplane, from, to), true);
    }
};

TEST_F(FlightListTest, NewFlightsKeepToTheEarliestDepartureAndTheHorizon)
{
    AirplaneFlightList unbound;
    unbound.SetAirplane(GameObjectPtr());
    EXPECT_FALSE(unbound.IsValid());
    EXPECT_FALSE(unbound.InsertFlight(Flight("a", "b", 10 * kHour, 11 * kHour)));

    // Two hours from a clock that is off the grid, rounded up.
    AITIME()->SetCount(7);
    // Two hours after tick 7 is 2:00 and 7 ticks, which rounds up to 2:30. The flight asked for at
    // 0:00 is moved there and keeps its hour, ending at 3:30.
    ASSERT_TRUE(m_list.InsertFlight(Flight("a", "b", 0, kHour)));
    EXPECT_EQ(Describe(m_airplane), (Texts{Line(1, "a", "b", 2 * kHour + kHalfHour, 3 * kHour + kHalfHour)}));
    EXPECT_EQ(Listed(), Describe(m_airplane));

    // The horizon lies 35 days after the start of the current day and is itself excluded: a flight
    // that ends on it is refused, one that ends a tick sooner is taken.
    const int64 horizon = AppAI::GetDayStartTick() + 35 * 1440 * kMinute;
    EXPECT_FALSE(m_list.InsertFlight(Flight("b", "a", horizon - kHour, horizon)));
    EXPECT_TRUE(m_list.InsertFlight(Flight("b", "a", horizon - kHour - 1, horizon - 1)));
    EXPECT_EQ(Describe(m_airplane).size(), 2u);
}

TEST_F(FlightListTest, AnEmptyPlanGetsATransferFromWhereTheAirplaneStands)
{
    struct Row
    {
        const char* name;
        int64 departure;
        Texts plan;
    };
    const int64 earliest = 2 * kHour;
    const int64 late = 10 * kHour;
    // There is no room for a transfer in front of a flight at the earliest departure. The transfer
    // therefore starts there itself, and the flight waits for the half hour after its arrival. A
    // transfer of 70 minutes from 2:00 would end at 3:10 and move the flight to 3:30.
    const int64 moved = AlignTimeToGrid(earliest + FlightTime(m_airplane, "c", "a"), false);
    const Row rows[] = {
        {"ending before the flight",
         late,
         {Line(3, "c", "a", TransferStart("c", "a", late),
               TransferStart("c", "a", late) + FlightTime(m_airplane, "c", "a")),
          Line(1, "a", "b", late, late + kHour)}},
        {"moved behind the earliest departure",
         earliest,
         {Line(3, "c", "a", earliest, earliest + FlightTime(m_airplane, "c", "a")),
          Line(1, "a", "b", moved, moved + kHour)}},
    };
    for (const Row& row : rows)
    {
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        // The airplane stands at c while the flight starts at a, which is what calls for a
        // transfer although no flight comes before it.
        Given({}, "c");
        ASSERT_TRUE(m_list.InsertFlight(Flight("a", "b", row.departure, row.departure + kHour))) << row.name;
        EXPECT_EQ(Describe(m_airplane), row.plan) << row.name;
        EXPECT_EQ(Listed(), row.plan) << row.name;
    }
}

TEST_F(FlightListTest, AFlightInFrontOfATransferRemovesOrReplacesIt)
{
    struct Row
    {
        const char* target;
        Texts plan;
    };
    // The plan holds a transfer a->c at 10:00-12:00 in front of c->d. A new flight a->c does its
    // work, so the transfer goes. A new flight a->b leaves the airplane at b, so a transfer b->c
    // takes its place, and that one still ends by 12:00 and not just before the flight at 20:00.
    const Row rows[] = {
        {"c",
         {Line(1, "b", "a", 5 * kHour, 6 * kHour), Line(1, "a", "c", 7 * kHour, 8 * kHour),
          Line(1, "c", "d", 20 * kHour, 21 * kHour)}},
        {"b",
         {Line(1, "b", "a", 5 * kHour, 6 * kHour), Line(1, "a", "b", 7 * kHour, 8 * kHour),
          Line(3, "b", "c", TransferStart("b", "c", 12 * kHour),
               TransferStart("b", "c", 12 * kHour) + FlightTime(m_airplane, "b", "c")),
          Line(1, "c", "d", 20 * kHour, 21 * kHour)}},
    };
    for (const Row& row : rows)
    {
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        Given({Flight("b", "a", 5 * kHour, 6 * kHour), Flight("a", "c", 10 * kHour, 12 * kHour, 3),
               Flight("c", "d", 20 * kHour, 21 * kHour)},
              "b");
        ASSERT_TRUE(m_list.InsertFlight(Flight("a", row.target, 7 * kHour, 8 * kHour))) << row.target;
        EXPECT_EQ(Describe(m_airplane), row.plan) << row.target;
        EXPECT_EQ(Listed(), row.plan) << row.target;
    }
}

TEST_F(FlightListTest, PreferringReplacementTakesALaterGapThatDropsATransfer)
{
    Given({Flight("a", "b", 5 * kHour, 6 * kHour), Flight("b", "c", 12 * kHour, 13 * kHour),
           Flight("c", "a", 16 * kHour, 17 * kHour), Flight("a", "b", 24 * kHour, 26 * kHour, 3),
           Flight("b", "c", 40 * kHour, 41 * kHour)},
          "a");
    const uint32 transfer = m_list.GetEntries()[3].m_uFlightNumber;
    const Texts before = Describe(m_airplane);
    for (bool prefer : {false, true})
    {
        // PlanInsertion only describes what an insertion would do: where the flight goes, which
        // transfers are needed in front and behind, and which entries must leave. The comparison
        // with before shows that the plan itself is left alone.
        FlightEntry_t placed, ahead, behind;
        bool aheadNeeded = false, behindNeeded = false;
        // The 99 names no flight of this plan. It must be gone afterwards, as a caller that reuses
        // the list would otherwise remove something unintended.
        STDvector<uint32> removals{99};
        ASSERT_TRUE(m_list.PlanInsertion(Flight("b", "c", 7 * kHour, 8 * kHour), placed, ahead, aheadNeeded,
                                         behind, behindNeeded, removals, prefer, 0));
        if (prefer)
        {
            // Behind 17:00 the airplane is at a and a transfer a->b waits at 24:00. Placing b->c
            // there drops that transfer but needs two new ones, a->b in front and c->b for the
            // flight at 40:00. Read together, their ports give "abcb".
            EXPECT_EQ(removals, STDvector<uint32>{transfer});
            EXPECT_GT(placed.m_iDeparture, 17 * kHour);
            EXPECT_TRUE(aheadNeeded && behindNeeded);
            EXPECT_EQ(ahead.m_sStartPort + ahead.m_sTargetPort + behind.m_sStartPort + behind.m_sTargetPort,
                      "abcb");
        }
        else
        {
            EXPECT_TRUE(removals.empty()) << "emptied first";
            // In the gap between 6:00 and 12:00 the airplane is already at b, so nothing is needed
            // in front. The flight leaves it at c, while the next one starts at b, which calls for
            // a transfer behind.
            EXPECT_EQ(placed.m_iDeparture, 7 * kHour) << "the earliest gap";
            EXPECT_FALSE(aheadNeeded);
            EXPECT_TRUE(behindNeeded);
        }
        EXPECT_EQ(Describe(m_airplane), before) << "planning changes nothing";
    }
}

TEST_F(FlightListTest, LockedFlightsStayAndMaintenancesKeepTheLocation)
{
    Given({Flight("a", "b", 10 * kHour, 12 * kHour)}, "a");
    // It overlaps the flight that lasts until 12:00. An unlocked flight would have to make way;
    // the lock keeps it at 11:00.
    FlightEntry_t locked = Flight("b", "c", 11 * kHour, 12 * kHour);
    locked.m_bLocked = true;
    FlightEntry_t placed, ahead, behind;
    bool aheadNeeded = false, behindNeeded = false;
    STDvector<uint32> removals;
    ASSERT_TRUE(
        m_list.PlanInsertion(locked, placed, ahead, aheadNeeded, behind, behindNeeded, removals, false, 0));
    EXPECT_EQ(placed.m_iDeparture, 11 * kHour) << "never moved";
    EXPECT_FALSE(m_list.PlanInsertion(locked, placed, ahead, aheadNeeded, behind, behindNeeded, removals,
                                      false, 5 * kHour))
        << "past the latest start";

    FlightEntry_t maintenance;
    maintenance.SetMaintenance(13 * kHour, 14 * kHour);
    ASSERT_TRUE(m_list.InsertFlight(maintenance));
    // The flight in front of it is a maintenance without ports. The airplane is still at b, where
    // the flight before the maintenance ended, so b->c follows without a transfer.
    ASSERT_TRUE(m_list.InsertFlight(Flight("b", "c", 15 * kHour, 16 * kHour)));
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "a", "b", 10 * kHour, 12 * kHour), Line(4, "", "", 13 * kHour, 14 * kHour),
                     Line(1, "b", "c", 15 * kHour, 16 * kHour)}));
    String last;
    m_list.GetLastLocation(last);
    EXPECT_EQ(last, "c");
    EXPECT_EQ(m_list.GetLastArrival(), 16 * kHour);
}

// A maintenance has no airport: a flight in front of one is chained to the first flight behind
// it, with no transfer when none follows.
TEST_F(FlightListTest, AFlightInFrontOfAMaintenanceChainsToTheFlightBehindIt)
{
    // The transfer leads to b, the start of the flight behind the maintenance, but it must be over
    // before the maintenance begins at 14:00. The departure at 20:00 plays no part in its timing.
    const int64 transfer = TransferStart("d", "b", 14 * kHour);
    struct Row
    {
        const char* name;
        std::vector<FlightEntry_t> given;
        Texts plan;
    };
    const Row rows[] = {
        {"a flight behind",
         {Flight("a", "b", 5 * kHour, 6 * kHour), Flight("", "", 14 * kHour, 15 * kHour, 4),
          Flight("b", "c", 20 * kHour, 21 * kHour)},
         {Line(1, "a", "b", 5 * kHour, 6 * kHour), Line(1, "b", "d", 7 * kHour, 8 * kHour),
          Line(3, "d", "b", transfer, transfer + FlightTime(m_airplane, "d", "b")),
          Line(4, "", "", 14 * kHour, 15 * kHour), Line(1, "b", "c", 20 * kHour, 21 * kHour)}},
        {"nothing behind",
         {Flight("a", "b", 5 * kHour, 6 * kHour), Flight("", "", 14 * kHour, 15 * kHour, 4)},
         {Line(1, "a", "b", 5 * kHour, 6 * kHour), Line(1, "b", "d", 7 * kHour, 8 * kHour),
          Line(4, "", "", 14 * kHour, 15 * kHour)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        Given(row.given, "a");
        // A broken chain is reported on stderr when a list is bound to an airplane. The capture
        // covers the insertion and the fresh binding below, so a report from either one is caught.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(m_list.InsertFlight(Flight("b", "d", 7 * kHour, 8 * kHour)));
        AirplaneFlightList again;
        again.SetAirplane(m_airplane);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Describe(m_airplane), row.plan);
        EXPECT_EQ(output.find("Invalid Flightlist"), std::string::npos) << output;
    }
}

// A transfer the manager has locked cannot be removed, so a new flight beside it must chain to
// it rather than plan it away (the plan would keep it and break at its start).
TEST_F(FlightListTest, ANewFlightBesideALockedTransferChainsToIt)
{
    struct Row
    {
        const char* name;
        std::vector<FlightEntry_t> given; // the second is the transfer, locked
        FlightEntry_t inserted;
        std::size_t entries; // with the transfers the new flight needs
    };
    // Behind: after a->b the airplane must return from b to a for the locked a->c, one transfer,
    // so 3 + 1 + 1 = 5 entries. In front: the locked flight ends at c, so a->d needs c->a before
    // it and d->c after it for the flight from c, which makes 3 + 1 + 2 = 6.
    const Row rows[] = {
        {"the transfer behind",
         {Flight("b", "a", 5 * kHour, 6 * kHour), Flight("a", "c", 10 * kHour, 12 * kHour, 3),
          Flight("c", "d", 20 * kHour, 21 * kHour)},
         Flight("a", "b", 7 * kHour, 8 * kHour), 5},
        {"the transfer in front",
         {Flight("b", "a", 5 * kHour, 6 * kHour), Flight("a", "c", 7 * kHour, 9 * kHour, 3),
          Flight("c", "d", 20 * kHour, 21 * kHour)},
         Flight("a", "d", 12 * kHour, 13 * kHour), 6},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FLIGHTPLANMANAGER()->Clear();
        Plan(m_airplane).clear();
        Given(row.given, "b");
        const uint32 transfer = m_list.GetEntries()[1].m_uFlightNumber;
        // The lock is set at the manager after the list has been bound, as happens in play when
        // the time for it comes. The insertion has to respect it all the same.
        FLIGHTPLANMANAGER()->GetFlightEntry(transfer, 0)->m_bLocked = true;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(m_list.InsertFlight(row.inserted));
        AirplaneFlightList again;
        again.SetAirplane(m_airplane);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_EQ(output.find("Invalid Flightlist"), std::string::npos) << output;
        std::size_t position = 0;
        EXPECT_TRUE(again.FindFlight(transfer, position)) << "the locked transfer stays";
        // The walk starts at b, where Given put the airplane, and each flight must start where the
        // one before ended.
        String at = "b";
        for (const FlightEntry_t& f : again.GetEntries())
        {
            EXPECT_EQ(f.m_sStartPort, at) << "a chained plan";
            at = f.m_sTargetPort;
        }
        EXPECT_EQ(again.GetEntries().size(), row.entries);
    }
}

TEST_F(FlightListTest, DelaysMoveToTheNextHalfHourAndPushWhatFollows)
{
    Given({Flight("a", "b", 5 * kHour, 6 * kHour), Flight("b", "a", 6 * kHour, 7 * kHour),
           Flight("a", "b", 10 * kHour, 11 * kHour)},
          "a");
    const uint32 first = m_list.GetEntries()[0].m_uFlightNumber;
    // 5:00 plus 5 minutes is 5:05, which goes up to 5:30. The flight now ends at 6:30 and pushes
    // its follower there from 6:00. The one at 10:00 has room and stays.
    ASSERT_TRUE(m_list.DelayFlight(first, int32(5 * kMinute)));
    const Texts delayed = {Line(1, "a", "b", 5 * kHour + kHalfHour, 6 * kHour + kHalfHour),
                           Line(1, "b", "a", 6 * kHour + kHalfHour, 7 * kHour + kHalfHour),
                           Line(1, "a", "b", 10 * kHour, 11 * kHour)};
    EXPECT_EQ(Describe(m_airplane), delayed);
    EXPECT_EQ(Listed(), delayed);
    EXPECT_FALSE(m_list.DelayFlight(777, 1));

    // A new flight in front of the first one pushes it and its follower behind it.
    uint32 added = 0;
    // The new flight lasts from 5:00 to 7:00. The flight at 5:30 therefore moves to 7:00-8:00 and
    // its follower to 8:00-9:00, while the one at 10:00 is again out of reach.
    ASSERT_TRUE(m_list.InsertFlightBefore(Flight("b", "a", 5 * kHour, 6 * kHour + kHour), first, &added));
    EXPECT_NE(added, 0u);
    EXPECT_EQ(Describe(m_airplane),
              (Texts{Line(1, "b", "a", 5 * kHour, 7 * kHour), Line(1, "a", "b", 7 * kHour, 8 * kHour),
                     Line(1, "b", "a", 8 * kHour, 9 * kHour), Line(1, "a", "b", 10 * kHour, 11 * kHour)}));
}

TEST_F(FlightListTest, ABrokenChainIsReportedOnce)
{
    testing::internal::CaptureStderr();
    // The first flight ends at b and the second starts at c, which breaks the chain. Binding
    // happens once within the capture, and SetUp's binding of the empty plan lies before it.
    Given({Flight("a", "b", 5 * kHour, 6 * kHour), Flight("c", "d", 8 * kHour, 9 * kHour, 3)}, "a");
    const std::string output = testing::internal::GetCapturedStderr();
    const std::string line =
        "Invalid Flightlist (wrong start airport for flight): a, T(F1) a->b, T(A2) c->d, ";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    // The first and the last occurrence are the same place, so the report was written only once.
    EXPECT_EQ(output.find(line), output.rfind(line));
}

TEST_F(FlightListTest, TheTimetableMarksFirstLastDelayLockedAndEventSlots)
{
    const int64 view = 10 * kHour;
    // Slot 0 is the half hour from 10:00. The first flight departed at 9:00, so only its last hour
    // shows, in slots 0 and 1. The last one departs seven days and a tick after the view begins
    // and must not appear in any slot.
    Given({Flight("a", "b", 9 * kHour, 11 * kHour), Flight("b", "a", 12 * kHour, 13 * kHour),
           Flight("", "", 14 * kHour, 15 * kHour, 4),
           Flight("a", "b", view + 336 * kHalfHour + 1, view + 400 * kHalfHour)},
          "a");
    FlightEntry_t* delayed = FLIGHTPLANMANAGER()->GetFlightEntry(m_list.GetEntries()[1].m_uFlightNumber, 0);
    delayed->m_bLocked = true;
    // The flight is planned for 12:00-13:00, slots 4 and 5. Ten minutes of delay carry it past
    // 13:00, so slot 6 belongs to it as well.
    delayed->m_iStartDelay = int32(10 * kMinute);
    delayed->m_FlightEvents = {"storm", "far"};
    // 12:40 falls into slot 5, the half hour from 12:30. The second event lies 400 half hours
    // after the view begins, far outside this flight, and must leave no mark.
    delayed->m_FlightEventTimes = {12 * kHour + 40 * kMinute, view + 400 * kHalfHour};
    m_airplane->AddVariable<int32>("minnumpilot", 1);
    m_airplane->AddVariable<float>("maintenancecondition", 1.0f);
    // The entry was changed at the manager after Given had bound the list, so the list is bound
    // anew to pick up the lock, the delay and the events.
    m_list = AirplaneFlightList();
    m_list.SetAirplane(m_airplane);

    std::vector<TimetableSlot> slots(TimetableSlot::kSlots);
    // FillTimetable has to reset the slots it does not use. The loop at the end passes over this
    // one and expects 0.
    slots[200].m_uFlightNumber = 55; // from an earlier view
    m_list.FillTimetable(slots.data(), view);
    struct Golden
    {
        int32 slot;
        uint32 number;
        uint32 flags;
    };
    // No pilot: every slot of a real flight also carries 0x20.
    const Golden golden[] = {
        {0, 1, 0x08 | 0x20},
        {1, 1, 0x14 | 0x20},
        {2, 0, 0},
        {4, 2, 0x0A | 0x80 | 0x20},
        {5, 2, 0x100 | 0x80 | 0x20 | 0x400},
        {6, 2, 0x14 | 0x80 | 0x20},
        {8, 3, 0x0A},
        {9, 3, 0x14},
        {10, 0, 0},
    };
    for (const Golden& g : golden)
    {
        EXPECT_EQ(slots[std::size_t(g.slot)].m_uFlightNumber, g.number) << g.slot;
        EXPECT_EQ(slots[std::size_t(g.slot)].m_uFlags, g.flags) << g.slot;
    }
    EXPECT_EQ(slots[4].m_sStartPort, "b");
    // Slot 8 belongs to the maintenance, which has no airport to show. It also lacks the 0x20 of
    // the other flights, as it does not need the missing pilot.
    EXPECT_TRUE(slots[8].m_sStartPort.empty());
    for (int32 i = 11; i < TimetableSlot::kSlots; ++i)
        EXPECT_EQ(slots[std::size_t(i)].m_uFlightNumber, 0u) << i;
}
} // namespace flightplantest
