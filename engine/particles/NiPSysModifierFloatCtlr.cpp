/*
 * Animates one float of a modifier, described by m_kParameter as a class record with a getter and
 * a setter. Each access first checks that the named modifier is of that class, so a modifier of
 * another class under the same name is ignored. Update evaluates the interpolator and stores the
 * result through the setter, while pose capture reads through the getter.
 */
#include "engine/particles/NiPSysModifierFloatCtlr.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiPSysModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysModifierFloatCtlr, NiPSysModifierCtlr)

void NiPSysModifierFloatCtlr::GetModifierValue(float& value) const
{
    // The getter takes a plain NiPSysModifier, so the class has to be checked before the call; on
    // a mismatch the value is left unchanged.
    if (const NiPSysModifier* modifier = ModifierOfClass(*m_kParameter.m_pkModifierClass))
        value = m_kParameter.m_pfnGet(*modifier);
}

void NiPSysModifierFloatCtlr::SetModifierValue(float value)
{
    if (NiPSysModifier* modifier = ModifierOfClass(*m_kParameter.m_pkModifierClass))
        m_kParameter.m_pfnSet(*modifier, value);
}

void NiPSysModifierFloatCtlr::Update(float time)
{
    // Leaves before the interpolator is evaluated when there is no modifier of the right class to
    // receive the value.
    if (!ModifierOfClass(*m_kParameter.m_pkModifierClass))
        return;
    NiInterpolator* interpolator = InterpolatorToEvaluate(time);
    float value = 0.0f;
    // A failed evaluation leaves the parameter at its last value, so the 0 above is not written.
    if (interpolator && interpolator->EvaluateFloat(m_fScaledTime, m_pTarget, value))
        SetModifierValue(value);
}

bool NiPSysModifierFloatCtlr::AcceptsInterpTarget(NiObjectNET* object) const
{
    // Stricter than the base, which accepts any modifier under the name: here it must also be of
    // the parameter's class.
    return NiIsOfClass(*m_kParameter.m_pkModifierClass, ModifierOf(object));
}

NiInterpolator* NiPSysModifierFloatCtlr::MakePoseInterpolator(std::uint16_t)
{
    // With no matching modifier the pose is a constant 0.
    float value = 0.0f;
    GetModifierValue(value);
    return new NiFloatInterpolator(value);
}

void NiPSysModifierFloatCtlr::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // Only a NiFloatInterpolator can take the constant; any other kind is left unchanged.
    if (!NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator))
        return;
    float value = 0.0f;
    GetModifierValue(value);
    static_cast<NiFloatInterpolator*>(interpolator)->SetConstantValue(value);
}

NiBlendInterpolator* NiPSysModifierFloatCtlr::MakeBlendInterpolator(std::uint16_t, bool managerControlled,
                                                                    bool, float weightThreshold,
                                                                    std::uint8_t arraySize)
{
    // The index and the accumulate flag have no part in a single float value.
    return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiPSysModifierFloatCtlr::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsFloat();
}

void NiPSysModifierFloatCtlr::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifierCtlr::LoadBinary(stream);
    // Old files keep the key data in the controller; its link is read here and taken up in
    // ResolveLinks under the same test.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiPSysModifierFloatCtlr::ResolveLinks(NiSceneStream& stream)
{
    // The base takes its links first, in file order. Key data found afterwards replaces the
    // interpolator the base may have set, while a null link leaves it in place.
    NiPSysModifierCtlr::ResolveLinks(stream);
    // Old keys are wrapped as they are, constant or not.
    if (HoldsOwnKeys(stream))
        if (NiFloatData* data = stream.NextLinkedObject<NiFloatData>())
            m_spInterp = new NiFloatInterpolator(data);
}
