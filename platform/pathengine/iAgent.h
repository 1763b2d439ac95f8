#pragma once
// An agent placed on a mesh: a shape at a position. It is an obstacle to queries of the
// contexts and obstacle sets that hold it, and it asks its own queries ignoring itself.
// The library owns it: holders give it back with destroy().
#include <cstdint>

#include "platform/pathengine/cPosition.h"

class iMesh;
class iQueryCallBack;
class PathEngineCollisionInfo;
class PathEngineContext;
class PathEnginePath;
class PathEngineShape;

class iAgent
{
public:
    virtual void destroy() = 0;
    virtual iMesh* getMesh() = 0;
    virtual PathEngineShape* getShape() = 0;
    virtual void setUserData(std::int64_t value) = 0;
    virtual std::int64_t getUserData() = 0;
    virtual cPosition getPosition() = 0;
    virtual void moveTo(const cPosition& position) = 0;
    // Collision needs no preparation; path finding needs the shape prepared on the mesh.
    virtual bool canCollide() = 0;
    virtual bool canPathFind() = 0;
    virtual bool testCollisionAt(PathEngineContext* context, const cPosition& position) = 0;
    virtual bool testCollisionTo(PathEngineContext* context, const cPosition& target) = 0;
    virtual bool testCollisionTo_XY(PathEngineContext* context, std::int32_t x, std::int32_t y, std::int32_t& cell) = 0;
    virtual PathEngineCollisionInfo* firstCollisionTo(PathEngineContext* context, std::int32_t x, std::int32_t y,
                                                      std::int32_t& cell) = 0;
    virtual cPosition findClosestUnobstructedPoint(PathEngineContext* context, std::int32_t distance) = 0;
    // Whether this agent overlaps the shape placed at the position.
    virtual bool testCollisionAgainstShape(PathEngineShape* shape, const cPosition& position) = 0;
    virtual PathEnginePath* findShortestPathTo(PathEngineContext* context, const cPosition& target,
                                               iQueryCallBack* callBack = nullptr) = 0;
    virtual PathEnginePath* findPathAway(PathEngineContext* context, const cPosition& fleePoint, std::int32_t distance,
                                         iQueryCallBack* callBack = nullptr) = 0;
    // Moves along the path by up to distance; the passed positions leave the path (its last
    // one stays). Answers the collision that stopped it, or null.
    virtual PathEngineCollisionInfo* advanceAlongPath(PathEnginePath* path, float distance,
                                                      PathEngineContext* context) = 0;
    // The same, also giving the exact end as an offset from the agent's integer position.
    virtual PathEngineCollisionInfo* advanceAlongPathWithPrecision(PathEnginePath* path, float distance,
                                                                   PathEngineContext* context, float& offsetX,
                                                                   float& offsetY) = 0;
    // A copy of the path with its corners rounded; start and end vectors of (0, 0) leave
    // the ends free.
    virtual PathEnginePath* makeCurvedPath(PathEnginePath* path, PathEngineContext* context, std::int32_t startX,
                                           std::int32_t startY, std::int32_t endX, std::int32_t endY,
                                           std::int32_t sectionLength, float turnRatio1, float turnRatio2) = 0;

protected:
    virtual ~iAgent();
};
