// Game: each frame's graphics update and drawing.
#include "base/ai/AITime.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/CursorSystemImpl.h"
#include "base/application/profiling/FrameProfiler.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/application/profiling/SlotTimer.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/FrameRateDisplay.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GuiGraphicSystemImpl.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/WaterDrawInfo.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexture.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AppAI.h"
#include "game/app/Game.h"
#include "game/app/GameCallbacks.h"
#include "game/app/ScreenshotHandler.h"
#include "platform/win32/Win32.h"

namespace
{
bool IsEnabledAndAllowed(uint32 bits)
{
    const GraphicSettings& settings = GetGraphicSettings();
    return settings.IsAllowed(bits) && settings.IsEnabled(bits);
}

// The option and the location want the mirror, and its target exists.
bool IsMirrorReady()
{
    const MirrorWater* mirror = MIRRORWATER();
    return mirror->m_bOptionEnabled && mirror->m_bLocationEnabled && mirror->m_spRenderTarget;
}
} // namespace

float GetWaterLevel()
{
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->m_bHasWater)
        return 0.0f;
    return TERRAINIMPL()->m_fWaterLevel;
}

void Game::Update()
{
    // The debug state's clock stands still, so no timer tick moves the camera: it follows
    // on every frame instead.
    if (GetCurrentState() == "debug" && DirectCameraControllerImpl::Exists())
        DIRECTCAMERACONTROLLER()->UpdateCamera();
    SlotTimer timer(PerformanceSlots::kUpdateGraphic);
    UpdateGraphic();
}

void Game::UpdateGraphic()
{
    if (!m_bGraphicsStarted)
        return;
    CAMERASYSTEM()->UpdateCameras();
    NiCamera* master = CAMERASYSTEM()->GetMasterCamera();
    if (!master)
        return;
    // The marks are placed for this frame's selection by the focus update below.
    UpdateSelection(*master);
    GRAPHICSYSTEM()->PrepareFrame();
    {
        SlotTimer timer(PerformanceSlots::kUpdateGround);
        GRAPHICSYSTEM()->UpdateGround(master);
    }
    const float heightOverWater = GetWaterLevel() - master->GetWorldTranslate().z;
    const bool effects = !AppAI::IsNightRunning() && !HasNetworkMode(kLocationService);
    if (effects && GetGraphicSettings().IsAllowed(kFeatureShaderWater) && MIRRORWATER()->m_bEnabled &&
        IsMirrorReady())
    {
        SlotTimer timer(PerformanceSlots::kUpdateMirrorTexture);
        MIRRORWATER()->Render(heightOverWater);
    }
    // The shadow pass prepares its own frame for the light; the view's comes after it.
    const GraphicSettings& settings = GetGraphicSettings();
    const bool shadows = settings.IsEnabled(kFeatureShadowMapping) ||
                         (settings.IsEnabled(kFeaturePostProcessing | kFeatureVolumeLight) &&
                          !GRAPHICSYSTEM()->m_bSkyDisabled);
    if (effects && shadows && ShadowMapping::Exists())
    {
        SlotTimer timer(PerformanceSlots::kUpdateShadowMap);
        SHADOWMAPPING()->UpdateShadowMap();
    }
    // Over zero the camera is under water: the ambience and the colouring follow it.
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->SetUnderwaterDepth(heightOverWater);
    GRAPHICSYSTEM()->SetUnderwaterDepth(heightOverWater);
    // Game time: the AI clock's timer events times the event system's tick length.
    const float time = static_cast<float>(static_cast<double>(AITIME()->GetCount()) * GraphicSecondsPerTick());
    SlotTimer timer(PerformanceSlots::kGraphicsUpdateStd);
    GRAPHICSYSTEM()->UpdateFrame(master, time, nullptr);
}

void Game::ClearAndBeginScene(NiCamera* camera)
{
    SlotTimer timer(PerformanceSlots::kGraphicsClearBuffer);
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    uint32 clear = NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER;
    NiColor background(0.0f, 0.0f, 0.0f);
    if (!camera || graphics->NeedsBackgroundClear())
    {
        // Wireframe shows on grey.
        if (graphics->IsWireframe())
            background = NiColor(0.2f, 0.2f, 0.2f);
    }
    else if (camera->GetViewPort().m_fTop - camera->GetViewPort().m_fBottom >= 1.0f)
        clear = NiRenderer::CLEAR_ZBUFFER;
    // Every frame still passes the renderer's device test (a lost device is noticed and
    // reset here).
    m_spRenderer->SetClearColor(background);
    m_spRenderer->ClearTarget(nullptr, clear);
    m_spRenderer->BeginScene();
}

bool Game::DrawScene(NiCamera* camera)
{
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    // The mirroring water over the terrain, with its reflection.
    WaterDrawInfo water;
    const WaterDrawInfo* waterInfo = nullptr;
    NiRefPtr<NiTexture> reflection;
    // The handheld editor's plain scene turns the water off.
    if (graphics->m_bWaterShown && IsEnabledAndAllowed(kFeatureShaderWater) && MIRRORWATER()->m_bEnabled &&
        TerrainImpl::Exists() && !TERRAINIMPL()->m_bHidden && TERRAINIMPL()->GetSize() > 1)
    {
        const float size = TERRAINIMPL()->GetWorldSize();
        const float cellScale = size / static_cast<float>(TERRAINIMPL()->GetSize() - 1);
        const float range = size * 10.0f;
        if (HasNetworkMode(kLocationService) || !IsMirrorReady())
            reflection = GRAPHICDATA()->GetTexture(2);
        else
            reflection = static_cast<NiTexture*>(MIRRORWATER()->m_spRenderTarget.Get());
        // Centred on the terrain's middle, at the mirror's water height.
        water.m_afPosition[0] = water.m_afPosition[1] = size * 0.5f;
        water.m_afPosition[2] = MIRRORWATER()->m_kWaterPoint.z;
        water.m_fExtentX = water.m_fExtentY = range;
        water.m_fTextureScale = cellScale > 0.0f ? range / cellScale : 1.0f;
        water.m_pReflection = reflection;
        waterInfo = &water;
    }
    // The depth pass draws into its own target, outside the main scene.
    if (DepthMap::Exists() && DEPTHMAP()->m_bNeeded)
    {
        m_spRenderer->EndScene();
        DEPTHMAP()->Update(camera);
        m_spRenderer->BeginScene();
    }
    {
        SlotTimer timer(PerformanceSlots::kGraphicsDraw);
        graphics->Draw(camera, nullptr, waterInfo);
    }
    // The post effects run outside the scene, over the back buffer it left.
    if (IsEnabledAndAllowed(kFeaturePostProcessing) && graphics->m_pPostProcess)
    {
        SlotTimer timer(PerformanceSlots::kGraphicsPostProcess);
        m_spRenderer->EndScene();
        graphics->ApplyPostProcess(camera);
        m_spRenderer->BeginScene();
    }

    ScreenshotHandler* shots = ScreenshotHandler::Exists() ? SCREENSHOTHANDLER() : nullptr;
    if (shots && shots->m_bPending)
    {
        m_spRenderer->EndScene();
        // A level shot is the scene with its post effects alone: the frame ends here.
        if (shots->CapturePending(false))
            return false;
        m_spRenderer->BeginScene();
    }
    // The outlines go over the finished picture, after any capture (shots show none), from
    // off-screen targets outside the scene.
    if (HighlightVisualisation::Exists() && HIGHLIGHTVISUALISATION()->m_bEnabled)
    {
        m_spRenderer->EndScene();
        HIGHLIGHTVISUALISATION()->DrawMasks();
        HIGHLIGHTVISUALISATION()->Composite();
        m_spRenderer->BeginScene();
        m_spRenderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(),
                                    camera->GetWorldUpVector(), camera->GetWorldRightVector(),
                                    camera->GetViewFrustum(), camera->GetViewPort(), nullptr);
    }
    PlaceScenePieMenus(camera);
    return true;
}

bool Game::Render()
{
    FrameProfiler::FrameTick();
    // Nothing is drawn before the game's graphics start (the load bar's steps call in here).
    if (!m_bGraphicsStarted || !m_spRenderer)
        return true;
    NiCamera* camera = CAMERASYSTEM()->GetMasterCamera();
    ClearAndBeginScene(camera);
    // The night's fast-forward shows no scene, only the windows over the cleared frame.
    const bool drawn = !camera || AppAI::IsNightRunning() || DrawScene(camera);
    if (ScreenshotHandler::Exists())
        SCREENSHOTHANDLER()->m_bAwaitingFrame = false;
    if (!drawn)
        return true;
    // The screen elements, then the windows over them, inside the scene.
    if (GuiGraphicSystemImpl::Exists())
    {
        SlotTimer timer(PerformanceSlots::kGraphicsDrawGui);
        GUIGRAPHICSYSTEM()->Draw();
    }
    if (gui::Manager::Exists())
    {
        SlotTimer timer(PerformanceSlots::kGuiDraw);
        GUIMANAGER()->Draw();
    }
    m_spRenderer->EndScene();
    if (CursorSystemImpl::Exists())
    {
        int32 x = 0, y = 0;
        GetMousePosition(x, y);
        CURSORSYSTEM()->DrawRenderCursor(x, y);
    }
    WaitFrameDelay();
    {
        SlotTimer timer(PerformanceSlots::kGraphicsSwap);
        m_spRenderer->PresentFrame();
    }
    if (FrameRateDisplay* rate = GRAPHICSYSTEM()->m_pFrameRate.get())
    {
        rate->Tick();
        rate->UpdateDigits();
    }
    CountFrameTime();
    return true;
}

void Game::WaitFrameDelay()
{
    if (!m_bFrameDelay)
        return;
    const double frequency = static_cast<double>(win32::QueryPerformanceFrequency());
    const int64 start = win32::QueryPerformanceCounter();
    const double wanted = static_cast<double>(m_fFrameDelay) * 0.001 * frequency;
    while (static_cast<double>(win32::QueryPerformanceCounter() - start) < wanted)
    {
    }
    m_dFrameDelayTotal += m_fFrameDelay;
}

void Game::CountFrameTime()
{
    const int64 now = win32::QueryPerformanceCounter();
    if (m_iLastFrameCount != 0)
    {
        m_dFrameTimeSum += static_cast<double>(now - m_iLastFrameCount) /
                           static_cast<double>(win32::QueryPerformanceFrequency());
        ++m_uFrameTimeCount;
    }
    m_iLastFrameCount = now;
}
