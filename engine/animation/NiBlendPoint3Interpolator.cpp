/*
 * Mixes point values from several interpolators into one and keeps the last result, which clones,
 * saved streams and comparisons carry along. An evaluation with no items fails at once, one item
 * is passed through without its weight, and several go through weight normalisation and then the
 * weighted mean. A mix that yields nothing replaces the kept result with the invalid marker.
 */
#include "engine/animation/NiBlendPoint3Interpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendPoint3Interpolator, NiBlendInterpolator)

NiBlendPoint3Interpolator::NiBlendPoint3Interpolator() : m_kPoint3Value(kInvalidPoint3), m_ucValueValid(0) {}

NiBlendPoint3Interpolator::NiBlendPoint3Interpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_kPoint3Value(kInvalidPoint3), m_ucValueValid(0)
{
}

bool NiBlendPoint3Interpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsPoint3();
}

bool NiBlendPoint3Interpolator::EvaluatePoint3(float time, NiObject* target, NiPoint3& value)
{
    m_fCachedTime = time;
    // An empty blend leaves both the stored value and the caller's untouched.
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        const bool ok = EvaluateSingle(time, target, &NiInterpolator::EvaluatePoint3, m_kPoint3Value, value, kInvalidPoint3);
        // Taken from the stored value, not from ok: with an unset time EvaluateSingle fails but
        // leaves the earlier value in place, and the flag goes on describing that value.
        m_ucValueValid = m_kPoint3Value != kInvalidPoint3;
        return ok;
    }
    NormalizeWeights();
    const auto add = [](NiPoint3& sum, const NiPoint3& value, float weight) { sum += value * weight; };
    // Items that yield nothing drop out of the mean. With weights 0.5, 0.3 and 0.2 and the last
    // one failing, 0.8 is left and the sum is scaled by 1 / 0.8 = 1.25.
    if (!MixMean(time, target, &NiInterpolator::EvaluatePoint3, NiPoint3(0.0f, 0.0f, 0.0f), add, m_kPoint3Value))
    {
        m_kPoint3Value = kInvalidPoint3;
        value = kInvalidPoint3;
        m_ucValueValid = 0;
        return false;
    }
    m_ucValueValid = 1;
    value = m_kPoint3Value;
    return true;
}

NiObject* NiBlendPoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendPoint3Interpolator;
    CopyMembers(clone, context);
    clone->m_kPoint3Value = m_kPoint3Value;
    clone->m_ucValueValid = m_ucValueValid;
    return clone;
}

void NiBlendPoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    m_kPoint3Value.LoadBinary(stream);
    // The flag is not part of the stream, so it is rebuilt from the loaded value.
    m_ucValueValid = m_kPoint3Value != kInvalidPoint3;
}

void NiBlendPoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    m_kPoint3Value.SaveBinary(stream);
}

bool NiBlendPoint3Interpolator::IsEqual(const NiObject* other) const
{
    return NiBlendInterpolator::IsEqual(other) && m_kPoint3Value == static_cast<const NiBlendPoint3Interpolator*>(other)->m_kPoint3Value;
}

void NiBlendPoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendPoint3Interpolator"));
    strings.Add(m_kPoint3Value.ViewerString("m_kPoint3Value"));
}
