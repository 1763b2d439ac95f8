#pragma once
// The front-end menu: continue the last game, load one, free play, campaign, settings,
// and leave through the credits. "continuegame" and "load" follow the saved games that
// exist; the main-menu state refreshes them on entering and the user manager when the
// user changes, since the save folder is searched whole.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Picture;
} // namespace gui

class GuiMainMenu : public GuiAppContainer, public Singleton<GuiMainMenu>
{
public:
    GuiMainMenu();

    bool BuildControls() override;
    void Show() override;

    void UpdateButtons();
    // The flag, and the picture's visibility once the layout is loaded.
    void SetBackscreenVisible(bool visible);

    void OnContinue();
    void OnLoad();
    void OnFreeplay();
    void OnCampaign();
    void OnSettings();
    void OnExit();

    gui::Button* m_pContinue = nullptr;
    gui::Button* m_pExit = nullptr;
    gui::Button* m_pSettings = nullptr;
    gui::Button* m_pFreeplay = nullptr;
    gui::Button* m_pCampaign = nullptr;
    gui::Button* m_pLoad = nullptr;
    gui::Picture* m_pBackscreen = nullptr;
    bool m_bBackscreenVisible = false;

private:
    // Bit i: the i-th arrow button was enabled at the last linking.
    uint32 m_uArrowLinkedMask = ~0u;

    // Links the enabled buttons for the arrow keys in their order on the screen; nothing
    // when the same ones are enabled as at the last linking.
    void LinkArrowKeys();
    // Free play and campaign differ only in the flag the avatar intro receives.
    void StartNewGame(bool campaign);
};

GuiMainMenu* GUIMAINMENU();
