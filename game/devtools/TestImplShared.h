#pragma once
// What the test environment's files share: the running application and its state.
#include "base/application/Application.h"
#include "base/gui/Manager.h"

inline Application* DevApplication()
{
    return dynamic_cast<Application*>(GetBaseApplication());
}

inline const Application* CurrentApplication()
{
    return DevApplication();
}

inline String TestCurrentState()
{
    const Application* application = CurrentApplication();
    return application ? application->GetCurrentState() : String();
}

inline bool TestEditorActive()
{
    Application* application = DevApplication();
    return application && application->IsDialogActive();
}

inline bool TestPointerOverGui()
{
    return gui::Manager::Exists() && GUIMANAGER()->IsPointerOverGui();
}
