#include "engine/animation/NiBlendTransformInterpolator.h"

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

void NiBlendTransformInterpolator::MarkFailed(NiQuatTransform& value)
{
    NiPoint3 translate = value.GetTranslate();
    NiRotQuat rotate = value.GetRotate();
    translate.x = -FLT_MAX;
    rotate.x = -FLT_MAX;
    value.SetTranslate(translate);
    value.SetRotate(rotate);
    value.MakeScaleInvalid();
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
        MarkFailed(value);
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
    mix.Lose(1.0f - total);
    if (mix.Finish(value))
        return true;
    MarkFailed(value);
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
        NiQuatTransform dropped;
        dropped.LoadBinary(stream);
    }
}
