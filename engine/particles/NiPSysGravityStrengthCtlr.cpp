/*
 * Binds a float controller to the strength of a gravity modifier by handing the base class a class
 * info and a getter and setter pair. The class itself adds just cloning and a title in the viewer
 * strings.
 */
#include "engine/particles/NiPSysGravityStrengthCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysGravityModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysGravityStrengthCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Both casts are unchecked, so these functions may be called only with a modifier of the class
// named in the first entry.
const NiPSysModifierFloatCtlr::Parameter kGravityStrengthParameter{
    &NiPSysGravityModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysGravityModifier&>(modifier).GetStrength(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysGravityModifier&>(modifier).SetStrength(value); }};
} // namespace

NiPSysGravityStrengthCtlr::NiPSysGravityStrengthCtlr() : NiPSysModifierFloatCtlr(kGravityStrengthParameter) {}

NiObject* NiPSysGravityStrengthCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysGravityStrengthCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysGravityStrengthCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysGravityStrengthCtlr"));
}
