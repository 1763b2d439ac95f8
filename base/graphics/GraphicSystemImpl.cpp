/*
 * Runs the life of the 3D scene: a table of steps brings the renderer's subsystems up, a second
 * table leads from a game object's id to its graphic object, and Shutdown takes both down again.
 * Adding and removing are requests: ids wait in two queues until PerformAddRemove carries them
 * out, removals first. A graphic object is built in the pool of its kind, filled from the game
 * object's variables, loaded, and then registered in the scene table, which owns it from there. It
 * leaves through ReleaseGraphicObject, which unties it from lights and shader batches before its
 * slot goes back to a pool.
 */
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/NodeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <span>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CLensFlareImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/DeepSeaVolumes.h"
#include "base/graphics/DepthMap.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/FrameRateDisplay.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/HighlightVisualisation.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/PickingTarget.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcess.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/ScenePicker.h"
#include "base/graphics/SceneVisit.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ScreenshotWriter.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShadowMapping.h"
#include "base/graphics/SpriteBatch.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/TextureQuadObject.h"
#include "base/graphics/WaterSurface.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/collision/NiPicker.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"

namespace
{
const char16_t kGraphicSystemFile[] = u"GraphicSystem";
const char kAnimationHandler[] = "GraphicSystemImpl::UpdateAnimationStateMachine";

ErrorImpl* GraphicSystemLog(int32 line)
{
    return ERROR()->At(WString(kGraphicSystemFile), line);
}

// A linear search, used on the removal queue, which has no set of ids beside it as the add queue
// has.
bool IsQueued(const STDvector<uint32>& queue, uint32 id)
{
    return std::find(queue.begin(), queue.end(), id) != queue.end();
}

// Every scene object's root carries its game object's id under this name.
const char kIdExtraData[] = "ID";

// In a pool slot, or on the heap for a caller who owns the object.
template <class T> GraphicObject* ConstructGraphicObject(GraphicObjectPool* pool, const WString& folder, const WString& name)
{
    if (!pool)
        return new T(folder, name);
    // Placement new into a raw slot: T must fit the slot size given in the system's constructor,
    // and the object must go back through the pool's Free, not through delete.
    return new (pool->Allocate()) T(folder, name);
}

void SetStateFlag(GraphicObject& object, uint32 flag, bool on)
{
    if (on)
        object.m_uiFlags |= flag;
    else
        object.m_uiFlags &= ~flag;
}

// Raised by whole turns until not negative. A NaN or infinite heading would never get
// there and becomes 0; a heading far below zero is reduced at once rather than turn by turn.
float NonNegativeHeading(float z)
{
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    if (!std::isfinite(z))
        return 0.0f;
    if (z < -4.0f * kTurn)
    {
        // The remainder keeps the sign of z, so it lies above minus one turn and at most one turn
        // has to be added. A heading of -30 leaves about -4.87 and becomes 1.42.
        z = std::fmod(z, kTurn);
        if (z < 0.0f)
            z += kTurn;
        return z;
    }
    // At most a few rounds are left here: -7 becomes -0.72 and then 5.57. Headings that are
    // already zero or more come back unchanged, also those beyond a full turn.
    while (z < 0.0f)
        z += kTurn;
    return z;
}

using GraphicLinkCallback = FunctionCallback2Param<bool, uint32, uint32>;
} // namespace

// Serves attaching and detaching alike and looks at the parent only. It is static and so bound to
// no one system; Exists is asked before the system is fetched, and a link changed while there is
// none gets false.
bool GraphicSystemImpl::OnLinkNotification(uint32 parentId, uint32 /*childId*/)
{
    return Exists() && GRAPHICSYSTEM()->OnObjectLinksChanged(parentId);
}

// Each pool's slot size is that of the class CreateGraphicObject builds in it. A kind that gets
// another class needs its pool's size changed here as well.
GraphicSystemImpl::GraphicSystemImpl()
    : m_SceneObjectPool(sizeof(ModelGraphicObject)), m_ActorObjectPool(sizeof(GraphicObjectKFM)),
      m_TextureObjectPool(sizeof(TextureQuadObject)), m_SceneTable(kSceneBuckets)
{
}

GraphicSystemImpl::~GraphicSystemImpl()
{
    // Returns at once for a system whose Initialize did not finish, which is why the steps after
    // it clean up on their own.
    Shutdown();
    // A start that failed after the marks began leaves them pointing here.
    if (CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_pGraphicSystem == this)
        FOCUSSYSTEM()->m_pGraphicSystem = nullptr;
    // Entries left by an uninitialised system go with it.
    RemoveAllObjects();
    // The pools are cleared last, because RemoveAllObjects still gives slots back to them.
    m_SceneObjectPool.Clear();
    m_ActorObjectPool.Clear();
    m_TextureObjectPool.Clear();
}

// GetNext moves the position on before the visitor runs, so a visitor may remove the entry it was
// called with, as Shutdown and RemoveAllObjects do. That does not cover other entries: removing
// one of those during the walk could take away the entry the position already points to.
void GraphicSystemImpl::ForEachSceneEntry(SceneVisit visit) const
{
    for (NiHashMap::Pos pos = m_SceneTable.GetFirstPos(); pos;)
    {
        uint32 id = 0;
        SceneEntry* entry = nullptr;
        m_SceneTable.GetNext(pos, id, entry);
        if (entry)
            visit(id, *entry);
    }
}

// Returns false so that a caller can log and give up in one statement. The line is the number
// written into the log record and need not be that of the call.
bool GraphicSystemImpl::Fail(int32 line, const char16_t* text)
{
    GraphicSystemLog(line)->Error(WString(text));
    return false;
}

namespace
{
// Runs a step of Initialize through the table's plain function pointer.
template <bool (GraphicSystemImpl::*step)()> bool RunStartStep(GraphicSystemImpl& system)
{
    return (system.*step)();
}
} // namespace

// The table's order is the start order, and later steps lean on earlier ones: StartWater uses the
// device that StartDevice stored, and the indication system made in StartHighlight comes after the
// focus system. StartOnce stands first so that a second start is refused before it has changed
// anything.
std::span<const GraphicSystemImpl::StartStep> GraphicSystemImpl::StartSteps()
{
    // Each failure names its own step. The records keep the lines they have always named,
    // so logs stay comparable from one version to the next.
    using G = GraphicSystemImpl;
    // Static, because the span handed out points into this array and must outlive the call.
    static const StartStep steps[] = {
        {RunStartStep<&G::StartOnce>, u"GRAPHICSYSTEM: Already initialized!", 152},
        {RunStartStep<&G::StartRenderer>, u"GRAPHICSYSTEM: GetRenderer() failed!", 157},
        {RunStartStep<&G::StartDevice>, u"GRAPHICSYSTEM: GetD3DDevice9() failed!", 161},
        {RunStartStep<&G::StartCaps>, u"GRAPHICSYSTEM: CDXUtils::Initialize failed!", 163},
        {RunStartStep<&G::StartPicker>, u"GRAPHICSYSTEM: InitializePicker() failed!", 168},
        {RunStartStep<&G::StartShaders>, u"GRAPHICSYSTEM: SHADERSYSTEM.Initialize() failed!", 175},
        {RunStartStep<&G::StartFocus>, u"GRAPHICSYSTEM: FOCUSSYSTEM().Initialize() failed!", 178},
        {RunStartStep<&G::StartHighlight>, u"GRAPHICSYSTEM: HIGHLIGHTVISUALISATION().Initialize() failed!",
         180},
        {RunStartStep<&G::StartPlantsOnce>, u"GRAPHICSYSTEM: PLANTSYSTEM() already initialized!", 191},
        {RunStartStep<&G::StartPlants>, u"GRAPHICSYSTEM: PLANTSYSTEM().Initialize() failed!", 196},
        {RunStartStep<&G::StartLensFlare>, u"GRAPHICSYSTEM: LENSFLARE.Initialize() failed!", 200},
        {RunStartStep<&G::StartExteriorArea>, u"GRAPHICSYSTEM: EXTERIORAREA().Initialize() failed!",
         205},
        {RunStartStep<&G::StartDeepSea>, u"GRAPHICSYSTEM: DEEP_SEA_VOLUMES().Initialize() failed!", 208},
        {RunStartStep<&G::StartWater>, u"GRAPHICSYSTEM: WaterSurface::Initialize failed!", 210},
        {RunStartStep<&G::StartShadows>, u"SHADOWMAPPING().Initialize() failed!", 253},
    };
    return steps;
}

bool GraphicSystemImpl::Initialize()
{
    return InitializeWith(StartSteps());
}

// Stops at the first step that returns false and logs that step's own text and line.
// m_bInitialized is then left as it was: a failed first start stays down, and a refused second
// start leaves the running system running.
bool GraphicSystemImpl::InitializeWith(std::span<const StartStep> steps)
{
    for (const StartStep& step : steps)
        if (!step.run(*this))
            return Fail(step.line, step.failure);
    // Runs after the table because StartShadows may have disallowed volume light, one of the two
    // effects the depth map is made for.
    StartDepthMap();
    // Debug markers glow in their own colours.
    m_spDebugMarkerRoot = new NiNode;
    NiRefPtr<NiVertexColorProperty> markerColors = new NiVertexColorProperty;
    markerColors->SetSourceMode(1);
    markerColors->SetLightingMode(0);
    m_spDebugMarkerRoot->AddProperty(markerColors);

    // Set only when everything above has succeeded: Shutdown does its work, and StartOnce refuses,
    // on the strength of this flag.
    m_bInitialized = true;
    ResetDrawList();
    return true;
}

bool GraphicSystemImpl::StartOnce()
{
    return !m_bInitialized;
}

bool GraphicSystemImpl::StartRenderer()
{
    return NiRenderer::GetRenderer() != nullptr;
}

// A renderer of any other class fails here too, as the cast gives null and so does the device.
// Later code may therefore rely on a NiDX9Renderer.
bool GraphicSystemImpl::StartDevice()
{
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    m_pDevice = dx9 ? dx9->GetD3DDevice() : nullptr;
    return m_pDevice != nullptr;
}

bool GraphicSystemImpl::StartCaps()
{
    return DeviceCaps::Query();
}

// Makes more than the picker: the alpha sorter comes before it, and the frame rate display and the
// wireframe property, switched off at first, follow once the picker has succeeded.
bool GraphicSystemImpl::StartPicker()
{
    m_spAlphaSorter = new NiAlphaAccumulator;
    m_spAlphaSorter->SetRegistering(true);
    if (!InitializePicker())
        return false;
    m_pFrameRate = std::make_unique<FrameRateDisplay>();
    m_pFrameRate->Reset(false);
    m_spWireframe = new NiWireframeProperty;
    m_spWireframe->SetWireframe(false);
    return true;
}

bool GraphicSystemImpl::StartShaders()
{
    // The menus draw with few of the scene's shaders: each is made at its first use, and the
    // rest with the first location.
    return SHADERSYSTEM()->Initialize(GetGraphicSettings().shaderFolders, true);
}

bool GraphicSystemImpl::StartFocus()
{
    // Set before Initialize, so the focus system knows its graphics system while it starts. The
    // destructor takes the pointer back if it still leads to this object.
    FOCUSSYSTEM()->m_pGraphicSystem = this;
    return FOCUSSYSTEM()->Initialize();
}

bool GraphicSystemImpl::StartHighlight()
{
    if (!HIGHLIGHTVISUALISATION()->Initialize())
        return false;
    HIGHLIGHTVISUALISATION()->m_bEnabled = m_uHighlightType == 1;
    m_pIndicationSystem = std::make_unique<IndicationSystem>();
    m_pIndicationSystem->Initialize(u"indication", u"indicationobject");
    m_pSpriteBatch = std::make_unique<SpriteBatch>();
    // Comes after the indication system and the sprite batch have been made, and while
    // m_bInitialized is still false, so it counts as the start-up's reset and not as a location's.
    ResetLocationGraphics();
    return true;
}

bool GraphicSystemImpl::StartPlantsOnce()
{
    // Stands before the test, so a plant system that turns out to be up already gets this wind
    // strength as well.
    PLANTSYSTEM()->m_fWindStrength = 0.5f;
    return !PLANTSYSTEM()->m_bInitialized;
}

// Plants: switches from the feature words, shown only once initialised.
bool GraphicSystemImpl::StartPlants()
{
    const GraphicSettings& settings = GetGraphicSettings();
    PlantSystemImpl* plants = PLANTSYSTEM();
    plants->m_bShowPlants = false;
    plants->m_bAnimated = settings.IsEnabled(kFeaturePlantAnimation);
    plants->m_bAlphaBlended = settings.IsEnabled(kFeatureAlphaGrass);
    if (!plants->Initialize())
        return false;
    plants->ShowPlantsLater(settings.IsEnabled(kFeaturePlants));
    return true;
}

bool GraphicSystemImpl::StartLensFlare()
{
    return LENSFLARE()->Initialize();
}

bool GraphicSystemImpl::StartExteriorArea()
{
    // The sky is bluer where post-processing can tone it.
    static const float kPlainSky[4] = {0.79f, 0.82f, 0.94f, 1.0f};
    static const float kToneMappedSky[4] = {0.3f, 0.5f, 0.8f, 1.0f};
    // Asks whether post-processing is allowed, whereas StartWater makes the chain only where it is
    // enabled. The two answers can differ, so the sky's colour does not prove that a chain exists.
    return EXTERIORAREA()->Initialize(GetGraphicSettings().IsAllowed(kFeaturePostProcessing) ? kToneMappedSky
                                                                                             : kPlainSky);
}

bool GraphicSystemImpl::StartDeepSea()
{
    DEEP_SEA_VOLUMES()->ClearVolumes();
    return DEEP_SEA_VOLUMES()->Initialize();
}

// The ground, post-processing, texture filters and billboards come before the water.
bool GraphicSystemImpl::StartWater()
{
    const GraphicSettings& settings = GetGraphicSettings();
    // A ground that cannot be built does not stop the start: ResetGround logs the failure and the
    // answer is not used here.
    InitializeGround();
    if (settings.IsEnabled(kFeaturePostProcessing))
    {
        m_pPostProcess = std::make_unique<PostProcess>();
        // High quality is 2, which differs from the 0 that Shutdown leaves behind, so the call
        // gets past its early return and makes the targets at blur size 512. If they cannot be
        // made, the chain is dropped again and the start goes on without it.
        SetPostProcessingQuality(true);
    }
    // A filter setting of 0 or 1 is passed on as 1 and anything higher as 2, so a setting of 3 has
    // the same effect as 2.
    if (m_pDevice)
        ApplyTextureFilter(settings.anisotropy, settings.textureFilter <= 1 ? 1 : 2);
    if (settings.IsEnabled(kFeatureBillboards))
    {
        // Read first, so that the configured sizes are in the members by the time the sprites are
        // made.
        ReadBillboardSizes();
        CreateSprites();
    }
    // Without shader water the step still succeeds and m_pWaterSurface stays null, which is why
    // its users test the pointer first.
    if (!settings.IsAllowed(kFeatureShaderWater))
        return true;
    m_pWaterSurface = std::make_unique<WaterSurface>();
    return m_pWaterSurface->Initialize();
}

// The screenshot writer and the handlers, then shadow maps as far as the device goes.
bool GraphicSystemImpl::StartShadows()
{
    m_pScreenshotWriter = std::make_unique<ScreenshotWriter>();
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    // Shutdown leaves the link observers in place, so a second start must find them and not add
    // them again. Asking for the attach observer is enough, as the two are added together.
    if (!links->HasAttachObserver(GraphicLinkCallback(&GraphicSystemImpl::OnLinkNotification)))
    {
        links->AddAttachObserver(NewCallback<GraphicLinkCallback>(&GraphicSystemImpl::OnLinkNotification));
        links->AddDetachObserver(NewCallback<GraphicLinkCallback>(&GraphicSystemImpl::OnLinkNotification));
    }
    // The callback is bound to this object, so Shutdown has to unregister it under the same name.
    // An interval of 1 calls it at every timer event.
    GraphicRegisterTimerCallback(
        kAnimationHandler,
        NewCallback<MethodCallback1Param<GraphicSystemImpl, bool, const EventData&>>(
            this, &GraphicSystemImpl::UpdateAnimationStateMachine),
        1);

    GraphicSettings& settings = GetGraphicSettings();
    // A device without shadow maps does not fail the start. Volume light is disallowed together
    // with shadow mapping, because it relies on the same system.
    if (settings.IsAllowed(kFeatureShadowMapping) && !SHADOWMAPPING()->IsSupported())
    {
        GraphicSystemLog(245)->Console(u"ShadowMapping not supported!");
        settings.Disallow(kFeatureShadowMapping | kFeatureVolumeLight);
    }
    if (!settings.IsEnabled(kFeatureShadowMapping) &&
        !settings.IsEnabled(kFeatureVolumeLight | kFeaturePostProcessing))
        return true;
    GraphicSystemLog(251)->Console(u"Init ShadowMapping");
    if (!SHADOWMAPPING()->Initialize(settings.shadowTextureSize))
        return false;
    // The maps may have been made for another effect while shadow mapping itself is off; the
    // system is then initialised but draws no shadows of its own.
    SHADOWMAPPING()->m_bEnabled = settings.IsEnabled(kFeatureShadowMapping);
    GraphicSystemLog(255)->Console(u"SHADOWMAPPING initialized");
    return true;
}

// A depth map the device refuses switches its effects off rather than failing the start.
void GraphicSystemImpl::StartDepthMap()
{
    GraphicSettings& settings = GetGraphicSettings();
    // The map needs post-processing and at least one of the two effects. Post-processing with
    // volume light alone makes it; depth of field without post-processing does not.
    if (!settings.IsEnabled(kFeaturePostProcessing) ||
        (!settings.IsEnabled(kFeatureDepthOfField) && !settings.IsEnabled(kFeatureVolumeLight)))
        return;
    GraphicSystemLog(260)->Console(u"Init DepthMap");
    // The cast's result is used untested because StartDevice has already failed the start for any
    // renderer that is not a NiDX9Renderer. This function must therefore not run before the table
    // of steps.
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (DEPTHMAP()->Initialize(int32(dx9->GetWidth()), int32(dx9->GetHeight())))
    {
        DEPTHMAP()->m_bNeeded = false;
        GraphicSystemLog(264)->Console(u"DepthMap initialized");
    }
    else
    {
        GraphicSystemLog(268)->Console(u"DepthMap().Initialize() failed!");
        settings.Disallow(kFeatureDepthOfField | kFeatureVolumeLight);
    }
}

// Each value is optional: without the file, or without a value in it, the member keeps what it
// held.
void GraphicSystemImpl::ReadBillboardSizes()
{
    if (!Config::Exists(u"billboard", u"."))
        return;
    Config config(u"billboard", u".");
    const struct
    {
        const char* name;
        float* value;
    } sizes[] = {{"inversedistancescale", &m_fInverseDistanceScale},
                 {"maxsize", &m_fMaxIconSize},
                 {"minsize", &m_fMinIconSize}};
    for (const auto& size : sizes)
        if (config.HasValue<float>(size.name))
            *size.value = config.GetValue<float>(size.name, nullptr, *size.value);
}

// Does nothing unless Initialize has finished, and so may be called twice, as happens when the
// destructor follows an explicit call. The scene goes first, while the lights, batches and sprites
// its objects are tied to still exist; then come the system's own parts, and the shared systems
// last.
void GraphicSystemImpl::Shutdown()
{
    if (!m_bInitialized)
        return;
    // Waiting additions are dropped before the queues run, so that PerformAddRemove carries out
    // the removals and does not load objects that would be freed a moment later.
    m_AddQueue.clear();
    m_AddQueued.clear();
    PerformAddRemove();
    // The timer callback walks the scene table through this object, so it goes before the entries
    // do.
    GraphicUnregisterTimerCallback(kAnimationHandler);
    // Every member goes as a removal does; entries, scene objects and handles are freed.
    ForEachSceneEntry([this](uint32 id, SceneEntry&) { RemoveFromScene(id); });
    // Follows the removals, since each batched object looks for its batch as it leaves. Batches
    // emptied that way are deleted already; this takes whatever is left.
    ClearShaderBatches();

    m_pIndicationSystem.reset();
    m_pSpriteBatch.reset();
    m_pBillboardBatch.reset();
    m_pSpriteRepository.reset();
    m_IconSpriteIds.clear();
    m_pScreenshotWriter.reset();
    m_pFrameRate.reset();
    m_pWaterSurface.reset();
    m_spDebugMarkerRoot = nullptr;
    m_spRayPickingScene = nullptr;
    m_pRayPicker.reset();
    m_pPickingTarget.reset();
    m_pPostProcess.reset();
    // A later start makes the chain's resources again at high quality.
    m_uPostProcessingQuality = 0;
    // The blur size that belongs to quality 0 in SetPostProcessingQuality; the two members must be
    // reset as a pair.
    m_uBlurSize = 128;
    if (ScenePicker::Exists())
        GetScenePicker()->ReleasePicker();
    // Only what exists is released: a shutdown at teardown must not make systems anew
    // (nor one that never came up).
    if (GroundViewer::Exists())
        GROUNDVIEWER()->ReleaseResources();
    if (PlantSystemImpl::Exists())
        PLANTSYSTEM()->Shutdown();
    if (CLensFlareImpl::Exists())
        LENSFLARE()->Shutdown();
    if (DeepSeaVolumes::Exists())
        DEEP_SEA_VOLUMES()->ClearVolumes();
    if (CFocusSystemImpl::Exists())
        FOCUSSYSTEM()->Shutdown();
    if (CShaderSystem::Exists())
        SHADERSYSTEM()->ReleaseShaders();
    if (CExteriorAreaImpl::Exists())
        EXTERIORAREA()->Shutdown();
    if (HighlightVisualisation::Exists())
        HIGHLIGHTVISUALISATION()->Shutdown();
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->Release();
    if (DepthMap::Exists())
        DEPTHMAP()->Release();

    m_spWireframe = nullptr;
    m_spAlphaSorter = nullptr;
    m_uTerrainObjectId = 0;
    m_bInitialized = false;
}

// Returns false if any part failed, though the parts after it are still reloaded. Only a failure
// of the shader system itself ends the reload at once, as the others have no shaders to take up
// without it.
bool GraphicSystemImpl::ReloadShaders()
{
    SHADERSYSTEM()->ReleaseShaders();
    // The flag with which StartShaders puts off making the shaders until their first use is not
    // passed here.
    if (!SHADERSYSTEM()->Initialize(GetGraphicSettings().shaderFolders))
        return Fail(370, u"GRAPHICSYSTEM: SHADERSYSTEM.Initialize() failed!");
    // Every reload runs, also after one failed.
    bool result = true;
    ForEachSceneEntry(
        [&result](uint32, SceneEntry& entry)
        {
            GraphicObject* graphic = entry.m_pGraphicObject;
            if (!graphic)
                return;
            // The renderer's buffers are released only for a graphic whose shaders came back; a
            // failure in either call makes the whole result false.
            if (!graphic->RestoreShaders())
                result = false;
            else
                result = graphic->ReleaseRendererBuffers() && result;
        });
    // The call stands to the left of && so that it runs even when result is already false. Turned
    // round, the first failure would skip every later reload.
    result = EXTERIORAREA()->ReloadShaders() && result;
    result = PLANTSYSTEM()->ReloadShaders() && result;
    result = GROUNDVIEWER()->ReloadShaders() && result;
    result = FOCUSSYSTEM()->ReloadShaders() && result;
    if (m_pWaterSurface)
        result = m_pWaterSurface->ReapplyShader() && result;
    if (m_pPostProcess)
        result = m_pPostProcess->ReapplyShaders() && result;
    for (ShaderBatch* batch : m_ShaderBatches)
        result = batch->ReloadShaders() && result;
    return result;
}

// Called on both sides of a device reset: with true, the parts let go of what ties them to the
// device, and with false they take it up again.
bool GraphicSystemImpl::OnDeviceLost(bool lost)
{
    if (m_pScreenshotWriter)
        m_pScreenshotWriter->OnDeviceReset(lost);
    if (m_pPickingTarget && m_pPickingTarget->m_spPicker)
        m_pPickingTarget->m_spPicker->OnDeviceLost(lost);
    // The chain's targets are the renderer's rendered textures, made again by it; only the
    // back buffer it holds must go before the reset.
    if (m_pPostProcess)
        m_pPostProcess->AcquireBackBuffer(lost);
    // The stored capabilities are dropped with the device and asked for again after the reset,
    // before the shadow map, the depth map and the ground are told, so that these find current
    // values.
    if (lost)
        DeviceCaps::Invalidate();
    else if (NiRenderer::GetRenderer())
        DeviceCaps::Query();
    if (ShadowMapping::Exists())
        SHADOWMAPPING()->OnDeviceReset(lost);
    if (DepthMap::Exists())
        DEPTHMAP()->OnDeviceReset(lost);
    OnGroundDeviceLost(lost);
    return true;
}

bool GraphicSystemImpl::UpdateAnimationStateMachine(const EventData& /*event*/)
{
    // Read once for the whole walk, so that all actors are advanced to the same moment.
    const float t = GetGameTime();
    ForEachSceneEntry(
        [t](uint32, SceneEntry& entry)
        {
            if (GraphicObject* object = entry.m_pGraphicObject;
                object && object->m_iKind == GraphicObject::kKindActor)
                object->AdvanceAnimation(t);
        });
    return false;
}

// Belongs before the frame's drawing. The queues run first, so objects that have just joined also
// have their frame mark cleared.
void GraphicSystemImpl::PrepareFrame()
{
    PerformAddRemove();
    ForEachSceneEntry(
        [](uint32, SceneEntry& entry)
        {
            if (entry.m_pGraphicObject)
                entry.m_pGraphicObject->m_uiFlags &= ~GraphicObject::kFlagFrameMark;
        });
}

void GraphicSystemImpl::SetPostProcessingQuality(bool high)
{
    const uint32 quality = high ? 2 : 0;
    // The same quality again returns here, so the targets are not thrown away and made anew for
    // nothing.
    if (!m_pPostProcess || quality == m_uPostProcessingQuality)
        return;
    m_uPostProcessingQuality = quality;
    GetPostProcessSettings().m_iQuality = static_cast<int32>(quality);
    m_uBlurSize = high ? 512 : 128;
    // The targets at the new size; the effects stay off until the options are applied again.
    m_pPostProcess->ReleaseResources();
    if (!m_pPostProcess->CreateResources(m_uBlurSize))
    {
        GraphicSystemLog(460)->Console(u"post-processing resources cannot be made: post-processing off");
        // The chain and the feature bit go together: ApplyPostProcess tests both, and code that
        // asks only the settings must not expect a chain that is gone.
        m_pPostProcess.reset();
        GetGraphicSettings().m_uEnabledFeatures &= ~kFeaturePostProcessing;
    }
}

void GraphicSystemImpl::ApplyPostProcess(NiCamera* camera)
{
    if (!camera || !m_pPostProcess || !GetGraphicSettings().IsEnabled(kFeaturePostProcessing))
        return;
    m_pPostProcess->Apply(camera);
    // The screen passes leave their own view on the renderer.
    if (NiRenderer* renderer = camera->GetRenderer())
        renderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(), camera->GetWorldUpVector(),
                                camera->GetWorldRightVector(), camera->GetViewFrustum(), camera->GetViewPort(),
                                nullptr);
}

// --- scene membership ---------------------------------------------------------------------

bool GraphicSystemImpl::IsGraphicCapable(const GameObject& object) const
{
    // Developer mode lets objects without the GRAPHIC variable into the scene too.
    // CreateSceneObject still keeps those out of the shader batches.
    return m_bDeveloper || object.GetBoolVariable(GRAPHIC);
}

// Only queues the id; the graphic is made when PerformAddRemove next runs. The set turns a second
// request for a waiting id into nothing and must hold exactly the ids in m_AddQueue. The answer is
// true even for a null object or one that is not drawn, so it says nothing about success.
bool GraphicSystemImpl::AddObject(GameObjectPtr object)
{
    if (object && IsGraphicCapable(*object) && m_AddQueued.insert(object->GetId()).second)
        m_AddQueue.push_back(object->GetId());
    return true;
}

// Answers for the scene as it will be once the queues have run, not as it is now; IsInScene tells
// the present state.
bool GraphicSystemImpl::IsObjectAdded(GameObjectPtr object)
{
    if (!object || !IsGraphicCapable(*object) || object->GetId() == 0)
        return false;
    const uint32 id = object->GetId();
    // A member queued for removal and for adding again is back after the next frame.
    SceneEntry* entry = nullptr;
    // Say member 7 is removed and added again within one frame: it is in the table and in both
    // queues. The queued removal makes this test fail, and the add queue then gives true.
    if (m_SceneTable.GetAt(id, entry) && !IsQueued(m_RemoveQueue, id))
        return true;
    return m_AddQueued.contains(id);
}

// An id still waiting to be added just loses its place in the queue. If member 7 is removed, added
// and removed again within a frame, the third call cancels the addition, and the first removal,
// still queued, does the work.
void GraphicSystemImpl::RemoveObject(uint32 id)
{
    if (m_AddQueued.erase(id) != 0)
    {
        // The search cannot miss, as the set and the queue hold the same ids. Were they to differ,
        // this would erase the end iterator, which is undefined.
        m_AddQueue.erase(std::find(m_AddQueue.begin(), m_AddQueue.end(), id));
        return;
    }
    m_RemoveQueue.push_back(id);
    SceneEntry* entry = nullptr;
    if (!m_SceneTable.GetAt(id, entry) || !entry->m_spGameObject)
        return;
    // The plant system and the water are told at once; only the scene object itself waits for the
    // queue.
    PLANTSYSTEM()->RemoveObject(id);
    // Undoes what AddToScene did for a mirror object, so that the water has let go of the mesh
    // before the queued removal destroys it.
    if (entry->m_spGameObject->GetBoolVariable(MIRROROBJECT) && m_pWaterSurface)
        m_pWaterSurface->SetCustomMesh(nullptr);
}

void GraphicSystemImpl::PerformRemovals()
{
    // The queue is taken first: a removal may queue again.
    STDvector<uint32> removals;
    removals.swap(m_RemoveQueue);
    for (uint32 id : removals)
        RemoveFromScene(id);
}

// Removals come first so that an object removed and added again within one frame is built anew.
// The other way round, it would be found in the table, skipped, and then removed for good.
void GraphicSystemImpl::PerformAddRemove()
{
    PerformRemovals();
    // Taken first too: an addition may queue again.
    const float now = GetGameTime();
    STDvector<uint32> additions;
    additions.swap(m_AddQueue);
    // Emptied along with the queue and before the loop. An addition asked for during the loop then
    // enters both the set and the new queue, and waits for the next call.
    m_AddQueued.clear();
    for (uint32 id : additions)
    {
        GameObjectPtr object;
        // The queue holds ids and not references, so an object may have gone while it waited; it
        // is passed over.
        if (!GameObjectManager::GetInstance()->GetObject(id, &object))
            continue;
        if (IsInScene(object) || !AddToScene(object))
            continue;
        // A new animated object starts in the pose of the current game time.
        if (GraphicObject* graphic = GetGraphicObject(id); graphic && graphic->m_iKind == GraphicObject::kKindActor)
            graphic->AdvanceAnimation(now);
    }
}

bool GraphicSystemImpl::AddToScene(GameObjectPtr object)
{
    if (!object)
        return false;
    const uint32 id = object->GetId();
    // Told before the tests below, so the plant system hears of the id even if the object gets no
    // graphic here.
    PLANTSYSTEM()->AddObject(id);
    if (!IsGraphicCapable(*object) || id == 0)
        return false;
    SceneEntry* entry = nullptr;
    if (m_SceneTable.GetAt(id, entry))
    {
        // An entry that already has its graphic is refused. One without is a leftover, taken out
        // so that the object starts with a new entry.
        if (entry->m_pGraphicObject)
            return false;
        DestroySceneObject(id);
    }
    // May make nothing, for example when 3D drawing is off or no resource is found, and the
    // function still returns true. That is why the code below and PerformAddRemove look the
    // graphic up before using it.
    CreateSceneObject(object);
    if (object->GetBoolVariable(TERRAINOBJECT))
        SetTerrainObject(id);
    else if (object->GetBoolVariable(MIRROROBJECT))
    {
        MIRRORWATER()->SetMirrorObject(id);
        // The object's own water mesh takes the water surface's place.
        if (m_pWaterSurface && m_SceneTable.GetAt(id, entry) && entry->m_pGraphicObject &&
            entry->m_pGraphicObject->m_spRoot)
            m_pWaterSurface->SetCustomMesh(entry->m_pGraphicObject->m_spRoot);
    }
    return true;
}

// Changes the terrain's id and the ground for marks and picking together. With id 0, or an id
// without a graphic, SetGroundNodes gets null and falls back to the ground viewer's root if there
// is a viewer.
void GraphicSystemImpl::SetTerrainObject(uint32 id)
{
    // The same id given again is warned about too.
    if (id != 0 && m_uTerrainObjectId != 0)
        if (const GraphicObject* current = GetGraphicObject(m_uTerrainObjectId))
            GraphicSystemLog(584)->ConsoleFormat(u"terrainobjected already added (#/#) - will be overwrited!",
                                                      current->m_wsFolder, current->m_wsName);
    m_uTerrainObjectId = id;
    const GraphicObject* terrain = id != 0 ? GetGraphicObject(id) : nullptr;
    SetGroundNodes(terrain ? terrain->m_spRoot.Get() : nullptr);
}

void GraphicSystemImpl::RemoveFromScene(uint32 id)
{
    if (m_pSpriteBatch)
        m_pSpriteBatch->RemoveObject(id);
    if (m_pBillboardBatch)
        m_pBillboardBatch->RemoveKeyedSprite(id);
    DestroySceneObject(id);
    // The focus system, the indications and the picker were given the terrain's node. Passing id 0
    // moves them off the object just destroyed.
    if (id == m_uTerrainObjectId)
    {
        m_uTerrainObjectId = 0;
        SetTerrainObject(0);
    }
    if (m_pIndicationSystem)
    {
        m_pIndicationSystem->RemoveMarkerObject(id);
        m_pIndicationSystem->RemoveQuestMarker(id);
    }
}

// Looks at the table as it stands and ignores both queues. An entry without a graphic counts as
// not in the scene, so PerformAddRemove tries such an object again.
bool GraphicSystemImpl::IsInScene(GameObjectPtr object)
{
    return object && IsGraphicCapable(*object) && object->GetId() != 0 && GetGraphicObject(object->GetId());
}

void GraphicSystemImpl::RemoveAllObjects()
{
    ForEachSceneEntry([this](uint32 id, SceneEntry&) { DestroySceneObject(id); });
    // The marks' ground must not keep the destroyed terrain's nodes alive (nor make the
    // focus system anew at teardown).
    if (m_uTerrainObjectId != 0 && CFocusSystemImpl::Exists())
        SetTerrainObject(0);
    m_uTerrainObjectId = 0;
}

// Null for an unknown id and also for an entry whose graphic is missing; FindGraphicObject tells
// the two apart.
GraphicObject* GraphicSystemImpl::GetGraphicObject(uint32 id) const
{
    SceneEntry* entry = nullptr;
    return m_SceneTable.GetAt(id, entry) ? entry->m_pGraphicObject : nullptr;
}

// True as soon as there is an entry, even if its graphic is null, so a caller has to test the
// pointer as well. On false, object is left untouched.
bool GraphicSystemImpl::FindGraphicObject(uint32 id, GraphicObject*& object) const
{
    SceneEntry* entry = nullptr;
    if (!m_SceneTable.GetAt(id, entry))
        return false;
    object = entry->m_pGraphicObject;
    return true;
}

// --- scene objects ------------------------------------------------------------------------

GraphicObject* GraphicSystemImpl::CreateGraphicObject(bool noFallback, bool pooled, const WString& name,
                                                      const WString& folder)
{
    // Picks and constructs the class that fits the resource's kind; the content itself comes
    // later, with Load.
    GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(folder, name);
    WString usedName = name;
    WString usedFolder = folder;
    if (!entry)
    {
        // A missing resource normally gives null. In developer mode a placeholder stands in to
        // show the gap, unless noFallback forbids it, as SetUpGraphicObject does for cameras.
        if (!m_bDeveloper || noFallback)
            return nullptr;
        usedName = u"dummy";
        usedFolder = u"special";
        entry = GRAPHICDATA()->FindEntry(usedFolder, usedName);
        if (!entry)
            return nullptr;
    }
    const int32 kind = entry->m_Kind;
    // Stays null for a kind that none of the branches takes, so callers must reckon with null even
    // when the resource has an entry.
    GraphicObject* object = nullptr;
    if (GraphicDataEntry::IsTextureKind(kind))
        object = ConstructGraphicObject<TextureQuadObject>(pooled ? &m_TextureObjectPool : nullptr, usedFolder,
                                                           usedName);
    else if (kind == GraphicDataEntry::KIND_NIF)
        object = ConstructGraphicObject<ModelGraphicObject>(pooled ? &m_SceneObjectPool : nullptr, usedFolder,
                                                            usedName);
    else if (kind == GraphicDataEntry::KIND_KFM)
        object = ConstructGraphicObject<GraphicObjectKFM>(pooled ? &m_ActorObjectPool : nullptr, usedFolder,
                                                          usedName);
    // The pool by kind takes the object back even when it never loads.
    if (object)
        object->m_iKind = kind;
    return object;
}

// Picks the resource, copies the variables, loads, and then ties the root to the id and the
// lights. Options and variables are set before Load so that they are in place while it runs. Null
// means that no graphic could be constructed; a failed load is only logged and the graphic is
// still returned, possibly without a root.
GraphicObject* GraphicSystemImpl::SetUpGraphicObject(GameObjectPtr object)
{
    if (!object || object->GetId() == 0)
        return nullptr;
    WString name = object->GetName();
    WString folder = object->GetFolder();
    // CAST lends the object another look. Name and folder are replaced separately, so a cast that
    // gives only a name is looked for in the object's own folder.
    if (const String* cast = FindSetUpVariable<String>(*object, CAST))
    {
        WString castName, castFolder;
        SplitPathNarrow(*cast, castName, castFolder);
        if (!castName.empty())
            name = castName;
        if (!castFolder.empty())
            folder = castFolder;
    }
    GraphicObject* graphic = CreateGraphicObject(object->GetBoolVariable(CAMERA), true, name, folder);
    if (!graphic)
        return nullptr;
    graphic->m_ulObjectId = object->GetId();
    const GraphicSettings& settings = GetGraphicSettings();
    graphic->SetOptionFlags(settings.IsEnabled(kFeatureNormalMapping), settings.IsEnabled(kFeatureFur));
    ApplySetUpVariables(*graphic, *object);

    // Indications: none for the location service; name plates only for clients.
    const BaseApplication* application = GetBaseApplication();
    const uint32 network = application ? application->m_uNetworkMode : BaseApplication::kNoNetwork;
    if (m_pIndicationSystem && network != BaseApplication::kLocationService)
    {
        const struct
        {
            HashKey key;
            std::size_t slot;
            bool clientOnly;
        } indications[] = {{INDICATIONMISSIONOBJECTIVE, 2, false}, {INDICATIONNAMEVISUALISATION, 3, true}};
        for (const auto& indication : indications)
        {
            const String* value = FindSetUpVariable<String>(*object, indication.key);
            // An empty string counts as not set, and the slot then keeps the value it had.
            if (value && !value->empty() && (!indication.clientOnly || network == BaseApplication::kClient))
                graphic->m_aiIndications[indication.slot] = m_pIndicationSystem->FindKind(ToWide(*value));
        }
    }

    if (object->GetBoolVariable(HASNOLODMESH))
        graphic->m_uiFlags |= GraphicObject::kFlagNoLodMesh;
    const String* normalMap = FindSetUpVariable<String>(*object, NORMALMAP);
    if (!graphic->Load(normalMap ? ToWide(*normalMap) : WString()))
        GraphicSystemLog(727)->DebugFormat(u"init graphic (#/#) failed", object->GetName(), object->GetFolder());

    if (NiAVObject* root = graphic->m_spRoot)
    {
        root->AddExtraData(kIdExtraData, new NiIntegerExtraData(static_cast<int32>(object->GetId())));
        // Paired with the detach in ReleaseGraphicObject. Only a root that is a NiNode takes part,
        // so both places make the same cast.
        if (auto* node = NiDynamicCast<NiNode>(root))
            LIGHTSYSTEM()->AttachNodeToLights(node);
    }
    if (object->GetBoolVariable(PARTICLE))
        StartEmittersRecursive(graphic->m_spRoot, object->GetBoolVariable(STARTED));
    // The master camera picks the first level of detail, so the object joins in the right one.
    SyncGraphicObject(graphic, nullptr, object.Get(), CAMERASYSTEM()->GetMasterCamera(), false);
    return graphic;
}

// Works on a graphic that has not been loaded yet. A placement variable the object does not have
// leaves the graphic's own value standing, while a missing switch reads as off.
void GraphicSystemImpl::ApplySetUpVariables(GraphicObject& graphic, GameObject& object)
{
    SetStateFlag(graphic, GraphicObject::kFlagShadow, object.GetBoolVariable(SHADOW));
    if (const NiPoint3* translation = FindSetUpVariable<NiPoint3>(object, TRANSLATION);
        translation && !(*translation == graphic.m_kPosition))
    {
        // Reached only for a position that differs; an equal one raises no change flags and so
        // causes no push.
        graphic.m_kPosition = *translation;
        graphic.m_uiChangeFlags |= GraphicObject::kChangePlacement | GraphicObject::kChangePush;
    }
    if (NiPoint3* rotation = FindSetUpVariable<NiPoint3>(object, ROTATION))
    {
        // Written through the pointer, so the value that was found changes too and not just the
        // graphic's angles. Only z is raised: -1.57 becomes about 4.71, while x and y pass as they
        // are.
        rotation->z = NonNegativeHeading(rotation->z);
        graphic.SetAngles(*rotation);
    }
    if (const NiPoint3* dimension = FindSetUpVariable<NiPoint3>(object, DIMENSION))
        graphic.SetDimension(*dimension);
    const struct
    {
        HashKey key;
        uint32 flag;
    } switches[] = {{COPY, GraphicObject::kFlagCopy}, {PREPACK, GraphicObject::kFlagPrepack},
                    {PLAY, GraphicObject::kFlagPlay}};
    // These flags are set or cleared to match the variable, whereas the ones below are only added.
    for (const auto& entry : switches)
        SetStateFlag(graphic, entry.flag, object.GetBoolVariable(entry.key));
    graphic.SetLooping(object.GetBoolVariable(LOOP));
    // A door is marked neither as jamb nor as fence, whatever its other variables say, and a
    // fence's part is not marked as a fence itself.
    if (!object.GetBoolVariable(DOOR))
    {
        if (object.GetBoolVariable(JAMB))
            graphic.m_uiFlags |= GraphicObject::kFlagJamb;
        if (object.GetBoolVariable(FENCE) && !object.GetBoolVariable(FENCEPART))
            graphic.m_uiFlags |= GraphicObject::kFlagFence;
    }
    if (object.GetBoolVariable(PARTICLE))
        graphic.m_uiFlags |= GraphicObject::kFlagParticle;
    if (object.GetBoolVariable(FLIGHTPATH))
    {
        graphic.m_uiFlags |= GraphicObject::kFlagFlightPath;
        // A line's spline is registered under its object's id.
        if (auto* model = dynamic_cast<ModelGraphicObject*>(&graphic))
            model->m_uiSplineKey = object.GetId();
    }

    ApplyDistances(graphic, object);

    if (const uint16* layers = FindSetUpVariable<uint16>(object, NUMLAYER))
        graphic.m_usNumLayer = *layers;
    // The object's own scale times the system's: 2 under a global scale of 0.5 gives 1.
    if (const float* scale = FindSetUpVariable<float>(object, SCALE))
        graphic.SetScale(*scale * m_fGlobalScale);
}

// The level-of-detail factors stretch the distances, except for the show distance, which is taken
// as it is. Hiding and shadow culling share one factor: at 1.5, a hide distance of 200 becomes 300
// and a cull distance of 100 becomes 150. The array's order is the graphic's own numbering of its
// distances, so the two must be changed together.
void GraphicSystemImpl::ApplyDistances(GraphicObject& graphic, const GameObject& object)
{
    // The game object's show, near, far, hide and shadow-cull distances, by position.
    const float distances[GraphicObject::kDistanceCount] = {
        object.m_fShowDistance, object.m_fNearDistance * m_fLodFirstFactor, object.m_fFarDistance * m_fLodFarFactor,
        object.m_fHideDistance * m_fLodHideFactor, object.m_fShadowCullDistance * m_fLodHideFactor};
    for (int32 i = 0; i < GraphicObject::kDistanceCount; ++i)
        graphic.SetDistance(i, distances[i]);
}

void GraphicSystemImpl::CreateSceneObject(GameObjectPtr object)
{
    // An object that already has its graphic is left alone. An entry without one passes this test
    // and is filled in by RegisterSceneObject.
    if (!m_b3DDrawing || !object || GetGraphicObject(object->GetId()))
        return;
    GraphicObject* graphic = SetUpGraphicObject(object);
    if (!graphic)
        return;
    // From here on the table owns the graphic, and DestroySceneObject is the way to free it.
    RegisterSceneObject(graphic, object);
    if (UsesRayPicking() && graphic->m_spRoot && m_spRayPickingScene)
        m_spRayPickingScene->AttachChild(graphic->m_spRoot);
    graphic->SetBoundingVolumes(m_bDebugView);
    graphic->SetPolygonMarker(m_bDebugView, nullptr);
    graphic->SetAxes(m_bDebugView);
    graphic->SetPathLine(m_bDebugView);
    // May stand as its billboard beyond its hide distance.
    if (m_pBillboardBatch)
        SetStateFlag(*graphic, GraphicObject::kFlagHideByDistance,
                     m_pBillboardBatch->AddKeyedSprite(object->GetId(), object->GetFolder(), object->GetName()));
    // AddToShaderBatch stands last because it really puts the object into a batch; every condition
    // has to hold before it is called.
    const bool batched = GetGraphicSettings().batchRendering && !object->GetBoolVariable(NOBATCH) &&
                         object->GetBoolVariable(GRAPHIC) && ShaderBatch::IsBatchable(graphic) &&
                         AddToShaderBatch(graphic);
    // Has to match what AddToShaderBatch did: on release, an object is taken out of its batch only
    // if it is flagged as batched.
    graphic->SetBatched(batched);
}

void GraphicSystemImpl::RegisterSceneObject(GraphicObject* object, GameObjectPtr gameObject)
{
    // An entry still waiting for its graphic gets it in place: the walks over the table may
    // be under way, and a second entry would be lost.
    SceneEntry* entry = nullptr;
    if (!m_SceneTable.GetAt(gameObject->GetId(), entry))
    {
        entry = new SceneEntry;
        m_SceneTable.SetAt(gameObject->GetId(), entry);
    }
    else if (entry->m_pGraphicObject != object)
        ReleaseGraphicObject(entry->m_pGraphicObject);
    // Any other graphic the entry held has been released by now; the same one registered again is
    // kept. Releasing it in that case would leave the entry with a freed object.
    entry->m_pGraphicObject = object;
    entry->m_spGameObject = gameObject;
    if (object)
        object->SetBatched(false);
}

// The order counts: the root leaves the picking scene and the limb layers come off while the
// graphic is still whole, then the graphic is released, and the entry goes last. An id without an
// entry is ignored.
void GraphicSystemImpl::DestroySceneObject(uint32 id)
{
    SceneEntry* entry = nullptr;
    if (!m_SceneTable.GetAt(id, entry))
        return;
    GraphicObject* graphic = entry->m_pGraphicObject;
    // The parent is compared first, so a root that hangs somewhere else by now is not detached
    // from a scene it is no longer in.
    if (graphic && graphic->m_spRoot && UsesRayPicking() && m_spRayPickingScene &&
        graphic->m_spRoot->GetParent() == m_spRayPickingScene)
        m_spRayPickingScene->DetachChild(graphic->m_spRoot);
    // Needs the wearer's list of attachments, so it has to run before the graphic is unloaded.
    if (graphic && entry->m_spGameObject)
        RemoveLimbLayers(*graphic, *entry->m_spGameObject);
    ReleaseGraphicObject(graphic);
    delete entry;
    m_SceneTable.RemoveAt(id);
}

// Limbs are scene objects of their own, but their texture layers lie on nodes attached to the
// wearer. A limb is skipped unless it is in the scene with a graphic, has a layer list and is
// attached to this wearer by a node.
void GraphicSystemImpl::RemoveLimbLayers(GraphicObject& wearer, GameObject& object)
{
    const STDvector<uint32>* limbs = FindSetUpVariable<STDvector<uint32>>(object, LIMBIDLIST);
    if (!limbs)
        return;
    // With nothing to leave out, the search below returns whatever layer the limb still has, and 0
    // once there is none.
    const STDvector<uint32> none;
    for (uint32 limbId : *limbs)
    {
        SceneEntry* limbEntry = nullptr;
        if (!m_SceneTable.GetAt(limbId, limbEntry) || !limbEntry->m_pGraphicObject || !limbEntry->m_spGameObject ||
            !limbEntry->m_spGameObject->HasVariable<STDvector<uint32>>(LAYERIDLIST))
            continue;
        const auto attachment = wearer.m_kAttachments.find(limbId);
        if (attachment == wearer.m_kAttachments.end() || !attachment->second.m_spAttachedNode)
            continue;
        GraphicObject* limb = limbEntry->m_pGraphicObject;
        NiAVObject* node = attachment->second.m_spAttachedNode;
        // A layer that cannot be removed would come back forever.
        for (uint32 layer = limb->FirstTextureLayerNotIn(none); layer != 0; layer = limb->FirstTextureLayerNotIn(none))
            if (!limb->RemoveTextureLayer(layer, node))
                break;
    }
}

// Every kind other than scene and actor gets the texture pool, even one that makes no sense, so
// ReleaseGraphicObject checks the range before it relies on the answer.
GraphicObjectPool& GraphicSystemImpl::PoolOfKind(int32 kind)
{
    if (kind == GraphicObject::kKindScene)
        return m_SceneObjectPool;
    if (kind == GraphicObject::kKindActor)
        return m_ActorObjectPool;
    return m_TextureObjectPool;
}

// Meant for pooled objects: one made with pooled false belongs to its caller and lies in none of
// the pools. After this call the pointer must not be used again.
void GraphicSystemImpl::ReleaseGraphicObject(GraphicObject* object)
{
    if (!object)
        return;
    if (auto* node = NiDynamicCast<NiNode>(object->m_spRoot.Get()))
    {
        // At teardown the light system may be gone already; it is not made anew for this.
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->DetachNodeFromLights(node);
        node->RemoveExtraData(kIdExtraData);
    }
    // Done before Unload, so that the batch lets go of the object while its contents are still
    // there.
    if (object->m_uiFlags & GraphicObject::kFlagBatched)
        RemoveFromShaderBatch(object);
    object->Unload();
    const int32 kind = object->GetKind();
    // Free answers false for an object that is not from its pool, and the search below then asks
    // all three. A kind outside the range goes straight to that search.
    if (kind >= 1 && kind <= GraphicObject::kKindActor && PoolOfKind(kind).Free(object))
        return;
    // A load may change the kind (a resource without entry builds from the placeholder):
    // the slot still goes back to the pool it came from, with its destructor run.
    for (GraphicObjectPool* pool : {&m_SceneObjectPool, &m_ActorObjectPool, &m_TextureObjectPool})
        if (pool->Free(object))
            return;
}

bool GraphicSystemImpl::GetNodeWorldTransform(GameObjectPtr object, const char* nodeName, NiPlacement& out,
                                              bool refresh)
{
    GraphicObject* graphic = object ? GetGraphicObject(object->GetId()) : nullptr;
    if (!graphic || !graphic->m_spRoot || !nodeName)
        return false;
    NiAVObject* node = FindNodeByDataName(graphic->m_spRoot, nodeName);
    if (!node)
        return false;
    // Comes after the node has been found, so an unknown name costs no update. Without refresh,
    // the placement is the one left by the last update, and on failure out is not written.
    if (refresh)
        graphic->Update(-1.0f, nullptr);
    out = node->GetWorldPlacement();
    return true;
}

void GraphicSystemImpl::SetParticlesActive(GameObjectPtr object, bool on)
{
    if (GraphicObject* graphic = object ? GetGraphicObject(object->GetId()) : nullptr)
        StartEmittersRecursive(graphic->m_spRoot, on);
}

bool GraphicSystemImpl::AreParticlesActive(GameObjectPtr object)
{
    GraphicObject* graphic = object ? GetGraphicObject(object->GetId()) : nullptr;
    return graphic && HasActiveEmitter(graphic->m_spRoot);
}

// --- containers ---------------------------------------------------------------------------

void GraphicSystemImpl::ResetDrawList()
{
    m_uDrawCapacity = kDrawListStart;
    m_uDrawCursor = 0;
    m_uDrawBack = m_uDrawCount;
    m_pDrawEntries = std::make_unique<DrawEntry[]>(kDrawListStart);
}

// Null means the list has reached its greatest size, so callers have to test for it. The pointer
// holds only until a later call grows the list, as the entries then move to a new array.
DrawEntry* GraphicSystemImpl::AppendDrawEntry()
{
    if (m_uDrawCount >= m_uDrawCapacity)
    {
        if (m_uDrawCapacity == kDrawListMost)
            return nullptr;
        // The capacity is stored in 16 bits, and twice 32768 would be 65536, one too many. So
        // 16384 doubles to 32768, and the step after that goes to kDrawListMost. The max lets an
        // empty list grow as well, from 0 to 2.
        const uint32 grown = m_uDrawCapacity >= 32768 ? kDrawListMost : 2u * std::max<uint32>(m_uDrawCapacity, 1);
        auto entries = std::make_unique<DrawEntry[]>(grown);
        std::copy(m_pDrawEntries.get(), m_pDrawEntries.get() + m_uDrawCount, entries.get());
        m_pDrawEntries = std::move(entries);
        m_uDrawCapacity = static_cast<uint16>(grown);
    }
    return &m_pDrawEntries[m_uDrawCount++];
}

// Objects with the same entry id share one batch, made when the first of them arrives and given
// that object's shader.
bool GraphicSystemImpl::AddToShaderBatch(GraphicObject* object)
{
    if (!object)
        return false;
    const auto found = std::find_if(m_ShaderBatches.begin(), m_ShaderBatches.end(),
                                    [object](const ShaderBatch* b) { return b->m_iEntryId == object->m_iEntryId; });
    ShaderBatch* batch = found != m_ShaderBatches.end()
                             ? *found
                             : m_ShaderBatches.emplace_back(new ShaderBatch(object->m_iShader, object->m_iEntryId));
    batch->m_pSystem = this;
    return batch->AddObject(object);
}

void GraphicSystemImpl::RemoveFromShaderBatch(GraphicObject* object)
{
    if (!object)
        return;
    // By its entry id; an object whose id changed since it joined is looked for in every batch,
    // so that no batch keeps a pointer to it.
    auto found = std::find_if(m_ShaderBatches.begin(), m_ShaderBatches.end(),
                              [object](const ShaderBatch* b) { return b->m_iEntryId == object->m_iEntryId; });
    if (found == m_ShaderBatches.end() || !(*found)->FindMember(object))
        found = std::find_if(m_ShaderBatches.begin(), m_ShaderBatches.end(),
                             [object](ShaderBatch* b) { return b->FindMember(object) != nullptr; });
    // A batch lasts as long as it has members. Nothing more is done if the object was found in no
    // batch or if others remain in this one.
    if (found == m_ShaderBatches.end() || !(*found)->RemoveMember(object) || !(*found)->m_kMembers.empty())
        return;
    // The list holds plain pointers, so erasing the element would not free the batch; it is
    // deleted first, while the iterator still leads to it.
    delete *found;
    m_ShaderBatches.erase(found);
}

void GraphicSystemImpl::ClearShaderBatches()
{
    for (ShaderBatch* batch : m_ShaderBatches)
        delete batch;
    m_ShaderBatches.clear();
}

GraphicSystemImpl* GRAPHICSYSTEM()
{
    return GraphicSystemImpl::Instance();
}
