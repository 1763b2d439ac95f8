#pragma once
// The credits, shown when the player leaves from the main menu: headings and their text
// blocks from "credits_<language>.txt" fade in and out in turn, over and over, until the
// release of any mouse button or key ends the program. No credits text: it ends at once.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Countdown;
class Picture;
} // namespace gui

class GuiCredits : public GuiAppContainer, public Singleton<GuiCredits>
{
public:
    GuiCredits();
    ~GuiCredits() override;

    bool BuildControls() override;
    bool ReadStyle(Config& style) override;
    void Show() override;

    void SetBackscreenVisible(bool visible);

    bool OnLeftDown(int32 x, int32 y, bool handled) override;
    bool OnLeftUp(int32 x, int32 y, bool handled) override;
    bool OnLeftDoubleClick(int32 x, int32 y, bool handled) override;
    bool OnMiddleUp(int32 x, int32 y, bool handled) override;
    bool OnRightDown(int32 x, int32 y, bool handled) override;
    bool OnRightUp(int32 x, int32 y, bool handled) override;
    bool OnRightDoubleClick(int32 x, int32 y, bool handled) override;
    bool OnKeyChar(int32 character, bool handled) override;
    bool OnKeyDown(int32 key, bool handled) override;
    bool OnKeyRepeat(int32 key, bool handled) override;
    bool OnKeyUp(int32 key, bool handled) override;

    // The credits text of the current language from the first language folder that has
    // one with text; empty when none has.
    static WString ReadCreditsText();
    // Lines split at line feeds (carriage returns stay); a line of at most one character
    // ends a block. Each block's first line is its heading, each further line with "\n"
    // its body.
    static void SplitBlocks(const WString& text, WStringList& headings, WStringList& bodies);

    gui::Countdown* m_pHeadings = nullptr;
    gui::Countdown* m_pBodies = nullptr;
    gui::Picture* m_pBackscreen = nullptr;
    bool m_bBackscreenVisible = false;
    // Seconds.
    float m_fOpeningTime = 0.5f;
    float m_fDisplayingTime = 0.5f;
    float m_fClosingTime = 0.5f;
    float m_fWaitingTime = 0.5f;

private:
    // A release ends the program while the credits show.
    bool QuitOnRelease();
};

GuiCredits* GUICREDITS();
