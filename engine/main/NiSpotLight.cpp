/*
 * Adds a cone and a world direction to the point light. The direction is derived from the world
 * rotation at each placement update, so it is neither saved nor compared; only angle and exponent
 * are.
 */
#include "engine/main/NiSpotLight.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSpotLight, NiPointLight)

NiSpotLight::NiSpotLight() = default;

NiSpotLight::~NiSpotLight() = default;

void NiSpotLight::ComputeWorldPlacement()
{
    NiPointLight::ComputeWorldPlacement();
    // Taken after the base update so that it follows the current world rotation. With no rotation,
    // column 0 is (1, 0, 0), the same as the default direction.
    m_kWorldDir = GetWorldRotate().GetColumn(0);
    // Raised after the direction is stored, so the new revision covers it.
    IncrementRevisionID();
}

NiObject* NiSpotLight::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSpotLight;
    CopyMembers(clone, context);
    // Copied although derived, so the clone has a valid direction before its own first placement
    // update.
    clone->m_kWorldDir = m_kWorldDir;
    clone->m_fSpotAngle = m_fSpotAngle;
    clone->m_fSpotExponent = m_fSpotExponent;
    return clone;
}

void NiSpotLight::LoadBinary(NiSceneStream& stream)
{
    NiPointLight::LoadBinary(stream);
    stream.ReadFloat(m_fSpotAngle);
    stream.ReadFloat(m_fSpotExponent);
}

void NiSpotLight::SaveBinary(NiSceneStream& stream)
{
    NiPointLight::SaveBinary(stream);
    stream.WriteFloat(m_fSpotAngle);
    stream.WriteFloat(m_fSpotExponent);
}

bool NiSpotLight::IsEqual(const NiObject* other) const
{
    if (!NiPointLight::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiSpotLight*>(other);
    return m_fSpotAngle == o->m_fSpotAngle && m_fSpotExponent == o->m_fSpotExponent;
}

void NiSpotLight::DescribeFields(NiViewerStringArray& strings) const
{
    NiPointLight::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSpotLight"));
    strings.Add(m_kWorldDir.ViewerString("m_kWorldDir"));
    strings.Add(NewViewerFloatString("m_fSpotAngle", m_fSpotAngle));
    strings.Add(NewViewerFloatString("m_fSpotExponent", m_fSpotExponent));
}
