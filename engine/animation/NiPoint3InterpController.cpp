/*
 * Supplies the point-value side of a single-interpolator controller. A derived class reads the
 * target's current value, which is used to make a new pose interpolator or to overwrite an
 * existing one. Two static helpers serve colour controllers: one reads a selector from new or old
 * streams, the other limits a point to a valid colour.
 */
#include "engine/animation/NiPoint3InterpController.h"

#include <algorithm>

#include "engine/animation/NiBlendPoint3Interpolator.h"
#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPoint3InterpController, NiSingleInterpController)

NiInterpolator* NiPoint3InterpController::MakePoseInterpolator(std::uint16_t)
{
    NiPoint3 value;
    ReadTargetValue(value);
    return new NiPoint3Interpolator(value);
}

NiBlendInterpolator* NiPoint3InterpController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool, float weightThreshold,
                                                 std::uint8_t arraySize)
{
    return new NiBlendPoint3Interpolator(managerControlled, weightThreshold, arraySize);
}

void NiPoint3InterpController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // The class test guards the cast below. A match loses its key data, since SetConstantValue
    // releases it.
    if (!NiIsOfClass(NiPoint3Interpolator::ms_kClassInfo, interpolator))
        return;
    NiPoint3 value;
    ReadTargetValue(value);
    static_cast<NiPoint3Interpolator*>(interpolator)->SetConstantValue(value);
}

bool NiPoint3InterpController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    // Tests what the interpolator yields, not its class, so more kinds can pass here than
    // CopyPoseToInterpolator will write to. Null is rejected.
    return interpolator && interpolator->YieldsPoint3();
}

std::uint16_t NiPoint3InterpController::ReadColorSelector(NiSceneStream& stream, unsigned bits)
{
    if (stream.GetVersion() > NiSceneStream::MakeVersion(10, 0, 1, 1))
    {
        std::uint16_t selector = 0;
        stream.ReadU16(selector);
        return selector;
    }
    // The mask drops flags above the selector: old flags 0xE5 shifted by 5 give 7, and with bits =
    // 2 the mask 3 leaves 3.
    return static_cast<std::uint16_t>((stream.GetOldControllerFlags() >> 5) & ((1u << bits) - 1));
}

NiColor NiPoint3InterpController::ClampColor(const NiPoint3& value)
{
    // For example, (1.5, -0.2, 0.4) becomes (1, 0, 0.4).
    return NiColor(std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f), std::clamp(value.z, 0.0f, 1.0f));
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
