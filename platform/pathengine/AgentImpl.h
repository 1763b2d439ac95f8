#pragma once
// An agent: a shape (its corners copied, so the shape may go first) at a position, the
// containers that hold it and the collision answers that name it.
#include <cstdint>
#include <vector>

#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/PathHandle.h"
#include "platform/pathengine/ShapeExpansions.h"
#include "platform/pathengine/iAgent.h"

class AgentIndex;
class CollisionInfoImpl;
class ContextImpl;
class ExpansionSet;
class PathImpl;

class AgentImpl final : public iAgent, public PathHandle
{
public:
    AgentImpl(RootImpl& root, MeshImpl& mesh, ShapeImpl& shape, const cPosition& position);

    const void* face() const override { return static_cast<const iAgent*>(this); }
    MeshImpl* ownerMesh() const override { return m_mesh; }
    void detach() override;
    void goStale() override;
    void forgetShape(const ShapeImpl* shape) override;

    void destroy() override;
    iMesh* getMesh() override;
    PathEngineShape* getShape() override;
    void setUserData(std::int64_t value) override;
    std::int64_t getUserData() override;
    cPosition getPosition() override;
    void moveTo(const cPosition& position) override;
    bool canCollide() override;
    bool canPathFind() override;
    bool testCollisionAt(PathEngineContext* context, const cPosition& position) override;
    bool testCollisionTo(PathEngineContext* context, const cPosition& target) override;
    bool testCollisionTo_XY(PathEngineContext* context, std::int32_t x, std::int32_t y, std::int32_t& cell) override;
    PathEngineCollisionInfo* firstCollisionTo(PathEngineContext* context, std::int32_t x, std::int32_t y,
                                              std::int32_t& cell) override;
    cPosition findClosestUnobstructedPoint(PathEngineContext* context, std::int32_t distance) override;
    bool testCollisionAgainstShape(PathEngineShape* shape, const cPosition& position) override;
    PathEnginePath* findShortestPathTo(PathEngineContext* context, const cPosition& target,
                                       iQueryCallBack* callBack) override;
    PathEnginePath* findPathAway(PathEngineContext* context, const cPosition& fleePoint, std::int32_t distance,
                                 iQueryCallBack* callBack) override;
    PathEngineCollisionInfo* advanceAlongPath(PathEnginePath* path, float distance, PathEngineContext* context) override;
    PathEngineCollisionInfo* advanceAlongPathWithPrecision(PathEnginePath* path, float distance,
                                                           PathEngineContext* context, float& offsetX,
                                                           float& offsetY) override;
    PathEnginePath* makeCurvedPath(PathEnginePath* path, PathEngineContext* context, std::int32_t startX,
                                   std::int32_t startY, std::int32_t endX, std::int32_t endY,
                                   std::int32_t sectionLength, float turnRatio1, float turnRatio2) override;

    const std::vector<pathgeom::Pt>& corners() const { return m_corners; }
    const pathgeom::Box& cornerBounds() const { return m_cornerBounds; }
    pathgeom::Pt at() const { return {m_position.x, m_position.y}; }
    // The box of the agent's outline and its position where it stands.
    pathgeom::Box footprint() const
    {
        const pathgeom::Pt p = at();
        return {{p.x + m_reach.low.x, p.y + m_reach.low.y}, {p.x + m_reach.high.x, p.y + m_reach.high.y}};
    }
    // This agent as an obstacle, expanded by another shape around its own position's origin.
    const std::vector<pathgeom::Pt>& expandedBy(const std::vector<pathgeom::Pt>& shape) const
    {
        return m_expansions.of(m_corners, shape);
    }
    void linkContainer(PathHandle* container) { m_containers.push_back(container); }
    void unlinkContainer(PathHandle* container);
    // A context's or obstacle set's agents, the agent linked back to container; true when
    // they changed (a null or present agent is not added, an absent one not removed).
    static bool AddToList(AgentIndex& list, AgentImpl* agent, PathHandle* container);
    static bool RemoveFromList(AgentIndex& list, AgentImpl* agent, PathHandle* container);
    void linkInfo(CollisionInfoImpl* info) { m_infos.push_back(info); }
    void unlinkInfo(CollisionInfoImpl* info);

private:
    // The live context of this agent's mesh (or none) and the scene of this agent's shape
    // in it, this agent no obstacle; false after one report. A search's scene is built
    // without this agent, a test's may be the context's scene of all, shared.
    bool beginQuery(PathEngineContext* context, const char* operation, ExpansionSet& scene);
    bool beginSearch(PathEngineContext* context, const char* operation, ExpansionSet& scene, ContextImpl*& found);
    bool beginScene(PathEngineContext* context, const char* operation, ExpansionSet& scene, ContextImpl*& found,
                    bool searches);
    // The checks of beginQuery without its scene, for a query that asks the mesh's near
    // scene of its own boxes.
    bool beginNearQuery(PathEngineContext* context, const char* operation, const ContextImpl*& found);
    PathImpl* pathOf(PathEnginePath* path, const char* operation);
    // The new position told to the containers, which keep the agents' boxes.
    void moved();

    MeshImpl* m_mesh;
    ShapeImpl* m_shape;
    std::vector<pathgeom::Pt> m_corners;
    pathgeom::Box m_cornerBounds;
    // The corners' box grown to hold the agent's own origin.
    pathgeom::Box m_reach;
    mutable ShapeExpansions m_expansions;
    cPosition m_position;
    std::int64_t m_userData = 0;
    std::vector<PathHandle*> m_containers;
    std::vector<CollisionInfoImpl*> m_infos;
};
