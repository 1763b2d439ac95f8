/*
 * Blends rotations by adding weighted quaternions one at a time and normalising after each step,
 * then keeps the result for clones, streams and comparisons. A lone item skips the weights and
 * supplies its value directly. With several items the normalised weights must be brought up to
 * date before the mix reads them. Except for an empty blend, which writes nothing, a failed
 * evaluation sets both the kept and the returned value to the invalid marker.
 */
#include "engine/animation/NiBlendQuaternionInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendQuaternionInterpolator, NiBlendInterpolator)

NiBlendQuaternionInterpolator::NiBlendQuaternionInterpolator() : m_kQuaternionValue(kInvalidQuat) {}

NiBlendQuaternionInterpolator::NiBlendQuaternionInterpolator(bool managerControlled, float weightThreshold,
                                                             std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_kQuaternionValue(kInvalidQuat)
{
}

bool NiBlendQuaternionInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsQuaternion();
}

bool NiBlendQuaternionInterpolator::EvaluateQuaternion(float time, NiObject* target, NiRotQuat& value)
{
    m_fCachedTime = time;
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        const float itemTime = SingleTime(time);
        // The time is tested first, so the item is never evaluated at an unset time.
        if (itemTime == -FLT_MAX || !m_pkSingleInterpolator->EvaluateQuaternion(itemTime, target, m_kQuaternionValue))
        {
            m_kQuaternionValue = kInvalidQuat;
            value = kInvalidQuat;
            return false;
        }
        value = m_kQuaternionValue;
        return true;
    }
    NormalizeWeights();
    NiRotQuat sum(0.0f, 0.0f, 0.0f, 0.0f);
    float running = 0.0f;
    MixItems(time, [&](NiInterpolator& item, float itemTime, float weight) {
        NiRotQuat q;
        if (!item.EvaluateQuaternion(itemTime, target, q))
            return false;
        // q and -q are the same rotation, but adding them with opposite signs would cancel instead
        // of blend. The first item has no sum to compare with, so it keeps its sign.
        if (running > 0.0f && NiRotQuat::Dot(q, sum) < 0.0f)
            q = -q;
        // The sum has been normalised, so it is scaled back by the weight gathered so far. With
        // weights 0.5, 0.3 and 0.2 the steps are q1, then 0.5 sum + 0.3 q2, then 0.8 sum + 0.2 q3.
        sum = sum * running + q * weight;
        sum.Normalize();
        running += weight;
        return true;
    });
    // Only items that yielded a value raise running, so 0 means that none did. The weight MixItems
    // returns is not needed, because normalising already removes the scale.
    if (running <= 0.0f)
    {
        m_kQuaternionValue = kInvalidQuat;
        value = kInvalidQuat;
        return false;
    }
    m_kQuaternionValue = sum;
    value = sum;
    return true;
}

NiObject* NiBlendQuaternionInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendQuaternionInterpolator;
    CopyMembers(clone, context);
    clone->m_kQuaternionValue = m_kQuaternionValue;
    return clone;
}

void NiBlendQuaternionInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    m_kQuaternionValue.LoadBinary(stream);
}

void NiBlendQuaternionInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    m_kQuaternionValue.SaveBinary(stream);
}

bool NiBlendQuaternionInterpolator::IsEqual(const NiObject* other) const
{
    return NiBlendInterpolator::IsEqual(other) &&
           m_kQuaternionValue == static_cast<const NiBlendQuaternionInterpolator*>(other)->m_kQuaternionValue;
}

void NiBlendQuaternionInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendQuaternionInterpolator"));
    strings.Add(m_kQuaternionValue.ViewerString("m_kQuaternionValue"));
}
