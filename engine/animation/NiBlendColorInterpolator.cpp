/*
 * Blends colours into a stored value that GetValue can return later without evaluating again. A
 * lone item goes through EvaluateSingle, while two or more have their weights normalised and are
 * averaged by MixMean. A failed mix replaces the stored colour with kInvalidColor, and a validity
 * byte follows the same outcome. That byte is cloned but not saved, since loading derives it from
 * the colour.
 */
#include "engine/animation/NiBlendColorInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendColorInterpolator, NiBlendInterpolator)

NiBlendColorInterpolator::NiBlendColorInterpolator() : m_kColorValue(kInvalidColor), m_ucValueValid(0) {}

NiBlendColorInterpolator::NiBlendColorInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_kColorValue(kInvalidColor), m_ucValueValid(0)
{
}

bool NiBlendColorInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsColor();
}

bool NiBlendColorInterpolator::EvaluateColor(float time, NiObject* target, NiColorA& value)
{
    m_fCachedTime = time;
    // Without items the caller's value and the stored colour stay as they were.
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        const bool ok = EvaluateSingle(time, target, &NiInterpolator::EvaluateColor, m_kColorValue, value, kInvalidColor);
        // Validity is read from the stored colour rather than from ok, so the byte describes what
        // m_kColorValue holds now, whatever this call returned.
        m_ucValueValid = m_kColorValue != kInvalidColor;
        return ok;
    }
    NormalizeWeights();
    // Alpha is weighted like the other channels. A red of 0.8 at weight 0.25 adds 0.2 to the red
    // sum.
    const auto add = [](NiColorA& sum, const NiColorA& value, float weight) { sum = NiColorA(sum.r + value.r * weight, sum.g + value.g * weight, sum.b + value.b * weight, sum.a + value.a * weight); };
    if (!MixMean(time, target, &NiInterpolator::EvaluateColor, NiColorA(0.0f, 0.0f, 0.0f, 0.0f), add, m_kColorValue))
    {
        // The stored colour, the output and the validity byte change together, so an earlier mix
        // is not left behind as the current one.
        m_kColorValue = kInvalidColor;
        value = kInvalidColor;
        m_ucValueValid = 0;
        return false;
    }
    m_ucValueValid = 1;
    value = m_kColorValue;
    return true;
}

NiObject* NiBlendColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendColorInterpolator;
    CopyMembers(clone, context);
    clone->m_kColorValue = m_kColorValue;
    clone->m_ucValueValid = m_ucValueValid;
    return clone;
}

void NiBlendColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    m_kColorValue.LoadBinary(stream);
    // The byte is not in the stream, so it is rebuilt by comparing the loaded colour with the
    // invalid marker.
    m_ucValueValid = m_kColorValue != kInvalidColor;
}

void NiBlendColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    m_kColorValue.SaveBinary(stream);
}

bool NiBlendColorInterpolator::IsEqual(const NiObject* other) const
{
    // The base comparison runs first and short-circuits, so the cast is reached after it has
    // accepted other. The validity byte is not compared.
    return NiBlendInterpolator::IsEqual(other) && m_kColorValue == static_cast<const NiBlendColorInterpolator*>(other)->m_kColorValue;
}

void NiBlendColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendColorInterpolator"));
    strings.Add(m_kColorValue.ViewerString("m_kColorValue"));
}
