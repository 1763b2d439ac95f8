/*
 * Gives the ambient light its class info, cloning and viewer text, leaning on NiLight for the
 * shared state.
 */
#include "engine/main/NiAmbientLight.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiAmbientLight, NiLight)

NiAmbientLight::NiAmbientLight() = default;

NiAmbientLight::~NiAmbientLight() = default;

NiObject* NiAmbientLight::MakeClone(NiCloneContext& context)
{
    // CopyMembers works on an existing object, so a default light is made first.
    auto* clone = new NiAmbientLight;
    CopyMembers(clone, context);
    return clone;
}

void NiAmbientLight::DescribeFields(NiViewerStringArray& strings) const
{
    NiLight::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiAmbientLight"));
}
