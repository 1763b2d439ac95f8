/*
 * Evaluates the curve at a parameter by finding the segment that holds it and blending that
 * segment's two ends with their outer neighbours, one axis at a time.
 */
#include "base/utils/CatmullPath.h"

namespace
{
float CatmullRom(float p0, float p1, float p2, float p3, float s)
{
    // Yields p1 at s = 0 and p2 at s = 1, so the curve passes through its control points.
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}
} // namespace

void CatmullPath::GetPoint(float parameter, NiPoint3& point)
{
    UpdateParameters();
    const size_t count = m_kPoints.size();
    if (count == 0)
    {
        point = NiPoint3::ZERO;
        return;
    }
    size_t i = 1;
    // With t values 0, 1, 3 and parameter 2, this stops at i = 2 and s becomes (2 - 1) / (3 - 1) =
    // 0.5. A NaN parameter runs to the end and gives the last point.
    while (i < count && !(parameter < m_kPoints[i].t))
        ++i;
    if (i >= count)
    {
        const ControlPoint& last = m_kPoints[count - 1];
        point = NiPoint3(last.x, last.y, last.z);
        return;
    }
    const ControlPoint& p1 = m_kPoints[i - 1];
    const ControlPoint& p2 = m_kPoints[i];
    const ControlPoint& p0 = i >= 2 ? m_kPoints[i - 2] : p1;
    const ControlPoint& p3 = i + 1 < count ? m_kPoints[i + 1] : p2;
    const float s = (parameter - p1.t) / (p2.t - p1.t);
    point = NiPoint3(CatmullRom(p0.x, p1.x, p2.x, p3.x, s), CatmullRom(p0.y, p1.y, p2.y, p3.y, s),
                     CatmullRom(p0.z, p1.z, p2.z, p3.z, s));
}
