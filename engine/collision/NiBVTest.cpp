/*
 * Answers yes or no to whether two moving volumes, or a moving volume and a triangle, meet during
 * [0, dt]. Spheres and capsules compare a squared distance, taken over the relative motion, with
 * the squared contact radius; half-spaces reduce to a depth and an approach speed; boxes use
 * separating axes, a distance or, against a capsule, a root search over a gap from NiBVFind.
 * Unions hand their children back to NiBoundingVolume. The casts to concrete kinds are unchecked,
 * so volumes must come in the order a routine expects.
 */
#include "engine/collision/NiBVTest.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/NiBVFind.h"
#include "engine/collision/NiBVTriangleArgs.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiParallelogramShape.h"
#include "engine/collision/NiRootBisector.h"
#include "engine/collision/NiShapeDistance.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiTriangleShape.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiPoint3.h"

namespace
{
struct TestPairArgs
{
    float dt;
    const NiPoint3& velocityA;
    const NiPoint3& velocityB;
};

// Tests the pairs that VisitPairs offers, through the general dispatch. u must be a union; nested
// is passed as true only by UnionUnion, where b is a union as well.
bool TestPairs(const NiBoundingVolume& u, const NiBoundingVolume& b, bool nested, TestPairArgs& args)
{
    return static_cast<const NiUnionBV&>(u).VisitPairs(
        b, nested,
        [](const NiBoundingVolume& child, const NiBoundingVolume& other, void* context)
        {
            const auto& a = *static_cast<TestPairArgs*>(context);
            return NiBoundingVolume::Test(a.dt, child, a.velocityA, other, a.velocityB);
        },
        &args);
}
} // namespace

bool NiBVTest::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                        const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    TestPairArgs args{dt, velocityU, velocityB};
    return TestPairs(u, b, false, args);
}

bool NiBVTest::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                          const NiBoundingVolume& w, const NiPoint3& velocityW)
{
    TestPairArgs args{dt, velocityU, velocityW};
    return TestPairs(u, w, true, args);
}

// The triangle's counterpart of UnionAny: a visited child is tested with the union's own velocity,
// as the children move with it.
bool NiBVTest::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity,
                             const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                             const NiPoint3& triangleVelocity)
{
    NiBVTriangleArgs args{dt, velocity, v0, v1, v2, triangleVelocity};
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<NiBVTriangleArgs*>(context);
            return NiBoundingVolume::TestTriangle(a.dt, child, a.velocity, a.v0, a.v1, a.v2,
                                                  a.triangleVelocity);
        },
        &args);
}

// Works with B relative to A, so the squared distance of the centres at time t is dd + 2 * bb * t
// + aa * t * t, where aa = w . w, bb = d . w and dd = d . d. Contact is that value at or below r2.
NiBVTest::SpherePair NiBVTest::MakeSpherePair(const NiBoundingVolume& a, const NiPoint3& velocityA,
                                              const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiBoundSphere& s0 = static_cast<const NiSphereBV&>(a).GetSphere();
    const NiBoundSphere& s1 = static_cast<const NiSphereBV&>(b).GetSphere();
    const NiPoint3 d = s1.m_kCenter - s0.m_kCenter;
    const NiPoint3 w = velocityB - velocityA;
    const float sum = s0.m_fRadius + s1.m_fRadius;
    return {s0, s1, d, w, w.Dot(w), d.Dot(w), d.Dot(d), sum, sum * sum};
}

bool NiBVTest::SphereSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                            const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const SpherePair p = MakeSpherePair(a, velocityA, b, velocityB);
    const float aa = p.aa;
    const float bb = p.bb;
    const float dd = p.dd;
    const float r2 = p.r2;
    // bb is negative while the centres close in. With no relative motion, or when they move apart,
    // time 0 is the nearest moment and the last line decides.
    if (aa > 0.0f && bb <= 0.0f)
    {
        // Nearest approach after dt: the distance at dt decides.
        if (bb < -aa * dt)
            return dd + dt * (2.0f * bb + aa * dt) <= r2;
        // The least squared distance is dd - bb * bb / aa; multiplying by aa avoids the division.
        // With d = (5, 1, 0), w = (-2, 0, 0) and dt 3, aa is 4, bb -10 and dd 26, so r2 = 1 just
        // touches: 4 >= 104 - 100.
        return aa * r2 >= aa * dd - bb * bb;
    }
    return dd <= r2;
}

bool NiBVTest::CapsuleSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiCapsuleShape& capsule = static_cast<const NiCapsuleBV&>(a).GetCapsule();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    const NiPoint3 w = velocityB - velocityA;
    float s = 0.0f;
    float t = 0.0f;
    // The moving centre sweeps a segment w * dt past the still capsule, so one segment distance
    // covers the whole interval; a still centre is measured as a point.
    const float q = w == NiPoint3::ZERO
                        ? NiShapeDistance::PointSegment(sphere.m_kCenter, capsule.m_kAxis, t)
                        : NiShapeDistance::SegmentSegment(NiSegmentShape(sphere.m_kCenter, w * dt),
                                                          capsule.m_kAxis, s, t);
    const float sum = capsule.m_fRadius + sphere.m_fRadius;
    // Both sides are squared, which saves a root: radii 1 and 0.5 touch at q up to 2.25.
    return q <= sum * sum;
}

bool NiBVTest::CapsuleCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                              const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiCapsuleShape& k0 = static_cast<const NiCapsuleBV&>(a).GetCapsule();
    const NiCapsuleShape& k1 = static_cast<const NiCapsuleBV&>(b).GetCapsule();
    const NiPoint3 w = velocityB - velocityA;
    float u = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    // Moving, the second segment sweeps a parallelogram relative to the first.
    const float q =
        w == NiPoint3::ZERO
            ? NiShapeDistance::SegmentSegment(k0.m_kAxis, k1.m_kAxis, s, t)
            : NiShapeDistance::SegmentParallelogram(
                  k0.m_kAxis, NiParallelogramShape(k1.m_kAxis.m_kOrigin, k1.m_kAxis.m_kDirection, w * dt), u,
                  s, t);
    // A capsule is all points within its radius of the axis, so two touch when the axes come
    // within the sum of the radii.
    const float sum = k0.m_fRadius + k1.m_fRadius;
    return q <= sum * sum;
}

// Cheap rejection ahead of the costlier distance: false means the sphere about center does not get
// to the triangle's plane within dt, true only that it may. velocity is relative to the triangle.
bool NiBVTest::CanReachTrianglePlane(float dt, const NiPoint3& center, float radius, const NiPoint3& velocity,
                                     const NiPoint3& v0, const NiPoint3& edge0, const NiPoint3& edge1)
{
    NiPoint3 n = edge1.Cross(edge0);
    const float offset = n.Dot(center) - n.Dot(v0);
    // The normal is not unit length yet, so the distance test is squared and scaled by n . n. A
    // zero normal, from a triangle without area, passes here as 0 <= 0 and never gets to
    // Normalize.
    if (offset * offset <= n.Dot(n) * radius * radius)
        return true;
    n.Normalize();
    const float s = n.Dot(velocity);
    const float plane = n.Dot(v0);
    NiPoint3 nearest;
    if (n.Dot(center) > plane)
    {
        if (!(s < 0.0f))
            return false;
        // The point of the sphere nearest the plane. With the centre 5 above, radius 1 and dt 1, a
        // speed of 3 towards the plane brings it from 4 to 1, which is ruled out; a speed of 4
        // brings it to 0, which is not.
        nearest = center - n * radius;
    }
    else
    {
        if (!(s > 0.0f))
            return false;
        nearest = center + n * radius;
    }
    return !(n.Dot(nearest) > plane + 0.001f && n.Dot(nearest + velocity * dt) > plane + 0.001f);
}

bool NiBVTest::SphereTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                              const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                              const NiPoint3& triangleVelocity)
{
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(volume).GetSphere();
    const NiTriangleShape triangle = NiTriangleShape::FromCorners(v0, v1, v2);
    const NiPoint3 w = velocity - triangleVelocity;
    float u = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    const float q =
        w == NiPoint3::ZERO
            ? NiShapeDistance::PointTriangle(sphere.m_kCenter, triangle, s, t)
            : NiShapeDistance::SegmentTriangle(NiSegmentShape(sphere.m_kCenter, w * dt), triangle, u, s, t);
    return q <= sphere.m_fRadius * sphere.m_fRadius;
}

bool NiBVTest::CapsuleTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                               const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                               const NiPoint3& triangleVelocity)
{
    const auto& bv = static_cast<const NiCapsuleBV&>(volume);
    const NiCapsuleShape& capsule = bv.GetCapsule();
    const NiTriangleShape triangle = NiTriangleShape::FromCorners(v0, v1, v2);
    const NiPoint3 w = velocity - triangleVelocity;
    // Radius of the sphere about the capsule's centre used for the quick test, at least the
    // capsule's own radius.
    const float rho = std::max(bv.GetExtent(), capsule.m_fRadius);
    if (!CanReachTrianglePlane(dt, bv.GetCenter(), rho, w, v0, triangle.m_kEdge0, triangle.m_kEdge1))
        return false;
    float u = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    float ps = 0.0f;
    float pt = 0.0f;
    // Moving, the axis sweeps a parallelogram with sides m_kDirection and w * dt; still, there is
    // no second side and it is measured as a segment.
    const float q =
        w == NiPoint3::ZERO
            ? NiShapeDistance::SegmentTriangle(capsule.m_kAxis, triangle, u, s, t)
            : NiShapeDistance::TriangleParallelogram(
                  triangle,
                  NiParallelogramShape(capsule.m_kAxis.m_kOrigin, capsule.m_kAxis.m_kDirection, w * dt), s, t,
                  ps, pt);
    return q <= capsule.m_fRadius * capsule.m_fRadius;
}

namespace
{
// A shape whose nearest reach into the solid side is `depth` (h + radius) at time 0
// reaches it within dt when it already does or when its approach speed s carries it there.
bool Reaches(float depth, float s, float dt)
{
    if (depth >= 0.0f)
        return true;
    // With depth -2 and dt 1, a speed of 3 ends 1 deep and reaches; a speed of 1 ends at -1 and
    // does not.
    return s > 0.0f && depth + s * dt >= 0.0f;
}

// Half the width of the box along n, as a distance when n is unit length. Extents 1, 2, 3 and n =
// (0.6, 0.8, 0) in the box's axes give 0.6 + 1.6 + 0 = 2.2.
float BoxRadiusAlong(const NiBoxBV& box, const NiPoint3& n)
{
    return box.GetExtent(0) * std::fabs(n.Dot(box.GetAxis(0))) +
           box.GetExtent(1) * std::fabs(n.Dot(box.GetAxis(1))) +
           box.GetExtent(2) * std::fabs(n.Dot(box.GetAxis(2)));
}
} // namespace

bool NiBVTest::HalfSpaceSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                               const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    const float g = plane.m_kNormal.Dot(sphere.m_kCenter) - plane.m_fConstant;
    return Reaches(g + sphere.m_fRadius, plane.m_kNormal.Dot(velocityB - velocityA), dt);
}

bool NiBVTest::HalfSpaceBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                            const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const auto& box = static_cast<const NiBoxBV&>(b);
    const float g = plane.m_kNormal.Dot(box.GetCenter()) - plane.m_fConstant;
    return Reaches(g + BoxRadiusAlong(box, plane.m_kNormal), plane.m_kNormal.Dot(velocityB - velocityA), dt);
}

bool NiBVTest::HalfSpaceCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const NiCapsuleShape& capsule = static_cast<const NiCapsuleBV&>(b).GetCapsule();
    const float g0 = plane.m_kNormal.Dot(capsule.m_kAxis.m_kOrigin) - plane.m_fConstant;
    // The direction runs from one end of the axis to the other, and the plane distance is greatest
    // at an end, so the two ends suffice.
    const float g1 = g0 + plane.m_kNormal.Dot(capsule.m_kAxis.m_kDirection);
    return Reaches(std::max(g0, g1) + capsule.m_fRadius, plane.m_kNormal.Dot(velocityB - velocityA), dt);
}

bool NiBVTest::HalfSpaceHalfSpace(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                  const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiPlaneEq& p = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const NiPlaneEq& q = static_cast<const NiHalfSpaceBV&>(b).GetPlane();
    // Only opposite half-spaces can be apart: the second is n . x <= -dB.
    if (p.m_kNormal.Dot(q.m_kNormal) > -0.999999f)
        return true;
    // With constants 3 and -1 the first solid starts at 3 along the normal and the second ends at
    // 1: the depth is 1 - 3 = -2, a gap of 2 to close within dt.
    return Reaches(-q.m_fConstant - p.m_fConstant, p.m_kNormal.Dot(velocityB - velocityA), dt);
}

bool NiBVTest::HalfSpaceTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                 const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                 const NiPoint3& triangleVelocity)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(volume).GetPlane();
    // The corner furthest along the normal is the first to enter, and a triangle has no radius to
    // add.
    const float h = std::max({plane.m_kNormal.Dot(v0), plane.m_kNormal.Dot(v1), plane.m_kNormal.Dot(v2)}) -
                    plane.m_fConstant;
    return Reaches(h, plane.m_kNormal.Dot(triangleVelocity - velocity), dt);
}

namespace
{
// Apart along an axis at both ends of the interval, on the same side.
bool Separated(float p0, float p1, float radius)
{
    // A projection changes linearly in time, so apart at both ends on one side means apart
    // throughout; on opposite sides the shapes may have met in between. Touching, p equal to
    // radius, is not apart.
    return (p0 > radius && p1 > radius) || (p0 < -radius && p1 < -radius);
}

bool CenterInside(const NiOrientedBox& box, const NiPoint3& point)
{
    const NiPoint3 offset = point - box.m_kCenter;
    for (int i = 0; i < 3; ++i)
    {
        // The negated comparison also rejects a coordinate that is not a number; a point exactly
        // on a face counts as inside.
        if (!(std::fabs(offset.Dot(box.m_akAxis[i])) <= box.m_afExtent[i]))
            return false;
    }
    return true;
}
} // namespace

// Offers the visitor 15 axes: 1 to 3 are those of box0, 4 to 6 those of box1, 7 to 15 their cross
// products. start and end are the centre of box1 relative to box0 at the two ends of the interval.
// The visitor gets both projections and the sum of the boxes' half-widths on the axis; its first
// false ends the walk and is the result.
bool NiBVTest::VisitBoxAxes(const NiOrientedBox& box0, const NiOrientedBox& box1, const NiPoint3& start,
                            const NiPoint3& end, BoxAxisVisitor visitor, void* context)
{
    const NiPoint3* A = box0.m_akAxis;
    const NiPoint3* B = box1.m_akAxis;
    const float* e = box0.m_afExtent;
    const float* f = box1.m_afExtent;
    float c[3][3];
    float absC[3][3];
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            c[i][j] = A[i].Dot(B[j]);
            absC[i][j] = std::fabs(c[i][j]);
        }
    }
    float aStart[3];
    float aEnd[3];
    for (int i = 0; i < 3; ++i)
    {
        // Kept in arrays because the nine cross axes below are projected from these values.
        aStart[i] = A[i].Dot(start);
        aEnd[i] = A[i].Dot(end);
        if (!visitor(1 + i, aStart[i], aEnd[i],
                     e[i] + f[0] * absC[i][0] + f[1] * absC[i][1] + f[2] * absC[i][2], context))
            return false;
    }
    for (int j = 0; j < 3; ++j)
    {
        if (!visitor(4 + j, B[j].Dot(start), B[j].Dot(end),
                     f[j] + e[0] * absC[0][j] + e[1] * absC[1][j] + e[2] * absC[2][j], context))
            return false;
    }
    // Ai x Bj from the dot products alone, (i, k, l) cyclic.
    for (int i = 0; i < 3; ++i)
    {
        const int k = (i + 1) % 3;
        const int l = (i + 2) % 3;
        for (int j = 0; j < 3; ++j)
        {
            const int m = (j + 1) % 3;
            const int n = (j + 2) % 3;
            const float radius =
                e[k] * absC[l][j] + e[l] * absC[k][j] + f[m] * absC[i][n] + f[n] * absC[i][m];
            // For i = 1, j = 2 the index is 7 + 3 + 2 = 12. The axis need not be unit length, as
            // projections and radius carry the same factor. For parallel Ai and Bj both come to 0,
            // which a strict comparison does not take for a gap.
            if (!visitor(7 + 3 * i + j, c[k][j] * aStart[l] - c[l][j] * aStart[k],
                         c[k][j] * aEnd[l] - c[l][j] * aEnd[k], radius, context))
                return false;
        }
    }
    return true;
}

bool NiBVTest::BoxBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                      const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiOrientedBox& box0 = static_cast<const NiBoxBV&>(a).GetBox();
    const NiOrientedBox& box1 = static_cast<const NiBoxBV&>(b).GetBox();
    const NiPoint3* A = box0.m_akAxis;
    const NiPoint3* B = box1.m_akAxis;
    const float* e = box0.m_afExtent;
    const float* f = box1.m_afExtent;
    const NiPoint3 d = box1.m_kCenter - box0.m_kCenter;
    const NiPoint3 w = velocityB - velocityA;
    if (!VisitBoxAxes(
            box0, box1, d, d + w * dt,
            [](int, float start, float end, float radius, void*) { return !Separated(start, end, radius); },
            nullptr))
        return false;
    // Square to the relative motion the swept projection does not change: time 0 decides.
    const NiPoint3 wd = w.Cross(d);
    // The axes w x A[i] catch boxes that pass each other by. With aligned axes, extents 1, dt 1, d
    // = (5, 0, 0) and w = (-5, 5, 0), x is apart only at the start and y only at the end, so the
    // axes above reject nothing; here i = 2 gives a radius of 20 against 25, a miss.
    for (int i = 0; i < 3; ++i)
    {
        const int k = (i + 1) % 3;
        const int l = (i + 2) % 3;
        const float wk = w.Dot(A[k]);
        const float wl = w.Dot(A[l]);
        // Half-widths of both boxes on w x A[i], in the same scale as A[i] . wd. With w zero both
        // sides are 0 and nothing is rejected.
        float radius = e[k] * std::fabs(wl) + e[l] * std::fabs(wk);
        for (int j = 0; j < 3; ++j)
            radius += f[j] * std::fabs(wl * A[k].Dot(B[j]) - wk * A[l].Dot(B[j]));
        if (radius < std::fabs(A[i].Dot(wd)))
            return false;
    }
    // The same for w x B[j], with the parts of the boxes exchanged.
    for (int j = 0; j < 3; ++j)
    {
        const int k = (j + 1) % 3;
        const int l = (j + 2) % 3;
        const float wk = w.Dot(B[k]);
        const float wl = w.Dot(B[l]);
        float radius = f[k] * std::fabs(wl) + f[l] * std::fabs(wk);
        for (int i = 0; i < 3; ++i)
            radius += e[i] * std::fabs(wl * A[i].Dot(B[k]) - wk * A[i].Dot(B[l]));
        if (radius < std::fabs(B[j].Dot(wd)))
            return false;
    }
    return true;
}

bool NiBVTest::BoxTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                           const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                           const NiPoint3& triangleVelocity)
{
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(volume).GetBox();
    const NiPoint3* A = box.m_akAxis;
    const float* e = box.m_afExtent;
    // The first two start at v0 and also place v1 and v2 in the projections; the third serves only
    // for cross axes.
    const NiPoint3 edges[3] = {v1 - v0, v2 - v0, v2 - v1};
    const NiPoint3 w = triangleVelocity - velocity;
    const NiPoint3 d = v0 - box.m_kCenter;
    // Whether the axis keeps triangle and box apart, on one side, at both ends of the interval,
    // with the box's centre as origin. Its length does not matter, since both sides of the
    // comparisons scale with it; a zero axis separates nothing.
    const auto separates = [&](const NiPoint3& axis)
    {
        const float q0 = axis.Dot(d);
        const float q1 = q0 + axis.Dot(edges[0]);
        const float q2 = q0 + axis.Dot(edges[1]);
        const float low = std::min({q0, q1, q2});
        const float high = std::max({q0, q1, q2});
        const float radius = e[0] * std::fabs(axis.Dot(A[0])) + e[1] * std::fabs(axis.Dot(A[1])) +
                             e[2] * std::fabs(axis.Dot(A[2]));
        const float shift = axis.Dot(w) * dt;
        // With the triangle from 3 to 5 and a box radius of 1, a shift of -1 leaves low at 2,
        // still apart; a shift of -3 brings it to 0, so this axis does not separate.
        return (low > radius && low + shift > radius) || (high < -radius && high + shift < -radius);
    };
    // The triangle's normal comes first, then the box's axes, then the cross products with the
    // edges: 1 + 3 + 9 axes, and a single separating one answers no.
    if (separates(edges[0].Cross(edges[1])))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        if (separates(A[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            if (separates(A[i].Cross(edges[j])))
                return false;
        }
    }
    return true;
}

bool NiBVTest::BoxSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                         const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(a).GetBox();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    // A centre that starts inside is contact at time 0 and needs no distance.
    if (CenterInside(box, sphere.m_kCenter))
        return true;
    const NiBoxShape corners = box.GetCornerForm();
    const NiPoint3 w = velocityB - velocityA;
    float segmentT = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    float u = 0.0f;
    const float q = w == NiPoint3::ZERO
                        ? NiShapeDistance::PointBox(sphere.m_kCenter, corners, s, t, u)
                        : NiShapeDistance::SegmentBox(NiSegmentShape(sphere.m_kCenter, w * dt), corners,
                                                      segmentT, s, t, u);
    return q <= sphere.m_fRadius * sphere.m_fRadius;
}

bool NiBVTest::BoxCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                          const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(a).GetBox();
    const auto& capsule = static_cast<const NiCapsuleBV&>(b);
    if (CenterInside(box, capsule.GetCenter()))
        return true;
    // The capsule moves relative to a box held still. The box parameters after radius2 start at 0
    // and are working space for the gap function.
    NiBVFind::BoxGapRecord record{capsule.GetCapsule().m_kAxis, velocityB - velocityA, box.GetCornerForm(),
                                  capsule.GetRadius() * capsule.GetRadius()};
    const float g0 = NiBVFind::BoxCapsuleGap(0.0f, &record);
    if (g0 <= 0.0f)
        return true;
    // Apart at the start and with next to no motion, the pair is taken not to meet, and the root
    // search is skipped.
    if (record.velocity.SqrLength() * dt <= 0.00001f)
        return false;
    NiRootBisector search;
    search.Init(&NiBVFind::BoxCapsuleGap, 4, 1, &record);
    float time = 0.0f;
    // Only whether a root is found matters here; the time itself is dropped.
    return search.FindRoot(0.0f, g0, dt, NiBVFind::BoxCapsuleGap(dt, &record), time);
}
