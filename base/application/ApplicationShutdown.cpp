// Application: the shutdown, which releases what the start-up brought up, and only that,
// whether or not the start-up got through.
#include "base/application/Application.h"

#include "base/GuiDX/GuiTextureManager.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/application/ApplicationErrors.h"
#include "base/application/JobManager.h"
#include "base/application/SystemServices.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/input/DirectInputSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/application/input/InputSystemImpl.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/ShadowMapping.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/UserFolders.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/Engine.h"
#include "platform/d3d9/DeviceChoice.h"
#include "platform/win32/Win32.h"

// Takes the application down in one pass: it leaves the current state, writes the performance
// reports, plays the closing video, ends the game and then releases the systems one after another,
// with the renderer and the engine near the end. The systems are reached through their singletons,
// and the Exists() test before a release keeps the accessor from making a system the start-up
// never reached. Because of these tests the same path serves a normal quit, a failed start and a
// restart, which launches a new copy as its last act.
void Application::Shutdown()
{
    // Comes first so that a start that failed before it had a log folder still gets one, and the
    // records below have a place to go.
    KeepFailedStartLog();
    At(1054)->Console(u"Shutdown");
    // A start that ended before SetStartState chose a state can still be in "init", and then there
    // is no state to leave.
    if (GetCurrentState() != "init")
    {
        // The fade is switched off before LeaveCurrentState, so a load bar shown while the state
        // is being left already has the setting.
        if (m_bQuitAtOnce && gui::Manager::Exists())
            if (gui::LoadBar* loadBar = GUIMANAGER()->GetLoadBar())
                loadBar->SetFadeSkipped(true);
        LeaveCurrentState();
    }

    if (CPerformanceStatistics::Exists())
    {
        // The reports are written while the measured systems still exist; the statistics object
        // itself is shut down much further below.
        WString summary;
        PERFORMANCESTATISTICS()->Update(summary);
        const WString logFolder = GetUserFolder(kUserFolderLog, true);
        PERFORMANCESTATISTICS()->WriteReport(logFolder + u"statistics.log");
        if (m_config.m_bLogging)
            PERFORMANCESTATISTICS()->WriteMemoryLog(logFolder + u"memory.log");
    }

    // Besides the two conditions PlayIntro also tests, a window is required here, because a failed
    // start can arrive without one.
    if (!HasSpecialFlag(kFlagNoVideo) && !m_config.m_bDebug && m_hWnd)
    {
        if (m_bFullscreen)
        {
            ChangeDisplayMode(1024, 768, true);
            SleepFor(1000);
            FitToScreen();
        }
        // ShowCursor changes a display counter and returns the new value; the cursor is hidden
        // once that is negative. From a counter of 1 the loop sees 0, then -1, and stops. The
        // single ShowCursor(true) after the video then brings it back to 0, which is visible.
        while (win32::ShowCursor(false) >= 0)
        {
        }
        PlayVideos(u"extro", 1024, 768, m_bFullscreen);
        win32::ShowCursor(true);
    }

    ShutdownGame();
    // A job still under way (a location's transfer, say) ends with the game.
    JobManager::DeleteAll();

    // Only what came up is released: a system that never started is not made now.
    if (MirrorWater::Exists())
        MIRRORWATER()->Release();
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->Release();
    if (gui::Manager::Exists())
        GUIMANAGER()->Clear();
    if (GuiTextureManager::Exists())
        GUITEXTUREMANAGER()->ClearAll();
    RemoveFonts();
    if (RadarMap::Exists())
        RADARMAP()->Shutdown();
    if (DirectInputSystemImpl::Exists())
        DIRECTINPUTSYSTEM()->SetEnabled(false);
    if (QuestSystem::Exists())
        QUESTSYSTEM()->Shutdown();
    if (InputSystemImpl::Exists())
        INPUTSYSTEM()->SetEnabled(false);
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->Shutdown();
    if (GameObjectManager::Exists())
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->Shutdown();
    if (LightSystemImpl::Exists())
        LIGHTSYSTEM()->Clear();
    if (CameraSystemImpl::Exists())
        CAMERASYSTEM()->RemoveAllCameras();
    if (AISystemImpl::Exists())
        AISYSTEM()->Release();
    if (CDateImpl::Exists())
        GLOBALDATE()->FreeTables();
    if (CalendarLogic::Exists())
        CALENDARLOGIC()->Destroy();
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->ReleasePathEngine();
    if (CCellPartitionSystemImpl::Exists())
        CELLPARTITIONSYSTEM()->Clear();
    if (TerrainImpl::Exists())
        TERRAINIMPL()->Destroy();
    if (CPerformanceStatistics::Exists() && PERFORMANCESTATISTICS()->m_bEnabled)
        PERFORMANCESTATISTICS()->Shutdown();
    if (CursorSystemImpl::Exists())
        CURSORSYSTEM()->ReleaseCursors();
    if (GraphicData::Exists())
        GRAPHICDATA()->Clear();
    if (GuiGraphicSystemImpl::Exists())
        GUIGRAPHICSYSTEM()->ReleaseReference();
    AnimCodes::Release();
    NeedCodes::Release();
    // What ran beside the start-up: the shader preparation, the audio system and its output.
    StopEarlyWork();
    // Takes back the window handle that StartAudio handed over.
    AudioSystem::SetWindowHandle(nullptr);
    if (DirectInputSystemImpl::Exists())
        DIRECTINPUTSYSTEM()->ReleaseInputSystem();
    if (EventSystem::Exists())
        EVENTSYSTEM()->Clear();
    RemoveApplicationStates();
    // Drops this reference to the renderer before the engine it belongs to is shut down.
    m_spRenderer = nullptr;
    EngineShutdown();
    // The OpenGL context goes while its window is still there.
    d3d9::UseRecordingDevice();

    // The new copy must be able to take the single-instance lock, so it goes first.
    if (m_bRestart)
    {
        // A new copy that found the lock still held would retry in CheckSingleInstance: 51
        // attempts with 50 pauses of 100 ms, then give up after about five seconds.
        CloseSingleInstanceMutex();
        if (!win32::StartExecutable(win32::GetModuleFileName()))
            At(1158)->Error(u"Restart requested, but the program could not be started again");
    }
    At(1160)->Console(u"Shutdown finished");
}
