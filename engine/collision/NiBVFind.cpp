#include "engine/collision/NiBVFind.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/NiBVTest.h"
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
#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"

namespace
{
// The caller's output pointers, bundled to pass through a visitor's context. The normals may be
// null, which WriteNormals checks; the finds write time and point without a check.
struct Outputs
{
    float* time;
    NiPoint3* point;
    bool wantNormals;
    NiPoint3* normalA;
    NiPoint3* normalB;
};

// Normals reach the caller only when asked for and given somewhere to go.
void WriteNormals(bool wantNormals, NiPoint3* normalA, NiPoint3* normalB, const NiPoint3& a,
                  const NiPoint3& b)
{
    if (!wantNormals)
        return;
    if (normalA)
        *normalA = a;
    if (normalB)
        *normalB = b;
}

// Takes its argument by value, so the caller's vector keeps its length.
NiPoint3 Normalized(NiPoint3 v)
{
    v.Normalize();
    return v;
}

// The moving shape at time 0 relative to a triangle held still, for the root search.
struct TriangleGapRecord
{
    // For a sphere this is a segment of zero length at its centre.
    NiSegmentShape shape;
    // Velocity of the shape minus that of the triangle, which is what allows the triangle to be
    // held still.
    NiPoint3 velocity;
    NiTriangleShape triangle;
    float radius2;
    // Edge parameters of the triangle point nearest to the shape. The gap functions rewrite them
    // at each evaluation, so they belong to the time evaluated last.
    float s;
    float t;
};

// Holds references to the velocities, so it must not outlive the call that built it.
struct FindPairArgs
{
    float dt;
    const NiPoint3& velocityA;
    const NiPoint3& velocityB;
    Outputs out;
};

struct TriangleArgs
{
    NiBVTriangleArgs in;
    Outputs out;
};

// Runs the general find on the pairs that VisitPairs supplies. The first volume must be a union,
// as the cast is unchecked. The lambda captures nothing and gets its data through the context
// pointer, and a hit writes straight to the caller's outputs.
bool FindPairs(const NiBoundingVolume& u, const NiBoundingVolume& b, bool nested, FindPairArgs& args)
{
    return static_cast<const NiUnionBV&>(u).VisitPairs(
        b, nested,
        [](const NiBoundingVolume& child, const NiBoundingVolume& other, void* context)
        {
            const auto& a = *static_cast<FindPairArgs*>(context);
            return NiBoundingVolume::Find(a.dt, child, a.velocityA, other, a.velocityB, a.out.time,
                                          a.out.point, a.out.wantNormals, a.out.normalA, a.out.normalB);
        },
        &args);
}
} // namespace

bool NiBVFind::UnionAny(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                        const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                        bool wantNormals, NiPoint3* normalU, NiPoint3* normalB)
{
    FindPairArgs args{dt, velocityU, velocityB, {time, point, wantNormals, normalU, normalB}};
    // With nested false, b is treated as one volume, whatever its kind.
    return FindPairs(u, b, false, args);
}

bool NiBVFind::UnionUnion(float dt, const NiBoundingVolume& u, const NiPoint3& velocityU,
                          const NiBoundingVolume& w, const NiPoint3& velocityW, float* time, NiPoint3* point,
                          bool wantNormals, NiPoint3* normalU, NiPoint3* normalW)
{
    FindPairArgs args{dt, velocityU, velocityW, {time, point, wantNormals, normalU, normalW}};
    // With nested true, the second volume is a union too and is visited by its children.
    return FindPairs(u, w, true, args);
}

bool NiBVFind::UnionTriangle(float dt, const NiBoundingVolume& u, const NiPoint3& velocity,
                             const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                             const NiPoint3& triangleVelocity, float* time, NiPoint3* point, bool wantNormals,
                             NiPoint3* normalU, NiPoint3* normalTriangle)
{
    TriangleArgs args{{dt, velocity, v0, v1, v2, triangleVelocity},
                      {time, point, wantNormals, normalU, normalTriangle}};
    // The triangle stays whole while the union is taken apart; a child's normal goes out as the
    // union's normal.
    return static_cast<const NiUnionBV&>(u).VisitChildren(
        [](const NiBoundingVolume& child, void* context)
        {
            const auto& a = *static_cast<TriangleArgs*>(context);
            const NiBVTriangleArgs& in = a.in;
            return NiBoundingVolume::FindTriangle(in.dt, child, in.velocity, in.v0, in.v1, in.v2,
                                                  in.triangleVelocity, a.out.time, a.out.point,
                                                  a.out.wantNormals, a.out.normalA, a.out.normalB);
        },
        &args);
}

// Solves |d + w * t| = sum of the radii for the earliest t, where d leads from the first centre to
// the second and w is the relative velocity. Squared, this is aa * t * t + 2 * bb * t + dd = r2.
// Pairs that are not approaching can touch only by overlapping at the start.
bool NiBVFind::SphereSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                            const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                            NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiBVTest::SpherePair p = NiBVTest::MakeSpherePair(a, velocityA, b, velocityB);
    const NiBoundSphere& s0 = p.first;
    const NiBoundSphere& s1 = p.second;
    const NiPoint3& d = p.d;
    const NiPoint3& w = p.w;
    const float aa = p.aa;
    const float bb = p.bb;
    const float dd = p.dd;
    const float sum = p.sum;
    const float r2 = p.r2;

    // A bb of 0 or less means the centres are not moving apart at time 0. Requiring aa above 0
    // protects the division further down.
    if (aa > 0.0f && bb <= 0.0f)
    {
        // The first test says that the closest approach comes after the step, the second that the
        // spheres are still apart at its end. The small allowance leaves borderline cases to the
        // root below.
        if (bb < -aa * dt && dd + dt * (2.0f * bb + aa * dt) > r2 + 0.00001f)
            return false;
        // A quarter of the usual discriminant, since the factor 2 of bb has been taken out. Below
        // 0 the paths pass without touching.
        const float disc = bb * bb - aa * (dd - r2);
        if (disc < 0.0f)
            return false;
        if (dd - r2 <= 0.0f)
        {
            *time = 0.0f;
            *point = (s0.m_kCenter + s1.m_kCenter) * 0.5f;
            // Nearly coincident centres give no direction, so a fixed axis stands in.
            const NiPoint3 n = dd > 1.1920929e-7f ? Normalized(d) : NiPoint3::UNIT_X;
            WriteNormals(wantNormals, normalA, normalB, n, -n);
            return true;
        }
        // The smaller root is the first touch. With centres 10 apart, radii 1 and 1 and a closing
        // speed of 4, aa = 16, bb = -40, dd = 100 and r2 = 4; disc is 64 and t = (40 - 8) / 16 =
        // 2, when the distance has shrunk to 2. The clamp absorbs rounding and the allowance
        // above, so the time stays inside the step.
        const float t = std::clamp(-(bb + std::sqrt(disc)) / aa, 0.0f, dt);
        *time = t;
        // The centre offset at time t. Its share radius / sum leads from the first centre to the
        // point where the surfaces meet.
        const NiPoint3 apart = d + w * t;
        *point = s0.m_kCenter + velocityA * t + apart * (s0.m_fRadius / sum);
        const NiPoint3 n = Normalized(apart);
        WriteNormals(wantNormals, normalA, normalB, n, -n);
        return true;
    }

    // Written as a negated comparison so that a NaN distance also counts as no contact.
    if (!(dd <= r2))
        return false;
    // Overlapping and not approaching: the faster sphere's direction picks the side.
    *time = 0.0f;
    NiPoint3 nA;
    NiPoint3 nB;
    if (velocityA.SqrLength() >= velocityB.SqrLength())
    {
        // The reference point lies two radii of the second sphere behind the first one's centre,
        // against its motion. The direction towards it from the second centre gives the normal,
        // and the contact point is put on the second sphere's surface.
        nB = Normalized(s0.m_kCenter - Normalized(velocityA) * (2.0f * s1.m_fRadius) - s1.m_kCenter);
        *point = s1.m_kCenter + nB * s1.m_fRadius;
        nA = -nB;
    }
    else
    {
        // The same construction with the roles exchanged, so the point lies on the first sphere's
        // surface.
        nA = Normalized(s1.m_kCenter - Normalized(velocityB) * (2.0f * s0.m_fRadius) - s0.m_kCenter);
        *point = s0.m_kCenter + nA * s0.m_fRadius;
        nB = -nA;
    }
    WriteNormals(wantNormals, normalA, normalB, nA, nB);
    return true;
}

// Reduces the capsule to spheres of its own radius placed on its axis, and lets SphereSphere
// supply time, point and normals. The order matters: overlap at the start is settled first, then
// the lack of relative motion, then a distance filter over the whole step.
bool NiBVFind::CapsuleSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                             const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                             NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiCapsuleShape& capsule = static_cast<const NiCapsuleBV&>(a).GetCapsule();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    const NiSegmentShape& axis = capsule.m_kAxis;
    const NiPoint3 w = velocityB - velocityA;
    const float sum = capsule.m_fRadius + sphere.m_fRadius;
    const float r2 = sum * sum;

    float u = 0.0f;
    // On return u is the position of the nearest axis point, from 0 at the origin to 1 at the far
    // end. A sphere placed there already overlaps the other one, so the contact is at the start.
    if (NiShapeDistance::PointSegment(sphere.m_kCenter, axis, u) < r2)
    {
        const NiSphereBV stand(capsule.m_fRadius, axis.PointAt(u));
        return SphereSphere(dt, stand, velocityA, b, velocityB, time, point, wantNormals, normalA, normalB);
    }
    // Apart and without relative motion, the two stay apart.
    if (w == NiPoint3::ZERO)
        return false;
    float s = 0.0f;
    float u2 = 0.0f;
    // The capsule is held still while the sphere's centre runs along a segment of length w * dt.
    // If that path stays farther from the axis than both radii together, no contact is possible.
    // u2 keeps the axis position nearest to the path.
    if (NiShapeDistance::SegmentSegment(NiSegmentShape(sphere.m_kCenter, w * dt), axis, s, u2) > r2)
        return false;

    // Spheres of the capsule's radius on its segment stand in for it; the earliest wins.
    bool found = false;
    const auto candidate = [&](float at)
    {
        const NiSphereBV stand(capsule.m_fRadius, axis.PointAt(at));
        // Results go to locals first, because a later candidate may hit but be no earlier than the
        // one already stored.
        float candidateTime = 0.0f;
        NiPoint3 candidatePoint;
        NiPoint3 candidateA;
        NiPoint3 candidateB;
        if (!SphereSphere(dt, stand, velocityA, b, velocityB, &candidateTime, &candidatePoint, wantNormals,
                          &candidateA, &candidateB))
            return;
        // On equal times the candidate tried first stays, so an end of the capsule wins over the
        // inner point.
        if (found && !(candidateTime < *time))
            return;
        found = true;
        *time = candidateTime;
        *point = candidatePoint;
        WriteNormals(wantNormals, normalA, normalB, candidateA, candidateB);
    };
    candidate(0.0f);
    candidate(1.0f);
    // At exactly 0 or 1 the nearest point is an end that has been tried already.
    if (u2 != 0.0f && u2 != 1.0f)
        candidate(u2);
    // The filter and the sphere finds round differently at a grazing pass, and a damaged
    // velocity gets past the filter: when no candidate touches there is no contact, not
    // one reported after the step.
    return found;
}

bool NiBVFind::CapsuleCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                              const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                              NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiCapsuleShape& k0 = static_cast<const NiCapsuleBV&>(a).GetCapsule();
    const NiCapsuleShape& k1 = static_cast<const NiCapsuleBV&>(b).GetCapsule();
    const NiPoint3 w = velocityB - velocityA;
    const float sum = k0.m_fRadius + k1.m_fRadius;
    const float r2 = sum * sum;
    float u0 = 0.0f;
    float u1 = 0.0f;

    // Without relative motion the sweep below would shrink to a segment, so the distance of the
    // two axes decides alone and a contact is at time 0.
    if (w == NiPoint3::ZERO)
    {
        if (NiShapeDistance::SegmentSegment(k0.m_kAxis, k1.m_kAxis, u0, u1) > r2)
            return false;
        const NiPoint3 p0 = k0.m_kAxis.PointAt(u0);
        const NiPoint3 p1 = k1.m_kAxis.PointAt(u1);
        *time = 0.0f;
        *point = (p0 + p1) * 0.5f;
        // Axes that cross share their nearest point and give no direction, so a fixed one is used.
        const NiPoint3 n = p0 != p1 ? Normalized(p1 - p0) : NiPoint3::UNIT_Z;
        WriteNormals(wantNormals, normalA, normalB, n, -n);
        return true;
    }

    float s = 0.0f;
    float t = 0.0f;
    // The area the second axis sweeps relative to the first: one edge is the axis, the other its
    // displacement over the step. A first axis farther from it than the radii together cannot be
    // reached. u0 receives the nearest position on the first axis.
    const NiParallelogramShape swept(k1.m_kAxis.m_kOrigin, k1.m_kAxis.m_kDirection, w * dt);
    if (NiShapeDistance::SegmentParallelogram(k0.m_kAxis, swept, u0, s, t) > r2)
        return false;
    // The first capsule's nearest sphere meets the second capsule; each normal output
    // still receives its own volume's normal.
    const NiSphereBV stand(k0.m_fRadius, k0.m_kAxis.PointAt(u0));
    // CapsuleSphere wants the capsule first, so the volumes, their velocities and the normal
    // outputs are passed in exchanged order.
    return CapsuleSphere(dt, b, velocityB, stand, velocityA, time, point, wantNormals, normalB, normalA);
}

// Squared distance at time t less the squared radius: positive while apart, 0 at touch, negative
// in overlap. Squares avoid a root and keep the same zero. As a side effect the nearest triangle
// parameters are left in the record.
float NiBVFind::SphereTriangleGap(float t, void* record)
{
    auto& r = *static_cast<TriangleGapRecord*>(record);
    return NiShapeDistance::PointTriangle(r.shape.m_kOrigin + r.velocity * t, r.triangle, r.s, r.t) -
           r.radius2;
}

float NiBVFind::CapsuleTriangleGap(float t, void* record)
{
    auto& r = *static_cast<TriangleGapRecord*>(record);
    float segmentT = 0.0f;
    // The segment is only translated; its direction stays fixed during the step. Its own nearest
    // parameter is dropped, as the contact point is taken from the triangle.
    const NiSegmentShape moved(r.shape.m_kOrigin + r.velocity * t, r.shape.m_kDirection);
    return NiShapeDistance::SegmentTriangle(moved, r.triangle, segmentT, r.s, r.t) - r.radius2;
}

namespace
{
// Sphere or capsule against a moving triangle: the shape is in the record; bound is the
// sphere around it for the plane pre-test.
bool FindAgainstTriangle(float dt, TriangleGapRecord& record, NiRootBisector::Function gap,
                         const NiPoint3& boundCenter, float boundRadius, const NiPoint3& triangleVelocity,
                         float* time, NiPoint3* point, bool wantNormals, NiPoint3* normalVolume,
                         NiPoint3* normalTriangle)
{
    const NiTriangleShape& triangle = record.triangle;
    // Besides the gap, this leaves s and t for time 0 in the record. The contact point uses them
    // when the shape touches at the start and no search runs.
    const float g0 = gap(0.0f, &record);
    float found = 0.0f;
    if (!(g0 <= 0.0f))
    {
        // Apart and practically at rest relative to the triangle: a search would have no sign
        // change to find.
        if (record.velocity.SqrLength() * dt <= 0.00001f)
            return false;
        // A cheap rejection before the search, which evaluates the distance repeatedly.
        if (!NiBVTest::CanReachTrianglePlane(dt, boundCenter, boundRadius, record.velocity,
                                             triangle.m_kVertex, triangle.m_kEdge0, triangle.m_kEdge1))
            return false;
        NiRootBisector search;
        search.Init(gap, 4, 4, &record);
        if (!search.FindRoot(0.0f, g0, dt, gap(dt, &record), found))
            return false;
        // The search's last evaluation need not be at the root: measure there again.
        gap(found, &record);
    }
    *time = found;
    *point = triangle.m_kVertex + triangleVelocity * found + triangle.m_kEdge0 * record.s +
             triangle.m_kEdge1 * record.t;
    // Both normals come from the triangle's plane, also when an edge or a corner is touched. The
    // sign follows the vertex order, not the side the shape arrives from.
    const NiPoint3 n = triangle.GetUnitNormal();
    WriteNormals(wantNormals, normalVolume, normalTriangle, -n, n);
    return true;
}
} // namespace

bool NiBVFind::SphereTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                              const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                              const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                              bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle)
{
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(volume).GetSphere();
    // A zero direction turns the segment into the centre point, so spheres and capsules can share
    // the record and the search.
    TriangleGapRecord record{NiSegmentShape(sphere.m_kCenter, NiPoint3::ZERO),
                             velocity - triangleVelocity,
                             NiTriangleShape::FromCorners(v0, v1, v2),
                             sphere.m_fRadius * sphere.m_fRadius,
                             0.0f,
                             0.0f};
    return FindAgainstTriangle(dt, record, &SphereTriangleGap, sphere.m_kCenter, sphere.m_fRadius,
                               triangleVelocity, time, point, wantNormals, normalVolume, normalTriangle);
}

bool NiBVFind::CapsuleTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                               const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                               const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                               bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle)
{
    const auto& bv = static_cast<const NiCapsuleBV&>(volume);
    const NiCapsuleShape& capsule = bv.GetCapsule();
    TriangleGapRecord record{capsule.m_kAxis,
                             velocity - triangleVelocity,
                             NiTriangleShape::FromCorners(v0, v1, v2),
                             capsule.m_fRadius * capsule.m_fRadius,
                             0.0f,
                             0.0f};
    // The larger of extent and radius is passed, so the bound is not smaller than the capsule's
    // own radius.
    return FindAgainstTriangle(dt, record, &CapsuleTriangleGap, bv.GetCenter(),
                               std::max(bv.GetExtent(), capsule.m_fRadius), triangleVelocity, time, point,
                               wantNormals, normalVolume, normalTriangle);
}

namespace
{
// Half-space finds report the solid's outward normal -n and n for the other volume.
bool HalfSpaceContact(const NiPoint3& n, float time, const NiPoint3& at, float* timeOut, NiPoint3* point,
                      bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    *timeOut = time;
    *point = at;
    WriteNormals(wantNormals, normalA, normalB, -n, n);
    return true;
}
} // namespace

bool NiBVFind::HalfSpaceSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                               const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                               NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    const NiPoint3& n = plane.m_kNormal;
    // The solid is the side where this value is positive. A sphere outside has a negative g and
    // touches as soon as g reaches -r.
    const float g = n.Dot(sphere.m_kCenter) - plane.m_fConstant;
    const float r = sphere.m_fRadius;
    // In contact at the start: the point is the centre dropped onto the plane.
    if (g >= -r)
        return HalfSpaceContact(n, 0.0f, sphere.m_kCenter - n * g, time, point, wantNormals, normalA,
                                normalB);
    const float s = n.Dot(velocityB - velocityA);
    // The speed s is measured along n, into the solid. Without a positive s the sphere does not
    // come closer, and the test also rules out a division by 0 below.
    if (!(s > 0.0f) || g + s * dt < -r)
        return false;
    // With g = -5, r = 1 and s = 2, t = 4 / 2 = 2; by then g has risen to -1 and the surface
    // touches the plane.
    const float t = -(g + r) / s;
    return HalfSpaceContact(n, t, sphere.m_kCenter + velocityB * t + n * r, time, point, wantNormals, normalA,
                            normalB);
}

bool NiBVFind::HalfSpaceBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                            const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                            NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const auto& box = static_cast<const NiBoxBV&>(b);
    const NiPoint3& n = plane.m_kNormal;
    const float g = n.Dot(box.GetCenter()) - plane.m_fConstant;
    // Half the box's width along n, built from its three half-extents. With it the box can be
    // handled like a sphere of that radius. If n lies along axis 1 of extents 1, 2 and 3, it is 2.
    float radius = 0.0f;
    for (int k = 0; k < 3; ++k)
        radius += box.GetExtent(k) * std::fabs(n.Dot(box.GetAxis(k)));
    if (g >= -radius)
        return HalfSpaceContact(n, 0.0f, box.GetCenter() - n * g, time, point, wantNormals, normalA, normalB);
    const float s = n.Dot(velocityB - velocityA);
    if (!(s > 0.0f) || g + s * dt < -radius)
        return false;
    const float t = -(g + radius) / s;
    const NiPoint3 center = box.GetCenter() + velocityB * t;
    // The corner, edge or face that leads along n.
    NiPoint3 lead = center;
    for (int k = 0; k < 3; ++k)
    {
        const float along = n.Dot(box.GetAxis(k));
        // An axis almost square to n does not choose a side and adds nothing. The point then stays
        // in the middle of the leading edge or face instead of jumping to a corner on rounding
        // noise.
        if (std::fabs(along) > 0.001f)
            lead += box.GetAxis(k) * (along > 0.0f ? box.GetExtent(k) : -box.GetExtent(k));
    }
    *time = t;
    *point = lead;
    // The box's normal points from its centre to the leading feature, so it can differ from n when
    // a corner or an edge leads.
    WriteNormals(wantNormals, normalA, normalB, -n, Normalized(lead - center));
    return true;
}

bool NiBVFind::HalfSpaceCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const auto& bv = static_cast<const NiCapsuleBV&>(b);
    const NiSegmentShape& axis = bv.GetCapsule().m_kAxis;
    const float r = bv.GetRadius();
    const NiPoint3& n = plane.m_kNormal;
    // Signed heights of the two axis ends over the plane, positive inside the solid.
    const float g0 = n.Dot(axis.m_kOrigin) - plane.m_fConstant;
    const float g1 = n.Dot(axis.m_kOrigin + axis.m_kDirection) - plane.m_fConstant;

    // The ends lie on opposite sides, so the axis cuts the plane. The cut is at g0 / (g0 - g1):
    // heights -1 and 3 give -1 / -4 = 0.25 of the way from the origin.
    if ((g0 < 0.0f && g1 > 0.0f) || (g0 > 0.0f && g1 < 0.0f))
        return HalfSpaceContact(n, 0.0f, axis.m_kOrigin + axis.m_kDirection * (g0 / (g0 - g1)), time, point,
                                wantNormals, normalA, normalB);
    if (g0 >= -r || g1 >= -r)
    {
        // One end in reach is used as it is; with both in reach the volume's centre is taken, so
        // neither end is preferred. HalfSpaceSphere then does the rest.
        const NiPoint3 center = g0 < -r    ? axis.m_kOrigin + axis.m_kDirection
                                : g1 >= -r ? bv.GetCenter()
                                           : axis.m_kOrigin;
        const NiSphereBV stand(r, center);
        return HalfSpaceSphere(dt, a, velocityA, stand, velocityB, time, point, wantNormals, normalA,
                               normalB);
    }
    const float s = n.Dot(velocityB - velocityA);
    // Both ends gain the same height during the step, so failing for both rules out contact.
    if (!(s > 0.0f) || (g0 + s * dt < -r && g1 + s * dt < -r))
        return false;
    float t;
    NiPoint3 lead;
    // The higher end is nearer to the solid and arrives first. The small margin keeps a nearly
    // parallel axis from switching ends through rounding.
    if (g0 > g1 + 0.000001f)
    {
        t = -(g0 + r) / s;
        lead = axis.m_kOrigin;
    }
    else if (g1 > g0 + 0.000001f)
    {
        t = -(g1 + r) / s;
        lead = axis.m_kOrigin + axis.m_kDirection;
    }
    else
    {
        // Axis parallel to the plane.
        t = -(g1 + r) / s;
        lead = axis.m_kOrigin + axis.m_kDirection * 0.5f;
    }
    return HalfSpaceContact(n, t, lead + velocityB * t + n * r, time, point, wantNormals, normalA, normalB);
}

bool NiBVFind::HalfSpaceHalfSpace(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                                  const NiBoundingVolume& b, const NiPoint3& velocityB, float* time,
                                  NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiPlaneEq& p = static_cast<const NiHalfSpaceBV&>(a).GetPlane();
    const NiPlaneEq& q = static_cast<const NiHalfSpaceBV&>(b).GetPlane();
    const NiPoint3& n = p.m_kNormal;
    const NiPoint3& nB = q.m_kNormal;
    const float d = p.m_fConstant;
    const float dB = q.m_fConstant;
    const float m = n.Dot(nB);
    // Two half-spaces overlap from the start unless their normals are opposite, since any other
    // pair of boundaries is parallel with the same facing or crosses in a line.
    if (m > -0.999999f)
    {
        *time = 0.0f;
        // Squared sine of the angle between the normals, close to 0 when they are parallel. It is
        // the divisor for the crossing line below.
        const float cross = 1.0f - m * m;
        if (cross <= 0.000001f)
        {
            // Facing the same way: the deeper boundary lies in both solids.
            *point = n * std::max(d, dB);
        }
        else
        {
            // The point of the planes' common line nearest the origin.
            const float g = 1.0f / cross;
            *point = n * (g * (d - dB * m)) + nB * (g * (dB - d * m));
        }
        WriteNormals(wantNormals, normalA, normalB, -n, -nB);
        return true;
    }
    // From here nB is practically -n, so the second solid reaches up to height -dB along n and the
    // first begins at d. They overlap when -dB is at least d.
    if (-dB >= d)
    {
        *time = 0.0f;
        *point = n * (d - dB);
        WriteNormals(wantNormals, normalA, normalB, nB, n);
        return true;
    }
    const float s = n.Dot(velocityB - velocityA);
    // The second boundary rises from -dB by s * dt and must reach d. With d = 5, dB = -3 and s = 1
    // the gap of 2 closes at (d + dB) / s = 2.
    if (!(s > 0.0f) || s * dt - dB < d)
        return false;
    *time = (d + dB) / s;
    *point = velocityA * *time + n * d;
    WriteNormals(wantNormals, normalA, normalB, nB, n);
    return true;
}

bool NiBVFind::HalfSpaceTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                                 const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                                 const NiPoint3& triangleVelocity, float* time, NiPoint3* point,
                                 bool wantNormals, NiPoint3* normalVolume, NiPoint3* normalTriangle)
{
    const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(volume).GetPlane();
    const NiPoint3& n = plane.m_kNormal;
    const NiPoint3* vertices[3] = {&v0, &v1, &v2};
    float h[3];
    for (int i = 0; i < 3; ++i)
    {
        // Heights over the plane, positive in the solid. The first vertex found inside gives a
        // contact at time 0, so after the loop the heights are negative unless a value is not a
        // number.
        h[i] = n.Dot(*vertices[i]) - plane.m_fConstant;
        if (h[i] >= 0.0f)
            return HalfSpaceContact(n, 0.0f, *vertices[i], time, point, wantNormals, normalVolume,
                                    normalTriangle);
    }
    const float s = n.Dot(triangleVelocity - velocity);
    if (!(s > 0.0f))
        return false;
    // The leading vertex, earlier ones first on ties.
    const int lead = h[0] >= h[1] && h[0] >= h[2] ? 0 : h[1] >= h[2] ? 1 : 2;
    // The highest vertex arrives first; if it falls short at the end of the step, the other two do
    // as well.
    if (h[lead] + s * dt < 0.0f)
        return false;
    // The triangle has no thickness, so the bare height is closed: a height of -3 at speed 2 gives
    // t = 1.5.
    const float t = -h[lead] / s;
    return HalfSpaceContact(n, t, *vertices[lead] + triangleVelocity * t, time, point, wantNormals,
                            normalVolume, normalTriangle);
}

// Same sign convention as the triangle gaps. The box is held still at its place at time 0, and s,
// t and u receive the nearest point as fractions of its three edges.
float NiBVFind::BoxSphereGap(float t, void* record)
{
    auto& r = *static_cast<BoxGapRecord*>(record);
    return NiShapeDistance::PointBox(r.shape.m_kOrigin + r.velocity * t, r.box, r.s, r.t, r.u) - r.radius2;
}

float NiBVFind::BoxCapsuleGap(float t, void* record)
{
    auto& r = *static_cast<BoxGapRecord*>(record);
    float segmentT = 0.0f;
    const NiSegmentShape moved(r.shape.m_kOrigin + r.velocity * t, r.shape.m_kDirection);
    return NiShapeDistance::SegmentBox(moved, r.box, segmentT, r.s, r.t, r.u) - r.radius2;
}

namespace
{
// The first time the gap closes within [0, dt], searched from its value at time 0; the
// record then holds the box parameters at that time.
bool SearchBoxGap(float dt, NiBVFind::BoxGapRecord& record, NiRootBisector::Function gap, float g0,
                  unsigned int iterations, float& time)
{
    // With hardly any relative motion an open gap is taken to stay open.
    if (record.velocity.SqrLength() * dt <= 0.00001f)
        return false;
    NiRootBisector search;
    search.Init(gap, 4, iterations, &record);
    if (!search.FindRoot(0.0f, g0, dt, gap(dt, &record), time))
        return false;
    // The search's last evaluation need not be at the root: measure there again.
    gap(time, &record);
    return true;
}

// Gives the recorded nearest point on the box where it stood at time 0. Callers add the box's own
// movement up to the contact time.
NiPoint3 BoxPoint(const NiBVFind::BoxGapRecord& record)
{
    const NiBoxShape& b = record.box;
    return b.m_kCorner + b.m_kEdge0 * record.s + b.m_kEdge1 * record.t + b.m_kEdge2 * record.u;
}

// Tells which face a box parameter lies on: -1 for the low end, 1 for the high end, 0 between
// them. The exact comparison depends on the distance functions clamping to precisely 0 or 1.
int ParameterSign(float parameter)
{
    return parameter == 0.0f ? -1 : parameter == 1.0f ? 1 : 0;
}
} // namespace

bool NiBVFind::BoxSphere(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                         const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                         bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(a).GetBox();
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
    const NiPoint3& center = sphere.m_kCenter;
    const float r = sphere.m_fRadius;
    BoxGapRecord record{NiSegmentShape(center, NiPoint3::ZERO), velocityB - velocityA, box.GetCornerForm(),
                        r * r};
    // Also fills the box parameters for time 0, which the overlap case below can use without a
    // search.
    const float g0 = BoxSphereGap(0.0f, &record);
    NiPoint3 sphereNormal;
    if (g0 > 0.0f)
    {
        float found = 0.0f;
        if (!SearchBoxGap(dt, record, &BoxSphereGap, g0, 4, found))
            return false;
        *time = found;
        *point = BoxPoint(record) + velocityA * found;
        // Points from the moved sphere centre to the contact, thus out of the sphere; the box gets
        // the opposite.
        sphereNormal = Normalized(*point - (center + velocityB * found));
    }
    else
    {
        *time = 0.0f;
        // Compares squared speeds, because in an overlap at the start the faster volume decides
        // the side. Nearly equal speeds fall into a middle case that uses the point halfway
        // between the centres.
        const float q = velocityB.SqrLength() - velocityA.SqrLength();
        if (q < -0.00001f)
        {
            // The box is the faster: the sphere's side facing away from its motion.
            const NiPoint3 reference = box.m_kCenter - Normalized(velocityA) * (2.0f * r);
            sphereNormal = Normalized(reference - center);
            *point = center + sphereNormal * r;
        }
        else
        {
            *point = q > 0.00001f ? BoxPoint(record) : (box.m_kCenter + center) * 0.5f;
            sphereNormal = Normalized(*point - center);
        }
    }
    WriteNormals(wantNormals, normalA, normalB, -sphereNormal, sphereNormal);
    return true;
}

bool NiBVFind::BoxCapsule(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                          const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                          bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const auto& box = static_cast<const NiBoxBV&>(a);
    const auto& capsule = static_cast<const NiCapsuleBV&>(b);
    BoxGapRecord record{capsule.GetCapsule().m_kAxis, velocityB - velocityA, box.GetBox().GetCornerForm(),
                        capsule.GetRadius() * capsule.GetRadius()};
    const float g0 = BoxCapsuleGap(0.0f, &record);
    float found = 0.0f;
    // Unlike BoxSphere, an overlap at the start needs no special case: found stays 0 and the
    // parameters from the first evaluation are used. The negated test sends a NaN gap to the
    // search.
    if (!(g0 <= 0.0f) && !SearchBoxGap(dt, record, &BoxCapsuleGap, g0, 4, found))
        return false;
    *time = found;
    *point = BoxPoint(record) + velocityA * found;
    if (wantNormals)
    {
        NiPoint3 boxNormal;
        // The three signs name the touched feature. Parameters 1, 0.4 and 0 give 1, 0 and -1, an
        // edge; a single nonzero sign is a face and three are a corner.
        box.GetFeatureNormal(boxNormal, ParameterSign(record.s), ParameterSign(record.t),
                             ParameterSign(record.u), record.velocity);
        WriteNormals(wantNormals, normalA, normalB, boxNormal, -boxNormal);
    }
    return true;
}

namespace
{
// Moves point onto the box placed at time t, keeping coordinates well inside.
bool PullOntoBox(float dt, const NiBoxBV& box, const NiPoint3& velocity, const NiBoundingVolume& probe,
                 float t, NiPoint3& point)
{
    // If the moving box meets the small probe during the step, the point is close enough and stays
    // as it is.
    if (NiBVTest::BoxSphere(dt, box, velocity, probe, NiPoint3::ZERO))
        return false;
    const NiPoint3 center = box.GetCenter() + velocity * t;
    NiPoint3 moved = center;
    for (int k = 0; k < 3; ++k)
    {
        const float h = box.GetExtent(k);
        float x = (point - center).Dot(box.GetAxis(k));
        // A coordinate beyond 99 percent of the half-extent goes exactly onto the face. With h =
        // 10, both 12 and 9.95 become 10, while 4 stays 4.
        if (x > 0.99f * h)
            x = h;
        else if (x < -0.99f * h)
            x = -h;
        moved += box.GetAxis(k) * x;
    }
    point = moved;
    return true;
}

// The latest entry over the axes of two boxes.
struct BoxEntry
{
    float dt;
    float* time;
    int axis = 0;
    float side = 0.0f;
};

// False when the axis separates over the whole interval; else keeps a later entry.
bool EnterBoxAxis(int id, float p0, float p1, float radius, void* context)
{
    auto& entry = *static_cast<BoxEntry*>(context);
    float at;
    float side;
    if (p0 > radius)
    {
        if (p1 > radius)
            return false;
        // The offset changes linearly, so the entry is an interpolation. From 5 to -3 with radius
        // 1 and dt = 2 it is (1 - 5) * 2 / (-3 - 5) = 1. The divisor is not 0, as p0 lies beyond
        // the radius and p1 does not.
        at = ((radius - p0) * entry.dt) / (p1 - p0);
        side = 1.0f;
    }
    else if (p0 < -radius)
    {
        if (p1 < -radius)
            return false;
        at = -((p0 + radius) * entry.dt) / (p1 - p0);
        side = -1.0f;
    }
    else
    {
        // Already overlapping on this axis at the start, so it sets no entry time.
        return true;
    }
    // Boxes touch when the last separating axis closes, so the latest entry is kept. Equal times
    // keep the axis visited first.
    if (at > *entry.time)
    {
        *entry.time = at;
        entry.axis = id;
        entry.side = side;
    }
    return true;
}

// Unit, or (1, 0, 0) when too short to tell a direction.
NiPoint3 ContactNormal(NiPoint3 n)
{
    const float q = n.SqrLength();
    // A vector that is already unit within float precision is returned untouched, which spares the
    // root.
    if (std::fabs(q - 1.0f) > 1.1920929e-7f)
    {
        if (q <= 1.1920929e-7f)
            return NiPoint3::UNIT_X;
        n.Normalize();
    }
    return n;
}
} // namespace

bool NiBVFind::RefineBoxContact(float dt, const NiBoundingVolume& first, const NiPoint3& firstVelocity,
                                const NiBoundingVolume& second, const NiPoint3& secondVelocity,
                                const float* time, NiPoint3* point)
{
    // The probe keeps the original point, so the second box is tested against that even if the
    // first has moved the point. The second pull itself starts from the point as it then is.
    const NiSphereBV probe(0.01f, *point);
    const bool movedFirst =
        PullOntoBox(dt, static_cast<const NiBoxBV&>(first), firstVelocity, probe, *time, *point);
    const bool movedSecond =
        PullOntoBox(dt, static_cast<const NiBoxBV&>(second), secondVelocity, probe, *time, *point);
    return movedFirst || movedSecond;
}

// Runs the separating axes over the whole step and lets the axis of the latest entry decide how
// point and normal are built. Axis 0 stands for overlap at the start, 1 to 3 for the faces of the
// first box, 4 to 6 for those of the second, and 7 to 15 for the edge pairs.
bool NiBVFind::BoxBox(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                      const NiBoundingVolume& b, const NiPoint3& velocityB, float* time, NiPoint3* point,
                      bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    const NiOrientedBox& box0 = static_cast<const NiBoxBV&>(a).GetBox();
    const NiOrientedBox& box1 = static_cast<const NiBoxBV&>(b).GetBox();
    const NiPoint3* A = box0.m_akAxis;
    const NiPoint3* B = box1.m_akAxis;
    const float* e = box0.m_afExtent;
    const float* f = box1.m_afExtent;
    const NiPoint3 d = box1.m_kCenter - box0.m_kCenter;
    *time = 0.0f;
    BoxEntry entry{dt, time};
    // The first box is held still, so the centre offset moves by the relative velocity times dt.
    if (!NiBVTest::VisitBoxAxes(box0, box1, d, d + (velocityB - velocityA) * dt, &EnterBoxAxis, &entry))
        return false;
    const int axis = entry.axis;
    const float side = entry.side;

    const float t = *time;
    const NiPoint3 center0 = box0.m_kCenter + velocityA * t;
    const NiPoint3 center1 = box1.m_kCenter + velocityB * t;
    NiPoint3 normal;
    if (axis == 0)
    {
        *point = (box0.m_kCenter + box1.m_kCenter) * 0.5f;
        // No axis closed during the step, so the line of centres serves as the normal; coincident
        // centres fall back to the x axis.
        normal = ContactNormal(d * 0.5f);
    }
    else if (axis <= 3)
    {
        // The feature of box 1 that leads towards box 0.
        const int i = axis - 1;
        NiPoint3 p = center1;
        for (int j = 0; j < 3; ++j)
            p += B[j] * (-side * NiSign(A[i].Dot(B[j])) * f[j]);
        *point = p;
        RefineBoxContact(dt, b, velocityB, a, velocityA, time, point);
        normal = A[i] * side;
    }
    else if (axis <= 6)
    {
        const int j = axis - 4;
        NiPoint3 p = center0;
        for (int i = 0; i < 3; ++i)
            p += A[i] * (side * NiSign(A[i].Dot(B[j])) * e[i]);
        *point = p;
        RefineBoxContact(dt, a, velocityA, b, velocityB, time, point);
        normal = B[j] * side;
    }
    else
    {
        // The nearest point of box 0's leading edge line to box 1's leading edge line.
        const int i = (axis - 7) / 3;
        const int j = (axis - 7) % 3;
        const NiPoint3 l = A[i].Cross(B[j]);
        NiPoint3 x0 = center0;
        NiPoint3 y0 = center1;
        for (int m = 0; m < 3; ++m)
        {
            // The edge's own direction is left out, so x0 is the middle of the leading edge and
            // not one of its ends. The same holds for y0 and j.
            if (m != i)
                x0 += A[m] * (side * NiSign(l.Dot(A[m])) * e[m]);
            if (m != j)
                y0 += B[m] * (-side * NiSign(l.Dot(B[m])) * f[m]);
        }
        const NiPoint3 g = y0 - x0;
        const float cij = A[i].Dot(B[j]);
        const float parallel = 1.0f - cij * cij;
        // The closest point of two lines with unit directions. Almost parallel edges would divide
        // by nearly 0, so the middle of the first edge is used.
        const float s =
            std::fabs(parallel) <= 0.000001f ? 0.0f : (A[i].Dot(g) - cij * B[j].Dot(g)) / parallel;
        *point = x0 + A[i] * s;
        RefineBoxContact(dt, a, velocityA, b, velocityB, time, point);
        normal = ContactNormal(l * side);
    }
    WriteNormals(wantNormals, normalA, normalB, normal, -normal);
    return true;
}

namespace
{
// The extreme projections of the triangle on a box axis, from vertex 0's projection a
// and the edge projections b (to vertex 1) and c (to vertex 2); ties keep the earlier
// vertex as the rules of the contact point expect.
void FaceAxisExtremes(float a, float b, float c, float& low, int& lowVertex, float& high, int& highVertex)
{
    // The offsets b and c are relative to vertex 0. For a = 2, b = -1 and c = 3 the projections
    // are 2, 1 and 5, so vertex 1 is the low one and vertex 2 the high one.
    if (b <= 0.0f)
    {
        lowVertex = c < b ? 2 : 1;
        highVertex = c < 0.0f ? 0 : 2;
    }
    else
    {
        lowVertex = c >= 0.0f ? 0 : 2;
        highVertex = c >= b ? 2 : 1;
    }
    const float values[3] = {a, a + b, a + c};
    low = values[lowVertex];
    high = values[highVertex];
}
} // namespace

// Tests 13 axes: the triangle's normal as 1, the box's faces as 2 to 4 and the crosses of box and
// triangle edges as 5 to 13. Along with the latest entry it keeps the side and the triangle
// feature that leads, from which the contact point is built afterwards.
bool NiBVFind::BoxTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                           const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2,
                           const NiPoint3& triangleVelocity, float* time, NiPoint3* point, bool wantNormals,
                           NiPoint3* normalVolume, NiPoint3* normalTriangle)
{
    const NiOrientedBox& box = static_cast<const NiBoxBV&>(volume).GetBox();
    const NiPoint3* A = box.m_akAxis;
    const float* e = box.m_afExtent;
    // Velocity of the triangle seen from the box, which is held still during the axis tests.
    const NiPoint3 w = triangleVelocity - velocity;
    const NiPoint3 d = v0 - box.m_kCenter;
    const NiPoint3 edges[3] = {v1 - v0, v2 - v0, (v2 - v0) - (v1 - v0)};
    // Left at its raw length. An axis scales radius, projections and speed alike, so the entry
    // time does not depend on it.
    const NiPoint3 n = edges[0].Cross(edges[1]);
    const float na[3] = {n.Dot(A[0]), n.Dot(A[1]), n.Dot(A[2])};

    *time = 0.0f;
    int axis = 0;
    float side = 0.0f;
    int feature = 0;
    // False when the axis separates over the whole interval; else records a later entry.
    const auto enter =
        [&](int id, const NiPoint3& l, float radius, float low, int lowFeature, float high, int highFeature)
    {
        const float v = l.Dot(w);
        if (low > radius)
        {
            if (low + dt * v > radius)
                return false;
            // The triangle is above the box and comes down, so v is negative here. With radius 1,
            // low 4 and v = -2 the entry is -3 / -2 = 1.5.
            const float entry = (radius - low) / v;
            if (entry > *time)
            {
                *time = entry;
                axis = id;
                side = 1.0f;
                feature = lowFeature;
            }
        }
        else if (high < -radius)
        {
            if (high + dt * v < -radius)
                return false;
            // The mirrored case: the triangle lies below the box, and its highest point has to
            // rise to -radius.
            const float entry = (-1.0f / v) * (high + radius);
            if (entry > *time)
            {
                *time = entry;
                axis = id;
                side = -1.0f;
                feature = highFeature;
            }
        }
        return true;
    };

    const float p = n.Dot(d);
    // The whole triangle projects to one value on its own normal, so low and high are both p and
    // the feature does not matter.
    if (!enter(1, n, e[0] * std::fabs(na[0]) + e[1] * std::fabs(na[1]) + e[2] * std::fabs(na[2]), p, 0, p, 0))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        float low;
        float high;
        int lowVertex;
        int highVertex;
        FaceAxisExtremes(A[i].Dot(d), A[i].Dot(edges[0]), A[i].Dot(edges[1]), low, lowVertex, high,
                         highVertex);
        // The feature passed here is a vertex number, which the point for axes 2 to 4 uses
        // directly.
        if (!enter(2 + i, A[i], e[i], low, lowVertex, high, highVertex))
            return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            const NiPoint3 l = A[i].Cross(edges[j]);
            float radius = 0.0f;
            for (int m = 0; m < 3; ++m)
            {
                // The cross product is perpendicular to box axis i, so that extent would add
                // nothing.
                if (m != i)
                    radius += e[m] * std::fabs(l.Dot(A[m]));
            }
            // The lone vertex (or the far edge for j = 2) lies delta beyond vertex 0's projection.
            const float lp = l.Dot(d);
            // An edge projects to a single value on an axis perpendicular to it, so two numbers
            // describe the triangle. By the triple product their difference is the component of n
            // on box axis i, with its sign turned for j = 1 and 2.
            const float delta = j == 0 ? na[i] : -na[i];
            const float far = lp + delta;
            // Feature 0 stands for the side of vertex 0 and feature 1 for the side at distance
            // delta. The sign of delta tells which of them is low and which is high.
            if (!enter(5 + 3 * i + j, l, radius, delta < 0.0f ? far : lp, delta < 0.0f ? 1 : 0,
                       delta > 0.0f ? far : lp, delta > 0.0f ? 1 : 0))
                return false;
        }
    }

    const float t = *time;
    const NiPoint3 center = box.m_kCenter + velocity * t;
    const NiPoint3 vertices[3] = {v0 + triangleVelocity * t, v1 + triangleVelocity * t,
                                  v2 + triangleVelocity * t};
    if (axis == 0)
    {
        *point = (box.m_kCenter + (v0 + v1 + v2) * 0.33333334f) * 0.5f;
    }
    else if (axis == 1)
    {
        NiPoint3 p1 = center;
        for (int m = 0; m < 3; ++m)
            p1 += A[m] * (side * NiSign(na[m]) * e[m]);
        *point = p1;
    }
    else if (axis <= 4)
    {
        *point = vertices[feature];
    }
    else
    {
        // Where the leading box edge's line meets the line of the triangle's feature.
        const int i = (axis - 5) / 3;
        const int j = (axis - 5) % 3;
        const NiPoint3 l = A[i].Cross(edges[j]);
        NiPoint3 x0 = center;
        for (int m = 0; m < 3; ++m)
        {
            if (m != i)
                x0 += A[m] * (side * NiSign(l.Dot(A[m])) * e[m]);
        }
        // Feature 1 needs a vertex on the far side. For j = 0 vertices 0 and 1 share a projection,
        // so it is vertex 2; for the other two edges vertex 1 lies there.
        const NiPoint3& q = feature == 0 ? vertices[0] : vertices[j == 0 ? 2 : 1];
        const float s = (q - x0).Cross(edges[j]).Dot(l) / l.Dot(l);
        *point = x0 + A[i] * s;
    }
    if (wantNormals)
    {
        // The triangle's face normal is reported whichever axis won, so an edge contact yields the
        // plane's direction too.
        const NiPoint3 unit = Normalized(n);
        WriteNormals(wantNormals, normalVolume, normalTriangle, -unit, unit);
    }
    return true;
}
