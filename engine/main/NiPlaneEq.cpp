#include "engine/main/NiPlaneEq.h"

NiPlaneEq::NiPlaneEq(const NiPoint3& normal, const NiPoint3& point)
    : m_kNormal(normal), m_fConstant(normal.Dot(point))
{
}
