#include "platform/pathengine/CornerGraph.h"

#include <cmath>

using namespace pathgeom;

CornerGraph::CornerGraph(std::vector<Corner> corners)
    : m_corners(std::move(corners)), m_links(m_corners.size()), m_tangentCount(m_corners.size(), 0),
      m_listed(m_corners.size(), 0)
{
}

std::vector<CornerGraph::Link>& CornerGraph::links(std::int32_t u, std::size_t& tangentCount)
{
    const std::size_t ui = std::size_t(u);
    if (!m_listed[ui])
    {
        m_listed[ui] = 1;
        const Corner& from = m_corners[ui];
        std::vector<Link> ends; // tangent at u only
        std::vector<Link>& out = m_links[ui];
        for (std::size_t v = 0; v < m_corners.size(); ++v)
        {
            const Corner& to = m_corners[v];
            const Pt d = Sub(to.at, from.at);
            if (d.x == 0 && d.y == 0)
                continue;
            // A shortest path bends round a corner's obstacle: the edge leaves both its
            // neighbours on one side.
            const int t1 = Sign(Cross(d, Sub(from.previous, from.at))), t2 = Sign(Cross(d, Sub(from.next, from.at)));
            if (t1 * t2 < 0)
                continue;
            const int s1 = Sign(Cross(d, Sub(to.previous, to.at))), s2 = Sign(Cross(d, Sub(to.next, to.at)));
            const Link link{std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y)), std::int32_t(v),
                            std::int8_t(t1 != 0 ? t1 : t2), kUnknown};
            (s1 * s2 < 0 ? ends : out).push_back(link);
        }
        m_tangentCount[ui] = out.size();
        out.insert(out.end(), ends.begin(), ends.end());
        out.shrink_to_fit();
    }
    tangentCount = m_tangentCount[ui];
    return m_links[ui];
}
