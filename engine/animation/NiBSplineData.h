#pragma once
// The control points of the B-spline channels of an animation file, shared by its
// interpolators: full-precision floats and quantised 16-bit values. A channel is
// addressed by the index of its first component (its handle); control point j of a
// channel of dimension d starts at handle + j d.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiBSplineBasisData;

class NiBSplineData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineData() = default;
    ~NiBSplineData() override;
    NiBSplineData(const NiBSplineData&) = delete;
    NiBSplineData& operator=(const NiBSplineData&) = delete;

    // Copies count values (none for a null array).
    void SetControlPoints(const float* points, std::uint32_t count);
    void SetCompactControlPoints(const std::int16_t* points, std::uint32_t count);
    const float* GetControlPoints() const { return m_pafControlPoints; }
    std::uint32_t GetControlPointCount() const { return m_uiControlPointCount; }
    const std::int16_t* GetCompactControlPoints() const { return m_pasCompactControlPoints; }
    std::uint32_t GetCompactControlPointCount() const { return m_uiCompactControlPointCount; }

    // Whether numControlPoints points of dimension (at most 4) from handle lie within
    // the float array (compact: the 16-bit array).
    bool HoldsChannel(std::uint32_t handle, std::uint32_t dimension, std::uint32_t numControlPoints,
                      bool compact) const;
    // The curve point of one channel at u; false (values untouched) when the basis or
    // the channel does not fit the arrays.
    bool EvaluateControlPoints(float u, float* values, std::uint32_t dimension, NiBSplineBasisData* basis,
                               std::uint32_t handle) const;
    // The same from the 16-bit values, each decoded as offset + halfRange s / 32767.
    bool EvaluateCompactControlPoints(float u, float* values, std::uint32_t dimension, NiBSplineBasisData* basis,
                                      std::uint32_t handle, float offset, float halfRange) const;

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    // The two counts only.
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    std::uint32_t m_uiControlPointCount = 0;
    float* m_pafControlPoints = nullptr;
    std::uint32_t m_uiCompactControlPointCount = 0;
    std::int16_t* m_pasCompactControlPoints = nullptr;
};
