#pragma once
// B-spline transform interpolator whose control points are quantised 16-bit values:
// each channel (the four rotation components share one) has an offset and a half range.
#include <cstdint>

#include "engine/animation/NiBSplineTransformInterpolator.h"

class NiBSplineCompTransformInterpolator : public NiBSplineTransformInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompTransformInterpolator();
    explicit NiBSplineCompTransformInterpolator(const NiQuatTransform& value);

    bool IsCompact() const override { return true; }
    void GetChannelRange(std::uint16_t channel, float& offset, float& halfRange) const override;
    void SetChannelRange(std::uint16_t channel, float offset, float halfRange);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineCompTransformInterpolator* clone, NiCloneContext& context);

private:
    // Offset and half range of translation, rotation and scale.
    float m_afRange[3][2];
};
