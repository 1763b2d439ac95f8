#pragma once
// B-spline interpolator of a colour: one channel of dimension 4. Without control points
// the stored value is used.
#include <cstdint>

#include "engine/animation/NiBSplineInterpolator.h"
#include "engine/main/NiColorA.h"

class NiBSplineColorInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineColorInterpolator() = default;
    explicit NiBSplineColorInterpolator(const NiColorA& value) : m_kColorAValue(value) {}

    const NiColorA& GetValue() const { return m_kColorAValue; }

    // True with the curve point, or the stored value for a channel without control points.
    bool EvaluateColor(float time, NiObject* target, NiColorA& value) override;
    bool YieldsColor() const override { return true; }
    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelDimension(std::uint16_t channel) const override { return channel == 0 ? 4 : 0; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineColorInterpolator* clone, NiCloneContext& context);

private:
    NiColorA m_kColorAValue;
};
