/*
 * Supplies the life span accessors of an emitter to the shared float controller, which holds the
 * rest of the behaviour; the class adds no state of its own.
 */
#include "engine/particles/NiPSysEmitterLifeSpanCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterLifeSpanCtlr, NiPSysModifierFloatCtlr)

namespace
{
// Getter and setter must address the same property, since the base class knows the life span only
// through this pair. Their casts require an emitter.
const NiPSysModifierFloatCtlr::Parameter kEmitterLifeSpanParameter{
    &NiPSysEmitter::ms_kClassInfo,
    [](const NiPSysModifier& modifier) { return static_cast<const NiPSysEmitter&>(modifier).GetLifeSpan(); },
    [](NiPSysModifier& modifier, float value) { static_cast<NiPSysEmitter&>(modifier).SetLifeSpan(value); }};
} // namespace

NiPSysEmitterLifeSpanCtlr::NiPSysEmitterLifeSpanCtlr() : NiPSysModifierFloatCtlr(kEmitterLifeSpanParameter) {}

NiObject* NiPSysEmitterLifeSpanCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysEmitterLifeSpanCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysEmitterLifeSpanCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterLifeSpanCtlr"));
}
