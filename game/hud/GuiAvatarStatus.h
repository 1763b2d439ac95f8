#pragma once
// The avatar status frame: a caption, an exit button and two tabs, the quest list and the
// experience page, each a window of its own that the tab toggles while it closes the other.
// The caption shows the open page's own caption. Layout "avatarstatus".
#include "base/utils/Singleton.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Text;
} // namespace gui

class GuiAvatarStatus : public GuiAppContainer, public Singleton<GuiAvatarStatus>
{
public:
    GuiAvatarStatus();

    void Open() override;
    void Close() override;
    bool BuildControls() override;

    void OnQuestlistClicked();
    void OnExperienceClicked();
    void SetCaption(const WString& text);

    gui::Text* GetCaption() const { return m_pCaption; }

private:
    gui::Text* m_pCaption = nullptr;
    gui::Button* m_pQuestlistTab = nullptr;
    gui::Button* m_pExitButton = nullptr;
    gui::Button* m_pExperienceTab = nullptr;
    WString m_sSavedCaption;
};

GuiAvatarStatus* GUIAVATARSTATUS();
