#pragma once
// Slows particles down, optionally only those moving along a direction of the field
// object; a frame long enough stops them dead.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysDragFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysDragFieldModifier() = default;
    NiPSysDragFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    bool GetUseDirection() const { return m_bUseDirection; }
    void SetUseDirection(bool use) { m_bUseDirection = use; }
    const NiPoint3& GetDirection() const { return m_kDirection; }
    void SetDirection(const NiPoint3& direction) { m_kDirection = direction; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    bool m_bUseDirection = false;
    NiPoint3 m_kDirection = NiPoint3::ZERO;
};
