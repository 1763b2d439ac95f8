#pragma once
// Base of the controllers that animate one Boolean parameter of a named modifier.
#include <cstdint>

#include "engine/particles/NiPSysModifierCtlr.h"

class NiPSysModifierBoolCtlr : public NiPSysModifierCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    // The modifier's current value (value unchanged without a modifier of the class).
    virtual void GetModifierValue(bool& value) const = 0;
    virtual void SetModifierValue(bool value) = 0;

    void Update(float time) override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;

protected:
    NiPSysModifierBoolCtlr() = default;
};
