// The agent's movement along paths: advancing with collision and curving corners.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/PathImpl.h"
#include "platform/pathengine/RootImpl.h"

using namespace pathgeom;

namespace
{
// A place on a segment or curve before it is rounded to the integer points that the mesh tests.
struct RealPt
{
    double x = 0, y = 0;
};

// The free integer point near e that the agent reaches straight from `from` and, unless
// `onward` is null, leaves straight for *onward.
template <class Scene>
bool NearestReachable(const MeshImpl& mesh, const Scene& scene, Pt from, const Pt* onward, RealPt e, Pt& out)
{
    // The candidates form a 4 by 4 block from one below the floor to two above it. For e = (2.4,
    // 0) that is x 1 to 4 and y -1 to 2, sixteen points, which fills the array exactly.
    const i64 fx = i64(std::floor(e.x)), fy = i64(std::floor(e.y));
    // Each distance worked out once: the sort compares them many times.
    struct Candidate
    {
        Pt at;
        double distance;
    };
    std::array<Candidate, 16> candidates;
    std::size_t n = 0;
    for (i64 dx = -1; dx <= 2; ++dx)
        for (i64 dy = -1; dy <= 2; ++dy)
        {
            const Pt c{fx + dx, fy + dy};
            candidates[n++] = {c, std::hypot(double(c.x) - e.x, double(c.y) - e.y)};
        }
    // Nearest first, so the loop below can stop at the first point that passes, and the costly
    // line tests run on few candidates.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    for (const Candidate& candidate : candidates)
    {
        const Pt c = candidate.at;
        if (mesh.freeIn(scene, c) && mesh.lineFreeIn(scene, from, c) && (!onward || mesh.lineFreeIn(scene, c, *onward)))
        {
            out = c;
            return true;
        }
    }
    // out is left untouched on failure, so the caller's initial value stands as its fallback.
    return false;
}

// Integer points of the quadratic curve from p0 over control k to p2, p0 excluded.
std::vector<Pt> SampleCurve(RealPt p0, RealPt k, RealPt p2, double sectionLength)
{
    // The two control legs together are never shorter than the curve, so the count errs towards
    // more sections. Legs of 10 and 10 with a section length of 5 give 4 sections; the clamp keeps
    // the count between 1 and 64.
    const double length = std::hypot(k.x - p0.x, k.y - p0.y) + std::hypot(p2.x - k.x, p2.y - k.y);
    const int sections = std::clamp(int(std::ceil(length / std::max(sectionLength, 1.0))), 1, 64);
    std::vector<Pt> out;
    for (int i = 1; i <= sections; ++i)
    {
        const double t = double(i) / sections, u = 1 - t;
        // With p0 (0, 0), k (10, 0) and p2 (10, 10), t = 0.5 gives (7.5, 2.5), rounded to (8, 3).
        // Close samples can round to the same point, so repeats are dropped.
        const Pt q{i64(std::llround(u * u * p0.x + 2 * u * t * k.x + t * t * p2.x)),
                   i64(std::llround(u * u * p0.y + 2 * u * t * k.y + t * t * p2.y))};
        if (out.empty() || !(out.back() == q))
            out.push_back(q);
    }
    return out;
}

RealPt Along(Pt from, Pt to, double distance)
{
    const double length = Distance(from, to);
    // Two equal points have no direction; returning the start avoids a division by zero.
    if (length <= 0)
        return {double(from.x), double(from.y)};
    return {double(from.x) + double(to.x - from.x) * distance / length,
            double(from.y) + double(to.y - from.y) * distance / length};
}
} // namespace

PathEngineCollisionInfo* AgentImpl::advanceAlongPathWithPrecision(PathEnginePath* path, float distance,
                                                                  PathEngineContext* context, float& offsetX,
                                                                  float& offsetY)
{
    // Cleared before any check, so the offsets are defined on each return, including the one at
    // the end of the path.
    offsetX = offsetY = 0.0f;
    const ContextImpl* found = nullptr;
    if (!beginNearQuery(context, "advanceAlongPath", found))
        return nullptr;
    PathImpl* p = pathOf(path, "advanceAlongPath");
    if (!p)
        return nullptr;
    if (!std::isfinite(distance))
    {
        m_root.report("NonFatal", "Distance not finite.", "advanceAlongPath");
        return nullptr;
    }
    std::vector<cPosition>& positions = p->positions();
    if (positions.empty())
        return nullptr;
    // A negative distance counts as 0. The walk starts at the agent's own position; positions[0]
    // only stands for that start and is not visited.
    double remaining = std::max(0.0, double(distance));
    Pt a = at();
    for (std::size_t i = 1; i < positions.size(); ++i)
    {
        const Pt b{positions[i].x, positions[i].y};
        const double length = Distance(a, b);
        // Every test of this segment lies within its box and the candidate points around its
        // end, two units out.
        const MeshImpl::NearScene& scene =
            m_mesh->nearScene(m_corners, m_cornerBounds, found, this, {std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2},
                              {std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2});
        ExpansionSet::Hit hit;
        const bool blocked = scene.firstHit(a, b, hit) != nullptr;
        // A free segment that fits in the remaining distance is consumed whole. Segments of length
        // 0 pass here too, even with nothing left to walk.
        if (!blocked && length <= remaining)
        {
            a = b;
            remaining -= length;
            continue;
        }
        // stop is a fraction of the segment. On a segment of length 10 with 4 remaining it is 0.4;
        // a hit at 0.24 comes earlier, so the agent collides there and end lies 2.4 along.
        double stop = length > 0 ? std::min(1.0, remaining / length) : 1.0;
        const bool collided = blocked && ToDouble(hit.at) <= stop;
        if (collided)
            stop = ToDouble(hit.at);
        const RealPt end{double(a.x) + double(b.x - a.x) * stop, double(a.y) + double(b.y - a.y) * stop};
        Pt reached = a;
        // After a collision the way on to b is not asked for, since it is blocked. Otherwise the
        // chosen point must also see b, so that the rest of the segment can be walked from there.
        // If no candidate passes, reached stays a.
        NearestReachable(*m_mesh, scene, a, collided ? nullptr : &b, end, reached);
        PathEngineCollisionInfo* info = collided ? m_mesh->firstCollisionIn(scene, a, b) : nullptr;
        m_position = m_mesh->positionAt(reached);
        moved();
        // What rounding took away: an exact stop at x 2.4 with the agent put on 2 leaves an offset
        // of about 0.4.
        offsetX = float(end.x - double(reached.x));
        offsetY = float(end.y - double(reached.y));
        // Drops the points already passed and puts the agent's position in front, so the next call
        // finds a path that starts at the agent. With i = 2 of four points, points 0 and 1 give
        // way to the new position.
        positions.erase(positions.begin(), positions.begin() + std::ptrdiff_t(i));
        positions.insert(positions.begin(), m_position);
        return info;
    }
    m_position = positions.back();
    moved();
    // The whole path was walked: only its last point remains, which is where the agent now stands.
    positions.erase(positions.begin(), positions.end() - 1);
    return nullptr;
}

PathEnginePath* AgentImpl::makeCurvedPath(PathEnginePath* path, PathEngineContext* context, std::int32_t startX,
                                          std::int32_t startY, std::int32_t endX, std::int32_t endY,
                                          std::int32_t sectionLength, float turnRatio1, float turnRatio2)
{
    ExpansionSet scene;
    if (!beginQuery(context, "makeCurvedPath", scene))
        return nullptr;
    PathImpl* p = pathOf(path, "makeCurvedPath");
    if (!p)
        return nullptr;
    if (!std::isfinite(turnRatio1) || !std::isfinite(turnRatio2) ||
        !m_mesh->checkPoint(startX, startY, "makeCurvedPath") || !m_mesh->checkPoint(endX, endY, "makeCurvedPath"))
    {
        // The mesh checks run only when both ratios are finite, so finite ratios here mean that
        // checkPoint refused, and nothing more is reported.
        if (std::isfinite(turnRatio1) && std::isfinite(turnRatio2))
            return nullptr;
        m_root.report("NonFatal", "Turn ratio not finite.", "makeCurvedPath");
        return nullptr;
    }
    std::vector<Pt> points;
    for (const cPosition& q : p->positions())
        points.push_back({q.x, q.y});
    const std::size_t n = points.size();
    // At most half of a segment goes to the corner at either end, so the curves of neighbouring
    // corners cannot overlap. A ratio of 0.25 on a segment of 20 starts the curve 5 before the
    // corner.
    const double ratio1 = std::clamp(double(turnRatio1), 0.0, 0.5), ratio2 = std::clamp(double(turnRatio2), 0.0, 0.5);
    const double section = std::max(1, sectionLength);

    // pieces[j]: what replaces point j (its corner alone, or the curve round it); the ends
    // get the curves of the start and end vectors.
    std::vector<std::vector<Pt>> pieces(n), corners(n);
    for (std::size_t j = 0; j < n; ++j)
        pieces[j] = corners[j] = {points[j]};
    std::vector<double> used(n, 0.0); // length of each segment's start taken by the corner after it
    for (std::size_t j = 1; j + 1 < n; ++j)
    {
        const double in = Distance(points[j - 1], points[j]) * ratio1;
        const double out = Distance(points[j], points[j + 1]) * ratio2;
        // A corner stays as it is when less than one unit could be taken on either side, or when
        // its three points lie on one line.
        if (in < 1 || out < 1 || Cross(Sub(points[j], points[j - 1]), Sub(points[j + 1], points[j])) == 0)
            continue;
        const RealPt from = Along(points[j], points[j - 1], in), to = Along(points[j], points[j + 1], out);
        const RealPt corner{double(points[j].x), double(points[j].y)};
        // SampleCurve leaves out its first point, so the rounded start of the curve is put in
        // here.
        std::vector<Pt> curve{{i64(std::llround(from.x)), i64(std::llround(from.y))}};
        for (const Pt& q : SampleCurve(from, corner, to, section))
            if (!(curve.back() == q))
                curve.push_back(q);
        pieces[j] = curve;
        used[j - 1] = in;
    }
    const auto endCurve = [&](Pt end, Pt next, double room, std::int32_t vx, std::int32_t vy, bool atStart)
    {
        // Only half the free room is used. On a path of two points both end curves share one
        // segment, and this keeps them from crossing its middle.
        const double reach = room * 0.5;
        const double vLength = std::hypot(double(vx), double(vy));
        if ((vx == 0 && vy == 0) || reach < 1)
            return std::vector<Pt>{end};
        // The control point lies ahead of the start along its vector, but behind the end against
        // its vector, so the path leaves and arrives in the given directions. Only the direction
        // counts: vector (0, 3) with a reach of 7.5 moves the control point 7.5 units.
        const double sign = atStart ? 1.0 : -1.0;
        const RealPt control{double(end.x) + sign * double(vx) / vLength * reach,
                             double(end.y) + sign * double(vy) / vLength * reach};
        const RealPt join = Along(end, next, reach);
        const RealPt e{double(end.x), double(end.y)};
        std::vector<Pt> curve = SampleCurve(e, control, join, section);
        if (atStart)
        {
            curve.insert(curve.begin(), end);
            return curve;
        }
        // The end's curve was sampled from the end back to the join, so it is turned round, and
        // the end point that SampleCurve left out closes it.
        std::reverse(curve.begin(), curve.end());
        curve.push_back(end);
        return curve;
    };
    if (n >= 2)
    {
        // The first segment's room is what corner 1 left over: 20 long with 5 used leaves 15, so
        // the start curve reaches 7.5. used[0] is 0 if that corner was not curved.
        pieces[0] = endCurve(points[0], points[1], Distance(points[0], points[1]) - used[0], startX, startY, true);
        const double taken = n > 2 ? Distance(points[n - 2], points[n - 1]) * ratio2 : 0.0;
        pieces[n - 1] = endCurve(points[n - 1], points[n - 2], Distance(points[n - 2], points[n - 1]) - taken, endX,
                                 endY, false);
    }

    // Flatten; a segment that collides sends the pieces at both its ends back to corners.
    std::vector<Pt> flat;
    for (;;)
    {
        flat.clear();
        // owner[i] tells which piece flat[i] came from, so that a collision found in the flat list
        // can be traced to its curve.
        std::vector<std::size_t> owner;
        for (std::size_t j = 0; j < n; ++j)
            for (const Pt& q : pieces[j])
                if (flat.empty() || !(flat.back() == q))
                {
                    flat.push_back(q);
                    owner.push_back(j);
                }
        std::size_t bad = flat.size();
        // Finds the first point that is not free or whose segment to the next point is not free;
        // bad stays at flat.size() when all pass.
        for (std::size_t i = 0; i < flat.size() && bad == flat.size(); ++i)
            if (!m_mesh->freeIn(scene, flat[i]) || (i + 1 < flat.size() && !m_mesh->lineFreeIn(scene, flat[i], flat[i + 1])))
                bad = i;
        if (bad == flat.size())
            break;
        bool changed = false;
        // Both ends of the bad segment are turned back, as either curve may cause the hit. The
        // upper limit covers a bad last point, which has no successor.
        for (std::size_t k = bad; k <= std::min(bad + 1, flat.size() - 1); ++k)
            if (pieces[owner[k]] != corners[owner[k]])
            {
                pieces[owner[k]] = corners[owner[k]];
                changed = true;
            }
        // Each repeat needs a curve turned back into its corner, so the loop ends after at most n
        // repeats. When the pieces at the hit are already plain corners, the list is used as it
        // stands.
        if (!changed)
            break;
    }
    return m_mesh->newPath(flat);
}
