#pragma once
// Pushes particles away from the field object's origin in proportion to their distance;
// RadialType scales the attenuation divisor.
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysRadialFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysRadialFieldModifier() = default;
    NiPSysRadialFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    float GetRadialType() const { return m_fRadialType; }
    void SetRadialType(float value) { m_fRadialType = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    float m_fRadialType = 0.0f;
};
