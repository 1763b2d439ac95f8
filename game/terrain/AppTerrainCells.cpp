/*
 * Carries a change of terrain cells to what is built on them: the ground grid, the height cache,
 * the collision obstacles, the plants, the surface object kept for each cell and the objects
 * standing on the ground. Callers write the new heights, surfaces or overlay values into the
 * lattice first and then pass the kind of change with the touched cells. UpdateCells is the
 * general way in and UpdateAllCells runs it over the whole lattice. AnnounceSurfaces and
 * AnnounceOverlay take the same steps for one fixed kind.
 */
#include "game/terrain/AppTerrain.h"

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/FindVariable.h"

namespace
{
// The plant renderer's cell update, passed on to the grass.
void PlantCellsChanged(int32 kind, const CellSet& cells)
{
    PLANTSYSTEM()->UpdateCells(kind, cells);
}

// The objects with a collision obstacle stand on the ground of their position; doors,
// jambs, pillars and fences keep their height.
bool IsReseated(GameObject& object)
{
    return object.GetBoolVariable(OBSTACLE) && !object.GetBoolVariable(FENCE) && !object.GetBoolVariable(JAMB) &&
           !object.GetBoolVariable(DOOR) && !object.GetBoolVariable(PILLAR);
}

// The process-wide set of all cells UpdateAllCells passes, resized when N changes.
CellSet& AllCellsSet(int32 count)
{
    static CellSet s_all;
    // The set holds exactly 0 to count - 1, so its size alone tells whether it still fits: a
    // lattice of side 3 needs the nine cells 0 to 8.
    if (static_cast<int32>(s_all.size()) != count)
    {
        s_all.clear();
        for (int32 cell = 0; cell < count; ++cell)
            s_all.insert(s_all.end(), cell);
    }
    return s_all;
}
} // namespace

// The order matters for heights: the grid hears of the change and the height cache is invalidated
// before ReseatObjects asks for the ground's height.
bool AppTerrain::UpdateCells(int32 kind, const CellSet& cells)
{
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_kGroundGrid.OnCellsChanged(kind, cells);
    if (kind == GroundGrid::kHeightsChanged)
        terrain->InvalidateHeightCache(cells);
    // Surface changes do not concern the obstacles, and until the collision system is ready it is
    // passed over.
    if ((kind == GroundGrid::kHeightsChanged || kind == GroundGrid::kOverlayChanged) && COLLISIONSYSTEM()->m_bReady)
        COLLISIONSYSTEM()->UpdateObstacleCells(kind, cells);
    PlantCellsChanged(kind, cells);
    if (kind == GroundGrid::kSurfacesChanged)
        UpdateCellObjects(cells);
    else if (kind == GroundGrid::kHeightsChanged)
        ReseatObjects(cells);
    return true;
}

bool AppTerrain::UpdateAllCells(int32 kind)
{
    const int32 n = TERRAINIMPL()->GetSize();
    return UpdateCells(kind, AllCellsSet(n * n));
}

void AppTerrain::UpdateCellObjects(const CellSet& cells)
{
    const STDvector<SurfaceData>& data = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    for (const int32 cell : cells)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= m_CellObjects.size() ||
            static_cast<std::size_t>(cell) >= data.size())
            continue;
        const uint32 base = data[static_cast<std::size_t>(cell)].m_uBaseSurface;
        // Loading keeps surface indices that have no surface, so the index is tested here; such a
        // cell keeps the entry it had.
        if (base >= m_SurfaceTable.size())
            continue;
        GameObjectPtr& current = m_CellObjects[static_cast<std::size_t>(cell)];
        if (current.Get() != m_SurfaceTable[base].object.Get())
            current = m_SurfaceTable[base].object;
    }
}

void AppTerrain::ReseatObjects(const CellSet& cells)
{
    if (!CCellPartitionSystemImpl::Exists())
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    CCellPartitionSystemImpl* partition = CELLPARTITIONSYSTEM();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (const int32 cell : cells)
    {
        // The partition has a cell count of its own, which need not be taken from the lattice.
        if (cell < 0 || cell >= partition->GetCellCount())
            continue;
        // A copy: moving an object may refile it.
        const CellPartitionIds filed = partition->GetCellObjects(cell);
        const CellPartitionIdList ids(filed.begin(), filed.end());
        for (const uint32 id : ids)
        {
            GameObjectPtr object;
            if (!manager->GetObject(id, &object) || !object || !IsReseated(*object))
                continue;
            // Points at the object's own variable, so writing z below moves the object itself; x
            // and y stay.
            NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION);
            if (!translation)
                continue;
            // On the ground of its position, raised by its entrance.
            translation->z = terrain->GetHeight(translation->x, translation->y, false);
            // The height is set afresh above and not added to the old one, so repeated calls
            // agree: ground at 2.0 with an entrance height of 0.5 gives 2.5 each time.
            if (const float* entrance = FindVariable<float>(*object, ENTRANCEHEIGHT))
                translation->z += *entrance;
        }
    }
}

void AppTerrain::AnnounceSurfaces(const CellSet& cells)
{
    TERRAINIMPL()->m_kGroundGrid.OnCellsChanged(GroundGrid::kSurfacesChanged, cells);
    PlantCellsChanged(GroundGrid::kSurfacesChanged, cells);
    UpdateCellObjects(cells);
}

void AppTerrain::AnnounceOverlay(const CellSet& cells)
{
    TERRAINIMPL()->m_kGroundGrid.OnCellsChanged(GroundGrid::kOverlayChanged, cells);
    if (COLLISIONSYSTEM()->m_bReady)
        COLLISIONSYSTEM()->UpdateObstacleCells(GroundGrid::kOverlayChanged, cells);
    PlantCellsChanged(GroundGrid::kOverlayChanged, cells);
}
