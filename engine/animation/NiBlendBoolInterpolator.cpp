/*
 * Mixes Boolean items by weight and keeps the last outcome as a byte: 0, 1, or INVALID_BOOL when
 * evaluation failed. A lone item is evaluated directly and its answer passed through. With more
 * items the weights are normalised first, the weight behind true answers is summed, and that sum's
 * share of the total decides. The stored byte is cloned, saved and compared along with the base
 * state.
 */
#include "engine/animation/NiBlendBoolInterpolator.h"

#include <cfloat>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendBoolInterpolator, NiBlendInterpolator)

NiBlendBoolInterpolator::NiBlendBoolInterpolator() : m_ucBoolValue(INVALID_BOOL) {}

NiBlendBoolInterpolator::NiBlendBoolInterpolator(bool managerControlled, float weightThreshold,
                                                 std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_ucBoolValue(INVALID_BOOL)
{
}

bool NiBlendBoolInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsBool();
}

// Shared exit for failed evaluations: the stored byte becomes INVALID_BOOL, so GetValue stops
// reporting the previous result, and the caller gets false in both value and return.
bool NiBlendBoolInterpolator::Fail(bool& value)
{
    m_ucBoolValue = INVALID_BOOL;
    value = false;
    return false;
}

bool NiBlendBoolInterpolator::EvaluateBool(float time, NiObject* target, bool& value)
{
    m_fCachedTime = time;
    // With no items, value and the stored byte keep what they held; just the cached time changes.
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        const float itemTime = SingleTime(time);
        // -FLT_MAX marks a missing time. This exit leaves value and the stored byte alone, unlike
        // a failed item, which goes through Fail.
        if (itemTime == -FLT_MAX)
            return false;
        bool single = false;
        if (!m_pkSingleInterpolator->EvaluateBool(itemTime, target, single))
            return Fail(value);
        m_ucBoolValue = single ? 1 : 0;
        value = single;
        return true;
    }
    NormalizeWeights();
    float sum = 0.0f;
    bool any = false;
    // The callback adds an item's weight when its value is true and reports whether the item gave
    // a value at all. any separates "no item answered" from "all answered false".
    const float total = MixItems(time, [&](NiInterpolator& item, float itemTime, float weight) {
        bool itemValue = false;
        if (!item.EvaluateBool(itemTime, target, itemValue))
            return false;
        sum += itemValue ? weight : 0.0f;
        any = true;
        return true;
    });
    if (!any)
        return Fail(value);
    // An even split counts as true: true weights of 0.5 out of 1.0 give true, 0.4 out of 1.0 give
    // false.
    value = sum / total >= 0.5f;
    m_ucBoolValue = value ? 1 : 0;
    return true;
}

NiObject* NiBlendBoolInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendBoolInterpolator;
    CopyMembers(clone, context);
    clone->m_ucBoolValue = m_ucBoolValue;
    return clone;
}

void NiBlendBoolInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    stream.ReadU8(m_ucBoolValue);
}

void NiBlendBoolInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    stream.WriteU8(m_ucBoolValue);
}

bool NiBlendBoolInterpolator::IsEqual(const NiObject* other) const
{
    return NiBlendInterpolator::IsEqual(other) &&
           m_ucBoolValue == static_cast<const NiBlendBoolInterpolator*>(other)->m_ucBoolValue;
}

void NiBlendBoolInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendBoolInterpolator"));
    strings.Add(NewViewerByteString("m_bBoolValue", m_ucBoolValue));
}
