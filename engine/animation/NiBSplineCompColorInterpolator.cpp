/*
 * Extends the colour interpolator's stream layout and comparison with the ranges of its quantised
 * channel, leaving evaluation and the colour itself to the base class.
 */
#include "engine/animation/NiBSplineCompColorInterpolator.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompColorInterpolator, NiBSplineColorInterpolator)

NiObject* NiBSplineCompColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompColorInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineColorInterpolator::LoadBinary(stream);
    // The ranges come last, after the colour and the handle that the base class reads. SaveBinary
    // writes them in that order, so a change to one needs the same change in the other.
    LoadRanges(stream);
}

void NiBSplineCompColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineColorInterpolator::SaveBinary(stream);
    SaveRanges(stream);
}

bool NiBSplineCompColorInterpolator::IsEqual(const NiObject* other) const
{
    return NiBSplineColorInterpolator::IsEqual(other) && RangesEqual(static_cast<const NiBSplineCompColorInterpolator*>(other));
}

void NiBSplineCompColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineColorInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompColorInterpolator"));
}
