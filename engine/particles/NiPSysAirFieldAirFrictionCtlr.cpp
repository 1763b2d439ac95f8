/*
 * Binds a float controller to the air friction of an air field modifier through a constant record
 * of class info, getter and setter. The constructor hands that record to the base class, which
 * this class otherwise extends only for cloning and the viewer.
 */
#include "engine/particles/NiPSysAirFieldAirFrictionCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysAirFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysAirFieldAirFrictionCtlr, NiPSysModifierFloatCtlr)

namespace
{
// The lambdas cast without checking, so the class info in the first slot must name the class they
// cast to.
const NiPSysModifierFloatCtlr::Parameter kAirFieldAirFrictionParameter{
    &NiPSysAirFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysAirFieldModifier&>(modifier).GetAirFriction(); },
    [](NiPSysModifier& modifier, float value)
    {
        // The clamp belongs here because SetAirFriction stores whatever it is given.
        static_cast<NiPSysAirFieldModifier&>(modifier).SetAirFriction(
            NiPSysModifierFloatCtlr::ClampToUnit(value));
    }};
} // namespace

NiPSysAirFieldAirFrictionCtlr::NiPSysAirFieldAirFrictionCtlr() : NiPSysModifierFloatCtlr(kAirFieldAirFrictionParameter) {}

NiObject* NiPSysAirFieldAirFrictionCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysAirFieldAirFrictionCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysAirFieldAirFrictionCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysAirFieldAirFrictionCtlr"));
}
