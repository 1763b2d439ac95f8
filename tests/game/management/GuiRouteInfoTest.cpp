/*
 * Drives the route info window and checks its caption, figures and buttons, and the routes and
 * flights its actions leave behind. ShowRoute() brings a route up, while Table() and Buttons()
 * turn what is visible into one string to compare. Some actions ask or report in a modal box, so
 * the step that answers it is pushed to the script before the call, and the box titles collect in
 * asked. Keys come in three forms: a network pair, a single direction, or a maintenance with empty
 * cities and its minutes.
 */
#include "RouteFixture.h"

#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"

namespace routetest
{
namespace
{
class GuiRouteInfoTest : public RouteFixture
{
protected:
    // SetRoute() comes after OpenList(), so the given key replaces whatever the list selected on
    // opening. Refresh() then fills the figures, which the tests read at once.
    void ShowRoute(const RouteListKey_t& key, int32 type)
    {
        OpenList(type);
        info->SetRoute(key);
        info->Refresh();
    }
    // The visible rows as "label=value", long values too, bars as "label=value%".
    std::string Table()
    {
        std::string out;
        for (RouteInfoRow_t& row : info->GetRows())
        {
            // Rows without a figure are hidden, not removed, so they are skipped here, and an
            // empty result means that no figure is shown at all.
            if (!row.label->IsVisible())
                continue;
            std::string value = row.longValue->IsVisible() ? Text(row.longValue) : Text(row.value);
            if (row.bar->IsVisible())
                value += "%";
            // The layout's narrow label column wraps some labels.
            std::string label = Text(row.label);
            std::erase(label, '\n');
            out += (out.empty() ? "" : " | ") + label + "=" + value;
        }
        return out;
    }
    std::string Buttons() const
    {
        std::string out;
        const std::pair<const char*, gui::Button*> buttons[] = {{"rent", info->m_pRentRoute},
                                                                {"rentboth", info->m_pRentRouteDuplex},
                                                                {"quit", info->m_pQuitRoute},
                                                                {"quitboth", info->m_pQuitRouteDuplex},
                                                                {"assign", info->m_pAssignRoute}};
        for (const auto& [name, button] : buttons)
            if (button->IsVisible())
                out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    // The handler gets the toggle directly, with no click and no checked state set, so the pointer
    // alone picks the tab.
    void Tab(gui::Radiobutton* toggle) { info->OnTabToggle(toggle); }
};

TEST_F(GuiRouteInfoTest, TheButtonsFollowWhichDirectionsTheUserRents)
{
    struct Case
    {
        bool forward;
        bool backward;
        const char* buttons;
    } cases[] = {
        {false, false, "rent rentboth"},
        {true, false, "rentboth quit"},
        {true, true, "quit quitboth"},
    };
    OpenList(0);
    for (const Case& c : cases)
    {
        // Rented routes carry over from case to case, so the third case rents bkk-fra again and
        // the result is not checked. "rentboth" stays as long as one direction is missing, while
        // "quitboth" needs both.
        if (c.forward)
            Rent(0, "bkk", "fra");
        if (c.backward)
            Rent(0, "fra", "bkk");
        info->SetRoute(Key("bkk", "fra", true));
        info->Refresh();
        EXPECT_EQ(Buttons(), c.buttons);
    }
    EXPECT_EQ(Text(info->m_pCaption), "Bangkok - Frankfurt");
    // The network's pair has no price: its tab goes with its caption.
    EXPECT_FALSE(info->m_pPricing->IsVisible());
    // The caption is a text of its own, so hiding the toggle alone would leave a label without a
    // tab.
    auto* caption = dynamic_cast<gui::Text*>(info->Find(u"pricing_off", gui::Text::TYPE, false, false));
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->IsVisible());
    EXPECT_TRUE(info->m_pTenant->IsVisible());
}

TEST_F(GuiRouteInfoTest, AForeignViewNeedsASpyAdvisor)
{
    ShowRoute(Key("bkk", "sin", true), 0);
    // Showing player 1 makes the view foreign. The figures then stay empty, while the caption,
    // which needs no spy, still names the cities.
    list->ShowPlayer(1);
    info->SetRoute(Key("bkk", "sin", true));
    info->Refresh();
    EXPECT_EQ(Table(), "");
    EXPECT_EQ(Text(info->m_pCaption), "Bangkok - Singapore");
    Staff(0, "advisor_spy");
    info->Refresh();
    EXPECT_NE(Table().find("Distance (km)="), std::string::npos);
}

TEST_F(GuiRouteInfoTest, ARefusedRentIsToldAndAnUnansweredQuitChangesNothing)
{
    OpenList(0);
    // A locked pair at the home airport may be asked for but not rented.
    ROUTEMANAGER()->SetRouteLocked("bkk", "jfk", true);
    info->SetRoute(Key("bkk", "jfk", true));
    script.push_back([this] { AnswerBox(0); });
    info->RentRoute();
    EXPECT_EQ(asked, std::vector<std::string>{"Route not rented"});

    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    info->SetRoute(Key("bkk", "fra", true));
    // Answer 2 is No, and ResetModalState() below ends the box with no answer. Of the three, just
    // answer 0 gives the route up.
    script.push_back([this] { AnswerBox(2); });
    info->QuitRoute();
    script.push_back([this] { manager->ResetModalState(); });
    info->QuitRoute();
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(0, "bkk", "fra")) << "No and no answer keep it";
    script.push_back([this] { AnswerBox(0); });
    info->QuitRoute();
    EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(0, "bkk", "fra"));
    EXPECT_EQ(asked.back(), "Give up the route");
}

TEST_F(GuiRouteInfoTest, RentingBothWaysRefreshesAfterEitherAndTellsAnyRefusal)
{
    OpenList(0);
    ASSERT_TRUE(Rent(0, "fra", "bkk"));
    ROUTEMANAGER()->CancelRoute(avatars[0], "fra", "bkk");
    // The reverse direction refused: its record points elsewhere.
    ROUTEMANAGER()->SetRouteLocked("bkk", "sin", false);
    info->SetRoute(Key("bkk", "fra", true));
    // Cleared so that a "path 0" found afterwards comes from this call and not from the setup
    // above.
    host.calls.clear();
    info->RentRouteDuplex();
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(0, "bkk", "fra"));
    EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(0, "fra", "bkk"));
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "path 0"), host.calls.end());
    // One direction given up already: the other goes, and the list and the map follow.
    script.push_back([this] { AnswerBox(0); });
    ROUTEMANAGER()->CancelRoute(avatars[0], "fra", "bkk");
    host.calls.clear();
    // With fra-bkk already given up, one of the two directions has nothing to cancel. The refresh
    // has to depend on either one having changed, not on the last result.
    info->QuitRouteDuplex();
    EXPECT_FALSE(ROUTEMANAGER()->IsRouteRented(0, "bkk", "fra"));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "path 0"), host.calls.end())
        << "the first direction's change is shown though the second had nothing to give up";
}

TEST_F(GuiRouteInfoTest, QuittingTheSelectedFlightRouteClearsTheListsSelection)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    OpenList(1);
    // Passing true hands the key on to the info window, as the assertion below confirms. Quitting
    // then has to empty both sides, or the info window would keep a route that the list no longer
    // shows.
    list->SelectKey(Key("bkk", "sin", false), true);
    ASSERT_EQ(info->GetRoute(), Key("bkk", "sin", false));
    script.push_back([this] { AnswerBox(0); });
    info->QuitRoute();
    EXPECT_TRUE(info->GetRoute().IsEmpty());
    EXPECT_TRUE(list->GetSelectedKey().IsEmpty());
    EXPECT_EQ(Rows(), "m30 m60");
}

TEST_F(GuiRouteInfoTest, AssigningTakesHalfHourMaintenancesAndFlightsWithADuration)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    CALENDARLOGIC()->SetTicksPerMinute(100);
    OpenList(1);
    GameObjectPtr airplane(new GameObject(u"jet", u"airplane", false));
    airplane->AddVariable<float>("travelspeed", 600.0f);
    const int64 now = 48000;
    struct Case
    {
        // Whole half hours are taken, so 45 is refused. At 100 ticks a minute the departure lies
        // 12000 ticks, two game hours, after now: for 30 minutes that is 60000, with the arrival
        // at 63000.
        int32 minutes;
        bool assigned;
    } cases[] = {{30, true}, {45, false}, {60, true}};
    for (const Case& c : cases)
    {
        info->SetRoute(Key("", "", false, c.minutes));
        FlightEntry_t flight;
        EXPECT_EQ(info->BuildAssignedFlight(airplane, now, flight), c.assigned) << c.minutes;
        if (!c.assigned)
            continue;
        EXPECT_EQ(flight.m_iType, FlightEntry_t::kMaintenanceFlight);
        EXPECT_EQ(flight.m_iDeparture, now + 12000);
        EXPECT_EQ(flight.m_iArrival, now + 12000 + c.minutes * 100);
    }
    info->SetRoute(Key("bkk", "sin", false));
    FlightEntry_t flight;
    ASSERT_TRUE(info->BuildAssignedFlight(airplane, now, flight));
    EXPECT_EQ(flight.m_iType, FlightEntry_t::kRouteFlight);
    EXPECT_EQ(flight.m_iArrival - flight.m_iDeparture,
              AirplaneController::CalcFlightDuration(airplane, "bkk", false, "sin"));
    // Without a usable speed the flight would land before it took off.
    airplane->GetVariable<float>(TRAVELSPEED) = -1.0f;
    EXPECT_FALSE(info->BuildAssignedFlight(airplane, now, flight));
    info->SetRoute(Key("bkk", "fra", false));
    // The speed is made usable again first, so the refusal can only come from bkk-fra not being
    // rented.
    airplane->GetVariable<float>(TRAVELSPEED) = 600.0f;
    EXPECT_FALSE(info->BuildAssignedFlight(airplane, now, flight)) << "a route the user does not rent";
}

TEST_F(GuiRouteInfoTest, AnAssignedFlightGoesBehindThePlansLastArrivalOnTheHalfHour)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    CALENDARLOGIC()->SetTicksPerMinute(2);
    AITIME()->SetCount(1000);
    const GameObjectPtr airplane = PlannedAirplane();
    // The airplane is set but the window is not opened. Having an airplane is not enough, so the
    // first AssignRoute() must plan nothing.
    GUIAIRPLANEINFOSCHEDULE()->m_pAirplane = airplane;
    avatars[0]->AddVariable<int32>("lastcarriernumber", 0);
    OpenList(1);
    info->SetRoute(Key("", "", false, 60));
    info->AssignRoute();
    EXPECT_TRUE(airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).empty())
        << "the week plan is not up";
    OpenSchedule(airplane);
    // From here each call appends one flight. At 2 ticks a minute 60 minutes are 120 ticks, from
    // 1260 to 1380, and 30 minutes are 60, up to 1440, which is a half hour already and needs no
    // rounding.
    info->AssignRoute();
    info->SetRoute(Key("", "", false, 30));
    info->AssignRoute();
    info->SetRoute(Key("bkk", "sin", false));
    info->AssignRoute();
    STDvector<FlightEntry_t> flights;
    ASSERT_TRUE(FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, INT64_MAX));
    ASSERT_EQ(flights.size(), 3u);
    // Two game hours from tick 1000 is 1240, up to the half hour 1260; each next one behind
    // the last arrival, the route flight up to the half hour from there.
    EXPECT_EQ(flights[0].m_iDeparture, 1260);
    EXPECT_EQ(flights[0].m_iArrival, 1380);
    EXPECT_EQ(flights[1].m_iDeparture, 1380);
    EXPECT_EQ(flights[1].m_iArrival, 1440);
    EXPECT_EQ(flights[2].m_iType, FlightEntry_t::kRouteFlight);
    EXPECT_EQ(flights[2].m_iDeparture, 1440);
    EXPECT_EQ(flights[2].m_iArrival - flights[2].m_iDeparture,
              AirplaneController::CalcFlightDuration(airplane, "bkk", false, "sin"));
    // The week plan's cells show what was appended.
    int32 filled = 0;
    // The window's cells are checked apart from the stored plan, as flights could be planned
    // without the cells being filled again.
    for (const TimetableSlot& cell : GUIAIRPLANEINFOSCHEDULE()->GetCells())
        filled += cell.m_iType != 0;
    EXPECT_GT(filled, 0);
    airplane->GetVariable<uint16>(PERIODICSCHEDULE) = 2;
    // The route still set is bkk-sin, which was accepted a moment ago, so it is the periodic plan
    // that stops it.
    info->AssignRoute();
    EXPECT_EQ(airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size(), 3u)
        << "a periodic plan takes none";
}

TEST_F(GuiRouteInfoTest, AnAirplaneShortOfTheRoutesDistanceIsRefusedWithABox)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    CALENDARLOGIC()->SetTicksPerMinute(2);
    AITIME()->SetCount(1000);
    const GameObjectPtr airplane = PlannedAirplane();
    avatars[0]->AddVariable<int32>("lastcarriernumber", 0);
    OpenList(1);
    OpenSchedule(airplane);
    const float distance = ROUTEMANAGER()->GetMainRoute("bkk", "sin").distance;
    // Keeps a range one below the distance well above zero, since a float range of 0 counts as not
    // computed yet.
    ASSERT_GT(distance, 2.0f);
    airplane->AddVariable<float>("range", 0.0f);
    float& range = airplane->GetVariable<float>(RANGE);
    const STDvector<uint32>& planned = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    info->SetRoute(Key("bkk", "sin", false));
    range = distance - 1.0f;
    script.push_back([this] { AnswerBox(0); });
    info->AssignRoute();
    EXPECT_EQ(asked, std::vector<std::string>{"Not possible"});
    EXPECT_TRUE(planned.empty()) << "one km short";
    // A maintenance has no distance; a range of exactly the distance flies it.
    info->SetRoute(Key("", "", false, 30));
    info->AssignRoute();
    info->SetRoute(Key("bkk", "sin", false));
    range = distance;
    info->AssignRoute();
    EXPECT_EQ(planned.size(), 2u);
    // Still the one box from the refusal: the two later assignments asked nothing.
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(GuiRouteInfoTest, ThePriceStepsAndPresetsComeFromTheMaximum)
{
    // A step is a twentieth of the maximum and a preset that many quarters of it, both cut to
    // whole numbers: 1999 / 20 = 99.95 gives 99, and 1999 * 3 / 4 = 1499.25 gives 1499. There is
    // no preset 4, so it gives 0.
    EXPECT_EQ(GuiRouteInfo::PriceStep(1999.0f), 99);
    EXPECT_EQ(GuiRouteInfo::PricePreset(1999.0f, 1), 499);
    EXPECT_EQ(GuiRouteInfo::PricePreset(1999.0f, 2), 999);
    EXPECT_EQ(GuiRouteInfo::PricePreset(1999.0f, 3), 1499);
    EXPECT_EQ(GuiRouteInfo::PricePreset(1999.0f, 4), 0);
    EXPECT_EQ(GuiRouteInfo::PriceStep(0.0f), 0);
}

TEST_F(GuiRouteInfoTest, ThePriceMovesInStepsWithinZeroAndTheMaximum)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    ShowRoute(Key("bkk", "sin", false), 1);
    Tab(info->m_pPricing);
    RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute("bkk", 0, "sin");
    const float maximum = info->GetMaxTicketPrice();
    const float distance = ROUTEMANAGER()->GetMainRoute("bkk", "sin").distance;
    ASSERT_EQ(maximum, static_cast<float>(static_cast<int32>(distance * 2.5f)));
    const int32 top = static_cast<int32>(maximum);
    const int32 step = GuiRouteInfo::PriceStep(maximum);
    struct Case
    {
        int32 from;
        bool increase;
        int32 to;
    } cases[] = {{top, true, top},
                 {0, false, 0},
                 {static_cast<int32>(maximum * 0.96f), true, top},
                 {step + 1, false, 1}};
    // With a maximum of 1999, the third case starts at 1919, and the step of 99 would lead to 2018
    // but stops at 1999. The last one goes from 100 down to 1. A step that hits a limit still
    // reports true.
    for (const Case& c : cases)
    {
        route->ticketprice = c.from;
        EXPECT_TRUE(info->ChangeTicketPrice(0, c.increase));
        EXPECT_EQ(route->ticketprice, c.to) << c.from;
    }
    EXPECT_FALSE(info->ChangeTicketPrice(1, true)) << "only the price row steps";
    EXPECT_TRUE(info->SetTicketPricePreset(3));
    EXPECT_EQ(route->ticketprice, GuiRouteInfo::PricePreset(maximum, 3));
    EXPECT_TRUE(info->GetRows()[3].enable->IsVisible()) << "the matching preset is active";
    EXPECT_TRUE(info->GetRows()[1].disable->IsVisible());
    EXPECT_FALSE(info->SetTicketPricePreset(4));
    // With another player displayed, both price actions are refused. The price is compared
    // afterwards too, because a false result alone would not show that it was left untouched.
    USERMANAGER()->m_iDisplayedPlayer = 2;
    EXPECT_FALSE(info->ChangeTicketPrice(0, true)) << "another current player";
    EXPECT_FALSE(info->SetTicketPricePreset(1));
    EXPECT_EQ(route->ticketprice, GuiRouteInfo::PricePreset(maximum, 3));
    USERMANAGER()->m_iDisplayedPlayer = 0;
    Tab(info->m_pStatistic);
    EXPECT_FALSE(info->ChangeTicketPrice(0, true)) << "another tab";
}

TEST_F(GuiRouteInfoTest, AForeignRouteShowsItsPriceReadOnly)
{
    ASSERT_TRUE(Rent(1, "sin", "bkk"));
    Staff(0, "advisor_spy");
    ShowRoute(Key("sin", "bkk", false), 1);
    list->ShowPlayer(1);
    Tab(info->m_pPricing);
    info->SetRoute(Key("sin", "bkk", false));
    info->Refresh();
    RouteInfoRow_t& price = info->GetRows()[0];
    // In a foreign view the price row keeps its buttons in sight but disabled, while the preset
    // rows are hidden altogether.
    EXPECT_TRUE(price.increase->IsVisible());
    EXPECT_FALSE(price.increase->IsEnabled());
    EXPECT_FALSE(price.decrease->IsEnabled());
    EXPECT_FALSE(info->GetRows()[1].label->IsVisible()) << "no presets";
}

TEST_F(GuiRouteInfoTest, TheNetworkFiguresRoundTheDistanceAndPriceTheRent)
{
    OpenList(0);
    info->SetRoute(Key("bkk", "fra", true));
    struct Case
    {
        // The rent fits passengers times distance: 150 * 800 = 120,000. For 1234.5 km the product
        // 185,175 is shown as 185,000, while the distance itself is rounded up to 1,235.
        float distance;
        const char* table;
    } cases[] = {
        {1234.5f, "Distance (km)=1,235 | Passengers per day=150 | Load (%)=0% | Rent per day=185,000"},
        {800.0f, "Distance (km)=800 | Passengers per day=150 | Load (%)=0% | Rent per day=120,000"},
        {700.0f, "Distance (km)=700 | Passengers per day=150 | Load (%)=0% | Rent per day=105,000"},
    };
    RouteManager::MainRoute_t& pair = ROUTEMANAGER()->GetMainRoute("bkk", "fra");
    pair.maxnumroutepassengers = 150;
    for (const Case& c : cases)
    {
        pair.distance = c.distance;
        info->FillNetworkRouteStatistics();
        EXPECT_EQ(Table(), c.table);
        EXPECT_TRUE(info->GetRows()[2].bar->GetSecondBar()->IsVisible()) << "an empty route's bar is red";
    }
}

TEST_F(GuiRouteInfoTest, TheRouteFiguresShowTheImageBarAndTheProfitAfterTheFirstDay)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute("bkk", 0, "sin");
    // 0.499 is shown rounded as 50, yet its bar is red: the colour goes by the value itself and
    // not by the text. A load of exactly 50 is not red.
    route->image = 0.499f;
    route->load = 50;
    route->revenue = 9000;
    route->rent = 4000;
    ShowRoute(Key("bkk", "sin", false), 1);
    RouteInfoRow_t& image = info->GetRows()[1];
    EXPECT_EQ(Text(image.value), "50");
    EXPECT_TRUE(image.bar->GetSecondBar()->IsVisible()) << "red below half";
    EXPECT_FALSE(info->GetRows()[5].bar->GetSecondBar()->IsVisible()) << "a load of 50 is not red";
    EXPECT_EQ(Text(info->GetRows()[9].value), "?");
    // A day has 1440 minutes, so 1441 lies just past the first one. Before that the profit shows
    // "?"; now it is 9000 - 4000 = 5,000.
    AITIME()->SetCount(1441 * CALENDARLOGIC()->GetTicksPerMinute());
    info->Refresh();
    EXPECT_EQ(Text(info->GetRows()[9].value), "5,000");
    host.editor = true;
    info->Refresh();
    EXPECT_EQ(Text(info->GetRows()[9].label), "Profit");
}

TEST_F(GuiRouteInfoTest, TheTenantsAreNumberedInPlayerOrder)
{
    // Player 2 rents before player 0, so numbering by the time of renting would give the opposite
    // order.
    ASSERT_TRUE(Rent(2, "bkk", "fra"));
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    ShowRoute(Key("bkk", "fra", true), 0);
    Tab(info->m_pTenant);
    EXPECT_EQ(Table(), "1. tenant=Air brenwick | 2. tenant=Air morostin");
}

TEST_F(GuiRouteInfoTest, AMaintenancesCostCountsMinutesWhateverTheClock)
{
    GameObjectPtr airplane(new GameObject(u"jet", u"airplane", false));
    airplane->AddVariable<float>("maintenancespeed", 0.5f);
    airplane->AddVariable<int32>("maintenancecosts", 200);
    GUIAIRPLANEINFOSCHEDULE()->m_pAirplane = airplane;
    OpenList(1);
    for (int64 ticks : {1, 100})
    {
        // The clock's rate changes by a factor of 100 between the rounds, so a cost counted in
        // ticks would differ in the second one.
        CALENDARLOGIC()->SetTicksPerMinute(ticks);
        EXPECT_EQ(GuiRouteInfo::MaintenanceCost(airplane, 30), 5000) << ticks;
        info->SetRoute(Key("", "", false, 30));
        info->Refresh();
        EXPECT_EQ(Table(), "Cost=5,000 | Duration (min)=30") << ticks;
    }
    EXPECT_EQ(Text(info->m_pCaption), "Maintenance 30 minutes");
}
} // namespace
} // namespace routetest
