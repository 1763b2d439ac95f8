#include "engine/animation/NiInterpolator.h"

#include <cfloat>

NI_IMPLEMENT_CLASS_INFO(NiInterpolator, NiObject)

NiInterpolator::NiInterpolator() : m_fCachedTime(-FLT_MAX) {}

bool NiInterpolator::EvaluateTransform(float, NiObject*, NiQuatTransform&)
{
    return false;
}

void NiInterpolator::CopyMembers(NiInterpolator* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
}
