/*
 * Rents routes in the route manager, drives the route list window by toggles, clicks, drags and
 * refreshes, and checks its rows, filter mask and selection. The list runs as type 0, the route
 * network, or type 1, the rented flight routes with the maintenances. Rows() gives the rows in
 * shown order, with "m30" for a 30 minute maintenance and a star behind the selected row. The
 * chosen airline, "rentable" and the maintenances are bits of one filter mask, which decides what
 * a rebuild lists. A change to the world made after OpenList() therefore needs a rebuild or
 * refresh before the rows are read.
 */
#include "RouteFixture.h"

#include "base/gameobject/AvatarSet.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"

namespace routetest
{
namespace
{
class GuiRentedRouteListTest : public RouteFixture
{
protected:
    // A toggle changed as the player clicks it.
    void Toggle(gui::Radiobutton* toggle, bool checked)
    {
        // The handler is given only the toggle, so its state is set first. The rebuild at the end
        // makes Rows() follow the new mask at once.
        toggle->SetChecked(checked);
        list->OnFilterToggle(toggle);
        list->RebuildEntries();
    }
};

// The bits are 0x80 shifted by the player number, plus one low bit for the boss. Player 1 gets
// 0x80 << 1 = 0x100 and 0x10 for its boss, together 0x110. Numbers without an airline, here 4 and
// -1, give 0.
TEST_F(GuiRentedRouteListTest, AnAirlinesBitsFollowItsBossesName)
{
    struct Case
    {
        int32 player;
        int32 bits;
    } cases[] = {{0, 0x82}, {1, 0x110}, {2, 0x204}, {3, 0x408}, {4, 0}, {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GuiRentedRouteList::PlayerFilterBits(c.player), c.bits) << c.player;
    // A boss of none of the four, whatever the case of the name.
    avatars[2]->GetVariable<int32>(PLAYERNUMBER) = 9;
    // The number was written straight into the variable, so the avatar set is told of it before
    // new airlines are added under 2 and 5.
    AvatarSet::Changed();
    Airline(2, "Pellagri", {});
    Airline(5, "MOROSTIN", {});
    EXPECT_EQ(GuiRentedRouteList::PlayerFilterBits(2), 0);
    // 0x04 is also the low bit of player 2 in the cases above, so it goes with the boss's name and
    // not with the number: 0x1000 | 0x04 = 0x1004.
    EXPECT_EQ(GuiRentedRouteList::PlayerFilterBits(5), 0x80 << 5 | 0x04);
}

TEST_F(GuiRentedRouteListTest, TheNetworkListShowsTheChosenAirlinesDirections)
{
    ASSERT_TRUE(Rent(0, "fra", "bkk"));
    OpenList(0);
    // Own airline and rentable: the pairs touching its home, both ways; the locked pair never.
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x40);
    EXPECT_EQ(Rows(), "bkk-fra* bkk-jfk bkk-sin fra-bkk jfk-bkk sin-bkk");
    Toggle(list->m_pRentable, false);
    EXPECT_EQ(Rows(), "fra-bkk");
    // No airline: every unlocked pair both ways, and "rentable" goes off with it.
    Toggle(list->GetSlotToggle(0), false);
    // 0x7DE is the union of the four airlines' bits, 0x79E, and the 0x40 of "rentable", so zero
    // means that neither an airline nor "rentable" is left.
    EXPECT_EQ(list->m_iFilterMask & 0x7DE, 0);
    // An airport without a text shows its own name: "bos (BOS)" sorts after the others.
    EXPECT_EQ(Rows(), "bkk-fra bkk-jfk bkk-sin fra-bkk jfk-bkk jfk-bos sin-bkk bos-jfk");
    // The lock covers both directions although one is named: bkk-jfk and jfk-bkk both go at the
    // rebuild, while jfk-bos stays.
    ROUTEMANAGER()->SetRouteLocked("bkk", "jfk", true);
    list->RebuildEntries();
    EXPECT_EQ(Rows(), "bkk-fra bkk-sin fra-bkk jfk-bos sin-bkk bos-jfk");
    // A rival, with a route advisor: its own home's pair only.
    Staff(0, "advisor_route");
    // The advisor has to be hired before this click, or the choice is taken back. "Rentable" went
    // off with the last airline, so it needs a click of its own.
    Toggle(list->GetSlotToggle(1), true);
    Toggle(list->m_pRentable, true);
    EXPECT_EQ(list->m_iFilterMask, 0x110 | 0x40);
    EXPECT_EQ(Rows(), "bkk-sin sin-bkk");
}

TEST_F(GuiRentedRouteListTest, ARivalIsChosenOnlyWithARouteAdvisor)
{
    OpenList(0);
    Toggle(list->GetSlotToggle(2), true);
    EXPECT_FALSE(list->GetSlotToggle(2)->IsChecked());
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x40) << "the own airline stays";
    Staff(0, "advisor_route");
    Toggle(list->GetSlotToggle(2), true);
    EXPECT_TRUE(list->GetSlotToggle(2)->IsChecked());
    EXPECT_FALSE(list->GetSlotToggle(0)->IsChecked());
    EXPECT_EQ(list->m_iFilterMask, 0x204 | 0x40);
    // Without an advisor, "rentable" with a rival chosen goes back to the own airline.
    GameObjectManager* objects = GameObjectManager::GetInstance();
    STDvector<GameObjectPtr> staff;
    objects->GetFlaggedObjects(staff, STAFF);
    // The front object stands for the advisor hired above. The rival's choice is tested again when
    // the next filter toggle is handled, so the click on "rentable" below turns 0x204 back into
    // 0x82.
    objects->RemoveObject(staff.front()->GetId());
    Toggle(list->m_pRentable, true);
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x40);
}

TEST_F(GuiRentedRouteListTest, TheFlightRouteListShowsRentedRoutesControlledOnesAndTheMaintenances)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    ASSERT_TRUE(Rent(0, "jfk", "bkk"));
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    ASSERT_TRUE(Rent(1, "sin", "bkk"));
    // Rank 1 makes the route count as controlled; bkk-sin is left as rented and drops out under
    // that filter.
    ROUTEMANAGER()->GetRoute("jfk", 0, "bkk")->rank = 1;
    ROUTEMANAGER()->CancelRoute(avatars[0], "bkk", "fra");
    OpenList(1);
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x800);
    EXPECT_EQ(Rows(), "m30* m60 bkk-sin jfk-bkk")
        << "maintenances first by name (no cities), cancelled routes gone";
    // The controlled filter narrows the routes only. The maintenances have their own toggle and
    // stay.
    Toggle(list->m_pControlled, true);
    EXPECT_EQ(Rows(), "m30* m60 jfk-bkk");
    Toggle(list->m_pControlled, false);
    Toggle(list->m_pMaintenance, false);
    EXPECT_EQ(Rows(), "bkk-sin jfk-bkk");
}

TEST_F(GuiRentedRouteListTest, TheFourOrdersPlaceTheMaintenancesFirstByNameAndLastByDistance)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    ASSERT_TRUE(Rent(0, "jfk", "bkk"));
    // Sorted by these loads, 20, 50 and 80, the routes come as bkk-fra, jfk-bkk, bkk-sin, a
    // sequence that neither the names nor the distances produce.
    ROUTEMANAGER()->GetRoute("bkk", 0, "sin")->load = 80;
    ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->load = 20;
    ROUTEMANAGER()->GetRoute("jfk", 0, "bkk")->load = 50;
    OpenList(1);
    list->SelectKey(RouteListKey_t(), false);
    struct Case
    {
        gui::Radiobutton* toggle;
        const char* rows;
    } cases[] = {
        {nullptr, "m30 m60 bkk-fra bkk-sin jfk-bkk"},
        {list->m_pSortDistance, "bkk-sin bkk-fra jfk-bkk m30 m60"},
        {list->m_pSortDemand, "bkk-sin bkk-fra jfk-bkk m30 m60"},
        {list->m_pSortLoad, "m30 m60 bkk-fra jfk-bkk bkk-sin"},
    };
    for (const Case& c : cases)
    {
        // No toggle means the order by name. A toggle has to be checked before the handler runs,
        // since an unchecked one also means the names, as the end of the test shows.
        if (c.toggle)
            c.toggle->SetChecked(true);
        list->OnSortToggle(c.toggle);
        EXPECT_EQ(Rows(), c.rows);
    }
    // An unchecked toggle goes back to the names.
    list->m_pSortLoad->SetChecked(false);
    list->OnSortToggle(list->m_pSortLoad);
    EXPECT_EQ(Rows(), "m30 m60 bkk-fra bkk-sin jfk-bkk");
}

TEST_F(GuiRentedRouteListTest, ARebuildReusesItsRowsAndKeepsOrDropsTheSelection)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    OpenList(1);
    list->SelectKey(Key("bkk", "sin", false), false);
    const uint64 made = list->GetCreatedEntries();
    for (int i = 0; i < 3; ++i)
        list->UpdateValues(EventData());
    EXPECT_EQ(list->GetCreatedEntries(), made);
    EXPECT_EQ(Rows(), "m30 m60 bkk-fra bkk-sin*");
    ROUTEMANAGER()->CancelRoute(avatars[0], "bkk", "sin");
    list->UpdateValues(EventData());
    EXPECT_EQ(Rows(), "m30 m60 bkk-fra");
    // Rows are reused, so a selection mark left visible could turn up on a row that was never
    // selected.
    for (const GuiRentedRouteListEntry* entry : list->GetEntries())
        EXPECT_FALSE(entry->m_pSelected->IsVisible());
    EXPECT_TRUE(list->GetSelectedKey().IsEmpty());
}

TEST_F(GuiRentedRouteListTest, ShowingAPlayerLocksTheTogglesUntilTheSelectionIsReset)
{
    ASSERT_TRUE(Rent(1, "sin", "bkk"));
    OpenList(1);
    // No route advisor is hired: ShowPlayer() is not bound by the rule for clicks on a rival's
    // toggle. The mask is the rival's bits alone, without 0x800, hence no maintenance rows.
    list->ShowPlayer(1);
    EXPECT_EQ(GuiRentedRouteList::GetShownPlayer(), 1);
    EXPECT_EQ(list->m_iFilterMask, 0x110);
    EXPECT_EQ(Rows(), "sin-bkk*");
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(list->GetSlotToggle(slot)->IsChecked(), slot == 1) << slot;
        EXPECT_TRUE(list->GetSlotToggle(slot)->IsDisabledState()) << slot;
    }
    EXPECT_TRUE(list->m_pMaintenance->IsDisabledState());
    list->ResetPlayerSelection();
    EXPECT_EQ(GuiRentedRouteList::GetShownPlayer(), -1);
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x800);
    EXPECT_FALSE(list->GetSlotToggle(1)->IsDisabledState());
    EXPECT_FALSE(list->m_pMaintenance->IsDisabledState());
    list->ShowPlayer(9);
    EXPECT_EQ(GuiRentedRouteList::GetShownPlayer(), -1);
}

TEST_F(GuiRentedRouteListTest, TheWorldMapFlagsFollowTheChosenAirline)
{
    OpenList(0);
    struct Case
    {
        // In the first case 0x40C loses 0x0C and gains 0x21, which gives 0x421, and the refresh
        // gets 33, the same 0x21. A rival alone puts 0x02 in place of 0x01. The own airline
        // without "rentable", or "rentable" without an airline, ends in refresh 0. The bits 0x400
        // and 0x2000 survive wherever they were set.
        uint32 before;
        int32 mask;
        uint32 after;
        const char* refresh;
    } cases[] = {
        {0x40C, 0x82 | 0x40, 0x421, "refresh 33"},
        {0x011, 0x110, 0x012, "refresh 2"},
        {0x2022, 0x82, 0x2000, "refresh 0"},
        {0x0433, 0x40, 0x0400, "refresh 0"},
    };
    for (const Case& c : cases)
    {
        host.flags = c.before;
        host.calls.clear();
        list->m_iFilterMask = c.mask;
        list->UpdateWorldMapRouteFlags();
        EXPECT_EQ(host.flags, c.after) << std::hex << c.before;
        EXPECT_EQ(host.calls, std::vector<std::string>{c.refresh});
    }
    host.state = "airport";
    // This is the value that the first case changed; in the airport state it has to come back
    // untouched.
    host.flags = 0x40C;
    list->UpdateWorldMapRouteFlags();
    EXPECT_EQ(host.flags, 0x40Cu) << "only on the world map";
}

TEST_F(GuiRentedRouteListTest, TheWindowStatesChooseTheTypeAndResetTheMask)
{
    OpenList(1);
    list->m_iFilterMask = 0x800;
    list->SetState(0);
    EXPECT_EQ(list->GetSwitchType(), 0);
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x40);
    EXPECT_EQ(Text(list->m_pCaption), "Route network");
    list->SetState(1);
    EXPECT_EQ(list->GetSwitchType(), 1);
    EXPECT_EQ(list->m_iFilterMask, 0x82 | 0x800);
    EXPECT_EQ(Text(list->m_pCaption), "Rented routes");
    EXPECT_TRUE(list->m_apBossPictures[0]->IsVisible()) << "the shown airline's boss";
    list->SetState(2);
    EXPECT_EQ(list->GetSwitchType(), 1);
}

TEST_F(GuiRentedRouteListTest, RowsShowTheirCitiesMarksAndTheShownAirlinesImage)
{
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    ASSERT_TRUE(Rent(0, "fra", "bkk"));
    ASSERT_TRUE(Rent(2, "fra", "bkk"));
    ROUTEMANAGER()->GetRoute("bkk", 0, "fra")->image = 0.5f;
    // The list shows the image as a percentage without rounding it to a whole number: 0.123456
    // becomes "12.3456", while 0.5 is plain "50".
    ROUTEMANAGER()->GetRoute("fra", 0, "bkk")->image = 0.123456f;
    OpenList(0);
    GuiRentedRouteListEntry* one = Row("bkk", "fra");
    GuiRentedRouteListEntry* two = Row("fra", "bkk");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(Text(one->m_pCityA), "Bangkok (BKK)");
    EXPECT_EQ(Text(one->m_pCityB), "Frankfurt (FRA)");
    EXPECT_EQ(Text(one->m_pImageText), "50");
    EXPECT_EQ(Text(two->m_pImageText), "12.3456");
    EXPECT_EQ(Text(Row("bkk", "sin")->m_pImageText), "0");
    EXPECT_TRUE(one->m_pRented->IsVisible());
    EXPECT_FALSE(one->m_pRentedSeveral->IsVisible());
    EXPECT_TRUE(two->m_pRentedSeveral->IsVisible());
    EXPECT_FALSE(two->m_pRented->IsVisible());
    EXPECT_TRUE(one->m_pRouteFlight->IsVisible());
    Tick(60);
    EXPECT_FLOAT_EQ(one->m_pRented->GetEffectiveColor().r, 1.0f) << "a row is not dimmed as a closed window";
    EXPECT_FALSE(one->HasDragBinding()) << "network rows are not dragged";
    // Given up, the row stays (rentable) and its mark and image go with the next refresh.
    ROUTEMANAGER()->CancelRoute(avatars[0], "bkk", "fra");
    list->UpdateValues(EventData());
    // The same pointer is expected, so the row was refreshed in place and not replaced; "rentable"
    // still holds it in the list.
    ASSERT_EQ(Row("bkk", "fra"), one);
    EXPECT_FALSE(one->m_pRented->IsVisible());
    EXPECT_EQ(Text(one->m_pImageText), "0");

    list->SetState(1);
    GuiRentedRouteListEntry* thirty = Maintenance(30);
    GuiRentedRouteListEntry* sixty = Maintenance(60);
    ASSERT_TRUE(thirty && sixty);
    EXPECT_TRUE(thirty->m_pMaintenanceSmall->IsVisible());
    EXPECT_FALSE(thirty->m_pMaintenance->IsVisible());
    EXPECT_TRUE(sixty->m_pMaintenance->IsVisible());
    EXPECT_EQ(Text(thirty->m_pCityA), "Maintenance");
    EXPECT_EQ(Text(sixty->m_pCityB), "60 minutes");
}

TEST_F(GuiRentedRouteListTest, ARouteBeyondThePlannedAirplanesRangeIsCoveredAndNotDragged)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    ASSERT_TRUE(Rent(0, "bkk", "fra"));
    const GameObjectPtr airplane = PlannedAirplane();
    airplane->GetVariable<uint32>(RANGE) = 3000;
    OpenSchedule(airplane);
    OpenList(1);
    GuiRentedRouteListEntry* far = Row("bkk", "fra");
    GuiRentedRouteListEntry* near = Row("bkk", "sin");
    ASSERT_TRUE(far && near);
    // The data's whole km, then beside it the game's float as its tables make it before the
    // parts computed it (0), then a computed one.
    for (const float computed : {-1.0f, 0.0f, 1000.0f})
    {
        SCOPED_TRACE(computed);
        if (computed >= 0.0f)
        {
            // The range can exist twice under one name, as a whole number and as a float. At -1
            // the float is not added, at 0 it exists but the whole 3000 still counts, and at 1000
            // the float wins and bkk-sin is covered as well.
            if (!airplane->HasVariable<float>(RANGE))
                airplane->AddVariable<float>("range", 0.0f);
            airplane->GetVariable<float>(RANGE) = computed;
        }
        list->UpdateValues(EventData());
        EXPECT_TRUE(far->m_pOverlay->IsVisible());
        EXPECT_EQ(near->m_pOverlay->IsVisible(), computed == 1000.0f);
    }
    if (airplane->HasVariable<float>(RANGE))
        airplane->GetVariable<float>(RANGE) = 0.0f;
    // The next rebuild binds the drag again.
    for (int i = 0; i < 2; ++i)
        list->UpdateValues(EventData());
    EXPECT_FALSE(far->HasDragBinding());
    EXPECT_FALSE(near->m_pOverlay->IsVisible());
    EXPECT_FALSE(Maintenance(30)->m_pOverlay->IsVisible());
    // If a refresh added its drag callback without a check, three of them would raise this count
    // and one mouse move would begin several drags.
    const int32 callbacks = near->m_pButton->GetCallbackCount();
    for (int i = 0; i < 3; ++i)
        list->UpdateValues(EventData());
    EXPECT_EQ(near->m_pButton->GetCallbackCount(), callbacks) << "one drag binding";
    EXPECT_TRUE(near->HasDragBinding());
}

TEST_F(GuiRentedRouteListTest, TheDragCarriesARouteFlightOrAMaintenanceFromTickZero)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    // At 100 ticks a minute the 30 minute maintenance lasts 3000 ticks, the arrival expected
    // below.
    CALENDARLOGIC()->SetTicksPerMinute(100);
    OpenList(1);
    GameObjectPtr airplane(new GameObject(u"jet", u"airplane", false));
    airplane->AddVariable<float>("travelspeed", 600.0f);
    FlightEntry_t flight;
    ASSERT_TRUE(Maintenance(30)->BuildDragFlight(airplane, flight));
    EXPECT_EQ(flight.m_iType, FlightEntry_t::kMaintenanceFlight);
    EXPECT_EQ(flight.m_iDeparture, 0);
    EXPECT_EQ(flight.m_iArrival, 3000);
    ASSERT_TRUE(Row("bkk", "sin")->BuildDragFlight(airplane, flight));
    EXPECT_EQ(flight.m_iType, FlightEntry_t::kRouteFlight);
    EXPECT_EQ(flight.m_iDeparture, 0);
    EXPECT_EQ(flight.m_iArrival, AirplaneController::CalcFlightDuration(airplane, "bkk", false, "sin"));
    EXPECT_GT(flight.m_iArrival, 0);
    GameObjectPtr grounded(new GameObject(u"jet", u"airplane", false));
    grounded->AddVariable<float>("travelspeed", -1.0f);
    EXPECT_FALSE(Row("bkk", "sin")->BuildDragFlight(grounded, flight)) << "no speed, no flight";
}

// The mouse finds a row anywhere on it, however the list sized its cells.
TEST_F(GuiRentedRouteListTest, AClickAnywhereOnARowSelectsIt)
{
    OpenList(0);
    ASSERT_GE(list->GetEntries().size(), 3u);
    // Opening selects row 0, so the clicks go to 2 and then to 1, and each has to move the
    // selection.
    for (size_t index : {2u, 1u})
    {
        GuiRentedRouteListEntry* row = list->GetEntries()[index];
        // The row's centre, then a point near its lower right corner.
        const int32 x = row->GetPixelX() + (index == 2 ? row->GetPixelWidth() / 2 : row->GetPixelWidth() - 3);
        const int32 y = row->GetPixelY() + (index == 2 ? row->GetPixelHeight() / 2 : row->GetPixelHeight() - 3);
        Click(x, y);
        manager->DispatchEvents();
        EXPECT_EQ(list->GetSelectedEntry(), row) << index;
        EXPECT_EQ(info->GetRoute(), row->Key()) << index;
    }
}

// The row's drag hands its flight to the week plan's drag entry; let go over a cell of the
// plan, the flight is planned from that half hour.
TEST_F(GuiRentedRouteListTest, ARowDraggedOntoTheWeekPlanPlansItsFlightAtTheCell)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    CALENDARLOGIC()->SetTicksPerMinute(100);
    const GameObjectPtr airplane = PlannedAirplane();
    avatars[0]->AddVariable<int32>("lastcarriernumber", 0);
    OpenSchedule(airplane);
    OpenList(1);
    GuiAirplaneinfoSchedule* tab = GUIAIRPLANEINFOSCHEDULE();
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
    struct Case
    {
        GuiRentedRouteListEntry* row;
        // Counted in half hours, 48 a day: 2 * 48 + 16 = 112 is 08:00 on the third day, and 4 * 48
        // + 20 = 212 is 10:00 on the fifth.
        int32 cell;
        int32 type;
    } cases[] = {{Row("bkk", "sin"), 2 * 48 + 16, FlightEntry_t::kRouteFlight},
                 {Maintenance(60), 4 * 48 + 20, FlightEntry_t::kMaintenanceFlight}};
    for (const Case& c : cases)
    {
        ASSERT_NE(c.row, nullptr);
        c.row->m_pButton->FireEvent(gui::evtPressedMove);
        ASSERT_TRUE(drag->IsOpen() || drag->IsOpening()) << c.type;
        EXPECT_EQ(drag->m_Flight.m_iType, c.type);
        // The pressed mouse moves on: the drag under way is not begun again.
        const int32 x = drag->GetPixelX();
        // A drag begun anew would follow the mouse by these 40 pixels, so an unchanged position
        // shows that the second event started nothing.
        guitest::GuiFixture::host.mouseX += 40;
        c.row->m_pButton->FireEvent(gui::evtPressedMove);
        EXPECT_EQ(drag->GetPixelX(), x) << c.type;
        const GuiAirplaneinfoScheduleEntry* cell = tab->m_Entries[size_t(c.cell)];
        ASSERT_NE(cell, nullptr);
        drag->SetPixelPos(cell->GetPixelX(), cell->GetPixelY(), true);
        drag->EndDrag();
    }
    STDvector<FlightEntry_t> flights;
    ASSERT_TRUE(FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, INT64_MAX));
    ASSERT_EQ(flights.size(), 2u);
    const int64 half = 30 * CALENDARLOGIC()->GetTicksPerMinute();
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(flights[i].m_iType, cases[i].type);
        EXPECT_EQ(flights[i].m_iDeparture, AppAI::GetDayStartTick() + cases[i].cell * half);
    }
    EXPECT_EQ(flights[0].m_sStartPort, "bkk");
    EXPECT_EQ(flights[1].m_iArrival - flights[1].m_iDeparture, 2 * half);
}

// A quit asked from a right click waits in its box while the timed rebuild takes the row out:
// the row stays until its event has been delivered.
TEST_F(GuiRentedRouteListTest, ARowTakenOutWhileItsQuitAsksLivesUntilItsEventIsDelivered)
{
    ASSERT_TRUE(Rent(0, "fra", "bkk"));
    OpenList(0);
    // With "rentable" off an unrented direction has no reason to be listed, so giving up the route
    // takes out the whole row and not just its mark.
    Toggle(list->m_pRentable, false);
    GuiRentedRouteListEntry* row = Row("fra", "bkk");
    ASSERT_NE(row, nullptr);
    script.push_back(
        [this]
        {
            // The route goes by another way than the box, and the timed handler then rebuilds the
            // list while the row's button is still inside its own event.
            ROUTEMANAGER()->CancelRoute(avatars[0], "fra", "bkk");
            RunHandler("routelist::UpdateValues");
            EXPECT_EQ(Rows(), "");
        });
    script.push_back([this] { AnswerBox(0); });
    // The event is addressed to the row's button, so the row has to outlive the dispatch although
    // the list has dropped it by then.
    manager->PostEvent(row->m_pButton, gui::evtRightReleased);
    manager->DispatchEvents();
    EXPECT_EQ(asked, std::vector<std::string>{"Give up the route"});
    EXPECT_TRUE(list->GetEntries().empty());
}
} // namespace
} // namespace routetest
