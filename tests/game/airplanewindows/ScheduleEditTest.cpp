// The week plan's changes at 1 and 100 ticks a game minute: where a dropped flight lands on
// the grid, appending behind the plan, deleting under the scripted box (Yes, No, closed),
// clearing up to a locked flight, duplicating a route flight, and the periodic plan's toggle
// and period steps.
#include <algorithm>

#include "ScheduleFixture.h"

namespace scheduletest
{
namespace
{
class ScheduleEditTest : public ScheduleFixture
{
protected:
    void ClearPlan()
    {
        while (!Plan().empty())
            ASSERT_TRUE(FLIGHTPLANMANAGER()->RemoveFlight(airplane, Plan().back(), true, true));
        tab->OnStart();
        while (tab->GetWeekOffset() < 0)
            tab->OnNext();
    }
    void GoToWeek(int16 offset)
    {
        tab->OnStart();
        while (tab->GetWeekOffset() < offset)
            tab->OnNext();
    }
};

TEST_P(ScheduleEditTest, ADropLandsOnTheCellUnderItsLeftEdge)
{
    // Now 12:10: nothing may leave before 14:10, on the half hour 14:30 (minute 870). The grid
    // lies at (72, 456), cells 12 x 24 pixels.
    SetNow(3 * 1440 + 12 * 60 + 10);
    struct Row
    {
        const char* what;
        int16 week;
        int32 x, y;
        int64 length;
        int64 departure; // minutes from today's start, -1: refused
    };
    const Row rows[] = {
        {"inside, row 2 column 10", 0, 192, 504, 60, 2 * 1440 + 5 * 60},
        {"half a cell right of a cell's edge", 0, 197, 515, 60, 2 * 1440 + 5 * 60},
        {"today at 00:00", 0, 72, 456, 60, 870},
        {"left of the grid on row 3", 0, 62, 528, 60, 2 * 1440 + 23 * 60 + 30},
        {"left of the grid on row 0", 0, 62, 456, 60, -1},
        {"within half a cell right of the grid", 0, 650, 456, 60, 23 * 60 + 30},
        {"beyond half a cell right of the grid", 0, 655, 456, 60, -1},
        {"below the grid", 0, 192, 637, 60, -1},
        {"a past week", -1, 192, 504, 60, 870},
        {"next week", 1, 192, 504, 60, 7 * 1440 + 2 * 1440 + 5 * 60},
        {"beyond the 35-day horizon", 4, 636, 600, 60, -1},
        {"a flight of no length", 0, 192, 504, 0, 2 * 1440 + 5 * 60},
    };
    for (const Row& row : rows)
    {
        ClearPlan();
        GoToWeek(row.week);
        const FlightEntry_t flight = airlinetest::FlightOf("a", "b", At(0), At(row.length), 1);
        const bool placed = tab->DropFlightAt(row.x, row.y, flight);
        EXPECT_EQ(placed, row.departure >= 0) << row.what;
        const Texts expected =
            row.departure < 0 ? Texts{}
                              : Texts{"1 a->b " + std::to_string(row.departure) + "-" +
                                      std::to_string(row.departure + row.length)};
        EXPECT_EQ(Flights(), expected) << row.what;
    }
    // A periodic plan takes no drop.
    ClearPlan();
    Period() = 1;
    EXPECT_FALSE(tab->DropFlightAt(192, 504, airlinetest::FlightOf("a", "b", At(0), At(60), 1)));
    EXPECT_TRUE(Flights().empty());
}

TEST_P(ScheduleEditTest, AnAppendedFlightLeavesBehindThePlan)
{
    // Now 12:00: the earliest departure is 14:00.
    FlightEntry_t first = airlinetest::FlightOf("a", "b", At(0), At(60), 1);
    EXPECT_TRUE(tab->AppendFlight(first));
    EXPECT_TRUE(tab->AppendFlight(airlinetest::FlightOf("b", "c", At(0), At(45), 1)));
    // One leaving later than the plan's end keeps its time.
    EXPECT_TRUE(tab->AppendFlight(airlinetest::FlightOf("c", "d", At(1500), At(1560), 1)));
    EXPECT_EQ(Flights(), Texts({"1 a->b 840-900", "1 b->c 900-945", "1 c->d 1500-1560"}));
    tab->Close();
    EXPECT_FALSE(tab->AppendFlight(first));
}

TEST_P(ScheduleEditTest, DeletingABookedFlightTakesYes)
{
    struct Row
    {
        int32 answer;
        bool gone;
    };
    for (const Row& row : {Row{3, true}, Row{4, false}, Row{11, false}})
    {
        ClearPlan();
        const uint32 number = Add(1, "a", "b", 900, 60);
        Entry(number)->m_iBookedSeats = 12;
        tab->OnUpdate();
        tab->SelectFlight(int32(number));
        boxes_.clear();
        AnswerNextBox(row.answer);
        // The Delete key while the tab is shown: the selected flight's, so no handler below the
        // window's (the developer's Delete of the selected airplane) sees it.
        EXPECT_TRUE(RunHandler("GuiAirplaneinfoSchedule::OnDeleteSelected")) << row.answer;
        EXPECT_EQ(boxes_, Texts({"Delete a booked flight"})) << row.answer;
        EXPECT_EQ(Entry(number) == nullptr, row.gone) << row.answer;
        EXPECT_EQ(tab->GetSelectedFlight(), row.gone ? 0 : int32(number)) << row.answer;
    }
    tab->SelectFlight(0);
    EXPECT_FALSE(RunHandler("GuiAirplaneinfoSchedule::OnDeleteSelected")) << "without a selected flight the key is not the window's";
    // A locked flight says so and stays; an unbooked one goes without a question.
    ClearPlan();
    const uint32 locked = Add(1, "a", "b", 900, 60);
    const uint32 free = Add(1, "b", "a", 1000, 60);
    Entry(locked)->m_bLocked = true;
    tab->OnUpdate();
    tab->SelectFlight(int32(locked));
    boxes_.clear();
    AnswerNextBox(0);
    tab->OnDeleteSelected();
    EXPECT_EQ(boxes_, Texts({"Flight locked"}));
    EXPECT_NE(Entry(locked), nullptr);
    tab->SelectFlight(int32(free));
    tab->m_pDeleteButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Entry(free), nullptr);
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST_P(ScheduleEditTest, ClearingStopsAtALockedFlight)
{
    Add(1, "a", "b", 900, 60);
    const uint32 locked = Add(1, "b", "c", 1000, 60);
    Add(1, "c", "d", 1100, 60);
    Add(1, "d", "a", 1200, 60);
    Entry(locked)->m_bLocked = true;
    tab->OnUpdate();
    EXPECT_TRUE(tab->m_pCleanButton->IsVisible());
    tab->m_pCleanButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Flights(), Texts({"1 a->b 900-960", "1 b->c 1000-1060"}));
    Entry(locked)->m_bLocked = false;
    tab->OnCleanSchedule();
    EXPECT_TRUE(Flights().empty());
    EXPECT_FALSE(tab->m_pCleanButton->IsVisible());
}

TEST_P(ScheduleEditTest, FillDuplicatesOnlyARouteFlight)
{
    const uint32 route = Add(1, "a", "b", 900, 60);
    const uint32 order = Add(2, "b", "a", 1000, 60);
    tab->OnUpdate();
    tab->SelectFlight(int32(order));
    tab->OnFill();
    EXPECT_EQ(Plan().size(), 2u);
    tab->SelectFlight(int32(route));
    tab->m_pFillButton->FireEvent(gui::evtClicked);
    // The copy goes where it fits, with the transfers its ports need.
    STDvector<FlightEntry_t> flights;
    FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, 0);
    const auto routes = std::count_if(flights.begin(), flights.end(), [](const FlightEntry_t& f) {
        return f.m_iType == 1 && f.m_sStartPort == "a" && f.m_sTargetPort == "b";
    });
    EXPECT_EQ(routes, 2);
    // A periodic plan is not changed.
    Period() = 2;
    const size_t before = Plan().size();
    tab->OnFill();
    tab->OnCleanSchedule();
    EXPECT_EQ(Plan().size(), before);
}

TEST_P(ScheduleEditTest, ThePeriodicToggleAndItsSteps)
{
    // An empty plan repeats daily; one ending tomorrow every two days; one reaching 8 days
    // ahead stays ordinary; a periodic plan becomes ordinary.
    tab->OnPeriodicToggled();
    EXPECT_EQ(Period(), 1);
    tab->OnPeriodicToggled();
    EXPECT_EQ(Period(), 0);
    Add(1, "a", "b", 1440 + 120, 60);
    tab->OnPeriodicToggled();
    EXPECT_EQ(Period(), 2);
    Period() = 0;
    Add(1, "b", "a", 7 * 1440 + 120, 60);
    tab->OnPeriodicToggled();
    EXPECT_EQ(Period(), 0);

    // Period 4 over a plan of 3 days: down to 3 and no further; up to 7.
    ClearPlan();
    Add(1, "a", "b", 2 * 1440 + 120, 60);
    Period() = 4;
    tab->OnUpdate();
    EXPECT_TRUE(tab->m_pIncreaseButton->IsEnabled());
    EXPECT_EQ(guitest::Narrow(tab->m_pValueText->GetText()), "4");
    tab->m_pDecreaseButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Period(), 3);
    tab->OnPeriodStep(tab->m_pDecreaseButton);
    EXPECT_EQ(Period(), 3);
    for (int i = 0; i < 6; ++i)
        tab->OnPeriodStep(tab->m_pIncreaseButton);
    EXPECT_EQ(Period(), 7);
    // A saved period past a week steps from a week.
    Period() = 65535;
    tab->OnPeriodStep(tab->m_pIncreaseButton);
    EXPECT_EQ(Period(), 7);
    Period() = 65535;
    tab->OnUpdate();
    EXPECT_EQ(guitest::Narrow(tab->m_pValueText->GetText()), "65535");
    // An ordinary plan's steps do nothing.
    Period() = 0;
    tab->OnPeriodStep(tab->m_pIncreaseButton);
    EXPECT_EQ(Period(), 0);
    tab->OnUpdate();
    EXPECT_FALSE(tab->m_pIncreaseButton->IsEnabled());
    EXPECT_TRUE(tab->m_pValueText->GetText().empty());
}

INSTANTIATE_TEST_SUITE_P(TicksPerMinute, ScheduleEditTest, testing::Values(int64(1), int64(100)));
} // namespace
} // namespace scheduletest
