#include "engine/collision/NiHalfSpaceBV.h"

#include "engine/main/NiSceneStream.h"

NiHalfSpaceBV::NiHalfSpaceBV()
{
    m_kPlane.m_kNormal = NiPoint3::UNIT_Y;
}

NiHalfSpaceBV::NiHalfSpaceBV(const NiPoint3& point, const NiPoint3& normal) : m_kCenter(point)
{
    const float length = normal.Length();
    m_kPlane.m_kNormal = normal / length;
    m_kPlane.m_fConstant = point.Dot(normal) / length;
}

void NiHalfSpaceBV::LoadBinary(NiSceneStream& stream)
{
    m_kPlane.LoadBinary(stream);
    m_kCenter.LoadBinary(stream);
}

void NiHalfSpaceBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kPlane.SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
}

NiBoundingVolume* NiHalfSpaceBV::CreateEmpty() const
{
    return new NiHalfSpaceBV;
}

NiBoundingVolume* NiHalfSpaceBV::Clone() const
{
    return new NiHalfSpaceBV(*this);
}
