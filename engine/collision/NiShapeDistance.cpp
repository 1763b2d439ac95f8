#include "engine/collision/NiShapeDistance.h"

#include <cmath>

#include "engine/collision/NiBoxShape.h"
#include "engine/collision/NiParallelogramShape.h"
#include "engine/collision/NiSegmentShape.h"
#include "engine/collision/NiTriangleShape.h"

namespace
{
// Below this an edge determinant counts as flat (or two directions as parallel to a plane).
constexpr float kFlat = 1e-5f;
// Two segments are parallel when their cross product's squared length is at most this.
constexpr float kParallelSegments = 1e-6f;

float Clamp01(float x)
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

// Class of a parameter scaled by det: 0 below the shape, 1 within (bounds included),
// 2 above. A non-finite value counts as outside.
int Classify(float scaled, float det)
{
    if (scaled < 0.0f)
        return 0;
    return scaled <= det ? 1 : 2;
}

// A squared distance over two parameters: a s^2 + 2b st + c t^2 + 2d s + 2e t + f.
struct Quadratic
{
    float a, b, c, d, e, f;

    // Rounding can leave the form slightly negative.
    float At(float s, float t) const
    {
        return std::fabs(s * (a * s + 2.0f * (b * t + d)) + t * (c * t + 2.0f * e) + f);
    }

    // The nearest point on the edge s = fixed (or t = fixed), the other parameter clamped.
    void OnEdgeS(float fixed, float& s, float& t) const
    {
        s = fixed;
        t = Clamp01(-(b * fixed + e) / c);
    }
    void OnEdgeT(float fixed, float& s, float& t) const
    {
        t = fixed;
        s = Clamp01(-(b * fixed + d) / a);
    }

    // The minimiser over the unit square, for det = |ac - b^2| > 0. In the corner region
    // beyond (1, 1) the edge t = 1 is taken when a + b + d > 0, or also when it is 0 and
    // topOnEqual is set.
    void SquareMinimum(float det, bool topOnEqual, float& s, float& t) const
    {
        const float scaledS = b * e - c * d;
        const float scaledT = b * d - a * e;
        auto edgeS0 = [&] { OnEdgeS(0.0f, s, t); };
        auto edgeS1 = [&] { OnEdgeS(1.0f, s, t); };
        auto edgeT0 = [&] { OnEdgeT(0.0f, s, t); };
        auto edgeT1 = [&] { OnEdgeT(1.0f, s, t); };
        switch (3 * Classify(scaledS, det) + Classify(scaledT, det))
        {
        case 0: // below, below
            d < 0.0f ? edgeT0() : edgeS0();
            break;
        case 1: // below, within
            edgeS0();
            break;
        case 2: // below, above
            b + d < 0.0f ? edgeT1() : edgeS0();
            break;
        case 3: // within, below
            edgeT0();
            break;
        case 4:
            s = scaledS / det;
            t = scaledT / det;
            break;
        case 5: // within, above
            edgeT1();
            break;
        case 6: // above, below
            a + d > 0.0f ? edgeT0() : edgeS1();
            break;
        case 7: // above, within
            edgeS1();
            break;
        default: // above, above
        {
            const float slope = a + b + d;
            slope > 0.0f || (topOnEqual && slope == 0.0f) ? edgeT1() : edgeS1();
            break;
        }
        }
    }
};

// The first candidate is taken; a later one only when strictly nearer.
struct Nearest
{
    bool set = false;
    float distance = 0.0f;

    bool Take(float candidate)
    {
        if (set && !(candidate < distance))
            return false;
        set = true;
        distance = candidate;
        return true;
    }
};

// The nearest of a series of candidates on a segment and a two-parameter shape.
struct NearestOnShape
{
    float& segmentT;
    float& s;
    float& t;
    Nearest nearest;

    bool Found() const { return nearest.set; }
    float Distance() const { return nearest.distance; }
    void Take(float distance, float l, float shapeS, float shapeT)
    {
        if (nearest.Take(distance))
        {
            segmentT = l;
            s = shapeS;
            t = shapeT;
        }
    }
    // The segment against the shape's edge (origin, along), on which the edge parameter q
    // gives the shape parameters (s0 + sQ q, t0 + tQ q).
    void TakeEdge(const NiSegmentShape& segment, const NiPoint3& origin, const NiPoint3& along, float s0,
                  float sQ, float t0, float tQ)
    {
        float l, q;
        const float distance = NiShapeDistance::SegmentSegment(segment, NiSegmentShape(origin, along), l, q);
        Take(distance, l, s0 + sQ * q, t0 + tQ * q);
    }
};

// Where a segment's line meets the plane corner + s edge0 + t edge1: the line parameter l
// and the plane's (s, t). False when the line runs parallel to the plane: within 1e-5 of
// it relative to the lengths, or (with absoluteToo) with |normal . direction| < 1e-5.
struct PlaneMeeting
{
    float l, s, t;

    bool Find(const NiSegmentShape& segment, const NiPoint3& corner, const NiPoint3& edge0,
              const NiPoint3& edge1, bool absoluteToo)
    {
        const NiPoint3& direction = segment.m_kDirection;
        const NiPoint3 normal = edge0.Cross(edge1);
        const float normalDir = normal.Dot(direction);
        const float absNormalDir = std::fabs(normalDir);
        if (!(absNormalDir > kFlat * std::sqrt(normal.SqrLength()) * std::sqrt(direction.SqrLength())) ||
            (absoluteToo && !(absNormalDir >= kFlat)))
            return false;
        const NiPoint3 diff = segment.m_kOrigin - corner;
        const float inverse = 1.0f / normalDir;
        s = diff.Dot(edge1.Cross(direction)) * inverse;
        t = diff.Dot(direction.Cross(edge0)) * inverse;
        l = -diff.Dot(normal) * inverse;
        return true;
    }
};

// The edge products of a box and their cofactors: (s, t, u) = cofactors * (edges . g) / det
// for g = point - corner.
struct BoxFrame
{
    float a00, a01, a02, a11, a12, a22;
    float c00, c01, c02, c11, c12, c22;
    float det;

    explicit BoxFrame(const NiBoxShape& box)
    {
        a00 = box.m_kEdge0.Dot(box.m_kEdge0);
        a01 = box.m_kEdge0.Dot(box.m_kEdge1);
        a02 = box.m_kEdge0.Dot(box.m_kEdge2);
        a11 = box.m_kEdge1.Dot(box.m_kEdge1);
        a12 = box.m_kEdge1.Dot(box.m_kEdge2);
        a22 = box.m_kEdge2.Dot(box.m_kEdge2);
        c00 = a11 * a22 - a12 * a12;
        c01 = a12 * a02 - a22 * a01;
        c02 = a12 * a01 - a11 * a02;
        c11 = a22 * a00 - a02 * a02;
        c12 = a02 * a01 - a12 * a00;
        c22 = a11 * a00 - a01 * a01;
        det = std::fabs(a00 * c00 + a01 * c01 + a02 * c02);
    }

    void ScaledParameters(const NiBoxShape& box, const NiPoint3& point, float& s, float& t, float& u) const
    {
        const NiPoint3 g = point - box.m_kCorner;
        const float b0 = box.m_kEdge0.Dot(g);
        const float b1 = box.m_kEdge1.Dot(g);
        const float b2 = box.m_kEdge2.Dot(g);
        s = c00 * b0 + c01 * b1 + c02 * b2;
        t = c01 * b0 + c11 * b1 + c12 * b2;
        u = c02 * b0 + c12 * b1 + c22 * b2;
    }
};
} // namespace

float NiShapeDistance::PointSegment(const NiPoint3& point, const NiSegmentShape& segment, float& t)
{
    NiPoint3 diff = point - segment.m_kOrigin;
    t = diff.Dot(segment.m_kDirection);
    if (t <= 0.0f)
    {
        t = 0.0f;
    }
    else
    {
        const float length2 = segment.m_kDirection.SqrLength();
        if (t >= length2)
        {
            t = 1.0f;
            diff -= segment.m_kDirection;
        }
        else
        {
            t /= length2;
            diff -= segment.m_kDirection * t;
        }
    }
    return diff.SqrLength();
}

float NiShapeDistance::PointParallelogram(const NiPoint3& point, const NiParallelogramShape& parallelogram,
                                          float& s, float& t)
{
    const NiPoint3& edge0 = parallelogram.m_kEdge0;
    const NiPoint3& edge1 = parallelogram.m_kEdge1;
    const NiPoint3 k = parallelogram.m_kCorner - point;
    const Quadratic q{edge0.Dot(edge0), edge0.Dot(edge1), edge1.Dot(edge1),
                      edge0.Dot(k),     edge1.Dot(k),     k.Dot(k)};
    const float det = std::fabs(q.a * q.c - q.b * q.b);
    if (det < kFlat)
    {
        // Too thin to tell from a segment: measure the longer edge.
        float distance;
        if (q.a >= q.c)
        {
            distance = PointSegment(point, NiSegmentShape(parallelogram.m_kCorner, edge0), s);
            t = 0.0f;
        }
        else
        {
            distance = PointSegment(point, NiSegmentShape(parallelogram.m_kCorner, edge1), t);
            s = 0.0f;
        }
        return distance;
    }
    q.SquareMinimum(det, false, s, t);
    return q.At(s, t);
}

float NiShapeDistance::PointBox(const NiPoint3& point, const NiBoxShape& box, float& s, float& t, float& u)
{
    const BoxFrame frame(box);
    if (frame.det < kFlat)
    {
        // Flat (or too small to tell from flat): measure the face the box collapses to.
        // The face spanned by edge1 and edge2 when they are not parallel; otherwise the
        // larger of the faces with edge0, so that a box flat along edge1 keeps edge2.
        const float face02 = std::fabs(frame.c11);
        const float face01 = std::fabs(frame.c22);
        if (std::fabs(frame.c00) > kFlat)
        {
            s = 0.0f;
            return PointParallelogram(point, NiParallelogramShape(box.m_kCorner, box.m_kEdge1, box.m_kEdge2),
                                      t, u);
        }
        if (face02 > face01 || (face02 == face01 && frame.a22 > frame.a11))
        {
            t = 0.0f;
            return PointParallelogram(point, NiParallelogramShape(box.m_kCorner, box.m_kEdge0, box.m_kEdge2),
                                      s, u);
        }
        u = 0.0f;
        return PointParallelogram(point, NiParallelogramShape(box.m_kCorner, box.m_kEdge0, box.m_kEdge1), s,
                                  t);
    }

    frame.ScaledParameters(box, point, s, t, u);
    const int region = 9 * Classify(s, frame.det) + 3 * Classify(t, frame.det) + Classify(u, frame.det);
    if (region == 13)
    {
        s /= frame.det;
        t /= frame.det;
        u /= frame.det;
        return 0.0f;
    }
    return ms_apfnRegion[region](point, box, s, t, u);
}

namespace
{
// Measures one face of a box; when it is strictly nearer than best, takes it and writes
// the face's two parameters.
bool TakeNearerFace(const NiPoint3& point, const NiPoint3& corner, const NiPoint3& edgeA,
                    const NiPoint3& edgeB, float& best, float& p, float& q)
{
    float faceP, faceQ;
    const float distance =
        NiShapeDistance::PointParallelogram(point, NiParallelogramShape(corner, edgeA, edgeB), faceP, faceQ);
    if (!(distance < best))
        return false;
    best = distance;
    p = faceP;
    q = faceQ;
    return true;
}
} // namespace

template <int S, int T, int U>
float NiShapeDistance::PointBoxRegion(const NiPoint3& point, const NiBoxShape& box, float& s, float& t,
                                      float& u)
{
    // Each parameter outside its range names the face the point lies beyond; the
    // nearest point is on one of those faces.
    float best = kLargest;
    if constexpr (S != 1)
    {
        if (TakeNearerFace(point, S == 0 ? box.m_kCorner : box.m_kCorner + box.m_kEdge0, box.m_kEdge1,
                           box.m_kEdge2, best, t, u))
            s = S == 0 ? 0.0f : 1.0f;
    }
    if constexpr (T != 1)
    {
        if (TakeNearerFace(point, T == 0 ? box.m_kCorner : box.m_kCorner + box.m_kEdge1, box.m_kEdge0,
                           box.m_kEdge2, best, s, u))
            t = T == 0 ? 0.0f : 1.0f;
    }
    if constexpr (U != 1)
    {
        if (TakeNearerFace(point, U == 0 ? box.m_kCorner : box.m_kCorner + box.m_kEdge2, box.m_kEdge0,
                           box.m_kEdge1, best, s, t))
            u = U == 0 ? 0.0f : 1.0f;
    }
    return best;
}

// Slot 9 class(s) + 3 class(t) + class(u); the point inside (slot 13) never gets here.
const NiShapeDistance::RegionFunction NiShapeDistance::ms_apfnRegion[27] = {
    &PointBoxRegion<0, 0, 0>, &PointBoxRegion<0, 0, 1>,
    &PointBoxRegion<0, 0, 2>, &PointBoxRegion<0, 1, 0>,
    &PointBoxRegion<0, 1, 1>, &PointBoxRegion<0, 1, 2>,
    &PointBoxRegion<0, 2, 0>, &PointBoxRegion<0, 2, 1>,
    &PointBoxRegion<0, 2, 2>, &PointBoxRegion<1, 0, 0>,
    &PointBoxRegion<1, 0, 1>, &PointBoxRegion<1, 0, 2>,
    &PointBoxRegion<1, 1, 0>, nullptr,
    &PointBoxRegion<1, 1, 2>, &PointBoxRegion<1, 2, 0>,
    &PointBoxRegion<1, 2, 1>, &PointBoxRegion<1, 2, 2>,
    &PointBoxRegion<2, 0, 0>, &PointBoxRegion<2, 0, 1>,
    &PointBoxRegion<2, 0, 2>, &PointBoxRegion<2, 1, 0>,
    &PointBoxRegion<2, 1, 1>, &PointBoxRegion<2, 1, 2>,
    &PointBoxRegion<2, 2, 0>, &PointBoxRegion<2, 2, 1>,
    &PointBoxRegion<2, 2, 2>,
};

float NiShapeDistance::SegmentSegment(const NiSegmentShape& a, const NiSegmentShape& b, float& s, float& t)
{
    const NiPoint3& dA = a.m_kDirection;
    const NiPoint3& dB = b.m_kDirection;
    const NiPoint3 k = a.m_kOrigin - b.m_kOrigin;
    const Quadratic q{dA.Dot(dA), -dA.Dot(dB), dB.Dot(dB), dA.Dot(k), -dB.Dot(k), k.Dot(k)};
    if (q.a == 0.0f)
    {
        // A point: the parallel rules below would measure only the second origin.
        s = 0.0f;
        return PointSegment(a.m_kOrigin, b, t);
    }
    if (dA.Cross(dB).SqrLength() > kParallelSegments)
    {
        q.SquareMinimum(std::fabs(q.a * q.c - q.b * q.b), true, s, t);
    }
    else if (q.b > 0.0f)
    {
        // Parallel, opposite directions.
        if (q.d >= 0.0f)
        {
            s = 0.0f;
            t = 0.0f;
        }
        else if (q.d < -q.a)
        {
            s = 1.0f;
            t = q.b <= -(q.d + q.a) ? 1.0f : -(q.d + q.a) / q.b;
        }
        else
        {
            s = -q.d / q.a;
            t = 0.0f;
        }
    }
    else
    {
        // Parallel, same direction.
        if (q.d <= -q.a)
        {
            s = 1.0f;
            t = 0.0f;
        }
        else if (q.d > 0.0f)
        {
            s = 0.0f;
            t = q.d >= -q.b ? 1.0f : -q.d / q.b;
        }
        else
        {
            s = -q.d / q.a;
            t = 0.0f;
        }
    }
    return q.At(s, t);
}

float NiShapeDistance::PointTriangle(const NiPoint3& point, const NiTriangleShape& triangle, float& s,
                                     float& t)
{
    const NiPoint3& edge0 = triangle.m_kEdge0;
    const NiPoint3& edge1 = triangle.m_kEdge1;
    const NiPoint3 k = triangle.m_kVertex - point;
    const Quadratic q{edge0.Dot(edge0), edge0.Dot(edge1), edge1.Dot(edge1),
                      edge0.Dot(k),     edge1.Dot(k),     k.Dot(k)};
    const float det = std::fabs(q.a * q.c - q.b * q.b);
    if (!(det > 0.0f))
    {
        // No area: the nearest of the three edges.
        Nearest best;
        float p;
        if (best.Take(PointSegment(point, NiSegmentShape(triangle.m_kVertex, edge0), p)))
        {
            s = p;
            t = 0.0f;
        }
        if (best.Take(PointSegment(point, NiSegmentShape(triangle.m_kVertex, edge1), p)))
        {
            s = 0.0f;
            t = p;
        }
        if (best.Take(PointSegment(point, NiSegmentShape(triangle.m_kVertex + edge0, edge1 - edge0), p)))
        {
            s = 1.0f - p;
            t = p;
        }
        return best.distance;
    }

    const float scaledS = q.b * q.e - q.c * q.d;
    const float scaledT = q.b * q.d - q.a * q.e;
    const float g = q.a - 2.0f * q.b + q.c;
    auto edgeS0 = [&] { q.OnEdgeS(0.0f, s, t); };
    auto edgeT0 = [&] { q.OnEdgeT(0.0f, s, t); };
    auto thirdEdgeByS = [&]
    {
        s = Clamp01(((q.c + q.e) - (q.b + q.d)) / g);
        t = 1.0f - s;
    };
    auto thirdEdgeByT = [&]
    {
        t = Clamp01(((q.a + q.d) - (q.b + q.e)) / g);
        s = 1.0f - t;
    };
    if (scaledS + scaledT <= det)
    {
        if (scaledS < 0.0f)
        {
            if (scaledT < 0.0f)
                q.d < 0.0f ? edgeT0() : edgeS0();
            else
                edgeS0();
        }
        else if (scaledT < 0.0f)
        {
            edgeT0();
        }
        else
        {
            s = scaledS / det;
            t = scaledT / det;
        }
    }
    else if (scaledS < 0.0f)
    {
        q.c + q.e > q.b + q.d ? thirdEdgeByS() : edgeS0();
    }
    else if (scaledT < 0.0f)
    {
        q.a + q.d > q.b + q.e ? thirdEdgeByT() : edgeT0();
    }
    else
    {
        thirdEdgeByS();
    }
    return q.At(s, t);
}

float NiShapeDistance::SegmentTriangle(const NiSegmentShape& segment, const NiTriangleShape& triangle,
                                       float& segmentT, float& s, float& t)
{
    const NiPoint3& edge0 = triangle.m_kEdge0;
    const NiPoint3& edge1 = triangle.m_kEdge1;
    const NiPoint3& vertex = triangle.m_kVertex;
    NearestOnShape best{segmentT, s, t, {}};
    auto edgeA = [&] { best.TakeEdge(segment, vertex, edge0, 0.0f, 1.0f, 0.0f, 0.0f); };
    auto edgeB = [&] { best.TakeEdge(segment, vertex, edge1, 0.0f, 0.0f, 0.0f, 1.0f); };
    auto edgeC = [&] { best.TakeEdge(segment, vertex + edge0, edge1 - edge0, 1.0f, -1.0f, 0.0f, 1.0f); };
    auto endPoint = [&](float at)
    {
        float p, q;
        const float distance = PointTriangle(segment.PointAt(at), triangle, p, q);
        best.Take(distance, at, p, q);
    };

    PlaneMeeting line;
    if (line.Find(segment, vertex, edge0, edge1, false))
    {
        const float lineS = line.s, lineT = line.t, lineL = line.l;
        if (lineS >= 0.0f && lineT >= 0.0f && lineS + lineT <= 1.0f && lineL >= 0.0f && lineL <= 1.0f)
        {
            segmentT = lineL;
            s = lineS;
            t = lineT;
            return 0.0f;
        }
        // The edges that face the meeting point, then the end nearer the plane.
        if (lineS < 0.0f)
        {
            edgeB();
            if (lineT < 0.0f)
                edgeA();
            else if (lineS + lineT > 1.0f)
                edgeC();
        }
        else if (lineT < 0.0f)
        {
            edgeA();
            if (lineS + lineT > 1.0f)
                edgeC();
        }
        else if (lineS + lineT > 1.0f)
        {
            edgeC();
        }
        if (lineL < 0.0f)
            endPoint(0.0f);
        else if (lineL > 1.0f)
            endPoint(1.0f);
        if (best.Found())
            return best.Distance();
    }
    // Parallel to the plane (or non-finite input): every edge and both ends.
    edgeA();
    edgeB();
    edgeC();
    endPoint(0.0f);
    endPoint(1.0f);
    return best.Distance();
}

float NiShapeDistance::SegmentParallelogram(const NiSegmentShape& segment,
                                            const NiParallelogramShape& parallelogram, float& segmentT,
                                            float& s, float& t)
{
    const NiPoint3& corner = parallelogram.m_kCorner;
    const NiPoint3& edge0 = parallelogram.m_kEdge0;
    const NiPoint3& edge1 = parallelogram.m_kEdge1;
    NearestOnShape best{segmentT, s, t, {}};
    // The edges at a fixed s (run along by t) and at a fixed t (run along by s).
    auto edgeAtS = [&](float fixed)
    { best.TakeEdge(segment, fixed == 0.0f ? corner : corner + edge0, edge1, fixed, 0.0f, 0.0f, 1.0f); };
    auto edgeAtT = [&](float fixed)
    { best.TakeEdge(segment, fixed == 0.0f ? corner : corner + edge1, edge0, 0.0f, 1.0f, fixed, 0.0f); };
    auto endPoint = [&](float at)
    {
        float p, q;
        const float distance = PointParallelogram(segment.PointAt(at), parallelogram, p, q);
        best.Take(distance, at, p, q);
    };

    PlaneMeeting line;
    if (line.Find(segment, corner, edge0, edge1, true))
    {
        const float lineS = line.s, lineT = line.t, lineL = line.l;
        const bool insideS = lineS >= 0.0f && lineS <= 1.0f;
        const bool insideT = lineT >= 0.0f && lineT <= 1.0f;
        if (insideS && insideT && lineL >= 0.0f && lineL <= 1.0f)
        {
            segmentT = lineL;
            s = lineS;
            t = lineT;
            return (segment.PointAt(lineL) - (corner + edge0 * lineS + edge1 * lineT)).SqrLength();
        }
        if (lineS < 0.0f)
            edgeAtS(0.0f);
        else if (lineS > 1.0f)
            edgeAtS(1.0f);
        if (lineT < 0.0f)
            edgeAtT(0.0f);
        else if (lineT > 1.0f)
            edgeAtT(1.0f);
        if (lineL < 0.0f)
            endPoint(0.0f);
        else if (lineL > 1.0f)
            endPoint(1.0f);
        if (best.Found())
            return best.Distance();
    }
    // Parallel to the plane (or non-finite input): every edge and both ends.
    edgeAtT(0.0f);
    edgeAtS(0.0f);
    edgeAtT(1.0f);
    edgeAtS(1.0f);
    endPoint(0.0f);
    endPoint(1.0f);
    return best.Distance();
}

float NiShapeDistance::SegmentBox(const NiSegmentShape& segment, const NiBoxShape& box, float& segmentT,
                                  float& s, float& t, float& u)
{
    // Written before any face: with non-finite input no face is ever taken.
    segmentT = s = t = u = 0.0f;
    const NiPoint3& corner = box.m_kCorner;
    const NiPoint3 opposite = corner + box.m_kEdge0 + box.m_kEdge1 + box.m_kEdge2;
    float best = kLargest;
    float l, p, q;
    // Measures one face; true when it touches the segment.
    auto face = [&](const NiPoint3& origin, const NiPoint3& edgeA, const NiPoint3& edgeB, auto&& take)
    {
        const float distance =
            SegmentParallelogram(segment, NiParallelogramShape(origin, edgeA, edgeB), l, p, q);
        if (distance < best)
        {
            best = distance;
            segmentT = l;
            take();
        }
        return best == 0.0f;
    };
    const NiPoint3& e0 = box.m_kEdge0;
    const NiPoint3& e1 = box.m_kEdge1;
    const NiPoint3& e2 = box.m_kEdge2;
    if (face(corner, e0, e1,
             [&]
             {
                 s = p;
                 t = q;
                 u = 0.0f;
             }) ||
        face(corner, e0, e2,
             [&]
             {
                 s = p;
                 t = 0.0f;
                 u = q;
             }) ||
        face(corner, e1, e2,
             [&]
             {
                 s = 0.0f;
                 t = p;
                 u = q;
             }) ||
        face(opposite, -e0, -e1,
             [&]
             {
                 s = 1.0f - p;
                 t = 1.0f - q;
                 u = 1.0f;
             }) ||
        face(opposite, -e0, -e2,
             [&]
             {
                 s = 1.0f - p;
                 t = 1.0f;
                 u = 1.0f - q;
             }) ||
        face(opposite, -e1, -e2,
             [&]
             {
                 s = 1.0f;
                 t = 1.0f - p;
                 u = 1.0f - q;
             }))
        return 0.0f;

    // No face touches: the segment is either wholly outside or wholly inside a solid box.
    const BoxFrame frame(box);
    if (frame.det != 0.0f)
    {
        float scaledS, scaledT, scaledU;
        frame.ScaledParameters(box, segment.PointAt(segmentT), scaledS, scaledT, scaledU);
        if (Classify(scaledS, frame.det) == 1 && Classify(scaledT, frame.det) == 1 &&
            Classify(scaledU, frame.det) == 1)
            return 0.0f;
    }
    return best;
}

float NiShapeDistance::TriangleParallelogram(const NiTriangleShape& triangle,
                                             const NiParallelogramShape& parallelogram, float& triangleS,
                                             float& triangleT, float& parallelogramS, float& parallelogramT)
{
    Nearest best;
    float l, p, q;
    // The triangle's edges against the parallelogram.
    auto triangleEdge =
        [&](const NiPoint3& origin, const NiPoint3& direction, float s0, float sL, float t0, float tL)
    {
        if (best.Take(SegmentParallelogram(NiSegmentShape(origin, direction), parallelogram, l, p, q)))
        {
            triangleS = s0 + sL * l;
            triangleT = t0 + tL * l;
            parallelogramS = p;
            parallelogramT = q;
        }
    };
    // The parallelogram's edges against the triangle.
    auto parallelogramEdge =
        [&](const NiPoint3& origin, const NiPoint3& direction, float s0, float sL, float t0, float tL)
    {
        if (best.Take(SegmentTriangle(NiSegmentShape(origin, direction), triangle, l, p, q)))
        {
            parallelogramS = s0 + sL * l;
            parallelogramT = t0 + tL * l;
            triangleS = p;
            triangleT = q;
        }
    };
    const NiPoint3& vertex = triangle.m_kVertex;
    const NiPoint3& corner = parallelogram.m_kCorner;
    triangleEdge(vertex, triangle.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    triangleEdge(vertex, triangle.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    triangleEdge(vertex + triangle.m_kEdge0, triangle.m_kEdge1 - triangle.m_kEdge0, 1.0f, -1.0f, 0.0f, 1.0f);
    parallelogramEdge(corner, parallelogram.m_kEdge0, 0.0f, 1.0f, 0.0f, 0.0f);
    parallelogramEdge(corner, parallelogram.m_kEdge1, 0.0f, 0.0f, 0.0f, 1.0f);
    parallelogramEdge(corner + parallelogram.m_kEdge1, parallelogram.m_kEdge0, 0.0f, 1.0f, 1.0f, 0.0f);
    parallelogramEdge(corner + parallelogram.m_kEdge0, parallelogram.m_kEdge1, 1.0f, 0.0f, 0.0f, 1.0f);
    return best.distance;
}
