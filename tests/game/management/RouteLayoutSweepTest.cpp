// The route windows' sample layouts truncated and byte-changed: the list and the route info
// are built from the damaged copy, or stay unbuilt, and open, switch type, select, refresh,
// price and close without harm either way.
#include "RouteFixture.h"

#include "base/gui/Radiobutton.h"
#include "base/utils/EventData.h"

namespace routetest
{
namespace
{
class RouteLayoutSweepTest : public RouteFixture
{
protected:
    bool UseWindows()
    {
        GuiRentedRouteList* routes = GUIRENTEDROUTELIST();
        GuiRouteInfo* details = GUIROUTEINFO();
        routes->LoadGuiLayer(false);
        details->LoadGuiLayer(false);
        routes->Open();
        Tick(30);
        for (uint32 type : {0u, 1u})
        {
            routes->SetState(type);
            routes->UpdateValues(EventData());
            if (!routes->GetEntries().empty())
                routes->OnEntryPressed(routes->GetEntries().front());
            details->OnTabToggle(details->m_pPricing);
            details->ChangeTicketPrice(0, true);
            details->Refresh();
        }
        routes->Close();
        Tick(30);
        const bool built = routes->m_bInitialised && details->m_bInitialised;
        routes->Destroy();
        details->Destroy();
        return built;
    }
};

TEST_F(RouteLayoutSweepTest, DamagedLayoutsBuildTheWindowsOrLeaveThemUnbuilt)
{
    ASSERT_TRUE(Rent(0, "bkk", "sin"));
    list->Destroy();
    info->Destroy();
    // The route info's layout is left out: the loader reads a vector count of "-1" as 65,535
    // copies, and one damaged copy of its ten-row vectors takes seconds to build.
    for (const char* layout : {"routelist", "routelistentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1420, [&] { return UseWindows(); });
        WriteRaw(
            "init/menu/" + std::string(layout) + ".txt",
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
    }
}
} // namespace
} // namespace routetest
