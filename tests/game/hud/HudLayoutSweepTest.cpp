// The head-up display's sample layouts truncated and byte-changed: each window is built from
// the damaged copy, or stays unbuilt, and opens, runs and closes without harm either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/TestSupport.h"
#include "HudFixture.h"
#include "game/hud/GuiAnimalStatus.h"
#include "game/hud/GuiAnimalStatusCare.h"
#include "game/hud/GuiAnimalStatusFeat.h"
#include "game/hud/GuiAvatarStatus.h"
#include "game/hud/GuiAvatarStatusExperience.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiDeposit.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/GuiNeedStatus.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiIngameOptions.h"
#include "game/hud/GuiInstructionPanel.h"
#include "game/hud/GuiMouseGestures.h"
#include "game/hud/GuiNewsMenu.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiRadarMap.h"

namespace
{
using namespace hudtest;

// Gives windows of different classes one shape, so a single loop can sweep them: the layout's
// name, a way to get the window and a way to destroy it.
struct SweptWindow
{
    const char* layout;
    std::function<GuiAppContainer*()> make;
    std::function<void()> destroy;
};

// Both callbacks go through T's single instance. Destroying it after each damaged copy makes the
// next call of make start from a fresh window instead of one already built.
template <class T>
SweptWindow Swept(const char* layout)
{
    return {layout, [] { return static_cast<GuiAppContainer*>(T::Instance()); }, [] { T::Instance()->Destroy(); }};
}

class HudLayoutSweepTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The build's pictures, the gesture's animations among them.
        application.cast = {Sys(SKYROUTE_BINARY_DIR "/data/cast")};
    }
};

TEST_F(HudLayoutSweepTest, DamagedLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    // The notice added during the sweep uses the key newparklevel, so that key gets both a
    // sentence and settings beforehand.
    Language("message\tnewparklevel\tA new level!\t\t\n");
    Settings("newparklevel", 1.0f);
    const std::vector<SweptWindow> windows = {
        Swept<GuiNotice>("notice"),           Swept<GuiInstructionPanel>("instructionpanel"),
        Swept<GuiIngameOptions>("ingameoptions"), Swept<GuiDeposit>("deposit"),
        Swept<GuiFrontMenu>("frontmenu"),     Swept<GuiRadarMap>("radarmap"),
        Swept<GuiNewsMenu>("news"),           Swept<GuiMouseGestures>("mousegesture"),
    };
    for (const SweptWindow& window : windows)
    {
        SCOPED_TRACE(window.layout);
        SweepSampleLayout(window.layout, 1370, [&] {
            GuiAppContainer* shown = window.make();
            shown->LoadGuiLayer(false);
            // Read before the window is opened and destroyed, because the sweep wants the result
            // after the object is gone.
            const bool built = shown->m_bInitialised;
            // The options run a modal loop while open: a scripted step closes them.
            script.push_back([&] {
                // Runs from the message pump while Open has not yet returned. Without the Close, a
                // window that loops until closed would never come back to the line after Open.
                Tick(5);
                shown->Close();
            });
            shown->Open();
            // Windows without a modal loop, or left unbuilt, never use the step. It refers to this
            // call's local variable, so it must not survive into the next damaged copy.
            script.clear();
            // Only the notice window needs something to display. The notice goes in after Open, to
            // the same instance that shown points to, built or not.
            if (std::string(window.layout) == "notice")
                GUINOTICE()->AddNotice(NoticeData("newparklevel"));
            Tick(5);
            shown->Close();
            // Keeps updating after Close, so that the closing itself also runs on the damaged
            // layout before the window is destroyed.
            Tick(60);
            window.destroy();
            return built;
        });
    }
}

// The status frames, their pages, the need status panel and the help window alike.
TEST_F(HudLayoutSweepTest, DamagedStatusLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    // Pages such as avatarstatus_experience are swept as windows of their own, each with its own
    // layout, apart from the frame avatarstatus.
    const std::vector<SweptWindow> windows = {
        Swept<GuiAvatarStatusQuestlist>("objectivelist"), Swept<GuiAvatarStatus>("avatarstatus"),
        Swept<GuiAvatarStatusExperience>("avatarstatus_experience"), Swept<GuiAnimalStatus>("animalstatus"),
        Swept<GuiAnimalStatusCare>("animalstatus_care"),     Swept<GuiAnimalStatusFeat>("animalstatus_feat"),
        Swept<GuiNeedStatus>("needstatus"),                  Swept<GuiHelpMenu>("help"),
    };
    for (const SweptWindow& window : windows)
    {
        SCOPED_TRACE(window.layout);
        // The same course as above without a scripted step, so Open has to return by itself for
        // each of these windows.
        SweepSampleLayout(window.layout, 1460, [&] {
            GuiAppContainer* shown = window.make();
            shown->LoadGuiLayer(false);
            const bool built = shown->m_bInitialised;
            shown->Open();
            Tick(5);
            shown->Close();
            Tick(60);
            window.destroy();
            return built;
        });
    }
}
} // namespace
