#pragma once
// An agent's footprint: a convex polygon, clockwise, around the agent's position.
// The library owns it: holders give it back with destroy().
#include <cstdint>

class PathEngineShape
{
public:
    virtual void destroy() = 0;
    virtual std::int32_t getNumberOfVertices() = 0;
    // False (and 0, 0) for an index out of range.
    virtual bool getVertex(std::int32_t index, std::int32_t& x, std::int32_t& y) = 0;

protected:
    virtual ~PathEngineShape();
};
