// The order list and its rows: the items of both tabs with their plan marks, the rebuild's
// reuse, order, selection and scroll position, the tabs and the viewed player, the fit test,
// the icons and the drag binding, and the rows' mouse actions.
#include "OrderFixture.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "game/events/MessageSystem.h"

namespace ordertest
{
namespace
{
// Fills the market and the players' signed orders, opens the order list on tab 0 (market) or tab 1
// (signed) and checks its rows, their marks, their sequence and the selection. A rebuild collects
// the tab's items and matches them to the existing rows by order number, and the selected order is
// passed on to the info window. The mouse actions are mostly called on a row directly, and their
// effects are read from the order manager, the flight plan and the recorded messages and calls.
// Fit, drag and double click depend on the airplane in the week plan, so OpenTab comes first where
// they matter.
class GuiOrderListTest : public OrderFixture
{
protected:
    // The advisor's messages as "reporter:label".
    static std::vector<std::string> AdvisorMessages()
    {
        std::vector<std::string> out;
        // The message's first parameter follows the label after another colon, so a message
        // without parameters ends in a colon.
        for (const auto& message : MESSAGESYSTEM()->GetMessages())
            if (message.m_sReporter == u"advisor_order")
                out.push_back(guitest::Narrow(message.m_sReporter + u":" + message.m_sLabel + u":" +
                                              (message.m_Parameters.empty() ? WString() : message.m_Parameters[0])));
        return out;
    }
};

TEST_F(GuiOrderListTest, TheSignedTabMarksPlannedAndLateOrdersByTheirTakeOffAgainstTheDeadline)
{
    // Signed on day 3 with a time frame of 0: the deadline is the end of day 3, and a flight
    // counts while it takes off (start delay and, for passenger flights, the boarding's 30
    // minutes included) no later than 30 minutes before it.
    const int64 deadline = 4 * 1440;
    // The deadline is minute 5760, so the last take-off that counts is at 5730. An order flight
    // leaving at 5700 boards until 5730 and is on time; at 5701 it is late. With a start delay of
    // 10 the limit moves to 5690, because 5690 + 10 + 30 = 5730. A transfer has no boarding and
    // may leave at 5730 itself.
    struct Case
    {
        const char* why;
        int32 type;
        int32 startDelay;
        int64 departure;
        bool late;
    } cases[] = {
        {"boarding ends at the last minute", FlightEntry_t::kOrderFlight, 0, deadline - 60, false},
        {"a minute after", FlightEntry_t::kOrderFlight, 0, deadline - 59, true},
        {"the start delay counts", FlightEntry_t::kOrderFlight, 10, deadline - 70, false},
        {"the start delay a minute over", FlightEntry_t::kOrderFlight, 10, deadline - 69, true},
        {"a route flight boards too", FlightEntry_t::kRouteFlight, 0, deadline - 59, true},
        {"a transfer does not board", FlightEntry_t::kAutoFlight, 0, deadline - 30, false},
        {"a transfer a minute after", FlightEntry_t::kAutoFlight, 0, deadline - 29, true},
    };
    std::vector<int64> numbers;
    for (const Case& c : cases)
    {
        numbers.push_back(Signed("bkk", "sin", 100, 0));
        // This is the helper that builds an entry, not the fixture's lookup by order number. The
        // flights last 200 minutes, so they all arrive after the deadline, and still some are on
        // time: only the take-off counts.
        FlightEntry_t entry = airlinetest::FlightOf("bkk", "sin", c.departure, c.departure + 200, c.type);
        entry.m_uFlightNumber = uint32(1000 + numbers.size());
        entry.m_iStartDelay = c.startDelay;
        // The order id is what ties a flight to its order. The entry is stored directly in player
        // 0's plan, without an airplane.
        entry.m_uOrderId = uint64(numbers.back());
        FLIGHTPLANMANAGER()->StoreFlightEntry(0, entry);
    }
    const int64 unplanned = Signed("bkk", "fra", 100, 0);
    const int64 market = Offer("fra", "jfk", 80);
    STDvector<OrderListItem> items;
    // CollectItems gathers for the current tab, so the tab is chosen first. The window need not be
    // open for it.
    orders->SetMenuState(1);
    orders->CollectItems(items);
    ASSERT_EQ(items.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        EXPECT_EQ(items[i].ordernumber, numbers[i]);
        EXPECT_EQ(items[i].player, 0);
        // A late order still counts as scheduled. Hiding one of the two icons is left to the row.
        EXPECT_TRUE(items[i].scheduled) << cases[i].why;
        EXPECT_EQ(items[i].late, cases[i].late) << cases[i].why;
    }
    EXPECT_EQ(items.back().ordernumber, unplanned);
    EXPECT_FALSE(items.back().scheduled || items.back().late);

    orders->SetMenuState(0);
    orders->CollectItems(items);
    // The same vector is passed again without clearing it, so CollectItems must replace the old
    // contents.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ordernumber, market);
    // Market items carry player -1, which later tells the row's actions that the order is nobody's
    // yet.
    EXPECT_EQ(items[0].player, -1);
    EXPECT_EQ(items[0].minpassenger, 80);
    EXPECT_FALSE(items[0].scheduled || items[0].late);
}

TEST_F(GuiOrderListTest, AVipOrderShowsOnTheSignedTabOnceAcceptedAndTheLateIconHidesThePlannedOne)
{
    OrderType type;
    type.mintimeframe = 1;
    const int64 vip = ORDERMANAGER()->GenerateVIPOrder("vipname", {"Ada", "Ben"}, nullptr, type, true);
    ASSERT_NE(vip, 0);
    const int64 late = Signed("bkk", "sin", 100, 0);
    // Take-off at minute 5760 is past the limit of 5730, so this order is late.
    Plan(widebody, late, 4 * 1440, 200);
    const int64 planned = Signed("bkk", "fra", 100, 2);
    // Signed on day 3 with a time frame of 2, so the deadline is the end of day 5, minute 8640. A
    // departure at 5280 is well in time.
    Plan(widebody, planned, 3 * 1440 + 16 * 60, 600);
    OpenOrders(1);
    EXPECT_EQ(orders->GetEntries().size(), 2u) << "an offered VIP order is its quest's";
    ASSERT_TRUE(ORDERMANAGER()->AcceptVIPOrder(0, vip));
    // The list does not follow the acceptance by itself here; the rebuild brings in the third row.
    orders->UpdateEntries();
    ASSERT_EQ(orders->GetEntries().size(), 3u);
    struct Row
    {
        int64 number;
        bool late, scheduled, vipIcon;
    } rows[] = {{late, true, false, false}, {planned, false, true, false}, {vip, false, false, true}};
    for (const Row& r : rows)
    {
        const GuiOrderListEntry* row = OrderRow(r.number);
        ASSERT_TRUE(row);
        // The late row expects the planned icon hidden although its order has a flight, so the two
        // icons never show together.
        EXPECT_EQ(row->m_pLate->IsVisible(), r.late) << r.number;
        EXPECT_EQ(row->m_pScheduled->IsVisible(), r.scheduled) << r.number;
        EXPECT_EQ(row->m_pVip->IsVisible(), r.vipIcon) << r.number;
        EXPECT_TRUE(row->m_pFlight->IsVisible());
    }
}

TEST_F(GuiOrderListTest, RebuildsReuseRowsKeepTheSelectionByNumberTheScrollPlaceAndEqualCitiesInOrder)
{
    std::vector<int64> numbers;
    for (const char* target : {"jfk", "fra", "sin", "fra", "jfk", "sin", "fra", "jfk", "sin", "fra"})
        numbers.push_back(Offer("bkk", target, 50));
    OpenOrders(0);
    // Bangkok - Frankfurt four times in their market order, then New York, then Singapore.
    EXPECT_EQ(OrderRows(), "bkk-fra* bkk-fra bkk-fra bkk-fra bkk-jfk bkk-jfk bkk-jfk bkk-sin bkk-sin bkk-sin")
        << "the first row is pressed on opening";
    std::vector<int64> fraOrder;
    for (const GuiOrderListEntry* entry : orders->GetEntries())
        if (entry->GetItem().targetport == "fra")
            fraOrder.push_back(entry->GetItem().ordernumber);
    EXPECT_EQ(fraOrder, (std::vector<int64>{numbers[1], numbers[3], numbers[6], numbers[9]}));

    // Counts the rows ever created. If it stays the same over a rebuild, the rows were reused.
    const uint64 made = orders->GetCreatedEntries();
    gui::ScrollBar* bar = orders->GetList()->GetVerticalScrollBar();
    ASSERT_TRUE(bar);
    // Selects the second of four equal city pairs, so that a selection kept by cities instead of
    // by number would be noticed.
    orders->SelectOrder(Item(numbers[3], -1), false);
    bar->SetPosition(0.5f);
    orders->UpdateEntries();
    orders->UpdateEntries();
    EXPECT_EQ(orders->GetCreatedEntries(), made) << "an unchanged market makes no row";
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.5f);
    EXPECT_EQ(orders->GetSelectedItem().ordernumber, numbers[3]);

    // An order that went takes its row away; the selection of another stays, with its number.
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, numbers[1]));
    // One order left and one arrived, so the number of rows is the same and the row set free is
    // enough for the new order.
    Offer("bkk", "fra", 60);
    // Beyond the end of the bar's range from 0 to 1; the rebuild has to bring it back inside.
    bar->SetPosition(1.5f);
    orders->UpdateEntries();
    EXPECT_EQ(orders->GetCreatedEntries(), made) << "the spare row takes the new order";
    EXPECT_LE(bar->GetPosition(), 1.0f);
    EXPECT_GE(bar->GetPosition(), 0.0f);
    EXPECT_EQ(orders->GetSelectedItem().ordernumber, numbers[3]);
    fraOrder.clear();
    for (const GuiOrderListEntry* entry : orders->GetEntries())
        if (entry->GetItem().targetport == "fra")
            fraOrder.push_back(entry->GetItem().ordernumber);
    // Rows with equal cities keep their earlier sequence. With the second entry of the list gone
    // from the market, the 4th, 7th and 10th offers remain and the new order goes behind them.
    EXPECT_EQ(fraOrder, (std::vector<int64>{numbers[3], numbers[6], numbers[9], ORDERMANAGER()->GetLastOrderNumber()}))
        << "kept rows first, the new one after them";
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(0, numbers[3]));
    orders->UpdateEntries();
    EXPECT_EQ(orders->GetSelectedEntry(), nullptr) << "the selected order went";
    // The index that stands for no selection.
    EXPECT_EQ(orders->GetSelectedIndex(), 0xFFFFFFFFu);
    EXPECT_TRUE(orders->GetSelectedItem().IsEmpty());
}

TEST_F(GuiOrderListTest, OnlyTabsZeroAndOneSwitchAndTheCurrentTabRebuildsNothing)
{
    Offer("bkk", "fra", 50);
    OpenOrders(0);
    ASSERT_EQ(orders->GetEntries().size(), 1u);
    // Added without a rebuild, so any rebuild caused by the calls below would show two rows.
    Offer("bkk", "sin", 50);
    // 2 and -1 are no tabs, and 0 is the current one. None of them may change or rebuild anything.
    for (int32 tab : {2, -1, 0})
    {
        orders->SetMenuState(tab);
        EXPECT_EQ(orders->GetTab(), 0) << tab;
        EXPECT_EQ(orders->GetEntries().size(), 1u) << tab << " rebuilt nothing";
    }
    orders->SetState(1);
    EXPECT_EQ(orders->GetTab(), 1);
    // Nothing was signed, so the other tab is empty and there is no order left for the info window
    // to show.
    EXPECT_TRUE(orders->GetEntries().empty());
    EXPECT_EQ(Text(orders->m_pCaption), "Signed orders");
    EXPECT_TRUE(orders->m_pSignedIcon->IsVisible());
    EXPECT_FALSE(orders->m_pAvailableIcon->IsVisible());
    EXPECT_TRUE(orderInfo->GetOrder().IsEmpty()) << "the info window lets go of the order";
}

TEST_F(GuiOrderListTest, SelectingByPositionPastTheEndTakesTheLastRowAndShowsItsOrder)
{
    Offer("bkk", "fra", 50);
    const int64 last = Offer("sin", "jfk", 50);
    OpenOrders(0);
    // Two rows have the positions 0 and 1, so 7 is cut down to 1.
    orders->SelectIndex(7);
    EXPECT_EQ(orders->GetSelectedItem().ordernumber, last);
    EXPECT_EQ(orders->GetSelectedIndex(), 1u);
    EXPECT_EQ(orderInfo->GetOrder().ordernumber, last);
    EXPECT_TRUE(orderInfo->IsOpen() || orderInfo->IsOpening());
    // An empty item clears the selection instead of looking for a row.
    orders->SelectOrder(OrderListItem(), true);
    EXPECT_EQ(orders->GetSelectedEntry(), nullptr) << "number 0 deselects";
}

TEST_F(GuiOrderListTest, TheDevelopersPlayerSwitchShowsAnotherAirlinesSignedOrders)
{
    const int64 own = Signed("bkk", "fra", 50);
    const int64 rival = Offer("sin", "bkk", 50);
    ASSERT_TRUE(ORDERMANAGER()->SignOrder(2, rival));
    OpenOrders(1);
    USERMANAGER()->m_iDisplayedPlayer = 2;
    // The displayed player is 2 already, but without the developer mode the list must keep showing
    // player 0.
    orders->OnActivePlayerChanged();
    EXPECT_EQ(orders->GetViewedPlayer(), 0) << "only in the developer mode";
    host.developer = true;
    // 7 and -3 are not valid players, so the list falls back to the user's own orders.
    struct Case
    {
        int32 displayed;
        int32 viewed;
        int64 shown;
    } cases[] = {{2, 2, rival}, {7, 0, own}, {-3, 0, own}};
    for (const Case& c : cases)
    {
        USERMANAGER()->m_iDisplayedPlayer = c.displayed;
        orders->OnActivePlayerChanged();
        EXPECT_EQ(orders->GetViewedPlayer(), c.viewed) << c.displayed;
        ASSERT_EQ(orders->GetEntries().size(), 1u) << c.displayed;
        EXPECT_EQ(orders->GetEntries()[0]->GetItem().ordernumber, c.shown) << c.displayed;
        // The item must carry the viewed player, since the order is looked up by number and player
        // together.
        EXPECT_EQ(orders->GetEntries()[0]->GetItem().player, c.viewed);
    }
    USERMANAGER()->m_iDisplayedPlayer = 2;
    orders->OnActivePlayerChanged();
    orders->Close();
    // Lets the closing finish, so that OpenOrders really opens the list anew and resets the viewed
    // player.
    Tick(30);
    OpenOrders(1);
    EXPECT_EQ(orders->GetViewedPlayer(), 0) << "every opening shows the user's own";
    // The user manager is shared, so the displayed player is put back for the tests that follow.
    USERMANAGER()->m_iDisplayedPlayer = 0;
}

TEST_F(GuiOrderListTest, ARowFitsTheWeekPlansAirplaneByRangeAndSeatsAndIsDraggedOnlyThen)
{
    const float distance = PortController::GetDistance("bkk", "sin");
    const int64 number = Offer("bkk", "sin", 120);
    OpenOrders(0);
    GuiOrderListEntry* row = OrderRow(number);
    ASSERT_TRUE(row);
    // Taken while no week plan is up, when the row fits and its drag is bound. The count therefore
    // includes the drag callback, and a row that does not fit must have one less.
    const int32 plainCallbacks = row->m_pButton->GetCallbackCount();
    widebody->AddVariable<uint32>("range", 10368u);
    // Ten kilometres are far too short for this order, which shows that range is not looked at
    // until the week plan is up.
    widebody->GetVariable<float>(RANGE) = 10.0f;
    row->FillValues();
    EXPECT_TRUE(row->Fits()) << "the week plan is not up";
    OpenTab();
    // Both limits are inclusive. In the last case the computed range is still 0, so the whole
    // kilometres of the airplane's data, 10368, are used instead. Without that fallback every
    // order would be refused until the parts are computed.
    struct Case
    {
        const char* why;
        float range;
        int32 seats;
        bool fits;
    } cases[] = {{"range equal to the distance", distance, 120, true},
                 {"one seat short", distance, 119, false},
                 {"a kilometre short", distance - 1.0f, 300, false},
                 {"plenty", 9000.0f, 300, true},
                 {"the parts not computed yet: the data's whole km", 0.0f, 300, true}};
    for (const Case& c : cases)
    {
        widebody->GetVariable<float>(RANGE) = c.range;
        widebody->GetVariable<int32>(MAXNUMBOOKEDSEAT) = c.seats;
        // Repeated to show that the drag callback is neither added a second time nor removed twice
        // when the fit does not change.
        for (int i = 0; i < 3; ++i)
            orders->UpdateEntries();
        EXPECT_EQ(row->Fits(), c.fits) << c.why;
        EXPECT_EQ(row->m_pOverlay->IsVisible(), !c.fits) << c.why;
        EXPECT_EQ(row->m_pButton->GetCallbackCount(), plainCallbacks - 1 + (c.fits ? 1 : 0)) << c.why;
    }
}

TEST_F(GuiOrderListTest, PressingARowShowsItAndLetsTheOrderAdvisorCommentOnItAlone)
{
    const int64 number = Offer("sin", "bkk", 120);
    OpenOrders(0);
    // Opening the list presses its first row, so whatever that recorded is dropped before the row
    // is pressed here.
    host.calls.clear();
    MESSAGESYSTEM()->ClearMessages();
    GuiOrderListEntry* row = OrderRow(number);
    row->OnPressed();
    EXPECT_TRUE(AdvisorMessages().empty()) << "no order advisor";
    EXPECT_EQ(orderInfo->GetOrder().ordernumber, number);
    // The camera goes to the order's start airport, Singapore, and not to its target.
    EXPECT_EQ(host.calls, std::vector<std::string>{"camera sin"});
    Staff(0, "advisor_order");
    MESSAGESYSTEM()->AddMessage(u"advisor_order", u"advisor_order_not_profitable");
    // Pressed twice after an earlier message of the same advisor. Each press must clear the
    // advisor's words before adding its own, so exactly one message is left.
    row->OnPressed();
    row->OnPressed();
    const std::vector<std::string> messages = AdvisorMessages();
    ASSERT_EQ(messages.size(), 1u) << "the advisor's earlier words go";
    // A search that matches only at position 0, in other words a test for the beginning. Which of
    // the advisor's comments is chosen stays open.
    EXPECT_EQ(messages[0].rfind("advisor_order:advisor_order_", 0), 0u) << messages[0];
    host.state = "adagency";
    host.calls.clear();
    row->OnPressed();
    EXPECT_TRUE(host.calls.empty()) << "the camera moves on the world map only";
}

TEST_F(GuiOrderListTest, TheRightButtonCancelsOnlyASignedOrderAfterItsConfirmation)
{
    const int64 market = Offer("bkk", "fra", 50);
    OpenOrders(0);
    // No answer is prepared, since no box may appear for an order of the market.
    OrderRow(market)->OnRightReleased();
    EXPECT_TRUE(asked.empty()) << "a market order is not the player's to cancel";
    EXPECT_TRUE(ORDERMANAGER()->FindOrder(market, -1));

    const int64 number = Signed("bkk", "sin", 50);
    orders->SetMenuState(1);
    AnswerNext(3);
    OrderRow(number)->OnRightReleased();
    EXPECT_EQ(asked, std::vector<std::string>{"Cancel the order"});
    EXPECT_FALSE(SignedOrder(number));
    EXPECT_EQ(Penalties(), -45000);
    // The row is still handling its own click when the order goes, so the list lets go of it
    // during the following ticks and not inside the handler.
    Tick(2);
    EXPECT_TRUE(orders->GetEntries().empty()) << "the row went once its click was delivered";
}

TEST_F(GuiOrderListTest, ADoubleClickAssignsASignedOrderOrAsksBeforeTakingItFromAnotherAirplane)
{
    const int64 market = Offer("bkk", "fra", 50);
    const int64 number = Signed("bkk", "sin", 50);
    OpenTab();
    OpenOrders(0);
    // The row's order is not signed yet, and a double click must neither sign nor plan it.
    OrderRow(market)->OnDoubleClicked();
    EXPECT_TRUE(widebody->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).empty()) << "the market's tab";

    orders->SetMenuState(1);
    OrderRow(number)->OnDoubleClicked();
    const FlightEntry_t* flight = FlightOf(number);
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->m_uPlaneInstanceId, widebody->GetId());
    EXPECT_GE(flight->m_iDeparture, AITIME()->GetCount() + 120);
    // The flight already lies on the airplane in the week plan, so there is nothing to move and no
    // reason to ask.
    OrderRow(number)->OnDoubleClicked();
    EXPECT_TRUE(asked.empty()) << "its own airplane's flight asks nothing";

    // Another airplane flies it: No and no answer keep it there, Yes moves it.
    const GameObjectPtr narrowbody = Airplane("narrowbody", 9000.0f, 300);
    // The order's flight is moved to the other airplane by hand, while the week plan still shows
    // the first one. That difference is what makes the double click ask.
    FLIGHTPLANMANAGER()->RemoveFlight(widebody, FlightOf(number)->m_uFlightNumber, true);
    Plan(narrowbody, number, AITIME()->GetCount() + 600, 300);
    for (int32 answer : {4, 11})
    {
        AnswerNext(answer);
        OrderRow(number)->OnDoubleClicked();
        ASSERT_TRUE(FlightOf(number)) << answer;
        EXPECT_EQ(FlightOf(number)->m_uPlaneInstanceId, narrowbody->GetId()) << answer;
    }
    AnswerNext(3);
    OrderRow(number)->OnDoubleClicked();
    // One box for each of the three answers, No, none and Yes.
    EXPECT_EQ(asked, (std::vector<std::string>{"Move the order", "Move the order", "Move the order"}));
    ASSERT_TRUE(FlightOf(number));
    EXPECT_EQ(FlightOf(number)->m_uPlaneInstanceId, widebody->GetId());
    // After the move the order must have a single flight, so the former airplane's list has to be
    // empty.
    EXPECT_TRUE(narrowbody->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).empty());
}

TEST_F(GuiOrderListTest, ADragCarriesTheOrdersFlightAndPutsTheOldOneBackWhenTheDropPlansNothing)
{
    const int64 number = Signed("bkk", "sin", 50);
    const uint32 old = Plan(widebody, number, AITIME()->GetCount() + 600, 300);
    OpenTab();
    OpenOrders(1);
    GuiOrderListEntry* row = OrderRow(number);
    ASSERT_TRUE(row);
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();

    // Refused: the old flight locked, or an airplane without a usable speed.
    FLIGHTPLANMANAGER()->GetFlightEntry(old, 0)->m_bLocked = true;
    // A locked flight may not be lifted out, so the drag must not even start.
    row->OnDrag();
    EXPECT_FALSE(drag->IsOpen() || drag->IsOpening()) << "a locked flight stays";
    FLIGHTPLANMANAGER()->GetFlightEntry(old, 0)->m_bLocked = false;
    Fly(9000.0f, 300, 0.0f);
    row->OnDrag();
    EXPECT_FALSE(drag->IsOpen() || drag->IsOpening()) << "no duration";
    // The duration has to be worked out before the old flight is removed; in the other sequence a
    // refused drag would lose it.
    EXPECT_EQ(FlightOf(number)->m_uFlightNumber, old) << "and the old flight is not lost";
    Fly(9000.0f, 300, 900.0f);

    row->OnDrag();
    ASSERT_TRUE(drag->IsOpen() || drag->IsOpening());
    EXPECT_EQ(drag->m_Flight.m_iType, FlightEntry_t::kOrderFlight);
    EXPECT_EQ(drag->m_Flight.m_uOrderId, uint64(number));
    // The flight leaves the plan for the length of the drag, and the dragged entry carries the
    // order's id in its place.
    EXPECT_FALSE(FlightOf(number)) << "lifted out while it is carried";
    // A second drag must not start while the first is under way, as it would find no old flight to
    // put back.
    row->OnDrag();
    EXPECT_FALSE(FlightOf(number)) << "one drag at a time";
    // Dropped beside the grid: the lifted flight goes back.
    drag->SetPixelPos(0, 0, true);
    // The drop is judged by the place set just before. The corner lies outside the grid, so
    // nothing new is planned.
    drag->EndDrag();
    ASSERT_TRUE(FlightOf(number));
    EXPECT_EQ(FlightOf(number)->m_iDeparture, AITIME()->GetCount() + 600);
    EXPECT_EQ(FlightOf(number)->m_uPlaneInstanceId, widebody->GetId());
}

TEST_F(GuiOrderListTest, AClickOnARowSelectsIt)
{
    Offer("bkk", "fra", 50);
    const int64 second = Offer("bkk", "sin", 50);
    OpenOrders(0);
    // The second cell of the sample layout's grid at 1024 x 768.
    Click(829, 168);
    // Lets the click reach the row. Opening selected the first row, so a selected second row can
    // only come from this click.
    Tick(2);
    EXPECT_EQ(orders->GetSelectedItem().ordernumber, second);
}

TEST_F(GuiOrderListTest, TheMarketTellsTheGameOfEachNewOrderButNotOfAVipOffer)
{
    Offer("bkk", "fra", 50);
    // One new market order causes exactly one notice to the game.
    EXPECT_EQ(airline.refreshes, 1);
    OrderType type;
    type.mintimeframe = 1;
    ORDERMANAGER()->GenerateVIPOrder("vipname", {"Ada"}, nullptr, type, true);
    // Still 1: the VIP offer is not on the market tab, so it must not announce itself as a new
    // market order.
    EXPECT_EQ(airline.refreshes, 1);
}
} // namespace
} // namespace ordertest
