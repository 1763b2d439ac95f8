/*
 * Binds the shared float controller to an emitter's declination: the base class does the
 * animating, and this class supplies the getter and setter it works through.
 */
#include "engine/particles/NiPSysEmitterDeclinationCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterDeclinationCtlr, NiPSysModifierFloatCtlr)

namespace
{
// The class info names the modifier class that both functions cast to. The casts are unchecked, so
// neither function may be given a modifier that is not an emitter.
const NiPSysModifierFloatCtlr::Parameter kEmitterDeclinationParameter{
    &NiPSysEmitter::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysEmitter&>(modifier).GetDeclination(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysEmitter&>(modifier).SetDeclination(value); }};
} // namespace

NiPSysEmitterDeclinationCtlr::NiPSysEmitterDeclinationCtlr() : NiPSysModifierFloatCtlr(kEmitterDeclinationParameter) {}

NiObject* NiPSysEmitterDeclinationCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterDeclinationCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysEmitterDeclinationCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterDeclinationCtlr"));
}
