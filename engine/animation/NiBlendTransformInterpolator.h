/*
 * Declares a blend interpolator that answers for transforms: YieldsTransform reports the ability,
 * EvaluateTransform produces the value, and the support test, cloning and loading are overridden,
 * while the base class keeps the remaining blend behaviour.
 */
#pragma once
// Blend of transforms, each part mixed separately.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"

class NiQuatTransform;

class NiBlendTransformInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBlendTransformInterpolator();
    NiBlendTransformInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
};
