#pragma once
// BSplinePoint3Interpolator whose control points are quantised 16-bit values around an offset
// with a half range.
#include <cfloat>
#include <cstdint>

#include "engine/animation/NiBSplinePoint3Interpolator.h"

class NiBSplineCompPoint3Interpolator : public NiBSplinePoint3Interpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompPoint3Interpolator() = default;
    explicit NiBSplineCompPoint3Interpolator(const NiPoint3& value) : NiBSplinePoint3Interpolator(value) {}

    bool IsCompact() const override { return true; }
    void GetChannelRange(std::uint16_t channel, float& offset, float& halfRange) const override;
    void SetChannelRange(float offset, float halfRange);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineCompPoint3Interpolator* clone, NiCloneContext& context);

private:
    float m_fOffset = FLT_MAX;
    float m_fHalfRange = FLT_MAX;
};
