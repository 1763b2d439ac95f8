/*
 * Adds three attenuation factors to the base light and carries them through cloning, streaming,
 * comparison and description. Each of these steps runs the NiLight part first, so a new field has
 * to be added to all of them.
 */
#include "engine/main/NiPointLight.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPointLight, NiLight)

NiPointLight::NiPointLight() = default;

NiPointLight::~NiPointLight() = default;

void NiPointLight::ComputeWorldPlacement()
{
    NiLight::ComputeWorldPlacement();
    // Raised after the base has computed the placement, and on each call, even if the placement
    // came out the same.
    IncrementRevisionID();
}

NiObject* NiPointLight::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPointLight;
    // Copies the base members too, since the new light starts with defaults only.
    CopyMembers(clone, context);
    return clone;
}

void NiPointLight::CopyMembers(NiPointLight* clone, NiCloneContext& context)
{
    NiLight::CopyMembers(clone, context);
    clone->m_fAtten0 = m_fAtten0;
    clone->m_fAtten1 = m_fAtten1;
    clone->m_fAtten2 = m_fAtten2;
}

void NiPointLight::LoadBinary(NiSceneStream& stream)
{
    NiLight::LoadBinary(stream);
    // Same order as in SaveBinary; changing one without the other would swap factors in files.
    stream.ReadFloat(m_fAtten0);
    stream.ReadFloat(m_fAtten1);
    stream.ReadFloat(m_fAtten2);
}

void NiPointLight::SaveBinary(NiSceneStream& stream)
{
    NiLight::SaveBinary(stream);
    stream.WriteFloat(m_fAtten0);
    stream.WriteFloat(m_fAtten1);
    stream.WriteFloat(m_fAtten2);
}

bool NiPointLight::IsEqual(const NiObject* other) const
{
    // Must come before the cast, which relies on the base having turned down objects of another
    // class.
    if (!NiLight::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPointLight*>(other);
    return m_fAtten0 == o->m_fAtten0 && m_fAtten1 == o->m_fAtten1 && m_fAtten2 == o->m_fAtten2;
}

void NiPointLight::DescribeFields(NiViewerStringArray& strings) const
{
    NiLight::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPointLight"));
    strings.Add(NewViewerFloatString("m_fAtten0", m_fAtten0));
    strings.Add(NewViewerFloatString("m_fAtten1", m_fAtten1));
    strings.Add(NewViewerFloatString("m_fAtten2", m_fAtten2));
}
