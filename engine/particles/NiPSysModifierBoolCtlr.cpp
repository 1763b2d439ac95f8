/*
 * Evaluates a Boolean interpolator each update and passes the result to the modifier through the
 * getter and setter that derived classes supply. The same getter provides the current value when a
 * pose is captured. Keys stored in the controller itself are turned into an interpolator while
 * links are resolved.
 */
#include "engine/particles/NiPSysModifierBoolCtlr.h"

#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolTimelineInterpolator.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysModifierBoolCtlr, NiPSysModifierCtlr)

void NiPSysModifierBoolCtlr::Update(float time)
{
    if (!m_pkModifier)
        return;
    NiInterpolator* interpolator = InterpolatorToEvaluate(time);
    bool value = false;
    // The value is applied only when the evaluation reports success; otherwise the modifier keeps
    // its present state instead of taking the false set above.
    if (interpolator && interpolator->EvaluateBool(m_fScaledTime, m_pTarget, value))
        SetModifierValue(value);
}

NiInterpolator* NiPSysModifierBoolCtlr::MakePoseInterpolator(std::uint16_t)
{
    // GetModifierValue may leave its argument untouched, so false is the pose when no modifier is
    // found.
    bool value = false;
    GetModifierValue(value);
    return new NiBoolInterpolator(value);
}

void NiPSysModifierBoolCtlr::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // Interpolators of another class are left alone, as the cast below would not hold for them.
    if (!NiIsOfClass(NiBoolInterpolator::ms_kClassInfo, interpolator))
        return;
    bool value = false;
    GetModifierValue(value);
    static_cast<NiBoolInterpolator*>(interpolator)->SetConstantValue(value);
}

NiBlendInterpolator* NiPSysModifierBoolCtlr::MakeBlendInterpolator(std::uint16_t, bool managerControlled,
                                                                   bool, float weightThreshold,
                                                                   std::uint8_t arraySize)
{
    return new NiBlendBoolInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiPSysModifierBoolCtlr::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsBool();
}

void NiPSysModifierBoolCtlr::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifierCtlr::LoadBinary(stream);
    // The same HoldsOwnKeys test guards the matching link in ResolveLinks; the two must agree or
    // later links shift.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiPSysModifierBoolCtlr::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifierCtlr::ResolveLinks(stream);
    if (HoldsOwnKeys(stream))
        if (NiBoolData* data = stream.NextLinkedObject<NiBoolData>())
            m_spInterp = new NiBoolTimelineInterpolator(data);
}
