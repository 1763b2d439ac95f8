/*
 * Holds the settings shared by all particles, a speed and a rule for choosing the axis, while each
 * particle's own axis and angle live in the particle data.
 */
#pragma once
// Spins every particle about its own axis (drawn at birth, or fixed) at a constant speed.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysRotationModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysRotationModifier() = default;
    NiPSysRotationModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;
    // Must run for a particle before Update does, because it writes the axis that Update reads.
    void InitializeNewParticle(NiPSysData* data, std::uint16_t index) override;

    float GetRotationSpeed() const { return m_fRotationSpeed; }
    void SetRotationSpeed(float speed) { m_fRotationSpeed = speed; }
    bool GetRandomInitialAxis() const { return m_bRandomInitialAxis; }
    // Affects particles initialized afterwards; living ones keep their stored axis.
    void SetRandomInitialAxis(bool random) { m_bRandomInitialAxis = random; }
    const NiPoint3& GetInitialAxis() const { return m_kInitialAxis; }
    void SetInitialAxis(const NiPoint3& axis) { m_kInitialAxis = axis; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    // Radians per unit of the time passed to Update.
    float m_fRotationSpeed = 0.0f;
    bool m_bRandomInitialAxis = true;
    // Ignored while m_bRandomInitialAxis is set.
    NiPoint3 m_kInitialAxis = NiPoint3::UNIT_X;
};
