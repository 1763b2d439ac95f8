// The sample layouts of a running game's windows truncated and byte-changed: each window is
// built from the damaged copy, or stays unbuilt, and opens, is used and closes without harm.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/Radiobutton.h"
#include "engine/main/NiColor.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiColorSetting.h"
#include "game/frontend/GuiDate.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiExitLocation.h"
#include "game/frontend/GuiGlossary.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/frontend/GuiLocationList.h"
#include "game/frontend/GuiLocationListEntry.h"
#include "game/frontend/GuiMountFlymore.h"

namespace
{
using namespace frontendtest;

// Jumps refused, so that "goto" on a damaged list keeps it open.
class RefusingJumps : public FrontendHost
{
public:
    // Counts the attempt and answers false, the refusal that OnGoto meets in the place list sweep.
    bool JumpToLocation(const WString&) override
    {
        ++jumps;
        return false;
    }
    int jumps = 0;
};

// Gives every sweep the same surroundings: the refusing host, the sample styles and tables of the
// nine windows, a fixed date and one object, the fence. Only the layout under test is damaged, so
// a failure points at that layout.
class IngameLayoutSweepTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below use its helpers and Frames uses its
        // manager.
        FrontendFixture::SetUp();
        FrontendHost::Install(&host);
        // The windows' sample styles, whose keys some builds require.
        std::vector<std::pair<std::string, std::string>> styles;
        // The same nine names are given to SampleTables below; a window added to the sweeps needs
        // its name in both lists.
        for (const char* layout : {"frontmenu", "date", "daychange", "exitlocation", "locationlist",
                                   "locationlistentry", "mountflymore", "colorsetting", "glossary"})
            styles.emplace_back(std::string("menucontrollers/") + layout + ".ini",
                                testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) +
                                                      "/data/init/menucontrollers/" + layout + ".ini"));
        UseData(styles);
        SampleTables({"frontmenu", "date", "daychange", "exitlocation", "locationlist", "locationlistentry",
                      "mountflymore", "colorsetting", "glossary"});
        // A fixed day, so that the windows which write the date get the same input on each run.
        CALENDARLOGIC()->SetDate(2010, 9, 3);
        // Emptied before the fence arrives, so that id 7 cannot meet an object of an earlier test.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        fence = GameObjectPtr(new GameObject(u"fence_a_1", u"fence", false));
        fence->SetId(7);
        // One colour variable on the object that the colour and glossary sweeps address by its id.
        fence->AddVariable<NiColorA>("colorfortexset0", NiColorA{0.5f, 0.5f, 0.5f, 1.0f});
        GameObjectManager::GetInstance()->AddObject(fence);
    }
    void TearDown() override
    {
        // Undoes SetUp from the outside in: the host is taken out while it still exists, the
        // fixture's own pointer to the fence is dropped before the manager's objects, and the base
        // fixture comes last.
        FrontendHost::Remove(&host);
        fence = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Sends five timer events through the manager, so that opening and closing, which can stretch
    // over several updates, get time to move on before the next step.
    void Frames()
    {
        EventData tick;
        tick.type = evtTimer;
        for (int frame = 0; frame < 5; ++frame)
            manager->UpdateGui(tick);
    }

    RefusingJumps host;
    GameObjectPtr fence;
};

TEST_F(IngameLayoutSweepTest, DamagedBarLayoutsBuildTheBarOrLeaveItUnbuiltAndASecondLoadBuildsAgain)
{
    MESSAGESYSTEM()->m_bSpeech = false;
    // The lambda drives the bar once per damaged copy and returns whether the layout was built. It
    // must leave nothing behind, since the next copy starts from the same singletons.
    SweepSampleLayout("frontmenu", 1540, [&] {
        GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
        // Kept and not asserted: a damaged copy may leave the bar unbuilt, and all calls below run
        // in either case.
        const bool built = bar->LoadGuiLayer(false);
        bar->Open();
        bar->OnUpdateEvent(EventData());
        // Added between two updates, so that the second one finds a message the first had not
        // seen.
        MESSAGESYSTEM()->AddMessage(u"", u"sold");
        bar->HighlightNewsButton();
        bar->OnUpdateEvent(EventData());
        // Read after the load, whatever it left in these members. The news button is no speed
        // toggle and takes OnSpeed down its other path.
        const gui::Component* const senders[] = {bar->m_pTurboToggle, bar->m_pPlayToggle, bar->m_pNewsButton};
        for (const gui::Component* sender : senders)
            bar->OnSpeed(const_cast<gui::Component*>(sender));
        bar->OnNews();
        bar->OnActivePlayerChanged();
        Frames();
        bar->Close();
        // The rebuild after a clear, on the same damaged copy.
        bar->Clear();
        // Compared with the first result and not with true: the same copy has to give the same
        // answer twice, built or unbuilt.
        EXPECT_EQ(bar->LoadGuiLayer(false), built);
        bar->Open();
        bar->OnUpdateEvent(EventData());
        bar->Close();
        Frames();
        // The window and the message queue are both reset here, so that the next copy meets
        // neither controls nor news of this one.
        bar->Destroy();
        MESSAGESYSTEM()->ClearMessages();
        return built;
    });
}

TEST_F(IngameLayoutSweepTest, DamagedClockNightAndExitLayoutsBuildTheirWindowsOrLeaveThemUnbuilt)
{
    SweepSampleLayout("date", 1541, [&] {
        GuiDate* window = GUIDATE();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        window->OnUpdateEvent(EventData());
        window->Close();
        // The second Close meets a window that is already closed and must do nothing harmful.
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
    SweepSampleLayout("daychange", 1542, [&] {
        GuiDayChange* window = GUIDAYCHANGE();
        const bool built = window->LoadGuiLayer(false);
        // Message and time span are set before Open, and also when the layout was not built.
        window->SetMessage(u"daychange", u"daychange");
        window->SetTimeSpan(100, 300);
        window->Open();
        // Before the span, in its middle and past its end: with 100 to 300 an intact window shows
        // 0, 0.5 and 1.
        for (int64 now : {50, 200, 900})
            window->SetProgress(now);
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
    SweepSampleLayout("exitlocation", 1543, [&] {
        GuiExitLocation* window = GUIEXITLOCATION();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        Frames();
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
}

TEST_F(IngameLayoutSweepTest, DamagedPlaceListLayoutsBuildTheListOrLeaveItUnbuilt)
{
    // The list and its rows have a layout each. One is damaged at a time while the other stays the
    // sample, so both the frame and the single row are tried.
    for (const char* layout : {"locationlist", "locationlistentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1544, [&] {
            GuiLocationList* list = GUILOCATIONLIST();
            const bool built = list->LoadGuiLayer(false);
            list->Open();
            // An unbuilt list may have no entries, and front() on an empty container is undefined.
            if (!list->GetEntries().empty())
                list->Select(list->GetEntries().front()->m_sName, true);
            // Runs with or without a selected entry, as the guard above may have skipped Select.
            list->OnGoto();
            // Reopened, the entries are kept and refreshed.
            list->Close();
            list->Open();
            Frames();
            list->Close();
            Frames();
            list->Destroy();
            return built;
        });
    }
}

TEST_F(IngameLayoutSweepTest, DamagedComparisonColourAndGlossaryLayoutsBuildTheirWindowsOrLeaveThemUnbuilt)
{
    SweepSampleLayout("mountflymore", 1545, [&] {
        GuiMountFlymore* window = GUIMOUNTFLYMORE();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        Frames();
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
    SweepSampleLayout("colorsetting", 1546, [&] {
        GuiColorSetting* window = GUICOLORSETTING();
        const bool built = window->LoadGuiLayer(false);
        // The target is named by id before Open, so that the window has its object from the start.
        window->SetTargetObject(fence->GetId());
        window->Open();
        window->UpdateFromObject();
        window->ResetSliders();
        // The fence is shared by all copies of this sweep, so a colour written here is what the
        // next copy starts with.
        window->ApplyAll();
        Frames();
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
    SweepSampleLayout("glossary", 1547, [&] {
        GuiGlossary* window = GUIGLOSSARY();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        // An entry without a data object, then the existing fence.
        window->ShowEntry(u"nothing", u"nowhere");
        // Uses the id the fixture gave the fence, which the object manager can resolve, unlike the
        // names above.
        window->ShowExistingObject(fence->GetId());
        window->OnZoomIn();
        window->OnLeft();
        window->UpdateGlossary(EventData());
        Frames();
        window->Close();
        Frames();
        window->Destroy();
        return built;
    });
}
} // namespace
