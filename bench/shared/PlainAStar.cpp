/*
 * Builds a visibility graph once in the constructor and then answers length queries on it with A*.
 * Each query tries the straight line first, then fills the heap from the start and expands corners
 * until a goal entry with free sight is taken out. The heap, best lengths and closed marks are
 * members that every search resets, so queries on one object must not overlap. The field is kept
 * by reference and has to outlive the object.
 */
#include "bench/shared/PlainAStar.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace benchpaths
{
namespace
{
using pathref::RefPoint;

double Distance(RefPoint a, RefPoint b)
{
    return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

// The cross product of o to a and o to b: positive for a left turn with y up, negative for a right
// turn, zero when the three are in line. For o (0,0), a (1,0), b (0,1) it is 1*1 - 0*0 = 1.
long long Turn(RefPoint o, RefPoint a, RefPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The standard heap functions put the largest entry on top; comparing with greater turns that
// round, so the smallest f comes out first.
const std::greater<> kLater;
} // namespace

PlainAStar::PlainAStar(const pathref::RefField& field) : m_field(field)
{
    // The added size keeps the index of the previous corner from going below zero: in a square,
    // corner 0 gets (0 + 4 - 1) % 4 = 3.
    for (const std::vector<RefPoint>& polygon : field.expansions)
        for (std::size_t i = 0; i < polygon.size(); ++i)
            if (pathref::RefPointFree(field, polygon[i]))
                m_nodes.push_back({polygon[i], polygon[(i + polygon.size() - 1) % polygon.size()],
                                   polygon[(i + 1) % polygon.size()], {}});
    // Each pair is met once and linked both ways, which is why linkCount halves its sum. The cheap
    // tangent tests stand before the sight test.
    for (std::size_t u = 0; u < m_nodes.size(); ++u)
        for (std::size_t v = u + 1; v < m_nodes.size(); ++v)
            if (tangent(m_nodes[u], m_nodes[v].at) && tangent(m_nodes[v], m_nodes[u].at) &&
                !pathref::RefSegmentBlocked(field, m_nodes[u].at, m_nodes[v].at))
            {
                const double d = Distance(m_nodes[u].at, m_nodes[v].at);
                m_nodes[u].links.push_back({int(v), d});
                m_nodes[v].links.push_back({int(u), d});
            }
}

std::size_t PlainAStar::linkCount() const
{
    std::size_t count = 0;
    for (const Node& node : m_nodes)
        count += node.links.size();
    return count / 2;
}

bool PlainAStar::tangent(const Node& node, RefPoint point) const
{
    // The line is rejected only when the two neighbours lie strictly on opposite sides of it. A
    // zero turn, a neighbour on the line itself, passes.
    const long long a = Turn(node.at, point, node.previous), b = Turn(node.at, point, node.next);
    return !((a > 0 && b < 0) || (a < 0 && b > 0));
}

double PlainAStar::shortest(RefPoint start, RefPoint goal)
{
    if (!pathref::RefPointFree(m_field, start) || !pathref::RefPointFree(m_field, goal))
        return -1;
    if (!pathref::RefSegmentBlocked(m_field, start, goal))
        return Distance(start, goal);
    const int goalNode = static_cast<int>(m_nodes.size());
    m_best.assign(m_nodes.size(), std::numeric_limits<double>::infinity());
    m_closed.assign(m_nodes.size(), 0);
    offerStart(start, goal);
    while (!m_heap.empty())
    {
        std::pop_heap(m_heap.begin(), m_heap.end(), kLater);
        const Entry e = m_heap.back();
        m_heap.pop_back();
        // The goal has no node of its own: its number is one past the last corner, so it must be
        // handled before anything indexes m_closed with it.
        if (e.node == goalNode)
        {
            // The first goal link that is free ends the search: no open entry is shorter.
            if (!pathref::RefSegmentBlocked(m_field, m_nodes[std::size_t(e.from)].at, goal))
                return e.g;
            continue;
        }
        // A corner is closed only after its sight from the start has passed. A blocked start entry
        // therefore leaves the corner open to be reached through another one.
        if (m_closed[std::size_t(e.node)] ||
            (e.untested && pathref::RefSegmentBlocked(m_field, start, m_nodes[std::size_t(e.node)].at)))
            continue;
        m_closed[std::size_t(e.node)] = 1;
        expand(e.node, e.g, goal);
    }
    return -1;
}

void PlainAStar::offerStart(RefPoint start, RefPoint goal)
{
    // Every corner the start can reach tangentially, in one heap made at once.
    m_heap.clear();
    // These lengths are not written to m_best, as a start link that proves blocked would otherwise
    // shut out longer routes that are real.
    for (std::size_t v = 0; v < m_nodes.size(); ++v)
        if (tangent(m_nodes[v], start))
        {
            const double g = Distance(start, m_nodes[v].at);
            m_heap.push_back({g + Distance(m_nodes[v].at, goal), g, int(v), -1, true});
        }
    std::make_heap(m_heap.begin(), m_heap.end(), kLater);
}

void PlainAStar::expand(int node, double g, RefPoint goal)
{
    const Node& at = m_nodes[std::size_t(node)];
    if (tangent(at, goal))
    {
        const double toGoal = g + Distance(at.at, goal);
        // Nothing remains after the goal, so f equals g. Several goal entries may wait at once,
        // since the shortest may turn out blocked.
        m_heap.push_back({toGoal, toGoal, static_cast<int>(m_nodes.size()), node, true});
        std::push_heap(m_heap.begin(), m_heap.end(), kLater);
    }
    for (const auto& [v, w] : at.links)
    {
        const double reached = g + w;
        if (m_closed[std::size_t(v)] || reached >= m_best[std::size_t(v)])
            continue;
        m_best[std::size_t(v)] = reached;
        m_heap.push_back({reached + Distance(m_nodes[std::size_t(v)].at, goal), reached, v, node, false});
        std::push_heap(m_heap.begin(), m_heap.end(), kLater);
    }
}
} // namespace benchpaths
