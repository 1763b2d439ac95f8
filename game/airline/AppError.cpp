/*
 * Connects the error system's three kinds of record to the game's interface. Initialize hooks the
 * show and print methods in as listeners, records then arrive through those callbacks, and the
 * destructor unhooks them. Both box methods share one flag that drops a record arriving while a
 * box is being put up. An error goes straight on to the end of the program, a warning only through
 * its answer.
 */
#include "game/airline/AppError.h"

#include "base/gui/Console.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "game/airline/AirlineHost.h"

namespace
{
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
    // The flags limit this to listeners that Initialize put in; one that was there before it
    // stays.
    if (m_bErrorInstalled)
        ERROR()->SetErrorListener(nullptr);
    if (m_bDebugInstalled)
        ERROR()->SetDebugListener(nullptr);
    if (m_bConsoleInstalled)
        ERROR()->SetConsoleListener(nullptr);
}

void AppError::Initialize()
{
    ErrorImpl* error = ERROR();
    // Each listener is set only where there is none, so a second call changes neither listeners
    // nor flags.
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
    AirlineHost::Get()->ShowBox(u"ERROR", text, kCodeNone, kCodeOk, kCodeNone, nullptr);
    AirlineHost::Get()->EndProgram();
    m_bShowing = false;
}

void AppError::ShowWarning(const WString& text)
{
    if (m_bShowing)
        return;
    // Set before the title lookup, so that a record written by the lookup is dropped as well; it
    // is cleared once ShowBox returns, not when the player answers.
    m_bShowing = true;
    LANGUAGE()->SetFolder(u"Error");
    const WString title = LANGUAGE()->GetEntry(u"Warning").textual;
    AirlineHost::Get()->ShowBox(title, text, kCodeAbort, kCodeNone, kCodeIgnore,
                          NewCallback<MethodCallback1Param<AppError, void, int32>>(this, &AppError::OnWarningAnswered));
    m_bShowing = false;
}

void AppError::OnWarningAnswered(int32 code)
{
    if (code == kCodeAbort)
        AirlineHost::Get()->EndProgram();
}

void AppError::PrintToConsole(const WString& text)
{
    // The console is made with the GUI; records before it are in the console log alone.
    if (gui::Console::Exists())
        GUICONSOLE()->AddRecord(text);
}
