#include "engine/animation/NiBSplineCompTransformInterpolator.h"

#include <cfloat>

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator)

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator()
{
    ClearQuantisation();
}

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator(const NiQuatTransform& value)
    : NiBSplineTransformInterpolator(value)
{
    ClearQuantisation();
}

void NiBSplineCompTransformInterpolator::ClearQuantisation()
{
    m_fTransOffset = m_fTransHalfRange = FLT_MAX;
    m_fRotOffset = m_fRotHalfRange = FLT_MAX;
    m_fScaleOffset = m_fScaleHalfRange = FLT_MAX;
}

NiObject* NiBSplineCompTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompTransformInterpolator::CopyMembers(NiBSplineCompTransformInterpolator* clone,
                                                     NiCloneContext& context)
{
    NiBSplineTransformInterpolator::CopyMembers(clone, context);
    clone->m_fTransOffset = m_fTransOffset;
    clone->m_fTransHalfRange = m_fTransHalfRange;
    clone->m_fRotOffset = m_fRotOffset;
    clone->m_fRotHalfRange = m_fRotHalfRange;
    clone->m_fScaleOffset = m_fScaleOffset;
    clone->m_fScaleHalfRange = m_fScaleHalfRange;
}
