#pragma once
// B-spline transform interpolator whose control points are quantised 16-bit values:
// each channel (the four rotation components share one) has an offset and a half range.
#include "engine/animation/NiBSplineTransformInterpolator.h"

class NiBSplineCompTransformInterpolator : public NiBSplineTransformInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompTransformInterpolator() = default;
    explicit NiBSplineCompTransformInterpolator(const NiQuatTransform& value) : NiBSplineTransformInterpolator(value) {}

    bool IsCompact() const override { return true; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
