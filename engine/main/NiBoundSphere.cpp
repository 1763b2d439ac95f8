/*
 * Computes, merges and transforms bounding spheres, and reads, writes and prints them.
 * ComputeFromData makes a sphere from points, which Merge and Transform then combine with others
 * or carry into another space.
 */
#include "engine/main/NiBoundSphere.h"

#include <cmath>

#include "engine/main/NiMath.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"

void NiBoundSphere::ComputeFromData(int count, const NiPoint3* points)
{
    if (count <= 0 || !points)
    {
        m_kCenter = NiPoint3::ZERO;
        m_fRadius = 0.0f;
        return;
    }
    NiPoint3 low = points[0];
    NiPoint3 high = points[0];
    for (int i = 1; i < count; ++i)
    {
        const NiPoint3& p = points[i];
        low = NiPoint3(p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y, p.z < low.z ? p.z : low.z);
        high = NiPoint3(p.x > high.x ? p.x : high.x, p.y > high.y ? p.y : high.y, p.z > high.z ? p.z : high.z);
    }
    m_kCenter = (low + high) * 0.5f;
    float largest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        // Squared lengths are enough to find the farthest point, so one root is taken at the end.
        const float d = (points[i] - m_kCenter).SqrLength();
        if (d > largest)
            largest = d;
    }
    m_fRadius = FloatSqrt(largest);
}

void NiBoundSphere::Merge(const NiBoundSphere& other)
{
    const float delta = other.m_fRadius - m_fRadius;
    const NiPoint3 diff = m_kCenter - other.m_kCenter;
    const float dist2 = diff.SqrLength();
    // One sphere lies inside the other when the radii differ by at least the distance; the sign of
    // delta tells which is larger. Radii 1 and 5 at distance 3: 16 >= 9, so the sphere of 5 is
    // kept.
    if (delta * delta >= dist2)
    {
        if (delta >= 0.0f)
            *this = other;
        return;
    }
    // Scene updates merge every child's bound: the root inline, not through a call.
    const float dist = std::sqrt(dist2);
    // Nearly equal centres skip the division by dist. Example on one axis: radius 1 at 0 and
    // radius 3 at 10 give centre 10 - 10 * 8 / 20 = 6 and radius 7, covering -1 to 13.
    if (dist > 1e-6f)
        m_kCenter = other.m_kCenter + diff * ((dist - delta) / (2.0f * dist));
    m_fRadius = (dist + m_fRadius + other.m_fRadius) * 0.5f;
}

void NiBoundSphere::Transform(const NiBoundSphere& sphere, const NiPlacement& placement)
{
    m_kCenter = placement.Apply(sphere.m_kCenter);
    m_fRadius = sphere.m_fRadius * placement.m_fScale;
}

void NiBoundSphere::LoadPointAndFloat(NiSceneStream& stream, NiPoint3& point, float& value)
{
    point.LoadBinary(stream);
    stream.ReadFloat(value);
}

void NiBoundSphere::SavePointAndFloat(NiSceneStream& stream, const NiPoint3& point, float value)
{
    point.SaveBinary(stream);
    stream.WriteFloat(value);
}

char* NiBoundSphere::ViewerString(const char* label) const
{
    return NiFormatViewerString("%s = (%g, %g, %g) , %g", label, m_kCenter.x, m_kCenter.y, m_kCenter.z, m_fRadius);
}
