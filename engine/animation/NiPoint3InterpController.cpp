#include "engine/animation/NiPoint3InterpController.h"

#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPoint3InterpController, NiSingleInterpController)

NiInterpolator* NiPoint3InterpController::MakePoseInterpolator(std::uint16_t)
{
    NiPoint3 value;
    ReadTargetValue(value);
    return new NiPoint3Interpolator(value);
}

void NiPoint3InterpController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    if (!NiIsOfClass(NiPoint3Interpolator::ms_kClassInfo, interpolator))
        return;
    NiPoint3 value;
    ReadTargetValue(value);
    static_cast<NiPoint3Interpolator*>(interpolator)->SetConstantValue(value);
}

bool NiPoint3InterpController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsPoint3();
}

void NiPoint3InterpController::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPoint3InterpController"));
}

void NiPoint3InterpController::CopyMembers(NiPoint3InterpController* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
}
