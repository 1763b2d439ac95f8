// Application: the frame loop (the message pump, one frame, the foreground and device gate,
// the frame limiter and its clock) and the device's resets.
#include "base/application/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/application/profiling/SlotTimer.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ShaderHelper.h"
#include "base/graphics/SpriteRepository.h"
#include "base/gui/Manager.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "platform/d3d9/D3D9.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Win32.h"

bool Application::PumpOneMessage()
{
    // A quit asked for during start-up, before the loop set the running flag.
    if (m_bQuitRequested && m_bRunning)
    {
        m_bRunning = false;
        return true;
    }
    if (DIRECTINPUTSYSTEM()->Poll())
        return true;
    // The editor's dialogs: their windows' input, timers and repaints, between frames.
    if (dialogs::PeekDialogMessage())
        return true;
    win32::MSG message;
    if (!win32::PeekMessage(message, true))
        return false;
    if (message.message == win32::WM_QUIT && !message.hwnd)
    {
        // A quit for the thread (Ctrl-C, a termination) has no window procedure to go to.
        QuitAtOnce();
        return true;
    }
    win32::TranslateMessage(message);
    win32::DispatchMessage(message);
    return true;
}

void Application::Tick()
{
    if (CheckForegroundAndDevice())
        return;
    SlotTimer frame(PerformanceSlots::kOnIdle);
    {
        SlotTimer events(PerformanceSlots::kEventSysUpdate);
        EVENTSYSTEM()->Update(m_fGameTime);
    }
    Update();
    LimitFrameRate();
    SlotTimer draw(PerformanceSlots::kAppDraw);
    Render();
}

bool Application::CheckForegroundAndDevice()
{
    auto* renderer = dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer());
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!device)
        return true;

    bool active = true;
    bool skip = false;
    const HRESULT level = device->TestCooperativeLevel();
    if (level == D3DERR_DRIVERINTERNALERROR)
    {
        RequestQuit(false, false, false);
        skip = true;
    }
    else if (level == D3DERR_DEVICELOST)
    {
        SleepFor(250);
        active = false;
        skip = true;
    }
    else
    {
        // A device that asks for a reset is reset by the renderer at its next entry point.
        if (win32::GetForegroundWindow() != m_hWnd)
        {
            active = false;
            if (m_config.m_bFullscreen)
            {
                Minimize();
                skip = true;
            }
            else if (m_config.m_bDebug)
                active = true;
        }
    }

    if (active != m_bWasActive)
    {
        if (AudioSystem::Exists())
            if (AudioDevice* audio = AUDIOSYSTEM()->GetDevice())
            {
                audio->PauseMusic(!active);
                audio->SetSuspended(!active);
            }
        m_bWasActive = active;
    }
    return skip;
}

void Application::LimitFrameRate()
{
    const float minimum = EVENTSYSTEM()->GetTickInterval();
    const float maximum = EVENTSYSTEM()->GetMaxFrameStep();
    const bool mayWait = !HasSpecialFlag(kFlagNoSync);
    // Frames keep to a schedule of ticks: a frame that ended late (a sleep that woke late on
    // a busy machine, or a slow frame) shortens the next wait by as much.
    const float target = minimum - m_fFrameLate;

    // One wait of the time left to the tick, measured again after it; a frame that is
    // already late only yields.
    float now = 0.0f;
    float elapsed = 0.0f;
    float late = 0.0f;
    for (int32 passes = 0;; ++passes)
    {
        now = ReadClock();
        elapsed = now - m_fLastFrameTime;
        late = elapsed - target;
        if (elapsed > maximum)
        {
            ++m_iLongFrameCount;
            elapsed = maximum;
        }
        else
            m_iLongFrameCount = 0;
        if (!mayWait || target <= elapsed || passes == 100)
        {
            if (passes == 0)
                WaitFor(0.0f);
            break;
        }
        WaitFor(target - elapsed);
    }
    // More than half a tick late starts a new schedule rather than rushing the next frame.
    m_fFrameLate = mayWait && late > 0.0f && late <= 0.5f * minimum ? late : 0.0f;

    m_fLastFrameTime = now;
    // Nearly always the running application is this one, known without a type check.
    const BaseApplication* running = GetBaseApplication();
    const Application* application = running == this ? this : GetApplication();
    // Game time never runs backwards: timer ticks come only once it passes the next one,
    // so a negative scale would stop them, and the state changes with them, for as long
    // again after it is mended. Below 0 counts as a pause.
    const float scale = application ? application->m_fTimeScale : 1.0f;
    m_fGameTime += elapsed * std::max(scale, 0.0f);
}

float Application::ReadClock()
{
    return EngineClockSeconds();
}

void Application::WaitFor(float seconds)
{
    // A sleep wakes late by about this much: it ends that much early, and the limiter
    // yields through what is left, so that frames do not grow by the overshoot.
    constexpr float kOvershoot = 0.0001f;
    if (seconds < 2.0f * kOvershoot)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds - kOvershoot));
}

void Application::SleepFor(uint32 milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Application::SetupAppCallbacks()
{
    GUIMANAGER()->SetFrameCallback(NewCallback<MethodCallback<Application, void>>(this, &Application::Tick));
    GUIMANAGER()->SetMessageCallback(
        NewCallback<MethodCallback<Application, bool>>(this, &Application::PumpOneMessage));
}

namespace
{
// The GUI's sprites, fonts and line go before a reset and come back after it; its
// textures follow.
void ResetGuiDevice(bool before)
{
    const bool renderer = GuiRendererDX::Exists();
    const bool textures = GuiTextureManager::Exists();
    if (before)
    {
        if (renderer)
            GUIRENDERERDX()->OnLostDevice();
        if (textures)
            GUITEXTUREMANAGER()->NotifyDevice(true);
        return;
    }
    if (textures)
        GUITEXTUREMANAGER()->NotifyDevice(false);
    if (renderer)
        GUIRENDERERDX()->OnResetDevice();
}
} // namespace

bool Application::OnDeviceReset(bool before)
{
    // A loss the renderer notices itself is reported by its lost callback and again by the
    // reset that follows: the device objects go once.
    if (before == m_bDeviceObjectsReleased)
        return true;
    m_bDeviceObjectsReleased = before;
    if (before)
    {
        if (m_pShaderHelper)
            m_pShaderHelper->ReleaseDeviceObjects();
        win32::OutputDebugString(u"device reset before...\n");
        At(1264)->Console(u"Device reset before...");
    }
    else
    {
        if (m_pShaderHelper)
            m_pShaderHelper->RestoreDeviceObjects();
        win32::OutputDebugString(u"device reset after...\n");
        At(1271)->Console(u"Device reset after...");
    }
    if (SpriteRepository* sprites = SPRITEREPOSITORY())
        sprites->OnDeviceReset(before);
    ResetGuiDevice(before);
    if (before)
        PERFORMANCESTATISTICS()->ReleaseDeviceQuery();
    else if (m_spRenderer && m_spRenderer->GetD3DDevice())
        PERFORMANCESTATISTICS()->CreateDeviceQuery();
    GRAPHICSYSTEM()->OnDeviceLost(before);
    if (!before)
        WEATHERSYSTEM()->InitDevice();
    return true;
}
