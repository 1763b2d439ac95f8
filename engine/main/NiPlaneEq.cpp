/*
 * Builds planes from a point or three points, and passes streaming to the bounding sphere's code
 * so both share one form.
 */
#include "engine/main/NiPlaneEq.h"

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiViewerString.h"

// The normal is stored as given, so it must already be of unit length.
NiPlaneEq::NiPlaneEq(const NiPoint3& normal, const NiPoint3& point)
    : m_kNormal(normal), m_fConstant(normal.Dot(point))
{
}

// The constant uses m_kNormal, which is declared and so initialised first. Points on one line give
// a zero normal and constant 0.
NiPlaneEq::NiPlaneEq(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2)
    : m_kNormal((p1 - p0).UnitCross(p2 - p1)), m_fConstant(m_kNormal.Dot(p0))
{
}

void NiPlaneEq::LoadBinary(NiSceneStream& stream)
{
    NiBoundSphere::LoadPointAndFloat(stream, m_kNormal, m_fConstant);
}

void NiPlaneEq::SaveBinary(NiSceneStream& stream) const
{
    NiBoundSphere::SavePointAndFloat(stream, m_kNormal, m_fConstant);
}

char* NiPlaneEq::ViewerString(const char*) const
{
    return NiFormatViewerString("(%g,%g,%g), %g", m_kNormal.x, m_kNormal.y, m_kNormal.z, m_fConstant);
}
