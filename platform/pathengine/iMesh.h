#pragma once
// A ground mesh of triangles: point location, heights, shape preparations, agents and
// contexts, and the collision and path queries of a shape against a context (which may be
// null: then only the mesh's boundary is an obstacle). The library owns it: holders give it
// back with destroy(), which makes its agents, contexts, obstacle sets and paths stale.
#include <cstdint>

#include "platform/pathengine/cPosition.h"

class iAgent;
class iOutputStream;
class iQueryCallBack;
class PathEngineCollisionInfo;
class PathEngineContext;
class PathEngineObstacleSet;
class PathEnginePath;
class PathEngineShape;

class iMesh
{
public:
    virtual void destroy() = 0;
    virtual std::int32_t getNumberOf3DFaces() = 0;
    virtual std::int32_t get3DFaceIndex(const cPosition& position) = 0;
    virtual bool get3DFaceVertex(std::int32_t face, std::int32_t corner, std::int32_t& x, std::int32_t& y,
                                 float& z) = 0;
    // The face across the edge, -1 for none.
    virtual std::int32_t get3DFaceConnection(std::int32_t face, std::int32_t edge) = 0;
    // The upward unit normal of the position's face.
    virtual bool getGroundNormal(const cPosition& position, float& x, float& y, float& z) = 0;
    virtual std::int32_t getSurfaceType(const cPosition& position) = 0;
    // The face under (x, y); cell -1 off the mesh. The height is not used.
    virtual cPosition positionFor3DPoint(std::int32_t x, std::int32_t y, std::int32_t z) = 0;
    virtual cPosition positionFor3DPointF(float x, float y, float z) = 0;
    // The nearest mesh point within the horizontal range; cell -1 when there is none.
    virtual cPosition positionNear3DPoint(std::int32_t x, std::int32_t y, std::int32_t z,
                                          std::int32_t horizontalRange, std::int32_t verticalRange) = 0;
    virtual float heightAtPosition(const cPosition& position) = 0;
    virtual std::int32_t getCellForEndOfLine(const cPosition& start, std::int32_t x, std::int32_t y) = 0;
    virtual bool positionIsValid(const cPosition& position) = 0;

    virtual void prepareForCollision(PathEngineShape* shape, const char* const* options) = 0;
    virtual bool isPreparedForCollision(PathEngineShape* shape) = 0;
    virtual void releaseCollisionPreparation(PathEngineShape* shape) = 0;
    virtual void prepareForPathFinding(PathEngineShape* shape, const char* const* options) = 0;
    virtual bool isPreparedForPathFinding(PathEngineShape* shape) = 0;
    virtual void releasePathFindingPreparation(PathEngineShape* shape) = 0;

    virtual iAgent* placeAgent(PathEngineShape* shape, const cPosition& position) = 0;
    virtual PathEngineContext* newContext() = 0;
    virtual PathEngineObstacleSet* newObstacleSet() = 0;

    virtual bool testPointCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& position) = 0;
    virtual bool testLineCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                                   const cPosition& to) = 0;
    virtual bool testLineCollision_XY(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                                      std::int32_t x, std::int32_t y, std::int32_t& cell) = 0;
    virtual PathEngineCollisionInfo* firstCollision(PathEngineShape* shape, PathEngineContext* context,
                                                    const cPosition& from, std::int32_t x, std::int32_t y,
                                                    std::int32_t& cell) = 0;
    // The nearest free integer point within the distance; cell -1 when there is none.
    virtual cPosition findClosestUnobstructedPoint(PathEngineShape* shape, PathEngineContext* context,
                                                   const cPosition& position, std::int32_t distance) = 0;
    virtual PathEnginePath* findShortestPath(PathEngineShape* shape, PathEngineContext* context,
                                             const cPosition& start, const cPosition& goal,
                                             iQueryCallBack* callBack = nullptr) = 0;
    // The shortest path to a point on or outside the square of half-size distance around
    // the flee point.
    virtual PathEnginePath* findPathAway(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                                         const cPosition& fleePoint, std::int32_t distance,
                                         iQueryCallBack* callBack = nullptr) = 0;
    virtual void savePath(PathEnginePath* path, iOutputStream* stream) = 0;
    virtual PathEnginePath* loadPath(const char* data, std::uint32_t size) = 0;

protected:
    virtual ~iMesh();
};
