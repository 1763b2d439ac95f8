#pragma once
// BSplineColorInterpolator whose control points are quantised 16-bit values around an offset
// with a half range.
#include "engine/animation/NiBSplineColorInterpolator.h"

class NiBSplineCompColorInterpolator : public NiBSplineColorInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompColorInterpolator() = default;
    explicit NiBSplineCompColorInterpolator(const NiColorA& value) : NiBSplineColorInterpolator(value) {}

    bool IsCompact() const override { return true; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
