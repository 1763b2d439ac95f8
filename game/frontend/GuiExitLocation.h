#pragma once
// A window with one button, "exitlocation", that quests open and close by name; the button
// posts its events like any button and the window itself does nothing on the click.
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
} // namespace gui

class GuiExitLocation : public GuiAppContainer, public Singleton<GuiExitLocation>
{
public:
    GuiExitLocation();

    bool BuildControls() override;
    void Show() override;

    gui::Button* m_pExitButton = nullptr;

private:
    void OnExit() {}
};

GuiExitLocation* GUIEXITLOCATION();
