#pragma once
// The game-side graphics system: the scene of the current location (a table from game-object
// ids to scene objects, filled through queues applied once per frame), the draw list, the
// shader batches and the scene-wide switches; it brings the render effects up and down in
// one fixed order. What it needs of the application comes through GraphicsHost.
#include <ctime>
#include <memory>
#include <span>
#include <unordered_set>

#include "base/graphics/GraphicObjectPool.h"
#include "base/graphics/SceneEntry.h"
#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiUInt32Map.h"

class BillboardBatch;
class ColorPicker;
class FrameRateDisplay;
class GameObject;
class GameObjectManager;
class GraphicObject;
struct GraphicStatistics;
class IDirect3DDevice9;
class IndicationSystem;
class SpriteBatch;
class SpriteRepository;
class NiAVObject;
class NiAlphaAccumulator;
class NiCamera;
class NiNode;
class NiPicker;
class NiTexture;
class NiPlacement;
class NiRenderer;
class NiWireframeProperty;
class PickingTarget;
class PostProcess;
class SceneVisit;
class ScreenshotWriter;
class ShaderBatch;
class WaterSurface;
struct WaterDrawInfo;

// One visible scene object of the frame.
struct DrawEntry
{
    GraphicObject* m_pGraphicObject = nullptr;
    GameObject* m_pGameObject = nullptr;
    int32 m_iIcon = 0;
    uint32 m_uCustomIconSprite = 0;
};

// What a screenshot is taken with; the folder and the file-name prefix come beside it.
struct ScreenshotRequest
{
    // Receives a copy of the back buffer; the reference is dropped afterwards.
    NiRefPtr<NiTexture> m_spTarget;
    bool m_bNoFile = false;
    bool m_bSynchronous = false;
    // Passed to the writer's synchronous save: a square thumbnail of the middle.
    bool m_bThumbnail = false;
};

class GraphicSystemImpl : public Singleton<GraphicSystemImpl>
{
public:
    // Render modes: the pass being prepared or drawn.
    enum RenderMode : uint32
    {
        kRenderNormal = 1,
        kRenderMirror = 2,
        kRenderShadowMap = 4,
        kRenderDepthMap = 8,
    };
    static constexpr uint32 kSceneBuckets = 9973;
    static constexpr uint16 kDrawListStart = 1024;
    static constexpr uint16 kDrawListMost = 65535;

    GraphicSystemImpl();
    ~GraphicSystemImpl() override;

    // --- start-up and shutdown ------------------------------------------------------------
    // One step of the start-up: what it does, and the error record its failure writes.
    struct StartStep
    {
        bool (*run)(GraphicSystemImpl& system);
        const char16_t* failure;
        int32 line;
    };
    // The start-up's steps in their order.
    static std::span<const StartStep> StartSteps();
    bool Initialize();
    // The start-up over the given steps: the first that fails writes its record and ends it,
    // leaving what the earlier ones made. Tests hand in the table with a step changed.
    bool InitializeWith(std::span<const StartStep> steps);
    // Releases what Initialize made; nothing unless initialized.
    void Shutdown();
    bool ReloadShaders();
    // lost: the device was lost; false: it was reset.
    bool OnDeviceLost(bool lost);
    // Timer handler: advances the animated scene objects to the game time.
    bool UpdateAnimationStateMachine(const EventData& event);
    // Before each frame's update: the queued scene changes, then the frame marks cleared.
    void PrepareFrame();
    bool IsInitialized() const { return m_bInitialized; }

    // --- scene membership -----------------------------------------------------------------
    // Queues the object for joining at the next frame; always true.
    bool AddObject(GameObjectPtr object);
    // Whether the object is or will be in the scene after the next frame, by the queues.
    bool IsObjectAdded(GameObjectPtr object);
    void RemoveObject(uint32 id);
    // The queued removals, then the queued additions.
    void PerformAddRemove();
    // The queued removals alone (a state change drops the old scene's objects first).
    void PerformRemovals();
    bool AddToScene(GameObjectPtr object);
    void RemoveFromScene(uint32 id);
    bool IsInScene(GameObjectPtr object);
    void RemoveAllObjects();
    GraphicObject* GetGraphicObject(uint32 id) const;
    // True when the table has an entry for id; object may still be null.
    bool FindGraphicObject(uint32 id, GraphicObject*& object) const;
    // The world placement of the named node of the object's scene object; refresh brings
    // the object up to date first.
    bool GetNodeWorldTransform(GameObjectPtr object, const char* nodeName, NiPlacement& out, bool refresh);
    // Starts or stops the particle emitters of the object's scene object.
    void SetParticlesActive(GameObjectPtr object, bool on);
    bool AreParticlesActive(GameObjectPtr object);
    const NiTUInt32Map<SceneEntry*>& GetSceneTable() const { return m_SceneTable; }
    const STDvector<uint32>& GetAddQueue() const { return m_AddQueue; }
    const STDvector<uint32>& GetRemoveQueue() const { return m_RemoveQueue; }

    // --- scene objects ----------------------------------------------------------------------
    // The factory: an unloaded graphic object for a graphic resource, or none.
    virtual GraphicObject* CreateGraphicObject(bool noFallback, bool pooled, const WString& name,
                                               const WString& folder);
    // The scene object of a game object, placed from its variables and loaded; or none.
    GraphicObject* SetUpGraphicObject(GameObjectPtr object);
    void CreateSceneObject(GameObjectPtr object);
    // Enters object as the scene object of the game object (the entry takes both).
    void RegisterSceneObject(GraphicObject* object, GameObjectPtr gameObject);
    void DestroySceneObject(uint32 id);
    // Unloads the object and gives it back to its kind's pool.
    void ReleaseGraphicObject(GraphicObject* object);
    GraphicObjectPool& PoolOfKind(int32 kind);

    // --- following the game objects (GraphicSystemSync.cpp, GraphicSystemLooks.cpp) --------
    // Game seconds: the AI tick count times the seconds of one tick.
    static float GetGameTime();
    // The scene object follows its game object's variables, the bulk once per frame unless
    // forced; limbs and the animation update on every call.
    void SyncGraphicObject(GraphicObject* object, GraphicObject* parent, GameObject* gameObject, NiCamera* camera,
                           bool force);
    // Set 0 (main with normal map and dynamic texture) or 2 (fur) from the index variables.
    void ApplyTextureSet(int32 set, GraphicObject* object, GameObject* gameObject, bool asLimb);
    // The parts hanging at nodes of the holder's model without a model of their own (CHILDIDLIST,
    // PARENTNODENAME): their TEXTUREINDEX painted on that node.
    void SyncNodePaints(GraphicObject& object, GameObject& holder);
    // false without either object or when a limb model could not be attached.
    bool SyncLimbs(GraphicObject* object, GameObject* gameObject);
    static void SelectDefaultTexture(GameObject* gameObject);
    bool OnObjectLinksChanged(uint32 parentId);
    // Registered with the subordinator at start-up for links made and broken; the subordinator
    // outlives graphics systems made anew, so it asks for the one running.
    static bool OnLinkNotification(uint32 parentId, uint32 childId);

    // --- indications (GraphicSystemIndications.cpp) --------------------------------------
    // The kinds an object asks for this frame, shown through ShowIndication; none while the
    // player has switched the indications off.
    void ShowIndications(NiCamera* camera, GameObject* gameObject, GraphicObject* object);
    // Kind k: the object's named kind, else the slot's; size <= 0 sizes ground markers by
    // the object's extents.
    void ShowIndication(int32 kind, const NiPoint3& cameraPosition, GraphicObject* object, uint32 id, float size);
    void SetIndicationsHidden(bool hidden) { m_bIndicationsHidden = hidden; }
    bool AreIndicationsHidden() const { return m_bIndicationsHidden; }

    // --- the frame's passes (GraphicSystemVisibility.cpp, GraphicSystemFrame.cpp) ----------
    // Whether the object is drawn in the pass of m_uRenderMode; fills the draw list and walks
    // on into limbs, children and texture layers.
    void UpdateObject(GameObjectManager* manager, GameObject* gameObject, GraphicObject* object, NiCamera* camera,
                      float time, GraphicObject* parent, bool parentDrawn, NiCamera* distanceCamera);
    // Prepares the pass; always false.
    bool UpdateFrame(NiCamera* camera, float time, NiCamera* distanceCamera);
    bool GetGroundPointUnderMouse(NiPoint3& point, float heightOffset);
    void GetGroundPointAt(NiCamera* camera, int32 x, int32 y, float heightOffset, NiPoint3& point, bool& found);
    // The draw list's order: entry id ascending, then view distance descending, NaN last.
    void SortDrawList();
    // View distance descending, NaN last: the late pass draws far to near.
    void SortDrawListByDistance();
    uint16 GetPreviousDrawCount() const { return m_uDrawBack; }
    // A new pass counts its objects from 0; the last pass's count becomes the previous one.
    void StartDrawCount()
    {
        m_uDrawBack = m_uDrawCount;
        m_uDrawCount = 0;
    }

    // --- containers -------------------------------------------------------------------------
    void ResetDrawList();
    // A new entry at the end of the draw list, or none when it cannot grow.
    DrawEntry* AppendDrawEntry();
    uint16 GetDrawCount() const { return m_uDrawCount; }
    uint16 GetDrawCapacity() const { return m_uDrawCapacity; }
    const DrawEntry* GetDrawEntries() const { return m_pDrawEntries.get(); }
    bool AddToShaderBatch(GraphicObject* object);
    void RemoveFromShaderBatch(GraphicObject* object);
    void ClearShaderBatches();
    const STDvector<ShaderBatch*>& GetShaderBatches() const { return m_ShaderBatches; }

    // --- the ground (GraphicSystemGround.cpp) -----------------------------------------------
    // The ground viewer's settings, and its tiles when a terrain exists.
    bool InitializeGround();
    // The ground built anew for the current terrain; false (logged) when it cannot be.
    bool ResetGround();
    // The ground is drawn unless a room switched it off or the terrain is hidden.
    bool IsGroundShown() const;
    // The tick's tile updates, while the ground is drawn.
    void UpdateGround(NiCamera* camera);
    void DrawGround(NiCamera* camera);
    // The pass the next draws are for (kRender... bits: 1 normal, 2 mirror, 4 shadow,
    // 8 depth); the ground follows the shadow pass.
    void SetDrawMode(uint32 mode);
    void OnGroundDeviceLost(bool lost);

    // --- location and render settings -------------------------------------------------------
    // Warns when a terrain object in the scene is replaced; the focus and indication systems
    // take their ground nodes from it once they have them.
    void SetTerrainObject(uint32 id);
    uint32 GetTerrainObjectId() const { return m_uTerrainObjectId; }
    bool InitializePicker();
    // Empties the per-location state: deep-sea volumes, indications, sprites, the fog
    // override, the picked ground point and the underwater state.
    void ResetLocationGraphics();
    // Only with the post-processing object and when the quality changes: the quality level,
    // the blur size, and the object's resources made again at it (a failure drops the object
    // and switches post-processing off).
    void SetPostProcessingQuality(bool high);
    // The frame's post-processing for camera, outside the scene, while the option is on.
    void ApplyPostProcess(NiCamera* camera);
    uint32 GetPostProcessingQuality() const { return m_uPostProcessingQuality; }
    // The side of the post-processing blur targets.
    uint32 GetBlurSize() const { return m_uBlurSize; }
    // --- sprites, object icons and far billboards (GraphicSystemSprites.cpp) --------------
    // The sprite repository (from its cache, or built) and the billboard batch on it, then
    // the object icons' sprite ids.
    bool CreateSprites();
    // Gives the batch to the indication system and registers its light rays' textures.
    void RegisterLightRays();
    bool ResolveObjectIcons();
    // The icon above a listed object, sized by its distance; the sprite number it gets goes
    // to the game object.
    void DrawObjectIcon(const DrawEntry& request, const NiPoint3& position);
    // The object's billboard in its decay stage, while it is beyond its hide distance.
    void DrawFarBillboard(GraphicObject* object, const NiPoint3& cameraPosition);
    // The sprite of an icon number: the named icons 1 to 9, or the custom sprite for 11;
    // false for any other number.
    bool GetIconSprite(int32 icon, uint32 customSprite, uint16& sprite) const;

    // --- frame drawing and shader constants (GraphicSystemDraw.cpp, GraphicSystemConstants.cpp)
    // One pass of the prepared scene for camera; clipPlane (four floats) only in the mirror
    // pass, water none outside the normal pass.
    void Draw(NiCamera* camera, const float* clipPlane, const WaterDrawInfo* water);
    // The line from the window point to the object's position (its ground point with
    // onGround), drawn in the pass being drawn; nothing for an id without a scene object.
    void DrawLineToObject(uint32 id, NiCamera* camera, int32 x, int32 y, uint8 red, uint8 green, uint8 blue,
                          bool onGround);
    // Every shader batch draws its members, in list order.
    void DrawShaderBatches(NiCamera* camera, NiRenderer* renderer);
    // The batches with particle systems cull them into the camera.
    void RefreshShaderBatches(NiCamera* camera);
    // The exterior area draws its sky dome in the passes that show the sky.
    bool m_bSkyDomeOn = true;
    // The node the focus marks and the indication rings lie on; none: the ground viewer's.
    void SetGroundNodes(NiAVObject* node);
    // A location's ground: the viewer built anew for the terrain (once initialised; the
    // start-up builds it itself), its node the ground of the marks, the indications reset.
    void ResetLocationGround();

    // --- render switches, underwater colouring (GraphicSystemSwitches.cpp) ----------------
    // Each does its work only when the value changes.
    void SetWireframe(bool on);
    bool IsWireframe() const;
    // True unless the exterior area draws both its sky dome and its ground.
    bool NeedsBackgroundClear() const;
    // Flips the shadow option; shadows follow it only where they are supported.
    void ToggleShadow();
    // +/- 0.1 within 0.0 to 1.0, handed to every scene object with DECAY.
    void ChangeGlobalDecay(bool up);
    void SetSkyDisabled(bool disabled);
    // The pass; the focus marks and the plants follow the shadow and depth bits.
    void SetRenderMode(uint32 mode);
    // Called by each pass with the water depth over the camera; true under water.
    bool ApplyUnderwater(float depth);
    // Shadows brought up again while the shadow option is on.
    void ApplyShadowDetail();
    // Off, the scene gives up its objects.
    void Toggle3DDrawing();
    void ReattachLights();
    // The frame-rate element on or off the GUI graphic system's screen.
    void ToggleFrameRateView();
    // Each only where the device allows the feature and when its state changes.
    void SetNormalMapping(bool on);
    void SetFur(bool on);
    // The post-processing object made and initialised, or its resources released.
    void SetPostProcessing(bool on);
    // effect: 0 blooming, 1 depth of field, 2 volume light; the depth map and the shadow map
    // follow what the effects need.
    void SetPostProcessFeature(bool on, int32 effect);
    // The debug overlays of every scene object follow the flipped switch.
    void ToggleDebugView();
    bool m_bFrameRateView = false;

    // --- scene queries (GraphicSystemQueries.cpp) -------------------------------------------
    // The shadow camera's depth planes fitted around the objects drawn in its pass; left as
    // it was when there are none.
    void FitShadowCamera(NiCamera* camera);
    // Model extent (width, depth, height); -10000 each without a model, -20000 each when
    // all its geometry is culled.
    NiPoint3 GetObjectSize(uint32 id) const;
    // Leaves the record untouched for an empty scene.
    void GetStatistics(GraphicStatistics& record) const;
    static void CountGeometry(GraphicStatistics& record, NiAVObject* object);
    // Whether the object is an animated actor with the sequence of code loaded.
    bool HasAnimationSequence(uint32 id, int32 code) const;
    // An estimate of the system's own bytes.
    uint32 GetMemoryUsage() const;
    // Bytes of the render-effect textures: the shadow maps, the depth map, the water mirror.
    static uint32 GetRenderTargetBytes();
    // An arrow along x in (r, g, b) under parent, at position and turned by angle about z.
    void AddDebugMarker(NiNode* parent, const NiPoint3& position, float angle, float r, float g, float b);
    // --- picking and screenshots (GraphicSystemPick.cpp, GraphicSystemScreenshot.cpp) ------
    // The game object seen at window pixel (x, y) of the master camera, 0 for none: drawn in
    // pick colours, or with colour picking off along a ray.
    uint32 PickObject(int32 x, int32 y);
    // The same through camera.
    uint32 PickAt(NiCamera& camera, int32 x, int32 y);
    // The ray picker over the ray-picking scene, while ray picking is in use.
    bool CreateEnginePicker();
    // The id of the first node from node up with an "ID", climbed to the object reported
    // for it; 0 without one or without its scene object.
    uint32 PickedObjectId(NiAVObject* node);
    // The first scene object above the node paints the part on one of its nodes.
    bool IsNodePartOfHolderAbove(NiAVObject* node, uint32 partId) const;
    // Skipped while the previous write runs; the back buffer into the request's target and
    // a date-stamped file.
    void TakeScreenshot(const ScreenshotRequest& request, const WString& folder, const WString& prefix);
    // The file path without extension for the local time.
    static WString ScreenshotPath(const WString& folder, const WString& prefix, const std::tm& local);
    // Tests fix the time; null: the system clock.
    using ScreenshotClock = std::time_t (*)();
    static void SetScreenshotClock(ScreenshotClock clock);
    std::unique_ptr<PickingTarget> m_pPickingTarget;
    std::unique_ptr<NiPicker> m_pRayPicker;
    // Objects marked NOPICK at the top level are picked too (while an editor dialog is open).
    void SetPickAll(bool on) { m_bPickAll = on; }
    bool m_bPickAll = false;

    // --- shadow and depth passes (GraphicSystemShadow.cpp) -------------------------------------
    // The camera's near and far distances kept sound for the depth buffer: near at least
    // far / 10000 and 0.1, far beyond near.
    void FitCameraDepthRange(NiCamera* camera);
    // object none: the scene-wide constants of the pass; else those of the object about to
    // be drawn, whose shader variant and fur shells are chosen here.
    static void SetShaderConstants(NiCamera* camera, GraphicSystemImpl* system, GraphicObject* object);
    // The filter options into the device's best filters and the four sampler constants.
    void ApplyTextureFilter(uint32 anisotropy, uint32 mode);
    // Fur shells drawn at distance between full detail (near) and one shell (far).
    static uint32 FurPassCount(float distance, float nearDistance, float farDistance, uint32 passes, uint32 quality);
    // 1.0 up to the last fifth of the detail distance, then down to 0.0 at it.
    static float DetailFade(float detailDistance, float viewDistance);
    // Every global constant set goes here too when installed (tests record them).
    using ConstantTrace = void (*)(const char* name, uint32 size, const void* data);
    static void SetConstantTrace(ConstantTrace trace);
    // Sets a global shader constant by name; a name the factory does not hold is skipped.
    static void SetGlobalConstant(const char* name, uint32 size, const void* data);

    // Developers see objects without graphic data too, with a stand-in.
    void SetDeveloper(bool on) { m_bDeveloper = on; }
    // The location's choice whether its ground is drawn.
    void SetGroundDrawn(bool drawn) { m_bDrawGround = drawn; }
    void SetWaterShown(bool shown) { m_bWaterShown = shown; }
    // How far the camera is under the water (above zero under it); the colouring follows.
    void SetUnderwaterDepth(float depth) { m_fUnderwaterDepth = depth; }
    // The factors of the far and the hide distance of new scene objects (a level shot
    // raises them for its picture).
    void SetLodFactors(float far, float hide)
    {
        m_fLodFarFactor = far;
        m_fLodHideFactor = hide;
    }

    // Objects without graphic data are shown too, with a stand-in.
    bool m_bDeveloper = false;
    bool m_bColorPicking = true;
    bool m_bRayPickingScene = false;
    bool m_b3DDrawing = true;
    // Scene-wide switches of the drawing.
    bool m_bSetFrameConstants = true;
    bool m_bFur = true;
    bool m_bLodShaders = false;
    bool m_bShadowsActive = true;
    bool m_bFogOn = true;
    bool m_bShaderBatching = true;
    // 1 to 3 for the ground grids shown; others count as none.
    uint32 m_uGridType = 0;
    bool m_bDebugView = false;
    float m_fGlobalScale = 1.0f;
    // Applied to the detail, hide and the two further distances of new scene objects.
    float m_fLodFirstFactor = 1.0f;
    float m_fLodFarFactor = 1.0f;
    float m_fLodHideFactor = 1.0f;
    float m_fInverseDistanceScale = 22.5f;
    // -1: no maximum.
    float m_fMaxIconSize = -1.0f;
    float m_fMinIconSize = 25.0f;
    uint32 m_uHighlightType = 1;
    uint32 m_uRenderMode = kRenderNormal;
    bool m_bSkyDisabled = false;
    bool m_bDrawGround = true;
    // The developer's water switch; the mirror's switch follows it.
    bool m_bWaterShown = true;
    // Nearest and farthest distance of the visible objects, within the camera's range.
    float m_afVisibleDepthRange[2] = {0.0f, 1e30f};
    // From "LODHideDistance": 0.008 p + 0.2.
    float m_fHideDistanceFactor = 1.0f;
    float m_fUnderwaterDepth = 0.0f;
    bool m_bUnderwater = false;
    bool m_bUnderwaterFogScaling = true;
    float m_fSavedWeatherIntensity = 0.0f;
    float m_fSavedCurrentWeather = 0.0f;
    bool m_bShadowOption = true;
    float m_fGlobalDecay = 0.0f;
    // The depth range of the last normal pass; the shadow pass of the first frame, which comes
    // before any normal pass, finds this one.
    float m_fDepthNear = 1.0f;
    float m_fDepthFar = 100.0f;
    bool m_bMouseGroundPointValid = false;
    NiPoint3 m_kMouseGroundPoint;
    IDirect3DDevice9* m_pDevice = nullptr;
    NiRefPtr<NiAlphaAccumulator> m_spAlphaSorter;
    NiRefPtr<NiWireframeProperty> m_spWireframe;
    NiRefPtr<NiNode> m_spDebugMarkerRoot;
    // Holds the roots of the scene objects while ray picking is in use.
    NiRefPtr<NiNode> m_spRayPickingScene;
    std::unique_ptr<FrameRateDisplay> m_pFrameRate;
    std::unique_ptr<IndicationSystem> m_pIndicationSystem;
    std::unique_ptr<SpriteBatch> m_pSpriteBatch;
    // Made by the billboard set-up (CreateSprites); null without it.
    std::unique_ptr<SpriteRepository> m_pSpriteRepository;
    std::unique_ptr<BillboardBatch> m_pBillboardBatch;
    // Sprite ids of the object icons by icon number (0: none).
    STDvector<uint16> m_IconSpriteIds;
    bool m_bIconsHidden = false;
    bool m_bIndicationsHidden = false;
    // Decay stages of the far billboards.
    int32 m_iBillboardStages = 4;
    std::unique_ptr<PostProcess> m_pPostProcess;
    std::unique_ptr<WaterSurface> m_pWaterSurface;
    std::unique_ptr<ScreenshotWriter> m_pScreenshotWriter;

private:
    bool Fail(int32 line, const char16_t* text);
    // Visits every member in table order; the walk moves on before each visit, so a visit may
    // remove its own member.
    void ForEachSceneEntry(SceneVisit visit) const;
    // Late pass: the draw list far to near, transparent, blended and fur objects.
    void DrawLatePass(NiCamera* camera);
    bool IsGraphicCapable(const GameObject& object) const;
    bool UsesRayPicking() const { return !m_bColorPicking || m_bRayPickingScene; }
    // The game object's variables into the new scene object, before its load.
    void ApplySetUpVariables(GraphicObject& graphic, GameObject& object);
    void ApplyDistances(GraphicObject& graphic, const GameObject& object);
    // Takes the texture layers of the object's limbs off the nodes where the limbs hang.
    void RemoveLimbLayers(GraphicObject& wearer, GameObject& object);
    void ReadBillboardSizes();
    // The steps of StartSteps; each answers whether the start may go on.
    bool StartOnce();
    bool StartRenderer();
    bool StartDevice();
    bool StartCaps();
    bool StartPicker();
    bool StartShaders();
    bool StartFocus();
    bool StartHighlight();
    bool StartPlantsOnce();
    bool StartPlants();
    bool StartLensFlare();
    bool StartExteriorArea();
    bool StartDeepSea();
    bool StartWater();
    bool StartShadows();
    void StartDepthMap();
    // The placement steps of SyncGraphicObject.
    void SyncPlacement(GraphicObject& object, GraphicObject* parent, GameObject& gameObject);
    void SyncLooks(GraphicObject& object, GameObject& gameObject);
    // The graphic's texture layers brought in line with LAYERIDLIST; node: where a limb hangs.
    void SyncTextureLayers(GraphicObject& object, const STDvector<uint32>& layers, NiAVObject* node);
    // The pick colours drawn for camera narrowed to (x, y); the node under the point or none.
    NiAVObject* DrawPickColours(NiCamera& camera, int32 x, int32 y);
    void DrawObjectForPicking(GraphicObject& object, GameObject& g, NiCamera* camera, PickingTarget& target);
    void UpdateAttached(GameObjectManager* manager, GameObject& gameObject, GraphicObject* object, NiCamera* camera,
                        float time, bool drawn, bool passDrawn);

    GraphicObjectPool m_SceneObjectPool;
    GraphicObjectPool m_ActorObjectPool;
    GraphicObjectPool m_TextureObjectPool;
    NiTUInt32Map<SceneEntry*> m_SceneTable;
    uint32 m_uTerrainObjectId = 0;
    // 2 high, 0 low.
    uint32 m_uPostProcessingQuality = 0;
    uint32 m_uBlurSize = 128;
    STDvector<ShaderBatch*> m_ShaderBatches;
    bool m_bInitialized = false;

    uint16 m_uDrawCapacity = 0;
    uint16 m_uDrawCount = 0;
    uint16 m_uDrawCursor = 0;
    uint16 m_uDrawBack = 0;
    std::unique_ptr<DrawEntry[]> m_pDrawEntries;

    // Ids on the path of the current UpdateObject walk: a loop of ids ends there.
    STDvector<uint32> m_UpdatePath;
    STDvector<uint32> m_AddQueue;
    // The ids m_AddQueue holds: a location that makes a thousand objects in one frame asked
    // the queue for each of them.
    std::unordered_set<uint32, std::hash<uint32>, std::equal_to<uint32>, StrAllocator<uint32>> m_AddQueued;
    STDvector<uint32> m_RemoveQueue;
};

GraphicSystemImpl* GRAPHICSYSTEM();
