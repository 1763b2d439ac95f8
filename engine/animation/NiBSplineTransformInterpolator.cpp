#include "engine/animation/NiBSplineTransformInterpolator.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineTransformInterpolator, NiBSplineInterpolator)

NiBSplineTransformInterpolator::NiBSplineTransformInterpolator(const NiQuatTransform& value)
    : m_kTransformValue(value)
{
}

bool NiBSplineTransformInterpolator::EvaluateTransform(float time, NiObject*, NiQuatTransform& value)
{
    value = m_kTransformValue;
    if (m_kTransformValue.IsTransformInvalid())
        return false;
    m_fCachedTime = time;
    return true;
}

NiObject* NiBSplineTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineTransformInterpolator::CopyMembers(NiBSplineTransformInterpolator* clone,
                                                 NiCloneContext& context)
{
    NiBSplineInterpolator::CopyMembers(clone, context);
    clone->m_kTransformValue = m_kTransformValue;
    clone->m_kTransCPHandle = m_kTransCPHandle;
    clone->m_kRotCPHandle = m_kRotCPHandle;
    clone->m_kScaleCPHandle = m_kScaleCPHandle;
}
