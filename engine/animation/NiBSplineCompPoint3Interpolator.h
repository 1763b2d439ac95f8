#pragma once
// BSplinePoint3Interpolator whose control points are quantised 16-bit values around an offset
// with a half range.
#include "engine/animation/NiBSplinePoint3Interpolator.h"

class NiBSplineCompPoint3Interpolator : public NiBSplinePoint3Interpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompPoint3Interpolator() = default;
    explicit NiBSplineCompPoint3Interpolator(const NiPoint3& value) : NiBSplinePoint3Interpolator(value) {}

    bool IsCompact() const override { return true; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
};
