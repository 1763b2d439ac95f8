/*
 * Checks the NiShapeDistance measures in two ways: against a brute-force minimum on random shapes,
 * and against fixed tables of touching, degenerate and non-finite input. In the random half,
 * Shapes draws a case, a lambda calls one measure and gives the same distance function to
 * SampledMinimum, and RunProperty judges the resulting Outcome. Distances are squared throughout.
 * The tables pin what the random half leaves open, such as which of several equally near points is
 * reported and how shapes without area or volume are measured. A measure returns its distance and
 * writes its parameters through reference arguments, so the tests must read those after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/collision/NiBoxShape.h"
#include "engine/collision/NiParallelogramShape.h"
#include "engine/collision/NiSegmentShape.h"
#include "engine/collision/NiShapeDistance.h"
#include "engine/collision/NiTriangleShape.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"

namespace
{
// Shapes lie within a few units of the origin; distances are compared to 1e-4 of that.
constexpr float kScale = 4.0f;
// An absolute 4e-4 on squared distances. At a distance of 2 that allows an error of about 1e-4 in
// the length itself, since the square changes by 2 * 2 * 1e-4.
constexpr float kTolerance = 1e-4f * kScale;
// Lets a parameter miss 0 or 1 by rounding in the property runs; the tables compare with
// tolerances of their own.
constexpr float kParameterSlack = 1e-5f;
// The sanitizer build runs unoptimised; fewer cases keep each test within seconds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCases = 500;
#else
// The four-parameter measures dominate the run time: 7^4 = 2401 samples per round over 16 rounds
// is 38416 evaluations a case, or about 77 million for 2000 cases.
constexpr int kCases = 2000;
#endif

// The At overloads turn parameters back into a point without using the measures under test. They
// do not clamp, so parameters outside the shape give a point outside it; the range is checked
// separately.
NiPoint3 At(const NiParallelogramShape& p, float s, float t)
{
    return p.m_kCorner + p.m_kEdge0 * s + p.m_kEdge1 * t;
}
NiPoint3 At(const NiTriangleShape& p, float s, float t)
{
    return p.m_kVertex + p.m_kEdge0 * s + p.m_kEdge1 * t;
}
NiPoint3 At(const NiBoxShape& b, float s, float t, float u)
{
    return b.m_kCorner + b.m_kEdge0 * s + b.m_kEdge1 * t + b.m_kEdge2 * u;
}
// The unit square onto the triangle's parameters, edges included.
void TriangleParameters(float x, float y, float& s, float& t)
{
    // Any (x, y) in the unit square gives s + t <= 1, so the sampler needs no rejection: x = 0.25,
    // y = 0.5 gives s = 0.25, t = 0.375. y = 1 runs along the edge s + t = 1, and x = 1 collapses
    // to the vertex s = 1, t = 0.
    s = x;
    t = (1.0f - x) * y;
}

// Dense sampling of f over the unit cube of N parameters: a grid, then finer grids around
// the best sample. Never below the true minimum.
template <int N, class Function> float SampledMinimum(const Function& f)
{
    // Fewer steps per axis as N grows keep a round affordable: 65, 625, 1331 and 2401 samples for
    // N = 1 to 4. The count must stay above 3, or half would not shrink in the loop below and the
    // search would not end.
    constexpr int kSteps = N == 1 ? 64 : (N == 2 ? 24 : (N == 3 ? 10 : 6));
    float center[N], best[N], x[N];
    for (int i = 0; i < N; ++i)
        center[i] = best[i] = 0.5f;
    float bestValue = std::numeric_limits<float>::infinity();
    // One grid step is 2 * half / kSteps, so the next half-width of 3 * half / kSteps is one and a
    // half steps. The finer grid therefore still covers the neighbours of the best sample. For N =
    // 4 the half-widths go 0.5, 0.25, 0.125 and so on.
    for (float half = 0.5f; half > 1e-5f; half *= 3.0f / kSteps)
    {
        int index[N] = {};
        for (;;)
        {
            // Clamping keeps samples inside the shapes, which is why the result cannot undercut
            // the true minimum beyond rounding. It also lands samples exactly on 0 and 1, where
            // the nearest point of a bounded shape often lies.
            for (int i = 0; i < N; ++i)
                x[i] = std::fmin(1.0f, std::fmax(0.0f, center[i] - half + 2.0f * half * index[i] / kSteps));
            const float value = f(x);
            // A strict comparison keeps the first of equal samples, and a NaN value is never taken
            // as the best.
            if (value < bestValue)
            {
                bestValue = value;
                for (int i = 0; i < N; ++i)
                    best[i] = x[i];
            }
            int i = 0;
            // Counts through the grid like an odometer: an axis that passes kSteps returns to 0
            // and carries into the next one. When the last axis wraps too, i reaches N and the
            // round is complete.
            while (i < N && ++index[i] > kSteps)
                index[i++] = 0;
            if (i == N)
                break;
        }
        // The centre moves only after a full round; moving it earlier would shift the grid while
        // it is being walked.
        for (int i = 0; i < N; ++i)
            center[i] = best[i];
    }
    return bestValue;
}

// Draws random shapes that stay clear of the degenerate cases, which the tables cover. Every draw
// advances the one generator, so adding, removing or reordering draws in a test changes all its
// later cases.
class Shapes
{
public:
    explicit Shapes(unsigned seed) : m_random(seed) {}

    float Uniform(float low, float high)
    {
        // The distribution is rebuilt for each call, so m_random is the only state carried between
        // draws. The standard does not fix the distribution's algorithm, so a seed repeats its
        // cases for one standard library but not necessarily on another.
        return std::uniform_real_distribution<float>(low, high)(m_random);
    }
    // The default range reaches past the 1.0 and 1.5 used for the corners and origins of shapes,
    // so query points fall on many sides of a shape.
    NiPoint3 Point(float range = 2.5f)
    {
        return NiPoint3(Uniform(-range, range), Uniform(-range, range), Uniform(-range, range));
    }
    // A direction 0.5 to 2 long.
    NiPoint3 Edge()
    {
        for (;;)
        {
            // Points from the cube are kept only within the unit ball, since scaling all of them
            // would favour directions towards the cube's corners. Those shorter than 0.1 are
            // dropped too, so the division below stays well conditioned.
            NiPoint3 d = Point(1.0f);
            const float length = d.Length();
            if (length > 0.1f && length <= 1.0f)
                return d * (Uniform(0.5f, 2.0f) / length);
        }
    }
    // Two edges at least 6 degrees apart.
    void Edges(NiPoint3& a, NiPoint3& b)
    {
        // The cross product's length over the product of the lengths is the sine of the angle, so
        // the test does not depend on edge length. It turns away nearly opposite edges as well as
        // nearly equal ones.
        do
        {
            a = Edge();
            b = Edge();
        } while (a.Cross(b).Length() < 0.1f * a.Length() * b.Length());
    }
    NiSegmentShape Segment() { return NiSegmentShape(Point(1.5f), Edge()); }
    NiTriangleShape Triangle()
    {
        NiTriangleShape t;
        t.m_kVertex = Point(1.0f);
        Edges(t.m_kEdge0, t.m_kEdge1);
        return t;
    }
    NiParallelogramShape Parallelogram()
    {
        NiParallelogramShape p;
        p.m_kCorner = Point(1.0f);
        Edges(p.m_kEdge0, p.m_kEdge1);
        return p;
    }
    NiBoxShape Box()
    {
        NiBoxShape b;
        b.m_kCorner = Point(1.0f);
        // The triple product is compared with the volume of a rectangular box of the same edge
        // lengths, which rejects a third edge lying close to the plane of the first two. With
        // edges of at least 0.5 the accepted volume is at least 0.1 * 0.125 = 0.0125. All three
        // edges are redrawn on a miss.
        do
        {
            Edges(b.m_kEdge0, b.m_kEdge1);
            b.m_kEdge2 = Edge();
        } while (std::fabs(b.m_kEdge0.Cross(b.m_kEdge1).Dot(b.m_kEdge2)) <
                 0.1f * b.m_kEdge0.Length() * b.m_kEdge1.Length() * b.m_kEdge2.Length());
        return b;
    }

private:
    std::mt19937 m_random;
};

// Comparisons with NaN are false, so a NaN parameter counts as outside.
bool InUnit(float p)
{
    return p >= -kParameterSlack && p <= 1.0f + kParameterSlack;
}
// The bound on the sum is what separates the triangle from the parallelogram on the same edges: s
// = t = 0.75 passes both InUnit checks but lies beyond the long edge.
bool InTriangle(float s, float t)
{
    return InUnit(s) && InUnit(t) && s + t <= 1.0f + kParameterSlack;
}

// What one case of a property run found: the measure's result, whether its parameters
// lie in their shapes, the squared distance between the points they give, and the
// sampled minimum.
struct Outcome
{
    float result;
    bool parametersInShapes;
    // Ties the returned distance to the returned parameters; a measure that gets one right and the
    // other wrong is caught here.
    float between;
    // An upper bound on the true minimum, so a result below it is acceptable and one clearly above
    // it is not.
    float sampled;
};

// Runs kCases seeded cases and reports the first few that miss the sampled minimum.
template <class MeasureCase> void RunProperty(const char* name, unsigned seed, const MeasureCase& measureCase)
{
    Shapes shapes(seed);
    int failures = 0;
    for (int i = 0; i < kCases; ++i)
    {
        const Outcome o = measureCase(shapes, i);
        // The conditions bound the result from both sides. It may not exceed the sampled minimum,
        // and it must match the distance between two points of the shapes, which cannot be less
        // than the true minimum. They are phrased as what must hold, so a NaN result fails.
        const bool ok = o.parametersInShapes && std::fabs(o.result - o.between) <= kTolerance &&
                        o.result <= o.sampled + kTolerance && o.result >= 0.0f;
        // The short circuit counts failing cases only. The first five are printed in full, and the
        // check after the loop gives the total.
        if (!ok && ++failures <= 5)
            ADD_FAILURE() << name << " case " << i << ": result " << o.result << ", parameters in shapes "
                          << o.parametersInShapes << ", between their points " << o.between
                          << ", sampled minimum " << o.sampled;
    }
    EXPECT_EQ(0, failures) << name << ": cases off the sampled minimum";
}
} // namespace

// --- Properties: the measures find the minimum that dense sampling approaches --------------

TEST(NiShapeDistancePropertyTest, PointSegment)
{
    RunProperty("PointSegment", 101,
                [](Shapes& shapes, int)
                {
                    const NiPoint3 point = shapes.Point();
                    const NiSegmentShape segment = shapes.Segment();
                    // Starts outside the valid range, so a measure that leaves its parameter
                    // unwritten fails InUnit. The other tests prepare their parameters the same
                    // way.
                    float t = -1.0f;
                    // The braces matter: a braced list is evaluated left to right, so the measure
                    // writes t before InUnit and PointAt read it. Constructor arguments in
                    // parentheses would have no such guarantee. The other property tests depend on
                    // this order too.
                    return Outcome{
                        NiShapeDistance::PointSegment(point, segment, t), InUnit(t),
                        (point - segment.PointAt(t)).SqrLength(),
                        SampledMinimum<1>([&](const float* x)
                                          { return (point - segment.PointAt(x[0])).SqrLength(); })};
                });
}

TEST(NiShapeDistancePropertyTest, PointParallelogram)
{
    RunProperty("PointParallelogram", 102,
                [](Shapes& shapes, int)
                {
                    const NiPoint3 point = shapes.Point();
                    const NiParallelogramShape shape = shapes.Parallelogram();
                    float s = -1.0f, t = -1.0f;
                    return Outcome{
                        NiShapeDistance::PointParallelogram(point, shape, s, t), InUnit(s) && InUnit(t),
                        (point - At(shape, s, t)).SqrLength(),
                        SampledMinimum<2>([&](const float* x)
                                          { return (point - At(shape, x[0], x[1])).SqrLength(); })};
                });
}

TEST(NiShapeDistancePropertyTest, PointBox)
{
    RunProperty("PointBox", 103,
                [](Shapes& shapes, int)
                {
                    const NiPoint3 point = shapes.Point();
                    const NiBoxShape box = shapes.Box();
                    float s = -1.0f, t = -1.0f, u = -1.0f;
                    return Outcome{
                        NiShapeDistance::PointBox(point, box, s, t, u), InUnit(s) && InUnit(t) && InUnit(u),
                        (point - At(box, s, t, u)).SqrLength(),
                        SampledMinimum<3>([&](const float* x)
                                          { return (point - At(box, x[0], x[1], x[2])).SqrLength(); })};
                });
}

TEST(NiShapeDistancePropertyTest, SegmentSegment)
{
    RunProperty("SegmentSegment", 104,
                [](Shapes& shapes, int i)
                {
                    const NiSegmentShape a = shapes.Segment();
                    NiSegmentShape b = shapes.Segment();
                    // Every fourth case is made parallel: i = 0, 8, 16 point the same way at 0.7
                    // of the length, and i = 4, 12, 20 the opposite way at 1.3. Overlapping
                    // parallel segments have many nearest pairs, so the check compares distances
                    // and leaves the choice of pair open.
                    if (i % 4 == 0)
                        b.m_kDirection = a.m_kDirection * (i % 8 == 0 ? 0.7f : -1.3f); // parallel pairs
                    float s = -1.0f, t = -1.0f;
                    return Outcome{
                        NiShapeDistance::SegmentSegment(a, b, s, t), InUnit(s) && InUnit(t),
                        (a.PointAt(s) - b.PointAt(t)).SqrLength(),
                        SampledMinimum<2>([&](const float* x)
                                          { return (a.PointAt(x[0]) - b.PointAt(x[1])).SqrLength(); })};
                });
}

TEST(NiShapeDistancePropertyTest, PointTriangle)
{
    RunProperty("PointTriangle", 105,
                [](Shapes& shapes, int)
                {
                    const NiPoint3 point = shapes.Point();
                    const NiTriangleShape triangle = shapes.Triangle();
                    float s = -1.0f, t = -1.0f;
                    return Outcome{NiShapeDistance::PointTriangle(point, triangle, s, t), InTriangle(s, t),
                                   (point - At(triangle, s, t)).SqrLength(),
                                   SampledMinimum<2>(
                                       [&](const float* x)
                                       {
                                           float ps, pt;
                                           // The sampler works on the unit square, so its
                                           // coordinates are mapped into the triangle first; used
                                           // directly they would also sample the half beyond the
                                           // long edge and could find too small a distance.
                                           TriangleParameters(x[0], x[1], ps, pt);
                                           return (point - At(triangle, ps, pt)).SqrLength();
                                       })};
                });
}

TEST(NiShapeDistancePropertyTest, SegmentTriangle)
{
    RunProperty("SegmentTriangle", 106,
                [](Shapes& shapes, int)
                {
                    const NiSegmentShape segment = shapes.Segment();
                    const NiTriangleShape triangle = shapes.Triangle();
                    float l = -1.0f, s = -1.0f, t = -1.0f;
                    return Outcome{NiShapeDistance::SegmentTriangle(segment, triangle, l, s, t),
                                   InUnit(l) && InTriangle(s, t),
                                   (segment.PointAt(l) - At(triangle, s, t)).SqrLength(),
                                   SampledMinimum<3>(
                                       [&](const float* x)
                                       {
                                           float ps, pt;
                                           // x[0] runs along the segment and only x[1] and x[2]
                                           // pass through the triangle mapping.
                                           TriangleParameters(x[1], x[2], ps, pt);
                                           return (segment.PointAt(x[0]) - At(triangle, ps, pt)).SqrLength();
                                       })};
                });
}

TEST(NiShapeDistancePropertyTest, SegmentParallelogram)
{
    RunProperty(
        "SegmentParallelogram", 107,
        [](Shapes& shapes, int)
        {
            const NiSegmentShape segment = shapes.Segment();
            const NiParallelogramShape shape = shapes.Parallelogram();
            float l = -1.0f, s = -1.0f, t = -1.0f;
            return Outcome{
                NiShapeDistance::SegmentParallelogram(segment, shape, l, s, t),
                InUnit(l) && InUnit(s) && InUnit(t), (segment.PointAt(l) - At(shape, s, t)).SqrLength(),
                SampledMinimum<3>([&](const float* x)
                                  { return (segment.PointAt(x[0]) - At(shape, x[1], x[2])).SqrLength(); })};
        });
}

TEST(NiShapeDistancePropertyTest, SegmentBox)
{
    RunProperty("SegmentBox", 108,
                [](Shapes& shapes, int)
                {
                    const NiSegmentShape segment = shapes.Segment();
                    const NiBoxShape box = shapes.Box();
                    float l = -1.0f, s = -1.0f, t = -1.0f, u = -1.0f;
                    // Called before the Outcome is built because between depends on whether the
                    // result is 0.
                    const float result = NiShapeDistance::SegmentBox(segment, box, l, s, t, u);
                    float between = (segment.PointAt(l) - At(box, s, t, u)).SqrLength();
                    if (result == 0.0f)
                    {
                        // A segment inside the box keeps the nearest face's parameters: its own point
                        // must then lie in the box.
                        NiRotMatrix edges;
                        edges.SetColumns(box.m_kEdge0, box.m_kEdge1, box.m_kEdge2);
                        // With the edges as columns, the inverse turns an offset from the corner
                        // into box parameters. For edges of 2 along the axes, the offset (0.5, 1,
                        // 1) becomes (0.25, 0.5, 0.5). If any parameter is out of range, between
                        // keeps the distance to the face point, so a wrongly reported 0 still
                        // fails.
                        const NiPoint3 inBox = edges.Inverse() * (segment.PointAt(l) - box.m_kCorner);
                        if (InUnit(inBox.x) && InUnit(inBox.y) && InUnit(inBox.z))
                            between = 0.0f;
                    }
                    return Outcome{
                        result, InUnit(l) && InUnit(s) && InUnit(t) && InUnit(u), between,
                        SampledMinimum<4>(
                            [&](const float* x)
                            { return (segment.PointAt(x[0]) - At(box, x[1], x[2], x[3])).SqrLength(); })};
                });
}

TEST(NiShapeDistancePropertyTest, TriangleParallelogram)
{
    RunProperty("TriangleParallelogram", 109,
                [](Shapes& shapes, int)
                {
                    const NiTriangleShape triangle = shapes.Triangle();
                    const NiParallelogramShape shape = shapes.Parallelogram();
                    float ts = -1.0f, tt = -1.0f, ps = -1.0f, pt = -1.0f;
                    return Outcome{NiShapeDistance::TriangleParallelogram(triangle, shape, ts, tt, ps, pt),
                                   InTriangle(ts, tt) && InUnit(ps) && InUnit(pt),
                                   (At(triangle, ts, tt) - At(shape, ps, pt)).SqrLength(),
                                   SampledMinimum<4>(
                                       [&](const float* x)
                                       {
                                           float s, t;
                                           // The first two sample coordinates belong to the
                                           // triangle and need the mapping; the last two are the
                                           // parallelogram's parameters as they stand.
                                           TriangleParameters(x[0], x[1], s, t);
                                           return (At(triangle, s, t) - At(shape, x[2], x[3])).SqrLength();
                                       })};
                });
}

// --- The edge cases, as tables --------------------------------------------------------------

namespace
{
struct BoxCase
{
    const char* name;
    NiBoxShape box;
    NiPoint3 point;
    // Squared, as the measures return it: a point 2 beyond a face has 4 here.
    float distance;
    // Holds the expected s, t and u in x, y and z.
    NiPoint3 parameters;
};

const NiPoint3 kX2(2.0f, 0.0f, 0.0f);
const NiPoint3 kY2(0.0f, 2.0f, 0.0f);
const NiPoint3 kZ2(0.0f, 0.0f, 2.0f);
// Serves as the origin and as an edge of length 0, so the tables count on this default-constructed
// point being (0, 0, 0).
const NiPoint3 kZero;
// Must follow the points above: objects at namespace scope in one source file are initialised in
// the order of their definitions.
const NiBoxShape kCube(kZero, kX2, kY2, kZ2);

// A two-parameter measure's result against the expected distance and parameters.
void ExpectMeasure(const char* name, float distance, float s, float t, float gotDistance, float gotS,
                   float gotT)
{
    // The row's name goes into each message, since the line number is the same for every row of a
    // table.
    EXPECT_NEAR(distance, gotDistance, 1e-5f) << name;
    EXPECT_NEAR(s, gotS, 1e-5f) << name << ": first parameter";
    EXPECT_NEAR(t, gotT, 1e-5f) << name << ": second parameter";
}
} // namespace

TEST(NiShapeDistanceTest, PointBoxCases)
{
    // A cube of 0.1 has the edge determinant 1e-6: it is measured as its face s = 0.
    const NiBoxShape small(kZero, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.1f});
    // Just large enough to be measured as a solid. Its edges have a triple product of 0.008
    // against 0.001 for the cube of 0.1, so a point inside is expected at distance 0 here, while
    // the smaller cube gives the distance to its face.
    const NiBoxShape solidSmall(kZero, {0.2f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.2f});
    // Beyond the cube, each axis is clamped by itself: (3, 4, 5) clamps to (2, 2, 2), and 1 + 4 +
    // 9 = 14. An edge of length 0 is expected to report parameter 0. The small cube's inside row
    // is 0.08 from the face s = 0, hence 0.0064.
    const BoxCase cases[] = {
        {"inside", kCube, {1.0f, 0.5f, 1.5f}, 0.0f, {0.5f, 0.25f, 0.75f}},
        {"on a face", kCube, {2.0f, 1.0f, 1.0f}, 0.0f, {1.0f, 0.5f, 0.5f}},
        {"on a corner", kCube, {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"beyond a face", kCube, {1.0f, 1.0f, -2.0f}, 4.0f, {0.5f, 0.5f, 0.0f}},
        {"beyond the far corner", kCube, {3.0f, 4.0f, 5.0f}, 14.0f, {1.0f, 1.0f, 1.0f}},
        {"beyond the near corner", kCube, {-1.0f, -1.0f, -1.0f}, 3.0f, {0.0f, 0.0f, 0.0f}},
        {"beyond a corner, mixed", kCube, {3.0f, -1.0f, 3.0f}, 3.0f, {1.0f, 0.0f, 1.0f}},
        {"beyond an edge", kCube, {3.0f, 3.0f, 0.5f}, 2.0f, {1.0f, 1.0f, 0.25f}},
        {"beyond a lower edge", kCube, {1.5f, -1.0f, -2.0f}, 5.0f, {0.75f, 0.0f, 0.0f}},
        {"flat, edge2 zero",
         NiBoxShape(kZero, kX2, kY2, kZero),
         {1.0f, 1.0f, 3.0f},
         9.0f,
         {0.5f, 0.5f, 0.0f}},
        {"flat, edge0 zero",
         NiBoxShape(kZero, kZero, kY2, kZ2),
         {3.0f, 1.0f, 1.0f},
         9.0f,
         {0.0f, 0.5f, 0.5f}},
        {"flat, edge1 zero",
         NiBoxShape(kZero, kX2, kZero, kZ2),
         {1.0f, 3.0f, 1.0f},
         9.0f,
         {0.5f, 0.0f, 0.5f}},
        {"a line along edge2",
         NiBoxShape(kZero, kZero, kZero, kZ2),
         {1.0f, 0.0f, 1.0f},
         1.0f,
         {0.0f, 0.0f, 0.5f}},
        {"small box, beyond s = 1", small, {0.5f, 0.05f, 0.05f}, 0.25f, {0.0f, 0.5f, 0.5f}},
        {"small box, inside", small, {0.08f, 0.05f, 0.05f}, 0.0064f, {0.0f, 0.5f, 0.5f}},
        {"box of 0.2, inside", solidSmall, {0.15f, 0.1f, 0.1f}, 0.0f, {0.75f, 0.5f, 0.5f}},
    };
    for (const BoxCase& c : cases)
    {
        float s = -1.0f, t = -1.0f, u = -1.0f;
        // The call in this line fills s, t and u for the three checks after it.
        EXPECT_NEAR(c.distance, NiShapeDistance::PointBox(c.point, c.box, s, t, u), 1e-5f) << c.name;
        EXPECT_NEAR(c.parameters.x, s, 1e-5f) << c.name;
        EXPECT_NEAR(c.parameters.y, t, 1e-5f) << c.name;
        EXPECT_NEAR(c.parameters.z, u, 1e-5f) << c.name;
    }
}

// One NaN coordinate is enough to make the whole query invalid. The result must equal kLargest
// exactly, and the parameters are not read, so nothing is promised about them.
TEST(NiShapeDistanceTest, PointBoxWithNonFiniteInputReturnsTheLargestFloat)
{
    const NiPoint3 point(std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f);
    float s, t, u;
    EXPECT_EQ(NiShapeDistance::kLargest, NiShapeDistance::PointBox(point, kCube, s, t, u));
}

TEST(NiShapeDistanceTest, PointParallelogramAndSegmentCases)
{
    struct Case
    {
        const char* name;
        NiParallelogramShape shape;
        NiPoint3 point;
        float distance, s, t;
    };
    // In the sheared row the nearest point is on the side s = 1: t = (2, 1) . (1, 2) / 5 = 0.8
    // gives (2.8, 1.6), and 1.44 + 0.36 = 1.8. Edges without enough area are measured along a
    // single edge, with the other parameter 0: the longer edge, or edge0 when they tie.
    const Case cases[] = {
        {"above the inside", {kZero, kX2, kY2}, {0.5f, 1.5f, 1.0f}, 1.0f, 0.25f, 0.75f},
        {"beyond the corner of both edges", {kZero, kX2, kY2}, {3.0f, 3.0f, 0.0f}, 2.0f, 1.0f, 1.0f},
        {"sheared, beyond an edge", {kZero, kX2, {1.0f, 2.0f, 0.0f}}, {4.0f, 1.0f, 0.0f}, 1.8f, 1.0f, 0.8f},
        {"parallel edges: the longer", {kZero, {1.0f, 0, 0}, kX2}, {3.0f, 1.0f, 0.0f}, 2.0f, 0.0f, 1.0f},
        {"parallel edges of equal length: edge0",
         {kZero, kX2, {-2.0f, 0, 0}},
         {-1.0f, 1.0f, 0.0f},
         2.0f,
         0.0f,
         0.0f},
        {"edges of 0.05: a segment",
         {kZero, {0.05f, 0, 0}, {0, 0.05f, 0}},
         {0.0f, 0.05f, 0.0f},
         0.0025f,
         0.0f,
         0.0f},
    };
    for (const Case& c : cases)
    {
        float s = -1.0f, t = -1.0f;
        const float distance = NiShapeDistance::PointParallelogram(c.point, c.shape, s, t);
        ExpectMeasure(c.name, c.distance, c.s, c.t, distance, s, t);
    }

    float t = -1.0f;
    // A segment of length 0 has no direction to project on, so it is measured as its origin: 1 + 4
    // = 5, with t exactly 0.
    EXPECT_FLOAT_EQ(5.0f, NiShapeDistance::PointSegment({1.0f, 2.0f, 0.0f}, NiSegmentShape(kZero, kZero), t));
    EXPECT_EQ(0.0f, t);
}

TEST(NiShapeDistanceTest, SegmentSegmentCases)
{
    struct Case
    {
        const char* name;
        NiSegmentShape a, b;
        float distance, s, t;
    };
    // The parallel rows fix one pair among equals. For the overlapping segments, any s from 0.5 to
    // 1 with t = s - 0.5 gives distance 1, and s = 0.5, t = 0 is expected. A change in how ties
    // are broken shows up here and not in the property run.
    const Case cases[] = {
        {"crossing", {kZero, kX2}, {{1.0f, -1.0f, 0.0f}, kY2}, 0.0f, 0.5f, 0.5f},
        {"skew", {kZero, kX2}, {{1.0f, -1.0f, 1.0f}, kY2}, 1.0f, 0.5f, 0.5f},
        {"parallel, overlapping", {kZero, kX2}, {{1.0f, 1.0f, 0.0f}, kX2}, 1.0f, 0.5f, 0.0f},
        {"parallel, apart", {kZero, kX2}, {{3.0f, 1.0f, 0.0f}, kX2}, 2.0f, 1.0f, 0.0f},
        {"parallel, opposite", {kZero, kX2}, {{3.0f, 1.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}}, 1.0f, 1.0f, 0.5f},
        {"second of zero length", {kZero, kX2}, {{1.0f, 1.0f, 0.0f}, kZero}, 1.0f, 0.5f, 0.0f},
        // Measured as a point against the whole second segment (not only its origin).
        {"first of zero length", {{1.0f, 1.0f, 0.0f}, kZero}, {kZero, kX2}, 1.0f, 0.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        float s = -1.0f, t = -1.0f;
        const float distance = NiShapeDistance::SegmentSegment(c.a, c.b, s, t);
        ExpectMeasure(c.name, c.distance, c.s, c.t, distance, s, t);
    }
}

TEST(NiShapeDistanceTest, PointTriangleCases)
{
    const NiTriangleShape triangle(kZero, kX2, kY2);
    struct Case
    {
        const char* name;
        NiTriangleShape triangle;
        NiPoint3 point;
        float distance, s, t;
    };
    // Beyond the long edge, (2, 2) projects to (1, 1), which is s = t = 0.5 at 1 + 1 = 2. In the
    // zero-area row both edges coincide, so s = 1, t = 0 and s = 0, t = 1 are equally near.
    const Case cases[] = {
        {"above the inside", triangle, {0.5f, 0.5f, 2.0f}, 4.0f, 0.25f, 0.25f},
        {"beyond the long edge", triangle, {2.0f, 2.0f, 0.0f}, 2.0f, 0.5f, 0.5f},
        {"beyond a vertex", triangle, {-1.0f, -1.0f, 0.0f}, 2.0f, 0.0f, 0.0f},
        {"beyond edge t = 0", triangle, {1.0f, -1.0f, 0.0f}, 1.0f, 0.5f, 0.0f},
        {"beyond the corner s = 1", triangle, {3.0f, -1.0f, 0.0f}, 2.0f, 1.0f, 0.0f},
        // No area: the nearest of the edges, the first one on equal distances.
        {"zero area", NiTriangleShape(kZero, kX2, kX2), {3.0f, 1.0f, 0.0f}, 2.0f, 1.0f, 0.0f},
        {"a point", NiTriangleShape(kZero, kZero, kZero), {0.0f, 3.0f, 4.0f}, 25.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float s = -1.0f, t = -1.0f;
        const float distance = NiShapeDistance::PointTriangle(c.point, c.triangle, s, t);
        ExpectMeasure(c.name, c.distance, c.s, c.t, distance, s, t);
    }
}

TEST(NiShapeDistanceTest, SegmentAgainstTriangleAndParallelogram)
{
    const NiTriangleShape triangle(kZero, kX2, kY2);
    // Shares the triangle's corner and edges, so one list of segments serves both shapes.
    const NiParallelogramShape square(kZero, kX2, kY2);
    struct Case
    {
        const char* name;
        NiSegmentShape segment;
        float triangleDistance, parallelogramDistance;
        float l, s, t; // on the triangle
    };
    // Where the segment has several nearest points, the expected l is the smallest: the one
    // crossing in the plane enters at x = 0, a quarter of the way along its length of 4, and the
    // one parallel above the inside reports its start.
    const Case cases[] = {
        {"piercing", {{0.5f, 0.5f, -1.0f}, kZ2}, 0.0f, 0.0f, 0.5f, 0.25f, 0.25f},
        {"pointing at the inside, short of it",
         {{0.5f, 0.5f, 3.0f}, {0, 0, -1.0f}},
         4.0f,
         4.0f,
         1.0f,
         0.25f,
         0.25f},
        {"crossing the plane beside the shape", {{-1.0f, 0.5f, -1.0f}, kZ2}, 1.0f, 1.0f, 0.5f, 0.0f, 0.25f},
        {"in the plane, short of the shape",
         {{-2.0f, 0.5f, 0.0f}, {1.5f, 0, 0}},
         0.25f,
         0.25f,
         1.0f,
         0.0f,
         0.25f},
        {"in the plane, across the shape",
         {{-1.0f, 0.5f, 0.0f}, {4.0f, 0, 0}},
         0.0f,
         0.0f,
         0.25f,
         0.0f,
         0.25f},
        {"parallel above the inside", {{0.2f, 0.2f, 1.0f}, {0.5f, 0, 0}}, 1.0f, 1.0f, 0.0f, 0.1f, 0.1f},
    };
    for (const Case& c : cases)
    {
        float l = -1.0f, s = -1.0f, t = -1.0f;
        const float distance = NiShapeDistance::SegmentTriangle(c.segment, triangle, l, s, t);
        ExpectMeasure(c.name, c.triangleDistance, c.s, c.t, distance, s, t);
        // The triangle's l has to be checked here, because the parallelogram call below overwrites
        // l, s and t.
        EXPECT_NEAR(c.l, l, 1e-5f) << c.name;
        EXPECT_NEAR(c.parallelogramDistance,
                    NiShapeDistance::SegmentParallelogram(c.segment, square, l, s, t), 1e-5f)
            << c.name;
        // The parallelogram's parameters have no expected values in the table. Checking that the
        // points they give lie at the expected distance leaves the choice among equally near
        // points open.
        EXPECT_NEAR(c.parallelogramDistance, (c.segment.PointAt(l) - At(square, s, t)).SqrLength(), 1e-5f)
            << c.name;
    }
}

TEST(NiShapeDistanceTest, SegmentBoxCases)
{
    struct Case
    {
        const char* name;
        NiBoxShape box;
        NiSegmentShape segment;
        float distance;
    };
    // Only distances are listed. Beyond an edge, the line x = y = 3 is 1 away from x = 2 and from
    // y = 2, which gives 2.
    const Case cases[] = {
        {"through the box", kCube, {{-1.0f, 1.0f, 1.0f}, {4.0f, 0, 0}}, 0.0f},
        {"wholly inside", kCube, {{0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.5f}}, 0.0f},
        {"beside a face", kCube, {{3.0f, 0.5f, 0.5f}, {0, 1.0f, 1.0f}}, 1.0f},
        {"beyond an edge", kCube, {{3.0f, 3.0f, -1.0f}, {0, 0, 4.0f}}, 2.0f},
        // A box with an extent of 0 has no inside: the nearest face holds.
        {"above a flat box",
         NiBoxShape(kZero, kX2, kY2, kZero),
         {{0.5f, 0.5f, 1.0f}, {1.0f, 1.0f, 0.0f}},
         1.0f},
    };
    for (const Case& c : cases)
    {
        float l = -1.0f, s = -1.0f, t = -1.0f, u = -1.0f;
        EXPECT_NEAR(c.distance, NiShapeDistance::SegmentBox(c.segment, c.box, l, s, t, u), 1e-5f) << c.name;
        // The range is exact here, without the slack of InUnit, so even a rounding step past 0 or
        // 1 fails.
        for (float p : {l, s, t, u})
            EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << c.name << ": " << p;
    }

    // Inside, the parameters stay those of the nearest face point.
    float l, s, t, u;
    // The segment runs from x = 0.5 to x = 1, so its start is the point closest to a face, the one
    // at s = 0. The parameters thus name (0, 1, 1), half a unit from the segment, even though the
    // measured distance inside a box is 0. The property test for boxes makes an exception for
    // this.
    NiShapeDistance::SegmentBox({{0.5f, 1.0f, 1.0f}, {0.5f, 0, 0}}, kCube, l, s, t, u);
    EXPECT_FLOAT_EQ(0.0f, l);
    EXPECT_FLOAT_EQ(0.0f, s);
    EXPECT_FLOAT_EQ(0.5f, t);
    EXPECT_FLOAT_EQ(0.5f, u);
}

// Returning at all is most of the check: a search whose stopping condition is a comparison would
// run forever if NaN kept that comparison false.
TEST(NiShapeDistanceTest, NonFiniteInputEndsEveryMeasure)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const NiPoint3 bad(nan, 0.0f, nan);
    const NiSegmentShape segment(bad, kX2);
    const NiTriangleShape triangle(kZero, bad, kY2);
    // Output slots only; nothing here reads them, so they need no initial value.
    float a, b, c, d;
    // Only ending matters here; the values carry the NaN or the largest float.
    NiShapeDistance::SegmentSegment(segment, segment, a, b);
    NiShapeDistance::SegmentTriangle(segment, triangle, a, b, c);
    NiShapeDistance::SegmentParallelogram(segment, {kZero, kX2, bad}, a, b, c);
    // Written as a negated less-than so that NaN passes as well as kLargest. A direct
    // greater-or-equal check would fail on NaN, for which every ordering comparison is false.
    EXPECT_FALSE(NiShapeDistance::SegmentBox(segment, kCube, a, b, c, d) < NiShapeDistance::kLargest);
    NiShapeDistance::TriangleParallelogram(triangle, {kZero, kX2, kY2}, a, b, c, d);
}
