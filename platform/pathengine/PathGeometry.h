#pragma once
// Exact plane geometry of the library: integer points, convex hulls, obstacle expansions
// and the strict tests against them. Coordinates stay within a few times 2^24, so cross
// products fit 64 bits and products of two of them 128 bits.
#include <cstdint>
#include <vector>

namespace pathgeom
{
using i64 = std::int64_t;
using i128 = __int128;

constexpr i64 kCoordinateLimit = i64(1) << 24;

struct Pt
{
    i64 x = 0;
    i64 y = 0;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
};

inline i64 Cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
inline Pt Sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline int Sign(i64 v) { return (v > 0) - (v < 0); }
double Distance(Pt a, Pt b);
inline bool InRange(i64 v) { return v >= -kCoordinateLimit && v <= kCoordinateLimit; }

// A fraction n / d with d > 0.
struct Frac
{
    i128 n = 0;
    i128 d = 1;
};
inline bool Less(const Frac& a, const Frac& b) { return a.n * b.d < b.n * a.d; }
inline double ToDouble(const Frac& f) { return double(f.n) / double(f.d); }

// Convex, clockwise, at least three vertices, none repeated, no three consecutive collinear.
bool IsConvexClockwise(const std::vector<Pt>& polygon);

// The clockwise convex hull, collinear points dropped.
std::vector<Pt> ClockwiseHull(std::vector<Pt> points);

// Where an agent of shape `agent` collides with `obstacle` (a polygon or a segment) placed
// at `at`: obstacle + at + (-agent).
std::vector<Pt> Expand(const std::vector<Pt>& obstacle, Pt at, const std::vector<Pt>& agent);

// Strictly inside a clockwise convex polygon; its edges are free.
bool StrictlyInside(const std::vector<Pt>& polygon, Pt p);

// A polygon's bounding box.
struct Box
{
    Pt low, high;
};
Box BoundsOf(const std::vector<Pt>& polygon);
// Whether a box meets the bounds {x0, y0, x1, y1}, edges included.
inline bool BoxMeets(const Box& box, const i64* bounds)
{
    return !(box.high.x < bounds[0] || box.low.x > bounds[2] || box.high.y < bounds[1] || box.low.y > bounds[3]);
}
// Whether the interiors of two boxes, placed at atA and atB, meet; where they do not, no
// interiors of what they bound do.
inline bool InteriorsMeet(const Box& a, Pt atA, const Box& b, Pt atB)
{
    return a.low.x + atA.x < b.high.x + atB.x && b.low.x + atB.x < a.high.x + atA.x &&
           a.low.y + atA.y < b.high.y + atB.y && b.low.y + atB.y < a.high.y + atA.y;
}

// Whether the interiors of two clockwise convex polygons, placed at atA and atB, meet: the
// same answer as StrictlyInside(Expand(b, atB, a), atA), with no hull made.
bool InteriorsMeet(const std::vector<Pt>& a, Pt atA, const std::vector<Pt>& b, Pt atB);

// Whether the segment a-b passes through the polygon's interior; when it does, the
// parameter on a-b where it enters (0 when a is inside) and the edge entered.
bool SegmentEnters(const std::vector<Pt>& polygon, Pt a, Pt b, Frac* entry, int* edge);

// SegmentEnters without the entry, by 64-bit separating lines alone: the polygon's edges
// and the segment's own line (the sight test of the path search).
bool SegmentCrossesInterior(const std::vector<Pt>& polygon, Pt a, Pt b);

// Inside or on a triangle of either orientation. Inline: every point lookup of a mesh
// tests a few faces with it.
inline bool InTriangle(Pt a, Pt b, Pt c, Pt p)
{
    const i64 d0 = Cross(Sub(b, a), Sub(p, a));
    const i64 d1 = Cross(Sub(c, b), Sub(p, b));
    const i64 d2 = Cross(Sub(a, c), Sub(p, c));
    const bool hasNeg = d0 < 0 || d1 < 0 || d2 < 0;
    const bool hasPos = d0 > 0 || d1 > 0 || d2 > 0;
    return !(hasNeg && hasPos);
}
} // namespace pathgeom
