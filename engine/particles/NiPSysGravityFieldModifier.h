#pragma once
// A uniform pull along a direction of the field object, weakened with distance by the
// attenuation (never strengthened below a distance of 1).
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysGravityFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysGravityFieldModifier() = default;
    NiPSysGravityFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    const NiPoint3& GetDirection() const { return m_kDirection; }
    // Also keeps the unit direction.
    void SetDirection(const NiPoint3& direction);

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    NiPoint3 m_kDirection{0.0f, -1.0f, 0.0f};
    NiPoint3 m_kUnitDirection{0.0f, -1.0f, 0.0f};
};
