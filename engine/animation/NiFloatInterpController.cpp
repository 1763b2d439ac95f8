/*
 * Provides what float controllers have in common: making pose and blend interpolators and deciding
 * which interpolators fit. Both pose methods get the current value from the derived class through
 * ReadTargetValue, so a subclass supplies that and its own Update.
 */
#include "engine/animation/NiFloatInterpController.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatInterpController, NiSingleInterpController)

NiInterpolator* NiFloatInterpController::MakePoseInterpolator(std::uint16_t)
{
    // Starts at zero so the pose is defined even if an override of ReadTargetValue leaves its
    // argument alone.
    float value = 0.0f;
    ReadTargetValue(value);
    return new NiFloatInterpolator(value);
}

NiBlendInterpolator* NiFloatInterpController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool, float weightThreshold,
                                                 std::uint8_t arraySize)
{
    return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
}

void NiFloatInterpController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // The cast below needs this class test: AcceptsInterpolator also admits interpolators that
    // yield floats without being of this class.
    if (!NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator))
        return;
    float value = 0.0f;
    ReadTargetValue(value);
    static_cast<NiFloatInterpolator*>(interpolator)->SetConstantValue(value);
}

bool NiFloatInterpController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    // Asks for the ability to yield a float, so keyed and blended interpolators can both qualify.
    return interpolator && interpolator->YieldsFloat();
}

void NiFloatInterpController::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatInterpController"));
}

void NiFloatInterpController::CopyMembers(NiFloatInterpController* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
}
