/*
 * Extends the point interpolator's stream layout and comparison with the ranges of its quantised
 * channel, and leaves the rest of the work to the base class.
 */
#include "engine/animation/NiBSplineCompPoint3Interpolator.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompPoint3Interpolator, NiBSplinePoint3Interpolator)

NiObject* NiBSplineCompPoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompPoint3Interpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompPoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplinePoint3Interpolator::LoadBinary(stream);
    LoadRanges(stream);
}

void NiBSplineCompPoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplinePoint3Interpolator::SaveBinary(stream);
    SaveRanges(stream);
}

bool NiBSplineCompPoint3Interpolator::IsEqual(const NiObject* other) const
{
    // The base comparison runs first, and a mismatch there ends the test before the other object
    // is cast to this class and its ranges are looked at.
    return NiBSplinePoint3Interpolator::IsEqual(other) && RangesEqual(static_cast<const NiBSplineCompPoint3Interpolator*>(other));
}

void NiBSplineCompPoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplinePoint3Interpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompPoint3Interpolator"));
}
