#pragma once
// Blend of NiColorA values: the weighted mean of the items' values.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/main/NiColorA.h"

class NiBlendColorInterpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBlendColorInterpolator();
    NiBlendColorInterpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluateColor(float time, NiObject* target, NiColorA& value) override;
    bool YieldsColor() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    NiColorA GetValue() const { return m_kColorValue; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiColorA m_kColorValue;
    // Set while the value holds a mix or item result.
    std::uint8_t m_ucValueValid;
};
