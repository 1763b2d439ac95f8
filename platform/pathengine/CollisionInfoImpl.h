/*
 * Declares a collision answer that is both the interface callers hold and a handle the root
 * manages, with overrides through which its agent link is cut.
 */
#pragma once
// The answer of a first-collision query.
#include <cstdint>

#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathHandle.h"

class CollisionInfoImpl final : public PathEngineCollisionInfo, public PathHandle
{
public:
    CollisionInfoImpl(RootImpl& root, MeshImpl& mesh, const std::int64_t* line, AgentImpl* agent);

    // With two bases, the interface part may lie at another address than the handle part, so the
    // cast comes before the turn to void.
    const void* face() const override { return static_cast<const PathEngineCollisionInfo*>(this); }
    MeshImpl* ownerMesh() const override { return m_mesh; }
    void detach() override;
    void goStale() override;
    void forgetAgent(const AgentImpl* agent) override;

    void destroy() override;
    void getCollidingLine(std::int32_t* coords) override;
    iAgent* getCollidingAgent() override;

private:
    MeshImpl* m_mesh;
    std::int32_t m_line[4];
    // Not owned; null when there is no agent.
    AgentImpl* m_agent;
};
