/*
 * Holds what curve types share: GetWorldPoint clamps the parameter, asks the derived GetPoint for
 * a local point and places it, while UpdateParameters measures the control polygon.
 */
#include "base/utils/SplinePath.h"

SplinePath::SplinePath(const ControlPoints& points, const NiPlacement& placement)
    : m_kPoints(points), m_kPlacement(placement)
{
}

void SplinePath::GetWorldPoint(float parameter, NiPoint3& point)
{
    // The negated comparison also sends NaN to 0.
    if (!(parameter > 0.0f))
        parameter = 0.0f;
    else if (!(parameter < 1.0f))
        parameter = 1.0f;
    NiPoint3 local;
    GetPoint(parameter, local);
    point = m_kPlacement.m_kTranslate + (m_kPlacement.m_kRotate * local) * m_kPlacement.m_fScale;
}

void SplinePath::UpdateParameters()
{
    if (!m_bDirty)
        return;
    // Running distances are stored first and divided by the total afterwards: segments of 3 and 1
    // give 0, 3, 4 and then 0, 0.75, 1.
    m_fLength = 0.0f;
    if (!m_kPoints.empty())
        m_kPoints[0].t = 0.0f;
    for (size_t i = 1; i < m_kPoints.size(); ++i)
    {
        const ControlPoint& a = m_kPoints[i - 1];
        const ControlPoint& b = m_kPoints[i];
        m_fLength += NiPoint3(b.x - a.x, b.y - a.y, b.z - a.z).Length();
        m_kPoints[i].t = m_fLength;
    }
    // A path whose points all coincide has no meaningful parameters; they stay 0
    // rather than becoming 0/0.
    if (m_fLength > 0.0f)
        for (ControlPoint& p : m_kPoints)
            p.t /= m_fLength;
    m_bDirty = false;
}
