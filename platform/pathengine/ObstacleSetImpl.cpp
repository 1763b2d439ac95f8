/*
 * Keeps a set's links to its agents and contexts consistent as either side comes or goes. Public
 * calls pass through agentOf, which turns an interface pointer into a checked AgentImpl or null.
 * detach tells the linked objects before emptying the lists, whereas goStale empties them
 * silently.
 */
#include "platform/pathengine/ObstacleSetImpl.h"

#include <algorithm>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/ContextImpl.h"
#include "platform/pathengine/RootImpl.h"

void ObstacleSetImpl::detach()
{
    for (AgentImpl* agent : m_agents.agents())
        agent->unlinkContainer(this);
    // Loops over a copy, so a context that calls unlinkContext in response can erase from
    // m_contexts without invalidating the iteration.
    for (ContextImpl* context : std::vector<ContextImpl*>(m_contexts))
        context->forgetObstacleSet(this);
    m_agents.clear();
    m_contexts.clear();
}

void ObstacleSetImpl::goStale()
{
    PathHandle::goStale();
    m_agents.clear();
    m_contexts.clear();
}

void ObstacleSetImpl::forgetAgent(const AgentImpl* agent)
{
    m_agents.remove(agent);
}

// Removes one entry at most; an unknown context is ignored.
void ObstacleSetImpl::unlinkContext(ContextImpl* context)
{
    const auto it = std::find(m_contexts.begin(), m_contexts.end(), context);
    if (it != m_contexts.end())
        m_contexts.erase(it);
}

void ObstacleSetImpl::destroy()
{
    m_root.release(this);
}

AgentImpl* ObstacleSetImpl::agentOf(iAgent* agent, const char* operation)
{
    if (!live(operation))
        return nullptr;
    auto* a = static_cast<AgentImpl*>(m_root.find(agent, HandleKind::Agent, operation));
    // An agent belongs to one mesh, and a set takes only agents of its own.
    if (a && a->ownerMesh() != m_mesh)
    {
        m_root.report("NonFatal", "Agent of another mesh.", operation);
        return nullptr;
    }
    return a;
}

void ObstacleSetImpl::addAgent(iAgent* agent)
{
    AgentImpl::AddToList(m_agents, agentOf(agent, "addAgent"), this);
}

void ObstacleSetImpl::removeAgent(iAgent* agent)
{
    AgentImpl::RemoveFromList(m_agents, agentOf(agent, "removeAgent"), this);
}

bool ObstacleSetImpl::includes(iAgent* agent)
{
    AgentImpl* a = agentOf(agent, "includes");
    return a && m_agents.contains(a);
}
