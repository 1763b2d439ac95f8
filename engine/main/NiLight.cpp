/*
 * Streams, compares, describes and copies the dimmer and three colours that lights share, each
 * time after the inherited effect part. The renderer's pointer takes no part in any of this; the
 * destructor tells the renderer to drop its data.
 */
#include "engine/main/NiLight.h"

#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLight, NiDynamicEffect)

NiLight::NiLight() = default;

NiLight::~NiLight()
{
    NiRendererNotifyDrop::DropEffectData(this);
}

void NiLight::LoadBinary(NiSceneStream& stream)
{
    NiDynamicEffect::LoadBinary(stream);
    // The file order is dimmer, ambient, diffuse, specular; SaveBinary must keep to it, or values
    // would land in the wrong fields.
    stream.ReadFloat(m_fDimmer);
    m_kAmb.LoadBinary(stream);
    m_kDiff.LoadBinary(stream);
    m_kSpec.LoadBinary(stream);
}

void NiLight::SaveBinary(NiSceneStream& stream)
{
    NiDynamicEffect::SaveBinary(stream);
    stream.WriteFloat(m_fDimmer);
    m_kAmb.SaveBinary(stream);
    m_kDiff.SaveBinary(stream);
    m_kSpec.SaveBinary(stream);
}

bool NiLight::IsEqual(const NiObject* other) const
{
    if (!NiDynamicEffect::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiLight*>(other);
    return m_fDimmer == o->m_fDimmer && m_kAmb == o->m_kAmb && m_kDiff == o->m_kDiff && m_kSpec == o->m_kSpec;
}

void NiLight::DescribeFields(NiViewerStringArray& strings) const
{
    NiDynamicEffect::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLight"));
    strings.Add(NewViewerFloatString("m_fDimmer", m_fDimmer));
    strings.Add(m_kAmb.ViewerString("m_kAmb"));
    strings.Add(m_kDiff.ViewerString("m_kDiff"));
    strings.Add(m_kSpec.ViewerString("m_kSpec"));
}

// Leaves m_pvRendererData out, so a new clone keeps its null; a copied pointer would tie two
// lights to the same renderer data.
void NiLight::CopyMembers(NiLight* clone, NiCloneContext& context)
{
    NiDynamicEffect::CopyMembers(clone, context);
    clone->m_fDimmer = m_fDimmer;
    clone->m_kAmb = m_kAmb;
    clone->m_kDiff = m_kDiff;
    clone->m_kSpec = m_kSpec;
}
