#pragma once
// B-spline transform interpolator: translation (3 components), rotation (w, x, y, z,
// normalised after evaluation) and scale channels. Channels without control points
// keep the stored value, which acts as the pose.
#include <cstdint>

#include "engine/animation/NiBSplineInterpolator.h"
#include "engine/animation/NiQuatTransform.h"

class NiBSplineTransformInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    enum Channel : std::uint16_t
    {
        POSITION = 0,
        ROTATION = 1,
        SCALE = 2,
    };

    NiBSplineTransformInterpolator() = default;
    explicit NiBSplineTransformInterpolator(const NiQuatTransform& value);

    const NiQuatTransform& GetTransformValue() const { return m_kTransformValue; }

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }

    std::uint16_t ChannelCount() const override { return 3; }
    std::uint32_t ChannelDimension(std::uint16_t channel) const override;
    // No control points, and that part of the value valid.
    bool IsChannelPoseOnly(std::uint16_t channel) const override;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineTransformInterpolator* clone, NiCloneContext& context);

    NiQuatTransform m_kTransformValue;
};
