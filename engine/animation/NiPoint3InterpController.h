#pragma once
// Single-interpolator controller of a point value: its pose interpolator is an
// NiPoint3Interpolator holding the target's current value.
#include <cstdint>

#include "engine/animation/NiSingleInterpController.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiPoint3.h"

class NiPoint3InterpController : public NiSingleInterpController
{
    NI_DECLARE_CLASS_INFO

public:
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    // Only an NiPoint3Interpolator (or a kind of it) takes the value; other interpolators stay as they are.
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;
    // The target's current value.
    virtual void ReadTargetValue(NiPoint3& value) const = 0;

    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // The colour selector of the colour controllers: a u16 after 10.0.1.1, before that
    // the bits above bit 4 of the old controller flags, bits wide.
    static std::uint16_t ReadColorSelector(NiSceneStream& stream, unsigned bits);
    // value with each component clamped to [0, 1].
    static NiColor ClampColor(const NiPoint3& value);
    void CopyMembers(NiPoint3InterpController* clone, NiCloneContext& context);
};
