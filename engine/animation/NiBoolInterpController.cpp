/*
 * Supplies the Boolean parts of a single-interpolator controller: the pose interpolator, the blend
 * interpolator and the test for which interpolators fit. The pose comes from ReadTargetValue,
 * which derived classes implement.
 */
#include "engine/animation/NiBoolInterpController.h"

#include "engine/animation/NiBlendBoolInterpolator.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolInterpController, NiSingleInterpController)

NiInterpolator* NiBoolInterpController::MakePoseInterpolator(std::uint16_t)
{
    // Preset so that the pose is defined, as false, even if ReadTargetValue stores nothing.
    bool value = false;
    ReadTargetValue(value);
    return new NiBoolInterpolator(value);
}

NiBlendInterpolator* NiBoolInterpController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool, float weightThreshold,
                                                 std::uint8_t arraySize)
{
    return new NiBlendBoolInterpolator(managerControlled, weightThreshold, arraySize);
}

void NiBoolInterpController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // The class test guards the cast below. SetConstantValue also releases key data, so the
    // interpolator then holds the pose alone.
    if (!NiIsOfClass(NiBoolInterpolator::ms_kClassInfo, interpolator))
        return;
    bool value = false;
    ReadTargetValue(value);
    static_cast<NiBoolInterpolator*>(interpolator)->SetConstantValue(value);
}

bool NiBoolInterpController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    // Asks for the ability and not for a class, so another kind of interpolator that yields a
    // Boolean fits too.
    return interpolator && interpolator->YieldsBool();
}

void NiBoolInterpController::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoolInterpController"));
}

void NiBoolInterpController::CopyMembers(NiBoolInterpController* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
}
