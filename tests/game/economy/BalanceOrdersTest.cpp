// The settlement of orders: a landed order flight pays the prize or charges the penalty of
// its order, reports a VIP order's result, tells the local player and removes the order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/Order.h"
#include "game/airline/OrderManager.h"
#include "game/economy/Balance.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/economy/EconomyTestFixture.h"

namespace balanceorderstest
{
using economytest::kDay;
using economytest::kHour;
using economytest::kMinute;

// Gives the tests two airlines, 0 and 1, and airport names in a language folder, so that the
// booking, the message to the host and the removal of the order can be checked together.
class BalanceOrdersTest : public economytest::EconomyFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the text file and the airlines below build on what
        // it prepares.
        EconomyFixture::SetUp();
        // The airports' display names; the language's folder is given back after them.
        std::string table{'\xFF', '\xFE'};
        // The language file is UTF-16 with the low byte first, as the mark FF FE at its start
        // says. Each character gets a zero high byte, which is right for plain ASCII only; an
        // accented name would need a real conversion.
        for (char c : std::string("folder\tlabel\ttextual\nport\tbkk\tBangkok\nport\tsin\tSingapore\nmenu\tok\tOK\n"))
            table += {c, '\0'};
        testsupport::WriteFile(m_folder + "/text/en.txt", table);
        ASSERT_TRUE(
            LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(m_folder + "/text"))}, false));
        // Settling an order looks up airport names in the folder "port". A different folder is
        // selected here so that the first test can tell whether the selection is given back.
        LANGUAGE()->SetFolder(u"menu");
        AddAirline(0);
        AddAirline(1);
    }
    // Signed on day 0 to be flown that day: deadline at midnight, 20 ticks of delay allowed.
    static Order LastMinute(int64 number, bool vip = false)
    {
        Order order;
        order.ordernumber = number;
        order.startport = "bkk";
        order.targetport = "sin";
        order.prize = 1234;
        order.penalty = 300;
        order.maxdelaytime = 20;
        order.isviporder = vip;
        return order;
    }
    // A settlement books either the prize as income or the penalty as a negative amount, so the
    // sum of both accounts is its signed result: 1234 or -300.
    int64 Contracts(int32 player) { return Booked(player, "contractincome") + Booked(player, "contractpenalty"); }
};

TEST_F(BalanceOrdersTest, ALandedOrderFlightIsSettledByItsTakeOffAndDelayThenRemoved)
{
    const GameObjectPtr airplane = AddAirplane(0);
    const std::string id = std::to_string(airplane->GetId());
    struct Row
    {
        const char* why;
        int32 player;
        bool vip;
        int64 takeoff;
        int32 startDelay, delay;
        int64 booked;
        std::vector<std::string> records;
    };
    // The rows sit on both sides of two limits. A take-off at exactly kDay is already late, while
    // the delay may reach its limit: 5 + 15 = 20 ticks still earns the prize, 6 + 15 = 21 costs
    // the penalty. The last row's airline is charged like the others but gets no message.
    const Row rows[] = {
        {"fulfilled", 0, false, kDay - kHour, 0, 0, 1234, {"ordersuccess reporter " + id}},
        {"late at the deadline", 0, false, kDay, 0, 0, -300, {"orderfailed reporter " + id}},
        {"too much delay", 0, false, kDay - kHour, 6, 15, -300, {"orderfaileddelay reporter " + id}},
        {"the allowed delay", 0, false, kDay - kHour, 5, 15, 1234, {"ordersuccess reporter " + id}},
        {"a VIP order", 0, true, kDay - kHour, 0, 0, 1234, {"vip 1 ", "ordersuccess reporter " + id}},
        {"a failed VIP order", 0, true, kDay, 0, 0, -300, {"vip 0 ", "orderfailed reporter " + id}},
        {"another airline's, unannounced", 1, false, kDay, 0, 0, -300, {}},
    };
    int64 number = 100;
    for (const Row& row : rows)
    {
        // One number serves as order number and flight id, 101 for the first row, so no row meets
        // an order or a flight of an earlier one.
        ++number;
        m_host.records.clear();
        ASSERT_NE(ORDERMANAGER()->AddSignedOrder(row.player, LastMinute(number, row.vip)), nullptr);
        // The take-off is the departure, the start delay and the half hour of boarding.
        FlightEntry_t flight =
            Flight("bkk", "sin", FlightEntry_t::kOrderFlight, row.takeoff - row.startDelay - kHour / 2, row.takeoff + kHour);
        flight.m_uOrderId = uint64(number);
        flight.m_uPlaneInstanceId = airplane->GetId();
        flight.m_iStartDelay = row.startDelay;
        flight.m_iDelay = row.delay;
        Store(row.player, uint32(number), flight);
        // Bookings add up over the rows, so the check below uses the difference from this amount.
        const int64 before = Contracts(row.player);

        BALANCE()->EvaluateFlight(row.player, uint32(number));

        EXPECT_EQ(Contracts(row.player) - before, row.booked) << row.why;
        // The flight entry keeps the same signed amount as the accounts. Mind the argument order:
        // Store and EvaluateFlight take the player first, GetFlightEntry and FindOrder the number.
        EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(uint32(number), row.player)->m_iOrderRevenue, row.booked)
            << row.why;
        EXPECT_EQ(ORDERMANAGER()->FindOrder(number, row.player), nullptr) << row.why << ": removed";
        // The VIP result carries the order's number; the message the route and the money.
        std::vector<std::string> expected = row.records;
        // The fifth row, number 105, expects "vip 1 105" and then the success message ending in
        // "Bangkok - Singapore|1,234". A penalty is shown without its sign, as 300.
        for (std::string& line : expected)
            line += line.rfind("vip", 0) == 0 ? std::to_string(number)
                                              : " Bangkok - Singapore|" + std::string(row.booked > 0 ? "1,234" : "300");
        const std::vector<std::string>& records = m_host.records;
        EXPECT_EQ(records, expected) << row.why;
        EXPECT_EQ(LANGUAGE()->GetFolderName(), u"menu") << row.why;
    }
}

TEST_F(BalanceOrdersTest, OnlySignedOrdersAreSettledAndAFailedOneStaysForItsCaller)
{
    Order unsigned_ = LastMinute(7);
    FlightEntry_t entry;
    // The order was not given to the manager as signed. The revenue starts at 5 instead of 0 so
    // that even writing a zero would show.
    entry.m_iOrderRevenue = 5;
    BALANCE()->SettleOrder(unsigned_, Balance::kOrderFulfilled, &entry);
    EXPECT_EQ(entry.m_iOrderRevenue, 5);
    EXPECT_EQ(Contracts(0), 0);
    EXPECT_TRUE(m_host.records.empty());

    ORDERMANAGER()->AddSignedOrder(0, LastMinute(8, true));
    // FailOrder charges and reports as a failed flight does, but the order is still found
    // afterwards, whereas EvaluateFlight removes it.
    BALANCE()->FailOrder(0, 8);
    EXPECT_EQ(Contracts(0), -300);
    ASSERT_EQ(m_host.records.size(), 2u);
    EXPECT_EQ(m_host.records[0], "vip 0 8");
    // No flight is involved here, so the message has 0 where a landed flight's message has the
    // airplane's id.
    EXPECT_EQ(m_host.records[1].rfind("orderfailed reporter 0 ", 0), 0u) << m_host.records[1];
    EXPECT_NE(ORDERMANAGER()->FindOrder(8, 0), nullptr);
    BALANCE()->FailOrder(0, 9);
    // Order 8 belongs to airline 0. Orders are found by number and player together, so airline 1
    // cannot fail it.
    BALANCE()->FailOrder(1, 8);
    EXPECT_EQ(Contracts(0), -300) << "unknown orders fail nothing";

    // An order flight whose order has gone is only marked evaluated.
    FlightEntry_t orphan = Flight("bkk", "sin", FlightEntry_t::kOrderFlight, 0, kHour);
    orphan.m_uOrderId = 55;
    Store(0, 3, orphan);
    BALANCE()->EvaluateFlight(0, 3);
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(3, 0)->m_bEvaluated);
    EXPECT_EQ(Contracts(0), -300);
}
} // namespace balanceorderstest
