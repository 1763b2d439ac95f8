#pragma once
// BSplineFloatInterpolator whose control points are quantised 16-bit values around an offset
// with a half range.
#include "engine/animation/NiBSplineFloatInterpolator.h"

class NiBSplineCompFloatInterpolator : public NiBSplineFloatInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompFloatInterpolator() = default;
    explicit NiBSplineCompFloatInterpolator(float value) : NiBSplineFloatInterpolator(value) {}

    bool IsCompact() const override { return true; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
