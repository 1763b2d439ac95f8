/*
 * Small helpers through which the states reach the application, windows, data, graphics and user
 * systems. Most of them test that a system or window exists and quietly do nothing otherwise, so a
 * state can call them without checks of its own. The load bar and the level load are the ones that
 * log a failure; a missing bar also asks the program to quit. None of them keeps data between
 * calls.
 */
#include "game/app/StateServices.h"

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"
#include "base/graphics/GraphicSystemImpl.h"

Application* GetStateApplication()
{
    // The cast gives null both when there is no base application and when it is of another type.
    return dynamic_cast<Application*>(GetBaseApplication());
}

gui::LoadBar* FetchStateLoadBar()
{
    gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    if (bar)
        return bar;
    ErrorAt(u"StateServices", __LINE__)->Error(u"Could not get Loadbar, App will quit");
    if (Application* application = GetStateApplication())
        application->RequestQuit(false, false, false);
    return nullptr;
}

void StepStateLoadBar(gui::LoadBar* bar, const char16_t* text)
{
    if (bar)
        bar->Step(text);
}

bool LoadLevelLocation(const WString& path, bool fromMainMenu)
{
    const Application* application = GetStateApplication();
    // Without an application the folder is empty, but the load is still tried, so each failure is
    // logged at the same place below.
    const WString folder = application ? application->m_levelIndex.FindFolder(path) : WString();
    if (LOADSAVE()->LoadLocation(folder, fromMainMenu, path))
        return true;
    ErrorAt(u"StateServices", __LINE__)->DebugFormat(u"Could not load location #", path);
    return false;
}

void OpenWindowOfClass(const char* className)
{
    // Two things can be missing: the accessor for an unknown class name, and the window the
    // accessor returns. Both are tested.
    if (GameWindowAccessor accessor = FindWindowAccessor(className))
        if (GuiAppContainer* window = accessor())
            window->Open();
}

void CloseWindowOfClass(const char* className)
{
    if (GameWindowAccessor accessor = FindWindowAccessor(className))
        if (GuiAppContainer* window = accessor())
            window->Close();
}

void RefreshWindowOfClass(const char* className)
{
    if (GameWindowAccessor accessor = FindWindowAccessor(className))
        if (GuiAppContainer* window = accessor())
            window->Refresh();
}

void CloseAllGameWindows()
{
    HideAllWindows();
}

WStringList ReadStateMusicList(const char16_t* object, const char* variable)
{
    WStringList list;
    GameObjectPtr parameters;
    // The order of the tests matters: the entry must exist before its parameters are fetched, and
    // the pointer must be set before its variable is asked for.
    if (!Config::Exists(object, u".") || !DATA()->GetEntryParameters(parameters, DataEntryName(object), DataFolderName(u".")) ||
        !parameters || !parameters->HasVariable<STDvector<String>>(variable))
        return list;
    for (const String& name : parameters->GetVariable<STDvector<String>>(variable))
        list.push_back(ToWide(name));
    return list;
}

void EnableDirectActorControl(bool enabled)
{
    if (!AISystemImpl::Exists())
        return;
    // An unregistered controller leaves nothing to switch, so the request is dropped and not
    // remembered for later.
    if (AIController* controller = AISYSTEM()->FindController("directactor"))
        controller->SetEnabled(enabled);
}

WString WithLocationExtension(const WString& location)
{
    const std::size_t dot = location.rfind(u'.');
    // "town" becomes "town.loc" and "town.sav" becomes "town.sav.loc", while "Town.LOC" stays as
    // it is, since only the compared copy is lowered. An extension that merely contains "loc"
    // counts too.
    const WString extension = dot == WString::npos ? WString() : ToLowerAZ(location.substr(dot + 1));
    return extension.find(u"loc") == WString::npos ? location + u".loc" : location;
}

void SetGroundDrawn(bool drawn)
{
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->SetGroundDrawn(drawn);
}

GameObjectPtr CurrentStateAvatar()
{
    GameObjectPtr avatar;
    // Asked only when a user manager exists; otherwise the caller gets the empty pointer.
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar;
}
