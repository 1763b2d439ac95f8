#pragma once
// The in-game options: the small modal menu of a running game with save, load, main menu,
// continue and quit. It does none of these itself: save and load are the test environment's
// commands with the user manager's dialogs, the main menu a change of state after a question,
// quitting the application's own question. Opening it holds the opener in the GUI's modal
// loop until it closes; Escape while it is open presses "continue". Its layout
// ("ingameoptions") loads at the first opening; one without the five buttons and their
// captions leaves it closed for good.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
}

class GuiIngameOptions : public GuiAppContainer, public Singleton<GuiIngameOptions>
{
public:
    GuiIngameOptions();

    bool BuildControls() override;

    void OnSave();
    void OnLoad();
    // Asks first (save and leave, leave, cancel); a save the command refuses keeps the game.
    void OnMainMenu();
    void OnExitGame();
    void OnContinue();

    gui::Button* m_pButtonMainMenu = nullptr;
    gui::Button* m_pButtonContinue = nullptr;
    gui::Button* m_pButtonExitGame = nullptr;
    gui::Button* m_pButtonSave = nullptr;
    gui::Button* m_pButtonLoad = nullptr;
};

GuiIngameOptions* GUIINGAMEOPTIONS();
