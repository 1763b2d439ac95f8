#pragma once
// The load-game state's window: the stored users, one orange row each. Choosing a row loads
// that user at once, so that its avatar stands in the scene; "continue_with_selected_avatar"
// goes to the state and location stored on the avatar, "back" to the main menu, "delete"
// removes the selected user after a question.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/frontend/GuiAppContainer.h"

namespace gui
{
class Button;
class Component;
class ScrollableContainer;
class Text;
} // namespace gui

class GuiAvatarSelection : public GuiAppContainer, public Singleton<GuiAvatarSelection>
{
public:
    GuiAvatarSelection();
    ~GuiAvatarSelection() override;

    bool BuildControls() override;
    void Show() override;
    void Hide() override;

    void ClearSelection();
    void SelectUser(uint32 id);
    void FillList();
    void OnEntryClicked(gui::Component* sender);
    void OnBack();
    void OnContinue();
    void OnDelete();

    // The selected user's id, 0 for none.
    uint32 GetSelectedUser() const;
    const STDvector<gui::Button*>& GetRows() const { return m_rows; }

private:
    // Loads the user; guided: its way guide takes the waiting pose.
    void LoadUser(uint32 id, bool guided);

    gui::Button* m_pBack = nullptr;
    gui::Button* m_pContinue = nullptr;
    gui::Button* m_pDelete = nullptr;
    gui::ScrollableContainer* m_pList = nullptr;
    gui::Component* m_pBackground = nullptr;
    gui::Component* m_pCaption = nullptr;
    gui::Text* m_pHolder = nullptr;
    // Where the loaded user's avatar was saved: bringing it into this scene moves it here.
    String m_sSavedState;
    WString m_sSavedLocation;
    STDvector<gui::Button*> m_rows;
};

GuiAvatarSelection* GUIAVATARSELECTION();
