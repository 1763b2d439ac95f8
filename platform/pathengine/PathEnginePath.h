#pragma once
// A path found on a mesh: its positions in order. The library owns it: holders give it
// back with destroy().
#include <cstdint>

#include "platform/pathengine/cPosition.h"

class PathEnginePath
{
public:
    virtual void destroy() = 0;
    virtual std::int32_t size() = 0;
    // Cell -1 for an index out of range.
    virtual cPosition position(std::int32_t index) = 0;
    // The sum of the segment lengths, truncated.
    virtual std::uint32_t length() = 0;

protected:
    virtual ~PathEnginePath();
};
