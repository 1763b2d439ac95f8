/*
 * Lets the shared float controller drive a force field's maximum distance through the field's own
 * accessors.
 */
#include "engine/particles/NiPSysFieldMaxDistanceCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysFieldMaxDistanceCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Writing must go through SetMaxDistance, because the reach test compares against the stored
// square. The value has no effect on particles while the field's use of a maximum distance is off.
const NiPSysModifierFloatCtlr::Parameter kFieldMaxDistanceParameter{
    &NiPSysFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysFieldModifier&>(modifier).GetMaxDistance(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysFieldModifier&>(modifier).SetMaxDistance(value); }};
} // namespace

NiPSysFieldMaxDistanceCtlr::NiPSysFieldMaxDistanceCtlr() : NiPSysModifierFloatCtlr(kFieldMaxDistanceParameter) {}

NiObject* NiPSysFieldMaxDistanceCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysFieldMaxDistanceCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysFieldMaxDistanceCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysFieldMaxDistanceCtlr"));
}
