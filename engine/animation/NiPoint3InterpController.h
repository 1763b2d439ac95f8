#pragma once
// Single-interpolator controller of a point value: its pose interpolator is an
// NiPoint3Interpolator holding the target's current value.
#include <cstdint>

#include "engine/animation/NiSingleInterpController.h"
#include "engine/main/NiPoint3.h"

class NiPoint3InterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    // Only an NiPoint3Interpolator (or a kind of it) takes the value; other interpolators stay as they are.
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;
    // The target's current value.
    virtual void ReadTargetValue(NiPoint3& value) const = 0;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiPoint3InterpController* clone, NiCloneContext& context);
};
