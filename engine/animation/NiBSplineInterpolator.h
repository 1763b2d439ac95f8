#pragma once
// Base of the interpolators whose channels are B-spline curves.
#include "engine/animation/NiInterpolator.h"

class NiBSplineInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    NiBSplineInterpolator();

    // Channel handle of a channel without control points: its stored value is used.
    static constexpr unsigned int kInvalidHandle = 0xFFFF;

protected:
    void CopyMembers(NiBSplineInterpolator* clone, NiCloneContext& context);

    float m_fStartTime;
    float m_fEndTime;
};
