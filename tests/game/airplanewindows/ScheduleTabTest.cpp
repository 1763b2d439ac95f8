// The week plan on the sample layouts at 1 and 100 ticks a game minute: the cells' bits of a
// plan crossing the week's start and end with delays, a lock, an event, a short crew and a
// worn airplane; the periodic plan's repetitions this week and next; the day covers; the day
// headers from a Thursday; the time of day; the week navigation; the selection reaching the
// flight info and maintenance windows; the focus; and layouts with fewer cells.
#include <algorithm>
#include <set>

#include "ScheduleFixture.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"

namespace scheduletest
{
namespace
{
using Tab = GuiAirplaneinfoSchedule;

class ScheduleTabTest : public ScheduleFixture
{
protected:
    // The week shown moved to offset through the navigation.
    void GoToWeek(int16 offset)
    {
        tab->OnStart();
        while (tab->GetWeekOffset() < offset)
            tab->OnNext();
    }
    std::set<int32> PeriodicCopies() const
    {
        std::set<int32> copies;
        for (int32 i = 0; i < Tab::kCells; ++i)
            if (Cell(i).m_uFlags & Tab::kPeriodicCopy)
                copies.insert(i);
        return copies;
    }
    static std::set<int32> Pairs(std::initializer_list<int32> firsts)
    {
        std::set<int32> cells;
        for (int32 first : firsts)
            cells.insert({first, first + 1});
        return cells;
    }
    std::vector<bool> Covers() const
    {
        std::vector<bool> shown;
        for (gui::Picture* cover : tab->m_Covers)
            shown.push_back(cover->IsVisible());
        return shown;
    }
};

TEST_P(ScheduleTabTest, CellsCarryTheirFlightsBits)
{
    // From yesterday 23:00 into today; a 31- and a 29-minute delay; a locked maintenance; a
    // flight past the week's end with an event in its last half hour.
    Add(1, "a", "b", -60, 120);
    const uint32 late = Add(1, "b", "c", 1440 + 120, 60);
    const uint32 later = Add(1, "c", "d", 2 * 1440 + 120, 60);
    const uint32 maintenance = Add(4, "", "", 3 * 1440 + 240, 60);
    const uint32 last = Add(1, "d", "a", 6 * 1440 + 23 * 60, 120);
    Entry(late)->m_iDelay = int32(31 * Minute());
    Entry(later)->m_iDelay = int32(29 * Minute());
    Entry(maintenance)->m_bLocked = true;
    Entry(last)->m_FlightEventTimes = {At(6 * 1440 + 23 * 60 + 30)};
    Entry(last)->m_FlightEvents = {"storm"};
    tab->OnUpdate();

    struct Row
    {
        int32 cell;
        uint32 flags;
    };
    // The landed fill marks one delay cell for a delay of a minute or more below a half hour.
    const Row rows[] = {{0, Tab::kFirstCell},
                        {1, Tab::kLastCell | Tab::kEndShown},
                        {52, Tab::kFirstCell | Tab::kStartShown},
                        {53, Tab::kDelay},
                        {54, Tab::kDelay},
                        {55, Tab::kLastCell | Tab::kEndShown},
                        {101, Tab::kDelay},
                        {152, Tab::kFirstCell | Tab::kStartShown | Tab::kLocked},
                        {153, Tab::kLastCell | Tab::kEndShown | Tab::kLocked},
                        {334, Tab::kFirstCell | Tab::kStartShown},
                        {335, Tab::kLastCell | Tab::kEvent}};
    for (const Row& row : rows)
        EXPECT_EQ(Cell(row.cell).m_uFlags, row.flags) << "cell " << row.cell;
    EXPECT_EQ(Cell(152).m_iType, 4);
    EXPECT_TRUE(Cell(152).m_sStartPort.empty());
    EXPECT_EQ(Cell(52).m_sStartPort, "b");
    EXPECT_EQ(Cell(2).m_uFlightNumber, 0u);
    // The entries and the port labels follow the cells.
    EXPECT_TRUE(tab->m_Entries[52]->IsVisible());
    EXPECT_FALSE(tab->m_Entries[2]->IsVisible());
    EXPECT_TRUE(tab->m_LabelPairs[52].second->IsVisible());
    EXPECT_EQ(guitest::Narrow(tab->m_LabelPairs[52].second->GetText()), "B");
    EXPECT_EQ(guitest::Narrow(tab->m_LabelPairs[55].first->GetText()), "C");
    EXPECT_FALSE(tab->m_LabelPairs[152].second->IsVisible());

    // A crew short of its minimum, or a condition at the take-off limit, marks every flight
    // but the maintenance.
    struct Grounding
    {
        const char* what;
        std::size_t pilots;
        float condition;
        bool invalid;
    };
    const Grounding groundings[] = {
        {"flyable", 2, 0.9f, false}, {"one pilot", 1, 0.9f, true}, {"at the limit", 2, 0.2f, true},
        {"above the limit", 2, 0.21f, false}};
    for (const Grounding& g : groundings)
    {
        airplane->GetVariable<STDvector<uint32>>(PILOTIDLIST).resize(g.pilots, 1);
        airplane->GetVariable<float>(MAINTENANCECONDITION) = g.condition;
        tab->OnUpdate();
        EXPECT_EQ((Cell(52).m_uFlags & Tab::kInvalid) != 0, g.invalid) << g.what;
        EXPECT_EQ(Cell(152).m_uFlags & Tab::kInvalid, 0u) << g.what;
    }
}

TEST_P(ScheduleTabTest, APeriodicPlanRepeatsItsRouteFlightsAndMaintenances)
{
    // Today 02:00 a route flight, tomorrow 02:00 an order flight and 04:00 a maintenance.
    Add(1, "a", "b", 120, 60);
    Add(2, "b", "c", 1440 + 120, 60);
    Add(4, "", "", 1440 + 240, 60);
    struct Row
    {
        uint16 period;
        int16 week;
        std::set<int32> copies;
    };
    const Row rows[] = {
        {3, 0, Pairs({148, 292, 200})},
        {3, 1, Pairs({100, 244, 8, 152, 296})},
        {6, 0, Pairs({292})},
        {6, 1, Pairs({244, 8, 296})},
        {1, 0, Pairs({52, 100, 148, 196, 244, 292, 104, 152, 200, 248, 296})},
        {1, 1, Pairs({4, 52, 100, 148, 196, 244, 292})},
        {7, 0, {}},
        {7, 1, {}},
    };
    for (const Row& row : rows)
    {
        Period() = row.period;
        GoToWeek(row.week);
        EXPECT_EQ(PeriodicCopies(), row.copies) << "period " << row.period << " week " << row.week;
        // Copies are never order flights, never selected, and drop the lock and the delay.
        for (int32 cell : row.copies)
        {
            EXPECT_NE(Cell(cell).m_iType, 2);
            EXPECT_EQ(Cell(cell).m_uFlags & (Tab::kSelected | Tab::kLocked | Tab::kDelay | Tab::kInvalid), 0u);
        }
    }
    // Past weeks repeat nothing.
    Period() = 3;
    GoToWeek(-1);
    EXPECT_TRUE(PeriodicCopies().empty());
    // The selection marks the flight itself, not its copies.
    GoToWeek(0);
    tab->SelectFlight(int32(Plan().front()));
    EXPECT_TRUE(Cell(4).m_uFlags & Tab::kSelected);
    EXPECT_FALSE(Cell(148).m_uFlags & Tab::kSelected);
}

TEST_P(ScheduleTabTest, CoversFollowTheWeekThePeriodAndACarriedOrder)
{
    Add(1, "a", "b", 120, 60);
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
    struct Row
    {
        int16 week;
        uint16 period;
        int32 orderDaysLeft; // -1: nothing carried
        std::vector<bool> covers;
    };
    const std::vector<bool> none(7, false);
    const std::vector<bool> all(7, true);
    const std::vector<bool> fromThree = {false, false, false, true, true, true, true};
    const Row rows[] = {{0, 0, -1, none},     {-1, 0, -1, all},       {-2, 3, -1, all},  {0, 3, -1, fromThree},
                        {1, 3, -1, all},      {0, 0, 3, fromThree},   {1, 0, 3, all},    {0, 0, 0, none},
                        {1, 0, 0, all},       {4, 0, -1, none}};
    for (const Row& row : rows)
    {
        Period() = row.period;
        drag->m_bDragging = row.orderDaysLeft >= 0;
        drag->m_iType = FlightEntry_t::kOrderFlight;
        drag->m_uOrderDaysLeft = uint16(std::max(row.orderDaysLeft, 0));
        GoToWeek(row.week);
        const std::string what = "week " + std::to_string(row.week) + " period " + std::to_string(row.period) +
                                 " days " + std::to_string(row.orderDaysLeft);
        EXPECT_EQ(Covers(), row.covers) << what;
        // Clicks pass through the covers of past weeks.
        EXPECT_EQ(tab->m_Covers[0]->m_bAcceptsClicks, row.week >= 0) << what;
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(tab->m_SelectedBars[i]->IsVisible(), row.period != 0 && !row.covers[i]) << what;
    }
    drag->m_bDragging = false;
}

TEST_P(ScheduleTabTest, HeadersTimeBarAndNavigation)
{
    // The rows begin with today, a Thursday; the hours count from 00.
    tab->OnUpdate();
    EXPECT_EQ(guitest::Narrow(tab->m_DayHeaders[0]->GetText()), "Thursday");
    EXPECT_EQ(guitest::Narrow(tab->m_DayHeaders[6]->GetText()), "Wednesday");
    EXPECT_EQ(guitest::Narrow(tab->m_HourHeaders[0]->GetText()), "00");
    EXPECT_EQ(guitest::Narrow(tab->m_HourHeaders[23]->GetText()), "23");
    EXPECT_EQ(guitest::Narrow(tab->m_pCaption->GetText()), "Flight plan of Skylark");
    SetNow(4 * 1440 + 10);
    tab->OnUpdate();
    EXPECT_EQ(guitest::Narrow(tab->m_DayHeaders[0]->GetText()), "Friday");

    // The marker stands on the bar at the day's fraction, centred.
    for (int64 minute : {0, 1439})
    {
        SetNow(4 * 1440 + minute);
        tab->OnUpdate();
        const float fraction = float(minute) / 1440.0f;
        EXPECT_FLOAT_EQ(tab->m_pTimeBar->GetValue(), fraction);
        EXPECT_NEAR(tab->m_pTimeMarker->GetRelX(),
                    tab->m_pTimeBar->GetRelX() + tab->m_pTimeBar->GetRelWidth() * fraction -
                        tab->m_pTimeMarker->GetRelWidth() * 0.5f,
                    1e-5f);
        EXPECT_TRUE(tab->m_pTimeMarker->IsVisible());
    }

    // From two weeks back to four ahead, the buttons and marks following.
    // b: back, n: next, s: start, e: end.
    struct Step
    {
        char move;
        int16 week;
        bool back, next, end, bar;
    };
    const Step steps[] = {{'b', -1, true, true, false, false},  {'b', -2, false, true, false, false},
                          {'b', -2, false, true, false, false}, {'e', 4, true, false, true, false},
                          {'n', 4, true, false, true, false},   {'s', -2, false, true, false, false},
                          {'n', -1, true, true, false, false},  {'n', 0, true, true, false, true}};
    for (const Step& step : steps)
    {
        if (step.move == 'b')
            tab->OnBack();
        else if (step.move == 'n')
            tab->OnNext();
        else if (step.move == 's')
            tab->OnStart();
        else
            tab->OnEnd();
        EXPECT_EQ(tab->GetWeekOffset(), step.week);
        EXPECT_EQ(tab->m_pBackButton->IsVisible(), step.back) << step.week;
        EXPECT_EQ(tab->m_pNextButton->IsVisible(), step.next) << step.week;
        EXPECT_EQ(tab->m_pEndPicture->IsVisible(), step.end) << step.week;
        EXPECT_EQ(tab->m_pTimeMarker->IsVisible(), step.bar) << step.week;
        for (size_t j = 0; j < tab->m_WeekPictures.size(); ++j)
            EXPECT_EQ(tab->m_WeekPictures[j]->IsVisible(), int32(j) == step.week + 2);
    }
    // A week mark's button takes its week.
    ASSERT_EQ(tab->m_WeekButtons.size(), 7u);
    tab->m_WeekButtons[6]->FireEvent(gui::evtReleased);
    EXPECT_EQ(tab->GetWeekOffset(), 4);
    tab->OnWeekPressed(nullptr);
    EXPECT_EQ(tab->GetWeekOffset(), 4);
}

TEST_P(ScheduleTabTest, SelectingOpensTheFlightInfoOrTheMaintenanceWindow)
{
    const uint32 flight = Add(1, "a", "b", 900, 60);
    const uint32 maintenance = Add(4, "", "", 1000, 60);
    tab->OnUpdate();
    CallRecord::Take();
    tab->SelectFlight(int32(flight));
    EXPECT_EQ(CallRecord::Take(), Texts({"AirplaneWindows::ShowFlightInfo " + std::to_string(flight)}));
    // The second time changes nothing.
    tab->SelectFlight(int32(flight));
    EXPECT_TRUE(CallRecord::Take().empty());
    EXPECT_TRUE(tab->m_pDeleteButton->IsVisible());
    tab->SelectFlight(int32(maintenance));
    EXPECT_EQ(CallRecord::Take(), Texts({"AirplaneWindows::HideFlightInfo 0",
                                          "AirplaneWindows::ShowMaintenanceInfo " + std::to_string(maintenance)}));
    tab->SelectFlight(0);
    EXPECT_EQ(CallRecord::Take(), Texts({"AirplaneWindows::SetMaintenanceInfoFlight 0"}));
    EXPECT_FALSE(tab->m_pDeleteButton->IsVisible());
    // A number the plan lacks is kept but opens nothing.
    tab->SelectFlight(999);
    EXPECT_TRUE(CallRecord::Take().empty());
    EXPECT_EQ(tab->GetSelectedFlight(), 999);
    tab->SelectFlight(int32(flight));
    CallRecord::Take();
    tab->SelectFlight(0);
    EXPECT_EQ(CallRecord::Take(), Texts({"AirplaneWindows::SetFlightInfoFlight 0", "AirplaneWindows::RefreshFlightInfo 0"}));
    // Closing the tab closes both windows and stops its handlers.
    tab->SelectFlight(int32(flight));
    CallRecord::Take();
    tab->Close();
    EXPECT_EQ(CallRecord::Take(), Texts({"AirplaneWindows::SetFlightInfoFlight 0",
                                          "AirplaneWindows::RefreshFlightInfo 0", "AirplaneWindows::HideFlightInfo 0"}));
    EXPECT_EQ(tab->GetSelectedFlight(), 0);
    EXPECT_FALSE(tab->m_bHandlersRegistered);
}

TEST_P(ScheduleTabTest, TheFocusChoosesTheAirplane)
{
    // Another airplane of the airline, its flight under way.
    const GameObjectPtr other = AddAirlineTestObject(
        [](GameObject& o)
        {
            o.AddVariable<bool>("airplane", true);
            o.AddVariable<int32>("playernumber", 0);
            o.AddVariable<STDvector<uint32>>("flightentrylist", {});
            o.AddVariable<int32>("carriernumber", 0);
            o.AddVariable<String>("lastportname", "a");
        });
    const uint32 flight =
        FLIGHTPLANMANAGER()->AddFlight(airlinetest::FlightOf("a", "b", At(900), At(960), 1), other, 0);
    other->GetVariable<int32>(CARRIERNUMBER) = int32(flight);
    FOCUSSYSTEM()->m_uiFocusId = other->GetId();
    tab->Close();
    OpenTab();
    // Opening registers the second's refresh and the Delete key, and selects the flight under way.
    const auto* update = Handler("GuiAirplaneinfoSchedule::OnUpdate");
    const auto* key = Handler("GuiAirplaneinfoSchedule::OnDeleteSelected");
    ASSERT_TRUE(update && key);
    EXPECT_EQ(update->interval, 50);
    EXPECT_EQ(key->key, 46);
    EXPECT_EQ(key->type, int32(evtKeyPress));
    EXPECT_EQ(tab->GetAirplane(), other);
    EXPECT_EQ(tab->GetSelectedFlight(), int32(flight));
    EXPECT_TRUE(tab->m_Entries[30]->IsVisible());
    EXPECT_TRUE(Cell(30).m_uFlags & Tab::kSelected);

    // Another object leaves the tab as it is; no object empties the grid.
    const GameObjectPtr port = AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("port", true); });
    FOCUSSYSTEM()->m_uiFocusId = port->GetId();
    tab->RefreshAirplane();
    EXPECT_EQ(tab->GetAirplane(), other);
    EXPECT_TRUE(tab->m_Entries[30]->IsVisible());
    FOCUSSYSTEM()->m_uiFocusId = 0;
    tab->RefreshAirplane();
    EXPECT_FALSE(tab->m_Entries[30]->IsVisible());
    EXPECT_EQ(Cell(30).m_uFlightNumber, 0u);
}

TEST_P(ScheduleTabTest, ALayoutOfFewerCellsShowsOnlyThose)
{
    // Rows and columns cut to 3 x 2, and the day covers to 4: the tab builds, shows the cells
    // it has and never writes past them.
    std::string layout = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menu/airplaneinfo_schedule.txt");
    std::string narrow;
    for (size_t i = 2; i + 1 < layout.size(); i += 2)
        narrow += layout[i];
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = narrow.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        narrow.replace(at, from.size(), to);
    };
    replace("|48|7|", "|3|2|");
    replace("overlaybar|0.0703125|0.59375|0.5625|0.03125|1|7|", "overlaybar|0.0703125|0.59375|0.5625|0.03125|1|4|");
    tab->Close();
    GuiAirplaneinfoSchedule::Instance()->Destroy();
    Table("airplaneinfo_schedule", narrow);
    tab = GUIAIRPLANEINFOSCHEDULE();
    ASSERT_TRUE(tab->LoadGuiLayer(false));
    OpenTab();
    Add(1, "a", "b", 0, 6 * 60);
    Add(1, "b", "c", 1440 + 60, 60);
    tab->OnUpdate();
    EXPECT_NE(tab->m_Entries[2], nullptr);
    EXPECT_EQ(tab->m_Entries[3], nullptr);
    EXPECT_EQ(tab->m_Entries[Tab::kCells - 1], nullptr);
    EXPECT_TRUE(tab->m_Entries[2]->IsVisible());
    EXPECT_TRUE(tab->m_Entries[50]->IsVisible());
    EXPECT_EQ(tab->m_Covers.size(), 4u);
    // A drop needs the grid's last cell to measure it: refused.
    EXPECT_FALSE(tab->DropFlightAt(80, 390, airlinetest::FlightOf("a", "b", At(900), At(960), 1)));
}

INSTANTIATE_TEST_SUITE_P(TicksPerMinute, ScheduleTabTest, testing::Values(int64(1), int64(100)));
} // namespace
} // namespace scheduletest
