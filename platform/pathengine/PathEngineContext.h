#pragma once
// The obstacles a query sees: the context's own agents and those of its obstacle sets,
// optionally only those inside the query bounds. The library owns it: holders give it back
// with destroy().
#include <cstdint>

class iAgent;
class PathEngineObstacleSet;
class PathEngineShape;

class PathEngineContext
{
public:
    virtual void destroy() = 0;
    virtual void addAgent(iAgent* agent) = 0;
    virtual void removeAgent(iAgent* agent) = 0;
    virtual std::int32_t getNumberOfAgents() = 0;
    virtual iAgent* getAgent(std::int32_t index) = 0;
    // Direct membership only; agents seen through obstacle sets do not count.
    virtual bool includes(iAgent* agent) = 0;
    virtual void addObstacleSet(PathEngineObstacleSet* set) = 0;
    virtual void removeObstacleSet(PathEngineObstacleSet* set) = 0;
    virtual std::int32_t getNumberOfObstacleSets() = 0;
    virtual PathEngineObstacleSet* getObstacleSet(std::int32_t index) = 0;
    virtual void prepareForCollision(PathEngineShape* shape) = 0;
    virtual bool isPreparedForCollision(PathEngineShape* shape) = 0;
    virtual void releaseCollisionPreparation(PathEngineShape* shape) = 0;
    virtual void prepareForPathFinding(PathEngineShape* shape) = 0;
    virtual bool isPreparedForPathFinding(PathEngineShape* shape) = 0;
    virtual void releasePathFindingPreparation(PathEngineShape* shape) = 0;
    virtual void setQueryBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) = 0;
    virtual void clearQueryBounds() = 0;

protected:
    virtual ~PathEngineContext();
};
