#include "engine/animation/NiBSplineInterpolator.h"

#include <cfloat>

NI_IMPLEMENT_CLASS_INFO(NiBSplineInterpolator, NiInterpolator)

NiBSplineInterpolator::NiBSplineInterpolator() : m_fStartTime(FLT_MAX), m_fEndTime(-FLT_MAX) {}

void NiBSplineInterpolator::CopyMembers(NiBSplineInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
    clone->m_fStartTime = m_fStartTime;
    clone->m_fEndTime = m_fEndTime;
}
