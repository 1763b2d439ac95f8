#include "platform/pathengine/ContextImpl.h"

#include <algorithm>
#include <cmath>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/ObstacleSetImpl.h"
#include "platform/pathengine/RootImpl.h"
#include "platform/pathengine/ShapeImpl.h"

void ContextImpl::detach()
{
    for (AgentImpl* agent : m_agents)
        agent->unlinkContainer(this);
    for (ObstacleSetImpl* set : m_sets)
        set->unlinkContext(this);
    m_agents.clear();
    m_sets.clear();
    ++m_memberChanges;
}

void ContextImpl::goStale()
{
    PathHandle::goStale();
    m_agents.clear();
    m_sets.clear();
    ++m_memberChanges;
    m_collisionPrepared.clear();
    m_pathPrepared.clear();
}

void ContextImpl::forgetShape(const ShapeImpl* shape)
{
    m_collisionPrepared.erase(shape);
    m_pathPrepared.erase(shape);
}

void ContextImpl::forgetAgent(const AgentImpl* agent)
{
    m_agents.erase(std::remove(m_agents.begin(), m_agents.end(), agent), m_agents.end());
    ++m_memberChanges;
}

void ContextImpl::forgetObstacleSet(const ObstacleSetImpl* set)
{
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
    ++m_memberChanges;
}

void ContextImpl::destroy()
{
    m_root.release(this);
}

AgentImpl* ContextImpl::agentOf(iAgent* agent, const char* operation)
{
    if (!live(operation))
        return nullptr;
    auto* a = static_cast<AgentImpl*>(m_root.find(agent, HandleKind::Agent, operation));
    if (a && a->ownerMesh() != m_mesh)
    {
        m_root.report("NonFatal", "Agent of another mesh.", operation);
        return nullptr;
    }
    return a;
}

ObstacleSetImpl* ContextImpl::setOf(PathEngineObstacleSet* set, const char* operation)
{
    if (!live(operation))
        return nullptr;
    auto* s = static_cast<ObstacleSetImpl*>(m_root.find(set, HandleKind::ObstacleSet, operation));
    if (s && s->ownerMesh() != m_mesh)
    {
        m_root.report("NonFatal", "Obstacle set of another mesh.", operation);
        return nullptr;
    }
    return s;
}

ShapeImpl* ContextImpl::shapeOf(PathEngineShape* shape, const char* operation)
{
    return live(operation) ? static_cast<ShapeImpl*>(m_root.find(shape, HandleKind::Shape, operation)) : nullptr;
}

void ContextImpl::addAgent(iAgent* agent)
{
    if (AgentImpl::AddToList(m_agents, agentOf(agent, "addAgent"), this))
    {
        ++m_changes;
        ++m_memberChanges;
    }
}

void ContextImpl::removeAgent(iAgent* agent)
{
    if (AgentImpl::RemoveFromList(m_agents, agentOf(agent, "removeAgent"), this))
    {
        ++m_changes;
        ++m_memberChanges;
    }
}

std::int32_t ContextImpl::getNumberOfAgents()
{
    return live("getNumberOfAgents") ? std::int32_t(m_agents.size()) : 0;
}

iAgent* ContextImpl::getAgent(std::int32_t index)
{
    if (!live("getAgent"))
        return nullptr;
    if (index < 0 || std::size_t(index) >= m_agents.size())
    {
        m_root.report("NonFatal", "Agent index out of range.", "getAgent");
        return nullptr;
    }
    return m_agents[std::size_t(index)];
}

bool ContextImpl::includes(iAgent* agent)
{
    AgentImpl* a = agentOf(agent, "includes");
    return a && std::find(m_agents.begin(), m_agents.end(), a) != m_agents.end();
}

void ContextImpl::addObstacleSet(PathEngineObstacleSet* set)
{
    ObstacleSetImpl* s = setOf(set, "addObstacleSet");
    if (s && std::find(m_sets.begin(), m_sets.end(), s) == m_sets.end())
    {
        m_sets.push_back(s);
        s->linkContext(this);
        ++m_changes;
        ++m_memberChanges;
    }
}

void ContextImpl::removeObstacleSet(PathEngineObstacleSet* set)
{
    ObstacleSetImpl* s = setOf(set, "removeObstacleSet");
    const auto it = std::find(m_sets.begin(), m_sets.end(), s);
    if (s && it != m_sets.end())
    {
        m_sets.erase(it);
        s->unlinkContext(this);
        ++m_changes;
        ++m_memberChanges;
    }
}

std::int32_t ContextImpl::getNumberOfObstacleSets()
{
    return live("getNumberOfObstacleSets") ? std::int32_t(m_sets.size()) : 0;
}

PathEngineObstacleSet* ContextImpl::getObstacleSet(std::int32_t index)
{
    if (!live("getObstacleSet"))
        return nullptr;
    if (index < 0 || std::size_t(index) >= m_sets.size())
    {
        m_root.report("NonFatal", "Obstacle set index out of range.", "getObstacleSet");
        return nullptr;
    }
    return m_sets[std::size_t(index)];
}

void ContextImpl::prepareForCollision(PathEngineShape* shape)
{
    if (ShapeImpl* s = shapeOf(shape, "prepareForCollision"))
        m_collisionPrepared.insert(s);
}

bool ContextImpl::isPreparedForCollision(PathEngineShape* shape)
{
    ShapeImpl* s = shapeOf(shape, "isPreparedForCollision");
    return s && m_collisionPrepared.count(s);
}

void ContextImpl::releaseCollisionPreparation(PathEngineShape* shape)
{
    if (ShapeImpl* s = shapeOf(shape, "releaseCollisionPreparation"))
        m_collisionPrepared.erase(s);
}

void ContextImpl::prepareForPathFinding(PathEngineShape* shape)
{
    if (ShapeImpl* s = shapeOf(shape, "prepareForPathFinding"))
        m_pathPrepared.insert(s);
}

bool ContextImpl::isPreparedForPathFinding(PathEngineShape* shape)
{
    ShapeImpl* s = shapeOf(shape, "isPreparedForPathFinding");
    return s && m_pathPrepared.count(s);
}

void ContextImpl::releasePathFindingPreparation(PathEngineShape* shape)
{
    if (ShapeImpl* s = shapeOf(shape, "releasePathFindingPreparation"))
        m_pathPrepared.erase(s);
}

void ContextImpl::setQueryBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    if (!live("setQueryBounds"))
        return;
    const std::int64_t bounds[4] = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    // The same bounds again change nothing: the prepared obstacles stay valid.
    if (m_hasBounds && std::equal(bounds, bounds + 4, m_bounds))
        return;
    m_hasBounds = true;
    ++m_changes;
    std::copy(bounds, bounds + 4, m_bounds);
}

void ContextImpl::clearQueryBounds()
{
    if (live("clearQueryBounds") && m_hasBounds)
    {
        m_hasBounds = false;
        ++m_changes;
    }
}

namespace
{
// Grids of fewer agents are not worth their cells; agents over more cells than this are
// looked at by every query.
constexpr std::size_t kGridLeastAgents = 64;
constexpr std::int64_t kGridWidestCells = 16;

bool ContextBoxMeets(const pathgeom::Box& box, const std::int64_t* b)
{
    return !(box.high.x < b[0] || box.low.x > b[2] || box.high.y < b[1] || box.low.y > b[3]);
}
} // namespace

void ContextImpl::refreshSeen() const
{
    collectAgents(m_collected);
    m_seen.clear();
    for (const AgentImpl* agent : m_collected)
    {
        const pathgeom::Pt at = agent->at();
        pathgeom::Box box{at, at};
        for (const pathgeom::Pt& c : agent->corners())
        {
            box.low.x = std::min(box.low.x, at.x + c.x);
            box.high.x = std::max(box.high.x, at.x + c.x);
            box.low.y = std::min(box.low.y, at.y + c.y);
            box.high.y = std::max(box.high.y, at.y + c.y);
        }
        m_seen.push_back({agent, box});
    }
    m_collected.clear();
    m_seenEpoch = m_root.epoch();
    m_seenMemberChanges = m_memberChanges;
    m_seenStamp.assign(m_seen.size(), 0);
    m_seenVisit = 0;
    m_seenWide.clear();
    m_gridColumns = m_gridRows = 0;
    m_boundedLooks = 0;
}

void ContextImpl::buildGrid() const
{
    // About one agent to a cell over the agents' extent.
    pathgeom::Box extent = m_seen.front().box;
    for (const SeenAgent& seen : m_seen)
    {
        extent.low.x = std::min(extent.low.x, seen.box.low.x);
        extent.low.y = std::min(extent.low.y, seen.box.low.y);
        extent.high.x = std::max(extent.high.x, seen.box.high.x);
        extent.high.y = std::max(extent.high.y, seen.box.high.y);
    }
    const std::int64_t side = std::max(extent.high.x - extent.low.x, extent.high.y - extent.low.y) + 1;
    const auto across = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(m_seen.size()))));
    m_gridCell = std::max<std::int64_t>(1, (side + across - 1) / across);
    m_gridOrigin = extent.low;
    m_gridColumns = static_cast<int>((extent.high.x - extent.low.x) / m_gridCell + 1);
    m_gridRows = static_cast<int>((extent.high.y - extent.low.y) / m_gridCell + 1);
    const auto cells = [&](const pathgeom::Box& box, int& c0, int& r0, int& c1, int& r1)
    {
        c0 = static_cast<int>((box.low.x - m_gridOrigin.x) / m_gridCell);
        r0 = static_cast<int>((box.low.y - m_gridOrigin.y) / m_gridCell);
        c1 = static_cast<int>((box.high.x - m_gridOrigin.x) / m_gridCell);
        r1 = static_cast<int>((box.high.y - m_gridOrigin.y) / m_gridCell);
        return std::int64_t(c1 - c0 + 1) * std::int64_t(r1 - r0 + 1) <= kGridWidestCells;
    };
    // Two passes: the counts per cell, then the indices in their places.
    m_cellFirst.assign(std::size_t(m_gridColumns) * std::size_t(m_gridRows) + 1, 0);
    for (std::size_t i = 0; i < m_seen.size(); ++i)
    {
        int c0, r0, c1, r1;
        if (!cells(m_seen[i].box, c0, r0, c1, r1))
        {
            m_seenWide.push_back(std::uint32_t(i));
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ++m_cellFirst[std::size_t(r) * std::size_t(m_gridColumns) + std::size_t(c) + 1];
    }
    for (std::size_t c = 1; c < m_cellFirst.size(); ++c)
        m_cellFirst[c] += m_cellFirst[c - 1];
    m_cellItems.assign(m_cellFirst.back(), 0);
    std::vector<std::uint32_t>& next = m_found;
    next.assign(m_cellFirst.begin(), m_cellFirst.end() - 1);
    for (std::size_t i = 0; i < m_seen.size(); ++i)
    {
        int c0, r0, c1, r1;
        if (!cells(m_seen[i].box, c0, r0, c1, r1))
            continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                m_cellItems[next[std::size_t(r) * std::size_t(m_gridColumns) + std::size_t(c)]++] = std::uint32_t(i);
    }
    next.clear();
}

void ContextImpl::collectAgentsWithin(const std::int64_t* b, const AgentImpl* left,
                                      std::vector<const AgentImpl*>& out) const
{
    out.clear();
    if (m_seenEpoch != m_root.epoch() || m_seenMemberChanges != m_memberChanges)
        refreshSeen();
    // The grid pays from the second look under bounds at the same agents: a world that
    // changes between looks would build one for each.
    if (b && m_gridColumns == 0 && m_seen.size() >= kGridLeastAgents && ++m_boundedLooks == 2)
        buildGrid();
    // Bounds over the grid's extent, clamped to it; a wide view looks through every agent.
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    if (b && m_gridColumns > 0)
    {
        const auto clampTo = [](std::int64_t v, int most) { return int(std::clamp<std::int64_t>(v, -1, most)); };
        c0 = clampTo((b[0] - m_gridOrigin.x) / m_gridCell - (b[0] < m_gridOrigin.x ? 1 : 0), m_gridColumns);
        c1 = clampTo((b[2] - m_gridOrigin.x) / m_gridCell - (b[2] < m_gridOrigin.x ? 1 : 0), m_gridColumns);
        r0 = clampTo((b[1] - m_gridOrigin.y) / m_gridCell - (b[1] < m_gridOrigin.y ? 1 : 0), m_gridRows);
        r1 = clampTo((b[3] - m_gridOrigin.y) / m_gridCell - (b[3] < m_gridOrigin.y ? 1 : 0), m_gridRows);
        c0 = std::max(c0, 0);
        r0 = std::max(r0, 0);
        c1 = std::min(c1, m_gridColumns - 1);
        r1 = std::min(r1, m_gridRows - 1);
    }
    const std::int64_t cellCount = std::int64_t(c1 - c0 + 1) * std::int64_t(r1 - r0 + 1);
    if (!b || m_gridColumns == 0 || std::max<std::int64_t>(cellCount, 0) * 2 > std::int64_t(m_seen.size()))
    {
        for (const SeenAgent& seen : m_seen)
            if (seen.agent != left && (!b || ContextBoxMeets(seen.box, b)))
                out.push_back(seen.agent);
        return;
    }
    if (++m_seenVisit == 0)
    {
        std::fill(m_seenStamp.begin(), m_seenStamp.end(), 0);
        m_seenVisit = 1;
    }
    m_found.clear();
    const auto take = [&](std::uint32_t i)
    {
        if (m_seenStamp[i] == m_seenVisit)
            return;
        m_seenStamp[i] = m_seenVisit;
        if (m_seen[i].agent != left && ContextBoxMeets(m_seen[i].box, b))
            m_found.push_back(i);
    };
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
        {
            const std::size_t cell = std::size_t(r) * std::size_t(m_gridColumns) + std::size_t(c);
            for (std::uint32_t k = m_cellFirst[cell]; k < m_cellFirst[cell + 1]; ++k)
                take(m_cellItems[k]);
        }
    for (std::uint32_t i : m_seenWide)
        take(i);
    // In the order of the agents, as a look through all of them gives.
    std::sort(m_found.begin(), m_found.end());
    for (std::uint32_t i : m_found)
        out.push_back(m_seen[i].agent);
}

void ContextImpl::collectAgents(std::vector<const AgentImpl*>& out) const
{
    out.assign(m_agents.begin(), m_agents.end());
    if (m_sets.empty())
        return;
    // Marks in place of a set of the seen: a query's collection allocates nothing.
    const std::uint64_t round = m_root.nextCollection();
    for (const AgentImpl* a : m_agents)
        a->markCollected(round);
    for (const ObstacleSetImpl* set : m_sets)
        for (const AgentImpl* a : set->agents())
            if (a->markCollected(round))
                out.push_back(a);
}
