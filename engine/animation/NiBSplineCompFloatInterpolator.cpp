/*
 * Extends the float interpolator's stream layout and comparison with the ranges of its quantised
 * channel, and leaves the rest of the work to the base class.
 */
#include "engine/animation/NiBSplineCompFloatInterpolator.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompFloatInterpolator, NiBSplineFloatInterpolator)

NiObject* NiBSplineCompFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompFloatInterpolator;
    // The inherited CopyMembers is enough because this class declares no fields of its own. A
    // field added here would need its own copy step, or clones would start with its default.
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineFloatInterpolator::LoadBinary(stream);
    LoadRanges(stream);
}

void NiBSplineCompFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineFloatInterpolator::SaveBinary(stream);
    SaveRanges(stream);
}

bool NiBSplineCompFloatInterpolator::IsEqual(const NiObject* other) const
{
    return NiBSplineFloatInterpolator::IsEqual(other) && RangesEqual(static_cast<const NiBSplineCompFloatInterpolator*>(other));
}

void NiBSplineCompFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineFloatInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompFloatInterpolator"));
}
