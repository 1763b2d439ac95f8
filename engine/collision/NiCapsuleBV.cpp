#include "engine/collision/NiCapsuleBV.h"

#include "engine/main/NiSceneStream.h"

void NiCapsuleBV::LoadBinary(NiSceneStream& stream)
{
    m_kCenter.LoadBinary(stream);
    m_kAxis.LoadBinary(stream);
    stream.ReadFloat(m_fExtent);
    stream.ReadFloat(m_fRadius);
}

void NiCapsuleBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
    m_kAxis.SaveBinary(stream);
    stream.WriteFloat(m_fExtent);
    stream.WriteFloat(m_fRadius);
}

NiBoundingVolume* NiCapsuleBV::CreateEmpty() const
{
    return new NiCapsuleBV;
}

NiBoundingVolume* NiCapsuleBV::Clone() const
{
    return new NiCapsuleBV(*this);
}
