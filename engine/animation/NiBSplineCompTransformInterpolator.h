#pragma once
// B-spline transform interpolator whose control points are quantised 16-bit values.
#include "engine/animation/NiBSplineTransformInterpolator.h"

class NiBSplineCompTransformInterpolator : public NiBSplineTransformInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineCompTransformInterpolator();
    explicit NiBSplineCompTransformInterpolator(const NiQuatTransform& value);

    NiObject* MakeClone(NiCloneContext& context) override;

protected:
    void CopyMembers(NiBSplineCompTransformInterpolator* clone, NiCloneContext& context);

private:
    void ClearQuantisation();

    float m_fTransOffset;
    float m_fTransHalfRange;
    float m_fRotOffset;
    float m_fRotHalfRange;
    float m_fScaleOffset;
    float m_fScaleHalfRange;
};
