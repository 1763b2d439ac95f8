#pragma once
// A collision context: agents held directly, obstacle sets, shape preparations and the
// optional query bounds.
#include <cstdint>
#include <set>
#include <vector>

#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/PathHandle.h"

class ContextImpl final : public PathEngineContext, public PathHandle
{
public:
    ContextImpl(RootImpl& root, MeshImpl& mesh) : PathHandle(root, HandleKind::Context), m_mesh(&mesh) {}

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
    // included) meets the bounds (null: all), in one order for the same members. The agents
    // are kept with their footprints' boxes and a grid of them while neither the root nor
    // this context's agents and obstacle sets change, so that scenes built under new bounds
    // look at the agents near them only.
    void collectAgentsWithin(const std::int64_t* bounds, const AgentImpl* left,
                             std::vector<const AgentImpl*>& out) const;
    bool hasBounds() const { return m_hasBounds; }
    // Counts changes of what this context alone shows queries (its agents, obstacle sets and
    // bounds); they leave the root's epoch, and so the scenes of other contexts, alone.
    std::uint64_t changes() const { return m_changes; }
    // The same for its agents and obstacle sets alone.
    std::uint64_t memberChanges() const { return m_memberChanges; }
    const std::int64_t* bounds() const { return m_bounds; }

private:
    void collectAgents(std::vector<const AgentImpl*>& out) const;
    AgentImpl* agentOf(iAgent* agent, const char* operation);
    ObstacleSetImpl* setOf(PathEngineObstacleSet* set, const char* operation);
    ShapeImpl* shapeOf(PathEngineShape* shape, const char* operation);

    MeshImpl* m_mesh;
    std::vector<AgentImpl*> m_agents;
    std::vector<ObstacleSetImpl*> m_sets;
    std::set<const ShapeImpl*> m_collisionPrepared, m_pathPrepared;
    std::uint64_t m_changes = 0;
    // Changes of the agents and obstacle sets alone, which the seen agents follow.
    std::uint64_t m_memberChanges = 0;
    struct SeenAgent
    {
        const AgentImpl* agent;
        pathgeom::Box box;
    };
    void refreshSeen() const;
    void buildGrid() const;
    mutable std::vector<SeenAgent> m_seen;
    // The grid: cell c of m_gridColumns x m_gridRows holds the indices into m_seen
    // [m_cellFirst[c], m_cellFirst[c + 1]) of m_cellItems; agents wider than a few cells are
    // in m_seenWide. No cells: every query looks through m_seen.
    mutable pathgeom::Pt m_gridOrigin;
    mutable std::int64_t m_gridCell = 1;
    mutable int m_gridColumns = 0, m_gridRows = 0;
    mutable std::vector<std::uint32_t> m_cellFirst, m_cellItems, m_seenWide, m_seenStamp, m_found;
    mutable std::uint32_t m_seenVisit = 0;
    mutable int m_boundedLooks = 0;
    mutable std::vector<const AgentImpl*> m_collected;
    mutable std::uint64_t m_seenEpoch = ~std::uint64_t(0);
    mutable std::uint64_t m_seenMemberChanges = 0;
    bool m_hasBounds = false;
    std::int64_t m_bounds[4] = {0, 0, 0, 0};
};
