/*
 * Drives one application object from creation to teardown: RunApplication makes it, publishes it
 * through SetBaseApplication, then alternates between messages and ticks while m_bRunning holds.
 * Each stage runs inside Guarded, which turns an escaped exception into a debug string, a log
 * entry and a message box, so that the later stages still get their turn.
 */
#include "base/utils/BaseApplication.h"

#include <exception>
#include <new>

#include "base/utils/ErrorLog.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace
{
BaseApplication* s_application = nullptr;

// Message boxes also go to the error log, so a headless run keeps what it said.
int ShowMessageBox(const WString& text, const WString& caption, uint32_t flags)
{
    ErrorAt(u"BaseApplication", __LINE__)->ErrorFormat(u"#: #", caption, text);
    return win32::MessageBox(text, caption, flags);
}

void Report(const std::exception& e, const char16_t* caption)
{
    win32::OutputDebugString(u"bad stuff happened!");
    win32::OutputDebugStringA(e.what());
    ShowMessageBox(ToWide(e.what()), caption, win32::MB_OK | win32::MB_ICONERROR);
}
} // namespace

BaseApplication* GetBaseApplication()
{
    return s_application;
}

void SetBaseApplication(BaseApplication* application)
{
    s_application = application;
}

void BaseApplication::Quit(bool ask)
{
    // The question appears only while running, so a repeated request passes straight through.
    // Clearing the flag ends the loop at its next test, after the current Tick or message has
    // finished.
    if (m_bRunning && ask &&
        win32::MessageBox(u"Really want to quit?", u"Quit?", win32::MB_YESNO | win32::MB_ICONQUESTION) ==
            win32::IDNO)
        return;
    m_bRunning = false;
}

namespace
{
// Runs work; an exception that escapes it is reported as the entry function reports it
// and answers false.
template <class Work> bool Guarded(Work work)
{
    // bad_alloc derives from std::exception, so its handler has to stand first to be reached.
    try
    {
        work();
        return true;
    }
    catch (const std::bad_alloc& e)
    {
        Report(e, u"bad alloc exception raised");
    }
    catch (const std::exception& e)
    {
        Report(e, u"exception raised.");
    }
    catch (...)
    {
        win32::OutputDebugString(u"bad stuff happened!");
        ShowMessageBox(u"unknown exception occured, programm is terminated. sorry :<", u"unknown exception raised.",
                       win32::MB_OK | win32::MB_ICONERROR);
    }
    return false;
}
} // namespace

int RunApplication(ApplicationFactory createApplication)
{
    BaseApplication* application = nullptr;
    bool started = false;
    bool clean = Guarded(
        [&]
        {
            application = createApplication();
            if (!application)
                return;
            // Published before Initialize, so code running during start-up can already reach the
            // application.
            SetBaseApplication(application);
            started = application->Initialize();
            if (!started)
                return;
            application->m_bRunning = true;
            while (application->m_bRunning)
            {
                // Messages take precedence: Tick runs only on a pass that found none pending.
                if (!application->PumpOneMessage())
                    application->Tick();
            }
        });
    // A failed start, and an exception that escaped, still shut down what came up.
    if (application)
    {
        // Guarded stands left of && so that the stage runs even when clean is already false.
        clean = Guarded([&] { application->Shutdown(); }) && clean;
        clean = Guarded([&] { delete application; }) && clean;
        SetBaseApplication(nullptr);
    }
    clean = Guarded([] { SingletonRegistry::DestroyAll(); }) && clean;
    // An escaped exception outranks a failed start: if Initialize returns false and Shutdown then
    // throws, the result is 2.
    if (!clean)
        return 2;
    return started ? 0 : 1;
}
