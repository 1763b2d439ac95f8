/*
 * Lets the shared float controller drive an emitter's initial radius by handing it a class to
 * match, a way to read the value and a way to write it.
 */
#include "engine/particles/NiPSysEmitterInitialRadiusCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterInitialRadiusCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Both functions downcast without a check, so the class info listed first must stay the class they
// cast to, or a base of the wrong kind would be read as an emitter.
const NiPSysModifierFloatCtlr::Parameter kEmitterInitialRadiusParameter{
    &NiPSysEmitter::ms_kClassInfo,
    [](const NiPSysModifier& modifier)
    { return static_cast<const NiPSysEmitter&>(modifier).GetInitialRadius(); },
    [](NiPSysModifier& modifier, float value)
    { static_cast<NiPSysEmitter&>(modifier).SetInitialRadius(value); }};
} // namespace

NiPSysEmitterInitialRadiusCtlr::NiPSysEmitterInitialRadiusCtlr() : NiPSysModifierFloatCtlr(kEmitterInitialRadiusParameter) {}

NiObject* NiPSysEmitterInitialRadiusCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterInitialRadiusCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysEmitterInitialRadiusCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterInitialRadiusCtlr"));
}
