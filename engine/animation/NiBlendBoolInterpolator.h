#pragma once
// Blend of Boolean values: true when the weighted share of true values is at least half.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"

class NiBlendBoolInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    // The stored value when there is none.
    static constexpr std::uint8_t INVALID_BOOL = 2;

    NiBlendBoolInterpolator();
    NiBlendBoolInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluateBool(float time, NiObject* target, bool& value) override;
    bool YieldsBool() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    // 0, 1, or INVALID_BOOL.
    std::uint8_t GetValue() const { return m_ucBoolValue; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool Fail(bool& value);

    std::uint8_t m_ucBoolValue;
};
