/*
 * Blends float items into one stored number that is cloned, saved and compared with the base
 * state. One item is handed to EvaluateSingle; two or more are normalised and averaged through
 * MixMean. kInvalidFloat stands for "no result" both in a new object and after a failed mix.
 */
#include "engine/animation/NiBlendFloatInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendFloatInterpolator, NiBlendInterpolator)

NiBlendFloatInterpolator::NiBlendFloatInterpolator() : m_fFloatValue(kInvalidFloat) {}

NiBlendFloatInterpolator::NiBlendFloatInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_fFloatValue(kInvalidFloat)
{
}

bool NiBlendFloatInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsFloat();
}

bool NiBlendFloatInterpolator::EvaluateFloat(float time, NiObject* target, float& value)
{
    m_fCachedTime = time;
    // An empty blend reports failure without writing value or the stored float.
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        return EvaluateSingle(time, target, &NiInterpolator::EvaluateFloat, m_fFloatValue, value, kInvalidFloat);
    }
    // Changes to items just mark the weights as stale, so they must be brought up to date here
    // before they are used in the mix.
    NormalizeWeights();
    // Starts from 0 and adds each value times its weight: 10 at 0.75 and 20 at 0.25 give 7.5 + 5 =
    // 12.5.
    const auto add = [](float& sum, const float& value, float weight) { sum += value * weight; };
    if (!MixMean(time, target, &NiInterpolator::EvaluateFloat, 0.0f, add, m_fFloatValue))
    {
        // The marker overwrites the previous mean, so GetValue does not go on returning an
        // outdated number.
        m_fFloatValue = kInvalidFloat;
        value = kInvalidFloat;
        return false;
    }
    value = m_fFloatValue;
    return true;
}

NiObject* NiBlendFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendFloatInterpolator;
    CopyMembers(clone, context);
    clone->m_fFloatValue = m_fFloatValue;
    return clone;
}

void NiBlendFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fFloatValue);
}

void NiBlendFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fFloatValue);
}

bool NiBlendFloatInterpolator::IsEqual(const NiObject* other) const
{
    // Floats are compared exactly, and the cast is reached once the base comparison has accepted
    // other.
    return NiBlendInterpolator::IsEqual(other) && m_fFloatValue == static_cast<const NiBlendFloatInterpolator*>(other)->m_fFloatValue;
}

void NiBlendFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendFloatInterpolator"));
    strings.Add(NewViewerFloatString("m_fFloatValue", m_fFloatValue));
}
