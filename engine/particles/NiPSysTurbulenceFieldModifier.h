#pragma once
// Kicks particles in random directions, at most Frequency times a second; a kick does
// not scale with the frame's length.
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysTurbulenceFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysTurbulenceFieldModifier() = default;
    NiPSysTurbulenceFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    float GetFrequency() const { return m_fFrequency; }
    // Also sets the period between kicks.
    void SetFrequency(float frequency);
    float GetPeriod() const { return m_fPeriod; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fFrequency = 0.0f;
    float m_fPeriod = 10000.0f;
    float m_fLastKickTime = -3.4028235e38f;
};
