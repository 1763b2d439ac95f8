// The seven terrain cell kinds of the collision system: per vertex a square obstacle for
// frontier, rock side, water side and way side, a water depth, and the mud and lawn flags,
// each kind with one "environment" template that the AI is told about.
#include <algorithm>
#include <cmath>

#include "base/ai/AISystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/SurfaceData.h"
#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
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

constexpr uint32 kWaySurface = SurfaceData::kWaySurface;
constexpr int32 kPrefetchDistance = 64;

constexpr uint8 CellKindBit(int32 kind)
{
    return static_cast<uint8>(1u << (kind - 1));
}

// Where an obstacle kind's direction lies in a heading byte.
constexpr int HeadingShift(int32 kind)
{
    return 2 * (kind - 1);
}

float HeadingOfDirection(uint8 headings, int32 kind)
{
    return kCellStepHeading[(headings >> HeadingShift(kind)) & 3];
}
constexpr uint32 kMudSurface = 11;
} // namespace

namespace collisioncells
{
// The kinds a vertex has: bit kind - 1 of mask; the obstacle kinds' headings, each one of
// the four neighbour directions, as two bits per kind; the water depth in steps of 40.
struct CellKinds
{
    uint8 mask = 0;
    uint8 headings = 0;
    float depth = 0.0f;

    void Set(int32 kind, int direction)
    {
        mask |= CellKindBit(kind);
        if (kind <= CollisionSystemImpl::kObstacleKindCount)
            headings |= static_cast<uint8>(direction << HeadingShift(kind));
    }
    bool Has(int32 kind) const { return (mask & CellKindBit(kind)) != 0; }
};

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
        const bool next = m_iSelected != -1 && vertex == m_iSelected + 1;
        m_iSelected = Contains(vertex) ? vertex : -1;
        if (m_iSelected == -1)
        {
            m_Neighbours[0] = m_Neighbours[1] = m_Neighbours[2] = m_Neighbours[3] = -1;
            return;
        }
        // The timer walks the vertices in order: the next one's column and row follow from
        // the last's without a division.
        if (!next)
        {
            m_iX = vertex % m_iWidth;
            m_iY = vertex / m_iWidth;
        }
        else if (++m_iX == m_iWidth)
        {
            m_iX = 0;
            ++m_iY;
        }
        for (int d = 0; d < 4; ++d)
            m_Neighbours[d] = Neighbour(m_iX + kCellStepX[d], m_iY + kCellStepY[d]);
    }

    bool Contains(int32 vertex) const { return vertex >= 0 && int64(vertex) < int64(m_iWidth) * m_iHeight; }

    // The walk reads three rows at a time; asking for the records a few vertices ahead
    // keeps it from waiting on memory at every vertex.
    void Prefetch(int32 vertex) const
    {
        const int64 ahead = int64(vertex) + kPrefetchDistance;
        const int64 count = int64(m_iWidth) * m_iHeight;
        for (const int64 at : {ahead - m_iWidth, ahead, ahead + m_iWidth})
            if (at >= 0 && at < count)
                __builtin_prefetch(&m_pSurfaces[at]);
        if (ahead < count)
            __builtin_prefetch(&m_pHeights[ahead]);
    }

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

    // The seven kinds of the selected vertex, all in one reading of it and its neighbours
    // (a neighbour of -1 lies outside: not blocked, not wet, no surface).
    void Evaluate(CellKinds& out) const
    {
        out = CellKinds();
        const int32 v = m_iSelected;
        if (v == -1)
            return;
        const SurfaceData& s = m_pSurfaces[v];
        const bool blocked = IsBlocked(s);
        const float height = Height(v);
        const float depth = IsWet(height) ? m_fWaterLevel - height : 0.0f;
        const uint32 surface = s.m_uBaseSurface;

        if (blocked)
        {
            for (int d = 0; d < 4; ++d)
                if (m_Neighbours[d] == -1 || !IsBlocked(m_pSurfaces[m_Neighbours[d]]))
                {
                    out.Set(CollisionSystemImpl::kFrontier, d);
                    break;
                }
            // Every other kind needs open ground but water.
            out.depth = QuantisedDepth(depth);
            return;
        }
        if (IsWet(height))
            for (int d = 0; d < 4; ++d)
                if (m_Neighbours[d] == -1 || !IsWet(Height(m_Neighbours[d])))
                {
                    out.Set(CollisionSystemImpl::kWaterSide, d);
                    break;
                }
        if (depth < 50.0f && IsRock(surface))
        {
            bool open = false;
            float best = height;
            int heading = 0;
            for (int d = 0; d < 4; ++d)
            {
                const int32 n = m_Neighbours[d];
                if (n == -1)
                    continue;
                open = open || !IsRock(m_pSurfaces[n].m_uBaseSurface);
                // Toward the highest neighbour above the vertex, the earlier one on ties.
                if (Height(n) > best)
                {
                    best = Height(n);
                    heading = d;
                }
            }
            if (open)
                out.Set(CollisionSystemImpl::kRockSide, heading);
        }
        if (surface != kWaySurface)
            for (int d = 0; d < 4; ++d)
                if (m_Neighbours[d] != -1 && m_pSurfaces[m_Neighbours[d]].m_uBaseSurface == kWaySurface)
                {
                    out.Set(CollisionSystemImpl::kWaySide, d);
                    break;
                }
        out.depth = QuantisedDepth(depth);
        if (surface == kMudSurface && depth < 30.0f)
        {
            bool mud = true;
            for (int d = 0; d < 4; ++d)
                mud = mud && m_Neighbours[d] != -1 && m_pSurfaces[m_Neighbours[d]].m_uBaseSurface == kMudSurface;
            if (mud)
                out.Set(CollisionSystemImpl::kMud, 0);
        }
        // The record's first weight is its snow cover: lawn under snow is none.
        if ((surface == 7 || surface == 18 || surface == 20 || surface == 21 || surface == 22) && s.m_fSnow < 0.66f &&
            depth < 30.0f)
            out.Set(CollisionSystemImpl::kLawn, 0);
    }

private:
    static bool IsBlocked(const SurfaceData& s) { return (s.m_uFlags & (SurfaceData::kBorder | SurfaceData::kBlocked)) != 0; }
    float Height(int32 vertex) const { return m_pHeights[vertex] * m_fHeightScale; }
    bool IsWet(float height) const { return m_bHasWater && !(m_fWaterLevel - height <= 1.0f); }
    bool IsRock(uint32 surface) const
    {
        const int64 id = surface;
        return (id >= m_iRockFirst && id <= m_iRockLast) || id == m_iRockOther;
    }
    static float QuantisedDepth(float depth)
    {
        // Depths beyond any terrain's range are held at the deepest step the int takes.
        const float whole = std::trunc(depth);
        const float limited = whole < 2.0e9f ? whole : 2.0e9f;
        return static_cast<float>(static_cast<int32>(limited) / 40 * 40);
    }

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
    int32 m_iSelected = -1;
    // The selected vertex's column and row.
    int32 m_iX = 0;
    int32 m_iY = 0;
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
    }
    m_WaterDepths.assign(count, 0.0f);
    m_CellKindStates.assign(count, CellKindState());
}

void CollisionSystemImpl::ReleaseCellTables()
{
    for (int32 kind = 0; kind < kObstacleKindCount; ++kind)
    {
        for (iAgent* agent : m_CellAgents[kind])
            if (agent)
                agent->destroy();
        m_CellAgents[kind].clear();
    }
    m_WaterDepths.clear();
    m_CellKindStates.clear();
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

void CollisionSystemImpl::AddCellAgent(int32 kind, int32 vertex, uint8 headings)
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
    CellKindState& state = m_CellKindStates[static_cast<std::size_t>(vertex)];
    state.mask |= CellKindBit(kind);
    SetHeading(state, kind, headings);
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
    CellKindState& state = m_CellKindStates[static_cast<std::size_t>(vertex)];
    state.mask &= static_cast<uint8>(~CellKindBit(kind));
    SetHeading(state, kind, 0);
    if (MoveTemplateTo(kind, vertex))
        AISYSTEM()->RemoveGameObject(m_CellTemplates[kind - 1]);
}

void CollisionSystemImpl::SetHeading(CellKindState& state, int32 kind, uint8 headings)
{
    const uint8 bits = static_cast<uint8>(3u << HeadingShift(kind));
    state.headings = static_cast<uint8>((state.headings & ~bits) | (headings & bits));
}

// The tables brought to the kinds the vertex has now.
void CollisionSystemImpl::ApplyObstacleCell(int32 kind, int32 vertex, const CellKinds& kinds)
{
    const std::size_t at = static_cast<std::size_t>(vertex);
    const bool holds = kinds.Has(kind);
    // The bit says whether the vertex has the kind's agent.
    const bool had = (m_CellKindStates[at].mask & CellKindBit(kind)) != 0;
    if (holds && !had)
        AddCellAgent(kind, vertex, kinds.headings);
    else if (holds)
        SetHeading(m_CellKindStates[at], kind, kinds.headings);
    else if (had)
        RemoveCellAgent(kind, vertex);
}

void CollisionSystemImpl::ApplyObstacleCells(int32 vertex, const CellKinds& kinds)
{
    ApplyObstacleCell(kFrontier, vertex, kinds);
    ApplyObstacleCell(kWaterSide, vertex, kinds);
    ApplyObstacleCell(kRockSide, vertex, kinds);
    ApplyObstacleCell(kWaySide, vertex, kinds);
}

void CollisionSystemImpl::ApplyWaterCell(int32 vertex, float depth)
{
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

void CollisionSystemImpl::ApplyFlagCell(int32 kind, int32 vertex, bool holds)
{
    uint8& mask = m_CellKindStates[static_cast<std::size_t>(vertex)].mask;
    if (holds == ((mask & CellKindBit(kind)) != 0))
        return;
    mask ^= CellKindBit(kind);
    if (!MoveTemplateTo(kind, vertex))
        return;
    if (holds)
        AISYSTEM()->AddGameObject(m_CellTemplates[kind - 1]);
    else
        AISYSTEM()->RemoveGameObject(m_CellTemplates[kind - 1]);
}

void CollisionSystemImpl::ApplyCell(int32 vertex, const CellKinds& kinds)
{
    const std::size_t at = static_cast<std::size_t>(vertex);
    // Most vertices keep their kinds: then only the headings of their obstacles and the
    // depth can have changed, and neither tells the AI anything.
    CellKindState& state = m_CellKindStates[at];
    if (kinds.mask == state.mask)
    {
        // The directions of kinds the vertex lacks are 0 on both sides.
        state.headings = kinds.headings;
        if (kinds.depth != m_WaterDepths[at])
            ApplyWaterCell(vertex, kinds.depth);
        return;
    }
    ApplyObstacleCells(vertex, kinds);
    ApplyWaterCell(vertex, kinds.depth);
    ApplyFlagCell(kMud, vertex, kinds.Has(kMud));
    ApplyFlagCell(kLawn, vertex, kinds.Has(kLawn));
}

// The public updates of one vertex: each reads the terrain for itself.
namespace
{
collisioncells::CellKinds CellKindsAt(int32 vertex)
{
    CellKindTerrain terrain;
    terrain.Select(vertex);
    collisioncells::CellKinds kinds;
    terrain.Evaluate(kinds);
    return kinds;
}
} // namespace

void CollisionSystemImpl::UpdateFrontierCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyObstacleCell(kFrontier, vertex, CellKindsAt(vertex));
}

void CollisionSystemImpl::UpdateRockSideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyObstacleCell(kRockSide, vertex, CellKindsAt(vertex));
}

void CollisionSystemImpl::UpdateWaterSideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyObstacleCell(kWaterSide, vertex, CellKindsAt(vertex));
}

void CollisionSystemImpl::UpdateWaySideCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyObstacleCell(kWaySide, vertex, CellKindsAt(vertex));
}

void CollisionSystemImpl::UpdateWaterCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyWaterCell(vertex, CellKindsAt(vertex).depth);
}

void CollisionSystemImpl::UpdateMudCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyFlagCell(kMud, vertex, CellKindsAt(vertex).Has(kMud));
}

void CollisionSystemImpl::UpdateLawnCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyFlagCell(kLawn, vertex, CellKindsAt(vertex).Has(kLawn));
}

void CollisionSystemImpl::UpdateCell(int32 vertex)
{
    if (IsCellTableVertex(vertex))
        ApplyCell(vertex, CellKindsAt(vertex));
}

void CollisionSystemImpl::UpdateEveryCell()
{
    CellKindTerrain terrain;
    collisioncells::CellKinds kinds;
    for (int32 vertex = 0; vertex < m_iVertexCount; ++vertex)
        if (IsCellTableVertex(vertex))
        {
            terrain.Prefetch(vertex);
            terrain.Select(vertex);
            terrain.Evaluate(kinds);
            ApplyCell(vertex, kinds);
        }
}

void CollisionSystemImpl::UpdateObstacleCells(int32 changeType, const CellSet& vertices)
{
    if ((changeType != 1 && changeType != 4) || !m_bReady)
        return;
    CellKindTerrain terrain;
    collisioncells::CellKinds kinds;
    for (const int32 vertex : vertices)
        if (vertex < m_iVertexCount && IsCellTableVertex(vertex))
        {
            terrain.Select(vertex);
            terrain.Evaluate(kinds);
            ApplyObstacleCells(vertex, kinds);
        }
}

bool CollisionSystemImpl::Update(const EventData&)
{
    const int32 count = m_iVertexCount;
    int32 steps = count / 125;
    if (steps == 0)
        steps = 1;
    // Without the tables the cursor still walks on.
    const bool tables = m_bReady && static_cast<std::size_t>(std::max(count, 0)) <= m_WaterDepths.size();
    // The terrain is read once for the tick's vertices.
    CellKindTerrain terrain;
    collisioncells::CellKinds kinds;
    for (int32 i = 0; i <= steps; ++i)
    {
        if (++m_iUpdateCursor >= count)
            m_iUpdateCursor = 0;
        if (!tables || m_iUpdateCursor >= count)
            continue;
        terrain.Prefetch(m_iUpdateCursor);
        terrain.Select(m_iUpdateCursor);
        terrain.Evaluate(kinds);
        // Most vertices keep their kinds and depth; only their obstacles' headings may turn.
        const std::size_t at = static_cast<std::size_t>(m_iUpdateCursor);
        CellKindState& state = m_CellKindStates[at];
        if (kinds.mask == state.mask && kinds.depth == m_WaterDepths[at])
            state.headings = kinds.headings;
        else
            ApplyCell(m_iUpdateCursor, kinds);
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
    case kLawn:
        return (m_CellKindStates[at].mask & CellKindBit(kind)) != 0;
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
    return HeadingOfDirection(m_CellKindStates[static_cast<std::size_t>(vertex)].headings, kind);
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
