// The order info window and its commands: the rows and buttons of an order by its state, the
// VIP order's rows, the time frame's day, the distance's digits, a vanished order and a short
// layout; taking, cancelling and assigning orders, checked in the market, the plans and the
// accounts.
#include "OrderFixture.h"

#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/management/RouteWindows.h"

namespace ordertest
{
namespace
{
// Puts orders on the market or signs them for a player, shows one in the order info window and
// reads the window back as short strings, so that one comparison covers texts, sequence and
// visibility. An order is addressed by its number and a player, where -1 means the market. The
// command tests call the take, cancel and assign handlers directly and then look at the order
// manager, the flight plan, the airplane's flight list and the booked penalties. Cancelling needs
// its answer prepared beforehand, and assigning needs the week plan opened with OpenTab.
class GuiOrderInfoTest : public OrderFixture
{
protected:
    // The visible lines as "label=value", a header pair as "label:value".
    std::string Lines() const
    {
        std::string out;
        const STDvector<OrderInfoRow>& rows = orderInfo->GetRows();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const OrderInfoRow& row = rows[i];
            std::string line;
            // A header pair takes up two rows: the label is in this one and the value in the next,
            // which ++i consumes so that it is not listed again. The bound keeps a header in the
            // last row from reading past the end.
            if (row.headerBack->IsVisible() && i + 1 < rows.size())
                line = Text(row.fullText) + ":" + Text(rows[++i].fullText);
            else if (row.text->IsVisible())
                line = Text(row.text) + "=" + Text(row.value) + (row.valueBack->IsVisible() ? "#" : "");
            else
                continue;
            out += (out.empty() ? "" : " | ") + line;
        }
        return out;
    }
    // The visible buttons: t(ake), q(uit), a(ssign).
    std::string Buttons() const
    {
        // The letters come in a fixed sequence, so "qa" is the only spelling of quit and assign
        // together.
        return std::string(orderInfo->m_pTakeOrder->IsVisible() ? "t" : "") +
               (orderInfo->m_pQuitOrder->IsVisible() ? "q" : "") + (orderInfo->m_pAssignOrder->IsVisible() ? "a" : "");
    }
    void Show(int64 number, int32 player)
    {
        // A fatal assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(orderInfo->LoadGuiLayer(false));
        if (!orderInfo->IsOpen())
        {
            orderInfo->Open();
            // Lets the opening finish before the order is set. A window that is already open just
            // gets the new order.
            Tick(30);
        }
        orderInfo->SetOrder(Item(number, player));
    }
    static std::string Distance(const char* a, const char* b)
    {
        // Uses the same distance source and formatting as the expected line, so no kilometres are
        // written into the tests.
        return guitest::Narrow(RouteFloatText(PortController::GetDistance(a, b)));
    }
};

TEST_F(GuiOrderInfoTest, TheButtonsFollowTheOrdersStateAndThePlansPeriod)
{
    const int64 market = Offer("bkk", "sin", 120);
    const int64 unplanned = Signed("bkk", "fra", 80);
    const int64 planned = Signed("sin", "bkk", 90);
    Plan(widebody, planned, AITIME()->GetCount() + 600, 300);
    OpenTab();
    // The assign button needs a signed order without a flight and an airplane whose plan is not
    // periodic. The same unplanned order therefore shows "qa" at period 0 and "q" at period 2,
    // while the planned one has lost the "a" already.
    struct Case
    {
        int64 number;
        int32 player;
        uint16 period;
        const char* buttons;
    } cases[] = {{market, -1, 0, "t"}, {unplanned, 0, 0, "qa"}, {planned, 0, 0, "q"}, {unplanned, 0, 2, "q"}};
    for (const Case& c : cases)
    {
        widebody->GetVariable<uint16>(PERIODICSCHEDULE) = c.period;
        Show(c.number, c.player);
        EXPECT_EQ(Buttons(), c.buttons) << c.number << " period " << c.period;
    }
    widebody->GetVariable<uint16>(PERIODICSCHEDULE) = 0;
    Show(planned, 0);
    EXPECT_EQ(Text(orderInfo->m_pCaption), "Singapore - Bangkok");
    // The airports are labels with empty values, distance and passengers have a value background
    // (the "#"), and the rest are header pairs. The last pair names the airplane that the order's
    // flight was planned on.
    EXPECT_EQ(Lines(), "Singapore= | Bangkok= | Distance (km)=" + Distance("sin", "bkk") +
                           "# | Passengers=90# | Prize:120,000 | Penalty:45,000 | Fly by:" +
                           guitest::Narrow(RouteText(u"global", u"sat")) + " | Planned airplane:widebody");
}

TEST_F(GuiOrderInfoTest, AVipOrderHasNoPassengerLineAndTheTimeFrameNamesTheDay)
{
    OrderType type;
    type.mintimeframe = 1;
    const int64 vip = ORDERMANAGER()->GenerateVIPOrder("vipname", {"Ada"}, nullptr, type, true);
    // Only an accepted VIP order is among the player's signed orders, which SignedOrder searches
    // on the next line.
    ASSERT_TRUE(ORDERMANAGER()->AcceptVIPOrder(0, vip));
    SignedOrder(vip)->timeframe = 0;
    Show(vip, 0);
    const std::string lines = Lines();
    EXPECT_EQ(lines.find("Passengers"), std::string::npos) << lines;
    // The "#" ending the distance line is followed directly by the prize, so the passenger row
    // leaves no gap.
    EXPECT_NE(lines.find("# | Prize:"), std::string::npos) << "the prize one row higher: " << lines;
    EXPECT_NE(lines.find("Fly by:today"), std::string::npos) << lines;
    // Day 3 is a Thursday (the calendar starts on a Monday): seven days on, again.
    SignedOrder(vip)->timeframe = 7;
    // The order was changed behind the window's back, so the window must read it again. (3 + 7) %
    // 7 is 3, Thursday once more.
    orderInfo->Refresh();
    EXPECT_NE(Lines().find("Fly by:Thursday"), std::string::npos) << Lines();
    // The largest 16-bit value. Only the presence of the line is checked here, not which day it
    // names.
    SignedOrder(vip)->timeframe = 65535;
    orderInfo->Refresh();
    EXPECT_NE(Lines().find("Fly by:"), std::string::npos) << "a far day still names one";
}

TEST_F(GuiOrderInfoTest, DistancesShowSixSignificantDigits)
{
    // The digits are counted across the decimal point: five before it leave one after it, so
    // 12345.678 becomes 12345.7. Zero has no decimals.
    struct Case
    {
        float km;
        const char* text;
    } cases[] = {{5834.27f, "5834.27"}, {12345.678f, "12345.7"}, {0.0f, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(guitest::Narrow(RouteFloatText(c.km)), c.text);
}

TEST_F(GuiOrderInfoTest, AVanishedOrUnknownOrderLeavesNoLinesAndAShortLayoutDropsWhatDoesNotFit)
{
    const int64 number = Offer("bkk", "sin", 120);
    Show(number, -1);
    EXPECT_EQ(Buttons(), "t");
    // The window still holds the order under player -1. Signing takes it off the market, so the
    // next refresh finds nothing under that player.
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, number));
    orderInfo->Refresh();
    EXPECT_EQ(Lines(), "") << "no longer on the market";
    EXPECT_EQ(Buttons(), "");
    // Number 0 is no order. The players include indices such as 99, which must not be used to
    // reach into a player's orders.
    for (int32 player : {-1, 0, 4, 99})
    {
        orderInfo->SetOrder(Item(0, player));
        EXPECT_EQ(Lines(), "") << player;
    }
    // Airports the registry does not know: their labels, no distance.
    const int64 strange = Offer("xyz", "qqq", 10);
    // Unknown codes serve as their own labels, and the distance falls back to 0.
    Show(strange, -1);
    EXPECT_NE(Lines().find("xyz= | qqq= | Distance (km)=0#"), std::string::npos) << Lines();
}

TEST_F(GuiOrderInfoTest, TakingAnOrderSelectsTheRowThatMovedIntoItsPlace)
{
    const int64 first = Offer("bkk", "fra", 50);
    const int64 middle = Offer("bkk", "jfk", 50);
    const int64 last = Offer("bkk", "sin", 50);
    OpenOrders(0);
    // The rows are sorted by city, so New York lies between Frankfurt and Singapore. Taking it
    // moves Singapore to the second place, which is then selected (the "*") and shown in the info
    // window.
    orders->SelectOrder(Item(middle, -1), true);
    orderInfo->OnTakeOrder();
    EXPECT_TRUE(SignedOrder(middle));
    EXPECT_EQ(airline.messages, std::vector<std::string>{"newcontract"});
    EXPECT_EQ(OrderRows(), "bkk-fra bkk-sin*");
    EXPECT_EQ(orderInfo->GetOrder().ordernumber, last);
    orderInfo->OnTakeOrder();
    orders->SelectOrder(Item(first, -1), true);
    orderInfo->OnTakeOrder();
    EXPECT_EQ(OrderRows(), "");
    EXPECT_EQ(orders->GetSelectedEntry(), nullptr);
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 3u);
    // Nothing is selected any more, so a further press must not sign anything again.
    orderInfo->OnTakeOrder();
    EXPECT_EQ(ORDERMANAGER()->GetSignedOrders(0).size(), 3u) << "taken already";
}

TEST_F(GuiOrderInfoTest, CancellingAsksOnceBooksThePenaltyOnceAndOnlyWhenTheOrderIsDropped)
{
    const int64 number = Signed("bkk", "sin", 50);
    const uint32 flight = Plan(widebody, number, AITIME()->GetCount() + 600, 300);
    Show(number, 0);
    // A locked flight: no box.
    FLIGHTPLANMANAGER()->GetFlightEntry(flight, 0)->m_bLocked = true;
    orderInfo->OnQuitOrder();
    EXPECT_TRUE(asked.empty());
    FLIGHTPLANMANAGER()->GetFlightEntry(flight, 0)->m_bLocked = false;
    // 4 is No and 11 is no answer. Both must keep the order and its flight; 3, used further down,
    // is Yes.
    for (int32 answer : {4, 11})
    {
        // Prepared before the command, because the box is answered while OnQuitOrder runs.
        AnswerNext(answer);
        orderInfo->OnQuitOrder();
        EXPECT_TRUE(SignedOrder(number)) << answer;
        EXPECT_TRUE(FlightOf(number)) << answer;
    }
    EXPECT_EQ(Penalties(), 0);
    // Another player's order is not the user's to cancel.
    orderInfo->SetOrder(Item(number, 1));
    orderInfo->OnQuitOrder();
    // The two boxes came from the answers above. The locked flight and the other player's order
    // asked nothing.
    EXPECT_EQ(asked.size(), 2u);
    orderInfo->SetOrder(Item(number, 0));
    AnswerNext(3);
    orderInfo->OnQuitOrder();
    EXPECT_FALSE(SignedOrder(number));
    EXPECT_FALSE(FlightOf(number));
    // The flight has to leave the airplane's own list as well as the plan, or the list would name
    // a flight that no longer exists.
    EXPECT_TRUE(widebody->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).empty());
    EXPECT_EQ(Penalties(), -45000);
    EXPECT_EQ(Buttons(), "");
    orderInfo->OnQuitOrder();
    EXPECT_EQ(Penalties(), -45000) << "once";
}

TEST_F(GuiOrderInfoTest, ARefusedCancelBooksNothing)
{
    // The order's flight lies on an airplane that is gone: the order system keeps the order.
    const int64 number = Signed("bkk", "sin", 50);
    const GameObjectPtr gone = Airplane("gone", 9000.0f, 300);
    Plan(gone, number, AITIME()->GetCount() + 600, 300);
    // The airplane goes after planning, so the order's flight stays behind and refers to an
    // airplane that cannot be found.
    GameObjectManager::GetInstance()->RemoveObject(gone->GetId());
    Show(number, 0);
    // Tried twice, since a first refusal must not leave anything behind that lets the second one
    // charge. The penalty may be booked only after the order was really dropped.
    for (int i = 0; i < 2; ++i)
    {
        AnswerNext(3);
        orderInfo->OnQuitOrder();
        EXPECT_TRUE(SignedOrder(number));
    }
    EXPECT_EQ(Penalties(), 0) << "neither try charges the penalty";
}

TEST_F(GuiOrderInfoTest, AssigningPlansOneOrderFlightTwoHoursOnWhenTheAirplaneCanFlyIt)
{
    const float distance = PortController::GetDistance("bkk", "sin");
    const int64 number = Signed("bkk", "sin", 120);
    Show(number, 0);
    orderInfo->OnAssignOrder();
    EXPECT_FALSE(FlightOf(number)) << "the week plan is not up";
    OpenTab();
    // Each case breaks a single condition and leaves the others sufficient, so the refusal can
    // only come from that one.
    struct Case
    {
        const char* why;
        float range;
        int32 seats;
        float speed;
        uint16 period;
    } refused[] = {{"a kilometre short", distance - 1.0f, 300, 900.0f, 0},
                   {"a seat short", 9000.0f, 119, 900.0f, 0},
                   {"no duration", 9000.0f, 300, 0.0f, 0},
                   {"a periodic plan", 9000.0f, 300, 900.0f, 3}};
    for (const Case& c : refused)
    {
        Fly(c.range, c.seats, c.speed, c.period);
        orderInfo->OnAssignOrder();
        EXPECT_FALSE(FlightOf(number)) << c.why;
    }
    // Range and seats exactly at the order's needs must be enough. Both limits are inclusive.
    Fly(distance, 120, 900.0f);
    // Read before the command, as the departure is measured from the moment of the click.
    const int64 clicked = AITIME()->GetCount();
    orderInfo->OnAssignOrder();
    const FlightEntry_t* flight = FlightOf(number);
    ASSERT_TRUE(flight) << "a range equal to the distance flies it";
    EXPECT_EQ(flight->m_iType, FlightEntry_t::kOrderFlight);
    EXPECT_GE(flight->m_iDeparture, clicked + 120);
    // The departure may lie up to 29 minutes beyond the two hours: a click at minute 1000 allows
    // 1120 to 1149.
    EXPECT_LT(flight->m_iDeparture, clicked + 150);
    EXPECT_GT(flight->m_iArrival, flight->m_iDeparture);
    const uint32 first = flight->m_uFlightNumber;
    orderInfo->OnAssignOrder();
    EXPECT_EQ(widebody->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size(), 1u) << "assigned once";
    // The same number shows that the second press did not replace the flight by a new one either.
    EXPECT_EQ(FlightOf(number)->m_uFlightNumber, first);
}
} // namespace
} // namespace ordertest
