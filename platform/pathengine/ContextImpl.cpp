/*
 * Holds the agents and obstacle sets of one mesh that queries look at, along with query bounds and
 * the shapes marked as prepared. Calls from outside first pass through agentOf(), setOf() or
 * shapeOf(), or a plain live() test, which turn bad handles away. Two kinds of change are tracked:
 * m_changes counts edits made through the interface, while view() gives a stamp that moves with
 * the agents and sets seen. collectAgentsWithin() joins the containers into one list without
 * repeats.
 */
#include "platform/pathengine/ContextImpl.h"

#include <algorithm>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/ObstacleSetImpl.h"
#include "platform/pathengine/RootImpl.h"
#include "platform/pathengine/ShapeImpl.h"

ContextImpl::ContextImpl(RootImpl& root, MeshImpl& mesh)
    : PathHandle(root, HandleKind::Context), m_mesh(&mesh), m_agents(root), m_setsStamp(root.nextStamp())
{
}

void ContextImpl::setsChanged()
{
    // Drawn from the same root as the agents' stamps, so view() can compare them.
    m_setsStamp = m_root.nextStamp();
}

void ContextImpl::detach()
{
    // Agents and sets are told while the lists still name them; clearing first would leave them
    // linked to this context.
    for (AgentImpl* agent : m_agents.agents())
        agent->unlinkContainer(this);
    for (ObstacleSetImpl* set : m_sets)
        set->unlinkContext(this);
    m_agents.clear();
    m_sets.clear();
    setsChanged();
}

void ContextImpl::goStale()
{
    // Here the lists are dropped without calling the agents or sets, unlike in detach().
    PathHandle::goStale();
    m_agents.clear();
    m_sets.clear();
    setsChanged();
    m_collisionPrepared.clear();
    m_pathPrepared.clear();
}

void ContextImpl::forgetShape(const ShapeImpl* shape)
{
    // A pointer left here could later match a new shape at the same address and report it as
    // prepared.
    m_collisionPrepared.erase(shape);
    m_pathPrepared.erase(shape);
}

void ContextImpl::forgetAgent(const AgentImpl* agent)
{
    m_agents.remove(agent);
}

void ContextImpl::forgetObstacleSet(const ObstacleSetImpl* set)
{
    // Only the pointer is compared; the set is not called back, unlike in removeObstacleSet().
    m_sets.erase(std::remove(m_sets.begin(), m_sets.end(), set), m_sets.end());
    setsChanged();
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
    // An agent is taken only from the context's own mesh. Null covers a stale context, a handle
    // the root did not find and a foreign agent alike, so callers test just once.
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
    // Counted only when the list reports a change, so adding a member again leaves m_changes
    // alone.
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
    // size() leaves out the holes of removed agents, and agents() below closes them, so the tested
    // range fits the list that is indexed.
    if (index < 0 || std::size_t(index) >= m_agents.size())
    {
        m_root.report("NonFatal", "Agent index out of range.", "getAgent");
        return nullptr;
    }
    return m_agents.agents()[std::size_t(index)];
}

bool ContextImpl::includes(iAgent* agent)
{
    AgentImpl* a = agentOf(agent, "includes");
    return a && m_agents.contains(a);
}

void ContextImpl::addObstacleSet(PathEngineObstacleSet* set)
{
    ObstacleSetImpl* s = setOf(set, "addObstacleSet");
    // A set is held once; adding it again changes neither the order, the link nor the counts.
    if (s && std::find(m_sets.begin(), m_sets.end(), s) == m_sets.end())
    {
        m_sets.push_back(s);
        s->linkContext(this);
        ++m_changes;
        setsChanged();
    }
}

void ContextImpl::removeObstacleSet(PathEngineObstacleSet* set)
{
    ObstacleSetImpl* s = setOf(set, "removeObstacleSet");
    const auto it = std::find(m_sets.begin(), m_sets.end(), s);
    // The test of s guards the call below; it is null when setOf() turned the handle away.
    if (s && it != m_sets.end())
    {
        m_sets.erase(it);
        s->unlinkContext(this);
        ++m_changes;
        setsChanged();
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
    // Preparing records the shape and computes nothing here. The collision and path finding marks
    // are separate, so one does not imply the other.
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
    // Corners may come in any order: (10, 5) and (0, 20) become low (0, 5) and high (10, 20). Box
    // tests and grid spans rely on low before high.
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
        // The old numbers stay in m_bounds, but setting them again counts as a change because the
        // flag is tested first.
        m_hasBounds = false;
        ++m_changes;
    }
}

std::uint64_t ContextImpl::view() const
{
    // Stamps only grow, so the greatest one changes with any container. m_setsStamp covers the
    // list of sets itself: with stamps 5, 7 and 9, removing the set at 9 would fall back to 7, a
    // value seen before, but setsChanged() draws a number above 9. Query bounds are not part of
    // the view.
    std::uint64_t view = std::max(m_agents.stamp(), m_setsStamp);
    for (const ObstacleSetImpl* set : m_sets)
        view = std::max(view, set->agents().stamp());
    return view;
}

void ContextImpl::collectAgentsWithin(const std::int64_t* b, const AgentImpl* left,
                                      std::vector<const AgentImpl*>& out) const
{
    // Cleared here because collectWithin() only appends. The context's own agents come first, then
    // those of each set in the order the sets were added.
    out.clear();
    m_agents.collectWithin(b, left, nullptr, 0, out);
    if (m_sets.empty())
        return;
    // An agent held twice is seen where it comes first: each container passes over the
    // agents of those before it, the context's own but when it holds none.
    m_looked.clear();
    // An empty container can hide nothing, so leaving it out saves a lookup for each agent found
    // in the sets.
    if (!m_agents.empty())
        m_looked.push_back(&m_agents);
    for (const ObstacleSetImpl* set : m_sets)
    {
        set->agents().collectWithin(b, left, m_looked.data(), m_looked.size(), out);
        // Listed after its own look, or the set would pass over all its own agents. An agent in
        // the first and third sets is thus given by the first alone.
        m_looked.push_back(&set->agents());
    }
}
