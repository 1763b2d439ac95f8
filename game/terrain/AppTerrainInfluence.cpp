/*
 * Paints the influence of objects into the overlay values of the terrain cells, keeps the sets of
 * heated and cooled cells, limits how far an influence area may be shifted from its object, and
 * rates the surroundings of an object. Painting and climate sets get their cells from CellsAround,
 * which leaves out border and blocked cells, and painted cells are announced through
 * AnnounceOverlay. m_HighlightedCells links one UpdateInfluence call to the next, which first
 * undoes the last display. EvaluateArea stands apart: it changes no cell and only fills the
 * caller's record.
 */
#include "game/terrain/AppTerrain.h"

#include <algorithm>
#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/terrain/AppTerrainHost.h"
#include "game/objects/FindVariable.h"

namespace
{
// Border and blocked cells use the overlay value for their own mark, set to 1 on loading, so
// influence colours must not overwrite it.
bool KeepsOverlay(const SurfaceData& surface)
{
    return (surface.m_uFlags & (SurfaceData::kBorder | SurfaceData::kBlocked)) != 0;
}

// Id 0 stands for no object and is not looked up; callers test the result for null.
GameObjectPtr InfluenceObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The kind of influence an object spreads: its HEATRADIATOR or COOLINGUNIT key, else none.
HashKey InfluenceKindOf(GameObject& object)
{
    // This test comes first, so an object with both flags counts as a radiator.
    if (object.GetBoolVariable(HEATRADIATOR))
        return HEATRADIATOR;
    if (object.GetBoolVariable(COOLINGUNIT))
        return COOLINGUNIT;
    return CCellPartitionSystemImpl::kUnclassified;
}

// A bool variable that the object has and that is false; a missing one is not false here.
bool IsExplicitlyFalse(GameObject& object, HashKey key)
{
    const bool* value = FindVariable<bool>(object, key);
    return value && !*value;
}

float FloatOr(GameObject& object, HashKey key, float fallback)
{
    const float* value = FindVariable<float>(object, key);
    return value ? *value : fallback;
}
} // namespace

// The result is emptied first, so a failed query leaves no cells from an earlier call. Each cell
// returned lies inside the surface array, which lets the callers index it without a test of their
// own.
void AppTerrain::CellsAround(float x, float y, float half, STDvector<int32>& out) const
{
    out.clear();
    STDvector<int32> cells;
    TerrainImpl* terrain = TERRAINIMPL();
    if (!terrain->GetCellsInRect(half, half, x, y, cells))
        return;
    const STDvector<SurfaceData>& data = terrain->m_kGroundGrid.Surfaces().GetCells();
    for (const int32 cell : cells)
        if (cell >= 0 && static_cast<std::size_t>(cell) < data.size() &&
            !KeepsOverlay(data[static_cast<std::size_t>(cell)]))
            out.push_back(cell);
}

// Gives every cell that is neither border nor blocked one value: the plain influence colour, or 0
// when the object is null or has no influence area. A null object therefore wipes the display.
void AppTerrain::ShowInfluenceOverlay(GameObjectPtr object)
{
    const float v =
        object && AppTerrainHost::Get()->HasInfluenceArea(object) ? kOverlayInfluence : 0.0f;
    STDvector<SurfaceData>& data = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    CellSet changed;
    for (std::size_t cell = 0; cell < data.size(); ++cell)
    {
        SurfaceData& surface = data[cell];
        // Exact comparison is enough, as v is one of two fixed values; cells that already hold it
        // are not announced.
        if (KeepsOverlay(surface) || surface.m_fOverlayValue == v)
            continue;
        surface.m_fOverlayValue = v;
        changed.insert(changed.end(), static_cast<int32>(cell));
    }
    if (!changed.empty())
        AnnounceOverlay(changed);
}

// Works in passes whose order decides which colour wins: the old display is reset, areas of the
// same name are coloured, and the placed object's own area is cleared last. For a radiator or
// cooling unit the matching climate set is refilled on the way.
void AppTerrain::UpdateInfluence(GameObjectPtr placed, bool sameKindOnly)
{
    if (!placed)
        return;
    STDvector<SurfaceData>& data = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    // The highlighted cells come from an earlier call, so each is checked against the present
    // lattice before use.
    const auto surfaceOf = [&data](int32 cell) -> SurfaceData* {
        return cell >= 0 && static_cast<std::size_t>(cell) < data.size() ? &data[static_cast<std::size_t>(cell)]
                                                                          : nullptr;
    };
    CellSet changed;

    // 1: the last display's cells go back to the plain influence colour.
    for (const int32 cell : m_HighlightedCells)
        if (SurfaceData* surface = surfaceOf(cell);
            surface && !KeepsOverlay(*surface) && surface->m_fOverlayValue != kOverlayInfluence)
        {
            surface->m_fOverlayValue = kOverlayInfluence;
            changed.insert(cell);
        }
    m_HighlightedCells.clear();

    // 2-3: the candidates of the placed object's kind.
    const HashKey kind = InfluenceKindOf(*placed);
    const bool hasKind = kind != CCellPartitionSystemImpl::kUnclassified;
    // Null for an object without a kind, which then colours cells but leaves both climate sets
    // alone.
    CellSet* kindSet = kind == HEATRADIATOR ? &m_HeatedCells : kind == COOLINGUNIT ? &m_CooledCells : nullptr;
    if (kindSet)
        kindSet->clear();
    const WString& placedName = placed->GetName();
    STDvector<int32> cells;
    if (CCellPartitionSystemImpl::Exists())
    {
        // A copy: nothing here may change the list, but the partition owns it.
        const CellPartitionIdSet candidates = CELLPARTITIONSYSTEM()->GetInfluenceObjects(kind);
        for (const uint32 id : candidates)
        {
            GameObjectPtr candidate = InfluenceObject(id);
            if (!candidate)
                continue;
            // The flag decides only whether a radiator or cooling unit counts itself among the
            // candidates; an object without a kind is left out either way.
            if ((!hasKind || sameKindOnly) && candidate.Get() == placed.Get())
                continue;
            // Only open radiators and cooling units spread influence. Objects without a kind are
            // not asked for OPEN but must share the placed object's name.
            if (hasKind && !candidate->GetBoolVariable(OPEN))
                continue;
            const bool sameName = candidate->GetName() == placedName;
            if (!hasKind && !sameName)
                continue;
            NiPoint3 centre;
            CFocusSystemImpl::GetInfluenceCentre(candidate, centre);
            const float radius = FloatOr(*candidate, INFLUENCERADIUS, 0.0f);
            CellsAround(centre.x, centre.y, radius, cells);
            for (const int32 cell : cells)
            {
                SurfaceData& surface = data[static_cast<std::size_t>(cell)];
                if (sameName && surface.m_fOverlayValue != kOverlaySameName)
                {
                    surface.m_fOverlayValue = kOverlaySameName;
                    changed.insert(cell);
                }
                if (kindSet)
                {
                    kindSet->insert(cell);
                    // A candidate of another name colours nothing, yet its cells are announced and
                    // remembered with the rest.
                    if (!sameName)
                        changed.insert(cell);
                }
            }
        }
    }

    // 4: the placed object's own area is cleared.
    const cPosition position = placed->GetPosition();
    // Done after the candidates, so the area stays at 0 even where a neighbour of the same name
    // has just coloured it. The climate set keeps these cells.
    CellsAround(static_cast<float>(position.x), static_cast<float>(position.y), placed->GetInfluenceRadius(), cells);
    for (const int32 cell : cells)
    {
        SurfaceData& surface = data[static_cast<std::size_t>(cell)];
        if (surface.m_fOverlayValue != 0.0f)
        {
            surface.m_fOverlayValue = 0.0f;
            changed.insert(cell);
        }
    }

    // 5: the changed cells are what the next call resets.
    if (changed.empty())
        return;
    // The set was emptied in the first pass, so it now equals the changed cells, including those
    // merely reset. That does no harm: a cell already back at the plain colour is passed over by
    // the next call's first pass.
    m_HighlightedCells.insert(changed.begin(), changed.end());
    AnnounceOverlay(m_HighlightedCells);
}

// Builds the set anew instead of taking one object's cells out, because areas overlap. If cell 12
// lies within reach of radiators 5 and 9, skipping 5 still leaves 12 in the set through 9. Overlay
// values are not touched.
void AppTerrain::RebuildClimateSet(HashKey kind, uint32 skippedId)
{
    CellSet* kindSet = kind == HEATRADIATOR ? &m_HeatedCells : kind == COOLINGUNIT ? &m_CooledCells : nullptr;
    if (!kindSet)
        return;
    // Emptied before the systems are looked for, so without a partition or terrain the set ends up
    // empty rather than out of date.
    kindSet->clear();
    if (!CCellPartitionSystemImpl::Exists() || !TerrainImpl::Exists())
        return;
    STDvector<int32> cells;
    const CellPartitionIdSet candidates = CELLPARTITIONSYSTEM()->GetInfluenceObjects(kind);
    for (const uint32 id : candidates)
    {
        GameObjectPtr candidate = InfluenceObject(id);
        if (!candidate || id == skippedId || !candidate->GetBoolVariable(OPEN))
            continue;
        NiPoint3 centre;
        CFocusSystemImpl::GetInfluenceCentre(candidate, centre);
        CellsAround(centre.x, centre.y, FloatOr(*candidate, INFLUENCERADIUS, 0.0f), cells);
        kindSet->insert(cells.begin(), cells.end());
    }
}

void AppTerrain::UpdateClimateInfluence(GameObjectPtr object, bool remove)
{
    if (!object)
        return;
    // An object being removed may still be filed in the partition, so its id is passed to be
    // skipped. Passing 0 skips nothing, and an object of neither kind changes no set.
    RebuildClimateSet(InfluenceKindOf(*object), remove ? object->GetId() : 0);
}

// Takes the offset as the influence centre minus the object's position, holds x and y within the
// object's maximum, then shortens it to the influence radius. The height part always becomes 0.
void AppTerrain::ClampInfluenceOffset(GameObjectPtr object, bool reset)
{
    if (!object)
        return;
    NiPoint3* offset = FindVariable<NiPoint3>(*object, INFLUENCEOFFSET);
    if (!offset)
        return;
    // Must precede the query for the centre, from which the new offset is worked out.
    if (reset)
        *offset = NiPoint3(0.0f, 0.0f, 0.0f);
    NiPoint3 centre;
    CFocusSystemImpl::GetInfluenceCentre(object, centre);
    const NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION);
    const NiPoint3 origin = translation ? *translation : NiPoint3(0.0f, 0.0f, 0.0f);
    const NiPoint3* maximum = FindVariable<NiPoint3>(*object, MAXINFLUENCEOFFSET);
    // An object without a maximum gets a limit of zero, so its influence cannot be shifted at all.
    const NiPoint3 limit = maximum ? *maximum : NiPoint3(0.0f, 0.0f, 0.0f);
    // std::clamp needs its lower bound not above its upper one; the absolute values ensure that
    // even for a negative limit. With limits 30 and 40, a distance of (50, 60) becomes (30, 40).
    NiPoint3 o(std::clamp(centre.x - origin.x, -std::fabs(limit.x), std::fabs(limit.x)),
               std::clamp(centre.y - origin.y, -std::fabs(limit.y), std::fabs(limit.y)), 0.0f);
    *offset = o;
    const float len = std::sqrt(o.x * o.x + o.y * o.y);
    const float m = std::sqrt(limit.x * limit.x + limit.y * limit.y + limit.z * limit.z);
    // A zero length leaves the offset (0, 0, 0): nothing to scale.
    if (len <= 0.0f)
        return;
    float* radius = FindVariable<float>(*object, INFLUENCERADIUS);
    if (m < len)
    {
        if (radius)
            *radius = m;
        *offset = NiPoint3(o.x / len * m, o.y / len * m, 0.0f);
    }
    // Keeps the direction and cuts the length to the radius: (30, 40) has length 50, so a radius
    // of 10 gives (6, 8).
    if (radius && *radius < len)
        *offset = NiPoint3(o.x / len * *radius, o.y / len * *radius, 0.0f);
}

// Shifts the influence of the object in focus towards a point. Nothing happens without a focused
// object or when it lacks an offset or a position.
void AppTerrain::SetInfluenceOffsetAt(const NiPoint3& point)
{
    if (!CFocusSystemImpl::Exists())
        return;
    GameObjectPtr object = InfluenceObject(FOCUSSYSTEM()->m_uiFocusId);
    if (!object)
        return;
    NiPoint3* offset = FindVariable<NiPoint3>(*object, INFLUENCEOFFSET);
    const NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION);
    if (!offset || !translation)
        return;
    *offset = NiPoint3(point.x - translation->x, point.y - translation->y, point.z - translation->z);
    // The raw offset is stored first and limited here, before the display is redrawn. A reset
    // would discard the offset just written.
    ClampInfluenceOffset(object, false);
    UpdateInfluence(object, false);
}

// The record's flags choose what is measured and its values receive the results. The values are
// zeroed first, so a false return, given for a null object, a missing position or an empty area,
// leaves zeros.
bool AppTerrain::EvaluateArea(GameObjectPtr object, float halfSize, AreaEvaluation& record)
{
    record.plantValue = record.animalValue = record.decorationValue = 0.0f;
    record.roughnessValue = record.dirtValue = record.freeRatio = 0.0f;
    if (!object)
        return false;
    const NiPoint3* translation = FindVariable<NiPoint3>(*object, TRANSLATION);
    if (!translation)
        return false;
    TerrainImpl* terrain = TERRAINIMPL();
    STDvector<int32> cells;
    // Asks the terrain directly and not CellsAround, because border and blocked cells belong to
    // the surroundings too.
    terrain->GetCellsInRect(halfSize, halfSize, translation->x, translation->y, cells);
    if (cells.empty())
        return false;

    if (record.roughness)
    {
        // Against the first dry neighbour met; every neighbour inside the lattice counts.
        const int32 n = terrain->GetSize();
        const STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        static constexpr int32 kDx[4] = {0, 1, 0, -1};
        static constexpr int32 kDy[4] = {1, 0, -1, 0};
        bool hasReference = false;
        float reference = 0.0f;
        float sum = 0.0f;
        int32 count = 0;
        for (const int32 cell : cells)
        {
            // Cells are numbered row by row: with a side of 5, cell 13 is x 3, y 2.
            const int32 x = cell % n;
            const int32 y = cell / n;
            for (int32 direction = 0; direction < 4; ++direction)
            {
                const int32 nx = x + kDx[direction];
                const int32 ny = y + kDy[direction];
                // Tested on x and y because a neighbour beyond the edge would otherwise wrap into
                // another row: with a side of 5, x -1 in row 2 would give cell 9, the end of row
                // 1.
                if (nx < 0 || ny < 0 || nx >= n || ny >= n)
                    continue;
                const int32 neighbour = nx + ny * n;
                // Counted before the dry test, so wet neighbours lower the average without adding
                // a height difference. A neighbour shared by two cells of the area counts twice.
                ++count;
                if (!terrain->IsCellDry(neighbour))
                    continue;
                const float height = heights[static_cast<std::size_t>(neighbour)];
                if (!hasReference)
                {
                    hasReference = true;
                    reference = height;
                }
                else
                    sum += std::fabs(height - reference);
            }
        }
        // For one cell with dry neighbours at 10, 12, 9 and 10, the reference is 10, the sum 3 and
        // the count 4; a half size of 2 gives 2 * 0.25 * 3 / 4 = 0.375. A lattice of a single cell
        // has no neighbours, hence the test for zero.
        if (count > 0)
            record.roughnessValue = std::min(1.0f, halfSize * 0.25f * sum / static_cast<float>(count));
    }

    // Roughness needs only the terrain, so the walk over the objects is skipped when nothing else
    // is asked for. Without a partition the object values stay 0 and the call still succeeds.
    const bool objects = record.plants || record.animals || record.decorations || record.dirt || record.free;
    if (!objects || !CCellPartitionSystemImpl::Exists())
        return true;
    CCellPartitionSystemImpl* partition = CELLPARTITIONSYSTEM();
    const HashKey offerDung = HashKeyCache::GetKey("offerdung");
    int32 occupied = 0;
    // Sorted and unique, one buffer for every cell: a tree per cell cost a quarter of a
    // surveying animal's update.
    STDvector<uint32> ids;
    for (const int32 cell : cells)
    {
        if (cell < 0 || cell >= partition->GetCellCount())
            continue;
        // What stands in the cell and the obstacles over it, each once, in id order.
        const CellPartitionIds objects = partition->GetCellObjects(cell);
        const CellPartitionIds obstacles = partition->GetCellObstacles(cell);
        ids.assign(objects.begin(), objects.end());
        ids.insert(ids.end(), obstacles.begin(), obstacles.end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        // Counted before the objects are examined, so a cell is occupied even if what stands there
        // is closed and adds no value.
        if (!ids.empty())
            ++occupied;
        // Duplicates are removed within one cell only: an object listed in three cells of the area
        // adds its value three times. The tests below are independent, so one object may add to
        // several values.
        for (const uint32 id : ids)
        {
            GameObjectPtr counted = InfluenceObject(id);
            // Objects without an OPEN variable count; only those that have it set to false are
            // left out.
            if (!counted || IsExplicitlyFalse(*counted, OPEN))
                continue;
            GameObject& o = *counted;
            if (record.plants && o.GetBoolVariable(PLANT))
                record.plantValue += AppAI::GetObjectAttractiveness(counted);
            if (record.animals && o.GetBoolVariable(ANIMAL) && o.HasVariable<float>(ATTRACTIVENESS))
                record.animalValue += AppAI::GetObjectAttractiveness(counted);
            if (record.decorations && o.GetBoolVariable(DECORATION))
                record.decorationValue += AppAI::GetObjectAttractiveness(counted);
            if (record.dirt)
            {
                // Fades with decay: a decay of 0.25 and an offerdung of 2 add 1.5. Without an
                // offerdung value it adds nothing.
                if (o.GetBoolVariable(SHIT))
                    record.dirtValue += (1.0f - FloatOr(o, DECAY, 0.0f)) * FloatOr(o, offerDung, 0.0f);
                else if (o.GetBoolVariable(WASTE))
                    record.dirtValue += 1.0f;
            }
        }
    }
    // 25 cells with 10 occupied give 0.6. Cells the partition does not know were skipped above and
    // count as free; the early return for an empty area rules out a division by zero.
    if (record.free)
        record.freeRatio = static_cast<float>(static_cast<int32>(cells.size()) - occupied) / static_cast<float>(cells.size());
    return true;
}
