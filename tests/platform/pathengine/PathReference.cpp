/*
 * Answers path and collision questions by brute force, so that results can be compared with an
 * independent calculation. MakeField shrinks the moving shape to a point by growing the obstacles
 * and the border into clockwise convex polygons. Blocking tests then use exact integer turns, and
 * touching a boundary counts as free. RefGraph links the free polygon corners that see each other,
 * and its queries run Dijkstra's algorithm from the start before adding a last leg to the goal.
 */
#include "tests/platform/pathengine/PathReference.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <cmath>
#include <limits>
#include <queue>

namespace pathref
{
namespace
{
// Positive when b lies left of the line from o to a, negative when right, zero when in line. For
// (0, 0), (0, 10), (10, 10) it is 0 * 10 - 10 * 10 = -100, a clockwise turn.
long long Turn(RefPoint o, RefPoint a, RefPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double Length(RefPoint a, RefPoint b)
{
    return std::sqrt(double(a.x - b.x) * double(a.x - b.x) + double(a.y - b.y) * double(a.y - b.y));
}

// Gift wrapping, clockwise, collinear points left out.
std::vector<RefPoint> WrapClockwise(const std::vector<RefPoint>& points)
{
    // The leftmost point, lowest on ties, is certain to be a hull corner. The list must not be
    // empty.
    std::size_t first = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].x < points[first].x || (points[i].x == points[first].x && points[i].y < points[first].y))
            first = i;
    std::vector<RefPoint> hull;
    RefPoint current = points[first];
    // The wrap normally ends on returning to the first corner; the guard bounds it in any case.
    for (std::size_t guard = 0; guard <= points.size(); ++guard)
    {
        hull.push_back(current);
        RefPoint next = current;
        for (const RefPoint& candidate : points)
        {
            // Sums often coincide, and a copy of the current point gives no direction.
            if (candidate.x == current.x && candidate.y == current.y)
                continue;
            if (next.x == current.x && next.y == current.y)
            {
                next = candidate;
                continue;
            }
            const long long t = Turn(current, next, candidate);
            // Clockwise: keep the candidate that lies to the left of current->next, and the
            // farther one when they line up.
            if (t > 0 || (t == 0 && Length(current, candidate) > Length(current, next)))
                next = candidate;
        }
        // Also ends the wrap when all points are equal, since next then never left the first
        // corner.
        if (next.x == hull[0].x && next.y == hull[0].y)
            break;
        current = next;
    }
    return hull;
}
} // namespace

RefField MakeField(long long low, long long high, const std::vector<std::vector<RefPoint>>& obstacles,
                   const std::vector<RefPoint>& shape)
{
    RefField field;
    field.low = low;
    field.high = high;
    std::vector<std::vector<RefPoint>> all = obstacles;
    // The border becomes four walls of two points each, expanded like any obstacle. With a square
    // shape of half side 3 and low = 0, the left wall covers x from -3 to 3, so x = 3 is the first
    // free column and the shape stays inside.
    all.push_back({{low, low}, {low, high}});
    all.push_back({{low, high}, {high, high}});
    all.push_back({{high, high}, {high, low}});
    all.push_back({{high, low}, {low, low}});
    for (const auto& obstacle : all)
    {
        // The shape at p touches o when p + s = o, so the blocked positions are spanned by the
        // differences o - s.
        std::vector<RefPoint> sums;
        for (const RefPoint& o : obstacle)
            for (const RefPoint& s : shape)
                sums.push_back({o.x - s.x, o.y - s.y});
        field.expansions.push_back(WrapClockwise(sums));
        RefPoint low = field.expansions.back()[0], high = low;
        for (const RefPoint& v : field.expansions.back())
        {
            low = {std::min(low.x, v.x), std::min(low.y, v.y)};
            high = {std::max(high.x, v.x), std::max(high.y, v.y)};
        }
        // Boxes share the index of their expansion; RefSegmentBlocked pairs them that way.
        field.boxes.push_back({low, high});
    }
    return field;
}

bool RefPointFree(const RefField& field, RefPoint p)
{
    // The walls block only a thin strip, so points beyond them need this check.
    if (p.x < field.low || p.x > field.high || p.y < field.low || p.y > field.high)
        return false;
    return !RefSegmentBlocked(field, p, p);
}

bool RefSegmentBlockedBy(const std::vector<RefPoint>& polygon, RefPoint a, RefPoint b)
{
    // Separating axes: an edge with the whole segment on its outer side (or on it), or the
    // segment's own line with the whole polygon on one side.
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        const RefPoint p = polygon[i], q = polygon[(i + 1) % n];
        // Interiors lie right of every clockwise edge, so zero or more means outside or touching.
        // For a square of half side 3, the point (3, 0) gives 0 on the right edge and is free,
        // while (2, 0) gives -6.
        if (Turn(p, q, a) >= 0 && Turn(p, q, b) >= 0)
            return false;
    }
    // Needed for a segment passing a corner diagonally: (8, 0) to (0, 8) misses that same square,
    // yet no edge separates them. A single point must skip this, as its turns are all 0 and it
    // would count as free everywhere.
    if (a.x != b.x || a.y != b.y)
    {
        bool left = true, right = true;
        for (const RefPoint& v : polygon)
        {
            left = left && Turn(a, b, v) >= 0;
            right = right && Turn(a, b, v) <= 0;
        }
        if (left || right)
            return false;
    }
    return true;
}

bool RefSegmentBlocked(const RefField& field, RefPoint a, RefPoint b)
{
    for (std::size_t i = 0; i < field.expansions.size(); ++i)
    {
        const auto& [low, high] = field.boxes[i];
        // The comparisons are strict, so a box that is merely touched still gets the exact test.
        if (std::max(a.x, b.x) < low.x || std::min(a.x, b.x) > high.x || std::max(a.y, b.y) < low.y ||
            std::min(a.y, b.y) > high.y)
            continue;
        if (RefSegmentBlockedBy(field.expansions[i], a, b))
            return true;
    }
    return false;
}

RefGraph::RefGraph(const RefField& field) : m_field(field)
{
    // Shortest paths around convex polygons bend only at corners, so these suffice as nodes.
    // Corners covered by another expansion or outside the field are dropped.
    for (const auto& polygon : field.expansions)
        for (const RefPoint& p : polygon)
            if (RefPointFree(field, p))
                m_nodes.push_back(p);
    m_edges.resize(m_nodes.size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        for (std::size_t j = i + 1; j < m_nodes.size(); ++j)
            if (!RefSegmentBlocked(field, m_nodes[i], m_nodes[j]))
            {
                const double d = Length(m_nodes[i], m_nodes[j]);
                m_edges[i].push_back({int(j), d});
                m_edges[j].push_back({int(i), d});
            }
}

std::vector<double> RefGraph::distancesFrom(RefPoint start) const
{
    // Node ids: the corners, then the start.
    const int startId = int(m_nodes.size());
    std::vector<double> dist(m_nodes.size() + 1, std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[std::size_t(startId)] = 0;
    open.push({0, startId});
    while (!open.empty())
    {
        const auto [d, u] = open.top();
        open.pop();
        // An improved node is pushed again rather than updated, so outdated entries surface later
        // and are skipped.
        if (d > dist[std::size_t(u)])
            continue;
        const auto relax = [&](int v, double w)
        {
            if (d + w < dist[std::size_t(v)])
            {
                dist[std::size_t(v)] = d + w;
                open.push({d + w, v});
            }
        };
        // The start is not part of the stored graph, so its visible corners are found here, for
        // each call.
        if (u == startId)
        {
            for (std::size_t v = 0; v < m_nodes.size(); ++v)
                if (!RefSegmentBlocked(m_field, start, m_nodes[v]))
                    relax(int(v), Length(start, m_nodes[v]));
        }
        else
            for (const auto& [v, w] : m_edges[std::size_t(u)])
                relax(v, w);
    }
    return dist;
}

double RefGraph::shortest(RefPoint start, RefPoint goal) const
{
    if (!RefPointFree(m_field, start) || !RefPointFree(m_field, goal))
        return -1;
    if (!RefSegmentBlocked(m_field, start, goal))
        return Length(start, goal);
    const std::vector<double> dist = distancesFrom(start);
    double best = std::numeric_limits<double>::infinity();
    // Comparing distances first skips unreachable corners, whose distance is infinite, and saves
    // blocking tests that could not improve the result.
    for (std::size_t v = 0; v < m_nodes.size(); ++v)
        if (dist[v] < best && !RefSegmentBlocked(m_field, m_nodes[v], goal))
            best = std::min(best, dist[v] + Length(m_nodes[v], goal));
    return std::isinf(best) ? -1 : best;
}

double RefGraph::away(RefPoint start, RefPoint flee, long long distance) const
{
    if (!RefPointFree(m_field, start))
        return -1;
    const std::vector<double> dist = distancesFrom(start);
    std::vector<RefPoint> points = m_nodes;
    // Appended last to line up with the start's entry at the end of dist.
    points.push_back(start);
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t v = 0; v < points.size(); ++v)
    {
        if (std::isinf(dist[v]))
            continue;
        const RefPoint p = points[v];
        // Already on or outside the square around flee, so no last leg is needed.
        if (std::max(std::llabs(p.x - flee.x), std::llabs(p.y - flee.y)) >= distance)
        {
            best = std::min(best, dist[v]);
            continue;
        }
        // The nearest points on the four sides. With flee (0, 0), distance 50 and p (20, 10), the
        // foot (50, 10) is closest at 30. Feet that are blocked or outside the field are discarded
        // below.
        const RefPoint feet[4] = {{flee.x - distance, p.y}, {flee.x + distance, p.y}, {p.x, flee.y - distance},
                                  {p.x, flee.y + distance}};
        for (const RefPoint& f : feet)
            if (RefPointFree(m_field, f) && !RefSegmentBlocked(m_field, p, f))
                best = std::min(best, dist[v] + Length(p, f));
    }
    return std::isinf(best) ? -1 : best;
}
} // namespace pathref
