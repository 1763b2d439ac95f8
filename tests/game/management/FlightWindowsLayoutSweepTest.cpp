// Damaged copies of the flight and maintenance info windows' sample layouts (rows, vectors and
// placeholders cut or changed): each window builds or refuses, and a built one shows a flight in
// cruise with its events, both pages and the steps without reading past its rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FlightWindowsFixture.h"
#include "base/gui/Button.h"
#include "base/gui/Radiobutton.h"
#include "game/management/GuiFlightInfo.h"
#include "game/management/GuiMaintenanceInfo.h"

namespace
{
using namespace managementtest;

class FlightWindowsLayoutSweepTest : public FlightWindowsFixture
{
protected:
    // Cuts and byte changes of the sample layout, each written and indexed in turn for use(),
    // which answers whether its window was built. Inserted texts are left out: one that makes
    // a vector 65535 copies long costs the GUI library seconds to tear down (its buttons leave
    // the manager one search at a time), whichever window it is.
    void SweepCutsAndBytes(const std::string& layout, std::uint32_t seed, const std::function<bool()>& use)
    {
        const std::string source =
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt");
        ASSERT_FALSE(source.empty());
        testsupport::DamagePlanOptions options;
        options.seed = seed;
        options.budget = testsupport::SweepBudget(80);
        size_t built = 0;
        size_t cases = 0;
        testsupport::RunDamageSweep(std::vector<std::uint8_t>(source.begin(), source.end()), options,
                                    [&](const testsupport::DamageCase&, const std::vector<std::uint8_t>& damaged) {
                                        WriteRaw("init/menu/" + layout + ".txt",
                                                 std::string(damaged.begin(), damaged.end()));
                                        IndexMenus();
                                        built += use();
                                        ++cases;
                                    });
        EXPECT_GT(cases, 10u);
        EXPECT_GT(built, 0u);
    }
};

INSTANTIATE_TEST_SUITE_P(TicksPerMinute, FlightWindowsLayoutSweepTest, testing::Values(int64(100)));

TEST_P(FlightWindowsLayoutSweepTest, DamagedLayoutsBuildOrRefuseAndNeverReadPastTheirRows)
{
    const GameObjectPtr airplane = Airplane({1, 2});
    FlightEntry_t* flight = Flight(1, airplane, FlightEntry_t::kOrderFlight, 100, 300);
    flight->m_bLocked = true;
    flight->m_AirportEvents = {"fog"};
    flight->m_FlightEvents = {"enginefailure", "tampering"};
    Flight(2, airplane, FlightEntry_t::kMaintenanceFlight, 300, 420);
    airplane->GetVariable<int32>(SCHEDULESTATE) = 4;
    airplane->GetVariable<int32>(CARRIERNUMBER) = 1;
    Now(200);
    SweepCutsAndBytes("flightinfo", 0xF1A6u, [&] {
        GuiFlightInfo* window = GUIFLIGHTINFO();
        const bool built = window->LoadGuiLayer(false) && window->m_bInitialised;
        if (built)
        {
            window->Open();
            window->SetFlight(1);
            window->OnPageToggle(window->GetStatisticToggle());
            window->UpdateFlight();
            window->SetFlight(2);
            window->OnQuitFlightClicked();
        }
        window->Destroy();
        return built;
    });
    SweepCutsAndBytes("maintenanceinfo", 0x3A17u, [&] {
        GuiMaintenanceInfo* window = GUIMAINTENANCEINFO();
        const bool built = window->LoadGuiLayer(false) && window->m_bInitialised;
        if (built)
        {
            window->Open();
            window->SetFlight(2);
            for (const GuiMaintenanceInfo::MaintenanceRow& row : window->GetRows())
            {
                window->OnStepButton(row.increaseButton);
                window->OnStepButton(row.decreaseButton);
                window->OnSwitchButton(row.enableButton);
            }
        }
        window->Destroy();
        return built;
    });
}
} // namespace
