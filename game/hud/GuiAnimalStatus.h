#pragma once
// The animal status frame: the animal list's selected animal's name as caption, an exit
// button and two tabs, the care page and the feats page, each a window of its own that its
// tab toggles while it closes the other. The frame holds no animal: each use asks the game
// for the list's selection. Layout "animalstatus".
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Text;
} // namespace gui

class GuiAnimalStatus : public GuiAppContainer, public Singleton<GuiAnimalStatus>
{
public:
    GuiAnimalStatus();

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    void OnCareClicked();
    void OnFeatsClicked();

    gui::Text* GetCaption() const { return m_pCaption; }

private:
    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pCareTab = nullptr;
    gui::Button* m_pExitButton = nullptr;
    gui::Button* m_pFeatsTab = nullptr;
};

GuiAnimalStatus* GUIANIMALSTATUS();
