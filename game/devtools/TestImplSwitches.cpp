// The developer's switches of the test environment: graphics, water, weather, camera, time,
// music and the GUI's developer views. Each does nothing when its subject is missing.
#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiColor.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/EditObject.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/WaterSurface.h"
#include "base/gui/Console.h"
#include "base/gui/GuiTextureView.h"
#include "base/gui/Manager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiTexture.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/actors/WayManager.h"
#include "game/airline/AppAI.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/devtools/TestImplShared.h"
#include "game/events/MessageSystem.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/LocationServiceConnectionManager.h"
#include "game/users/UserManager.h"

namespace
{
constexpr float kWaterPlaneStep = 6.0f;
constexpr uint32 kLargestShadowMap = 4096;
constexpr uint32 kSmallestShadowMap = 256;
// ToggleCallbackLevel also reads this level back as the mark that events are frozen, so it has to
// differ from any level that is worth saving.
constexpr uint16 kFrozenCallbackLevel = 3;

// Null when the graphics system does not exist. Callers test the pointer in the if that fetches
// it, which is how the switches below come to do nothing without graphics.
GraphicSystemImpl* Graphics()
{
    return GraphicSystemImpl::Exists() ? GRAPHICSYSTEM() : nullptr;
}

// Reads the level once and hands the same sum to the mirror and the terrain, so both lie at one
// height. The ground tiles are invalidated last, once the new level is in place. Without a terrain
// there is no level to start from and nothing moves.
void MoveWaterPlane(float step)
{
    if (!TerrainImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const float height = terrain->GetWaterLevel() + step;
    if (MirrorWater::Exists())
        MIRRORWATER()->SetWaterHeight(height);
    terrain->SetWaterLevel(height);
    if (GroundViewer::Exists())
        GROUNDVIEWER()->InvalidateAllTiles();
}

// Keeps the intensity within 0 to 1: from 0.95 a step of 0.1 ends at 1.0, not 1.05. The graphics
// side is given the value read back from the AI weather system, so drawing follows what that
// system holds after the change.
void ChangeWeatherIntensity(float step)
{
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    weather->SetCurrentWeather(std::clamp(weather->m_fCurrentWeather + step, 0.0f, 1.0f));
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->SetWeatherIntensity(weather->m_fCurrentWeather);
}

// Writes the field directly, so the limits of 0 and 10 hold only through this clamp: at 0.05 a
// step of -0.1 gives 0.
void ChangeGlobalScale(float step)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->m_fGlobalScale = std::clamp(graphics->m_fGlobalScale + step, 0.0f, 10.0f);
}

// Multiplies instead of adding, so a doubling followed by a halving leads back to the start unless
// a limit cut the first step. The limits mirror each other: as much slower as faster.
void ChangeTimeScale(float factor)
{
    if (Application* application = DevApplication())
        application->SetTimeScale(std::clamp(application->GetTimeScale() * factor,
                                             1.0f / TestImpl::kMaxTimeScale, TestImpl::kMaxTimeScale));
}

// Yields null for a missing texture and for one without renderer data, so the caller needs a
// single test. The casts are unchecked: they hold only for data made by the DX9 renderer.
IDirect3DTexture9* D3DTextureOf(NiTexture* texture)
{
    auto* data = texture ? static_cast<NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    return data ? static_cast<IDirect3DTexture9*>(data->GetD3DTexture()) : nullptr;
}
} // namespace

// Returns true only when the pause state was really switched. Clients and the location service are
// refused at the start, in both directions; otherwise pausing goes through at once, while resuming
// also has to pass the load bar test.
bool TestImpl::TogglePause(const EventData&)
{
    if (HasNetworkMode(BaseApplication::kClient | BaseApplication::kLocationService))
        return false;
    AITime* time = AITIME();
    if (!time->m_bPaused)
    {
        time->SetPaused(true);
        return true;
    }
    // A load under way keeps the clock stopped.
    const gui::LoadBar* bar = gui::Manager::Exists() ? GUIMANAGER()->GetLoadBar() : nullptr;
    // Opening and closing count as well as open, so the clock cannot be started in the moments
    // before the bar is fully there or while it is still going away.
    if (bar && (bar->IsOpen() || bar->IsOpening() || bar->IsClosing()))
        return false;
    time->SetPaused(false);
    return true;
}

bool TestImpl::SingleStepAI(const EventData&)
{
    APPAI()->UpdateAITime();
    return false;
}

bool TestImpl::TakeScreenShot(const EventData&)
{
    DevToolsHost::Get()->TakeScreenshot();
    return false;
}

bool TestImpl::TakeLevelShot(const EventData&)
{
    DevToolsHost::Get()->TakeLevelShot();
    return false;
}

bool TestImpl::ToggleEgoPostprocessing(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
    {
        // Bloom alone decides the direction, and it is read once before either call. Both features
        // therefore get the same request, even if they differed before or the first call changes
        // the setting.
        const bool on = !GetGraphicSettings().IsEnabled(kFeatureBloom);
        graphics->SetPostProcessFeature(on, 0);
        graphics->SetPostProcessFeature(on, 1);
    }
    return false;
}

bool TestImpl::ToggleRouteViz(const EventData&)
{
    return false;
}

bool TestImpl::IncTimeScale(const EventData&)
{
    ChangeTimeScale(2.0f);
    return false;
}

bool TestImpl::DecTimeScale(const EventData&)
{
    ChangeTimeScale(0.5f);
    return false;
}

bool TestImpl::IncWaterPlane(const EventData&)
{
    MoveWaterPlane(kWaterPlaneStep);
    return false;
}

bool TestImpl::DecWaterPlane(const EventData&)
{
    MoveWaterPlane(-kWaterPlaneStep);
    return false;
}

// Flips the graphics debug view, refreshes the grid, then flips the waypoint display. The grid
// comes after the view so that it is updated with the view already switched, and it is refreshed
// even when there is no graphics system.
bool TestImpl::ToggleDebug(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ToggleDebugView();
    UpdateDebugGrid();
    if (WayManager::Exists())
        WAYMANAGER()->ToggleWaypointDisplay();
    return false;
}

bool TestImpl::ViewFramerate(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ToggleFrameRateView();
    return false;
}

bool TestImpl::ToggleConsole(const EventData&)
{
    if (!gui::Console::Exists())
        return false;
    gui::Console* console = GUICONSOLE();
    if (console->IsOpen())
        console->Close();
    else
        console->Open();
    return false;
}

// Switches between the free camera and the one tied to the player. Going free also drops chase
// mode, interactor and look-at target, with id 0 standing for no object; coming back turns chase
// mode on and ties the camera to the avatar again.
bool TestImpl::SetCameraEditMode(const EventData&)
{
    if (!DirectCameraControllerImpl::Exists())
        return false;
    DirectCameraControllerImpl* camera = DIRECTCAMERACONTROLLER();
    if (!camera->m_bFreeCamera)
    {
        camera->SetFreeCamera(true);
        camera->SetChaseMode(false);
        camera->SetInteractor(0);
        camera->SetLookAt(0, String());
        return false;
    }
    camera->SetFreeCamera(false);
    camera->SetChaseMode(true);
    GameObjectPtr avatar;
    if (UserManager::Exists())
        USERMANAGER()->GetCurrentUserAvatar(avatar);
    // The avatar pointer stays null without a user manager, so it is tested before its variables
    // are read. An avatar that is not both ACTOR and ACTIVE is treated like none, and the camera
    // gets id 0.
    const bool acting = avatar && avatar->GetBoolVariable(ACTOR) && avatar->GetBoolVariable(ACTIVE);
    camera->SetInteractor(acting ? avatar->GetId() : 0);
    camera->SetLookAt(acting ? avatar->GetId() : 0, String());
    return false;
}

bool TestImpl::TestObjectList(const EventData&)
{
    gui::DevWindow* windows[] = {GUIBROWSERFOLDER(), GUIBROWSEROBJECT(), GUIEDITOBJECT()};
    // Decided once before the loop, since opening or closing a window changes what IsShown
    // answers. With one of the three showing, all three are closed; only when none shows are all
    // three opened. This brings them back into step after one was closed by hand.
    const bool anyOpen =
        std::any_of(std::begin(windows), std::end(windows), [](auto* w) { return w->IsShown(); });
    for (gui::DevWindow* window : windows)
        anyOpen ? window->Close() : window->Open();
    return false;
}

bool TestImpl::ToggleGraphic(const EventData&)
{
    GraphicSystemImpl* graphics = Graphics();
    if (!graphics)
        return false;
    // The scene stays where it is: drawing stops and the screen shows the background.
    graphics->m_b3DDrawing = !graphics->m_b3DDrawing;
    const bool sceneOff = !graphics->m_b3DDrawing;
    if (NiRenderer* renderer = NiRenderer::GetRenderer())
    {
        // Green marks the switched-off scene, dark grey the normal one. The colour has to be set
        // before the clear below, which fills the target with it.
        renderer->SetClearColor(sceneOff ? NiColor(0.2f, 0.7f, 0.2f) : NiColor(0.2f, 0.2f, 0.2f));
        renderer->ClearTarget(nullptr, NiRenderer::CLEAR_ALL);
    }
    return false;
}

bool TestImpl::ToggleWaterMirror(const EventData&)
{
    if (!MirrorWater::Exists())
        return false;
    MirrorWater* mirror = MIRRORWATER();
    mirror->SetOptionEnabled(!mirror->m_bOptionEnabled);
    // The water surface takes the mirror's flag as it stands after the setter, so its reflection
    // mode follows the mirror's option instead of being toggled on its own.
    if (GraphicSystemImpl* graphics = Graphics(); graphics && graphics->m_pWaterSurface)
        graphics->m_pWaterSurface->SetReflectionMode(mirror->m_bOptionEnabled);
    return false;
}

bool TestImpl::ToggleShadow(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ToggleShadow();
    return false;
}

bool TestImpl::ToggleGround(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->SetGroundDrawn(!graphics->m_bDrawGround);
    return false;
}

// The graphics system and the mirror keep separate flags. Each is flipped from its own value;
// neither is derived from the other.
bool TestImpl::ToggleWater(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->m_bWaterShown = !graphics->m_bWaterShown;
    if (MirrorWater::Exists())
        MIRRORWATER()->SetEnabled(!MIRRORWATER()->m_bEnabled);
    return false;
}

bool TestImpl::ToggleLevelEditor(const EventData&)
{
    return false;
}

// Each call moves one step through a cycle of five: mirror, depth map, shadow map, then two steps
// without a texture, then the mirror again. While the view is missing or not built, the call
// returns before the counter moves.
bool TestImpl::ToggleDebugTexView(const EventData&)
{
    if (!GuiTextureView::Exists() || !GUITEXTUREVIEW()->IsBuilt())
        return false;
    GuiTextureView* view = GUITEXTUREVIEW();
    IDirect3DTexture9* texture = nullptr;
    switch (m_uTexViewCycle)
    {
    case 0:
        if (MirrorWater::Exists())
            texture = D3DTextureOf(MIRRORWATER()->m_spRenderTarget);
        break;
    case 1:
        if (DepthMap::Exists())
            texture = D3DTextureOf(DEPTHMAP()->GetDepthTexture());
        break;
    case 2:
        if (ShadowMapping::Exists())
            texture = D3DTextureOf(SHADOWMAPPING()->GetShadowTexture());
        break;
    default:
        // The graphics system draws into no render target of its own.
        break;
    }
    // The counter moves on even if this step found no texture, so a missing subject cannot hold up
    // the cycle. It runs 0, 1, 2, 3, 4 and back to 0.
    m_uTexViewCycle = m_uTexViewCycle >= 4 ? 0 : m_uTexViewCycle + 1;
    // Closed first in every case: a step without a texture then leaves the view shut instead of
    // showing the previous picture, and a step with one opens it afresh.
    if (view->IsOpen())
        view->Close();
    if (texture)
    {
        view->ShowTexture(texture);
        view->Open();
    }
    return false;
}

bool TestImpl::ToggleSkydome(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->m_bSkyDomeOn = !graphics->m_bSkyDomeOn;
    return false;
}

bool TestImpl::ToggleWireframe(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->SetWireframe(!graphics->IsWireframe());
    return false;
}

bool TestImpl::ToggleNormals(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->SetNormalMapping(!GetGraphicSettings().IsEnabled(kFeatureNormalMapping));
    return false;
}

bool TestImpl::ToggleFur(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->m_bFur = !graphics->m_bFur;
    return false;
}

bool TestImpl::TogglePostProcessing(const EventData&)
{
    // Counts as on only when the feature is enabled and the quality is above 0. With the feature
    // enabled at quality 0, the switch therefore turns it on instead of off.
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->SetPostProcessing(!(GetGraphicSettings().IsEnabled(kFeaturePostProcessing) &&
                                      graphics->GetPostProcessingQuality() > 0));
    return false;
}

bool TestImpl::ToggleFog(const EventData&)
{
    GraphicSystemImpl* graphics = Graphics();
    if (!graphics)
        return false;
    // The graphics system's flag leads and the weather system is given the flipped value, so the
    // two agree after each call. Without graphics the weather's fog is left alone.
    graphics->m_bFogOn = !graphics->m_bFogOn;
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->SetUseFog(graphics->m_bFogOn);
    return false;
}

// Works through the weather intensity, so the AI weather changes along with what is drawn.
// DecGlobalFog is the same step downwards.
bool TestImpl::IncGlobalFog(const EventData&)
{
    ChangeWeatherIntensity(0.1f);
    return false;
}

bool TestImpl::DecGlobalFog(const EventData&)
{
    ChangeWeatherIntensity(-0.1f);
    return false;
}

bool TestImpl::IncGlobalLOD(const EventData&)
{
    NiLODNode::SetForcedLODLevel(NiLODNode::GetForcedLODLevel() + 1);
    NiBoneLODController::SetGlobalLOD(NiBoneLODController::GetGlobalLOD() + 1);
    return false;
}

bool TestImpl::DecGlobalLOD(const EventData&)
{
    // The two levels are tested separately because they may differ. Each can fall from 0 to -1 and
    // then stays there, as -1 no longer passes the test.
    if (NiLODNode::GetForcedLODLevel() >= 0)
        NiLODNode::SetForcedLODLevel(NiLODNode::GetForcedLODLevel() - 1);
    if (NiBoneLODController::GetGlobalLOD() >= 0)
        NiBoneLODController::SetGlobalLOD(NiBoneLODController::GetGlobalLOD() - 1);
    return false;
}

bool TestImpl::IncGlobalScale(const EventData&)
{
    ChangeGlobalScale(0.1f);
    return false;
}

bool TestImpl::DecGlobalScale(const EventData&)
{
    ChangeGlobalScale(-0.1f);
    return false;
}

// The build system holds the setting. Terraforming and the drawn grid type, 1 for grid based and 0
// for free, are set from its value after the change, so all three agree even if they had drifted
// apart.
bool TestImpl::ToggleGridBased(const EventData&)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    build->SetGridBased(!build->m_bGridBased);
    TERRAFORMSYSTEM()->SetGridBased(build->m_bGridBased);
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->m_uGridType = build->m_bGridBased ? 1 : 0;
    return false;
}

// Doubles the shadow map, or halves it for the H key. From 1024, H gives 512 and another key 2048.
// At 256 with H, or at 4096 without it, the method returns before Initialize, so the map is not
// rebuilt for an unchanged size.
bool TestImpl::ToggleShadowMapTexture(const EventData& event)
{
    if (!ShadowMapping::Exists() || !SHADOWMAPPING()->m_bEnabled)
        return false;
    ShadowMapping* shadows = SHADOWMAPPING();
    // The event must carry H and the key must also be held down at this moment; if either fails,
    // the call counts as a request to double.
    const bool halve = event.key == 'H' && EventSystem::Exists() && EVENTSYSTEM()->IsKeyDown('H', false);
    uint32 size = shadows->m_uiMapSize;
    // The limits are tested on the size before the step. They hold because the sizes are 256 times
    // a power of two; a size such as 3000 would pass the test and end at 6000.
    if (halve && size > kSmallestShadowMap)
        size /= 2;
    else if (!halve && size < kLargestShadowMap)
        size *= 2;
    else
        return false;
    shadows->Initialize(size);
    return false;
}

// Starts the connection that fits the network mode and stops nothing. The client mode is tried
// first, and in other modes the call has no effect.
bool TestImpl::ToggleNetwork(const EventData&)
{
    if (HasNetworkMode(BaseApplication::kClient) && ClientConnectionManager::Exists())
        CLIENTCONNECTIONMANAGER()->Initialize();
    else if (HasNetworkMode(BaseApplication::kLocationService) && LocationServiceConnectionManager::Exists())
        LOCATIONSERVICECONNECTIONMANAGER()->StartNetwork();
    return false;
}

bool TestImpl::ReInitLight(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ReattachLights();
    return false;
}

bool TestImpl::ReloadShader(const EventData&)
{
    Application* application = DevApplication();
    // A failed reload ends in a request to quit the application; a successful one needs nothing
    // more.
    if (application && !application->ReloadShaders(true))
        application->RequestQuit(true, false, false);
    return false;
}

bool TestImpl::StopMusic(const EventData&)
{
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->StopMusic(true);
    return false;
}

bool TestImpl::PlayNextMusic(const EventData&)
{
    // A playing title fades into the next of the list; an idle device starts the first.
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->PlayMusic(true, 0, false);
    return false;
}

// Freezes the event callbacks and, on the next call, thaws them. From level 1, the first call
// saves 1 and sets 3; the second finds 3 and sets 1 again.
bool TestImpl::ToggleCallbackLevel(const EventData&)
{
    EventSystem* events = EVENTSYSTEM();
    if (events->GetCallbackLevel() == kFrozenCallbackLevel)
    {
        events->SetCallbackLevel(m_uSavedCallbackLevel);
        return false;
    }
    // Must be saved before the level is set. The other way round 3 would be saved, and thawing
    // would set 3 again.
    m_uSavedCallbackLevel = events->GetCallbackLevel();
    events->SetCallbackLevel(kFrozenCallbackLevel);
    return false;
}

bool TestImpl::ToggleDetailStage(const EventData&)
{
    m_bDetailStage = !m_bDetailStage;
    // The lens flare is touched only when its state differs from the wanted one, so it is neither
    // initialized twice nor shut down twice if something else already switched it.
    if (CLensFlareImpl::Exists() && LENSFLARE()->IsInitialized() != m_bDetailStage)
    {
        if (m_bDetailStage)
            LENSFLARE()->Initialize();
        else
            LENSFLARE()->Shutdown();
    }
    if (CWeatherSystemImpl::Exists())
        WEATHERSYSTEM()->SetShowParticles(m_bDetailStage);
    return false;
}

bool TestImpl::IncGlobalDecay(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ChangeGlobalDecay(true);
    return false;
}

bool TestImpl::DecGlobalDecay(const EventData&)
{
    if (GraphicSystemImpl* graphics = Graphics())
        graphics->ChangeGlobalDecay(false);
    return false;
}

bool TestImpl::MaxZoom(const EventData&)
{
    if (DirectCameraControllerImpl::Exists())
        DIRECTCAMERACONTROLLER()->ZoomIn(10000.0f);
    return false;
}

bool TestImpl::TestGuiContainer(const EventData&)
{
    const Application* application = CurrentApplication();
    if (!gui::Manager::Exists() || !application || application->m_initFolders.empty())
        return false;
    WString folder = application->m_initFolders.front() + u"\\menu";
    WString chosen;
    // A result of 2 and an empty name both end the command without a layout. The folder is used
    // again afterwards, both to build the path of the chosen file and as the layout's own folder.
    if (GUIMANAGER()->ShowLoadSave(u"Load a container", chosen, u"tab", folder, true, false, {}) == 2 ||
        chosen.empty())
        return false;
    GUIMANAGER()->ShowTestLayout(folder + u"\\" + chosen, folder);
    return false;
}

// Cycles through three modes: off, full batching, batching of states only, and off again. Two
// flags hold the mode: m_bShaderBatching says whether batching runs at all, s_bFullBatching which
// kind it is.
bool TestImpl::ToggleBatchMethode(const EventData&)
{
    GraphicSystemImpl* graphics = Graphics();
    if (!graphics)
        return false;
    WString step;
    if (!graphics->m_bShaderBatching)
    {
        graphics->m_bShaderBatching = true;
        ShaderBatch::s_bFullBatching = true;
        ShaderBatch::s_bBatchesChanged = true;
        step = u"full batching";
    }
    else if (ShaderBatch::s_bFullBatching)
    {
        // Only the kind changes here, so s_bBatchesChanged is not raised; the other two steps
        // raise it because batching itself starts or ends.
        ShaderBatch::s_bFullBatching = false;
        step = u"batching (states only)";
    }
    else
    {
        graphics->m_bShaderBatching = false;
        ShaderBatch::s_bBatchesChanged = true;
        ShaderBatch::s_bFullBatching = true;
        step = u"no batching";
    }
    MESSAGESYSTEM()->AddMessage(u"reporter", step);
    return false;
}
