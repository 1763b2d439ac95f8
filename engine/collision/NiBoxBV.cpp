#include "engine/collision/NiBoxBV.h"

#include "engine/main/NiSceneStream.h"

NiBoxBV::NiBoxBV()
    : NiBoxBV(NiPoint3::UNIT_ALL, NiPoint3::ZERO, NiPoint3::UNIT_X, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z)
{
}

NiBoxBV::NiBoxBV(const NiPoint3& extents, const NiPoint3& center, const NiPoint3& axis0,
                 const NiPoint3& axis1, const NiPoint3& axis2)
    : m_kCenter(center), m_akAxis{axis0, axis1, axis2}, m_afExtent{extents.x, extents.y, extents.z}
{
}

void NiBoxBV::LoadBinary(NiSceneStream& stream)
{
    m_kCenter.LoadBinary(stream);
    for (NiPoint3& axis : m_akAxis)
        axis.LoadBinary(stream);
    stream.ReadFloats(m_afExtent, 3);
}

void NiBoxBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
    for (const NiPoint3& axis : m_akAxis)
        axis.SaveBinary(stream);
    stream.WriteFloats(m_afExtent, 3);
}

NiBoundingVolume* NiBoxBV::CreateEmpty() const
{
    return new NiBoxBV;
}

NiBoundingVolume* NiBoxBV::Clone() const
{
    return new NiBoxBV(*this);
}
