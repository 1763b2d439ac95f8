/*
 * Declares a blend that yields a float and accepts items that yield floats, keeping its latest
 * result for later reading.
 */
#pragma once
// Blend of float values: the weighted mean of the items' values.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"
class NiBlendFloatInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBlendFloatInterpolator();
    NiBlendFloatInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluateFloat(float time, NiObject* target, float& value) override;
    bool YieldsFloat() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    // Returns the result stored by evaluation, loading or cloning and evaluates nothing itself;
    // before the first result it is the invalid marker set by the constructors.
    float GetValue() const { return m_fFloatValue; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fFloatValue;
};
