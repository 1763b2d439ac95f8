/*
 * Connects a float controller to the inherited velocity of an air field modifier. A constant
 * record supplies the target class, a getter and a clamping setter, and the constructor passes it
 * to the base class.
 */
#include "engine/particles/NiPSysAirFieldInheritVelocityCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysAirFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysAirFieldInheritVelocityCtlr, NiPSysModifierFloatCtlr)

namespace
{
// The class info and both casts must stay in agreement, since static_cast does no check at run
// time.
const NiPSysModifierFloatCtlr::Parameter kAirFieldInheritVelocityParameter{
    &NiPSysAirFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysAirFieldModifier&>(modifier).GetInheritVelocity(); },
    [](NiPSysModifier& modifier, float value)
    {
        static_cast<NiPSysAirFieldModifier&>(modifier).SetInheritVelocity(
            NiPSysModifierFloatCtlr::ClampToUnit(value));
    }};
} // namespace

NiPSysAirFieldInheritVelocityCtlr::NiPSysAirFieldInheritVelocityCtlr() : NiPSysModifierFloatCtlr(kAirFieldInheritVelocityParameter)
{
}

NiObject* NiPSysAirFieldInheritVelocityCtlr::MakeClone(NiCloneContext& context)
{
    // Construction already binds the parameter record, so CopyMembers is the only other step a
    // clone needs.
    auto* clone = new NiPSysAirFieldInheritVelocityCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysAirFieldInheritVelocityCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysAirFieldInheritVelocityCtlr"));
}
