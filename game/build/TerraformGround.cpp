// The terraform system's ground services: levelling and locks under objects, way cells, cell
// marks, refreshes and the records of each ground change.
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/build/TerraformSystem.h"

#include <algorithm>
#include "game/economy/EcoSimImpl.h"

namespace
{
// Measured in the units of an object's z, not the scaled ones of the height grid. A difference of
// exactly 20 still counts as level.
constexpr float kGroundTolerance = 20.0f;

bool GroundClientMode()
{
    return HasNetworkMode(BaseApplication::kClient);
}

NiPoint3 GroundPoint(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<NiPoint3>(key) ? object->GetVariable<NiPoint3>(key) : NiPoint3();
}

// The cell's weight of a mark layer, or none for a layer out of range.
float* GroundLayerWeight(SurfaceData& cell, int32 layer)
{
    switch (layer)
    {
    case 0:
        return &cell.m_fSnow;
    case 1:
        return &cell.m_fSpare;
    case 2:
        return &cell.m_fSelectionMark;
    case 3:
        return &cell.m_fOverlayValue;
    default:
        return nullptr;
    }
}

// Hands a ground change to the online ground messages.
void SendGroundUpdate(const STDvector<int32>& indices) { BuildSystemImpl::SendGroundUpdate(indices, indices); }
} // namespace

// Pushes the shared brush on the brush stack, then overwrites it with the object's rectangle, so
// each call needs one matching TerrainBrush::Pop once the footprint has been used. Fields not set
// here, such as the kind, keep their values.
void TerraformSystem::SetObjectFootprint(const GameObjectPtr& object)
{
    TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    TerrainBrush::Push(brush);
    const bool fence = object->GetBoolVariable(FENCE) || object->GetBoolVariable(JAMB);
    const float offset = fence ? m_fFenceOffset : m_fObjectOffset;
    const NiPoint3 size = GroundPoint(object, DIMENSION);
    const NiPoint3 at = GroundPoint(object, TRANSLATION);
    brush.m_bRectangle = true;
    brush.m_fAngle = GroundPoint(object, ROTATION).z;
    brush.m_fCentreX = at.x;
    brush.m_fCentreY = at.y;
    // With the built-in object offset of 155, a size of 300 gives an extent of 455. The minimum
    // takes over when the sum is smaller.
    brush.m_fExtentX = std::max(size.x + offset, brush.m_fMinExtent);
    brush.m_fExtentY = std::max(size.y + offset, brush.m_fMinExtent);
}

// The meaning of the result turns on strict. With strict, true means that the locked cells under
// the brush agree in height; without it, true means that the ground is uneven. height returns the
// first locked cell's height, or z when no cell is locked.
bool TerraformSystem::CheckToolFootprint(float z, bool strict, float& height) const
{
    height = z;
    STDvector<CellDistance> cells;
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->SelectCells(cells, ~0u, true, true))
        return strict;
    const TerrainImpl* terrain = TERRAINIMPL();
    const STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    const auto locked = [&](int32 cell) {
        return (surfaces[static_cast<std::size_t>(cell)].m_uFlags & SurfaceData::kFree) == 0;
    };
    bool uneven = false;
    bool consistent = true;
    bool found = false;
    float base = z;
    for (const auto& pair : cells)
    {
        const float h = terrain->GetVertexHeight(pair.first);
        if (std::fabs(h - z) > kGroundTolerance)
            uneven = true;
        // The first locked cell in list order replaces z as the reference. For z 100 and locked
        // cells at 130 and 155, 130 becomes the base and is uneven against z; the second pass then
        // finds 155 to be 25 off the base, so the locks are not consistent.
        if (locked(pair.first))
        {
            found = true;
            base = h;
            height = base;
            break;
        }
    }
    // A free cell off the base only makes the ground uneven; a locked one also breaks consistency.
    // Both answers are settled by then, so the loop can stop.
    if (found)
        for (const auto& pair : cells)
            if (std::fabs(terrain->GetVertexHeight(pair.first) - base) > kGroundTolerance)
            {
                uneven = true;
                if (locked(pair.first))
                {
                    consistent = false;
                    break;
                }
            }
    return strict ? consistent : uneven;
}

bool TerraformSystem::CheckGroundUnder(GameObjectPtr object, bool strict)
{
    float height = 0.0f;
    return CheckGroundUnder(std::move(object), strict, height);
}

bool TerraformSystem::CheckGroundUnder(GameObjectPtr object, bool strict, float& height)
{
    height = 0.0f;
    if (!object || !TerrainImpl::Exists())
        return true;
    SetObjectFootprint(object);
    const bool result = CheckToolFootprint(GroundPoint(object, TRANSLATION).z, strict, height);
    TerrainBrush::Pop(TERRAINIMPL()->m_kBrush);
    return result;
}

// Levels the ground under a new object, unless the locked cells there disagree. Where they agree,
// their height wins over the object's z, so free ground is brought to the level of what is already
// fixed.
void TerraformSystem::OnObjectAdded(GameObjectPtr object)
{
    if (!object || GroundClientMode() || !object->GetBoolVariable(TERRAFORMER) || !TerrainImpl::Exists())
        return;
    float height = 0.0f;
    if (!CheckGroundUnder(object, true, height))
        return;
    // CheckGroundUnder has popped its own footprint, so it is set again. LevelGround also changes
    // the brush's centre and kind, which is why it runs before the Pop.
    SetObjectFootprint(object);
    const NiPoint3 at = GroundPoint(object, TRANSLATION);
    LevelGround(NiPoint3(at.x, at.y, height));
    TerrainBrush::Pop(TERRAINIMPL()->m_kBrush);
}

void TerraformSystem::LockGroundUnder(GameObjectPtr object)
{
    ChangeGroundLocksUnder(object, false);
}

void TerraformSystem::UnlockGroundUnder(GameObjectPtr object)
{
    ChangeGroundLocksUnder(object, true);
}

// Lock and unlock find the same cells only while the object's position, size and rotation stay the
// same, so unlock before moving it.
void TerraformSystem::ChangeGroundLocksUnder(const GameObjectPtr& object, bool unlock)
{
    if (!object || GroundClientMode() || !object->GetBoolVariable(GROUNDLOCKER) || !TerrainImpl::Exists())
        return;
    SetObjectFootprint(object);
    ChangeGroundLocks(unlock);
    TerrainBrush::Pop(TERRAINIMPL()->m_kBrush);
}

// Works on whatever the brush covers, so the caller sets the footprint first. Locks are counted
// per cell: two overlapping footprints give 2, and removing one object leaves 1 for the other.
void TerraformSystem::ChangeGroundLocks(bool unlock)
{
    STDvector<CellDistance> cells;
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->SelectCells(cells, ~0u, true, true))
        return;
    GroundLockCounter& locks = TERRAINIMPL()->m_kLockCounter;
    for (const auto& pair : cells)
    {
        // The counter ignores cells outside the grid and never counts below 0.
        if (unlock)
            locks.Unlock(pair.first);
        else
            locks.Lock(pair.first);
        m_ChangedCells.insert(pair.first);
    }
    m_ChangedCells.clear();
}

// Flattens the free vertices under the current brush shape; locked ones are not selected. When the
// selection is empty it returns false, but the brush's centre and kind and the reference height
// have already changed.
bool TerraformSystem::LevelGround(const NiPoint3& point)
{
    if (!TerrainImpl::Exists() || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return false;
    TerrainImpl* terrain = TERRAINIMPL();
    terrain->m_kBrush.SetCentre(point.x, point.y);
    terrain->m_kBrush.SetKind(TerrainBrush::kPlateau);
    // Grid heights are stored scaled by the world size: with an inverse of 0.0001, a z of 250
    // becomes 0.025.
    m_fReferenceHeight = point.z * terrain->GetInvWorldSize();
    STDvector<CellDistance> vertices;
    if (!terrain->SelectCells(vertices, SurfaceData::kFree, false, true))
        return false;
    // Has to come before the heights are written, while the grid still holds the old values for
    // undo.
    SendHeightChanges(vertices);
    SavedSurfaces saved;
    SaveCellSurfaces(vertices, saved);
    STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    for (const auto& pair : vertices)
    {
        heights[static_cast<std::size_t>(pair.first)] = m_fReferenceHeight;
        AddChanged(pair.first, true);
    }
    if (!m_ChangedCells.empty())
    {
        SendCellChanges(vertices, saved);
        RefreshHeights(m_ChangedCells);
        m_ChangedCells.clear();
    }
    return true;
}

// Lays a way cell as a preview: nothing is charged or recorded for undo before CommitWays. Only
// the type and the snow weight change, which is what the record holds and RevertWays puts back.
bool TerraformSystem::ConvertToWay(int32 cell)
{
    SurfaceData* surface = nullptr;
    if (TerrainImpl::Exists())
    {
        STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
        if (cell >= 0 && static_cast<std::size_t>(cell) < cells.size())
            surface = &cells[static_cast<std::size_t>(cell)];
    }
    if (!surface || surface->m_uBaseSurface == kWaySurface || (surface->m_uFlags & SurfaceData::kBorder))
        return false;
    // emplace leaves an existing record alone, so a cell converted twice before a commit keeps its
    // first surface.
    m_WayCells.emplace(cell, WayCell{static_cast<int32>(surface->m_uBaseSurface), surface->m_fSnow,
                                     GetWayPrice(), true});
    surface->m_uBaseSurface = kWaySurface;
    surface->m_fSnow = 0.0f;
    return true;
}

// Restores the pending cells and forgets them. A cell whose type already matches its record is
// neither written nor refreshed.
void TerraformSystem::RevertWays()
{
    if (m_WayCells.empty())
        return;
    CellSet reverted;
    if (TerrainImpl::Exists())
    {
        STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
        for (const auto& [cell, way] : m_WayCells)
        {
            if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size())
                continue;
            SurfaceData& surface = cells[static_cast<std::size_t>(cell)];
            if (surface.m_uBaseSurface == static_cast<uint32>(way.type))
                continue;
            surface.m_uBaseSurface = static_cast<uint32>(way.type);
            surface.m_fSnow = way.weight;
            reverted.insert(cell);
        }
    }
    RefreshSurfaces(reverted);
    m_WayCells.clear();
}

// Turns the preview into a real change. The records and the way type are copied first, because
// RevertWays clears the one and overwrites the other. The revert puts the original ground back
// before undo is recorded, and only then are the cells converted and charged. With the account
// blocked, the preview stays pending.
void TerraformSystem::CommitWays()
{
    if (m_WayCells.empty() || (EcoSimImpl::Exists() && ECOSIM()->IsAccountBlocked("ground")) ||
        !TerrainImpl::Exists())
        return;
    const std::map<int32, WayCell> ways = m_WayCells;
    STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    // The map is sorted, so this is the lowest cell index; its current type serves for all the
    // ways.
    const int32 first = ways.begin()->first;
    const uint32 wayType = first >= 0 && static_cast<std::size_t>(first) < cells.size()
                               ? cells[static_cast<std::size_t>(first)].m_uBaseSurface
                               : kWaySurface;
    RevertWays();
    SavedSurfaces saved;
    for (const auto& [cell, way] : ways)
        saved.emplace(cell, CUndoSystemImpl::SurfaceEntry{way.type, way.weight, way.cost, true});
    UNDOSYSTEM()->RecordGroundSurfaces(saved);
    CellSet changed;
    for (const auto& [cell, way] : ways)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size())
            continue;
        SetSurfaceType(cells[static_cast<std::size_t>(cell)], wayType);
        if (EcoSimImpl::Exists() && way.cost != 0)
            ECOSIM()->Transaction("ground", way.cost, 1.0f, true, false);
        changed.insert(cell);
    }
    RefreshSurfaces(changed);
}

bool TerraformSystem::BulldozeWays()
{
    return PaintCells([](SurfaceData& cell) {
        if (cell.m_uBaseSurface != kWaySurface)
            return Paint::kSkipped;
        SetSurfaceType(cell, kPlainSurface);
        return Paint::kPainted;
    });
}

// Refreshes nothing itself: the cells wait in the shared changed set for RefreshGround, and
// Integrate empties that set after each step it runs.
void TerraformSystem::MarkCell(int32 layer, int32 cell)
{
    if (layer == 255 || layer < 0 || layer > 3 || !TerrainImpl::Exists())
        return;
    STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size())
        return;
    float* weight = GroundLayerWeight(cells[static_cast<std::size_t>(cell)], layer);
    // A cell already at full weight does not enter the mark set, so ClearMarks leaves alone a
    // weight that was there before, such as full snow in layer 0.
    if (*weight == 1.0f)
        return;
    *weight = 1.0f;
    m_MarkSets[static_cast<std::size_t>(layer)].insert(cell);
    m_ChangedCells.insert(cell);
}

// Marked cells go to 0, not to the weight they had before the mark. A refresh has to follow to
// show the result.
void TerraformSystem::ClearMarks(int32 layer)
{
    if (layer < 0 || layer > 3 || m_MarkSets[static_cast<std::size_t>(layer)].empty())
        return;
    std::set<int32>& marks = m_MarkSets[static_cast<std::size_t>(layer)];
    if (TerrainImpl::Exists())
    {
        STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
        for (const int32 cell : marks)
        {
            if (static_cast<std::size_t>(cell) >= cells.size())
                continue;
            float* weight = GroundLayerWeight(cells[static_cast<std::size_t>(cell)], layer);
            if (*weight == 0.0f)
                continue;
            *weight = 0.0f;
            AddChanged(cell, true);
        }
    }
    marks.clear();
}

// Returns the live set, which MarkCell and ClearMarks go on changing. The empty set is static so
// that the reference outlives the call.
const std::set<int32>& TerraformSystem::GetMarkedCells(int32 layer) const
{
    static const std::set<int32> s_none;
    return layer >= 0 && layer <= 3 ? m_MarkSets[static_cast<std::size_t>(layer)] : s_none;
}

// The two parts are independent. Changed cells are used up by their refresh, while pending ways
// stay recorded for RevertWays or CommitWays.
void TerraformSystem::RefreshGround(bool heightsChanged, bool wayCells)
{
    if (heightsChanged && !m_ChangedCells.empty())
    {
        BuildHost::Get()->RefreshTerrainCells({kBuildOverlayRefresh, true, false}, m_ChangedCells);
        m_ChangedCells.clear();
    }
    if (wayCells && !m_WayCells.empty())
    {
        CellSet cells;
        for (const auto& entry : m_WayCells)
            cells.insert(entry.first);
        RefreshSurfaces(cells);
    }
}

// The flags stand for the collision world and the game terrain; a surface change leaves the shape
// alone, so the collision world is not refreshed.
void TerraformSystem::RefreshSurfaces(const CellSet& cells) const
{
    if (!cells.empty())
        BuildHost::Get()->RefreshTerrainCells({GroundGrid::kSurfacesChanged, false, true}, cells);
}

void TerraformSystem::RefreshHeights(const CellSet& cells) const
{
    if (!cells.empty())
        BuildHost::Get()->RefreshTerrainCells({GroundGrid::kHeightsChanged, true, true}, cells);
}

void TerraformSystem::SendHeightChanges(const STDvector<CellDistance>& vertices)
{
    UNDOSYSTEM()->RecordVertexHeights(vertices);
    // A location service sends ascending indices, a client the list's order; offline nothing
    // goes, so no list is made. The lists live on between calls: a held tool sends every step.
    if (HasNetworkMode(BaseApplication::kLocationService))
    {
        AscendingCells(vertices, TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0, m_StepNeighbours,
                       m_SentAscending);
        SendGroundUpdate(m_SentAscending);
    }
    else if (GroundClientMode())
    {
        m_SentOrder.clear();
        for (const auto& pair : vertices)
            m_SentOrder.push_back(pair.first);
        SendGroundUpdate(m_SentOrder);
    }
}

// Takes the state that SendCellChanges later compares with, and which fills in cost and the
// changed flag.
void TerraformSystem::SaveCellSurfaces(const STDvector<CellDistance>& cells, SavedSurfaces& saved) const
{
    if (!TerrainImpl::Exists())
        return;
    const STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    for (const auto& pair : cells)
    {
        const SurfaceData& cell = surfaces[static_cast<std::size_t>(pair.first)];
        saved[pair.first] = {static_cast<int32>(cell.m_uBaseSurface), cell.m_fSnow, 0, false};
    }
}

// Trims the caller's map to the cells that changed, and undo gets only those. The ground update
// lists every cell passed in, changed or not.
void TerraformSystem::SendCellChanges(const STDvector<CellDistance>& cells, SavedSurfaces& saved)
{
    if (!TerrainImpl::Exists())
        return;
    const TerrainImpl* terrain = TERRAINIMPL();
    const STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    STDvector<int32> ordered;
    ordered.reserve(cells.size());
    for (const auto& pair : cells)
    {
        ordered.push_back(pair.first);
        const auto entry = saved.find(pair.first);
        if (entry == saved.end())
            continue;
        const SurfaceData& cell = surfaces[static_cast<std::size_t>(pair.first)];
        if (static_cast<int32>(cell.m_uBaseSurface) == entry->second.type && cell.m_fSnow == entry->second.weight)
        {
            saved.erase(entry);
            continue;
        }
        entry->second.cost = terrain->m_kBrush.m_iPrice;
        entry->second.changed = true;
    }
    UNDOSYSTEM()->RecordGroundSurfaces(saved);
    SendGroundUpdate(ordered);
}
