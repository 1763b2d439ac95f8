// The in-game options under a scripted modal pump: each button hands its work to the game's
// commands, the main menu after its question, a refused save keeps the game, Escape presses
// "continue", and a layout that lacks a caption never opens.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "game/hud/GuiIngameOptions.h"

namespace
{
using namespace hudtest;

// Each button under its caption, one above the other from (400, 200).
std::string OptionRows(bool withQuitCaption)
{
    std::string rows = "Picture|ingameoptionsback||380|180|260|330\n";
    const char* names[] = {"save", "load", "mainmenu", "continue", "exitgame"};
    for (int i = 0; i < 5; ++i)
    {
        const std::string y = std::to_string(200 + 60 * i);
        if (withQuitCaption || i != 4)
            rows += std::string("Text|") + names[i] + "||400|" + y + "|200|40\n";
        rows += std::string("Button|") + names[i] + "||400|" + y + "|200|40\n";
    }
    return rows;
}

class GuiIngameOptionsTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Layout("ingameoptions", OptionRows(true));
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        Language("messagebox\tcaptiontomainmenu\tMain menu\t\t\nmessagebox\ttexttomainmenu\tLeave?\t\t\n"
                 "global\tsave & exit\tSave & exit\t\t\nglobal\texit\tExit\t\t\nglobal\tcancel\tCancel\t\t\n");
        options = GUIINGAMEOPTIONS();
        options->LoadGuiLayer(true);
    }
    // The centre of the button of that row.
    void Press(int row) { Click(500, 220 + 60 * row); }
    // The showing box's button (0 to 2), as the player presses it.
    void Answer(int index)
    {
        const auto& boxes = manager->GetMessageBoxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            if ((*it)->IsOpen() || (*it)->IsOpening())
            {
                (*it)->GetButton(index)->FireEvent(gui::evtClicked);
                return;
            }
        ADD_FAILURE() << "no box shows";
    }
    // Opens the options and runs the steps inside their modal loop, which ends when they close.
    void Run(std::vector<std::function<void()>> steps)
    {
        for (auto& step : steps)
            script.push_back(std::move(step));
        options->Open();
        EXPECT_TRUE(script.empty()) << "every step ran";
        script.clear();
    }
    bool Up() const { return options->IsOpen() || options->IsOpening(); }
    void Escape() { Key(27); }

    GuiIngameOptions* options = nullptr;
};

TEST_F(GuiIngameOptionsTest, EveryButtonHandsItsWorkOn)
{
    struct Case
    {
        const char* what;
        std::vector<std::function<void()>> steps;
        std::vector<std::string> calls;
    };
    bool openAfterSave = false;
    bool openAfterCancel = false;
    Case cases[] = {
        {"save, then Escape", {[&] { Press(0); }, [&] { openAfterSave = Up(); Escape(); }}, {"save"}},
        {"load closes", {[&] { Press(1); }}, {"load"}},
        {"continue closes", {[&] { Press(3); }}, {}},
        {"main menu, cancel", {[&] { Press(2); }, [&] { Answer(2); }, [&] { openAfterCancel = Up(); Escape(); }}, {}},
        {"main menu, leave", {[&] { Press(2); }, [&] { Answer(1); }}, {"state mainmenu"}},
        {"main menu, save and leave", {[&] { Press(2); }, [&] { Answer(0); }}, {"save", "state mainmenu"}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        hud.calls.clear();
        Run(std::move(c.steps));
        EXPECT_FALSE(Up());
        EXPECT_EQ(hud.calls, c.calls);
    }
    EXPECT_TRUE(openAfterSave) << "saving leaves the options open";
    EXPECT_TRUE(openAfterCancel);
}

// A save the command refuses (the end of the day) used to lead to the main menu unsaved.
TEST_F(GuiIngameOptionsTest, ARefusedSaveKeepsTheGameAndTheOptions)
{
    hud.saveAllowed = false;
    bool open = false;
    Run({[&] { Press(2); }, [&] { Answer(0); }, [&] { open = Up(); Escape(); }});
    EXPECT_TRUE(open);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"save"})) << "no change of state";
}

TEST_F(GuiIngameOptionsTest, QuittingAsksTheApplicationsQuestion)
{
    m_app.m_bRunning = true;
    bool open = false;
    // "cancel" keeps the game; "exit" ends every modal loop.
    Run({[&] { Press(4); }, [&] { Answer(2); }, [&] { open = Up(); Press(4); }, [&] { Answer(1); }});
    EXPECT_TRUE(open);
    EXPECT_FALSE(m_app.m_bRunning);
    EXPECT_FALSE(Up());
}

TEST_F(GuiIngameOptionsTest, WithoutTheQuitCaptionTheOptionsNeverOpen)
{
    Layout("ingameoptions", OptionRows(false));
    options->Open();
    EXPECT_FALSE(options->m_bInitialised);
    EXPECT_FALSE(Up());
    options->OnMainMenu();
    EXPECT_TRUE(hud.calls.empty());
}
} // namespace
