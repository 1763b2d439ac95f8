/*
 * Keeps the line and agent of one collision for the caller to read later. The agent is linked both
 * ways, so the answer can drop its pointer when the agent goes, while the line stays readable as
 * long as the handle is live.
 */
#include "platform/pathengine/CollisionInfoImpl.h"

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/RootImpl.h"

CollisionInfoImpl::CollisionInfoImpl(RootImpl& root, MeshImpl& mesh, const std::int64_t* line, AgentImpl* agent)
    : PathHandle(root, HandleKind::CollisionInfo), m_mesh(&mesh), m_agent(agent)
{
    // Narrowed to the interface's 32 bits, so the coordinates must fit them.
    for (int i = 0; i < 4; ++i)
        m_line[i] = std::int32_t(line[i]);
    if (m_agent)
        m_agent->linkInfo(this);
}

void CollisionInfoImpl::detach()
{
    if (m_agent)
        m_agent->unlinkInfo(this);
    m_agent = nullptr;
}

void CollisionInfoImpl::goStale()
{
    // Unlike detach(), this leaves the agent uncalled and just drops the pointer.
    PathHandle::goStale();
    m_agent = nullptr;
}

void CollisionInfoImpl::forgetAgent(const AgentImpl* agent)
{
    if (m_agent == agent)
        m_agent = nullptr;
}

void CollisionInfoImpl::destroy()
{
    m_root.release(this);
}

void CollisionInfoImpl::getCollidingLine(std::int32_t* coords)
{
    if (!coords)
    {
        m_root.report("NonFatal", "Null line passed.", "getCollidingLine");
        return;
    }
    // A stale handle still fills all four coordinates, with zeros.
    const bool usable = live("getCollidingLine");
    for (int i = 0; i < 4; ++i)
        coords[i] = usable ? m_line[i] : 0;
}

iAgent* CollisionInfoImpl::getCollidingAgent()
{
    // Null also when the collision had no agent or the agent has since been forgotten.
    return live("getCollidingAgent") ? m_agent : nullptr;
}
