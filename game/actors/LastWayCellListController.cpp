/*
 * Keeps, in the actor's own variables, a short memory of the way cells it has walked over, and
 * searches the grid for a way cell outside that memory. OnUpdate is the writer: it stores the
 * current cell and heading, then files that cell and up to two cells behind it. The static queries
 * read the same list, so they work for an actor of any controller, and an actor without a list
 * simply remembers nothing. The controller itself holds only the length limit, which Initialize
 * must read first, since at 0 no cell is kept.
 */
#include "game/actors/LastWayCellListController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/SurfaceData.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/MathFunctions.h"
#include "game/actors/ActorController.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr uint32 kLastWaySurface = SurfaceData::kWaySurface;
constexpr AnimCode kLastWayStand = static_cast<AnimCode>(110);

bool LastWayFlag(const GameObject& actor, HashKey key)
{
    const bool* flag = FindVariable<bool>(actor, key);
    return flag && *flag;
}

float LastWayHeading(const GameObject& actor)
{
    const NiPoint3* rotation = FindVariable<NiPoint3>(actor, ROTATION);
    return rotation ? rotation->z : 0.0f;
}

// FindNewWayCell recognises a failed branch by cell -1, so this must stay a position that carries
// -1.
cPosition NoWayCell()
{
    return cPosition();
}
} // namespace

bool LastWayCellListController::Initialize()
{
    // Reset first, so that initialising again without the parameter does not keep an earlier
    // limit.
    m_uMaxListSize = 0;
    if (m_Parameters.HasValue<uint32>("maxlistsize"))
        m_uMaxListSize = m_Parameters.GetValue<uint32>("maxlistsize", nullptr, 0u);
    // A negative limit in the data arrives wrapped; it would leave the memory unbounded.
    if (m_uMaxListSize > static_cast<uint32>(std::numeric_limits<int32>::max()))
        m_uMaxListSize = 0;
    return true;
}

bool LastWayCellListController::IsWayCell(int32 cell)
{
    if (!CollisionSystemImpl::Exists() || !TerrainImpl::Exists())
        return false;
    const CollisionSystemImpl& world = *COLLISIONSYSTEM();
    // The cell number indexes both the vertex positions and the ground surfaces, so it is checked
    // against each size. Negative cells must be refused before the casts, which would turn them
    // into huge indices.
    if (!world.m_bReady || cell < 0 || cell >= world.m_iVertexCount ||
        static_cast<std::size_t>(cell) >= world.m_VertexPositions.size())
        return false;
    const STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    return static_cast<std::size_t>(cell) < surfaces.size() &&
           surfaces[static_cast<std::size_t>(cell)].m_uBaseSurface == kLastWaySurface;
}

void LastWayCellListController::OnUpdate(GameObjectPtr actor)
{
    if (!actor || LastWayFlag(*actor, INDOOR))
        return;
    const int32* cellVariable = FindVariable<int32, VAR_INT>(*actor, CELL);
    // An actor without CELL gets -1, which IsWayCell refuses, so nothing is recorded for it.
    const int32 cell = cellVariable ? *cellVariable : -1;
    if (!LastWayFlag(*actor, WAYMODE) || !IsWayCell(cell))
        return;
    const float heading = LastWayHeading(*actor);
    if (int32* last = FindVariable<int32, VAR_INT>(*actor, LASTWAYCELL))
        *last = cell;
    else
        actor->AddVariable<int32, VAR_INT>("lastwaycell", cell);
    if (float* direction = FindVariable<float>(*actor, LASTWAYCELLDIRECTION))
        *direction = heading;
    else
        actor->AddVariable<float>("lastwaycelldirection", heading);

    // The cell and the way cells 4 units behind it to the left and right (forward is -heading).
    STDvector<int32> candidates{cell};
    // The angle is 1.3 * 90 = 117 degrees to either side of forward. With heading 0 and the centre
    // at (100, 100), the two points are about (98.2, 103.6) and (98.2, 96.4).
    const cPosition& centre = COLLISIONSYSTEM()->GetVertexPosition(cell);
    const float side = 1.3f * HALF_PI;
    for (const float angle : {side - heading, -(side + heading)})
    {
        const float x = static_cast<float>(centre.x) + 4.0f * std::cos(angle);
        const float y = static_cast<float>(centre.y) + 4.0f * std::sin(angle);
        // Without a partition system the index is -1 and the point is dropped by the way test.
        const int32 behind = CCellPartitionSystemImpl::Exists() ? CELLPARTITIONSYSTEM()->GetCellIndex(x, y) : -1;
        if (IsWayCell(behind))
            candidates.push_back(behind);
    }

    STDvector<int32>* list = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*actor, LASTWAYCELLLIST);
    if (!list)
    {
        actor->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("lastwaycelllist", STDvector<int32>());
        list = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*actor, LASTWAYCELLLIST);
        if (!list)
            return;
    }
    // With a limit of 3, a list of 5, 6, 7 and candidates 7, 8, 9, cell 7 is skipped, 8 pushes out
    // 5 and 9 pushes out 6, leaving 7, 8, 9. A cell already in the list keeps its place, so the
    // order is that of joining, not of the last visit.
    for (const int32 candidate : candidates)
    {
        // A lowered limit trims the newest entries first.
        if (list->size() > m_uMaxListSize)
            list->resize(m_uMaxListSize);
        if (std::find(list->begin(), list->end(), candidate) != list->end())
            continue;
        if (list->size() < m_uMaxListSize)
            list->push_back(candidate);
        else if (m_uMaxListSize != 0)
        {
            // Reached only with a full list and a limit above 0, so there is an oldest entry to
            // erase.
            list->erase(list->begin());
            list->push_back(candidate);
        }
    }
}

bool LastWayCellListController::IsInLastWayCells(GameObjectPtr actor, int32 cell)
{
    if (!actor)
        return false;
    const STDvector<int32>* list = FindVariable<STDvector<int32>, VAR_INT_VECTOR>(*actor, LASTWAYCELLLIST);
    return list && std::find(list->begin(), list->end(), cell) != list->end();
}

// Depth 0 tests the given cell alone, depth 1 its four neighbours too. Visited cells are not
// noted, so depth 2 can make up to 1 + 4 + 16 = 21 calls, and the count grows about fourfold per
// step. The first hit wins: a cell two steps along +x is found before a direct neighbour along -y.
cPosition LastWayCellListController::FindNewWayCell(GameObjectPtr actor, int32 cell, int32 depth)
{
    if (!actor)
        return NoWayCell();
    if (IsWayCell(cell) && !IsInLastWayCells(actor, cell))
    {
        const cPosition position = COLLISIONSYSTEM()->GetVertexPosition(cell);
        if (ActorController::CanStandAt(actor, position, LastWayHeading(*actor), GameObjectPtr(), kLastWayStand,
                                        false))
            return position;
    }
    if (--depth < 0 || !TerrainImpl::Exists())
        return NoWayCell();
    const IAPGrid2D<int>& grid = TERRAINIMPL()->m_kGrid;
    // Guards the division and remainder below against an empty grid, and keeps a negative cell
    // from giving negative coordinates.
    if (grid.m_iWidth <= 0 || grid.m_iHeight <= 0 || cell < 0)
        return NoWayCell();
    const int32 count = grid.m_iWidth * grid.m_iHeight;
    // Cells are numbered row by row: with a width of 100, cell 250 is x 50, y 2.
    const int32 x = cell % grid.m_iWidth;
    const int32 y = cell / grid.m_iWidth;
    constexpr int32 kStepX[4] = {1, 0, -1, 0};
    constexpr int32 kStepY[4] = {0, -1, 0, 1};
    for (int32 i = 0; i < 4; ++i)
    {
        // The grid's own rule, its wrap included.
        const int32 neighbour = grid.XYToIndex(x + kStepX[i], y + kStepY[i]);
        if (neighbour < 0 || neighbour >= count)
            continue;
        const cPosition found = FindNewWayCell(actor, neighbour, depth);
        if (found.cell != -1)
            return found;
    }
    return NoWayCell();
}
