#pragma once
// Blend of NiPoint3 values: the weighted mean of the items' values.
#include <cstdint>

#include "engine/animation/NiBlendInterpolator.h"
#include "engine/main/NiPoint3.h"

class NiBlendPoint3Interpolator : public NiBlendInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBlendPoint3Interpolator();
    NiBlendPoint3Interpolator(bool managerControlled, float weightThreshold, std::uint8_t arraySize);

    bool EvaluatePoint3(float time, NiObject* target, NiPoint3& value) override;
    bool YieldsPoint3() const override { return true; }
    bool IsSupportedInterpolator(const NiInterpolator* interpolator) const override;
    NiPoint3 GetValue() const { return m_kPoint3Value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPoint3 m_kPoint3Value;
    // Set while the value holds a mix or item result.
    std::uint8_t m_ucValueValid;
};
