/*
 * Separating-axis tests for two moving oriented boxes, with ray and normal queries on a single
 * one. MakeMotion turns a pair of boxes into B's motion as seen from A; TestMovingOverlap and
 * FindMovingContact project it on the same candidate axes and compare it with the half-widths
 * summed by Radius. The queries read m_kWorld, so UpdateWorld must have run for the current
 * placement, and the pair tests need m_pkOwner set on both boxes for the velocities and the time
 * step.
 */
#include "engine/collision/NiBoxTreeBox.h"

#include <cfloat>
#include <cmath>

#include "engine/collision/NiBoxTree.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPlacement.h"

namespace
{
// The relative motion of two boxes and the 15 axes that can separate them.
struct Motion
{
    NiPoint3 offset;
    NiPoint3 velocity;
    float timeStep;
    // 0 to 2 are A's face normals, 3 to 5 are B's, and 6 + 3 * i + j is A's axis i crossed with
    // B's axis j; FindMovingContact decodes the index by this order. The crosses aren't unit
    // length, but both sides of each comparison scale alike.
    NiPoint3 axes[15];
};

void MakeMotion(const NiBoxTreeBox& a, const NiBoxTreeBox& b, Motion& m)
{
    m.offset = b.m_kWorld.m_kCenter - a.m_kWorld.m_kCenter;
    m.velocity = b.m_pkOwner->m_kVelocity - a.m_pkOwner->m_kVelocity;
    m.timeStep = a.m_pkOwner->m_fTimeStep;
    for (int i = 0; i < 3; ++i)
    {
        m.axes[i] = a.m_kWorld.m_akAxis[i];
        m.axes[3 + i] = b.m_kWorld.m_akAxis[i];
        // Parallel edges give a zero vector; offset and radius are then both 0, so this axis
        // doesn't separate the boxes.
        for (int j = 0; j < 3; ++j)
            m.axes[6 + 3 * i + j] = a.m_kWorld.m_akAxis[i].Cross(b.m_kWorld.m_akAxis[j]);
    }
}

// Half-widths of both boxes along the axis, added up: the projections overlap while the projected
// centres are at most this far apart. Extents 1, 2, 3 seen along that box's own first axis
// contribute 1.
float Radius(const NiOrientedBox& a, const NiOrientedBox& b, const NiPoint3& axis)
{
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        r += a.m_afExtent[i] * std::fabs(a.m_akAxis[i].Dot(axis)) + b.m_afExtent[i] * std::fabs(b.m_akAxis[i].Dot(axis));
    return r;
}
} // namespace

void NiBoxTreeBox::UpdateWorld(const NiPlacement& placement)
{
    // Worked out from the model box each time, so no error builds up; the scale goes into the
    // extents and the axes are only rotated.
    m_kWorld.m_kCenter = placement.Apply(m_kModel.m_kCenter);
    for (int i = 0; i < 3; ++i)
    {
        m_kWorld.m_akAxis[i] = placement.m_kRotate * m_kModel.m_akAxis[i];
        m_kWorld.m_afExtent[i] = placement.m_fScale * m_kModel.m_afExtent[i];
    }
}

NiPoint3 NiBoxTreeBox::GetNormalAt(const NiPoint3& point) const
{
    NiPoint3 extents(m_kWorld.m_afExtent[0], m_kWorld.m_afExtent[1], m_kWorld.m_afExtent[2]);
    extents.Normalize();
    // Compared with normalized extents, so flatness is relative to the box's size; the early
    // returns also keep a zero extent out of the division below.
    constexpr float kFlat = 0.0001f;
    if (extents.x <= kFlat)
        return m_kWorld.m_akAxis[0];
    if (extents.y <= kFlat)
        return m_kWorld.m_akAxis[1];
    if (extents.z <= kFlat)
        return m_kWorld.m_akAxis[2];
    const NiPoint3 offset = point - m_kWorld.m_kCenter;
    NiPoint3 normal;
    for (int i = 0; i < 3; ++i)
    {
        // Dividing by the squared extent turns the normal toward the thin direction: extents 2 and
        // 1 with offsets 1 and 1 give parts of 0.25 and 1.
        const float e = m_kWorld.m_afExtent[i];
        normal += m_kWorld.m_akAxis[i] * (offset.Dot(m_kWorld.m_akAxis[i]) / (e * e));
    }
    normal.Normalize();
    return normal;
}

bool NiBoxTreeBox::RayHits(const NiPoint3& origin, const NiPoint3& direction) const
{
    constexpr float kParallel = 1e-7f;
    // low to high is the stretch of ray parameters inside the slabs seen so far, at first the
    // whole line. A centre 5 ahead with extent 1 and direction 1 narrows it to 4 through 6.
    float low = -FLT_MAX;
    float high = FLT_MAX;
    const NiPoint3 toCenter = m_kWorld.m_kCenter - origin;
    for (int i = 0; i < 3; ++i)
    {
        const float e = std::fabs(m_kWorld.m_afExtent[i]);
        const float k = m_kWorld.m_akAxis[i].Dot(toCenter);
        const float f = m_kWorld.m_akAxis[i].Dot(direction);
        if (std::fabs(f) > kParallel)
        {
            float t0 = (k - e) / f;
            float t1 = (k + e) / f;
            if (t0 > t1)
                std::swap(t0, t1);
            if (t0 > low)
                low = t0;
            if (t1 < high)
                high = t1;
            // An empty stretch is a miss, and a negative high puts the box wholly behind the
            // origin; an origin inside the box still hits.
            if (low > high || high < 0.0f)
                return false;
        }
        else if (std::fabs(k) > e)
        {
            return false;
        }
    }
    return true;
}

bool NiBoxTreeBox::TestMovingOverlap(const NiBoxTreeBox& other) const
{
    Motion m;
    MakeMotion(*this, other, m);
    for (const NiPoint3& axis : m.axes)
    {
        const float r = Radius(m_kWorld, other.m_kWorld, axis);
        const float p0 = m.offset.Dot(axis);
        const float p1 = p0 + m.timeStep * m.velocity.Dot(axis);
        // The projection moves linearly, so when both ends lie beyond the same side, the boxes
        // stay apart on this axis throughout.
        if ((p0 > r && p1 > r) || (p0 < -r && p1 < -r))
            return false;
    }
    // Across the motion the offset's projection stays put.
    for (int i = 0; i < 6; ++i)
    {
        const NiPoint3 axis = m.velocity.Cross(i < 3 ? m_kWorld.m_akAxis[i] : other.m_kWorld.m_akAxis[i - 3]);
        if (std::fabs(m.offset.Dot(axis)) > Radius(m_kWorld, other.m_kWorld, axis))
            return false;
    }
    return true;
}

// The boxes touch when the last separated axis closes, so the largest entry time wins, and its
// axis tells which features meet: a face and a vertex, or two edges. side is 1 when B lies on the
// axis's positive side of A.
bool NiBoxTreeBox::FindMovingContact(const NiBoxTreeBox& other, float& time, NiPoint3& point) const
{
    Motion m;
    MakeMotion(*this, other, m);
    float first = 0.0f;
    float side = 0.0f;
    int contact = -1;
    for (int n = 0; n < 15; ++n)
    {
        const NiPoint3& axis = m.axes[n];
        const float r = Radius(m_kWorld, other.m_kWorld, axis);
        const float p0 = m.offset.Dot(axis);
        const float p1 = p0 + m.timeStep * m.velocity.Dot(axis);
        if (p0 > r)
        {
            if (p1 > r)
                return false;
            // With p0 = 5, r = 2, p1 = -1 and a time step of 1, t = -3 / -6 = 0.5. The divisor
            // can't be 0, as p0 is above r and p1 isn't.
            const float t = m.timeStep * (r - p0) / (p1 - p0);
            if (t > first)
            {
                first = t;
                side = 1.0f;
                contact = n;
            }
        }
        else if (p0 < -r)
        {
            if (p1 < -r)
                return false;
            const float t = m.timeStep * (-r - p0) / (p1 - p0);
            if (t > first)
            {
                first = t;
                side = -1.0f;
                contact = n;
            }
        }
    }
    time = first;

    const NiOrientedBox& a = m_kWorld;
    const NiOrientedBox& b = other.m_kWorld;
    const NiPoint3 centerA = a.m_kCenter + m_pkOwner->m_kVelocity * first;
    const NiPoint3 centerB = b.m_kCenter + other.m_pkOwner->m_kVelocity * first;
    if (contact < 0)
    {
        point = (a.m_kCenter + b.m_kCenter) * 0.5f;
    }
    else if (contact < 3)
    {
        // A face of A meets B's extreme vertex.
        point = centerB;
        for (int j = 0; j < 3; ++j)
            point += b.m_akAxis[j] * (-side * NiSign(a.m_akAxis[contact].Dot(b.m_akAxis[j])) * b.m_afExtent[j]);
    }
    else if (contact < 6)
    {
        const int k = contact - 3;
        point = centerA;
        for (int i = 0; i < 3; ++i)
            point += a.m_akAxis[i] * (side * NiSign(a.m_akAxis[i].Dot(b.m_akAxis[k])) * a.m_afExtent[i]);
    }
    else
    {
        // An edge of each: the point of A's edge line nearest B's edge line.
        const int i = (contact - 6) / 3;
        // Contact 10, for one, gives i = 1 and j = 1.
        const int j = (contact - 6) % 3;
        const NiPoint3& axis = m.axes[contact];
        NiPoint3 edgeA = centerA;
        NiPoint3 edgeB = centerB;
        for (int k = 0; k < 3; ++k)
        {
            // The edge runs along axis i, so only the other two axes shift the centre onto it;
            // edgeA ends up as the edge's midpoint.
            if (k != i)
                edgeA += a.m_akAxis[k] * (side * NiSign(a.m_akAxis[k].Dot(axis)) * a.m_afExtent[k]);
            if (k != j)
                edgeB += b.m_akAxis[k] * (-side * NiSign(b.m_akAxis[k].Dot(axis)) * b.m_afExtent[k]);
        }
        const NiPoint3 w = edgeB - edgeA;
        const float c = a.m_akAxis[i].Dot(b.m_akAxis[j]);
        // Nears 0 for parallel edges, which have no single nearest point; s = 0 then keeps the
        // midpoint of A's edge.
        const float denominator = 1.0f - c * c;
        const float s = std::fabs(denominator) <= 1e-6f
                            ? 0.0f
                            : (a.m_akAxis[i].Dot(w) - c * b.m_akAxis[j].Dot(w)) / denominator;
        point = edgeA + a.m_akAxis[i] * s;
    }
    return true;
}
