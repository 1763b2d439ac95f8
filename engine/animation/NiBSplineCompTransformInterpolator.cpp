/*
 * Extends the transform interpolator's stream layout and comparison with the ranges of its
 * quantised channels, and leaves the rest of the work to the base class.
 */
#include "engine/animation/NiBSplineCompTransformInterpolator.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator)

NiObject* NiBSplineCompTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompTransformInterpolator;
    // The object is created here as the compact class and then filled by the inherited
    // CopyMembers. Without this override, a clone would be made by the base class's MakeClone
    // instead.
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineTransformInterpolator::LoadBinary(stream);
    LoadRanges(stream);
}

void NiBSplineCompTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineTransformInterpolator::SaveBinary(stream);
    SaveRanges(stream);
}

bool NiBSplineCompTransformInterpolator::IsEqual(const NiObject* other) const
{
    return NiBSplineTransformInterpolator::IsEqual(other) &&
           RangesEqual(static_cast<const NiBSplineCompTransformInterpolator*>(other));
}

void NiBSplineCompTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineTransformInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompTransformInterpolator"));
}
