// The airport windows' sample layouts truncated and byte-changed: each window is built from
// the damaged copy, or stays unbuilt, and opens on an airport, refreshes, switches its page
// and closes without harm either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AirportWindowsFixture.h"
#include "base/gui/Radiobutton.h"
#include "base/utils/EventData.h"
#include "game/objectwindows/GuiAirportInfo.h"
#include "game/objectwindows/GuiAirportList.h"
#include "game/objectwindows/GuiAirportPieMenu.h"

namespace
{
using namespace airporttest;

struct SweptLayout
{
    const char* layout;
    // Builds, opens and uses the window on the damaged layout; whether it was built.
    std::function<bool()> use;
};

class AirportLayoutSweepTest : public AirportWindowsFixture
{
protected:
    void SetUp() override
    {
        AirportWindowsFixture::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(PORT);
        AddPort(1, "bkk", "asia", "thailand");
        AddPort(2, "fra", "europe", "germany");
        Focus(101);
    }
    bool UseLabel()
    {
        GuiAirportPieMenu* menu = GUIAIRPORTPIEMENU();
        menu->LoadGuiLayer(true);
        menu->Open();
        menu->Update(EventData());
        menu->Close();
        const bool built = menu->m_bInitialised;
        menu->Destroy();
        return built;
    }
    bool UseList()
    {
        GUIAIRPORTINFO()->LoadGuiLayer(true);
        GuiAirportList* list = GUIAIRPORTLIST();
        list->LoadGuiLayer(true);
        list->Open();
        Tick(30);
        list->UpdateValues(EventData());
        list->OnHomeClicked();
        list->SelectAirportOfObject(102);
        list->Close();
        Tick(30);
        const bool built = list->m_bInitialised;
        list->Destroy();
        GUIAIRPORTINFO()->Destroy();
        return built;
    }
    bool UseInfo()
    {
        GuiAirportInfo* info = GUIAIRPORTINFO();
        AirportData_t airport;
        airport.name = u"bkk";
        info->SetAirport(airport);
        info->LoadGuiLayer(false);
        info->Open();
        Tick(30);
        info->OnTabChanged(info->m_pDescriptionTab);
        info->OnTabChanged(info->m_pInfoTab);
        info->Close();
        Tick(30);
        const bool built = info->m_bInitialised;
        info->Destroy();
        return built;
    }
};

TEST_F(AirportLayoutSweepTest, DamagedLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    const std::vector<SweptLayout> layouts = {
        {"piemenu", [&] { return UseLabel(); }},
        {"airportlist", [&] { return UseList(); }},
        // The rows' layout: the list builds, its rows may not.
        {"airportlistentry", [&] { return UseList(); }},
        {"airportinfo", [&] { return UseInfo(); }},
    };
    for (const SweptLayout& swept : layouts)
    {
        SCOPED_TRACE(swept.layout);
        SweepSampleLayout(swept.layout, 1380, swept.use);
        SampleLayout(swept.layout);
    }
}
} // namespace
