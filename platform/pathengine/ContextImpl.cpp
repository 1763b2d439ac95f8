#include "platform/pathengine/ContextImpl.h"

#include <algorithm>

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
}

void ContextImpl::goStale()
{
    PathHandle::goStale();
    m_agents.clear();
    m_sets.clear();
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
}

void ContextImpl::forgetObstacleSet(const ObstacleSetImpl* set)
{
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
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
        ++m_changes;
}

void ContextImpl::removeAgent(iAgent* agent)
{
    if (AgentImpl::RemoveFromList(m_agents, agentOf(agent, "removeAgent"), this))
        ++m_changes;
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
