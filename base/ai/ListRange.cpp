#include "base/ai/ListRange.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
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
    const int64 dx = static_cast<int64>(b.x) - a.x;
    const int64 dy = static_cast<int64>(b.y) - a.y;
    return !(static_cast<float>(std::max(dx * dx, dy * dy)) > m_fMaxRangeSquared);
}
