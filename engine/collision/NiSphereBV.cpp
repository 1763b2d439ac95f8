/*
 * Carries out loading, saving, placing, copying, comparing and listing on the single sphere
 * member. Methods that take another volume test its type before casting, so a volume of a
 * different type changes nothing and compares unequal.
 */
#include "engine/collision/NiSphereBV.h"

#include "engine/main/NiPlacement.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiBoundingVolume* NiSphereBV::CreateFromStream(NiSceneStream& stream)
{
    // Allocated with new and handed over; the receiver has to delete it.
    auto* volume = new NiSphereBV;
    volume->LoadBinary(stream);
    return volume;
}

void NiSphereBV::LoadBinary(NiSceneStream& stream)
{
    // Reads the sphere alone, so whatever the base class saves ahead of it must be consumed before
    // this call.
    m_kSphere.LoadBinary(stream);
}

void NiSphereBV::SaveBinary(NiSceneStream& stream) const
{
    NiBoundingVolume::SaveBinary(stream);
    m_kSphere.SaveBinary(stream);
}

void NiSphereBV::UpdateWorldData(const NiBoundingVolume& model, const NiPlacement& world)
{
    if (model.Type() != SPHERE_BV)
        return;
    const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(model).m_kSphere;
    // The centre takes the whole placement, the radius its scale only. Both start from the model
    // sphere, so repeated updates don't accumulate.
    m_kSphere.m_kCenter = world.Apply(sphere.m_kCenter);
    m_kSphere.m_fRadius = world.m_fScale * sphere.m_fRadius;
}

NiBoundingVolume* NiSphereBV::CreateEmpty() const
{
    return new NiSphereBV;
}

NiBoundingVolume* NiSphereBV::Clone() const
{
    return new NiSphereBV(*this);
}

void NiSphereBV::Copy(const NiBoundingVolume& other)
{
    if (other.Type() == SPHERE_BV)
        m_kSphere = static_cast<const NiSphereBV&>(other).m_kSphere;
}

bool NiSphereBV::IsEqual(const NiBoundingVolume& other) const
{
    return other.Type() == SPHERE_BV && m_kSphere == static_cast<const NiSphereBV&>(other).m_kSphere;
}

void NiSphereBV::AddViewerStrings(const char* name, NiViewerStringArray& strings) const
{
    strings.Add(NiFormatViewerString("%s = SPHERE_BV", name));
    strings.Add(m_kSphere.m_kCenter.ViewerString("     center"));
    // Hundredths, cut rather than rounded.
    const float radius = static_cast<float>(static_cast<int>(m_kSphere.m_fRadius * 100.0f)) * 0.01f;
    // A radius of 2.678 becomes 267 hundredths and is listed as 2.67.
    strings.Add(NiFormatViewerString("     radius = %g", radius));
}
