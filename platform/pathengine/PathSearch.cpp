#include "platform/pathengine/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/iQueryCallBack.h"

using namespace pathgeom;

PathSearch::PathSearch(const MeshImpl& mesh, const ExpansionSet& scene, const std::int64_t* bounds,
                       iQueryCallBack* callBack)
    : m_mesh(mesh), m_scene(scene), m_bounds(bounds), m_callBack(callBack)
{
    // The free corners depend only on the scene (its bounds included), which keeps them.
    if (!scene.cornersFound())
    {
        for (const ExpansionSet::Expansion& e : scene.expansions())
        {
            const std::size_t n = e.polygon.size();
            for (std::size_t i = 0; i < n; ++i)
            {
                const Pt p = e.polygon[i];
                if (inBounds(p) && mesh.faceAt(p) >= 0 && scene.pointFree(p))
                    scene.corners().push_back({p, e.polygon[(i + n - 1) % n], e.polygon[(i + 1) % n]});
            }
        }
        scene.cornersFound() = true;
    }
    for (const ExpansionSet::Corner& c : scene.corners())
        m_nodes.push_back({c.at, c.previous, c.next, true});
}

bool PathSearch::inBounds(Pt p) const
{
    return !m_bounds || (p.x >= m_bounds[0] && p.y >= m_bounds[1] && p.x <= m_bounds[2] && p.y <= m_bounds[3]);
}

PathSearch::Result PathSearch::shortest(Pt start, Pt goal, std::vector<Pt>& out)
{
    return run(start, false, goal, 0, out);
}

PathSearch::Result PathSearch::away(Pt start, Pt flee, std::int64_t distance, std::vector<Pt>& out)
{
    return run(start, true, flee, distance, out);
}

PathSearch::Result PathSearch::run(Pt start, bool away, Pt target, std::int64_t distance, std::vector<Pt>& out)
{
    out.clear();
    // Nodes: the corners, then the start, then goal candidates as they are offered.
    std::vector<Node> nodes = m_nodes;
    const int startId = int(nodes.size());
    nodes.push_back({start, start, start, false});
    const auto outside = [&](Pt p)
    { return std::max(std::llabs(p.x - target.x), std::llabs(p.y - target.y)) >= distance; };
    const auto heuristic = [&](Pt p)
    {
        if (!away)
            return Distance(p, target);
        const i64 chebyshev = std::max(std::llabs(p.x - target.x), std::llabs(p.y - target.y));
        return chebyshev >= distance ? 0.0 : double(distance - chebyshev);
    };
    const int cornerCount = startId;
    std::vector<double> g(nodes.size(), std::numeric_limits<double>::infinity());
    std::vector<int> parent(nodes.size(), -1);
    std::vector<char> closed(nodes.size(), 0);
    std::vector<char> goalNode(nodes.size(), 0);
    struct Entry
    {
        double f, g;
        int node, parent;
        bool operator<(const Entry& o) const { return f > o.f || (f == o.f && g < o.g); }
    };
    std::priority_queue<Entry> open;
    const auto addGoal = [&](Pt p, int from, double cost)
    {
        nodes.push_back({p, p, p, false});
        g.push_back(std::numeric_limits<double>::infinity());
        parent.push_back(-1);
        closed.push_back(0);
        goalNode.push_back(1);
        open.push({cost, cost, int(nodes.size()) - 1, from});
    };
    // Offers the edge u -> v unless no shortest path can use it: tangent at v (unless v
    // ends a path away), and at a corner u tangent and turning round u's own obstacle.
    const auto offer = [&](int from, int v)
    {
        const Node& un = nodes[std::size_t(from)];
        const Node& w = nodes[std::size_t(v)];
        const Pt u = un.at, d = Sub(w.at, u);
        if (d.x == 0 && d.y == 0)
            return;
        const int s1 = Sign(Cross(d, Sub(w.previous, w.at))), s2 = Sign(Cross(d, Sub(w.next, w.at)));
        if (s1 * s2 < 0 && !(away && outside(w.at)))
            return;
        if (un.corner)
        {
            const int t1 = Sign(Cross(d, Sub(un.previous, u))), t2 = Sign(Cross(d, Sub(un.next, u)));
            if (t1 * t2 < 0)
                return;
            const int p = parent[std::size_t(from)];
            const int turn = p >= 0 ? Sign(Cross(Sub(u, nodes[std::size_t(p)].at), d)) : 0;
            if (turn != 0 && (t1 * turn < 0 || t2 * turn < 0))
                return;
        }
        const double cost = g[std::size_t(from)] + std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y));
        open.push({cost + heuristic(w.at), cost, v, from});
    };
    open.push({heuristic(start), 0.0, startId, -1});
    const std::int64_t frequency = m_callBack ? std::max<std::int64_t>(1, m_callBack->QueryFrequency()) : 0;
    const std::int64_t askEvery = frequency * kExpansionsPerCallBack;

    while (!open.empty())
    {
        const Entry e = open.top();
        open.pop();
        if (closed[std::size_t(e.node)])
            continue;
        const Node node = nodes[std::size_t(e.node)]; // a copy: goals are added below
        if (e.parent >= 0 && !m_scene.segmentFree(nodes[std::size_t(e.parent)].at, node.at))
            continue;
        if (goalNode[std::size_t(e.node)] && !(m_mesh.faceAt(node.at) >= 0 && m_scene.pointFree(node.at)))
            continue;
        closed[std::size_t(e.node)] = 1;
        g[std::size_t(e.node)] = e.g;
        parent[std::size_t(e.node)] = e.parent;
        if (goalNode[std::size_t(e.node)] || (away && outside(node.at)))
        {
            for (int k = e.node; k >= 0; k = parent[std::size_t(k)])
                out.push_back(nodes[std::size_t(k)].at);
            std::reverse(out.begin(), out.end());
            smooth(out);
            return Result::Found;
        }
        ++m_expansions;
        if (askEvery && m_expansions % askEvery == 0 && m_callBack->QueryAbort())
            return Result::Aborted;

        const Pt u = node.at;
        const int from = e.node;
        // Goals offered from here: the target, or the feet on the four sides of the square.
        if (!away)
            addGoal(target, from, e.g + Distance(u, target));
        else
        {
            const Pt feet[4] = {{target.x - distance, u.y}, {target.x + distance, u.y},
                                {u.x, target.y - distance}, {u.x, target.y + distance}};
            for (const Pt& foot : feet)
                if (!(foot == u) && inBounds(foot))
                    addGoal(foot, from, e.g + Distance(u, foot));
        }
        for (int v = 0; v < cornerCount; ++v)
            if (!closed[std::size_t(v)])
                offer(from, v);
    }
    return Result::None;
}

void PathSearch::smooth(std::vector<Pt>& points) const
{
    // Drop any corner whose neighbours see each other.
    for (std::size_t i = 1; i + 1 < points.size();)
    {
        if (m_scene.segmentFree(points[i - 1], points[i + 1]))
            points.erase(points.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}
