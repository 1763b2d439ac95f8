/*
 * Supplies the fallback behaviour of interpolators: an evaluation that a derived class does not
 * override returns false and leaves the caller's value as it was, and the time span is (0, 0).
 */
#include "engine/animation/NiInterpolator.h"

#include <cfloat>

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiInterpolator, NiObject)

NiInterpolator::NiInterpolator() : m_fCachedTime(-FLT_MAX) {}

bool NiInterpolator::EvaluateTransform(float, NiObject*, NiQuatTransform&)
{
    return false;
}

bool NiInterpolator::EvaluateColor(float, NiObject*, NiColorA&)
{
    return false;
}

bool NiInterpolator::EvaluatePoint3(float, NiObject*, NiPoint3&)
{
    return false;
}

bool NiInterpolator::EvaluateQuaternion(float, NiObject*, NiRotQuat&)
{
    return false;
}

bool NiInterpolator::EvaluateFloat(float, NiObject*, float&)
{
    return false;
}

bool NiInterpolator::EvaluateBool(float, NiObject*, bool&)
{
    return false;
}

void NiInterpolator::GetTimeSpan(float& begin, float& end) const
{
    begin = 0.0f;
    end = 0.0f;
}

// The span is ignored here. The clone is asked to release its dependencies so that it starts out
// with names to bind rather than with the targets bound in this object.
NiInterpolator* NiInterpolator::CopyForSpan(float, float)
{
    auto* copy = static_cast<NiInterpolator*>(Clone());
    copy->ReleaseDependencies();
    return copy;
}

void NiInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiInterpolator"));
}

void NiInterpolator::CopyMembers(NiInterpolator* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
}
