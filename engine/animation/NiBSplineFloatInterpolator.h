#pragma once
// B-spline interpolator of a float: one channel of dimension 1. Without control points
// the stored value is used.
#include <cstdint>

#include "engine/animation/NiBSplineInterpolator.h"

class NiBSplineFloatInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineFloatInterpolator() = default;
    explicit NiBSplineFloatInterpolator(float value) : m_fFloatValue(value) {}

    float GetValue() const { return m_fFloatValue; }

    // True with the curve point, or the stored value for a channel without control points.
    bool EvaluateFloat(float time, NiObject* target, float& value) override;
    bool YieldsFloat() const override { return true; }
    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelDimension(std::uint16_t channel) const override { return channel == 0 ? 1 : 0; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineFloatInterpolator* clone, NiCloneContext& context);

private:
    float m_fFloatValue = 0.0f;
};
