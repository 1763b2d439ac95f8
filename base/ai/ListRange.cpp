/*
 * Reads a range from the parameters and tests positions by comparing squares, which needs no
 * square root.
 */
#include "base/ai/ListRange.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/Types.h"

void ListRange::Read(Config& parameters)
{
    m_fMaxRange = kDefaultMaxRange;
    if (parameters.HasValue<float>("maxrange"))
        m_fMaxRange = parameters.GetValue<float>("maxrange", nullptr, kDefaultMaxRange);
    if (!std::isfinite(m_fMaxRange) || m_fMaxRange < 0.0f)
        m_fMaxRange = kDefaultMaxRange;
    m_fMaxRangeSquared = m_fMaxRange * m_fMaxRange;
}

bool ListRange::Contains(const cPosition& a, const cPosition& b) const
{
    // The range is a square: with 100, a point 100 away in both x and y is still contained.
    return !(static_cast<float>(std::max(SquaredDifference(a.x, b.x), SquaredDifference(a.y, b.y))) >
             m_fMaxRangeSquared);
}
