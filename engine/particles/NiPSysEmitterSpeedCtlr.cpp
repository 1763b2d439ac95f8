/*
 * Points the shared float controller at an emitter's speed; apart from cloning and its viewer
 * title, the behaviour comes from the base class.
 */
#include "engine/particles/NiPSysEmitterSpeedCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysEmitter.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitterSpeedCtlr, NiPSysModifierFloatCtlr)

namespace
{
const NiPSysModifierFloatCtlr::Parameter kEmitterSpeedParameter{
    &NiPSysEmitter::ms_kClassInfo,
    [](const NiPSysModifier& modifier) { return static_cast<const NiPSysEmitter&>(modifier).GetSpeed(); },
    [](NiPSysModifier& modifier, float value) { static_cast<NiPSysEmitter&>(modifier).SetSpeed(value); }};
} // namespace

NiPSysEmitterSpeedCtlr::NiPSysEmitterSpeedCtlr() : NiPSysModifierFloatCtlr(kEmitterSpeedParameter) {}

NiObject* NiPSysEmitterSpeedCtlr::MakeClone(NiCloneContext& context)
{
    // The constructor already gives the clone its speed accessors, and this class has no fields,
    // so the inherited CopyMembers is enough. A field added here would need copying too.
    auto* clone = new NiPSysEmitterSpeedCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysEmitterSpeedCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierFloatCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitterSpeedCtlr"));
}
