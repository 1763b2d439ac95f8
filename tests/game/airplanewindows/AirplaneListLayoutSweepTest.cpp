// The airplane list's sample layouts truncated and byte-changed: the list is built from the
// damaged copy, or stays unbuilt, and opens on the player's airplanes, switches its modes, sorts,
// refreshes and closes without harm either way.
#include <gtest/gtest.h>

#include "AirplaneListFixture.h"
#include "base/gui/Radiobutton.h"
#include "base/utils/EventData.h"

namespace
{
using namespace airplanewindowstest;

class AirplaneListLayoutSweepTest : public AirplaneListFixture
{
protected:
    bool UseList()
    {
        GuiAirplaneList* airplanes = GUIAIRPLANELIST();
        airplanes->LoadGuiLayer(true);
        airplanes->Open();
        Tick(30);
        for (uint32 mode : {1u, 2u, 0u})
            airplanes->SetState(mode);
        airplanes->OnSortToggle(airplanes->m_pDecayButton);
        airplanes->UpdateValues(EventData());
        if (!airplanes->GetEntries().empty())
            airplanes->OnEntryDoubleClicked(airplanes->GetEntries().front());
        airplanes->OnAirplaneObjectSelected(1, 1, false);
        airplanes->Close();
        Tick(30);
        const bool built = airplanes->m_bInitialised;
        airplanes->Destroy();
        return built;
    }
};

TEST_F(AirplaneListLayoutSweepTest, DamagedLayoutsBuildTheListOrLeaveItUnbuilt)
{
    Airplane(1, u"Alpha", 1);
    Airplane(2, u"Bravo", 1);
    rooms.state = "worldmap";
    list->Destroy();
    // The rows' layout: the list builds, its rows may not.
    for (const char* layout : {"airplanelist", "airplanelistentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1418, [&] { return UseList(); });
        SampleLayout(layout);
    }
}
} // namespace
