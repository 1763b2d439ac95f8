// The head-up display's sample layouts truncated and byte-changed: each window is built from
// the damaged copy, or stays unbuilt, and opens, runs and closes without harm either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/DamageSweep.h"
#include "../../support/TestSupport.h"
#include "HudFixture.h"
#include "game/hud/GuiDeposit.h"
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

struct SweptWindow
{
    const char* layout;
    std::function<GuiAppContainer*()> make;
    std::function<void()> destroy;
};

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
        const std::string source =
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + window.layout + ".txt");
        ASSERT_FALSE(source.empty());
        const std::vector<std::uint8_t> bytes(source.begin(), source.end());
        testsupport::DamagePlanOptions options;
        options.seed = 1370;
        options.text = true;
        options.budget = testsupport::SweepBudget(60);
        size_t built = 0;
        size_t cases = 0;
        testsupport::RunDamageSweep(bytes, options, [&](const testsupport::DamageCase&,
                                                        const std::vector<std::uint8_t>& damaged) {
            WriteRaw(std::string("init/menu/") + window.layout + ".txt", std::string(damaged.begin(), damaged.end()));
            IndexMenus();
            GuiAppContainer* shown = window.make();
            shown->LoadGuiLayer(false);
            built += shown->m_bInitialised;
            ++cases;
            // The options run a modal loop while open: a scripted step closes them.
            script.push_back([&] {
                Tick(5);
                shown->Close();
            });
            shown->Open();
            script.clear();
            if (std::string(window.layout) == "notice")
                GUINOTICE()->AddNotice(NoticeData("newparklevel"));
            Tick(5);
            shown->Close();
            Tick(60);
            window.destroy();
        });
        EXPECT_GT(cases, 10u);
        // The sample itself is among the cases, and it builds.
        EXPECT_GT(built, 0u);
    }
}
} // namespace
