#pragma once
// The cubic B-spline basis of every channel with n control points: clamped ends and
// uniform interior knots. It keeps the four values of the last evaluation, so that all
// channels evaluated at one parameter compute them once.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiBSplineBasisData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineBasisData() = default;
    explicit NiBSplineBasisData(std::uint32_t numControlPoints) : m_uiNumControlPoints(numControlPoints) {}

    std::uint32_t GetNumControlPoints() const { return m_uiNumControlPoints; }
    // Also forgets the last evaluation.
    void SetNumControlPoints(std::uint32_t numControlPoints);

    // The four non-zero basis values at u (0 at the start time, 1 at the end time) and
    // the first and last control point they weigh. Parameters at or above 1 give the end
    // of the last span, below 0 continue the first one. Fewer than 4 control points
    // give zeros on points 0 to 3.
    const float* ComputeBasis(float u, std::int32_t& first, std::int32_t& last);
    const float* GetBasis() const { return m_afBasis; }

    // The copy takes the count and the last evaluation.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    // The control-point counts only.
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiNumControlPoints = 0;
    float m_afBasis[4] = {};
    float m_fLastParam = -1.0f;
    std::int32_t m_iLastMin = 0;
    std::int32_t m_iLastMax = 3;
};
