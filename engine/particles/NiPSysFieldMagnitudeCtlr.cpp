/*
 * Gives the shared float controller access to a force field's magnitude, so that an animated value
 * reaches the field through its ordinary setter.
 */
#include "engine/particles/NiPSysFieldMagnitudeCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysFieldMagnitudeCtlr, NiPSysModifierFloatCtlr)

namespace
{
// The casts need a modifier derived from NiPSysFieldModifier. An animated magnitude of 0 is a
// valid value: the gravity field, for one, then skips its update altogether.
const NiPSysModifierFloatCtlr::Parameter kFieldMagnitudeParameter{
    &NiPSysFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysFieldModifier&>(modifier).GetMagnitude(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysFieldModifier&>(modifier).SetMagnitude(value); }};
} // namespace

NiPSysFieldMagnitudeCtlr::NiPSysFieldMagnitudeCtlr() : NiPSysModifierFloatCtlr(kFieldMagnitudeParameter) {}

NiObject* NiPSysFieldMagnitudeCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysFieldMagnitudeCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysFieldMagnitudeCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysFieldMagnitudeCtlr"));
}
