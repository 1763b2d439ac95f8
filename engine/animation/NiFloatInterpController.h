#pragma once
// Single-interpolator controller of a float value: its pose interpolator is an
// NiFloatInterpolator holding the target's current value.
#include <cstdint>

#include "engine/animation/NiSingleInterpController.h"

class NiFloatInterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    // Only an NiFloatInterpolator (or a kind of it) takes the value; other interpolators stay as they are.
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;
    // The target's current value.
    virtual void ReadTargetValue(float& value) const = 0;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiFloatInterpController* clone, NiCloneContext& context);
};
