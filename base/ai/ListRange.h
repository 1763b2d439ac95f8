#pragma once
// The square range within which the list controllers (collider scan, cell and interactor
// lists) keep a link or an entry: the parameter "maxrange", read the same way for all of them.
#include "platform/pathengine/cPosition.h"

class Config;

struct ListRange
{
    static constexpr float kDefaultMaxRange = 100.0f;

    // "maxrange" when the parameters define it as a float, else the default; a negative or
    // non-finite value is no range and falls back to the default as well.
    void Read(Config& parameters);
    // The larger of the squared coordinate differences is at most the range squared. The
    // squares are exact: in 32 bits they wrap at 46,341 units and put far entries in range,
    // in signed 64 bits at opposite ends of the coordinates.
    bool Contains(const cPosition& a, const cPosition& b) const;

    float m_fMaxRange = kDefaultMaxRange;
    float m_fMaxRangeSquared = kDefaultMaxRange * kDefaultMaxRange;
};
