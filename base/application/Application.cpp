// Application: the frame's construction and hosts, its states and the quit. The start-up's
// steps, the shutdown, the frame loop and the work beside the start-up have files of their
// own (ApplicationStartupSteps.cpp, ApplicationShutdown.cpp, ApplicationFrame.cpp,
// ApplicationEarlyWork.cpp).
#include "base/application/Application.h"

#include <thread>

#include "base/GuiDX/GuiTextureManager.h"
#include "base/ai/AIHost.h"
#include "base/application/ApplicationAIHost.h"
#include "base/application/ApplicationAudioHost.h"
#include "base/application/audio/AudioHost.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/ApplicationState.h"
#include "base/application/GuiApplicationWin.h"
#include "base/application/SystemServices.h"
#include "base/graphics/DeviceDialogWindow.h"
#include "platform/dialogs/Dialogs.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/GraphicsEngineHost.h"
#include "base/graphics/GraphicsTerrainHost.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "platform/win32/Win32.h"

Application* GetApplication()
{
    return dynamic_cast<Application*>(GetBaseApplication());
}

namespace
{
std::thread::id g_debugOutputThread;

// The error system is not shared between threads: only the main thread's debugger output
// goes to the console log; a worker's keeps going to standard error. It is a developer's
// trace, as a debugger would show it, not a warning: the debug log's records each raise a
// warning box while debugging is on, and it is not written at all while it is off.
bool KeepDebuggerOutputInLog(std::u16string_view text)
{
    if (std::this_thread::get_id() != g_debugOutputThread || !ErrorImpl::Exists())
        return false;
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.remove_suffix(1);
    ErrorAt(u"Debugger", 0)->Console(WString(text.begin(), text.end()));
    return true;
}
} // namespace

Application::Application(const WString& windowName) : Window(windowName), StringStateMachine("init")
{
    SetBaseApplication(this);
    InstallHosts();
    g_debugOutputThread = std::this_thread::get_id();
    win32::SetDebugOutputHandler(&KeepDebuggerOutputInLog);
    const WString module = GetModuleName();
    if (!module.empty())
        m_sModuleName = module;
}

Application::~Application()
{
    win32::SetDebugOutputHandler(nullptr);
    if (GameObject::s_pDataFileIndex == &m_initIndex)
        GameObject::s_pDataFileIndex = nullptr;
    CloseSingleInstanceMutex();
    RemoveHosts();
    if (GetBaseApplication() == this)
        SetBaseApplication(nullptr);
}

// The doors of the base libraries up to the application, all in one place.
void Application::InstallHosts()
{
    SetWindowProcedureHost(this);
    m_pAIHost = std::make_unique<ApplicationAIHost>(this);
    AIHost::Install(m_pAIHost.get());
    m_pAudioHost = MakeApplicationAudioHost(*this);
    AudioHost::Install(m_pAudioHost.get());
    GraphicsHost::Install(this);
    m_pTerrainHost = std::make_unique<GraphicsTerrainHost>();
    TerrainHost::Install(m_pTerrainHost.get());
    m_pEngineHost = std::make_unique<GraphicsEngineHost>();
    EngineHost::Install(m_pEngineHost.get());
    m_pGuiHost = std::make_unique<gui::GuiApplicationWin>(this);
    gui::GuiHost::Install(m_pGuiHost.get());
    // The data service's prototypes are filled as game objects; it stays for the process.
    UtilsHost::Install(DataObjectFillHost());
}

// Only the hosts still ours: a test may have installed its own since.
void Application::RemoveHosts()
{
    if (GetWindowProcedureHost() == this)
        SetWindowProcedureHost(nullptr);
    AIHost::Remove(m_pAIHost.get());
    AudioHost::Remove(m_pAudioHost.get());
    GraphicsHost::Remove(this);
    TerrainHost::Remove(m_pTerrainHost.get());
    EngineHost::Remove(m_pEngineHost.get());
    gui::GuiHost::Remove(m_pGuiHost.get());
}

bool Application::HasObjectPath(const GameObjectPtr& object) const
{
    return AIHost::HasStoredPath(object);
}

bool Application::IsDeveloperMode()
{
    return HasSpecialFlag(kFlagDeveloperA) && HasSpecialFlag(kFlagDeveloperB);
}

void Application::RequestQuit(bool ask, bool restart, bool save)
{
    if (m_bRunning && ask)
    {
        // Outside a game (the main menu) there is nothing to save: a plain yes or no.
        if (save && HasGameToSave())
        {
            int32 answer = GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 8, 9, 10,
                                                        u"save & exit", u"exit", u"cancel", u"global");
            // The platform's box, used when no GUI box can be built, cannot show the labels:
            // its one button (Ok) stands for the first, or the window could never close.
            if (answer == 0)
                answer = 8;
            if (answer == 8)
                SaveGame();
            else if (answer != 9)
                return;
        }
        else if (GUIMANAGER()->ShowMessageBox(u"captionexitgame", u"textquit", 3, 11, 4, WString(), WString(),
                                              WString(), u"global") != 3)
            return;
    }
    else if (save)
        SaveGame();

    if (gui::Manager::Exists())
        GUIMANAGER()->ResetModalState();
    m_bRestart = restart;
    m_bRunning = false;
    m_bQuitRequested = true;
}

void Application::QuitAtOnce()
{
    RequestQuit(false, false, false);
    m_bQuitAtOnce = true;
}

float Application::GetSecondsPerTick() const
{
    return EVENTSYSTEM()->GetTickInterval();
}

bool Application::RegisterTimerCallback(const String& name, EventCallback* callback, int32 interval)
{
    return EVENTSYSTEM()->RegisterCallback(name, callback, evtTimer, 0, 0, static_cast<uint16>(interval), 0);
}

void Application::UnregisterTimerCallback(const String& name)
{
    EVENTSYSTEM()->UnregisterCallback(evtTimer, name);
}

bool Application::GetMousePosition(int32& x, int32& y) const
{
    x = y = 0;
    if (!EventSystem::Exists())
        return false;
    EVENTSYSTEM()->GetMousePosition(x, y);
    return true;
}

uint32 Application::GetGuiTextureBytes() const
{
    return GuiTextureManager::Exists() ? GUITEXTUREMANAGER()->GetByteSize() : 0;
}

void Application::RunDisplayDeviceDialog(DisplayDeviceDialog& dialog, uint32 showing)
{
    if (dialogs::HasDisplayBackend())
        RunDeviceDialog(m_hWnd, dialog);
    else
        GraphicsHost::RunDisplayDeviceDialog(dialog, showing);
}

void Application::RemoveApplicationStates()
{
    for (auto& [name, state] : m_states)
        if (state)
            state->Shutdown();
    m_states.clear();
}

ApplicationState* Application::GetState(const String& name) const
{
    auto found = m_states.find(name);
    return found == m_states.end() ? nullptr : found->second;
}

void Application::TickState()
{
    if (ApplicationState* state = GetState(GetCurrentState()))
        state->Tick();
    else
        At(1305)->ConsoleFormat(u"Unknown State # ticked", GetCurrentState());
}

void Application::LeaveState(const String& name, const String& next)
{
    ApplicationState* state = GetState(name);
    if (!state)
        return;
    // The frames of the states after the first run code the start-up never did: it is
    // mapped in beside the loading that leaving the first state begins (not at the quit).
    if (!next.empty())
        win32::MapInProgramCodeBeside();
    // Without a load bar the program quits, but the state still leaves (without bar steps).
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (!loadBar)
    {
        At(1317)->Error(u"Could not get Loadbar, App will quit");
        RequestQuit(false, false, false);
    }
    int32 steps = state->GetLeaveSteps();
    if (ApplicationState* nextState = GetState(next))
        steps += nextState->GetEnterSteps();
    if (loadBar && steps > 0)
        loadBar->Begin(steps);
    state->OnStateLeave(next);
}

void Application::EnterState(const String& name, const String& previous)
{
    ApplicationState* state = GetState(name);
    if (!state)
        return;
    gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar();
    if (!loadBar)
    {
        At(1336)->Error(u"Could not get Loadbar, App will quit");
        RequestQuit(false, false, false);
    }
    else if (!loadBar->IsOpen() && state->GetEnterSteps() > 0)
        loadBar->Begin(state->GetEnterSteps());
    state->OnStateEnter(previous);
    if (loadBar)
        loadBar->Close();
    CURSORSYSTEM()->SetCursor(2, false);
}

void Application::StopReplay()
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->StopReplay();
}

void Application::SetRenderCursor(bool on)
{
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->SetRenderCursor(on);
}

bool Application::DoStateTickWithEventSys(const EventData&)
{
    StringStateMachine::Update();
    return false;
}
