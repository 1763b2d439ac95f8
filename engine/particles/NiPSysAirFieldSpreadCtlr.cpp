/*
 * Lets a float controller drive the spread of an air field modifier, using a constant record that
 * names the target class and how to read and write the value. The constructor gives the record to
 * the base class.
 */
#include "engine/particles/NiPSysAirFieldSpreadCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysAirFieldModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysAirFieldSpreadCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Both lambdas assume the modifier is of the class named in the first slot.
const NiPSysModifierFloatCtlr::Parameter kAirFieldSpreadParameter{
    &NiPSysAirFieldModifier::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysAirFieldModifier&>(modifier).GetSpread(); },
    [](NiPSysModifier& modifier, float value) {
        // SetSpread does no clamping itself; keeping the value within one holds the cone's half
        // angle to 90 degrees.
        static_cast<NiPSysAirFieldModifier&>(modifier).SetSpread(NiPSysModifierFloatCtlr::ClampToUnit(value));
    }};
} // namespace

NiPSysAirFieldSpreadCtlr::NiPSysAirFieldSpreadCtlr() : NiPSysModifierFloatCtlr(kAirFieldSpreadParameter) {}

NiObject* NiPSysAirFieldSpreadCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysAirFieldSpreadCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysAirFieldSpreadCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysAirFieldSpreadCtlr"));
}
