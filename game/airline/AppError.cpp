#include "game/airline/AppError.h"

#include "base/application/Window.h"
#include "base/gui/Console.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/NativeMessageBox.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "platform/win32/Window32.h"

namespace
{
class DefaultErrorHost : public AppErrorHost
{
public:
    void ShowBox(const WString& title, const WString& text, int32 code1, int32 code2, int32 code3,
                 Callback1Param<void, int32>* answered) override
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
    void EndProgram() override
    {
        const auto* window = dynamic_cast<const Window*>(GetBaseApplication());
        win32::PostMessage(window ? window->m_hWnd : nullptr, win32::WM_DESTROY, 0, 0);
    }
};

DefaultErrorHost s_defaultErrorHost;
AppErrorHost* s_pErrorHost = &s_defaultErrorHost;

using AppErrorListener = MethodCallback1Param<AppError, void, const WString&>;
} // namespace

AppError* APPERROR()
{
    return AppError::Instance();
}

AppError::~AppError()
{
    // The error system outlives the game's singletons: no listener may call in here after.
    if (!ErrorImpl::Exists())
        return;
    if (m_bErrorInstalled)
        ERROR()->SetErrorListener(nullptr);
    if (m_bDebugInstalled)
        ERROR()->SetDebugListener(nullptr);
    if (m_bConsoleInstalled)
        ERROR()->SetConsoleListener(nullptr);
}

void AppError::SetHost(AppErrorHost* host)
{
    s_pErrorHost = host ? host : &s_defaultErrorHost;
}

void AppError::Initialize()
{
    ErrorImpl* error = ERROR();
    if (!error->HasErrorListener())
    {
        error->SetErrorListener(NewCallback<AppErrorListener>(this, &AppError::ShowError));
        m_bErrorInstalled = true;
    }
    if (!error->HasDebugListener())
    {
        error->SetDebugListener(NewCallback<AppErrorListener>(this, &AppError::ShowWarning));
        m_bDebugInstalled = true;
    }
    if (!error->HasConsoleListener())
    {
        error->SetConsoleListener(NewCallback<AppErrorListener>(this, &AppError::PrintToConsole));
        m_bConsoleInstalled = true;
    }
}

void AppError::ShowError(const WString& text)
{
    if (m_bShowing)
        return;
    m_bShowing = true;
    LANGUAGE()->SetFolder(u"Error");
    // OK in the middle; the program ends whatever the box does.
    s_pErrorHost->ShowBox(u"ERROR", text, kCodeNone, kCodeOk, kCodeNone, nullptr);
    s_pErrorHost->EndProgram();
    m_bShowing = false;
}

void AppError::ShowWarning(const WString& text)
{
    if (m_bShowing)
        return;
    m_bShowing = true;
    LANGUAGE()->SetFolder(u"Error");
    const WString title = LANGUAGE()->GetEntry(u"Warning").textual;
    s_pErrorHost->ShowBox(title, text, kCodeAbort, kCodeNone, kCodeIgnore,
                          NewCallback<MethodCallback1Param<AppError, void, int32>>(this, &AppError::OnWarningAnswered));
    m_bShowing = false;
}

void AppError::OnWarningAnswered(int32 code)
{
    if (code == kCodeAbort)
        s_pErrorHost->EndProgram();
}

void AppError::PrintToConsole(const WString& text)
{
    // The console is made with the GUI; records before it are in the console log alone.
    if (gui::Console::Exists())
        GUICONSOLE()->AddRecord(text);
}
