/*
 * Gives the developer commands the running application, its state and what the GUI is showing.
 * Each function looks its subject up on every call and answers null, an empty string or false when
 * it is missing, so callers need no check of their own.
 */
#include "game/devtools/TestImplShared.h"

#include "base/application/Application.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Manager.h"

Application* DevApplication()
{
    return dynamic_cast<Application*>(GetBaseApplication());
}

const Application* CurrentApplication()
{
    return DevApplication();
}

String TestCurrentState()
{
    const Application* application = CurrentApplication();
    return application ? application->GetCurrentState() : String();
}

bool TestEditorActive()
{
    Application* application = DevApplication();
    return application && application->IsDialogActive();
}

bool TestPointerOverGui()
{
    return gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui();
}

bool TestBrowserShown()
{
    return (gui::BrowserObject::Exists() && GUIBROWSEROBJECT()->IsShown()) ||
           (gui::BrowserFolder::Exists() && GUIBROWSERFOLDER()->IsShown());
}
