#pragma once
// B-spline transform interpolator. Channels without control points give the stored
// value, which is all this form evaluates so far.
#include <cstdint>

#include "engine/animation/NiBSplineInterpolator.h"
#include "engine/animation/NiQuatTransform.h"

class NiBSplineTransformInterpolator : public NiBSplineInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineTransformInterpolator() = default;
    explicit NiBSplineTransformInterpolator(const NiQuatTransform& value);

    bool EvaluateTransform(float time, NiObject* target, NiQuatTransform& value) override;
    bool YieldsTransform() const override { return true; }

    NiObject* MakeClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiBSplineTransformInterpolator* clone, NiCloneContext& context);

    NiQuatTransform m_kTransformValue;
    std::uint32_t m_kTransCPHandle = kInvalidHandle;
    std::uint32_t m_kRotCPHandle = kInvalidHandle;
    std::uint32_t m_kScaleCPHandle = kInvalidHandle;
};
