/*
 * Answers queries from the stored positions; each passes live() first, so a stale path reports and
 * gives a neutral value.
 */
#include "platform/pathengine/PathImpl.h"

#include <cmath>

#include "platform/pathengine/RootImpl.h"

void PathImpl::goStale()
{
    PathHandle::goStale();
    m_positions.clear();
}

void PathImpl::destroy()
{
    // The root deletes this object here, so no member may be touched afterwards.
    m_root.release(this);
}

std::int32_t PathImpl::size()
{
    return live("size") ? std::int32_t(m_positions.size()) : 0;
}

cPosition PathImpl::position(std::int32_t index)
{
    if (!live("position"))
        return cPosition(0, 0, -1);
    if (index < 0 || std::size_t(index) >= m_positions.size())
    {
        m_root.report("NonFatal", "Path position index out of range.", "position");
        return cPosition(0, 0, -1);
    }
    return m_positions[std::size_t(index)];
}

std::uint32_t PathImpl::length()
{
    if (!live("length"))
        return 0;
    double total = 0;
    for (std::size_t i = 1; i < m_positions.size(); ++i)
        total += std::hypot(double(m_positions[i].x) - double(m_positions[i - 1].x),
                            double(m_positions[i].y) - double(m_positions[i - 1].y));
    // Truncated once, after summing: two (1, 1) steps make 2.83 and give 2. Larger totals
    // saturate, since converting them would be undefined.
    return total >= 4294967295.0 ? 0xffffffffu : std::uint32_t(total);
}
