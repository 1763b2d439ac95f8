#pragma once
// A collision context: agents held directly, obstacle sets, shape preparations and the
// optional query bounds.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/pathengine/AgentIndex.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/PathHandle.h"

class ContextImpl final : public PathEngineContext, public PathHandle
{
public:
    ContextImpl(RootImpl& root, MeshImpl& mesh);

    const void* face() const override { return static_cast<const PathEngineContext*>(this); }
    MeshImpl* ownerMesh() const override { return m_mesh; }
    void detach() override;
    void goStale() override;
    void forgetShape(const ShapeImpl* shape) override;
    void forgetAgent(const AgentImpl* agent) override;
    void forgetObstacleSet(const ObstacleSetImpl* set) override;

    void destroy() override;
    void addAgent(iAgent* agent) override;
    void removeAgent(iAgent* agent) override;
    std::int32_t getNumberOfAgents() override;
    iAgent* getAgent(std::int32_t index) override;
    bool includes(iAgent* agent) override;
    void addObstacleSet(PathEngineObstacleSet* set) override;
    void removeObstacleSet(PathEngineObstacleSet* set) override;
    std::int32_t getNumberOfObstacleSets() override;
    PathEngineObstacleSet* getObstacleSet(std::int32_t index) override;
    void prepareForCollision(PathEngineShape* shape) override;
    bool isPreparedForCollision(PathEngineShape* shape) override;
    void releaseCollisionPreparation(PathEngineShape* shape) override;
    void prepareForPathFinding(PathEngineShape* shape) override;
    bool isPreparedForPathFinding(PathEngineShape* shape) override;
    void releasePathFindingPreparation(PathEngineShape* shape) override;
    void setQueryBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) override;
    void clearQueryBounds() override;

    // Every agent the context sees, each once, but `left`, whose footprint (its position
    // included) meets the bounds (null: all), in one order for the same members: its own
    // agents, then each obstacle set's in turn. Each container keeps its agents' boxes and a
    // grid of them current as they move, so that scenes built under new bounds look at the
    // agents near them only.
    void collectAgentsWithin(const std::int64_t* bounds, const AgentImpl* left,
                             std::vector<const AgentImpl*>& out) const;
    bool hasBounds() const { return m_hasBounds; }
    // Counts changes of what this context alone shows queries (its agents, obstacle sets and
    // bounds); they leave the scenes of other contexts alone.
    std::uint64_t changes() const { return m_changes; }
    // Changes whenever its agents, its obstacle sets, theirs or where any of them stands
    // change, each time to a number no context showed before: scenes of this context are
    // kept while it stays.
    std::uint64_t view() const;
    const std::int64_t* bounds() const { return m_bounds; }
    void agentMoved(const AgentImpl* agent) override { m_agents.moved(agent); }

private:
    AgentImpl* agentOf(iAgent* agent, const char* operation);
    ObstacleSetImpl* setOf(PathEngineObstacleSet* set, const char* operation);
    ShapeImpl* shapeOf(PathEngineShape* shape, const char* operation);
    // Its obstacle sets changed.
    void setsChanged();

    MeshImpl* m_mesh;
    AgentIndex m_agents;
    std::vector<ObstacleSetImpl*> m_sets;
    std::set<const ShapeImpl*> m_collisionPrepared, m_pathPrepared;
    std::uint64_t m_changes = 0;
    std::uint64_t m_setsStamp;
    // The containers a query has looked at before the next one.
    mutable std::vector<const AgentIndex*> m_looked;
    bool m_hasBounds = false;
    std::int64_t m_bounds[4] = {0, 0, 0, 0};
};
