#pragma once
// BSplineColorInterpolator whose control points are quantised 16-bit values around an offset
// with a half range.
#include <cfloat>
#include <cstdint>

#include "engine/animation/NiBSplineColorInterpolator.h"

class NiBSplineCompColorInterpolator : public NiBSplineColorInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompColorInterpolator() = default;
    explicit NiBSplineCompColorInterpolator(const NiColorA& value) : NiBSplineColorInterpolator(value) {}

    bool IsCompact() const override { return true; }
    void GetChannelRange(std::uint16_t channel, float& offset, float& halfRange) const override;
    void SetChannelRange(float offset, float halfRange);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplineCompColorInterpolator* clone, NiCloneContext& context);

private:
    float m_fOffset = FLT_MAX;
    float m_fHalfRange = FLT_MAX;
};
