#pragma once
// Base of the controllers that animate one float parameter of a named modifier. Each
// concrete class names the modifier class it needs and how the parameter is read and
// written (some clamp it).
#include <cstdint>

#include "engine/particles/NiPSysModifierCtlr.h"

class NiPSysModifierFloatCtlr : public NiPSysModifierCtlr
{
    NI_DECLARE_CLASS_INFO

public:
    // The parameter a concrete class drives.
    struct Parameter
    {
        const NiClassInfo* m_pkModifierClass;
        float (*m_pfnGet)(const NiPSysModifier& modifier);
        void (*m_pfnSet)(NiPSysModifier& modifier, float value);
    };

    // value within [0, 1]; NaN becomes 0.
    static float ClampToUnit(float value) { return value > 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f); }

    // The modifier's current value (value unchanged without a modifier of the class).
    virtual void GetModifierValue(float& value) const;
    // Writes by the class's rule; nothing without a modifier of the class.
    virtual void SetModifierValue(float value);

    void Update(float time) override;
    // A particle system holding a modifier of the class under the name.
    bool AcceptsInterpTarget(NiObjectNET* object) const override;
    NiInterpolator* MakePoseInterpolator(std::uint16_t index) override;
    void CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index) override;
    NiBlendInterpolator* MakeBlendInterpolator(std::uint16_t index, bool managerControlled, bool accumulate,
                                               float weightThreshold, std::uint8_t arraySize) override;
    bool AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t index) const override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;

protected:
    explicit NiPSysModifierFloatCtlr(const Parameter& parameter) : m_kParameter(parameter) {}

private:
    const Parameter& m_kParameter;
};
