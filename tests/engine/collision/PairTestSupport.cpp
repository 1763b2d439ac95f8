/*
 * Makes seeded random volumes and triangles and measures how far apart they are without calling
 * the find routines. Separation picks a measure by the types of the two bodies, and
 * LeastSeparation takes the smallest one over evenly spaced times, using moved copies. Find and
 * FindTriangle gather the outputs of the find routines in a Contact, so that both views of one
 * motion can be compared.
 */
#include "PairTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiParallelogramShape.h"
#include "engine/collision/NiShapeDistance.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiTriangleShape.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRotMatrix.h"

namespace pairtest
{
// Each coordinate is drawn on its own, so the points fill a cube and may lie farther than range
// from the origin.
NiPoint3 Random::Point(float range)
{
    return NiPoint3(Uniform(-range, range), Uniform(-range, range), Uniform(-range, range));
}

NiPoint3 Random::Unit()
{
    for (;;)
    {
        // Points within 0.1 of the origin are drawn again, since so short a vector gives a poor
        // direction. That is about one draw in 2000, so the loop ends quickly.
        NiPoint3 p = Point(1.0f);
        if (p.Normalize() > 0.1f)
            return p;
    }
}

// The caller owns the result. A kind that has no case of its own gives a half-space.
std::unique_ptr<NiBoundingVolume> Random::Volume(int kind)
{
    switch (kind)
    {
    case NiBoundingVolume::SPHERE_BV:
        return std::make_unique<NiSphereBV>(Uniform(0.1f, 1.5f), Point(3.0f));
    case NiBoundingVolume::CAPSULE_BV:
    {
        // Drawn ahead of the call because both sizes use it: the second is the radius plus up to
        // 2, so it does not fall below the radius.
        const float radius = Uniform(0.1f, 1.0f);
        return std::make_unique<NiCapsuleBV>(radius, radius + Uniform(0.0f, 2.0f), Point(3.0f), Unit());
    }
    case NiBoundingVolume::BOX_BV:
    {
        // The columns of a rotation are perpendicular unit vectors, which BoxRadius needs of a
        // box's axes.
        NiRotMatrix rotate;
        rotate.FromAnglesXYZ(Uniform(-3.0f, 3.0f), Uniform(-3.0f, 3.0f), Uniform(-3.0f, 3.0f));
        return std::make_unique<NiBoxBV>(
            NiPoint3(Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f), Uniform(0.1f, 1.5f)), Point(3.0f),
            rotate.GetColumn(0), rotate.GetColumn(1), rotate.GetColumn(2));
    }
    default:
        return std::make_unique<NiHalfSpaceBV>(Point(3.0f), Unit());
    }
}

Triangle Random::MovingTriangle()
{
    // The corners share a centre, which keeps the triangle about as large as the volumes. The last
    // point is the velocity, not a corner.
    const NiPoint3 center = Point(3.0f);
    return {center + Point(1.5f), center + Point(1.5f), center + Point(1.5f), Point(4.0f)};
}

std::unique_ptr<NiBoundingVolume> Moved(const NiBoundingVolume& volume, const NiPoint3& offset)
{
    // CreateEmpty supplies a volume of the same kind, which is then filled from the source under a
    // placement that only translates. The source stays as it is.
    std::unique_ptr<NiBoundingVolume> moved(volume.CreateEmpty());
    moved->UpdateWorldData(volume, NiPlacement(NiRotMatrix::IDENTITY, offset, 1.0f));
    return moved;
}

namespace
{
// Half the length of the box's shadow on the axis, which must have unit length. Extents 1, 2, 3
// seen along 0.6, 0.8, 0 of the box's own axes give 0.6 + 1.6 = 2.2.
float BoxRadius(const NiOrientedBox& box, const NiPoint3& axis)
{
    float radius = 0.0f;
    for (int k = 0; k < 3; ++k)
        radius += box.m_afExtent[k] * std::fabs(axis.Dot(box.m_akAxis[k]));
    return radius;
}

// Signed distance from the plane, positive on the side the normal points to. With normal +z and
// constant 2, a point at z = 5 has depth 3.
float Depth(const NiPlaneEq& plane, const NiPoint3& p)
{
    return plane.m_kNormal.Dot(p) - plane.m_fConstant;
}

// The deepest reach of a volume into the half-space: positive inside.
float Reach(const NiPlaneEq& plane, const NiBoundingVolume& v)
{
    const NiPoint3& n = plane.m_kNormal;
    switch (v.Type())
    {
    case NiBoundingVolume::SPHERE_BV:
    {
        const NiBoundSphere& s = static_cast<const NiSphereBV&>(v).GetSphere();
        return Depth(plane, s.m_kCenter) + s.m_fRadius;
    }
    case NiBoundingVolume::CAPSULE_BV:
    {
        const NiCapsuleShape& k = static_cast<const NiCapsuleBV&>(v).GetCapsule();
        // Depth changes linearly along the segment, so one of its two ends is the deepest point.
        return std::max(Depth(plane, k.m_kAxis.m_kOrigin),
                        Depth(plane, k.m_kAxis.m_kOrigin + k.m_kAxis.m_kDirection)) +
               k.m_fRadius;
    }
    case NiBoundingVolume::BOX_BV:
    {
        const NiOrientedBox& b = static_cast<const NiBoxBV&>(v).GetBox();
        return Depth(plane, b.m_kCenter) + BoxRadius(b, n);
    }
    default:
    {
        const NiPlaneEq& q = static_cast<const NiHalfSpaceBV&>(v).GetPlane();
        // Unless the normals are opposite, two half-spaces overlap without limit. The 1 then only
        // says that they overlap and is no measured depth. The bound allows about 0.08 degrees for
        // rounding.
        if (n.Dot(q.m_kNormal) > -0.999999f)
            return 1.0f;
        // With opposite normals the other half-space ends at -q.m_fConstant along n. Constants 2
        // and -5 mean z >= 2 against z <= 5, a reach of 3.
        return -q.m_fConstant - plane.m_fConstant;
    }
    }
}

// The widest gap along the fifteen axes of two boxes: positive apart, at most 0 when
// they overlap.
float AxisGap(const NiOrientedBox& a, const NiOrientedBox& b)
{
    // The sign is exact, but apart from each other the boxes may be farther away than the result
    // says. Two aligned boxes with a gap of 1 in both x and y give 1, though their distance is
    // about 1.41.
    const NiPoint3 d = b.m_kCenter - a.m_kCenter;
    float widest = -NiShapeDistance::kLargest;
    const auto along = [&](NiPoint3 axis)
    {
        // The cross product of parallel edges has no direction. Skipping it loses nothing, since
        // the face axes decide such a case. The axis is taken by value because it is normalised in
        // place.
        if (axis.Normalize() <= 1e-4f)
            return;
        widest = std::max(widest, std::fabs(axis.Dot(d)) - BoxRadius(a, axis) - BoxRadius(b, axis));
    };
    for (int i = 0; i < 3; ++i)
    {
        along(a.m_akAxis[i]);
        along(b.m_akAxis[i]);
        for (int j = 0; j < 3; ++j)
            along(a.m_akAxis[i].Cross(b.m_akAxis[j]));
    }
    return widest;
}

// Half-spaces must be dealt with before this call, because the default case casts to a box. The
// distance routines return squares, hence the roots; the parameters they also write are not used.
float BoxSeparation(const NiOrientedBox& box, const NiBoundingVolume& other)
{
    const NiBoxShape solid = box.GetCornerForm();
    float segmentT, s, t, u;
    switch (other.Type())
    {
    case NiBoundingVolume::SPHERE_BV:
    {
        const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(other).GetSphere();
        return std::sqrt(NiShapeDistance::PointBox(sphere.m_kCenter, solid, s, t, u)) - sphere.m_fRadius;
    }
    case NiBoundingVolume::CAPSULE_BV:
    {
        const NiCapsuleShape& k = static_cast<const NiCapsuleBV&>(other).GetCapsule();
        return std::sqrt(NiShapeDistance::SegmentBox(k.m_kAxis, solid, segmentT, s, t, u)) - k.m_fRadius;
    }
    default:
    {
        const NiOrientedBox& second = static_cast<const NiBoxBV&>(other).GetBox();
        return AxisGap(box, second);
    }
    }
}
} // namespace

// The order of the tests matters. Half-spaces go first, then boxes, and a pair in the wrong order
// calls back with its arguments swapped, which happens once at most because the swapped pair meets
// an earlier or different branch. What reaches the end is sphere and sphere, capsule and sphere,
// or capsule and capsule, so the casts there fit.
float Separation(const NiBoundingVolume& a, const NiBoundingVolume& b)
{
    if (a.Type() == NiBoundingVolume::HALFSPACE_BV)
        return -Reach(static_cast<const NiHalfSpaceBV&>(a).GetPlane(), b);
    if (b.Type() == NiBoundingVolume::HALFSPACE_BV)
        return -Reach(static_cast<const NiHalfSpaceBV&>(b).GetPlane(), a);
    if (b.Type() == NiBoundingVolume::BOX_BV && a.Type() != NiBoundingVolume::BOX_BV)
        return Separation(b, a);
    if (a.Type() == NiBoundingVolume::BOX_BV)
        return BoxSeparation(static_cast<const NiBoxBV&>(a).GetBox(), b);
    if (a.Type() == NiBoundingVolume::SPHERE_BV && b.Type() == NiBoundingVolume::CAPSULE_BV)
        return Separation(b, a);
    float s = 0.0f;
    float t = 0.0f;
    if (a.Type() == NiBoundingVolume::SPHERE_BV)
    {
        const NiBoundSphere& s0 = static_cast<const NiSphereBV&>(a).GetSphere();
        const NiBoundSphere& s1 = static_cast<const NiSphereBV&>(b).GetSphere();
        return (s1.m_kCenter - s0.m_kCenter).Length() - s0.m_fRadius - s1.m_fRadius;
    }
    const NiCapsuleShape& k = static_cast<const NiCapsuleBV&>(a).GetCapsule();
    if (b.Type() == NiBoundingVolume::SPHERE_BV)
    {
        const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(b).GetSphere();
        return std::sqrt(NiShapeDistance::PointSegment(sphere.m_kCenter, k.m_kAxis, t)) - k.m_fRadius -
               sphere.m_fRadius;
    }
    const NiCapsuleShape& k1 = static_cast<const NiCapsuleBV&>(b).GetCapsule();
    return std::sqrt(NiShapeDistance::SegmentSegment(k.m_kAxis, k1.m_kAxis, s, t)) - k.m_fRadius -
           k1.m_fRadius;
}

float Separation(const NiBoundingVolume& volume, const NiPoint3& v0, const NiPoint3& v1, const NiPoint3& v2)
{
    const NiTriangleShape triangle = NiTriangleShape::FromCorners(v0, v1, v2);
    float u = 0.0f;
    float s = 0.0f;
    float t = 0.0f;
    switch (volume.Type())
    {
    case NiBoundingVolume::BOX_BV:
    {
        // The widest gap along the thirteen axes: at most 0 when they overlap.
        const NiOrientedBox& box = static_cast<const NiBoxBV&>(volume).GetBox();
        float widest = -NiShapeDistance::kLargest;
        const auto along = [&](NiPoint3 axis)
        {
            if (axis.Normalize() <= 1e-4f)
                return;
            const float radius = BoxRadius(box, axis);
            // Measured from the box's centre, so the box covers -radius to radius. With radius 1
            // and corners at 3, 4 and 6 the triangle lies above by 3 - 1 = 2; the other term, -1 -
            // 6 = -7, is the gap had it lain below.
            const float q[3] = {axis.Dot(v0 - box.m_kCenter), axis.Dot(v1 - box.m_kCenter),
                                axis.Dot(v2 - box.m_kCenter)};
            widest = std::max(
                {widest, std::min({q[0], q[1], q[2]}) - radius, -radius - std::max({q[0], q[1], q[2]})});
        };
        const NiPoint3 edges[3] = {v1 - v0, v2 - v0, v2 - v1};
        // One axis from the triangle's normal, three from the box and nine from crossed edges. A
        // triangle without area has a zero normal, which is skipped.
        along(edges[0].Cross(edges[1]));
        for (int i = 0; i < 3; ++i)
        {
            along(box.m_akAxis[i]);
            for (const NiPoint3& edge : edges)
                along(box.m_akAxis[i].Cross(edge));
        }
        return widest;
    }
    case NiBoundingVolume::SPHERE_BV:
    {
        const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(volume).GetSphere();
        return std::sqrt(NiShapeDistance::PointTriangle(sphere.m_kCenter, triangle, s, t)) - sphere.m_fRadius;
    }
    case NiBoundingVolume::CAPSULE_BV:
    {
        const NiCapsuleShape& k = static_cast<const NiCapsuleBV&>(volume).GetCapsule();
        return std::sqrt(NiShapeDistance::SegmentTriangle(k.m_kAxis, triangle, u, s, t)) - k.m_fRadius;
    }
    default:
    {
        const NiPlaneEq& plane = static_cast<const NiHalfSpaceBV&>(volume).GetPlane();
        return -std::max({Depth(plane, v0), Depth(plane, v1), Depth(plane, v2)});
    }
    }
}

// Time 0 is measured first, then kSamples steps up to and including dt. A touch between two
// samples can be missed, so the true least separation may be smaller than the result.
float LeastSeparation(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA,
                      const NiBoundingVolume& b, const NiPoint3& velocityB)
{
    float least = Separation(a, b);
    for (int i = 1; i <= kSamples; ++i)
    {
        const float t = dt * static_cast<float>(i) / kSamples;
        // Each copy is moved from the starting place, not from the last sample, so rounding does
        // not add up.
        least = std::min(least, Separation(*Moved(a, velocityA * t), *Moved(b, velocityB * t)));
    }
    return least;
}

float LeastSeparation(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                      const Triangle& triangle)
{
    float least = Separation(volume, triangle.v0, triangle.v1, triangle.v2);
    for (int i = 1; i <= kSamples; ++i)
    {
        const float t = dt * static_cast<float>(i) / kSamples;
        const NiPoint3 shift = triangle.velocity * t;
        least = std::min(least, Separation(*Moved(volume, velocity * t), triangle.v0 + shift,
                                           triangle.v1 + shift, triangle.v2 + shift));
    }
    return least;
}

Contact Find(float dt, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
             const NiPoint3& velocityB)
{
    // Starts as no hit at time 0, so a time that the call leaves unwritten reads as 0.
    Contact c;
    c.hit = NiBoundingVolume::Find(dt, a, velocityA, b, velocityB, &c.time, &c.point, true, &c.normalA,
                                   &c.normalB);
    return c;
}

Contact FindTriangle(float dt, const NiBoundingVolume& volume, const NiPoint3& velocity,
                     const Triangle& triangle)
{
    Contact c;
    c.hit =
        NiBoundingVolume::FindTriangle(dt, volume, velocity, triangle.v0, triangle.v1, triangle.v2,
                                       triangle.velocity, &c.time, &c.point, true, &c.normalA, &c.normalB);
    return c;
}
} // namespace pairtest
