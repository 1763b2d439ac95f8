#pragma once
// Swirls particles around an axis through the field object's origin.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysVortexFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysVortexFieldModifier() = default;
    NiPSysVortexFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    // The vortex axis in the field object's space.
    const NiPoint3& GetDirection() const { return m_kDirection; }
    void SetDirection(const NiPoint3& direction) { m_kDirection = direction; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPoint3 m_kDirection = NiPoint3::ZERO;
};
