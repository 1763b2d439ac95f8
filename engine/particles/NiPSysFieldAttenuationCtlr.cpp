/*
 * Applies the shared float controller to a force field's attenuation, the parameter that concrete
 * fields read when they weaken their push with distance.
 */
#include "engine/particles/NiPSysFieldAttenuationCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysFieldAttenuationCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Unlike the emitter controllers, this one needs a field modifier. The class info says so, and the
// unchecked casts in both functions depend on it.
const NiPSysModifierFloatCtlr::Parameter kFieldAttenuationParameter{
    &NiPSysFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysFieldModifier&>(modifier).GetAttenuation(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysFieldModifier&>(modifier).SetAttenuation(value); }};
} // namespace

NiPSysFieldAttenuationCtlr::NiPSysFieldAttenuationCtlr() : NiPSysModifierFloatCtlr(kFieldAttenuationParameter) {}

NiObject* NiPSysFieldAttenuationCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysFieldAttenuationCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysFieldAttenuationCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysFieldAttenuationCtlr"));
}
