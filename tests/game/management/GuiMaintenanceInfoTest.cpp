// The maintenance info window on the sample layout at 1 and 100 ticks a game minute: its
// cost, duration and condition rows, the half-hour steps and their bounds, a locked
// maintenance that keeps its times, and a flight that is no maintenance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlightWindowsFixture.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/management/GuiFlightInfo.h"
#include "game/management/GuiMaintenanceInfo.h"

namespace
{
using namespace managementtest;

// Drives the maintenance window with flights written straight into the flight plan and compares
// the visibility and text of its three rows with what the plan and the airplane's variables imply.
// Row 0 holds the cost, row 1 the duration with its step buttons, and row 2 the expected
// condition. A test opens the window through Opened, reads a row through Value and presses a
// button through Step. A step and SetFlight show their effect at once, whereas a change made
// directly to a flight or an airplane shows after Refresh.
class GuiMaintenanceInfoTest : public FlightWindowsFixture
{
protected:
    // The flight is set last, on a window that is already open, because SetFlight closes the
    // window again when the flight is no maintenance.
    GuiMaintenanceInfo* Opened(uint32 flight)
    {
        GuiMaintenanceInfo* window = GUIMAINTENANCEINFO();
        window->LoadGuiLayer(true);
        window->Open();
        window->SetFlight(flight);
        return window;
    }
    static std::string Value(const GuiMaintenanceInfo* window, size_t row)
    {
        // Rows are indexed without a check, so the row must exist. An invisible value reads as
        // "hidden", which lets one string comparison cover both visibility and text.
        const GuiMaintenanceInfo::MaintenanceRow& r = window->GetRows()[row];
        return r.value->IsVisible() ? Text8(r.value->GetText()) : "hidden";
    }
    static void Step(GuiMaintenanceInfo* window, bool increase)
    {
        // The handler is called directly instead of clicking. It tells the direction, and the row,
        // from the button pointer alone.
        const GuiMaintenanceInfo::MaintenanceRow& row = window->GetRows()[1];
        window->OnStepButton(increase ? row.increaseButton : row.decreaseButton);
    }
};

// The values are game ticks per minute. The expected texts are the same for both, so a duration or
// cost that mixed up ticks and minutes would fail at 100.
INSTANTIATE_TEST_SUITE_P(TicksPerMinute, GuiMaintenanceInfoTest, testing::Values(int64(1), int64(100)));

TEST_P(GuiMaintenanceInfoTest, StepsMoveTheEndByHalfHoursWithinTheirBounds)
{
    struct Case
    {
        const char* what;
        int64 length; // minutes
        int64 nextDeparture; // minutes after the maintenance's start; 0: the plan's last
        std::vector<bool> steps; // true: increase
        std::vector<std::string> durations;
    };
    // The cases pin the limits. 60 - 30 gives 30, and the second step stops there. At the top the
    // length before the step decides: 210 becomes 240 and stays, while 230 is still below 240 and
    // may go to 260, where the next step is refused. In the last case the following flight leaves
    // 120 minutes after the start, so 60 grows to 90 and 120 and no further.
    const Case cases[] = {
        {"60 shortened twice", 60, 0, {false, false}, {"30", "30"}},
        {"210 lengthened twice", 210, 0, {true, true}, {"240", "240"}},
        {"230 lengthened twice", 230, 0, {true, true}, {"260", "260"}},
        {"60 minutes before the next flight", 60, 120, {true, true, true}, {"90", "120", "120"}},
    };
    for (const Case& c : cases)
    {
        // The airplane's own list must name the flights that are planned below, hence flight 2 is
        // listed only when there is a next departure.
        const GameObjectPtr airplane = Airplane(c.nextDeparture ? std::vector<uint32>{1, 2} : std::vector<uint32>{1});
        Flight(1, airplane, FlightEntry_t::kMaintenanceFlight, 600, 600 + c.length);
        if (c.nextDeparture)
            Flight(2, airplane, FlightEntry_t::kRouteFlight, 600 + c.nextDeparture, 900 + c.nextDeparture);
        GuiMaintenanceInfo* window = Opened(1);
        ASSERT_TRUE(window->m_bInitialised);
        // Fatal on purpose, since the lines below index the rows without a check.
        ASSERT_EQ(window->GetRows().size(), 3u);
        EXPECT_EQ(Value(window, 1), std::to_string(c.length)) << c.what;
        EXPECT_TRUE(window->GetRows()[1].increaseButton->IsVisible()) << c.what;
        std::vector<std::string> durations;
        for (bool increase : c.steps)
        {
            Step(window, increase);
            // Recorded after every step, so a refused step shows up as a repeated value.
            durations.push_back(Value(window, 1));
        }
        EXPECT_EQ(durations, c.durations) << c.what;
        // The other rows' buttons change nothing.
        window->OnStepButton(window->GetRows()[0].increaseButton);
        // A null button belongs to no row and has to be ignored in the same way.
        window->OnStepButton(nullptr);
        EXPECT_EQ(Value(window, 1), c.durations.back()) << c.what;
        window->Close();
        // Each case uses flight numbers 1 and 2 again, so airplanes and plan are emptied in
        // between, after the window that shows them was closed.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        FLIGHTPLANMANAGER()->Clear();
    }
}

TEST_P(GuiMaintenanceInfoTest, ALockedMaintenanceKeepsItsTimes)
{
    const GameObjectPtr airplane = Airplane({1});
    FlightEntry_t* flight = Flight(1, airplane, FlightEntry_t::kMaintenanceFlight, 600, 720);
    GuiMaintenanceInfo* window = Opened(1);
    // Locked since the last refresh: the buttons still show, the step changes nothing.
    flight->m_bLocked = true;
    // The step has to look at the flight's lock itself, because the buttons are hidden only by the
    // next refresh.
    Step(window, true);
    Step(window, false);
    EXPECT_EQ(flight->m_iArrival, Minutes(720));
    window->Refresh();
    EXPECT_FALSE(window->GetRows()[1].increaseButton->IsVisible());
    EXPECT_FALSE(window->GetRows()[1].decreaseButton->IsVisible());
    EXPECT_EQ(Value(window, 1), "120");
}

TEST_P(GuiMaintenanceInfoTest, TheCostIsThePriceOfTheConditionRestored)
{
    struct Case
    {
        float speed;
        int32 costs;
        int64 length;
        std::string cost;
    };
    // The cost is speed times hours in percentage points, times the price of a point. 0.25 over 2
    // hours restores 50 points, and 50 * 1000 = 50,000. 0.25 over 1.5 hours restores 37.5 points,
    // and 37.5 * 333 = 12,487.5, which is rounded to 12,488. No speed restores nothing and costs
    // 0.
    const Case cases[] = {{0.25f, 1000, 120, "50,000"}, {0.25f, 333, 90, "12,488"}, {0.0f, 1000, 120, "0"}};
    const GameObjectPtr airplane = Airplane({1});
    FlightEntry_t* flight = Flight(1, airplane, FlightEntry_t::kMaintenanceFlight, 600, 720);
    GuiMaintenanceInfo* window = Opened(1);
    for (const Case& c : cases)
    {
        airplane->AddVariable<float>("maintenancespeed", c.speed);
        airplane->AddVariable<int32>("maintenancecosts", c.costs);
        // From the second case on the variables already exist, so the values are also assigned
        // through their keys and do not depend on what adding a name twice does.
        airplane->GetVariable<float>(MAINTENANCESPEED) = c.speed;
        airplane->GetVariable<int32>(MAINTENANCECOSTS) = c.costs;
        flight->m_iArrival = Minutes(600 + c.length);
        window->Refresh();
        EXPECT_EQ(Value(window, 0), c.cost) << c.speed << " " << c.costs;
        EXPECT_EQ(Text8(window->GetRows()[0].text->GetText()), "Costs");
    }
    // Without its airplane the maintenance costs nothing and shows no condition.
    flight->m_uPlaneInstanceId = 0;
    window->Refresh();
    EXPECT_EQ(Value(window, 0), "0");
    EXPECT_EQ(Value(window, 2), "hidden");
}

TEST_P(GuiMaintenanceInfoTest, TheExpectedConditionRow)
{
    struct Case
    {
        float condition;
        std::string value;
        bool red;
        float bar;
    };
    // The text is rounded to whole percent while the bar keeps the exact value: 0.456 reads "46 %"
    // but fills 0.456. Red starts strictly below one half, so 0.5 itself is not red.
    const Case cases[] = {{0.456f, "46 %", true, 0.456f}, {0.5f, "50 %", false, 0.5f}, {0.0f, "0 %", true, 0.0f}};
    // No gain: the condition after the maintenance is the airplane's.
    const GameObjectPtr airplane = Airplane({1});
    airplane->AddVariable<float>("maintenancespeed", 0.0f);
    Flight(1, airplane, FlightEntry_t::kMaintenanceFlight, 600, 720);
    GuiMaintenanceInfo* window = Opened(1);
    // Held by reference across the refreshes below, which works only as long as Refresh refills
    // the rows in place and does not rebuild them.
    const GuiMaintenanceInfo::MaintenanceRow& row = window->GetRows()[2];
    for (const Case& c : cases)
    {
        airplane->GetVariable<float>(MAINTENANCECONDITION) = c.condition;
        window->Refresh();
        EXPECT_EQ(Value(window, 2), c.value);
        EXPECT_EQ(Text8(row.text->GetText()), "<expectedmaintenancecondition>");
        EXPECT_TRUE(row.bar->IsVisible());
        EXPECT_FLOAT_EQ(row.bar->GetValue(), c.bar);
        // The second bar is what shows the red state.
        EXPECT_EQ(row.bar->GetSecondBar()->IsVisible(), c.red) << c.value;
    }
    // Out of the airplane's plan: no prediction, no line.
    airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
    // The flight entry still exists in the plan manager. Its absence from the airplane's list
    // alone takes away the prediction.
    window->Refresh();
    EXPECT_EQ(Value(window, 2), "hidden");
    EXPECT_FALSE(row.bar->IsVisible());
}

TEST_P(GuiMaintenanceInfoTest, AFlightThatIsNoMaintenanceClosesTheWindow)
{
    const GameObjectPtr airplane = Airplane({1, 2});
    Flight(1, airplane, FlightEntry_t::kMaintenanceFlight, 600, 720);
    Flight(2, airplane, FlightEntry_t::kRouteFlight, 800, 900);
    GuiMaintenanceInfo* window = Opened(1);
    EXPECT_TRUE(window->IsUpdateRegistered());
    ASSERT_NE(Handler(GuiMaintenanceInfo::kUpdateHandler), nullptr);
    EXPECT_EQ(Handler(GuiMaintenanceInfo::kUpdateHandler)->interval, 250u);
    // Opening takes several ticks and none has passed here, so both the opening and the open state
    // count as shown.
    EXPECT_TRUE(window->IsOpening() || window->IsOpen());
    // Gone from the plan: every row hidden, the window stays.
    window->SetFlight(7);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Value(window, i), "hidden") << i;
    EXPECT_TRUE(window->IsOpening() || window->IsOpen());
    // Unlike the unknown number 7, flight 2 exists and is of another type, and that is what closes
    // the window and ends its updates.
    window->SetFlight(2);
    EXPECT_FALSE(window->IsOpening() || window->IsOpen());
    EXPECT_FALSE(window->IsUpdateRegistered());
    // Opening it closes the flight info window, which shares its place.
    GuiFlightInfo* info = GUIFLIGHTINFO();
    info->LoadGuiLayer(true);
    info->Open();
    // Registers the flight info window under its name so that it can be found when the maintenance
    // window opens, which has to be arranged before that call.
    RegisterWindowAccessor("GuiFlightInfo", [] { return static_cast<GuiAppContainer*>(GUIFLIGHTINFO()); });
    // Here the flight is set before opening, so that the window does not come up with the route
    // flight that closed it.
    window->SetFlight(1);
    window->Open();
    EXPECT_FALSE(info->IsOpening() || info->IsOpen());
}
} // namespace
