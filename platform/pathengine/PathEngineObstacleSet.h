#pragma once
// A group of agents that several contexts share as obstacles.
// The library owns it: holders give it back with destroy().

class iAgent;

class PathEngineObstacleSet
{
public:
    virtual void destroy() = 0;
    virtual void addAgent(iAgent* agent) = 0;
    virtual void removeAgent(iAgent* agent) = 0;
    virtual bool includes(iAgent* agent) = 0;

protected:
    virtual ~PathEngineObstacleSet();
};
