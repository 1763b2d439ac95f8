#pragma once
// B-spline interpolator of a point: one channel of dimension 3. Without control points
// the stored value is used.
#include <cstdint>

#include "engine/animation/NiBSplineInterpolator.h"
#include "engine/main/NiPoint3.h"

class NiBSplinePoint3Interpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplinePoint3Interpolator() = default;
    explicit NiBSplinePoint3Interpolator(const NiPoint3& value) : m_kPoint3Value(value) {}

    const NiPoint3& GetValue() const { return m_kPoint3Value; }

    // True with the curve point, or the stored value for a channel without control points.
    bool EvaluatePoint3(float time, NiObject* target, NiPoint3& value) override;
    bool YieldsPoint3() const override { return true; }
    std::uint16_t ChannelCount() const override { return 1; }
    std::uint32_t ChannelDimension(std::uint16_t channel) const override { return channel == 0 ? 3 : 0; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBSplinePoint3Interpolator* clone, NiCloneContext& context);

private:
    NiPoint3 m_kPoint3Value;
};
