#include "engine/collision/NiSphereBV.h"

void NiSphereBV::LoadBinary(NiSceneStream& stream)
{
    m_kSphere.LoadBinary(stream);
}

void NiSphereBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kSphere.SaveBinary(stream);
}

NiBoundingVolume* NiSphereBV::CreateEmpty() const
{
    return new NiSphereBV;
}

NiBoundingVolume* NiSphereBV::Clone() const
{
    return new NiSphereBV(*this);
}
