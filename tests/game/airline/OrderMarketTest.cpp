// The order market: the order types, the pool's slots, signing, VIP offers, the remaining
// days, the day's renewal and expiry, the airports and prize of new orders, and the save
// game's block.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AirportFixture.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/MTRand.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/ObjectPoolManager.h"
#include "game/airline/OrderManager.h"
#include "support/GoldenFile.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace ordermarkettest
{
using objecttest::LogCapture;

constexpr int64 kDay = 1440; // one tick a minute

// Field types for the order files, appended to the fixture's own `data/datatypes.ini` text in
// `SetUp`. A key missing here, such as `maxdelay`, is not set by the test data at all, so the
// tests see its default.
const char* const kOrderTypes = R"(probability = float
prizefactor = float
penaltyfactor = float
mintimeframe = ushort
maxtimeframe = ushort
)";

// Stands in for the airline around the order manager. It answers questions from plain fields that
// a test sets directly, and it records what the manager reports, so a test can compare whole lists
// of settlements and messages.
struct MarketHost : AirlineHost
{
    // Indexed by player number, 0 to 3. An empty slot is a player without an avatar, which the
    // signing test relies on for player 3.
    GameObjectPtr avatars[4];
    int32 user = 0;
    int32 fuel = 20;
    // P in the prize formula. At 0 the random term r P vanishes, so a test can compute an exact
    // prize; a test that wants the random part sets it.
    float prizeFactor = 0.0f;
    std::vector<std::pair<int64, int32>> settled;
    std::vector<std::string> messages;

    // A `user` of -1 gives an empty pointer, which is how a test plays the case without a current
    // user.
    GameObjectPtr GetCurrentAvatar() override { return user >= 0 && user < 4 ? avatars[user] : GameObjectPtr(); }
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        return player >= 0 && player < 4 ? avatars[player] : GameObjectPtr();
    }
    int32 GetCurrentUserPlayerNumber() override { return user; }
    int32 GetFuelPrice() override { return fuel; }
    float GetDefaultPrizeFactor() override { return prizeFactor; }
    // Keeps the order's number and not the reference, because an expired order has left the
    // manager by the time the test looks at the record.
    void SettleOrder(const Order& order, int32 code, FlightEntry_t* /*entry*/) override { settled.emplace_back(order.ordernumber, code); }
    void AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports) override
    {
        // Joins the parts with colons, ports last and in the order given:
        // `reporter:newcontract:bkk:fra`.
        std::string line = std::string(reporter.c_str()) + ":" + label.c_str();
        for (const String& port : ports)
            line += ":" + std::string(port.c_str());
        messages.push_back(line);
    }
};

class OrderMarketTest : public airporttest::AirportFixture
{
protected:
    // The data files must be written before the restart that reads them, and the host, seed and
    // clock must stand before `Initialize` and the first draw. With a fixed seed and the clock at
    // day 0, each test starts from the same random sequence and date.
    void SetUp() override
    {
        AirportFixture::SetUp();
        Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + kOrderTypes);
        // The two types together fix values that later tests count on: the largest `maxtimeframe`
        // is 6, which is Tmax in the prize formula, and `lastminute` leaves out `mintimeframe` so
        // that its default can be seen.
        Write("data/order/charter.ini", "probability = 0.75\nprizefactor = 1\npenaltyfactor = 1\n"
                                        "mintimeframe = 2\nmaxtimeframe = 6\n");
        Write("data/order/lastminute.ini", "probability = 0.25\nprizefactor = 1.5\npenaltyfactor = 2\n"
                                           "maxtimeframe = 0\n");
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
        AddAllPorts();
        // Seat bounds wider than any catalogue another test of this process may have read.
        AirplaneCtrl::WidenSeatBounds(1);
        // The upper bound of 900 is the divisor for the passengers' share in a random order's
        // prize: 450 passengers count as one half.
        AirplaneCtrl::WidenSeatBounds(900);
        AirlineHost::Install(&m_host);
        m_host.avatars[0] = AddAvatar(0, "bkk");
        MTRAND()->Seed(105);
        AITIME()->SetCount(0);
        CALENDARLOGIC()->m_iDayStartTicks = 0;
        CALENDARLOGIC()->m_uElapsedDays = 0;
        ORDERMANAGER()->Initialize();
    }
    void TearDown() override
    {
        ORDERMANAGER()->Clear();
        AirportFixture::TearDown();
    }

    // Gives the player an airplane with an empty flight plan. Its seats steer the passenger range
    // of the orders generated for the market: with airplanes of 80 and 240 seats the orders ask
    // for 60 to 240 passengers.
    static void AddAirplane(int32 player, int32 seats)
    {
        GameObject* airplane = GameObject::New(u"airplane", u"test", false);
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        airplane->AddVariable<int32>("maxnumbookedseat", seats);
        airplane->AddVariable<STDvector<uint32>>("flightentrylist", {});
        AddObject(airplane);
    }
    // Moves the clock to the first tick of a day. The day count, the day's start and the tick
    // count have to agree, so they are set together: day 2 gives 2, 2880 and 2880. No day change
    // is announced; a test that wants renewal or expiry calls `OnDayChange` itself.
    static void SetDay(uint32 day)
    {
        CALENDARLOGIC()->m_uElapsedDays = day;
        CALENDARLOGIC()->m_iDayStartTicks = day * kDay;
        AITIME()->SetCount(day * kDay);
    }
    // An unsigned "custom" order from start to target; its number.
    static int64 Offer(const char* start, const char* target, uint16 timeframe = 3)
    {
        OrderType type;
        // Equal bounds leave nothing to draw, so the order gets exactly this timeframe.
        type.mintimeframe = type.maxtimeframe = timeframe;
        type.prizefactor = 1.0f;
        EXPECT_TRUE(ORDERMANAGER()->GenerateOrder(start, target, 50, type));
        // A new order is appended to the unsigned list, so the last element is the one just made.
        return ORDERMANAGER()->GetUnsignedOrders().back()->ordernumber;
    }
    // Describes an order on one line, for failure messages and for the golden file. Any change to
    // the wording, the order of the parts or the spaces also changes what is compared with
    // `orders20.txt`. The two flags appear only when set.
    static std::string Line(const Order& o)
    {
        return std::to_string(o.ordernumber) + " " + o.ordertype.c_str() + " " + o.startport.c_str() + "->" +
               o.targetport.c_str() + " days " + std::to_string(o.timeframe) + " pax " +
               std::to_string(o.minpassenger) + " prize " + std::to_string(o.prize) + " penalty " +
               std::to_string(o.penalty) + (o.samecontinent ? " samecontinent" : "") +
               (o.lastminute ? " lastminute" : "") + " delay " + std::to_string(o.maxdelaytime);
    }

    MarketHost m_host;
};

TEST_F(OrderMarketTest, TheTypesAreReadOnceWithTheirDefaults)
{
    const auto& types = ORDERMANAGER()->GetOrderTypes();
    ASSERT_EQ(types.size(), 2u);
    const OrderType& lastminute = types.at("lastminute");
    EXPECT_EQ(lastminute.mintimeframe, 0) << "a missing key keeps its default";
    EXPECT_EQ(lastminute.maxtimeframe, 0);
    EXPECT_EQ(lastminute.maxdelay, 120);
    EXPECT_FLOAT_EQ(types.at("charter").prizefactor, 1.0f);
    EXPECT_EQ(ORDERMANAGER()->GetMaxTimeframe(), 6);

    // A third type with a far larger timeframe is put on disk and the data is read again. If the
    // second `Initialize` took it in, the table would hold three types; it still succeeds, but
    // leaves the first two as they are.
    Write("data/order/zeta.ini", "probability = 1\nmaxtimeframe = 40\n");
    ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
    EXPECT_TRUE(ORDERMANAGER()->Initialize());
    EXPECT_EQ(ORDERMANAGER()->GetOrderTypes().size(), 2u) << "the table is fixed after the first call";
}

// A pool of counted probes: slots are reused from the released queue first, then below the
// mark; releasing the last slot handed out lowers the mark instead of queueing it.
struct Probe
{
    // Counts itself through a pointer to the test's own counter, so constructions and destructions
    // inside the pool can be checked from outside.
    explicit Probe(int* live) : live(live) { ++*live; }
    ~Probe() { --*live; }
    int* live;
};
// Republishes `Construct` and `Release` so that the test can call them directly, with 64 slots to
// a chunk.
struct ProbePool : ObjectPoolManager<Probe, 64>
{
    using ObjectPoolManager::Construct;
    using ObjectPoolManager::Release;
};

TEST(ObjectPoolTest, SlotsStayPutAndAreReusedInTheirOrder)
{
    // Declared before the pool and the probe outside it, so the counter outlives the destructors
    // that write to it.
    int live = 0;
    ProbePool pool;
    std::vector<Probe*> probes;
    for (int i = 0; i < 64; ++i)
        probes.push_back(pool.Construct(&live));
    EXPECT_EQ(pool.GetChunkCount(), 1u);
    Probe* second = pool.Construct(&live);
    EXPECT_EQ(pool.GetChunkCount(), 2u) << "the 65th opens a chunk";
    EXPECT_EQ(pool.GetChunkMark(1), 1u);

    // Chunk 0 is full with its mark at 64. Releasing slot 63, the one just below the mark, brings
    // the mark to 63; slot 10 lies deeper and goes to the queue. Of 65 live probes 63 remain.
    pool.Release(probes[63]);
    EXPECT_EQ(pool.GetChunkMark(0), 63u) << "the last slot handed out lowers the mark";
    pool.Release(probes[10]);
    EXPECT_EQ(pool.GetChunkMark(0), 63u) << "another slot is queued";
    EXPECT_EQ(live, 63);
    // Three constructions show the search order: queued slot 10, then slot 63 at the lowered mark,
    // then, with chunk 0 full again, the second slot of chunk 1. The live count is now 66.
    EXPECT_EQ(pool.Construct(&live), probes[10]) << "the queue first";
    EXPECT_EQ(pool.Construct(&live), probes[63]) << "then the mark";
    EXPECT_EQ(pool.Construct(&live), second + 1) << "then the next chunk";

    // This probe lives on the stack and brings the count to 67. Releasing it must not run its
    // destructor, since that would run again at the end of the scope.
    Probe outside(&live);
    pool.Release(&outside);
    EXPECT_EQ(live, 67) << "an object of no chunk is left alone";
    // Slots 10 and 63 hold newer probes at the same addresses, so the old pointers still release
    // each of the 64 slots exactly once.
    for (Probe* probe : probes)
        pool.Release(probe);
}

TEST_F(OrderMarketTest, The65thLiveOrderOpensASecondChunkAndReleasedSlotsAreReused)
{
    for (int i = 0; i < 64; ++i)
        Offer("bkk", "fra");
    EXPECT_EQ(ORDERMANAGER()->GetChunkCount(), 1u);
    const int64 last = Offer("bkk", "fra");
    EXPECT_EQ(ORDERMANAGER()->GetChunkCount(), 2u);
    // The oldest order sits in the first chunk. Signing and then cancelling it frees its slot,
    // while the other 64 orders stay where they are.
    const Order* first = ORDERMANAGER()->GetUnsignedOrders().front();
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, first->ordernumber));
    ASSERT_TRUE(ORDERMANAGER()->CancelOrder(0, first->ordernumber));
    Offer("bkk", "sin");
    // The old pointer now serves as an address to compare; the order behind it is the new one. Its
    // slot is reused but its number is not: the 65th order had 65, this one gets 66.
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().back(), first) << "the released slot holds the new order";
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().back()->ordernumber, last + 1) << "numbers only grow";
}

TEST_F(OrderMarketTest, SigningMovesTheOrderOnceAndOnlyForAPlayerWhoMaySign)
{
    const int64 a = Offer("bkk", "fra");
    const int64 b = Offer("jfk", "sin");
    // The day moves on after the offers are made, so the booking time checked below can come only
    // from the signing: 2 * 1440 = 2880.
    SetDay(2);
    m_host.avatars[1] = AddAvatar(1, "fra");
    m_host.avatars[1]->AddVariable<bool>("noorders", true);

    EXPECT_FALSE(ORDERMANAGER()->SignOrder(1, a)) << "NOORDERS";
    EXPECT_NE(ORDERMANAGER()->FindOrder(a, -1), nullptr) << "it stays in the market";
    // Players run from 0 to 3; numbers beyond either end are refused and the order stays unsigned.
    // None of the refusals so far sends a message.
    for (int32 player : {4, -1, 7})
        EXPECT_FALSE(ORDERMANAGER()->SignOrder(player, a)) << player;
    EXPECT_TRUE(m_host.messages.empty());

    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, a));
    EXPECT_FALSE(ORDERMANAGER()->SignOrder(0, a)) << "no longer unsigned";
    EXPECT_FALSE(ORDERMANAGER()->SignOrder(2, a));
    EXPECT_EQ(ORDERMANAGER()->FindOrder(a, -1), nullptr);
    const Order* signed0 = ORDERMANAGER()->FindOrder(a, 0);
    ASSERT_NE(signed0, nullptr);
    EXPECT_EQ(signed0->bookedplayer, 0);
    EXPECT_EQ(signed0->bookingtime, 2 * kDay);
    // Player 3 has no avatar and so no `noorders` variable that could stop the signing. The
    // current user is player 0, so this signing adds no message and the list below keeps its
    // single entry.
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(3, b)) << "no avatar: nothing forbids it";
    EXPECT_EQ(m_host.messages, std::vector<std::string>{"reporter:newcontract:bkk:fra"}) << "the user's only";
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), 0u);

    for (int32 player : {4, -1})
        EXPECT_FALSE(ORDERMANAGER()->CancelOrder(player, a)) << player;
    EXPECT_EQ(ORDERMANAGER()->FindOrder(a, 4), nullptr);
    EXPECT_EQ(ORDERMANAGER()->FindOrder(0, 0), nullptr);
}

TEST_F(OrderMarketTest, VIPOffersAreSignedDroppedOrReleasedWhenThePlayerMayNotSign)
{
    // Three offers for three fates: accepted, declined, and refused because the player may not
    // sign. Offers live in a list of their own, so `FindOrder` with player -1 does not see them;
    // accepting one moves it to the player's signed orders.
    OrderType type;
    type.mintimeframe = 1;
    type.maxtimeframe = 4;
    type.prizefactor = 2.0f;
    Order copy;
    const int64 accepted = ORDERMANAGER()->GenerateVIPOrder("vip", {"ms lee", "mr ode"}, &copy, type, false);
    const int64 declined = ORDERMANAGER()->GenerateVIPOrder("vip", {"mr ode"}, nullptr, type, false);
    const int64 refused = ORDERMANAGER()->GenerateVIPOrder("vip", {"dr kay"}, nullptr, type, false);
    ASSERT_NE(accepted, 0);
    EXPECT_EQ(copy.ordernumber, accepted);
    EXPECT_TRUE(copy.isviporder);
    // The passenger count comes from the length of the name list, here two.
    EXPECT_EQ(copy.minpassenger, 2);
    EXPECT_EQ(copy.passengerlist, (STDvector<String>{"ms lee", "mr ode"}));
    EXPECT_TRUE(copy.startport == "bkk" || copy.targetport == "bkk") << "the first days touch home";
    EXPECT_EQ(ORDERMANAGER()->FindOrder(accepted, -1), nullptr) << "offers are not in the market";

    EXPECT_TRUE(ORDERMANAGER()->AcceptVIPOrder(0, accepted));
    EXPECT_NE(ORDERMANAGER()->FindOrder(accepted, 0), nullptr);
    EXPECT_TRUE(ORDERMANAGER()->DeclineVIPOrder(declined));
    EXPECT_FALSE(ORDERMANAGER()->DeclineVIPOrder(declined));
    // Set after the first acceptance, so the same player could sign a moment ago and now cannot. A
    // refused acceptance also removes the offer: the list is empty afterwards, and player 0 still
    // has just the one signed order.
    m_host.avatars[0]->AddVariable<bool>("noorders", true);
    EXPECT_FALSE(ORDERMANAGER()->AcceptVIPOrder(0, refused));
    EXPECT_FALSE(ORDERMANAGER()->AcceptVIPOrder(0, refused)) << "the refused offer is gone";
    EXPECT_TRUE(ORDERMANAGER()->GetVIPOrders().empty());
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 1u);
}

TEST_F(OrderMarketTest, RemainingDaysCountDownFromTheSigningDay)
{
    SetDay(4);
    const int64 number = Offer("bkk", "fra", 2);
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, number));
    // The signing day counts as a full day, so the result is timeframe + 1 minus the days begun
    // since. With timeframe 2, signed on day 4: 3 up to that day's last tick, 2 on day 5, 1 on day
    // 6, 0 on day 7. On day 90 it is still 0 and does not go below.
    const std::pair<int64, uint16> rows[] = {
        {4 * kDay, 3}, {4 * kDay + kDay - 1, 3}, {5 * kDay, 2}, {6 * kDay + 600, 1}, {7 * kDay, 0}, {90 * kDay, 0},
    };
    for (const auto& [now, days] : rows)
    {
        AITIME()->SetCount(now);
        EXPECT_EQ(ORDERMANAGER()->GetRemainingDays(0, number), days) << now;
    }
    EXPECT_EQ(ORDERMANAGER()->GetRemainingDays(1, number), 0) << "not that player's";
}

TEST_F(OrderMarketTest, TheDayChangeExpiresOrdersWithoutAFlightAndRenewsTheMarket)
{
    AddAirplane(0, 200);
    // The timeframes decide who is due on day 1: an order of 0 days has 0 + 1 - 1 = 0 days left,
    // while the order of 1 day still has one. `flown` and `late` are equally overdue and differ
    // only in the flight stored below.
    const int64 flown = Offer("bkk", "fra", 0);
    const int64 late = Offer("bkk", "sin", 0);
    const int64 running = Offer("bkk", "jfk", 1);
    for (int64 number : {flown, late, running})
        ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, number));
    // Stored straight into player 0's entries. The order flight type and the order's number tie
    // the flight to `flown`, and that keeps the order from expiring.
    FlightEntry_t entry;
    entry.m_uFlightNumber = 70;
    entry.m_iType = FlightEntry_t::kOrderFlight;
    entry.m_uOrderId = uint64(flown);
    FLIGHTPLANMANAGER()->StoreFlightEntry(0, entry);
    const int64 market = Offer("jfk", "fra");

    SetDay(1);
    ORDERMANAGER()->OnDayChange(false);
    EXPECT_EQ(m_host.settled, (std::vector<std::pair<int64, int32>>{{late, OrderManager::kOrderLate}}));
    EXPECT_EQ(ORDERMANAGER()->FindOrder(late, 0), nullptr);
    EXPECT_NE(ORDERMANAGER()->FindOrder(flown, 0), nullptr) << "its flight will settle it";
    EXPECT_NE(ORDERMANAGER()->FindOrder(running, 0), nullptr) << "within its days";
    EXPECT_EQ(ORDERMANAGER()->FindOrder(market, -1), nullptr) << "yesterday's market is gone";
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), OrderManager::kMarketSize);

    // NOORDERGENERATION keeps the market unless forced; forced, it is emptied and not refilled.
    const int64 kept = ORDERMANAGER()->GetUnsignedOrders().front()->ordernumber;
    // From here on the market is full and generation is switched off for the user, so an unforced
    // day change must leave yesterday's orders in place.
    m_host.avatars[0]->AddVariable<bool>("noordergeneration", true);
    ORDERMANAGER()->OnDayChange(false);
    EXPECT_NE(ORDERMANAGER()->FindOrder(kept, -1), nullptr);
    ORDERMANAGER()->GenerateOrders();
    ORDERMANAGER()->OnHourChange();
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), OrderManager::kMarketSize);
    ORDERMANAGER()->OnDayChange(true);
    EXPECT_TRUE(ORDERMANAGER()->GetUnsignedOrders().empty());
}

TEST_F(OrderMarketTest, TheHourRefillsTheMarketOnlyWhileTheAirlineIsOpen)
{
    // The airplane belongs to player 2 although the user is player 0: the market is filled without
    // the user owning an airplane.
    AddAirplane(2, 120);
    m_host.avatars[0]->AddVariable<uint32>("openingbeginhour", 9);
    m_host.avatars[0]->AddVariable<uint32>("openingendhour", 17);
    CALENDARLOGIC()->m_Date.m_uHour = 8;
    ORDERMANAGER()->OnHourChange();
    EXPECT_TRUE(ORDERMANAGER()->GetUnsignedOrders().empty());
    // The opening hour itself counts as open: nothing is made at 8, and at 9 the market is filled
    // to 20.
    CALENDARLOGIC()->m_Date.m_uHour = 9;
    ORDERMANAGER()->OnHourChange();
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), 20u);
    // The day change still clears the 20 orders, but with no current avatar none are made to
    // replace them.
    m_host.user = -1;
    ORDERMANAGER()->OnDayChange(false);
    EXPECT_TRUE(ORDERMANAGER()->GetUnsignedOrders().empty()) << "without a user the market is not refilled";
}

TEST_F(OrderMarketTest, OrdersTouchTheHomeAirportInTheFirstDaysAndWithoutRoutes)
{
    // The smaller airplane sets the lower passenger bound, 80 * 3/4 = 60, and the larger one the
    // upper bound of 240. They belong to different players, so the bounds span the airplanes of
    // both.
    AddAirplane(1, 80);
    AddAirplane(0, 240);
    for (uint32 day : {0u, 7u, 30u})
    {
        SetDay(day);
        ORDERMANAGER()->OnDayChange(false);
        ASSERT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), 20u);
        for (const Order* order : ORDERMANAGER()->GetUnsignedOrders())
        {
            EXPECT_TRUE(order->startport == "bkk" || order->targetport == "bkk") << "day " << day << ": " << Line(*order);
            EXPECT_NE(order->startport, order->targetport);
            EXPECT_GE(order->minpassenger, 60) << "three quarters of the smallest airplane";
            EXPECT_LE(order->minpassenger, 240);
        }
    }
    // A route share of 1 after the first days draws both airports at random.
    std::set<std::string> away;
    SetDay(9);
    for (int i = 0; i < 40; ++i)
    {
        Order* order = ORDERMANAGER()->CreateRandomOrder(1.0f, 10, 20);
        ASSERT_NE(order, nullptr);
        // A random order is only returned, not listed. Adding it to player 1's signed orders hands
        // it to the manager, which still holds it when the ports are read below.
        ASSERT_TRUE(ORDERMANAGER()->AddSignedOrder(1, order)) << "kept somewhere";
        if (order->startport != "bkk" && order->targetport != "bkk")
            away.insert(std::string(order->startport.c_str()) + order->targetport.c_str());
    }
    // Which pairs are drawn is left to chance; a single order away from home among the 40 is
    // enough.
    EXPECT_FALSE(away.empty());
}

TEST_F(OrderMarketTest, CustomOrdersRefuseEmptyAirportsAndNoPassengersAndReplaceAnEqualTarget)
{
    OrderType type;
    type.mintimeframe = 1;
    type.maxtimeframe = 3;
    EXPECT_FALSE(ORDERMANAGER()->GenerateOrder("", "fra", 10, type));
    EXPECT_FALSE(ORDERMANAGER()->GenerateOrder("bkk", "", 10, type));
    EXPECT_FALSE(ORDERMANAGER()->GenerateOrder("bkk", "fra", 0, type));
    EXPECT_TRUE(ORDERMANAGER()->GetUnsignedOrders().empty());
    EXPECT_EQ(ORDERMANAGER()->GetLastOrderNumber(), 0) << "no number spent";
    {
        LogCapture log;
        // A target equal to the start is not refused but replaced by another airport, without a
        // console record.
        ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("sin", "sin", 10, type));
        EXPECT_EQ(LogCapture::Console().size(), 0u);
        // A minimum of 0 days is accepted as well, but it leaves one record on the console.
        // `Offer` with timeframe 0 therefore logs too.
        type.mintimeframe = 0;
        ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("jfk", "fra", 10, type));
        ASSERT_EQ(LogCapture::Console().size(), 1u);
        EXPECT_NE(LogCapture::Narrow(LogCapture::Console()[0]).find("mintimeframe of 0"), std::string::npos);
    }
    const Order* order = ORDERMANAGER()->GetUnsignedOrders().front();
    EXPECT_EQ(order->startport, "sin");
    EXPECT_NE(order->targetport, "sin");
    EXPECT_EQ(order->ordertype, "custom");
    // Timeframe and passengers are drawn from ranges: 1 to 3 days from the type, and 1 to 10
    // passengers, where the 10 passed in is the upper limit and not the count.
    EXPECT_GE(order->timeframe, 1);
    EXPECT_LE(order->timeframe, 3);
    EXPECT_EQ(order->maxdelaytime, 120) << "a tick a minute";
    EXPECT_GE(order->minpassenger, 1);
    EXPECT_LE(order->minpassenger, 10);
}

// With fewer than two airports, no type to draw or no seat count nothing is made, and the
// refusal is recorded once a game hour; a continent of one airport falls back to any.
TEST_F(OrderMarketTest, CreationThatCannotFinishFailsWithOneRecordAnHour)
{
    OrderType type;
    {
        LogCapture log;
        EXPECT_EQ(ORDERMANAGER()->GetRandomPortOnContinent("fra"), "");
        ASSERT_EQ(LogCapture::Console().size(), 1u);
        EXPECT_NE(LogCapture::Narrow(LogCapture::Console()[0])
                      .find("not enough ports on same continent as port 'fra' to generate an order"),
                  std::string::npos);
        // `bkk` and `sin` share a continent, so one is the answer for the other. An unknown
        // airport gives an empty name, just as `fra` does, which has no neighbour.
        EXPECT_EQ(ORDERMANAGER()->GetRandomPortOnContinent("bkk"), "sin");
        EXPECT_EQ(ORDERMANAGER()->GetRandomPortOnContinent("nowhere"), "");
    }
    // Both the objects and the controller's own port data have to go before a single airport is
    // added; otherwise the old ones could still be drawn as a target.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    PortController::Clear();
    AddPort(u"bkk");
    LogCapture log;
    EXPECT_EQ(ORDERMANAGER()->CreateRandomOrder(0.0f, 1, 2), nullptr);
    EXPECT_FALSE(ORDERMANAGER()->GenerateOrder("bkk", "bkk", 5, type));
    EXPECT_EQ(ORDERMANAGER()->GenerateVIPOrder("vip", {"x"}, nullptr, type, true), 0);
    // Three different calls failed within the same hour and share one record. At one tick a
    // minute, count 60 starts the next hour, and the next failure is recorded again. No order
    // number is used up by any of them.
    EXPECT_EQ(LogCapture::Debug().size(), 1u) << "one record an hour";
    AITIME()->SetCount(60);
    ORDERMANAGER()->GenerateOrders();
    EXPECT_EQ(LogCapture::Debug().size(), 2u);
    EXPECT_EQ(ORDERMANAGER()->GetLastOrderNumber(), 0);
}

// The airports without order types; the catalogue as this process has it.
class OrderBareTest : public airporttest::AirportFixture
{
protected:
    // Compared with `OrderMarketTest`, no order files are written, no seat bounds are set and no
    // avatar is added, so each test supplies just the part it does not want to be the cause of
    // failure.
    void SetUp() override
    {
        AirportFixture::SetUp();
        AddAllPorts();
        AirlineHost::Install(&m_host);
    }
    void TearDown() override
    {
        ORDERMANAGER()->Clear();
        AirportFixture::TearDown();
    }
    MarketHost m_host;
};

TEST_F(OrderBareTest, NoTypeToDrawMakesNoRandomOrder)
{
    ASSERT_TRUE(ORDERMANAGER()->Initialize());
    // Makes sure a seat count is known, so the missing order type is what stops the creation.
    AirplaneCtrl::WidenSeatBounds(100);
    EXPECT_EQ(ORDERMANAGER()->CreateRandomOrder(0.0f, 1, 2), nullptr);
    EXPECT_EQ(ORDERMANAGER()->GetLastOrderNumber(), 0);
}

TEST_F(OrderBareTest, NoSeatCountMakesNoRandomOrder)
{
    // The bounds as before any catalogue; this process's bounds again afterwards.
    struct Restore
    {
        // The bounds are read when `restore` is declared, so the declaration has to stay ahead of
        // `ResetSeatBounds`. The destructor puts them back even when a failed `ASSERT` leaves the
        // test early.
        uint32 largest = AirplaneCtrl::GetLargestVariantSeats();
        uint32 smallest = AirplaneCtrl::GetSmallestVariantSeats();
        ~Restore()
        {
            // A largest count of 0 means that no bounds were known before the test, so there is
            // nothing to put back.
            if (largest == 0)
                return;
            AirplaneCtrl::WidenSeatBounds(smallest);
            AirplaneCtrl::WidenSeatBounds(largest);
        }
    } restore;
    // With the bounds gone, the type, the airports and the avatar below are all present, which
    // leaves the seat count as the one thing lacking.
    AirplaneCtrl::ResetSeatBounds();
    Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + kOrderTypes);
    Write("data/order/charter.ini", "probability = 1\nmaxtimeframe = 3\n");
    ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
    ASSERT_TRUE(ORDERMANAGER()->Initialize());
    m_host.avatars[0] = AddAvatar(0, "bkk");
    ORDERMANAGER()->GenerateOrders();
    EXPECT_TRUE(ORDERMANAGER()->GetUnsignedOrders().empty());
    EXPECT_EQ(ORDERMANAGER()->GetLastOrderNumber(), 0);
}

// The prize is (r P + Tmax - timeframe) d F, times the passengers' share of the largest seat
// count and the type's factor for a random order; rounded up. The penalty is half of it,
// rounded down, times the penalty factor, truncated.
TEST_F(OrderMarketTest, PrizeAndPenaltyFollowTheirFormulas)
{
    const float d = PortController::GetDistance("bkk", "fra");
    ASSERT_GT(d, 8000.0f);
    struct Row
    {
        uint16 timeframe;
        int32 fuel;
        float prizefactor;
        float penaltyfactor;
    };
    const Row rows[] = {
        {6, 20, 1.0f, 1.0f},    // Tmax - timeframe 0: nothing
        {2, 20, 1.0f, 1.0f},    // four days short
        {5, 1, 0.01f, 3.0f},    // a small odd prize
        {0, 7, 0.5f, -1.0f},    // a negative penalty factor
        {3, 20, 0.001f, 0.5f},
    };
    for (const Row& row : rows)
    {
        m_host.fuel = row.fuel;
        OrderType type;
        type.mintimeframe = type.maxtimeframe = row.timeframe;
        type.prizefactor = row.prizefactor;
        type.penaltyfactor = row.penaltyfactor;
        ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("bkk", "fra", 40, type));
        const Order& order = *ORDERMANAGER()->GetUnsignedOrders().back();
        // The 6.0 is Tmax, and r P is missing because the host's prize factor is 0. The second row
        // gives (6 - 2) * d * 20 * 1 = 80 d. The 40 passengers do not appear, since a custom
        // order's prize does not depend on them.
        const double raw = (6.0 - row.timeframe) * double(d) * row.fuel * double(row.prizefactor);
        // Narrowed to float before rounding up, so that a tiny excess in the double does not lift
        // a whole prize by one.
        const int32 prize = int32(std::ceil(float(raw)));
        EXPECT_EQ(order.prize, prize) << row.timeframe << " " << row.fuel << " " << row.prizefactor;
        // Halving is an integer division and comes before the factor: a prize of 81 with factor 3
        // gives 40 * 3 = 120, not 121. A factor of -1 gives a negative penalty.
        EXPECT_EQ(order.penalty, int32(float(prize / 2) * row.penaltyfactor)) << prize;
    }
    // The random order weighs its passengers against the largest seat count (900 here).
    SetDay(9);
    m_host.fuel = 10;
    // Equal bounds fix the passengers at 450. Type, airports and timeframe remain random, so the
    // expected prize is computed from the finished order.
    Order* order = ORDERMANAGER()->CreateRandomOrder(0.0f, 450, 450);
    ASSERT_NE(order, nullptr);
    ORDERMANAGER()->AddSignedOrder(1, order);
    const OrderType& type = ORDERMANAGER()->GetOrderTypes().at(order->ordertype);
    const double raw = (6.0 - order->timeframe) * double(PortController::GetDistance(order->startport, order->targetport)) *
                       10.0 * (450.0 / 900.0) * double(type.prizefactor);
    EXPECT_EQ(order->prize, int32(std::ceil(float(raw)))) << Line(*order);
    // The default prize factor adds up to P whole days.
    m_host.prizeFactor = 1.0f;
    OrderType fixed;
    // A timeframe of 6 equals Tmax, so the second part of the formula is 0 and the prize is r * 1
    // * d * 10 alone. With r at most 1 it cannot exceed 10 d, rounded up; the fuel price of 10 is
    // still set from above.
    fixed.mintimeframe = fixed.maxtimeframe = 6;
    fixed.prizefactor = 1.0f;
    ASSERT_TRUE(ORDERMANAGER()->GenerateOrder("bkk", "fra", 40, fixed));
    const int32 bonus = ORDERMANAGER()->GetUnsignedOrders().back()->prize;
    EXPECT_GT(bonus, 0);
    EXPECT_LE(bonus, int32(std::ceil(d * 10.0f)));
}

TEST_F(OrderMarketTest, TwentySeededOrdersComeOutAsBefore)
{
    AddAirplane(0, 150);
    AddAirplane(3, 420);
    m_host.prizeFactor = 0.1f;
    // Seeded right before the draws that count. One draw more, one less or a different order of
    // draws inside the manager shifts the lines that follow and breaks the match with the golden
    // file.
    MTRAND()->Seed(2026);
    std::vector<std::string> lines;
    SetDay(3);
    // The market of day 3 is drawn first but listed last, after the random orders of day 12.
    ORDERMANAGER()->GenerateOrders();
    SetDay(12);
    for (int i = 0; i < 20; ++i)
        if (Order* order = ORDERMANAGER()->CreateRandomOrder(0.5f, 112, 420))
        {
            lines.push_back(Line(*order));
            ORDERMANAGER()->AddSignedOrder(1, order);
        }
    for (const Order* order : ORDERMANAGER()->GetUnsignedOrders())
        lines.push_back(Line(*order));
    EXPECT_TRUE(testsupport::MatchesGolden("game/airline", "orders20.txt", lines));
}

class OrderBlockTest : public OrderMarketTest
{
protected:
    // Writes the manager's orders inside a `save` tag and returns the file's bytes. The file is
    // closed before it is read back, so the text is complete.
    std::string SaveAll()
    {
        const std::string path = m_folder + "/orders.xml";
        XMLFile file;
        EXPECT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_STREAM));
        EXPECT_TRUE(file.EnterTag("save") && ORDERMANAGER()->Save(file) && file.LeaveTag());
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
    bool LoadAll(const std::string& bytes)
    {
        const std::string path = m_folder + "/load.xml";
        testsupport::WriteFile(path, bytes);
        XMLFile file;
        if (!file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_READ))
            return false;
        // The result is kept so that the file is closed whether or not the load succeeded.
        const bool ok = file.EnterTag("save", true) && ORDERMANAGER()->Load(file);
        file.Close();
        return ok;
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        // Changes the first occurrence only. A missing text fails the test, so a change in the
        // save format cannot turn a damage case into a harmless load of the intact file.
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // A market of two, one VIP offer, two orders of player 0 and one of player 2.
    std::string Filled()
    {
        m_host.avatars[2] = AddAvatar(2, "jfk");
        AddAvatar(1, "fra");
        SetDay(3);
        // Numbers run from 1 in the order of creation: 1, 2 and 3 are signed below, 4 and 5 stay
        // in the market, and the VIP offer gets 6. Signing on day 3 gives the booking times a
        // value other than 0.
        const int64 a = Offer("bkk", "fra");
        const int64 b = Offer("jfk", "sin");
        const int64 c = Offer("fra", "bkk");
        Offer("sin", "bkk");
        Offer("fra", "jfk");
        OrderType type;
        type.maxtimeframe = 2;
        ORDERMANAGER()->GenerateVIPOrder("vip", {"ms lee", "mr ode"}, nullptr, type, true);
        EXPECT_TRUE(ORDERMANAGER()->SignOrder(0, a) && ORDERMANAGER()->SignOrder(0, c) &&
                    ORDERMANAGER()->SignOrder(2, b));
        return SaveAll();
    }
};

TEST_F(OrderBlockTest, AllOrdersSaveAndLoadAsTheyWere)
{
    const std::string saved = Filled();
    // The manager still holds the six orders when it loads, so the sizes below also show that
    // loading replaces what was there and does not add to it.
    ASSERT_TRUE(LoadAll(saved));
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().size(), 2u);
    EXPECT_EQ(ORDERMANAGER()->GetVIPOrders().size(), 1u);
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 2u);
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(2).size(), 1u);
    EXPECT_EQ(ORDERMANAGER()->GetVIPOrders().front()->passengerlist.size(), 2u);
    EXPECT_EQ(ORDERMANAGER()->GetVIPOrders().front()->maxdelaytime, 0) << "not saved";
    EXPECT_EQ(SaveAll(), saved) << "byte for byte";
    EXPECT_EQ(saved.find("signedorders1"), std::string::npos) << "a player without orders writes none";
    Offer("bkk", "jfk");
    // The highest number loaded is 6, the VIP offer's, so the search for the next number has to
    // cover all the lists and not just the market.
    EXPECT_EQ(ORDERMANAGER()->GetUnsignedOrders().back()->ordernumber, 7) << "after the highest loaded";
}

TEST_F(OrderBlockTest, ADamagedRecordDropsEveryOrderAndAMissingBlockLoadsNone)
{
    const std::string saved = Filled();
    using Edits = std::vector<std::pair<std::string, std::string>>;
    // One way to damage the saved text, with the expected result of `Load` and the number of
    // orders left in the market, the VIP list and the lists of players 0 and 2 together. Renaming
    // a tag takes two edits, opening and closing, so that the XML stays well formed.
    struct Row
    {
        Edits edits;
        bool loads;
        std::size_t orders;
        const char* why;
    };
    // A zero number, a missing record or a count beyond the records fails the load and leaves
    // nothing. A count lowered from 2 to 1 loads 6 - 1 = 5 orders, and an order without its prize
    // tag still loads. Without the block the load succeeds with no orders.
    const Row rows[] = {
        {{{"<ordernumber.ll>4<", "<ordernumber.ll>0<"}}, false, 0, "number 0"},
        {{{"<orderentry#1>", "<orderentryx1>"}, {"</orderentry#1>", "</orderentryx1>"}}, false, 0, "a record missing"},
        {{{"<numorders.ui>2<", "<numorders.ui>4000000000<"}}, false, 0, "a huge count"},
        {{{"<numorders.ui>2<", "<numorders.ui>1<"}}, true, 5, "fewer counted"},
        {{{"<prize.l>", "<prizx.l>"}, {"</prize.l>", "</prizx.l>"}}, true, 6, "a tag missing"},
        {{{"<orders>", "<ordersx>"}, {"</orders>", "</ordersx>"}}, true, 0, "no block"},
    };
    for (const Row& row : rows)
    {
        std::string damaged = saved;
        for (const auto& [from, to] : row.edits)
            Replace(damaged, from, to);
        // Loads the intact text first, so six orders are present before the damaged load, and a
        // count of 0 shows that they were really dropped.
        ASSERT_TRUE(LoadAll(saved));
        EXPECT_EQ(LoadAll(damaged), row.loads) << row.why;
        OrderManager* orders = ORDERMANAGER();
        EXPECT_EQ(orders->GetUnsignedOrders().size() + orders->GetVIPOrders().size() +
                      orders->GetSignedOrders(0).size() + orders->GetSignedOrders(2).size(),
                  row.orders)
            << row.why;
        if (row.orders == 0)
        {
            // When nothing is left the numbering starts over as well.
            EXPECT_EQ(orders->GetLastOrderNumber(), 0) << row.why;
        }
    }
    // After the failed and empty loads the manager still takes the intact text in full.
    ASSERT_TRUE(LoadAll(saved));
    ASSERT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 2u);
}

} // namespace ordermarkettest
