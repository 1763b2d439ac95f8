// The order record: its deadline, one order's save layout, and the signed orders the order
// manager keeps by number with their cancellation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "platform/win32/Win32.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/FlightTestClock.h"

namespace ordertest
{
using airlinetest::kDay;
using airlinetest::kHalfHour;

// Orders and flights are timed by the calendar, so the flight clock runs for the length of each
// test. A fixture derived from this one must call these two methods from its own overrides, or the
// clock is neither started nor stopped.
class OrderTest : public testing::Test
{
protected:
    void SetUp() override { airlinetest::StartFlightClock(); }
    void TearDown() override { airlinetest::StopFlightClock(); }

    // Fills only the number, the owner and the two values the deadline comes from; the other
    // fields keep Order's defaults. Player -1 makes an unsigned order, which no departure can
    // satisfy.
    static Order Signed(int64 number, int32 player, int64 bookingtime, uint16 timeframe)
    {
        Order order;
        order.ordernumber = number;
        order.bookedplayer = player;
        order.bookingtime = bookingtime;
        order.timeframe = timeframe;
        return order;
    }
};

// For the signing times used here the deadline is the booking time plus timeframe + 1 days, and a
// flight must leave at least 60 ticks before it. Booked at 2880 with timeframe 2, an order is due
// at 2880 + 3 × 2880 = 11520: a departure at 11460 counts, one at 11461 does not.
TEST_F(OrderTest, AFlightCountsWhenItDepartsHalfAnHourBeforeTheDeadlineAtTheLatest)
{
    struct Row
    {
        int32 player;
        int64 bookingtime;
        uint16 timeframe;
        int64 departure;
        bool counts;
    };
    // Two ticks a minute: a day is 2880 ticks; the last-minute order's deadline is midnight.
    const Row rows[] = {
        {0, 0, 0, kDay - kHalfHour, true},
        {0, 0, 0, kDay - kHalfHour + 1, false},
        {0, 0, 0, 0, true},
        {1, kDay, 2, 4 * kDay - kHalfHour, true},
        {1, kDay, 2, 4 * kDay - kHalfHour + 1, false},
        {-1, 0, 0, 0, false},   // unsigned
        {0, -1, 5, 0, false},   // a damaged signing time
    };
    for (const Row& row : rows)
    {
        const Order order = Signed(7, row.player, row.bookingtime, row.timeframe);
        // EXPECT lets the remaining rows run after a wrong one, and the message names the row,
        // which the loop would otherwise hide.
        EXPECT_EQ(order.IsWithinDeadline(row.departure), row.counts)
            << "player " << row.player << " booked " << row.bookingtime << " timeframe " << row.timeframe
            << " departing " << row.departure;
    }
    // GetDeadline gives the deadline itself, without the half hour taken off: 2880 + 2 × 2880 =
    // 8640.
    EXPECT_EQ(Signed(7, 0, kDay, 1).GetDeadline(), 3 * kDay);
}

// Goes through real files because XMLFile opens by path. Save and Load use different names in the
// folder, so loading altered bytes does not overwrite the saved file.
class OrderSaveTest : public OrderTest
{
protected:
    std::string m_folder;
    void SetUp() override
    {
        OrderTest::SetUp();
        m_folder = testsupport::MakeTempFolder("orders");
    }
    // Returns the written file byte for byte, which lets tests compare, search and edit it as
    // text. The checks are EXPECT because ASSERT cannot stand in a function that returns a value;
    // after a failure the method still goes on to read the path.
    std::string Save(const Order& order)
    {
        const std::string path = m_folder + "/save.xml";
        XMLFile file;
        EXPECT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_STREAM));
        EXPECT_TRUE(file.EnterTag("order") && SaveOrder(file, order) && file.LeaveTag());
        // The file is closed before it is read back, so the bytes returned are those of the
        // finished document.
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
    // Whether every tag was read; false also for a file that does not open.
    bool Load(const std::string& bytes, Order& order)
    {
        const std::string path = m_folder + "/load.xml";
        testsupport::WriteFile(path, bytes);
        XMLFile file;
        if (!file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_READ))
            return false;
        // The chain stops at the first step that fails. The order may by then be partly filled,
        // and the caller sees those fields even though the result is false.
        const bool whole = file.EnterTag("order", true) && LoadOrder(file, order) && file.LeaveTag();
        // Closed after a failed read too, before another Load writes to the same path.
        file.Close();
        return whole;
    }
    // Values picked to show a field cut short or lost: the number 9000000001 does not fit 32 bits,
    // 65535 is the largest uint16, the penalty is negative, and the delay allowance is nonzero so
    // that its absence from the save can be seen.
    static Order Full()
    {
        Order order = Signed(9000000001, 2, 5 * kDay, 3);
        order.startport = "a";
        order.targetport = "d";
        order.ordertype = "custom";
        order.passengerlist = {"mr smith", "ms jones"};
        order.prize = 120000;
        order.penalty = -5;
        order.minpassenger = 65535;
        order.maxdelaytime = 240;
        order.samecontinent = true;
        order.isviporder = true;
        return order;
    }
};

TEST_F(OrderSaveTest, AnOrderReadBackEqualsTheWrittenOneButForItsDelayAllowance)
{
    // The second order is the opposite case: unsigned, with no names set and an empty passenger
    // list.
    for (const Order& written : {Full(), Signed(3, -1, 0, 0)})
    {
        const std::string bytes = Save(written);
        Order read;
        // The target starts with wrong values, so a load that merely left these two fields alone
        // would fail below: 99 has to become 0, and the stale name has to go even when the saved
        // list is empty.
        read.maxdelaytime = 99;
        read.passengerlist = {"stale"};
        ASSERT_TRUE(Load(bytes, read)) << bytes;
        EXPECT_EQ(read.ordernumber, written.ordernumber);
        EXPECT_EQ(read.ordertype, written.ordertype);
        EXPECT_EQ(read.startport, written.startport);
        EXPECT_EQ(read.targetport, written.targetport);
        EXPECT_EQ(read.bookingtime, written.bookingtime);
        EXPECT_EQ(read.bookedplayer, written.bookedplayer);
        EXPECT_EQ(read.prize, written.prize);
        EXPECT_EQ(read.penalty, written.penalty);
        EXPECT_EQ(read.timeframe, written.timeframe);
        EXPECT_EQ(read.minpassenger, written.minpassenger);
        EXPECT_EQ(read.samecontinent, written.samecontinent);
        EXPECT_EQ(read.lastminute, written.lastminute);
        EXPECT_EQ(read.passengerlist, written.passengerlist);
        EXPECT_EQ(read.isviporder, written.isviporder);
        EXPECT_EQ(read.maxdelaytime, 0) << "the allowance is not saved";
        // Saving the loaded order again must give the same bytes, which also covers saved content
        // that the comparisons above do not name. The allowance differs by now, but it is not in
        // the file.
        EXPECT_EQ(Save(read), bytes);
    }
    // The tags in their order; an empty list has no vector.
    const std::string empty = Save(Signed(3, -1, 0, 0));
    EXPECT_EQ(empty.find("vector"), std::string::npos) << empty;
    const std::string full = Save(Full());
    // Each search starts where the previous tag was found, so a tag that is present but written
    // too early is not found and the test fails.
    std::size_t at = 0;
    for (const char* tag : {"ordernumber", "ordertype", "startport", "targetport", "bookingtime", "bookedplayer",
                            "prize", "penalty", "timeframe", "minpassenger", "samecontinent", "lastminute",
                            "passengerlist", "size", "vector", "isviporder"})
    {
        const std::size_t found = full.find(std::string("<") + tag, at);
        ASSERT_NE(found, std::string::npos) << tag << " in order after " << at << ":\n" << full;
        at = found;
    }
}

TEST_F(OrderSaveTest, AListLongerThanItsNamesIsNotTakenAndMissingTagsKeepTheirFields)
{
    std::string bytes = Save(Full());
    // Looks for the count only after the size tag, since the same text could stand elsewhere. It
    // is 2 for the two passengers of Full().
    const std::size_t size = bytes.find(">2<", bytes.find("<size"));
    ASSERT_NE(size, std::string::npos) << bytes;
    // The count now claims a billion names while two follow. A reader that trusted it would
    // reserve room for all of them before noticing.
    bytes.replace(size, 3, ">1000000000<");
    Order read;
    read.passengerlist = {"kept"};
    // The load reports failure, yet it does not stop at the bad list: the old list stays whole and
    // the tags around it are still taken.
    EXPECT_FALSE(Load(bytes, read));
    EXPECT_EQ(read.passengerlist, STDvector<String>{"kept"});
    EXPECT_EQ(read.ordernumber, 9000000001) << "the tags before the list are read";
    EXPECT_TRUE(read.isviporder) << "and those after it";

    std::string missing = Save(Full());
    const std::size_t prize = missing.find("<prize");
    // Erases up to the line break but not the break itself, which relies on the writer putting the
    // prize tag on a line of its own.
    missing.erase(prize, missing.find('\n', prize) - prize);
    Order partial;
    partial.prize = 17;
    // 17 differs from the 120000 in the save, so keeping it shows the field was not touched, while
    // the penalty after the gap is still read.
    EXPECT_FALSE(Load(missing, partial));
    EXPECT_EQ(partial.prize, 17);
    EXPECT_EQ(partial.penalty, -5);
}

TEST_F(OrderSaveTest, DamagedRecordsAreRefusedOrReadNeverPastTheirEnd)
{
    const std::string sample = Save(Full());
    testsupport::SweepFormat format("order", std::vector<uint8_t>(sample.begin(), sample.end()));
    format.options.text = true;
    // Carries the latest wholly read order from the load callback to the save callback. A refused
    // record leaves it as it was, so partly filled orders are never saved.
    Order last;
    // The callbacks capture locals by reference, which holds because the sweep runs before this
    // function returns.
    format.load = [&](const std::vector<uint8_t>& bytes)
    {
        Order order;
        const bool whole = Load(std::string(bytes.begin(), bytes.end()), order);
        if (whole)
            last = order;
        return whole;
    };
    format.save = [&]
    {
        const std::string bytes = Save(last);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    // Without these two checks the test would also pass if the sweep tried nothing or if every
    // record was refused.
    EXPECT_GT(tally.cases, 0u);
    EXPECT_GT(tally.loaded, 0u);
}

// The signed orders: found by number for their own player only, cancelled with the flight
// planned for them unless it has been evaluated.
class OrderManagerTest : public OrderTest
{
protected:
    // Knows an avatar for player 1 only, and even that is null until a test sets it. Other players
    // get a null pointer, so orders for them are accepted or refused without an avatar from the
    // host.
    struct Host : AirlineHost
    {
        GameObjectPtr avatar;
        GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return player == 1 ? avatar : GameObjectPtr(); }
    } m_host;
    void SetUp() override
    {
        OrderTest::SetUp();
        AirlineHost::Install(&m_host);
    }
    void TearDown() override
    {
        // Taken out before the base tear-down, in the reverse of the set-up, and while m_host
        // still exists, since the installed pointer refers to this fixture's member.
        AirlineHost::Remove(&m_host);
        OrderTest::TearDown();
    }
    // The airplane starts with an empty flight list, so an empty list after a cancellation means
    // the planned flight was taken off again.
    static GameObjectPtr AddAirplane(int32 player)
    {
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", player);
                o.AddVariable<STDvector<uint32>>("flightentrylist", {});
            });
    }
    // Stores an entry directly, without AddFlight, so a test can choose the flight number and even
    // an airplane that does not exist. The returned pointer is to the stored entry, and changes
    // made through it count.
    static FlightEntry_t* StoreOrderFlight(int32 player, uint32 number, uint64 order, uint32 airplane)
    {
        FlightEntry_t entry;
        entry.m_uFlightNumber = number;
        entry.m_iType = FlightEntry_t::kOrderFlight;
        entry.m_uOrderId = order;
        entry.m_uPlaneInstanceId = airplane;
        return FLIGHTPLANMANAGER()->StoreFlightEntry(player, entry);
    }
};

TEST_F(OrderManagerTest, SignedOrdersAreFoundByNumberForTheirPlayerOnly)
{
    CALENDARLOGIC()->m_iDayStartTicks = 3 * kDay;
    // Passed in unsigned and with time 0: AddSignedOrder sets the player and the signing time
    // itself.
    Order order = Signed(41, -1, 0, 2);
    Order* stored = ORDERMANAGER()->AddSignedOrder(2, order);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->bookedplayer, 2);
    EXPECT_EQ(stored->bookingtime, 3 * kDay) << "signed at the start of the day";
    EXPECT_EQ(ORDERMANAGER()->FindOrder(41, 2), stored);
    // Wrong owners for a number that exists, then numbers that player 2 does not hold. Both kinds
    // give null.
    for (const auto& [number, player] : std::vector<std::pair<int64, int32>>{{41, 0}, {41, -1}, {41, 4}, {0, 2}, {42, 2}})
        EXPECT_EQ(ORDERMANAGER()->FindOrder(number, player), nullptr) << number << " of " << player;
    EXPECT_EQ(ORDERMANAGER()->AddSignedOrder(2, order), nullptr) << "a number held already";
    // Player 4 and order number 0 are refused outright, although neither number is held yet.
    EXPECT_EQ(ORDERMANAGER()->AddSignedOrder(4, Signed(43, -1, 0, 0)), nullptr);
    EXPECT_EQ(ORDERMANAGER()->AddSignedOrder(0, Signed(0, -1, 0, 0)), nullptr);

    m_host.avatar = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("noorders", true); });
    EXPECT_EQ(ORDERMANAGER()->AddSignedOrder(1, Signed(44, -1, 0, 0)), nullptr) << "NOORDERS";
    m_host.avatar->GetVariable<bool>(NOORDERS) = false;
    // The same number succeeds once the flag is cleared, so the refused attempt left nothing
    // behind that would count as a duplicate.
    EXPECT_NE(ORDERMANAGER()->AddSignedOrder(1, Signed(44, -1, 0, 0)), nullptr);
}

TEST_F(OrderManagerTest, CancellingRemovesTheOrderWithItsPlannedFlightButNotAnEvaluatedOne)
{
    // The host answers for player 1 only, so player 0's avatar is set up as an object of its own,
    // with its player number and carrier counter.
    AddAirlineTestObject(
        [](GameObject& o)
        {
            o.AddVariable<bool>("avatar", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<int32>("lastcarriernumber", 0);
        });
    const GameObjectPtr airplane = AddAirplane(0);
    ORDERMANAGER()->AddSignedOrder(0, Signed(5, -1, 0, 1));
    ORDERMANAGER()->AddSignedOrder(0, Signed(6, -1, 0, 1));
    ORDERMANAGER()->AddSignedOrder(0, Signed(7, -1, 0, 1));
    const uint32 planned =
        FLIGHTPLANMANAGER()->AddFlight(airlinetest::FlightOf("a", "b", 100, 400, FlightEntry_t::kOrderFlight), airplane, 0);
    // Cancelling finds the flight through this order id, so the three orders get one flight each:
    // 5 a planned one, 6 an evaluated one, 7 one whose airplane id belongs to no object.
    FLIGHTPLANMANAGER()->GetFlightEntry(planned, 0)->m_uOrderId = 5;
    StoreOrderFlight(0, 90, 6, airplane->GetId())->m_bEvaluated = true;
    StoreOrderFlight(0, 91, 7, 999999);

    EXPECT_TRUE(ORDERMANAGER()->CancelOrder(0, 5));
    EXPECT_EQ(ORDERMANAGER()->FindOrder(5, 0), nullptr);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(planned, 0), nullptr) << "its flight goes with it";
    // The flight has to leave the airplane's own list as well as the manager, or the airplane
    // would keep a number that leads nowhere.
    EXPECT_TRUE(airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).empty());

    EXPECT_TRUE(ORDERMANAGER()->CancelOrder(0, 6));
    EXPECT_NE(FLIGHTPLANMANAGER()->GetFlightEntry(90, 0), nullptr) << "a flown flight stays a record";

    EXPECT_FALSE(ORDERMANAGER()->CancelOrder(0, 7)) << "its airplane is gone";
    // A refused cancellation changes nothing: the order can still be found.
    EXPECT_NE(ORDERMANAGER()->FindOrder(7, 0), nullptr);
    EXPECT_FALSE(ORDERMANAGER()->CancelOrder(0, 5)) << "cancelled already";
    EXPECT_FALSE(ORDERMANAGER()->CancelOrder(1, 7)) << "another player's";
    EXPECT_FALSE(ORDERMANAGER()->CancelOrder(-1, 7));
}
} // namespace ordertest
