#include "platform/pathengine/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace pathgeom
{
double Distance(Pt a, Pt b)
{
    const double dx = double(a.x - b.x), dy = double(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

bool IsConvexClockwise(const std::vector<Pt>& polygon)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt a = polygon[i], b = polygon[(i + 1) % n], c = polygon[(i + 2) % n];
        if (a == b || Cross(Sub(b, a), Sub(c, b)) >= 0)
            return false;
    }
    // Every turn clockwise may still wind twice; the turning total must be one round.
    i64 area2 = 0;
    for (std::size_t i = 0; i < n; ++i)
        area2 += Cross(polygon[i], polygon[(i + 1) % n]);
    if (area2 >= 0)
        return false;
    int wraps = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt d0 = Sub(polygon[(i + 1) % n], polygon[i]);
        const Pt d1 = Sub(polygon[(i + 2) % n], polygon[(i + 1) % n]);
        // Count edges whose direction crosses "pointing along +x" going clockwise.
        if (d0.y >= 0 && d1.y < 0)
            ++wraps;
    }
    return wraps == 1;
}

std::vector<Pt> ClockwiseHull(std::vector<Pt> points)
{
    std::sort(points.begin(), points.end(),
              [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<Pt> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        while (k >= 2 && Cross(Sub(hull[k - 1], hull[k - 2]), Sub(points[i], hull[k - 2])) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && Cross(Sub(hull[k - 1], hull[k - 2]), Sub(points[i - 1], hull[k - 2])) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    hull.resize(k - 1);
    std::reverse(hull.begin(), hull.end()); // the chain above runs counter-clockwise
    return hull;
}

std::vector<Pt> Expand(const std::vector<Pt>& obstacle, Pt at, const std::vector<Pt>& agent)
{
    std::vector<Pt> sums;
    sums.reserve(obstacle.size() * agent.size());
    for (const Pt& o : obstacle)
        for (const Pt& s : agent)
            sums.push_back({o.x + at.x - s.x, o.y + at.y - s.y});
    return ClockwiseHull(std::move(sums));
}

bool StrictlyInside(const std::vector<Pt>& polygon, Pt p)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt a = polygon[i], b = polygon[i + 1 == n ? 0 : i + 1];
        if (Cross(Sub(b, a), Sub(p, a)) >= 0)
            return false;
    }
    return true;
}

namespace
{
// Whether an edge line of a leaves all of b on its outer side or on the line.
bool EdgeSeparates(const std::vector<Pt>& a, Pt atA, const std::vector<Pt>& b, Pt atB)
{
    const std::size_t n = a.size();
    const Pt shift = Sub(atB, atA);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt v = a[i], e = Sub(a[i + 1 == n ? 0 : i + 1], v);
        bool outside = true;
        for (const Pt& w : b)
            if (Cross(e, Sub({w.x + shift.x, w.y + shift.y}, v)) < 0)
            {
                outside = false;
                break;
            }
        if (outside)
            return true;
    }
    return false;
}
} // namespace

Box BoundsOf(const std::vector<Pt>& polygon)
{
    Box box{polygon.empty() ? Pt{} : polygon[0], polygon.empty() ? Pt{} : polygon[0]};
    for (const Pt& p : polygon)
    {
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
    }
    return box;
}

bool InteriorsMeet(const std::vector<Pt>& a, Pt atA, const std::vector<Pt>& b, Pt atB)
{
    // Every edge of the expansion runs along an edge of one of the two, so its sides are
    // these edge lines.
    if (a.size() < 3 || b.size() < 3)
        return false;
    return !EdgeSeparates(a, atA, b, atB) && !EdgeSeparates(b, atB, a, atA);
}

bool SegmentEnters(const std::vector<Pt>& polygon, Pt a, Pt b, Frac* entry, int* edge)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return false;
    // Along a + t (b - a) edge i gives c + t d, negative inside; the strict bounds on t
    // meet [0, 1] in an open interval or not at all.
    bool haveLow = false, haveHigh = false;
    Frac low, high;
    int lowEdge = -1;
    i64 nearestC = 0;
    int nearestEdge = 0;
    const Pt ab = Sub(b, a);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt v = polygon[i], e = Sub(polygon[i + 1 == n ? 0 : i + 1], v);
        const i64 c = Cross(e, Sub(a, v));
        const i64 d = Cross(e, ab);
        if (i == 0 || c > nearestC)
        {
            nearestC = c;
            nearestEdge = int(i);
        }
        if (d == 0)
        {
            if (c >= 0)
                return false;
        }
        else if (d < 0)
        {
            const Frac f{i128(c), i128(-d)};
            if (!haveLow || Less(low, f))
            {
                low = f;
                lowEdge = int(i);
                haveLow = true;
            }
        }
        else
        {
            const Frac f{i128(-c), i128(d)};
            if (!haveHigh || Less(f, high))
            {
                high = f;
                haveHigh = true;
            }
        }
    }
    const Frac zero{0, 1}, one{1, 1};
    if (haveLow && !Less(low, one))
        return false;
    if (haveHigh && !Less(zero, high))
        return false;
    if (haveLow && haveHigh && !Less(low, high))
        return false;
    if (entry)
        *entry = haveLow && Less(zero, low) ? low : zero;
    if (edge)
        *edge = haveLow ? lowEdge : nearestEdge;
    return true;
}

bool SegmentCrossesInterior(const std::vector<Pt>& polygon, Pt a, Pt b)
{
    const std::size_t n = polygon.size();
    if (n < 3)
        return false;
    // A convex interior misses a closed segment exactly when one of these lines has the
    // segment on one side (or on it) and the interior on the other.
    for (std::size_t i = 0; i < n; ++i)
    {
        const Pt v = polygon[i], e = Sub(polygon[i + 1 == n ? 0 : i + 1], v);
        if (Cross(e, Sub(a, v)) >= 0 && Cross(e, Sub(b, v)) >= 0)
            return false;
    }
    const Pt ab = Sub(b, a);
    if (ab.x == 0 && ab.y == 0)
        return true;
    bool left = true, right = true;
    for (const Pt& v : polygon)
    {
        const i64 side = Cross(ab, Sub(v, a));
        left = left && side >= 0;
        right = right && side <= 0;
    }
    return !(left || right);
}
} // namespace pathgeom
