/*
 * Declares the obstacle set as both a public interface and a root-managed handle. Contexts
 * register through linkContext and read the shared agent index through agents, while agent changes
 * arrive through the handle overrides.
 */
#pragma once
// An obstacle set: agents shared by the contexts that hold the set, indexed once for all of
// them.
#include <vector>

#include "platform/pathengine/AgentIndex.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathHandle.h"

class ContextImpl;

class ObstacleSetImpl final : public PathEngineObstacleSet, public PathHandle
{
public:
    ObstacleSetImpl(RootImpl& root, MeshImpl& mesh)
        : PathHandle(root, HandleKind::ObstacleSet), m_mesh(&mesh), m_agents(root)
    {
    }

    // With two base classes the interface part may sit at another address than the handle part, so
    // the cast picks the pointer that interface callers hold.
    const void* face() const override { return static_cast<const PathEngineObstacleSet*>(this); }
    MeshImpl* ownerMesh() const override { return m_mesh; }
    void detach() override;
    void goStale() override;
    void forgetAgent(const AgentImpl* agent) override;
    void agentMoved(const AgentImpl* agent) override { m_agents.moved(agent); }

    void destroy() override;
    void addAgent(iAgent* agent) override;
    void removeAgent(iAgent* agent) override;
    bool includes(iAgent* agent) override;

    const AgentIndex& agents() const { return m_agents; }
    // Does not look for duplicates: a context linked twice needs two unlinkContext calls.
    void linkContext(ContextImpl* context) { m_contexts.push_back(context); }
    void unlinkContext(ContextImpl* context);

private:
    AgentImpl* agentOf(iAgent* agent, const char* operation);

    // Set at construction and compared in agentOf.
    MeshImpl* m_mesh;
    AgentIndex m_agents;
    std::vector<ContextImpl*> m_contexts;
};
