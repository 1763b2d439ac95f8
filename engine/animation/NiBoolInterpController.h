#pragma once
// Single-interpolator controller of a Boolean value: its pose interpolator is an
// NiBoolInterpolator holding the target's current value.
#include <cstdint>

#include "engine/animation/NiSingleInterpController.h"

class NiBoolInterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    // Only an NiBoolInterpolator (or a kind of it) takes the value; other interpolators stay as they are.
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;
    // The target's current value.
    virtual void ReadTargetValue(bool& value) const = 0;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiBoolInterpController* clone, NiCloneContext& context);
};
