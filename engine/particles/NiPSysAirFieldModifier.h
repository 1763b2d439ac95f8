#pragma once
// Wind: blows along a direction (optionally turning with the field object and carrying
// some of its motion), speeding up particles slower than the wind; with spread it blows
// outward from the object inside a cone around the wind.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysFieldModifier.h"

class NiPSysAirFieldModifier : public NiPSysFieldModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysAirFieldModifier() = default;
    NiPSysAirFieldModifier(const char* name, std::uint32_t order) : NiPSysFieldModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    const NiPoint3& GetDirection() const { return m_kDirection; }
    // Also keeps the unit direction ((1, 0, 0) for a zero direction).
    void SetDirection(const NiPoint3& direction);
    const NiPoint3& GetUnitDirection() const { return m_kUnitDirection; }
    float GetAirFriction() const { return m_fAirFriction; }
    void SetAirFriction(float value) { m_fAirFriction = value; }
    float GetInheritVelocity() const { return m_fInheritVelocity; }
    void SetInheritVelocity(float value) { m_fInheritVelocity = value; }
    bool GetInheritRotation() const { return m_bInheritRotation; }
    void SetInheritRotation(bool inherit) { m_bInheritRotation = inherit; }
    // Kept with the field but not used by the simulation.
    bool GetComponentOnly() const { return m_bComponentOnly; }
    void SetComponentOnly(bool only) { m_bComponentOnly = only; }
    bool GetEnableSpread() const { return m_bEnableSpread; }
    void SetEnableSpread(bool enable) { m_bEnableSpread = enable; }
    // The cone's half angle as a share of 90 degrees.
    float GetSpread() const { return m_fSpread; }
    void SetSpread(float value) { m_fSpread = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    static constexpr float kNotSeen = 3.4028235e38f;

    NiPoint3 m_kDirection{-1.0f, 0.0f, 0.0f};
    NiPoint3 m_kUnitDirection{-1.0f, 0.0f, 0.0f};
    float m_fAirFriction = 0.0f;
    float m_fInheritVelocity = 0.0f;
    bool m_bInheritRotation = false;
    bool m_bComponentOnly = false;
    bool m_bEnableSpread = false;
    float m_fSpread = 0.0f;
    // Where the field object was at the previous update, to move the air with it.
    NiPoint3 m_kLastFieldPosition{kNotSeen, kNotSeen, kNotSeen};
    float m_fLastUpdateTime = kNotSeen;
};
