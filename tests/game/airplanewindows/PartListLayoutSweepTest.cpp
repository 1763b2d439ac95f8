// The part lists' and the cabin part panel's sample layouts truncated and byte-changed: each
// window is built from the damaged copy or stays unbuilt, and opens, lists, takes a press,
// buys or reverts and closes without harm either way; nothing is fitted for free.
#include <gtest/gtest.h>

#include "PartListFixture.h"

namespace
{
class PartListLayoutSweepTest : public partlisttest::PartListFixture
{
protected:
    void WriteSample(const std::string& layout)
    {
        WriteRaw("init/menu/" + layout + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
        IndexMenus();
    }
    bool UseCabinList()
    {
        GuiCabinPartList* list = OpenCabinList(SeatRow());
        if (!list->m_Entries.empty())
            list->OnEntryPressed(list->m_Entries.front());
        GUICABINPARTINFO()->OnUpdateEvent(EventData());
        list->SetKindMode(false);
        list->Close();
        Tick(30);
        const bool built = list->m_bInitialised && GUICABINPARTINFO()->m_bInitialised;
        // What was fitted and not bought went again on closing.
        EXPECT_EQ(Fitted(), "galley_economy seat_economy");
        list->Destroy();
        GUICABINPARTINFO()->Destroy();
        return built;
    }
    bool UseAirplaneList(const GameObjectPtr& engine)
    {
        Focus(engine);
        GuiAirplanePartList* list = GUIAIRPLANEPARTLIST();
        list->LoadGuiLayer(false);
        list->Open();
        Tick(30);
        list->SelectPartObject(engine->GetId(), true);
        if (!list->m_Entries.empty())
            list->m_Entries.front()->OnPressed();
        list->Close();
        Tick(30);
        const bool built = list->m_bInitialised;
        list->Destroy();
        return built;
    }
};

TEST_F(PartListLayoutSweepTest, DamagedLayoutsBuildTheWindowsOrLeaveThemUnbuilt)
{
    for (const char* layout : {"cabinepartlist", "cabinepartlistentry", "cabinepartinfo"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1451, [&] { return UseCabinList(); });
        WriteSample(layout);
    }
    GameObjectPtr engine;
    Customization::AttachItem(&engine, airplane->GetId(), u"jet_engine_a", u"airplane\\jet", Customization::kReplace);
    ASSERT_TRUE(engine);
    for (const char* layout : {"airplanepartlist", "airplanepartlistentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1452, [&] { return UseAirplaneList(engine); });
        WriteSample(layout);
    }
}
} // namespace
