#pragma once
// The profile chooser: the users the user manager knows, one orange row each, with "ok"
// (the selected one becomes the current user and is loaded), "cancel", "delete" and "newuser"
// (a name asked for in a text-entry dialog). Opened by name by the quests' command; modal.
// A name that cannot be a profile file and folder of its own is refused with a box, and one
// equal to an existing name but for case replaces that user after the question.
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

class GuiUserManager : public GuiAppContainer, public Singleton<GuiUserManager>
{
public:
    GuiUserManager();
    ~GuiUserManager() override;

    bool BuildControls() override;
    void Show() override;

    void OnOk();
    void OnCancel();
    void OnDelete();
    void OnNewUser();
    void OnUserClicked(gui::Component* row);

    void FillList();
    void ClearSelection();
    void SelectUser(uint32 number);
    void Refresh() override;

    enum class NameCheck
    {
        Refused,
        // A user of that name without regard to case: the two would share a profile and a
        // save folder, so the new one replaces it after the question.
        Replaces,
        New,
    };
    // What a new user's name means; existing is the user a replacing name replaces.
    static NameCheck CheckNewUserName(const WString& name, uint32& existing);

    // The selected user's number, 0 for none.
    uint32 GetSelectedUser() const;
    const STDvector<gui::Button*>& GetRows() const { return m_rows; }

private:
    // The user table is empty and no avatar exists: a user must be made first. False once the
    // window went away for the new-game state, which makes the user there.
    bool NeedsFirstUser() const;
    void AskForFirstUser();
    // Asks for a new user's name and makes the user; false when the dialog cannot be shown.
    bool AskNewUser();
    void ForgetLevelAccessAndLoad();

    gui::Button* m_pOk = nullptr;
    gui::Button* m_pCancel = nullptr;
    gui::Button* m_pNewUser = nullptr;
    gui::Button* m_pDelete = nullptr;
    gui::Text* m_pCaption = nullptr;
    gui::ScrollableContainer* m_pList = nullptr;
    gui::Text* m_pHolder = nullptr;
    WString m_sPreviousUserName;
    STDvector<gui::Button*> m_rows;
};

GuiUserManager* GUIUSERMANAGER();
