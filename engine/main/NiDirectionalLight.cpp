/*
 * Keeps a light's world direction in step with its world rotation.
 */
#include "engine/main/NiDirectionalLight.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiDirectionalLight, NiLight)

NiDirectionalLight::NiDirectionalLight() = default;

NiDirectionalLight::~NiDirectionalLight() = default;

void NiDirectionalLight::ComputeWorldPlacement()
{
    NiLight::ComputeWorldPlacement();
    // Must follow the base call, which updates the rotation. The light shines along its local x
    // axis: an unrotated light gives (1, 0, 0).
    m_kWorldDir = GetWorldRotate().GetColumn(0);
    IncrementRevisionID();
}

NiObject* NiDirectionalLight::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiDirectionalLight;
    CopyMembers(clone, context);
    // Gives the clone a usable direction before its own first placement update.
    clone->m_kWorldDir = m_kWorldDir;
    return clone;
}

void NiDirectionalLight::DescribeFields(NiViewerStringArray& strings) const
{
    NiLight::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiDirectionalLight"));
}
