/*
 * Lets the player choose, create and delete user profiles in a modal window. The selection lives
 * in the name of the holder text as the user's number, and an empty name means that nobody is
 * selected. Show notes the current user's name so that cancel can go back to that user after
 * others were made or deleted. "ok" and "cancel" both end by loading the current user and closing
 * the window, while creating or deleting a user rebuilds the rows and keeps the window open,
 * unless the new-game state takes over.
 */
#include "game/frontend/GuiUserManager.h"

#include "base/application/Application.h"
#include "base/application/Options.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiUserRows.h"
#include "game/users/LevelAccess.h"
#include "game/users/UserManager.h"

namespace
{
// The same numbers fill the button places of a box and come back as its answer; kBoxNone marks a
// place without a button.
constexpr int32 kBoxOk = 0;
constexpr int32 kBoxNone = 11;
constexpr int32 kBoxCancel = 2;
// The text dialog's answer when it cannot be built.
constexpr int32 kBoxNoDialog = 12;

// Without a GUI manager the answer is kBoxNone, so a question counts as not confirmed and no user
// is replaced.
int32 UserBox(const char16_t* caption, const char16_t* text, int32 a, int32 b, int32 c)
{
    // The box looks its texts up in this window's folder, not in its own.
    return gui::Manager::Exists()
        ? GUIMANAGER()->ShowMessageBox(caption, text, a, b, c, WString(), WString(), WString(), u"usermanager")
        : kBoxNone;
}

} // namespace

// existing is written only for Replaces. If user 3 is "Anna", the name "ANNA" compares equal in
// lower case, so the result is Replaces with existing 3.
GuiUserManager::NameCheck GuiUserManager::CheckNewUserName(const WString& name, uint32& existing)
{
    // A name becomes a profile file and a save folder: one that would reach another folder is
    // refused, whatever the entry field took.
    if (!UserManager::IsUserNameAllowed(name))
        return NameCheck::Refused;
    const WString lower = ToLowerAZ(std::u16string_view(name));
    for (const auto& [id, user] : USERMANAGER()->GetUsers())
        if (ToLowerAZ(std::u16string_view(user)) == lower)
        {
            existing = id;
            return NameCheck::Replaces;
        }
    return NameCheck::New;
}

GuiUserManager* GUIUSERMANAGER()
{
    return GuiUserManager::Instance();
}

GuiUserManager::GuiUserManager()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"usermanager")
{
}

// The holder is created by BuildControls and belongs to this window.
GuiUserManager::~GuiUserManager()
{
    delete m_pHolder;
}

bool GuiUserManager::BuildControls()
{
    if (m_bInitialised)
        return true;
    // An earlier build may have failed half-way and left a holder behind; it is deleted so that a
    // new attempt does not leak it.
    delete m_pHolder;
    m_pHolder = new gui::Text();
    m_pCaption = dynamic_cast<gui::Text*>(Find(u"captiontext", gui::Text::TYPE, false, true));
    if (!m_pCaption)
        return false;
    m_pCaption->SetText(LANGUAGE()->GetEntry(u"ChooseProfile").textual, true);
    BringToFront(m_pCaption);
    m_pList = dynamic_cast<gui::ScrollableContainer*>(Find(u"scrollbar", gui::ScrollableContainer::TYPE, true, true));
    if (!m_pList || !InitScrollBar(this, m_pList, u"scroll_top", u"scroll_bottom", u"scroll_back", u"scroll_thumb"))
        return false;
    BringToFront(m_pList);
    using Handler = MethodCallback<GuiUserManager>;
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiUserManager::*handler)();
    } buttons[] = {
        {u"ok", &m_pOk, &GuiUserManager::OnOk},
        {u"cancelbutton", &m_pCancel, &GuiUserManager::OnCancel},
        {u"delete", &m_pDelete, &GuiUserManager::OnDelete},
        {u"newuser", &m_pNewUser, &GuiUserManager::OnNewUser},
    };
    // Caption, list and scroll bar are required, but a missing button is tolerated; hence the null
    // tests on the buttons here and in the methods below.
    for (const auto& entry : buttons)
    {
        InitButton(this, entry.name, *entry.button, NewCallback<Handler>(this, entry.handler), gui::evtClicked, true);
        if (*entry.button)
            BringToFront(*entry.button);
    }
    if (m_pDelete)
        m_pDelete->SetEnabled(false);
    return true;
}

// Refresh keeps the selection of an earlier opening, so the current user is selected after it. If
// the current number is not in the table, that earlier selection stays.
void GuiUserManager::Show()
{
    if (!m_bInitialised)
        return;
    m_sPreviousUserName = USERMANAGER()->GetUserName(USERMANAGER()->m_uCurrentUserId);
    Refresh();
    SelectUser(USERMANAGER()->m_uCurrentUserId);
    m_bModal = true;
    GuiAppContainer::Show();
}

// The click handler has to be bound again after each fill, because m_rows then holds the new rows.
void GuiUserManager::FillList()
{
    if (!m_bInitialised)
        return;
    FillUserRows(m_pList, m_pHolder, LANGUAGE()->FindEntry(u"user").hint, m_rows);
    using Sender = MethodCallback1Param<GuiUserManager, void, gui::Component*>;
    for (gui::Button* row : m_rows)
        row->AddEventCallback1Param(gui::evtClicked, NewCallback<Sender>(this, &GuiUserManager::OnUserClicked));
}

void GuiUserManager::ClearSelection()
{
    if (!m_bInitialised)
        return;
    HoldUser(m_pHolder, 0);
    if (m_pDelete)
        m_pDelete->SetEnabled(false);
}

// Does nothing for a number that is not in the table or is already held, so an unknown number
// leaves the present selection alone.
void GuiUserManager::SelectUser(uint32 number)
{
    if (!m_bInitialised || !USERMANAGER()->GetUsers().contains(number) || m_pHolder->GetName() == ToWString(number))
        return;
    HoldUser(m_pHolder, number);
    if (m_pDelete)
        m_pDelete->SetEnabled(true);
}

void GuiUserManager::Refresh()
{
    if (!m_bInitialised)
        return;
    const uint32 selected = GetSelectedUser();
    FillList();
    // If the holder still named the user, SelectUser would return at once. Clearing first makes it
    // select again and enable delete; a user who has left the table stays unselected.
    ClearSelection();
    SelectUser(selected);
}

uint32 GuiUserManager::GetSelectedUser() const
{
    return m_pHolder ? UserNumberOf(m_pHolder->GetName()) : 0;
}

// The row's name is the user's number as text, the same form the holder keeps.
void GuiUserManager::OnUserClicked(gui::Component* row)
{
    if (!m_bInitialised || !row || row->GetName() == m_pHolder->GetName())
        return;
    HoldUser(m_pHolder, UserNumberOf(row->GetName()));
    if (m_pDelete)
        m_pDelete->SetEnabled(true);
}

// Also false once the window is closing, which ends the loop in AskForFirstUser when the new-game
// state takes over.
bool GuiUserManager::NeedsFirstUser() const
{
    return !IsClosing() && !IsClosed() && USERMANAGER()->GetCurrentUserAvatarId() == 0 &&
           USERMANAGER()->GetUsers().empty();
}

// Both callers set the current user's number first. The main menu's buttons are updated after the
// load, so they can reflect the user just loaded.
void GuiUserManager::ForgetLevelAccessAndLoad()
{
    LevelAccess::Reset();
    USERMANAGER()->LoadCurrentUser();
    if (GuiMainMenu::Exists())
        GUIMAINMENU()->UpdateButtons();
    Close();
}

void GuiUserManager::OnOk()
{
    if (!m_bInitialised)
        return;
    if (m_pHolder->GetName().empty())
    {
        if (NeedsFirstUser())
        {
            AskForFirstUser();
            return;
        }
        if (IsClosing() || IsClosed())
            return;
        LANGUAGE()->SetFolder(u"usermanager");
        UserBox(u"captionselectorcreateuser", u"textselectorcreateuser", kBoxNone, kBoxOk, kBoxNone);
        return;
    }
    const uint32 selected = GetSelectedUser();
    // ReleaseUser takes no number and acts on the current user, so it must run before the number
    // changes.
    USERMANAGER()->ReleaseUser();
    USERMANAGER()->SetCurrentUserId(selected);
    ForgetLevelAccessAndLoad();
}

void GuiUserManager::OnCancel()
{
    if (!m_bInitialised)
        return;
    if (NeedsFirstUser())
    {
        AskForFirstUser();
        return;
    }
    UserManager* users = USERMANAGER();
    uint32 number = users->m_uCurrentUserId;
    // The user from the time of opening is looked up by name. If that user was deleted, OnDelete
    // has cleared the name and the current number stands.
    if (uint32 previous = 0; !m_sPreviousUserName.empty() && users->FindUserId(m_sPreviousUserName, previous))
        number = previous;
    // With no valid user to go back to, the window stays open after the box.
    if (!users->GetUsers().contains(number))
    {
        LANGUAGE()->SetFolder(u"usermanager");
        UserBox(u"captionselectorcreatoruser", u"textselectorcreateuser", kBoxNone, kBoxOk, kBoxNone);
        return;
    }
    // A user who is still current is not released, only loaded again.
    if (number != users->m_uCurrentUserId)
    {
        users->ReleaseUser();
        users->SetCurrentUserId(number);
    }
    ForgetLevelAccessAndLoad();
}

void GuiUserManager::OnDelete()
{
    if (!m_bInitialised)
        return;
    UserManager* users = USERMANAGER();
    const uint32 selected = GetSelectedUser();
    if (m_pHolder->GetName().empty() || !users->GetUsers().contains(selected))
        return;
    // Must come before the deletion, while the number still has a name. Otherwise a user made
    // later under the same name would pass for the one cancel returns to.
    if (users->GetUserName(selected) == m_sPreviousUserName)
        m_sPreviousUserName.clear();
    if (selected == users->m_uCurrentUserId)
        users->ReleaseUser();
    users->DeleteUser(selected);
    Refresh();
}

void GuiUserManager::AskForFirstUser()
{
    // Asked again until a user exists, or until the window went for the new game; a dialog
    // that cannot be shown would ask for ever.
    while (NeedsFirstUser())
        if (!AskNewUser())
            return;
    // A user now exists and AskNewUser has selected it, so the player need not press "ok" as well.
    if (!IsClosing() && !IsClosed())
        OnOk();
}

void GuiUserManager::OnNewUser()
{
    AskNewUser();
}

// True means that the question could be put, not that a user was made: a cancelled dialog, an
// empty name and a refused one all return true, and AskForFirstUser then asks again.
bool GuiUserManager::AskNewUser()
{
    if (!m_bInitialised)
        return false;
    if (OPTIONS()->GetBool("CreateAvatarScene"))
    {
        Close();
        if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
            application->SetNextState("newgame", true);
        return true;
    }
    WString name;
    const int32 answer = gui::Manager::Exists()
        ? GUIMANAGER()->ShowTextEditDialog(name, u"captiontextusername", u"textusername", kBoxNone, kBoxOk,
                                           kBoxNone, {}, {}, {}, u"texteditdialog")
        : kBoxNoDialog;
    if (answer != kBoxOk)
        return answer != kBoxNoDialog;
    if (name.empty())
    {
        ErrorAt(u"GuiUserManager", __LINE__)->Debug(u"Could not create User.");
        return true;
    }
    UserManager* users = USERMANAGER();
    LANGUAGE()->SetFolder(u"usermanager");
    uint32 existing = 0;
    const NameCheck check = CheckNewUserName(name, existing);
    if (check == NameCheck::Refused)
    {
        UserBox(u"captiondisallowedusername", u"textdisallowedusername", kBoxNone, kBoxOk, kBoxCancel);
        return true;
    }
    if (check == NameCheck::Replaces)
    {
        if (UserBox(u"captionuseralreadyexists", u"textuseralreadyexists", kBoxOk, kBoxNone, kBoxCancel) != kBoxOk)
            return true;
        // The current user has to be released before its entry is deleted.
        if (existing == users->m_uCurrentUserId)
            users->ReleaseUser();
        users->DeleteUser(existing);
    }
    users->ReleaseUser();
    if (!users->CreateUser(name))
    {
        ErrorAt(u"GuiUserManager", __LINE__)->Debug(u"Could not create User.");
        return true;
    }
    // The rows are rebuilt first, so the new user has a row by the time it is selected.
    Refresh();
    if (uint32 created = 0; users->FindUserId(name, created))
        SelectUser(created);
    return true;
}
