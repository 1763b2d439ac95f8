/*
 * Connects the shared float controller to an emitter's planar angle through a constant set of
 * accessors passed to the base constructor.
 */
#include "engine/particles/NiPSysEmitterPlanarAngleCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterPlanarAngleCtlr, NiPSysModifierFloatCtlr)

namespace
{
// The value passes through unchanged in both directions, with no conversion of units or range
// here. The unchecked casts hold only for modifiers of the class named in the first entry.
const NiPSysModifierFloatCtlr::Parameter kEmitterPlanarAngleParameter{
    &NiPSysEmitter::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysEmitter&>(modifier).GetPlanarAngle(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysEmitter&>(modifier).SetPlanarAngle(value); }};
} // namespace

NiPSysEmitterPlanarAngleCtlr::NiPSysEmitterPlanarAngleCtlr() : NiPSysModifierFloatCtlr(kEmitterPlanarAngleParameter) {}

NiObject* NiPSysEmitterPlanarAngleCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterPlanarAngleCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysEmitterPlanarAngleCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterPlanarAngleCtlr"));
}
