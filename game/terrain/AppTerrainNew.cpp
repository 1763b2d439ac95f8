/*
 * Builds an empty terrain by running a fixed table of steps one after another on the calling
 * thread. NewTerrain packs its arguments into one size record, and the steps pass it on to the
 * ground, the path engine and the other systems. Old objects go first, then the ground is laid
 * out, dependent systems are reset and cells refreshed, and the cameras come last because they
 * need the new world size. The remaining methods are steps of that run, except StandViewOnGround,
 * which puts the master camera on finished ground.
 */
#include "game/terrain/AppTerrain.h"

#include <iterator>
#include <thread>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/WaterSettings.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/terrain/AppTerrainHost.h"
#include "game/objects/AppGameObject.h"

namespace
{
struct NewTerrainSize
{
    int32 tiles;
    int32 tileVertices;
    float cellSize;
};

// One step of a new terrain: the system it resets and its work. Systems that have no
// terrain reset of their own yet keep their place in the order by name only.
struct NewTerrainStep
{
    const char* name;
    // Captureless lambdas convert to this plain pointer, so a step can reach nothing but its two
    // arguments and the global systems.
    void (*run)(AppTerrain& terrain, const NewTerrainSize& size);
    // The thread yields after the heavy steps.
    bool yield;
};

// Stands in for a step without work, so the loop can call run without testing for null.
void NewTerrainNamed(AppTerrain&, const NewTerrainSize&) {}

// Table order is execution order. CreateCameras reads the world size and so needs
// TerrainImpl::Init before it, and ClearObjects has to stay ahead of it or the new cameras would
// be cleared with the old objects.
const NewTerrainStep kNewTerrainSteps[] = {
    {"AppTerrain::ClearObjects", [](AppTerrain& t, const NewTerrainSize&) { t.ClearObjects(false); }, false},
    {"TerrainImpl::Init",
     [](AppTerrain&, const NewTerrainSize& s) {
         TERRAINIMPL()->Init(s.tiles, s.tileVertices, s.cellSize, GetGraphicSettings().terrainResolution);
     },
     true},
    {"CameraSystem::ResetTerrain", &NewTerrainNamed, false},
    {"LightSystem::ResetTerrain", &NewTerrainNamed, false},
    {"GroundGrid::UpdateHeightRange",
     [](AppTerrain&, const NewTerrainSize&) {
         TERRAINIMPL()->m_kGroundGrid.UpdateHeightRange();
         TERRAINIMPL()->m_kGroundGrid.ComputeNormals();
     },
     true},
    {"GraphicSystem::ResetTerrain",
     [](AppTerrain&, const NewTerrainSize&) {
         // The step does nothing when there is no graphic system, so a terrain can be built
         // without one.
         if (GraphicSystemImpl::Exists())
             GRAPHICSYSTEM()->ResetLocationGraphics();
     },
     true},
    {"AppTerrain::ClearInfluenceSets",
     [](AppTerrain& t, const NewTerrainSize&) {
         // UpdateSnow looks cells up in the heated and cooled sets by index. Kept across a resize,
         // an entry such as 500 would affect whichever cell has that index in the new grid.
         t.m_HighlightedCells.clear();
         t.m_HeatedCells.clear();
         t.m_CooledCells.clear();
     },
     false},
    {"CellPartitionSystem::Rebuild", [](AppTerrain&, const NewTerrainSize&) { CELLPARTITIONSYSTEM()->Rebuild(); },
     false},
    {"AppTerrain::Initialize", [](AppTerrain& t, const NewTerrainSize&) { t.Initialize(true); }, true},
    {"UndoSystem::Clear", [](AppTerrain&, const NewTerrainSize&) { AppTerrainHost::Get()->ClearUndoHistory(); }, false},
    {"TerraformSystem::ReadData", [](AppTerrain&, const NewTerrainSize&) { AppTerrainHost::Get()->ReadData(); }, false},
    {"RadarMap::Initialize", [](AppTerrain&, const NewTerrainSize&) { RADARMAP()->Initialize(); }, false},
    {"CollisionSystem::LoadPathEngine",
     [](AppTerrain&, const NewTerrainSize& s) {
         // The path engine takes whole units: the cast cuts the fraction, so a cell size of 2.5
         // arrives as 2.
         COLLISIONSYSTEM()->LoadPathEngine(s.tiles, s.tileVertices, static_cast<int32>(s.cellSize));
     },
     true},
    {"CExteriorAreaImpl::Rebuild", [](AppTerrain&, const NewTerrainSize&) { AppTerrain::RebuildExteriorArea(); },
     false},
    {"TerraformSystem::ReadSettings", &NewTerrainNamed, false},
    {"PlantSystem::Reset", [](AppTerrain&, const NewTerrainSize&) { PLANTSYSTEM()->ResetTerrain(); }, false},
    {"AudioSystem::ResetForLocation",
     [](AppTerrain&, const NewTerrainSize&) {
         if (AudioSystem::Exists())
             AUDIOSYSTEM()->ResetForLocation();
     },
     false},
    {"CAIWeatherSystemImpl::Reset", &NewTerrainNamed, false},
    {"WaterSettings::ApplyDefaults",
     [](AppTerrain&, const NewTerrainSize&) {
         // Water and post-processing both go back to defaults here, so that the settings of the
         // previous terrain do not carry over.
         WaterSettings::ApplyDefaults();
         PostProcessSettings::ReadDefaults(GetPostProcessSettings());
     },
     false},
    {"GroundViewer::SetWaterGroundEffect",
     [](AppTerrain&, const NewTerrainSize&) {
         // Switched on, which is also what LoadWater assumes for a location that stores no value.
         if (GroundViewer::Exists())
             GROUNDVIEWER()->SetWaterGroundEffect(true);
     },
     false},
    {"TerrainImpl::MarkBorder", [](AppTerrain&, const NewTerrainSize&) { TERRAINIMPL()->MarkBorder(); }, false},
    {"AppTerrain::UpdateAllCells",
     [](AppTerrain& t, const NewTerrainSize&) {
         // One pass for each kind of change, as heights, overlay and surfaces are all new.
         t.UpdateAllCells(GroundGrid::kHeightsChanged);
         t.UpdateAllCells(GroundGrid::kOverlayChanged);
         t.UpdateAllCells(GroundGrid::kSurfacesChanged);
     },
     true},
    {"Statistic::LevelDefaults", &NewTerrainNamed, false},
    {"Statistic::NewLevel", &NewTerrainNamed, false},
    {"AppTerrain::CreateCameras",
     [](AppTerrain&, const NewTerrainSize&) {
         // Over the middle of the ground.
         const float middle = TERRAINIMPL()->GetWorldSize() / 2.0f;
         // With a world size of 256 the cameras start at 128, 128. Their height stays 0 here;
         // StandViewOnGround is what lifts the master to the ground.
         AppTerrain::CreateCameras(NiPoint3(middle, middle, 0.0f));
     },
     false},
};
} // namespace

// Creates one object for each entry of the camera data folder, all at the same point, and
// registers the one named master with the camera system.
void AppTerrain::CreateCameras(const NiPoint3& at)
{
    const DataFolderName folder(u"camera");
    DataImpl* data = DATA();
    const uint32 count = data->GetEntryCount(folder);
    for (uint32 index = 0; index < count; ++index)
    {
        // Declared inside the loop so that a creation that fills nothing leaves it empty and the
        // test below cannot mistake the previous camera for this one.
        GameObjectPtr camera;
        const WString name = data->GetEntryName(folder, index);
        // A client's cameras are its own: they take ids the location service never gives.
        const uint32 id =
            HasNetworkMode(BaseApplication::kClient) ? GameObjectManager::GetInstance()->NextLocalId() : 0;
        AppGameObject::CreateObject(camera, name, u"camera", at, -1.0f, true, 0, id, 0);
        // The old master went with the old world's objects: without a master no location
        // can be saved.
        if (camera && name == u"master" && CameraSystemImpl::Exists())
            CAMERASYSTEM()->SetMaster(camera->GetId());
    }
}

// Moves only the master camera, and quietly does nothing when the camera system, the terrain or
// the master itself is absent.
void AppTerrain::StandViewOnGround()
{
    if (!CameraSystemImpl::Exists() || !TerrainImpl::Exists())
        return;
    GameObjectPtr camera;
    // The three required variables are checked before the first write, so a camera is never left
    // half moved. PITCH is optional and is tested separately below.
    if (!GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &camera) || !camera ||
        !camera->HasVariable<NiPoint3>(TRANSLATION) || !camera->HasVariable<NiPoint3>(OFFSET) ||
        !camera->HasVariable<NiPoint3>(HEADING))
        return;
    // A reference into the camera's own variable: the assignment below moves the camera, with x
    // and y kept.
    NiPoint3& at = camera->GetVariable<NiPoint3>(TRANSLATION);
    at.z = TERRAINIMPL()->GetHeight(at.x, at.y, false);
    // The eye height goes into the offset, which leaves the translation itself at ground level.
    camera->GetVariable<NiPoint3>(OFFSET).z = kViewEyeHeight;
    // Degrees to radians: 30 would become about 0.524.
    const float pitch = kViewPitchDegrees * 3.14159265f / 180.0f;
    if (camera->HasVariable<float>(PITCH))
        camera->GetVariable<float>(PITCH) = pitch;
    // The heading's y takes the same angle as PITCH, so the two agree.
    camera->GetVariable<NiPoint3>(HEADING).y = pitch;
}

// Returns true in every case: a step has no way to report failure to this loop, and a failed
// exterior area, for example, is only logged.
bool AppTerrain::NewTerrain(int32 tiles, int32 tileVertices, float cellSize)
{
    const NewTerrainSize size{tiles, tileVertices, cellSize};
    m_kStoredDate = StoredDate();
    for (const NewTerrainStep& step : kNewTerrainSteps)
    {
        step.run(*this, size);
        if (step.yield)
            std::this_thread::yield();
    }
    return true;
}

// A failure is written to the log and the caller carries on. Without an exterior area there is
// nothing to rebuild and nothing to report.
void AppTerrain::RebuildExteriorArea()
{
    if (CExteriorAreaImpl::Exists() && !EXTERIORAREA()->Rebuild())
        ErrorAt(u"Terrain", __LINE__)->Console(u"EXTERIORAREA().Rebuild() failed");
}

// Works in two stages: the manager removes objects first, then whatever is still in its table is
// deactivated if active.
void AppTerrain::ClearObjects(bool keep)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The flag is inverted on the way: ClearObjects(false), as a new terrain calls it, reaches the
    // manager as true.
    manager->RemoveAllObjects(!keep);
    // A copy: deactivation may change the table.
    STDvector<GameObjectPtr> remaining;
    remaining.reserve(manager->m_Objects.size());
    for (const auto& [id, object] : manager->m_Objects)
        remaining.push_back(object);
    // Activity is asked at each object's turn, so one that an earlier deactivation has already
    // switched off is skipped.
    for (const GameObjectPtr& object : remaining)
        if (object && AppGameObject::IsActive(object))
            AppGameObject::Deactivate(object, false);
}
