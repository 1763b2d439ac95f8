/*
 * Lists, for a corner of the scene, the straight edges a shortest path may take from it. links
 * does the work on the first call for a corner and returns the kept list afterwards, so only
 * corners a search reaches cost anything. A pair whose other end is already listed is answered by
 * seesListed instead of a second sight test.
 */
#include "platform/pathengine/CornerGraph.h"

#include <algorithm>
#include <cmath>

#include "platform/pathengine/ExpansionSet.h"

using namespace pathgeom;

CornerGraph::CornerGraph(std::vector<Corner> corners)
    : m_corners(std::move(corners)), m_links(m_corners.size()), m_tangentCount(m_corners.size(), 0),
      m_listed(m_corners.size(), 0)
{
}

std::vector<CornerGraph::Link>& CornerGraph::links(std::int32_t u, std::size_t& tangentCount, const ExpansionSet& scene)
{
    const std::size_t ui = std::size_t(u);
    if (!m_listed[ui])
    {
        m_listed[ui] = 1;
        const Corner& from = m_corners[ui];
        m_ends.clear(); // tangent at u only
        int recent[2] = {-1, -1};
        std::vector<Link>& out = m_links[ui];
        for (std::size_t v = 0; v < m_corners.size(); ++v)
        {
            const Corner& to = m_corners[v];
            const Pt d = Sub(to.at, from.at);
            // Skips u itself and corners at the same place, which give no direction to test.
            if (d.x == 0 && d.y == 0)
                continue;
            // A shortest path bends round a corner's obstacle: the edge leaves both its
            // neighbours on one side.
            const int t1 = Sign(Cross(d, Sub(from.previous, from.at))), t2 = Sign(Cross(d, Sub(from.next, from.at)));
            if (t1 * t2 < 0)
                continue;
            const int s1 = Sign(Cross(d, Sub(to.previous, to.at))), s2 = Sign(Cross(d, Sub(to.next, to.at)));
            const Link link{std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y)), std::int32_t(v),
                            std::int8_t(t1 != 0 ? t1 : t2), kFree};
            // The obstacle at v lies on both sides of the line, so no path can bend there; the
            // edge is kept aside untested.
            if (s1 * s2 < 0)
                m_ends.push_back({link.length, link.to, link.side, kUnknown});
            else if (m_listed[v] ? seesListed(std::int32_t(v), u) : scene.segmentFree(from.at, to.at, recent))
                out.push_back(link);
        }
        // Marks where the tested edges end. v ran upwards, so they are sorted by corner, which the
        // binary search in seesListed needs.
        m_tangentCount[ui] = out.size();
        out.insert(out.end(), m_ends.begin(), m_ends.end());
        out.shrink_to_fit();
    }
    tangentCount = m_tangentCount[ui];
    return m_links[ui];
}


bool CornerGraph::seesListed(std::int32_t v, std::int32_t u) const
{
    // Tangency at both ends holds both ways, so a listed corner's free edges, kept in corner
    // order, already answer the sight to it.
    const std::vector<Link>& links = m_links[std::size_t(v)];
    const auto end = links.begin() + std::ptrdiff_t(m_tangentCount[std::size_t(v)]);
    // The search stops at the free edges; those behind them are untested and start again from low
    // corners.
    const auto at = std::lower_bound(links.begin(), end, u, [](const Link& l, std::int32_t to) { return l.to < to; });
    return at != end && at->to == u;
}
