/*
 * Lists the stored users as buttons and loads the one chosen. The selection lives in the name of
 * m_pHolder, a text outside the window that carries the user's number. Show fills the rows, clears
 * the selection and selects the last used user; SelectUser and OnEntryClicked both end in
 * LoadUser, which replaces the current user's avatar. LoadUser notes the avatar's saved state and
 * location before the avatar enters this scene, and OnContinue later goes there.
 */
#include "game/frontend/GuiAvatarSelection.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/actors/ActorController.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiUserRows.h"
#include "game/frontend/NewGameWindowHelpers.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kSelectionKeyEscape = 27;
constexpr int32 kSelectionKeyEnter = 13;
constexpr int32 kSelectionKeyDelete = 46;
constexpr int32 kAnswerYes = 3;
// The way guide of a loaded avatar waits in place.
constexpr int32 kWaitingState = 22;

} // namespace

GuiAvatarSelection* GUIAVATARSELECTION()
{
    return GuiAvatarSelection::Instance();
}

GuiAvatarSelection::GuiAvatarSelection()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"avatarselection")
{
}

GuiAvatarSelection::~GuiAvatarSelection()
{
    // The holder is created without a parent, so the window deletes it itself.
    delete m_pHolder;
}

bool GuiAvatarSelection::BuildControls()
{
    // A repeated build replaces the holder instead of leaking it; on the first build the pointer
    // is null and the delete does nothing.
    delete m_pHolder;
    m_pHolder = new gui::Text();
    using Handler = MethodCallback<GuiAvatarSelection>;
    // Each row ties a button to its handler and a hot key, so Escape, Enter and Delete do the same
    // as a click.
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiAvatarSelection::*handler)();
        int32 key;
    } buttons[] = {
        {u"back", &m_pBack, &GuiAvatarSelection::OnBack, kSelectionKeyEscape},
        {u"continue_with_selected_avatar", &m_pContinue, &GuiAvatarSelection::OnContinue, kSelectionKeyEnter},
        {u"delete", &m_pDelete, &GuiAvatarSelection::OnDelete, kSelectionKeyDelete},
    };
    for (const auto& entry : buttons)
    {
        if (!InitButton(this, entry.name, *entry.button, NewCallback<Handler>(this, entry.handler), gui::evtClicked,
                        true))
            return false;
        (*entry.button)->AddHotKey(entry.key, *entry.button);
    }
    // The list and its scroll bar are required. The background and caption looked up below may be
    // missing, which is why FillList tests them for null.
    m_pList = dynamic_cast<gui::ScrollableContainer*>(Find(u"scrolltext", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pList || !InitScrollBar(this, m_pList, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;
    m_pBackground = Find(u"avatarselectionback", gui::Picture::TYPE, false, true);
    m_pCaption = Find(u"captionname", gui::Text::TYPE, false, true);
    return true;
}

void GuiAvatarSelection::Show()
{
    if (!m_bInitialised)
        return;
    FillList();
    // The holder can still carry the user of an earlier visit. Without clearing it, SelectUser
    // would see the same number and skip the load.
    ClearSelection();
    SelectUser(USERMANAGER()->FindLastUsedUser());
    // No move-in: the window is there at once.
    gui::Container::Open();
    gui::Container::OnOpened();
}

void GuiAvatarSelection::Hide()
{
    gui::Container::Close();
    SetVisible(false);
    // Completes the closing at once, unless the window already counts as closed.
    if (!IsClosed())
        OnClosed();
}

// Continue and delete act on a loaded user, so both stay disabled until LoadUser enables them.
void GuiAvatarSelection::ClearSelection()
{
    if (!m_bInitialised)
        return;
    m_pDelete->SetEnabled(false);
    m_pContinue->SetEnabled(false);
    HoldUser(m_pHolder, 0);
    m_sSavedState.clear();
    m_sSavedLocation.clear();
}

void GuiAvatarSelection::FillList()
{
    if (!m_bInitialised)
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"avatarselection");
    // Without stored users the list, its background, its caption and the delete button are hidden;
    // back and continue are left as they are.
    const bool any = !USERMANAGER()->GetUsers().empty();
    m_pList->SetVisible(any);
    if (m_pBackground)
        m_pBackground->SetVisible(any);
    if (m_pCaption)
        m_pCaption->SetVisible(any);
    m_pDelete->SetVisible(any);
    FillUserRows(m_pList, m_pHolder, language->FindEntry(u"avatar").hint, m_rows);
    using Sender = MethodCallback1Param<GuiAvatarSelection, void, gui::Component*>;
    // One handler serves all rows: it reads the user's number from the name of the button that
    // sent the event.
    for (gui::Button* row : m_rows)
        row->AddEventCallback1Param(gui::evtClicked, NewCallback<Sender>(this, &GuiAvatarSelection::OnEntryClicked));
}

uint32 GuiAvatarSelection::GetSelectedUser() const
{
    return m_pHolder ? UserNumberOf(m_pHolder->GetName()) : 0;
}

// The order matters: the old avatar is destroyed while its user is still the current one, and only
// then does the id change and the new user load.
void GuiAvatarSelection::LoadUser(uint32 id, bool guided)
{
    SetWindowCursor(gui::cursorLoad);
    HoldUser(m_pHolder, id);
    m_pDelete->SetEnabled(true);
    m_pContinue->SetEnabled(true);
    DestroyCurrentUserAvatar();
    UserManager* users = USERMANAGER();
    users->SetCurrentUserId(id);
    users->LoadCurrentUser();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    // Read before EnterPortal below. A missing variable gives an empty string, which makes
    // OnContinue read the avatar's own variables instead.
    m_sSavedState = avatar && avatar->HasVariable<String>(APPSTATE) ? avatar->GetVariable<String>(APPSTATE) : String();
    m_sSavedLocation =
        avatar && avatar->HasVariable<WString>(APPLOCATION) ? avatar->GetVariable<WString>(APPLOCATION) : WString();
    GameObjectPtr guide;
    AppGameObject::GetWayGuide(&guide, avatar);
    GameObjectPtr portal;
    AppGameObject::EnterPortal(portal, guide, WString(), true, true, false);
    // Applies when SelectUser did the loading, not after a click on a row, and not when the guide
    // is the avatar itself.
    if (guided && guide && guide != avatar)
        ActorController::SetAIStateTarget(guide, kWaitingState);
    SetWindowCursor(gui::cursorStandard);
}

void GuiAvatarSelection::SelectUser(uint32 id)
{
    if (m_bInitialised && m_pHolder->GetName() != ToWString(id))
        LoadUser(id, true);
}

// A click on the row already selected does not load its user again.
void GuiAvatarSelection::OnEntryClicked(gui::Component* sender)
{
    if (m_bInitialised && sender && sender->GetName() != m_pHolder->GetName())
        LoadUser(UserNumberOf(sender->GetName()), false);
}

void GuiAvatarSelection::OnBack()
{
    if (!m_bInitialised)
        return;
    // The avatar loaded for the selection is removed before the main menu takes over.
    DestroyCurrentUserAvatar();
    FrontendHost::Get()->SetStateAndLocation("mainmenu", WString());
}

void GuiAvatarSelection::OnContinue()
{
    if (!m_bInitialised)
        return;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return;
    // The avatar now stands in this scene, so its own state names this one: the game goes on
    // where the profile left it.
    if (!m_sSavedState.empty())
    {
        FrontendHost::Get()->SetStateAndLocation(m_sSavedState, m_sSavedLocation);
        return;
    }
    const String state = avatar->HasVariable<String>(APPSTATE) ? avatar->GetVariable<String>(APPSTATE) : String();
    const WString location =
        avatar->HasVariable<WString>(APPLOCATION) ? avatar->GetVariable<WString>(APPLOCATION) : WString();
    FrontendHost::Get()->SetStateAndLocation(state, location);
}

void GuiAvatarSelection::OnDelete()
{
    if (!m_bInitialised || !gui::Manager::Exists())
        return;
    LANGUAGE()->SetFolder(u"avatarselection");
    if (GUIMANAGER()->ShowMessageBox(u"captiondelete", u"textdelete", kAnswerYes, 11, 4, WString(), WString(), WString(),
                                     u"avatarselection") != kAnswerYes)
        return;
    SetWindowCursor(gui::cursorLoad);
    // Read before ClearSelection empties the holder. The avatar goes before its user is deleted,
    // and afterwards no user is selected until a row is chosen.
    const uint32 id = GetSelectedUser();
    DestroyCurrentUserAvatar();
    USERMANAGER()->DeleteUser(id);
    ClearSelection();
    FillList();
    SetWindowCursor(gui::cursorStandard);
}
