#pragma once
// What a moving agent hits first: the obstacle edge it enters (clockwise, the obstacle on
// its right) and the agent that owns it (null for the mesh's boundary).
#include <cstdint>

class iAgent;

class PathEngineCollisionInfo
{
public:
    virtual void destroy() = 0;
    // coords receives x0, y0, x1, y1.
    virtual void getCollidingLine(std::int32_t* coords) = 0;
    virtual iAgent* getCollidingAgent() = 0;

protected:
    virtual ~PathEngineCollisionInfo();
};
