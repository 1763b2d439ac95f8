// The order advisor's rating, and a computer airline taking an order, dismissing idle staff,
// pricing its tickets and keeping its flight plans filled.
#include <gtest/gtest.h>

#include "base/ai/AIController.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/OrderManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/people/StaffAIController.h"
#include "tests/base/application/TestApplication.h"
#include "tests/game/events/EventWorldFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using economytest::kDay;
using economytest::kHour;
using economytest::kMinute;

// The rivals as the user manager and the order list window give them.
struct RivalsHost : eventworld::EventsDouble
{
    // While this is true, TakeOrders must leave the orders alone, even for an open airline with a
    // worthwhile one.
    bool assigning = false;
    // Player number of the leading airline. No airline in these tests has the number -1, so by
    // default none of them leads.
    int32 leader = -1;
    int32 GetLeadingPlayer() override { return leader; }
    bool IsOrderAssignmentActive() override { return assigning; }
};

// How much of a route's daily passengers the airports have released by now.
struct ReleaseHost : AirlineHost
{
    // 1 means all of a day's passengers are released and 0 means none. The number is the same for
    // every route, since the override ignores its argument.
    float fraction = 1.0f;
    float GetRoutePassengerFraction(int32) override { return fraction; }
};

// World with a user airline (player 0), a computer airline (player 1) and a spy advisor working
// for the user. The spy is why actions of the rival show up in Messages(). The rival starts open,
// without airplanes, staff or routes of its own, so each test adds just what it needs.
class ComputerAirline : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        // The base world comes first because the lines below build on it: m_host must exist to be
        // handed to m_rivals, and the airlines are created as objects in that world.
        EventWorld::SetUp();
        m_rivals.economy = &m_host;
        EventsHost::Install(&m_rivals);
        AirlineHost::Install(&m_release);
        m_user = Airline(0, "Skyline", false);
        m_rival = Airline(1, "Rival", true);
        m_spy = AddSpy(0);
    }
    void TearDown() override
    {
        // Both hosts are members of this fixture, so they are taken out, in reverse order, before
        // the base class dismantles its world. Otherwise the installed pointers would outlive the
        // objects behind them.
        AirlineHost::Remove(&m_release);
        EventsHost::Remove(&m_rivals);
        EventWorld::TearDown();
    }

    GameObjectPtr Airline(int32 player, const char* name, bool computer)
    {
        const GameObjectPtr avatar = AddAirline(player);
        avatar->AddVariable<WString>("objectname", ToWide(name));
        avatar->AddVariable<bool>("npc", computer);
        // Open from midnight, so the hour at which a test runs does not matter until Close()
        // changes this value.
        avatar->AddVariable<uint32>("openingbeginhour", 0);
        avatar->AddVariable<int32>("lastcarriernumber", 100);
        return avatar;
    }
    // An airplane of the player standing at bkk that flies bkk -> sin in that many minutes.
    static GameObjectPtr Airplane(int32 player, int32 seats, int64 minutes)
    {
        const GameObjectPtr airplane = AddAirplane(player);
        const float distance = PortController::GetDistance("bkk", "sin");
        // Distance times 60 over minutes is the distance covered per hour. The factor just below 1
        // makes the flight a hair longer than asked, so that float rounding can't bring it out
        // shorter. This matters for 121 minutes, which has to count as three started hours.
        airplane->AddVariable<float>("travelspeed", float(double(distance) * 60.0 / double(minutes) * (1.0 - 1e-6)));
        airplane->AddVariable<float>("range", 10000.0f);
        airplane->AddVariable<int32>("maxnumbookedseat", seats);
        airplane->AddVariable<String>("lastportname", "bkk");
        airplane->AddVariable<bool>("suspended", false);
        return airplane;
    }
    // The order always runs bkk -> sin, matching the pair that Airplane() tunes its speed for.
    // Only prize, passengers and timeframe vary.
    static Order MakeOrder(int32 prize, uint16 passengers, uint16 timeframe)
    {
        Order order;
        order.ordernumber = 4;
        order.startport = "bkk";
        order.targetport = "sin";
        order.prize = prize;
        order.minpassenger = passengers;
        order.timeframe = timeframe;
        return order;
    }
    // The airplane's plan as "type start->target departure-arrival" lines, times in minutes.
    static Lines Plan(const GameObjectPtr& airplane)
    {
        // Reads the plan back through a fresh list for the airplane, so the result reflects what
        // the flight plan manager holds at the time of the call. The leading number is the entry
        // type: 1 is a route flight, 2 an order flight and 4 a maintenance, which has no ports and
        // so prints as "4 -> ".
        AirplaneFlightList list;
        list.SetAirplane(airplane);
        Lines lines;
        for (const FlightEntry_t& entry : list.GetEntries())
            lines.push_back(std::to_string(entry.m_iType) + " " + entry.m_sStartPort.c_str() + "->" +
                            entry.m_sTargetPort.c_str() + " " + std::to_string(entry.m_iDeparture / kMinute) + "-" +
                            std::to_string(entry.m_iArrival / kMinute));
        return lines;
    }
    // No hour of the day reaches 25, so an opening hour of 25 keeps the rival closed at any time,
    // while 0 opens it at once.
    void Close(bool closed) { m_rival->GetVariable<uint32>(OPENINGBEGINHOUR) = closed ? 25 : 0; }
    // Ending of the expected message lines: the id of the rival's avatar. It is built at run time
    // because ids are given out as objects are created.
    std::string At() const { return " @" + std::to_string(m_rival->GetId()); }

    RivalsHost m_rivals;
    ReleaseHost m_release;
    GameObjectPtr m_user, m_rival, m_spy;
};

// Catering 2 a passenger and started hour: 10 passengers over 121 minutes cost 60.
TEST_F(ComputerAirline, TheOrderAdviceWeighsReachSeatsScheduleAndProfit)
{
    struct Case
    {
        const char* what;
        float range;
        int32 seats;
        int64 minutes;
        bool suspended;
        int32 prize;
        const char* label;
        // One minus costs over prize, with costs of 60: a prize of 100 gives 0.4 and one of 200
        // gives 0.7. At a prize of 60 the result is 0, and a prize of 0 is rated 0 as well.
        float score;
        // Whether an airplane is named. An unprofitable order still names the airplane that could
        // fly it, although its score is 0, whereas an order that can't be flown names none.
        bool airplane;
    };
    const Case cases[] = {
        {"out of reach, and too small as well", 100.0f, 5, 121, false, 200, "advisor_order_exceeded_distance", 0, false},
        {"in reach but too small", 10000.0f, 5, 121, false, 200, "advisor_order_exceeded_passenger", 0, false},
        {"no room in the plans", 10000.0f, 50, 40 * 1440, false, 200, "advisor_order_full_schedules", 0, false},
        {"a suspended airplane is no airplane", 10000.0f, 50, 121, true, 200, "advisor_order_exceeded_distance", 0,
         false},
        {"the prize only pays the costs", 10000.0f, 50, 121, false, 60, "advisor_order_not_profitable", 0, true},
        {"no prize", 10000.0f, 50, 121, false, 0, "advisor_order_not_profitable", 0, true},
        {"costs above half the prize", 10000.0f, 50, 121, false, 100, "advisor_order_low_profitable", 0.4f, true},
        {"costs at most half the prize", 10000.0f, 50, 121, false, 200, "advisor_order_high_profitable", 0.7f, true},
    };
    for (const Case& c : cases)
    {
        const GameObjectPtr airplane = Airplane(1, c.seats, c.minutes);
        airplane->AddVariable<int32>("catering", 2);
        // Replaces the range of 10000 set by the helper. In the first case both range and seats
        // fail, which pins down that the distance is reported ahead of the seats.
        airplane->GetVariable<float>(RANGE) = c.range;
        airplane->GetVariable<bool>(SUSPENDED) = c.suspended;
        const Order order = MakeOrder(c.prize, 10, 0);
        WString label;
        // A value no case expects, so a result of 0 proves that EvaluateOrder wrote it and did not
        // just leave the variable alone.
        uint32 chosen = 99;
        EXPECT_FLOAT_EQ(PlayerController::EvaluateOrder(m_rival, &order, label, chosen), c.score) << c.what;
        EXPECT_EQ(ToNarrow(label).c_str(), std::string(c.label)) << c.what;
        EXPECT_EQ(chosen, c.airplane ? airplane->GetId() : 0u) << c.what;
        // The airplane has to go before the next case. EvaluateOrder looks at all airplanes of the
        // airline, so one left behind could fly the next order and change its rating.
        GameObjectManager::GetInstance()->RemoveObject(airplane->GetId());
    }
}

TEST_F(ComputerAirline, TheOrderGoesToTheCheapestAirplaneAndNothingWithoutAirlineOrOrder)
{
    // Ten passengers over three started hours cost 60 with a catering of 2 and 30 with a catering
    // of 1. The cheaper airplane therefore rates the prize of 200 at 1 - 30 / 200 = 0.85, against
    // 0.7 for the dear one. The third airplane ties with the second and must not displace it.
    const GameObjectPtr dear = Airplane(1, 50, 121);
    dear->AddVariable<int32>("catering", 2);
    const GameObjectPtr cheap = Airplane(1, 50, 121);
    cheap->AddVariable<int32>("catering", 1);
    const GameObjectPtr alike = Airplane(1, 50, 121);
    alike->AddVariable<int32>("catering", 1);
    Airplane(0, 50, 121); // the user's own flies no rival's order
    const Order order = MakeOrder(200, 10, 0);
    WString label;
    uint32 chosen = 0;
    EXPECT_FLOAT_EQ(PlayerController::EvaluateOrder(m_rival, &order, label, chosen), 0.85f);
    EXPECT_EQ(chosen, cheap->GetId()) << "the first of the cheapest";

    // Set away from 0 again, so the check below shows that a missing airline also resets the
    // chosen airplane.
    chosen = 99;
    EXPECT_EQ(PlayerController::EvaluateOrder(GameObjectPtr(), &order, label, chosen), 0.0f);
    EXPECT_EQ(chosen, 0u);
    EXPECT_EQ(PlayerController::EvaluateOrder(m_rival, nullptr, label, chosen), 0.0f);
}

TEST_F(ComputerAirline, AnAirlineTakesTheBestWorthwhileOrderAndPlansItsFlight)
{
    struct Case
    {
        const char* what;
        bool closed;
        bool assigning;
        // Lowest rating at which an order is still taken. The rating stays below 1 as long as
        // flying costs anything, so 0.95 is out of reach here while 0.5 is met.
        float leastValue;
        // Least ratio of order flights to route flights on the pair. One flight of each kind gives
        // 1.0, and meeting the limit exactly is enough. Without any flown order the ratio is 0,
        // which only a limit of 0 lets through.
        float leastRatio;
        bool flownOrder;
        bool taken;
    };
    const Case cases[] = {
        {"taken", false, false, 0.5f, 0.0f, false, true},
        {"closed", true, false, 0.5f, 0.0f, false, false},
        {"the order list is assigning", false, true, 0.5f, 0.0f, false, false},
        {"not worth enough", false, false, 0.95f, 0.0f, false, false},
        {"no order flown on the pair gives ratio 0", false, false, 0.5f, 0.5f, false, false},
        {"one route flight to one order flight", false, false, 0.5f, 1.0f, true, true},
    };
    OrderType type;
    for (const Case& c : cases)
    {
        // Messages, orders and flight plans outlive a case, so all three are emptied to keep the
        // counts below at exactly one or none.
        MESSAGESYSTEM()->ClearMessages();
        ORDERMANAGER()->Clear();
        FLIGHTPLANMANAGER()->Clear();
        const GameObjectPtr airplane = Airplane(1, 50, 121);
        airplane->AddVariable<int32>("catering", 1);
        Close(c.closed);
        m_rivals.assigning = c.assigning;
        BALANCE()->m_Settings.minnpcordervalue = c.leastValue;
        BALANCE()->m_Settings.minnpcrouteorderflightratio = c.leastRatio;
        if (c.flownOrder)
        {
            // Both flights lie in the past, one and two days back, so they count as flown but do
            // not occupy the new airplane's future plan.
            Store(1, 7, Flight("bkk", "sin", FlightEntry_t::kRouteFlight, -kDay, -kDay + kHour));
            Store(1, 8, Flight("bkk", "sin", FlightEntry_t::kOrderFlight, -2 * kDay, -2 * kDay + kHour));
        }
        ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("bkk", "sin", 10, type));
        ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("bkk", "sin", 10, type));
        // The better order is the second in the list. An airline that simply took the first one
        // would fail the lookup by number below.
        ORDERMANAGER()->GetUnsignedOrders()[0]->prize = 100;
        ORDERMANAGER()->GetUnsignedOrders()[1]->prize = 300;
        // The number is noted before the call, because a taken order moves to the signed orders of
        // player 1 and is looked up there.
        const int64 best = ORDERMANAGER()->GetUnsignedOrders()[1]->ordernumber;

        PlayerController::TakeOrders(m_rival);
        const Order* taken = ORDERMANAGER()->FindOrder(best, 1);
        EXPECT_EQ(taken != nullptr, c.taken) << c.what;
        EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(1).size(), c.taken ? 1u : 0u) << c.what;
        EXPECT_EQ(Messages(), c.taken ? Lines{"advisor_spy advisor_spy_order_new Rival|bkk|sin" + At()} : Lines{})
            << c.what;
        const Lines plan = Plan(airplane);
        EXPECT_EQ(plan.size(), c.taken ? 1u : 0u) << c.what;
        if (taken && !plan.empty())
        {
            // The first ten characters hold type and ports, "2 bkk->sin". The times are left out,
            // as this test only cares that an order flight was planned.
            EXPECT_EQ(plan[0].substr(0, 10), "2 bkk->sin") << c.what;
        }
        GameObjectManager::GetInstance()->RemoveObject(airplane->GetId());
    }
}

TEST_F(ComputerAirline, IdleStaffIsDismissedAndABankruptAirlineLetsAllGo)
{
    const GameObjectPtr airplane = Airplane(1, 50, 121);
    // Assigning the crew member needs a list to enter the pilot in and a free place, hence the
    // empty list and the maximum of two.
    airplane->AddVariable<STDvector<uint32>>("pilotidlist", {});
    airplane->AddVariable<uint16>("maxnumpilot", 2);
    // Makes a pilot of the given player with no linked objects, which is what being idle means
    // here. Only the crew member gets linked afterwards, through AssignToAirplane.
    const auto member = [](int32 player)
    {
        GameObject* staff = GameObject::New(u"pilot", u"test", false);
        staff->AddVariable<bool>("staff", true);
        staff->AddVariable<int32>("playernumber", player);
        staff->AddVariable<String>("kind", String("pilot"));
        staff->AddVariable<STDvector<uint32>>("linkedobjects", {});
        return AddObject(staff);
    };
    const GameObjectPtr idle = member(1);
    const GameObjectPtr crew = member(1);
    const GameObjectPtr users = member(0);
    ASSERT_TRUE(StaffAIController::AssignToAirplane(crew, airplane));
    const auto present = [](const GameObjectPtr& object)
    { return GameObjectManager::GetInstance()->PeekObject(object->GetId()) != nullptr; };

    // Neither an airline nor a member without a player number is any airline's.
    GameObject* stray = GameObject::New(u"pilot", u"test", false);
    stray->AddVariable<bool>("staff", true);
    const GameObjectPtr numberless = AddObject(stray);
    // The avatar passed here has no player number either. Two missing numbers must not count as a
    // match, or the numberless pilot would be dismissed.
    PlayerController::ReleaseStaff(AddObject(GameObject::New(u"avatar", u"test", false)));
    EXPECT_TRUE(present(numberless));

    Close(true);
    PlayerController::ReleaseStaff(m_rival);
    EXPECT_TRUE(present(idle)) << "closed";
    Close(false);

    PlayerController::ReleaseStaff(m_rival);
    EXPECT_FALSE(present(idle));
    EXPECT_TRUE(present(crew));
    EXPECT_TRUE(present(users));
    EXPECT_EQ(Messages(), Lines{"advisor_spy advisor_spy_staff_release Rival" + At()});

    MESSAGESYSTEM()->ClearMessages();
    // The crew member still works for the rival but is assigned to an airplane, so this round
    // dismisses nobody and the spy has nothing to report.
    PlayerController::ReleaseStaff(m_rival);
    EXPECT_EQ(Messages(), Lines{}) << "nobody left to dismiss";
    // Bankruptcy lifts the protection of assigned staff, so the crew member goes too. The user's
    // pilot stays, since dismissal never crosses over to another player.
    m_rival->AddVariable<bool>("bankrupt", true);
    PlayerController::ReleaseStaff(m_rival);
    EXPECT_FALSE(present(crew));
    EXPECT_TRUE(present(users));
    EXPECT_EQ(Messages(), Lines{"advisor_spy advisor_spy_staff_release Rival" + At()});
}

// Ticket prices and plans on the rival's rented pair bkk <-> sin, whose highest price is 100.
class ComputerPlans : public ComputerAirline
{
protected:
    void SetUp() override
    {
        ComputerAirline::SetUp();
        // Distance times factor comes to 100.5, which is 100 as a whole number. The extra half
        // keeps float rounding from turning it into 99.
        BALANCE()->m_Settings.ticketpricefactor = 100.5f / PortController::GetDistance("bkk", "sin");
        m_route = &Rent(1, "bkk", "sin");
        // About 300 an hour over a day. Ten hours make 3000, and a third of that is the 1000 that
        // the rent adds to the cost of a flight.
        m_route->rent = 7201;
        Rent(1, "sin", "bkk");
        // Looked up again after the second Rent, so the pointer does not depend on the first route
        // staying where it was while another one was added.
        m_route = ROUTEMANAGER()->GetRoute("bkk", 1, "sin");
    }
    // A booked flight of the rival departing that many minutes from now, lasting ten hours.
    FlightEntry_t* BookedFlight(int64 minutes, int32 booked, const GameObjectPtr& airplane)
    {
        const int64 departure = AITIME()->GetCount() + minutes * kMinute;
        FlightEntry_t* entry =
            Store(1, 9, Flight("bkk", "sin", FlightEntry_t::kRouteFlight, departure, departure + 10 * kHour));
        entry->m_iBookedSeats = booked;
        // An id of 0 means that the flight has no airplane, and then neither seats nor crew can be
        // found to work out a cost per passenger.
        entry->m_uPlaneInstanceId = airplane ? airplane->GetId() : 0;
        return entry;
    }
    // An airplane of 100 seats whose pilot earns 2400 a day.
    GameObjectPtr CrewedAirplane()
    {
        const GameObjectPtr airplane = Airplane(1, 100, 120);
        GameObject* pilot = GameObject::New(u"pilot", u"test", false);
        // 2400 a day is 100 an hour, so the ten hours of BookedFlight cost 1000, the other half of
        // the 2000 per flight.
        pilot->AddVariable<int32>("salary", 2400);
        airplane->AddVariable<STDvector<uint32>>("pilotidlist", {AddObject(pilot)->GetId()});
        return airplane;
    }

    RouteManager::Route_t* m_route = nullptr;
};

// One flight costs 2000 (the pilot's ten hours and a third of ten hours of the rent) over
// 75 passengers: no price below 27 pays for it.
TEST_F(ComputerPlans, TheTicketPriceMovesInHalvingStepsWithinItsBounds)
{
    struct Case
    {
        const char* what;
        int32 price;
        // Steers the direction of the search: no flight reaches 1e9, so the price falls, and every
        // flight exceeds -1, so it rises.
        float leastAttractiveness;
        int32 booked;
        int64 departure;
        bool airplane;
        // Rising from 0 gives 50, 75, 87, 93, 96 and 97, as the steps add up to 97 and not 100.
        // Falling from 100 gives 50, and the next step would reach 25, so it stops at 27: 2000
        // over 75 passengers is 26.7, rounded up. Without an airplane the lower bound is 1.
        int32 after;
    };
    const Case cases[] = {
        {"no booked flight keeps the price", 50, 1e9f, 0, 180, true, 50},
        {"a flight beyond the next day does not count", 50, 1e9f, 10, 1600, true, 50},
        {"a price above the highest comes down to it", 150, 1e9f, 0, 180, true, 100},
        {"rising by 50, 25, 12, 6, 3 and 1", 0, -1.0f, 10, 180, true, 97},
        {"falling to 1 without the airplane", 10, 1e9f, 10, 180, false, 1},
        {"falling no lower than the cost per passenger", 100, 1e9f, 10, 180, true, 27},
    };
    const GameObjectPtr airplane = CrewedAirplane();
    for (const Case& c : cases)
    {
        // Only the flight of the current case may be found, since a booked flight left over from
        // an earlier one would move the price as well.
        FLIGHTPLANMANAGER()->Clear();
        BALANCE()->m_Settings.minflightattractiveness = c.leastAttractiveness;
        BookedFlight(c.departure, c.booked, c.airplane ? airplane : GameObjectPtr());
        m_route->ticketprice = c.price;
        PlayerController::AdjustTicketPrice(*m_route, m_rival);
        EXPECT_EQ(m_route->ticketprice, c.after) << c.what;
    }
    // Relies on what the last case left behind: its booked flight and the limit of 1e9 that makes
    // prices fall. A single step of 5 then leads from 40 to 35. The route itself keeps its 40, as
    // FindTicketPrice only returns the price.
    m_route->ticketprice = 40;
    EXPECT_EQ(PlayerController::FindTicketPrice(m_rival, *m_route, 5), 35) << "one step down";
    m_route->isrented = false;
    PlayerController::AdjustTicketPrice(*m_route, m_rival);
    EXPECT_EQ(m_route->ticketprice, 40) << "a route no longer rented";
}

// An application whose editor dialogs are open while the test says so.
class DialogApplication : public apptest::TestApplication
{
public:
    bool IsDialogActive() override { return dialogs; }
    bool dialogs = false;
};

TEST_F(ComputerPlans, ThePriceSpyTellsADecreaseAndAnIncreaseApartWhileTheDialogsExist)
{
    DialogApplication application;
    const GameObjectPtr airplane = CrewedAirplane();
    BookedFlight(180, 10, airplane);
    // Each call starts with no messages and a given price, so the returned lines belong to this
    // one adjustment. The flight booked above stays in place for all of them.
    const auto adjust = [&](int32 price, float leastAttractiveness)
    {
        MESSAGESYSTEM()->ClearMessages();
        BALANCE()->m_Settings.minflightattractiveness = leastAttractiveness;
        m_route->ticketprice = price;
        PlayerController::AdjustTicketPrice(*m_route, m_rival);
        return Messages();
    };
    EXPECT_EQ(adjust(100, 1e9f), Lines{}) << "no dialogs";
    application.dialogs = true;
    // The last number is the new price, here the lower bound. The lines are compared exactly,
    // including the pair, which is written "bkk-sin" for a decrease and "bkk - sin" for an
    // increase.
    EXPECT_EQ(adjust(100, 1e9f), Lines{"advisor_spy advisor_spy_ticketprice_decrease Rival|bkk-sin|27" + At()});
    EXPECT_EQ(adjust(0, -1.0f), Lines{"advisor_spy advisor_spy_ticketprice_increase Rival|bkk - sin|97" + At()});
    // From 97 the first step of 50 would overshoot, so the price stops at the highest one, 100.
    // Starting there, the next call changes nothing and therefore reports nothing.
    EXPECT_EQ(adjust(97, -1.0f), Lines{"advisor_spy advisor_spy_ticketprice_increase Rival|bkk - sin|100" + At()});
    EXPECT_EQ(adjust(100, -1.0f), Lines{}) << "unchanged";
    // Turning the only spy into another kind of advisor silences the report, although the price
    // still drops from 100 as it did above.
    m_spy->GetVariable<String>(KIND) = "advisor_route";
    EXPECT_EQ(adjust(100, 1e9f), Lines{}) << "no spy";
}

// The rival's airplane of 100 seats flies bkk -> sin in three hours on the ground's half
// hours included; the day starts on 30 January.
TEST_F(ComputerPlans, TheFlightPlanIsFilledAboutSixHoursAhead)
{
    struct Case
    {
        const char* what;
        int64 day;
        // The lead of two hours is added to this. Hour 21.5 gives a departure at 23:30, past the
        // limit of 23:25, while hour 22 gives midnight, which already belongs to the next day: 31
        // January for day 0 and 1 February for day 1.
        double hour;
        // Repair is the condition regained per hour: from 0.8 up to 1.0 at 0.05 an hour takes 4
        // hours, which are the minutes 120 to 360. A speed of 0 would never finish, so the
        // maintenance is left out.
        float condition, repair;
        const char* lastPort;
        bool suspended;
        int32 seats;
        // Share of the day's passengers already released, passed on to ReleaseHost. With 0 a
        // flight on the current day finds too few passengers.
        float released;
        int64 plannedUntil; // an earlier flight bkk -> sin ending that many minutes from now, 0 none
        // A call adds at most one entry in these cases. The first flight ends at minute 300, still
        // short of six hours, and yet no second one follows in the same call.
        Lines plan;         // minutes from now
    };
    const Case cases[] = {
        {"a route flight two hours ahead", 0, 10, 1.0f, 0.05f, "bkk", false, 100, 1.0f, 0, {"1 bkk->sin 120-300"}},
        {"back from the second port", 0, 10, 1.0f, 0.05f, "sin", false, 100, 1.0f, 0, {"1 sin->bkk 120-300"}},
        {"a 4-hour maintenance first", 0, 10, 0.8f, 0.05f, "bkk", false, 100, 1.0f, 0, {"4 -> 120-360"}},
        {"no maintenance without a repair speed", 0, 10, 0.8f, 0.0f, "bkk", false, 100, 1.0f, 0,
         {"1 bkk->sin 120-300"}},
        {"suspended", 0, 10, 1.0f, 0.05f, "bkk", true, 100, 1.0f, 0, {}},
        {"no seats", 0, 10, 1.0f, 0.05f, "bkk", false, 0, 1.0f, 0, {}},
        {"after the last flight, from where it ends", 0, 10, 1.0f, 0.05f, "bkk", false, 100, 1.0f, 180,
         {"1 bkk->sin 0-180", "1 sin->bkk 180-360"}},
        {"planned more than six hours ahead", 0, 10, 1.0f, 0.05f, "bkk", false, 100, 1.0f, 420, {"1 bkk->sin 240-420"}},
        {"too few passengers today", 0, 10, 1.0f, 0.05f, "bkk", false, 100, 0.0f, 0, {}},
        {"too few passengers: once on the next day", 0, 22, 1.0f, 0.05f, "bkk", false, 100, 0.0f, 0,
         {"1 bkk->sin 120-300"}},
        {"too few passengers, and the 1st of next month is no later day", 1, 22, 1.0f, 0.05f, "bkk", false, 100,
         0.0f, 0, {}},
        {"a full flight on the next day", 1, 22, 1.0f, 0.05f, "bkk", false, 100, 1.0f, 0, {"1 bkk->sin 120-300"}},
        {"nothing departs after 23:25 of its day", 0, 21.5, 1.0f, 0.05f, "bkk", false, 100, 1.0f, 0, {}},
    };
    for (const Case& c : cases)
    {
        FLIGHTPLANMANAGER()->Clear();
        // Start date and elapsed time are both set before Recompute, so the calendar is worked out
        // from the pair of them and not from a mix with the previous case.
        CALENDARLOGIC()->SetDate(2027, 1, 30);
        AITIME()->SetCount(c.day * kDay + int64(c.hour * double(kHour)));
        CALENDARLOGIC()->Recompute();
        const int64 now = AITIME()->GetCount();
        // 120 minutes in the air plus half an hour on the ground at either end make the 180
        // minutes seen in the expected plans.
        const GameObjectPtr airplane = Airplane(1, c.seats, 120);
        airplane->AddVariable<String>("portname1", "bkk");
        airplane->AddVariable<String>("portname2", "sin");
        airplane->AddVariable<float>("maintenancecondition", c.condition);
        airplane->AddVariable<float>("maintenancespeed", c.repair);
        airplane->GetVariable<String>(LASTPORTNAME) = c.lastPort;
        airplane->GetVariable<bool>(SUSPENDED) = c.suspended;
        m_release.fraction = c.released;
        // The earlier flight lasts 180 minutes as well: a value of 180 makes it run from 0 to 180,
        // and 420 from 240 to 420. It ends in sin, so the next flight has to leave from there even
        // though the last port still says bkk.
        if (c.plannedUntil > 0)
            FLIGHTPLANMANAGER()->AddFlight(Flight("bkk", "sin", FlightEntry_t::kRouteFlight,
                                                  now + (c.plannedUntil - 180) * kMinute,
                                                  now + c.plannedUntil * kMinute),
                                           airplane, 0);
        PlayerController::PlanAirplaneFlights(m_rival, airplane);
        Lines plan;
        for (const std::string& line : Plan(airplane))
        {
            // Minutes from now.
            const std::size_t space = line.rfind(' '), dash = line.rfind('-');
            // Plan() prints absolute minutes, so the current time is subtracted. Blank and dash
            // are searched from the end because the "->" between the ports holds a dash too.
            const int64 from = std::stoll(line.substr(space + 1, dash - space - 1)) - now / kMinute;
            const int64 to = std::stoll(line.substr(dash + 1)) - now / kMinute;
            plan.push_back(line.substr(0, space) + " " + std::to_string(from) + "-" + std::to_string(to));
        }
        EXPECT_EQ(plan, c.plan) << c.what;
        GameObjectManager::GetInstance()->RemoveObject(airplane->GetId());
    }
}

// A theft the computer airlines buy for 1000 that costs its victim 100; the rival's updates
// come every tenth of a game day, each adding 3 x 0.1 x 0.5 to its sabotage.
class ComputerSabotage : public ComputerAirline
{
protected:
    void SetUp() override
    {
        ComputerAirline::SetUp();
        WriteAction("hack", "accounthacked", {{"value", "100", false}});
        // The event needs its action "hack" by name, and both have to be written before LoadEvents
        // reads them in.
        WriteEvent("theft", "eventtype = magnateevent\nplayertriggered = 1\nprice = 1000\nactionlist = hack\n");
        LoadEvents();
        // A third airline, so that the rival has somebody to strike besides the user when it leads
        // itself.
        Airline(2, "Other", true);
        // No theft is ever detected, which keeps chance out of the amounts checked below.
        BALANCE()->m_Settings.chancesabotagedetection = 0.0f;
        BALANCE()->m_Settings.sabotageinterval = 3.0f;
        m_rival->AddVariable<float>("addictionaggression", 0.5f);
        m_rival->AddVariable<float>("satsabotage", 0.0f);
        m_controller.m_iBasicUpdateInterval = int32(kDay / 10);
    }
    float Planned() const { return m_rival->GetVariable<float>(SATSABOTAGE); }

    AIController m_controller;
};

TEST_F(ComputerSabotage, SabotageBuildsUpWhileClosedAndIsBoughtFromATenthOfTheSpareMoney)
{
    BALANCE()->SetDeposit(10000, 1);
    Close(true);
    // Six updates of 0.15 make 0.9, just short of the 1 at which a sabotage falls due.
    for (int i = 0; i < 6; ++i)
        PlayerController::PlanSabotage(m_controller, m_rival);
    EXPECT_NEAR(Planned(), 0.9f, 1e-5f) << "closed: it only builds up";
    EXPECT_EQ(Booked(1, "sabotage"), 0);

    Close(false);
    // The seventh update brings the value to 1.05, so a sabotage is due, but a tenth of 9999 falls
    // just short of the price of 1000. The value is kept, so the wish is not lost for want of
    // money.
    BALANCE()->SetDeposit(9999, 1);
    PlayerController::PlanSabotage(m_controller, m_rival);
    EXPECT_NEAR(Planned(), 1.05f, 1e-5f) << "a tenth of 9999 buys no theft";
    EXPECT_EQ(Booked(1, "sabotage"), 0);

    struct Case
    {
        const char* what;
        int32 leader;
        bool victimBankrupt;
        // With 9 the strike must happen, but which of the other two airlines it hits is open, so
        // only the rival's side is checked.
        int32 victim; // -1: none, 9: another drawn
    };
    const Case cases[] = {
        {"against the leader", 0, false, 0},
        {"a bankrupt leader is spared", 0, true, -1},
        {"the leader itself strikes another", 1, false, 9},
    };
    for (const Case& c : cases)
    {
        BALANCE()->SetDeposit(10000, 1);
        // Both possible victims get the same state. With the two of them bankrupt there is nobody
        // left to turn to when the leader is spared.
        for (int32 player : {0, 2})
        {
            BALANCE()->SetDeposit(0, player);
            EventVariable<bool>(*EventsHost::Get()->GetAvatarByPlayerNumber(player), BANKRUPT, "bankrupt") =
                c.victimBankrupt;
        }
        m_rivals.leader = c.leader;
        // One update short of being due: the call lifts it to 1.05, and a bought theft takes 1 off
        // again, leaving 0.05 and not 0.
        m_rival->GetVariable<float>(SATSABOTAGE) = 0.9f;
        // Bookings add up over the cases, so only the difference made by this call is compared.
        const int64 spent = Booked(1, "sabotage");
        PlayerController::PlanSabotage(m_controller, m_rival);
        EXPECT_EQ(Booked(1, "sabotage") - spent, c.victim < 0 ? 0 : -1000) << c.what;
        EXPECT_NEAR(Planned(), c.victim < 0 ? 1.05f : 0.05f, 1e-5f) << c.what;
        // 10000 less the price of 1000 plus the 100 taken from the victim leaves 9100.
        EXPECT_EQ(BALANCE()->GetDeposit(1), c.victim < 0 ? 10000 : 9100) << c.what << ": the theft pays it the victim's 100";
        if (c.victim >= 0 && c.victim != 9)
        {
            // The victim started from 0, so the theft pushes its deposit below zero.
            EXPECT_EQ(BALANCE()->GetDeposit(c.victim), -100) << c.what;
        }
    }
}
} // namespace
