/*
 * Blends whole transforms, handing each item's result and weight to a separate mix object that
 * produces the final value. A lone item writes straight into the caller's value. Unlike a blend
 * that caches its result, this code stores no transform of its own, so cloning copies just the
 * shared members. With items present, a failure marks the returned transform as failed.
 */
#include "engine/animation/NiBlendTransformInterpolator.h"

#include <cfloat>

#include "engine/animation/NiQuatTransformMix.h"
#include "engine/main/NiSceneStream.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendTransformInterpolator, NiBlendInterpolator)

NiBlendTransformInterpolator::NiBlendTransformInterpolator() = default;

NiBlendTransformInterpolator::NiBlendTransformInterpolator(bool managerControlled, float weightThreshold,
                                                           std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize)
{
}

bool NiBlendTransformInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsTransform();
}

bool NiBlendTransformInterpolator::EvaluateTransform(float time, NiObject* target, NiQuatTransform& value)
{
    m_fCachedTime = time;
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
    {
        const float itemTime = SingleTime(time);
        if (itemTime != -FLT_MAX && m_pkSingleInterpolator->EvaluateTransform(itemTime, target, value))
            return true;
        value.MarkFailed();
        return false;
    }
    NormalizeWeights();
    NiQuatTransformMix mix;
    const float total = MixItems(time, [&](NiInterpolator& item, float itemTime, float weight) {
        NiQuatTransform itemValue;
        if (!item.EvaluateTransform(itemTime, target, itemValue))
            return false;
        mix.Add(itemValue, weight);
        return true;
    });
    // MixItems returns 1 minus the lost weights, so 1 - total is the weight of the items that
    // failed or had no time. If an item of weight 0.3 fails, total is 0.7 and Lose receives 0.3.
    mix.Lose(1.0f - total);
    if (mix.Finish(value))
        return true;
    value.MarkFailed();
    return false;
}

NiObject* NiBlendTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBlendTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    if (stream.GetVersion() < NiSceneStream::MakeVersion(10, 1, 0, 110))
    {
        // Streams before this version hold a transform here. It is read only to move past it;
        // otherwise whatever is read next would start at the wrong place.
        NiQuatTransform dropped;
        dropped.LoadBinary(stream);
    }
}
