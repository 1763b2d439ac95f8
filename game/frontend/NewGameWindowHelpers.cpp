/*
 * Small free functions that the new game's windows call instead of each reaching for the
 * application, language, balance, user and GUI objects itself. They keep no state of their own,
 * but FolderText changes the folder of the shared language object.
 */
#include "game/frontend/NewGameWindowHelpers.h"

#include "base/application/Application.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"

void ChangeToMainMenu()
{
    // If the base application is missing or of another type, the cast gives null and the state
    // stays as it is.
    if (auto* application = dynamic_cast<Application*>(GetBaseApplication()))
        application->SetNextState("mainmenu", false);
}

WString FolderText(const char16_t* folder, const WString& label)
{
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(folder);
    return language->GetEntry(label).textual;
}

WString MoneyText(int64 value)
{
    // Without a balance the plain digits are shown.
    return Balance::Exists() ? BALANCE()->FormatMoney(value) : ToWString(static_cast<long long>(value));
}

void SetWindowCursor(int32 cursor)
{
    if (gui::GuiHost* host = gui::GuiHost::Get())
        host->SetCursor(cursor);
}

void DestroyCurrentUserAvatar()
{
    // Id 0 stands for no avatar.
    if (const uint32 id = USERMANAGER()->GetCurrentUserAvatarId())
        AppGameObject::DestroyObject(id, false, 0);
}

bool IsShownForInput(const GuiAppContainer& window)
{
    if (!window.m_bInitialised || !window.IsVisible() || window.IsClosing() || window.IsClosed())
        return false;
    // When no GUI manager exists, input counts as enabled.
    return !gui::Manager::Exists() || GUIMANAGER()->IsInputEnabled();
}
