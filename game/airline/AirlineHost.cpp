#include "game/airline/AirlineHost.h"

#include "base/application/Window.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/NativeMessageBox.h"
#include "base/utils/BaseApplication.h"
#include "platform/win32/Window32.h"

void AirlineHost::ShowBox(const WString& title, const WString& text, int32 code1, int32 code2, int32 code3,
                          Callback1Param<void, int32>* answered)
{
    // The texts are finished: the box shows them without translating.
    if (gui::Manager::Exists() &&
        GUIMANAGER()->ShowMessageBoxModeless(title, text, code1, code2, code3, answered, gui::kNoTranslation))
        return;
    // Without the GUI's box only the platform's is left, and it waits. An error's box
    // has no answer to give and the program ends after it (a record before the GUI
    // still shows); a question there would hold the start, so it stays in the log.
    if (!answered)
        gui::ShowNativeMessageBox(text, title, code1, code2, code3);
}

void AirlineHost::EndProgram()
{
    const auto* window = dynamic_cast<const Window*>(GetBaseApplication());
    win32::PostMessage(window ? window->m_hWnd : nullptr, win32::WM_DESTROY, 0, 0);
}

float AirlineHost::GetMaintenanceDecaySpeed(const GameObjectPtr& airplane)
{
    return airplane && airplane->HasVariable<float>(MAINTENANCEDECAYSPEED)
               ? airplane->GetVariable<float>(MAINTENANCEDECAYSPEED)
               : 0.0f;
}
