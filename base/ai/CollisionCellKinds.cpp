// The seven terrain cell kinds of the collision system: per vertex a square obstacle for
// frontier, rock side, water side and way side, a water depth, and the mud and lawn flags,
// each kind with one "environment" template that the AI is told about.
#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"

namespace
{
constexpr float kCellKindPi = 3.14159265358979323846f;

struct CellKindRow
{
    const char16_t* templateName;
    int32 id;
};
// By kind number - 1.
const CellKindRow kCellKindRows[CollisionSystemImpl::kCellKindCount] = {
    {u"cellfrontier", -5}, {u"cellrockside", -1}, {u"cellwaterside", -2}, {u"cellwayside", -3},
    {u"cellwater", -4},    {u"cellmud", -6},      {u"celllawn", -7},
};

// Neighbours in the order east, (x, y - 1), west, (x, y + 1), with their headings.
constexpr int kCellStepX[4] = {1, 0, -1, 0};
constexpr int kCellStepY[4] = {0, -1, 0, 1};
constexpr float kCellStepHeading[4] = {0.0f, kCellKindPi / 2.0f, kCellKindPi, 3.0f * kCellKindPi / 2.0f};

constexpr uint32 kWaySurface = 8;
constexpr uint32 kMudSurface = 11;
} // namespace

namespace collisioncells
{
// What the kind tests read of the terrain, taken once per update; the tests are asked
// for the vertex last selected only.
class CellKindTerrain
{
public:
    CellKindTerrain()
    {
        if (!TerrainImpl::Exists())
            return;
        const TerrainImpl* terrain = TERRAINIMPL();
        const IAPGrid2D<int>& grid = terrain->m_kGrid;
        const STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
        const STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
        const int64 count = int64(grid.m_iWidth) * grid.m_iHeight;
        // A lattice whose tables disagree with its size has no vertices to test.
        if (grid.m_iWidth <= 0 || grid.m_iHeight <= 0 || count > int64(surfaces.size()) ||
            count > int64(heights.size()))
            return;
        m_iWidth = grid.m_iWidth;
        m_iHeight = grid.m_iHeight;
        m_bWrap = grid.m_bWrap;
        m_pSurfaces = surfaces.data();
        m_pHeights = heights.data();
        m_fHeightScale = terrain->GetWorldSize();
        m_bHasWater = terrain->m_bHasWater;
        m_fWaterLevel = terrain->m_fWaterLevel;
        if (const ISurfaceRoles* roles = GetSurfaceRoles())
        {
            m_iRockFirst = roles->GetRoleIndex(0);
            m_iRockLast = roles->GetRoleIndex(3);
            m_iRockOther = roles->GetSingleRockIndex();
        }
    }

    // Each neighbour once: the tests ask for them again and again.
    void Select(int32 vertex)
    {
        if (!Contains(vertex))
        {
            m_Neighbours[0] = m_Neighbours[1] = m_Neighbours[2] = m_Neighbours[3] = -1;
            return;
        }
        const int32 x = vertex % m_iWidth;
        const int32 y = vertex / m_iWidth;
        for (int d = 0; d < 4; ++d)
            m_Neighbours[d] = Neighbour(x + kCellStepX[d], y + kCellStepY[d]);
    }

    bool Contains(int32 vertex) const { return vertex >= 0 && int64(vertex) < int64(m_iWidth) * m_iHeight; }

    // The vertex at column x, row y; -1 outside a grid that does not wrap.
    int32 Neighbour(int32 x, int32 y) const
    {
        if (m_bWrap)
        {
            x = (x % m_iWidth + m_iWidth) % m_iWidth;
            y = (y % m_iHeight + m_iHeight) % m_iHeight;
        }
        if (x < 0 || x >= m_iWidth || y < 0 || y >= m_iHeight)
            return -1;
        return x + y * m_iWidth;
    }

    const SurfaceData* Surface(int32 vertex) const
    {
        return Contains(vertex) ? &m_pSurfaces[vertex] : nullptr;
    }
    float Height(int32 vertex) const { return m_pHeights[vertex] * m_fHeightScale; }

    bool IsBlocked(int32 vertex) const
    {
        const SurfaceData* s = Surface(vertex);
        return s && (s->m_uFlags & (SurfaceData::kBorder | SurfaceData::kBlocked)) != 0;
    }
    bool IsDry(int32 vertex) const
    {
        return !Contains(vertex) || !m_bHasWater || m_fWaterLevel - Height(vertex) <= 1.0f;
    }
    bool IsWet(int32 vertex) const { return Contains(vertex) && !IsDry(vertex); }
    float WaterDepth(int32 vertex) const { return IsDry(vertex) ? 0.0f : m_fWaterLevel - Height(vertex); }
    bool IsRock(int32 vertex) const
    {
        const SurfaceData* s = Surface(vertex);
        if (!s)
            return false;
        const int64 id = s->m_uBaseSurface;
        return (id >= m_iRockFirst && id <= m_iRockLast) || id == m_iRockOther;
    }
    bool HasSurface(int32 vertex, uint32 id) const
    {
        const SurfaceData* s = Surface(vertex);
        return s && s->m_uBaseSurface == id;
    }
    bool IsLawn(int32 vertex) const
    {
        const SurfaceData* s = Surface(vertex);
        if (!s)
            return false;
        const uint32 id = s->m_uBaseSurface;
        // The record's first weight is its snow cover: lawn under snow is none.
        return (id == 7 || id == 18 || id == 20 || id == 21 || id == 22) && s->m_fSnow < 0.66f;
    }

    // The first neighbour for which test holds; its heading in heading.
    template <class Test> bool FirstNeighbour(float& heading, Test test) const
    {
        for (int d = 0; d < 4; ++d)
            if (test(m_Neighbours[d]))
            {
                heading = kCellStepHeading[d];
                return true;
            }
        return false;
    }

    // The tests of the four obstacle kinds, with the obstacle's heading.
    bool IsFrontier(int32 v, float& heading) const
    {
        return IsBlocked(v) && FirstNeighbour(heading, [this](int32 n) { return !IsBlocked(n); });
    }
    bool IsRockSide(int32 v, float& heading) const
    {
        if (IsBlocked(v) || !(WaterDepth(v) < 50.0f) || !IsRock(v))
            return false;
        bool open = false;
        float best = Height(v);
        heading = 0.0f;
        for (int d = 0; d < 4; ++d)
        {
            const int32 n = m_Neighbours[d];
            if (n == -1)
                continue;
            open = open || !IsRock(n);
            // Toward the highest neighbour above the vertex, the earlier one on ties.
            if (Height(n) > best)
            {
                best = Height(n);
                heading = kCellStepHeading[d];
            }
        }
        return open;
    }
    bool IsWaterSide(int32 v, float& heading) const
    {
        return !IsBlocked(v) && IsWet(v) && FirstNeighbour(heading, [this](int32 n) { return !IsWet(n); });
    }
    bool IsWaySide(int32 v, float& heading) const
    {
        return !IsBlocked(v) && !HasSurface(v, kWaySurface) &&
               FirstNeighbour(heading, [this](int32 n) { return HasSurface(n, kWaySurface); });
    }
    bool IsObstacleKind(int32 kind, int32 v, float& heading) const
    {
        if (!Contains(v))
            return false;
        switch (kind)
        {
        case CollisionSystemImpl::kFrontier:
            return IsFrontier(v, heading);
        case CollisionSystemImpl::kRockSide:
            return IsRockSide(v, heading);
        case CollisionSystemImpl::kWaterSide:
            return IsWaterSide(v, heading);
        case CollisionSystemImpl::kWaySide:
            return IsWaySide(v, heading);
        default:
            return false;
        }
    }

    float QuantisedDepth(int32 v) const
    {
        if (!Contains(v))
            return 0.0f;
        const float depth = WaterDepth(v);
        // Depths beyond any terrain's range are held at the deepest step the int takes.
        const float limited = std::fmin(std::trunc(depth), 2.0e9f);
        return static_cast<float>(static_cast<int32>(limited) / 40 * 40);
    }
    bool IsMud(int32 v) const
    {
        if (!Contains(v) || IsBlocked(v) || !HasSurface(v, kMudSurface) || !(WaterDepth(v) < 30.0f))
            return false;
        for (int d = 0; d < 4; ++d)
            if (!HasSurface(m_Neighbours[d], kMudSurface))
                return false;
        return true;
    }
    bool IsLawnCell(int32 v) const
    {
        return Contains(v) && !IsBlocked(v) && IsLawn(v) && WaterDepth(v) < 30.0f;
    }

private:
    int32 m_iWidth = 0;
    int32 m_iHeight = 0;
    bool m_bWrap = false;
    const SurfaceData* m_pSurfaces = nullptr;
    const float* m_pHeights = nullptr;
    float m_fHeightScale = 1.0f;
    bool m_bHasWater = false;
    float m_fWaterLevel = 0.0f;
    int64 m_iRockFirst = 0;
    int64 m_iRockLast = 0;
    int64 m_iRockOther = 0;
    int32 m_Neighbours[4] = {-1, -1, -1, -1};
};
} // namespace collisioncells

using collisioncells::CellKindTerrain;

int32 CollisionSystemImpl::CellKindOfUserData(int64 userData)
{
    for (int32 kind = 1; kind <= kCellKindCount; ++kind)
        if (kCellKindRows[kind - 1].id == userData)
            return kind;
    return 0;
}

bool CollisionSystemImpl::IsCellTableVertex(int32 vertex) const
{
    return m_bReady && vertex >= 0 && vertex < m_iVertexCount &&
           static_cast<std::size_t>(vertex) < m_WaterDepths.size();
}

void CollisionSystemImpl::SizeCellTables()
{
    const std::size_t count = static_cast<std::size_t>(m_iVertexCount);
    for (int32 kind = 0; kind < kObstacleKindCount; ++kind)
    {
        m_CellAgents[kind].assign(count, nullptr);
        m_CellHeadings[kind].assign(count, 0.0f);
    }
    m_WaterDepths.assign(count, 0.0f);
    m_MudFlags.assign(count, false);
    m_LawnFlags.assign(count, false);
}

void CollisionSystemImpl::ReleaseCellTables()
{
    for (int32 kind = 0; kind < kObstacleKindCount; ++kind)
    {
        for (iAgent* agent : m_CellAgents[kind])
            if (agent)
                agent->destroy();
        m_CellAgents[kind].clear();
        m_CellHeadings[kind].clear();
    }
    m_WaterDepths.clear();
    m_MudFlags.clear();
    m_LawnFlags.clear();
    for (GameObjectPtr& cellTemplate : m_CellTemplates)
        cellTemplate = GameObjectPtr();
}

void CollisionSystemImpl::CreateCellTemplates()
{
    for (int32 kind = 1; kind <= kCellKindCount; ++kind)
    {
        const CellKindRow& row = kCellKindRows[kind - 1];
        m_CellTemplates[kind - 1] = GameObjectPtr();
        // Without its data the kind has no template: its cells keep their obstacles, and
        // nothing is announced for them.
        if (!Config::Exists(row.templateName, u"environment"))
        {
            ErrorAt(u"Source\\CollisionSystem", __LINE__)
                ->DebugFormat(u"Cell template environment\\# missing", WString(row.templateName));
            continue;
        }
        GameObjectPtr cellTemplate(GameObject::New(row.templateName, u"environment", true));
        cellTemplate->SetId(static_cast<uint32>(row.id));
        // Only variables the template has are written: a missing one would hand out the
        // accessor's shared default.
        if (cellTemplate->HasVariable<bool>(ACTIVE))
            cellTemplate->GetVariable<bool>(ACTIVE) = true;
        if (cellTemplate->HasVariable<NiPoint3>("size") && cellTemplate->HasVariable<NiPoint3>(DIMENSION))
            cellTemplate->GetVariable<NiPoint3>(DIMENSION) =
                cellTemplate->GetVariable<NiPoint3>("size") * 0.5f;
        m_CellTemplates[kind - 1] = cellTemplate;
    }
}

GameObject* CollisionSystemImpl::MoveTemplateTo(int32 kind, int32 vertex)
{
    GameObject* cellTemplate = m_CellTemplates[kind - 1].Get();
    if (!cellTemplate)
        return nullptr;
    if (cellTemplate->HasVariable<cPosition>(POSITION))
        cellTemplate->GetVariable<cPosition>(POSITION) = GetVertexPosition(vertex);
    if (cellTemplate->HasVariable<int32, VAR_INT>(CELL))
        cellTemplate->GetVariable<int32, VAR_INT>(CELL) = vertex;
    return cellTemplate;
}

void CollisionSystemImpl::AddCellAgent(int32 kind, int32 vertex, float heading)
{
    PathEngineShape* shape = m_CellShapes[kind - 1];
    if (!m_pMesh || !shape)
        return;
    const cPosition& position = GetVertexPosition(vertex);
    iAgent* agent = m_pMesh->placeAgent(shape, position);
    if (!agent)
        return;
    agent->moveTo(position);
    agent->setUserData(kCellKindRows[kind - 1].id);
    m_CellAgents[kind - 1][static_cast<std::size_t>(vertex)] = agent;
    m_CellHeadings[kind - 1][static_cast<std::size_t>(vertex)] = heading;
    GameObject* cellTemplate = m_CellTemplates[kind - 1].Get();
    if (cellTemplate && cellTemplate->HasVariable<STDvector<String>>(COLLISIONCONTEXTADD))
        for (const String& name : cellTemplate->GetVariable<STDvector<String>>(COLLISIONCONTEXTADD))
            if (PathEngineObstacleSet* set = GetObstacleSet(name))
                set->addAgent(agent);
    if (MoveTemplateTo(kind, vertex))
        AISYSTEM()->AddGameObject(m_CellTemplates[kind - 1]);
}

void CollisionSystemImpl::RemoveCellAgent(int32 kind, int32 vertex)
{
    iAgent*& agent = m_CellAgents[kind - 1][static_cast<std::size_t>(vertex)];
    GameObject* cellTemplate = m_CellTemplates[kind - 1].Get();
    if (cellTemplate && cellTemplate->HasVariable<STDvector<String>>(COLLISIONCONTEXTADD))
        for (const String& name : cellTemplate->GetVariable<STDvector<String>>(COLLISIONCONTEXTADD))
            if (PathEngineObstacleSet* set = GetObstacleSet(name))
                set->removeAgent(agent);
    agent->destroy();
    agent = nullptr;
    m_CellHeadings[kind - 1][static_cast<std::size_t>(vertex)] = 0.0f;
    if (MoveTemplateTo(kind, vertex))
        AISYSTEM()->RemoveGameObject(m_CellTemplates[kind - 1]);
}

// The private updates run for a vertex of the tables that the terrain has selected.
void CollisionSystemImpl::UpdateObstacleCell(const CellKindTerrain& terrain, int32 kind, int32 vertex)
{
    float heading = 0.0f;
    const bool holds = terrain.IsObstacleKind(kind, vertex, heading);
    iAgent* agent = m_CellAgents[kind - 1][static_cast<std::size_t>(vertex)];
    if (holds && !agent)
        AddCellAgent(kind, vertex, heading);
    else if (holds)
        m_CellHeadings[kind - 1][static_cast<std::size_t>(vertex)] = heading;
    else if (agent)
        RemoveCellAgent(kind, vertex);
}

void CollisionSystemImpl::UpdateWaterCell(const CellKindTerrain& terrain, int32 vertex)
{
    const float depth = terrain.QuantisedDepth(vertex);
    float& stored = m_WaterDepths[static_cast<std::size_t>(vertex)];
    if (depth == stored)
        return;
    const bool deeper = depth > stored;
    stored = depth;
    if (!MoveTemplateTo(kWater, vertex))
        return;
    if (deeper)
        AISYSTEM()->AddCellGameObject(m_CellTemplates[kWater - 1]);
    else
        AISYSTEM()->RemoveCellGameObject(m_CellTemplates[kWater - 1]);
}

void CollisionSystemImpl::UpdateFlagCell(int32 kind, STDvector<bool>& flags, bool holds, int32 vertex)
{
    const std::size_t at = static_cast<std::size_t>(vertex);
    if (holds == flags[at])
        return;
    flags[at] = holds;
    if (!MoveTemplateTo(kind, vertex))
        return;
    if (holds)
        AISYSTEM()->AddGameObject(m_CellTemplates[kind - 1]);
    else
        AISYSTEM()->RemoveGameObject(m_CellTemplates[kind - 1]);
}

void CollisionSystemImpl::UpdateMudCell(const CellKindTerrain& terrain, int32 vertex)
{
    UpdateFlagCell(kMud, m_MudFlags, terrain.IsMud(vertex), vertex);
}

void CollisionSystemImpl::UpdateLawnCell(const CellKindTerrain& terrain, int32 vertex)
{
    UpdateFlagCell(kLawn, m_LawnFlags, terrain.IsLawnCell(vertex), vertex);
}

void CollisionSystemImpl::UpdateObstacleCells(const CellKindTerrain& terrain, int32 vertex)
{
    UpdateObstacleCell(terrain, kFrontier, vertex);
    UpdateObstacleCell(terrain, kWaterSide, vertex);
    UpdateObstacleCell(terrain, kRockSide, vertex);
    UpdateObstacleCell(terrain, kWaySide, vertex);
}

void CollisionSystemImpl::UpdateCell(const CellKindTerrain& terrain, int32 vertex)
{
    UpdateObstacleCells(terrain, vertex);
    UpdateWaterCell(terrain, vertex);
    UpdateMudCell(terrain, vertex);
    UpdateLawnCell(terrain, vertex);
}

// The public updates of one vertex: each reads the terrain for itself.
namespace
{
CellKindTerrain TerrainAt(int32 vertex)
{
    CellKindTerrain terrain;
    terrain.Select(vertex);
    return terrain;
}
} // namespace

void CollisionSystemImpl::UpdateFrontierCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateObstacleCell(TerrainAt(vertex), kFrontier, vertex);
}

void CollisionSystemImpl::UpdateRockSideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateObstacleCell(TerrainAt(vertex), kRockSide, vertex);
}

void CollisionSystemImpl::UpdateWaterSideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateObstacleCell(TerrainAt(vertex), kWaterSide, vertex);
}

void CollisionSystemImpl::UpdateWaySideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateObstacleCell(TerrainAt(vertex), kWaySide, vertex);
}

void CollisionSystemImpl::UpdateWaterCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateWaterCell(TerrainAt(vertex), vertex);
}

void CollisionSystemImpl::UpdateMudCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateMudCell(TerrainAt(vertex), vertex);
}

void CollisionSystemImpl::UpdateLawnCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateLawnCell(TerrainAt(vertex), vertex);
}

void CollisionSystemImpl::UpdateCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        UpdateCell(TerrainAt(vertex), vertex);
}

void CollisionSystemImpl::UpdateObstacleCells(int32 changeType, const CellSet& vertices)
{
    if ((changeType != 1 && changeType != 4) || !m_bReady)
        return;
    CellKindTerrain terrain;
    for (const int32 vertex : vertices)
        if (vertex < m_iVertexCount && IsCellTableVertex(vertex))
        {
            terrain.Select(vertex);
            UpdateObstacleCells(terrain, vertex);
        }
}

bool CollisionSystemImpl::Update(const EventData&)
{
    const int32 count = m_iVertexCount;
    int32 steps = count / 125;
    if (steps == 0)
        steps = 1;
    // The terrain is read once for the tick's vertices.
    CellKindTerrain terrain;
    for (int32 i = 0; i <= steps; ++i)
    {
        if (++m_iUpdateCursor >= count)
            m_iUpdateCursor = 0;
        if (!IsCellTableVertex(m_iUpdateCursor))
            continue;
        terrain.Select(m_iUpdateCursor);
        UpdateCell(terrain, m_iUpdateCursor);
    }
    return false;
}

bool CollisionSystemImpl::HasCellKind(int32 vertex, int32 kind) const
{
    if (!IsCellTableVertex(vertex))
        return false;
    const std::size_t at = static_cast<std::size_t>(vertex);
    switch (kind)
    {
    case kFrontier:
    case kRockSide:
    case kWaterSide:
    case kWaySide:
        return m_CellAgents[kind - 1][at] != nullptr;
    case kWater:
        return m_WaterDepths[at] > 0.0f;
    case kMud:
        return m_MudFlags[at];
    case kLawn:
        return m_LawnFlags[at];
    default:
        return false;
    }
}

GameObjectPtr CollisionSystemImpl::GetCellObject(int32 kind, int32 vertex)
{
    if (!HasCellKind(vertex, kind))
        return GameObjectPtr();
    GameObject* cellTemplate = MoveTemplateTo(kind, vertex);
    if (!cellTemplate)
        return GameObjectPtr();
    const cPosition& position = GetVertexPosition(vertex);
    if (cellTemplate->HasVariable<NiPoint3>(TRANSLATION))
    {
        NiPoint3& translation = cellTemplate->GetVariable<NiPoint3>(TRANSLATION);
        translation.x = static_cast<float>(position.x);
        translation.y = static_cast<float>(position.y);
    }
    if (kind <= kWaySide && cellTemplate->HasVariable<NiPoint3>(ROTATION))
        cellTemplate->GetVariable<NiPoint3>(ROTATION).z = GetCellHeading(kind, vertex);
    if (kind == kWater && cellTemplate->HasVariable<float>(WATERDEPTH))
        cellTemplate->GetVariable<float>(WATERDEPTH) = GetWaterDepth(vertex);
    return m_CellTemplates[kind - 1];
}

float CollisionSystemImpl::GetCellHeading(int32 kind, int32 vertex) const
{
    if (kind < kFrontier || kind > kWaySide || !IsCellTableVertex(vertex))
        return 0.0f;
    return m_CellHeadings[kind - 1][static_cast<std::size_t>(vertex)];
}

float CollisionSystemImpl::GetWaterDepth(int32 vertex) const
{
    return IsCellTableVertex(vertex) ? m_WaterDepths[static_cast<std::size_t>(vertex)] : 0.0f;
}

iAgent* CollisionSystemImpl::GetCellAgent(int32 kind, int32 vertex) const
{
    if (kind < kFrontier || kind > kWaySide || !IsCellTableVertex(vertex))
        return nullptr;
    return m_CellAgents[kind - 1][static_cast<std::size_t>(vertex)];
}
