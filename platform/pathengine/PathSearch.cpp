#include "platform/pathengine/PathSearch.h"

#include <algorithm>
#include <cmath>

#include "platform/pathengine/CornerGraph.h"
#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/iQueryCallBack.h"

using namespace pathgeom;

PathSearch::PathSearch(const MeshImpl& mesh, const ExpansionSet& scene, const std::int64_t* bounds,
                       iQueryCallBack* callBack)
    : m_mesh(mesh), m_scene(scene), m_bounds(bounds), m_callBack(callBack)
{
    // The free corners depend only on the scene (its bounds included), which keeps them.
    std::shared_ptr<CornerGraph>& graph = scene.graph();
    if (!graph)
    {
        std::vector<CornerGraph::Corner> corners;
        for (const ExpansionSet::Expansion& e : scene.expansions())
        {
            const std::size_t n = e.polygon.size();
            for (std::size_t i = 0; i < n; ++i)
            {
                const Pt p = e.polygon[i];
                if (inBounds(p) && mesh.faceAt(p) >= 0 && scene.pointFree(p))
                    corners.push_back({p, e.polygon[(i + n - 1) % n], e.polygon[(i + 1) % n]});
            }
        }
        graph = std::make_shared<CornerGraph>(std::move(corners));
    }
    m_graph = graph;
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

namespace
{
// The open list's order: least estimate first, the longer way first on a tie.
bool SearchLater(const CornerGraph::Entry& a, const CornerGraph::Entry& b)
{
    return a.f > b.f || (a.f == b.f && a.g < b.g);
}
} // namespace

// One query's state: its working arrays, its ends and the numbering of its nodes (the
// corners, then the start, then the goals as they are offered).
struct PathSearch::Query
{
    using Link = CornerGraph::Link;
    using Entry = CornerGraph::Entry;

    PathSearch& search;
    const std::vector<CornerGraph::Corner>& corners;
    CornerGraph::Scratch& s;
    Pt start, target;
    bool away;
    std::int64_t distance;
    std::int32_t startId;

    void reset()
    {
        s.open.clear();
        s.goals.clear();
        if (++s.stamp == 0)
        {
            std::fill(s.closed.begin(), s.closed.end(), 0u);
            std::fill(s.offered.begin(), s.offered.end(), 0u);
            s.stamp = 1;
        }
        grow(corners.size() + 2);
    }

    void grow(std::size_t n)
    {
        if (s.g.size() >= n)
            return;
        s.g.resize(n);
        s.bestFree.resize(n);
        s.parent.resize(n);
        s.closed.resize(n, 0);
        s.offered.resize(n, 0);
    }

    Pt point(std::int32_t id) const
    {
        return id < startId ? corners[std::size_t(id)].at : id == startId ? start : s.goals[std::size_t(id - startId - 1)];
    }

    bool outside(Pt p) const { return std::max(std::llabs(p.x - target.x), std::llabs(p.y - target.y)) >= distance; }

    double heuristic(Pt p) const
    {
        if (!away)
            return Distance(p, target);
        const i64 chebyshev = std::max(std::llabs(p.x - target.x), std::llabs(p.y - target.y));
        return chebyshev >= distance ? 0.0 : double(distance - chebyshev);
    }

    // An entry no cheaper than one already offered along a known-free edge cannot win.
    bool append(std::int32_t v, std::int32_t from, double cost, Link* link)
    {
        const std::size_t vi = std::size_t(v);
        if (s.offered[vi] == s.stamp && cost >= s.bestFree[vi])
            return false;
        if (link && link->sight == CornerGraph::kFree)
        {
            s.offered[vi] = s.stamp;
            s.bestFree[vi] = cost;
        }
        s.open.push_back({cost + heuristic(point(v)), cost, v, from, link});
        return true;
    }

    void offer(std::int32_t v, std::int32_t from, double cost, Link* link)
    {
        if (append(v, from, cost, link))
            std::push_heap(s.open.begin(), s.open.end(), SearchLater);
    }

    void addGoal(Pt p, std::int32_t from, double cost)
    {
        s.goals.push_back(p);
        const std::int32_t id = startId + std::int32_t(s.goals.size());
        grow(std::size_t(id) + 1);
        offer(id, from, cost, nullptr);
    }

    // Whether the edge that brought the entry is free; edges from the start and to goals
    // try the blockers of the last such test first.
    bool edgeFree(const Entry& e, Pt u, int (&recent)[2]) const
    {
        if (e.parent < 0)
            return true;
        if (!e.link)
            return search.m_scene.segmentFree(point(e.parent), u, recent);
        if (e.link->sight == CornerGraph::kUnknown)
            e.link->sight = search.m_scene.segmentFree(point(e.parent), u) ? CornerGraph::kFree : CornerGraph::kBlocked;
        return e.link->sight != CornerGraph::kBlocked;
    }

    // Leaving a corner, the path turns round the corner's own obstacle: side is where that
    // obstacle lies from the edge, and the turn from the way in must agree.
    bool turnsRound(const Entry& e, Pt u, Pt d, int side) const
    {
        const Pt before = e.parent >= 0 ? point(e.parent) : u;
        const int turn = e.parent >= 0 ? Sign(Cross(Sub(u, before), d)) : 0;
        return turn * side >= 0;
    }

    void offerGoals(const Entry& e, Pt u)
    {
        if (!away)
        {
            const std::int32_t goalId = startId + 1;
            const Pt d = Sub(target, u);
            bool taut = true;
            if (e.node < startId)
            {
                const CornerGraph::Corner& c = corners[std::size_t(e.node)];
                const int t1 = Sign(Cross(d, Sub(c.previous, u))), t2 = Sign(Cross(d, Sub(c.next, u)));
                taut = t1 * t2 >= 0 && turnsRound(e, u, d, t1 != 0 ? t1 : t2);
            }
            if (taut && s.closed[std::size_t(goalId)] != s.stamp)
                offer(goalId, e.node, e.g + Distance(u, target), nullptr);
            return;
        }
        // Goals offered from here: the feet on the four sides of the square.
        const Pt feet[4] = {{target.x - distance, u.y}, {target.x + distance, u.y},
                            {u.x, target.y - distance}, {u.x, target.y + distance}};
        for (const Pt& foot : feet)
            if (!(foot == u) && search.inBounds(foot))
                addGoal(foot, e.node, e.g + Distance(u, foot));
    }

    void offerLinks(CornerGraph& graph, const Entry& e, Pt u)
    {
        std::size_t tangent = 0;
        std::vector<Link>& links = graph.links(e.node, tangent, search.m_scene);
        const std::size_t count = away ? links.size() : tangent;
        for (std::size_t i = 0; i < count; ++i)
        {
            Link& link = links[i];
            const std::size_t v = std::size_t(link.to);
            if (link.sight == CornerGraph::kBlocked || s.closed[v] == s.stamp)
                continue;
            const Pt at = corners[v].at;
            if ((i >= tangent && !outside(at)) || !turnsRound(e, u, Sub(at, u), link.side))
                continue;
            offer(link.to, e.node, e.g + link.length, &link);
        }
    }

    // From the start every corner tangent at its end is a candidate; they are many, so the
    // open list is ordered once after them.
    void offerCornersFromStart(const Entry& e, Pt u)
    {
        for (std::size_t v = 0; v < corners.size(); ++v)
        {
            const CornerGraph::Corner& w = corners[v];
            const Pt d = Sub(w.at, u);
            if (d.x == 0 && d.y == 0)
                continue;
            const int s1 = Sign(Cross(d, Sub(w.previous, w.at))), s2 = Sign(Cross(d, Sub(w.next, w.at)));
            if (s1 * s2 < 0 && !(away && outside(w.at)))
                continue;
            append(std::int32_t(v), e.node, e.g + std::sqrt(double(d.x) * double(d.x) + double(d.y) * double(d.y)),
                   nullptr);
        }
        std::make_heap(s.open.begin(), s.open.end(), SearchLater);
    }

    void tracePath(std::int32_t node, std::vector<Pt>& out) const
    {
        for (std::int32_t k = node; k >= 0; k = s.parent[std::size_t(k)])
            out.push_back(point(k));
        std::reverse(out.begin(), out.end());
        search.smooth(out);
    }
};

PathSearch::Result PathSearch::run(Pt start, bool away, Pt target, std::int64_t distance, std::vector<Pt>& out)
{
    out.clear();
    CornerGraph& graph = *m_graph;
    const std::vector<CornerGraph::Corner>& corners = graph.corners();
    // A query started from the callback during this one works in arrays of its own.
    CornerGraph::Scratch spare;
    CornerGraph::Scratch& s = graph.scratch().busy ? spare : graph.scratch();
    struct Release
    {
        bool& busy;
        ~Release() { busy = false; }
    } release{s.busy};
    s.busy = true;
    Query q{*this, corners, s, start, target, away, distance, std::int32_t(corners.size())};
    q.reset();
    if (!away)
        s.goals.push_back(target);

    // Blockers of the sight lines from the start and to the goals, tried first.
    int recent[2] = {-1, -1};
    s.open.push_back({q.heuristic(start), 0.0, q.startId, -1, nullptr});
    const std::int64_t frequency = m_callBack ? std::max<std::int64_t>(1, m_callBack->QueryFrequency()) : 0;
    const std::int64_t askEvery = frequency * kExpansionsPerCallBack;

    while (!s.open.empty())
    {
        std::pop_heap(s.open.begin(), s.open.end(), SearchLater);
        const CornerGraph::Entry e = s.open.back();
        s.open.pop_back();
        const std::size_t node = std::size_t(e.node);
        if (s.closed[node] == s.stamp)
            continue;
        const Pt u = q.point(e.node);
        if (!q.edgeFree(e, u, recent))
            continue;
        const bool goal = e.node > q.startId;
        if (goal && !(m_mesh.faceAt(u) >= 0 && m_scene.pointFree(u)))
            continue;
        s.closed[node] = s.stamp;
        s.g[node] = e.g;
        s.parent[node] = e.parent;
        if (goal || (away && q.outside(u)))
        {
            q.tracePath(e.node, out);
            return Result::Found;
        }
        ++m_expansions;
        if (askEvery && m_expansions % askEvery == 0 && m_callBack->QueryAbort())
            return Result::Aborted;

        q.offerGoals(e, u);
        if (e.node < q.startId)
            q.offerLinks(graph, e, u);
        else
            q.offerCornersFromStart(e, u);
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
