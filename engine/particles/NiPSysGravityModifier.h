/*
 * Holds the settings of a gravity force and the pointer to the scene object that places and
 * orients it. Update reads them afresh on each call, so a setter takes effect at the next update
 * and nothing has to be recomputed. The defaults describe a planar pull of strength 1 along x
 * without decay or turbulence, but nothing moves until a gravity object is set.
 */
#pragma once
// Pulls particles along an axis of a scene object (planar) or towards its origin
// (spherical), optionally decaying with distance and shaken by turbulence.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysGravityModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    enum ForceType : std::uint32_t
    {
        FORCE_PLANAR = 0,
        FORCE_SPHERICAL = 1,
    };

    NiPSysGravityModifier() = default;
    NiPSysGravityModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    // Not counted: the scene holds it.
    NiAVObject* GetGravityObject() const { return m_pkGravityObject; }
    // Null switches the modifier off. No reference is taken, so the pointer must be replaced
    // before the object is destroyed.
    void SetGravityObject(NiAVObject* object) { m_pkGravityObject = object; }
    const NiPoint3& GetGravityAxis() const { return m_kGravityAxis; }
    // Any non-zero length will do, as Update normalizes its own copy.
    void SetGravityAxis(const NiPoint3& axis) { m_kGravityAxis = axis; }
    float GetDecay() const { return m_fDecay; }
    void SetDecay(float value) { m_fDecay = value; }
    float GetStrength() const { return m_fStrength; }
    void SetStrength(float value) { m_fStrength = value; }
    std::uint32_t GetForceType() const { return m_eForceType; }
    void SetForceType(std::uint32_t type) { m_eForceType = type; }
    float GetTurbulence() const { return m_fTurbulence; }
    void SetTurbulence(float value) { m_fTurbulence = value; }
    float GetTurbulenceScale() const { return m_fTurbulenceScale; }
    void SetTurbulenceScale(float value) { m_fTurbulenceScale = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiAVObject* m_pkGravityObject = nullptr;
    NiPoint3 m_kGravityAxis = NiPoint3::UNIT_X;
    // Multiplies the distance in a negative exponent; 0 means the same pull at every distance.
    float m_fDecay = 0.0f;
    float m_fStrength = 1.0f;
    // A plain integer, so that a value outside the enum survives loading and saving.
    std::uint32_t m_eForceType = FORCE_PLANAR;
    float m_fTurbulence = 0.0f;
    // Multiplied with m_fTurbulence, so a zero in either one removes the shaking.
    float m_fTurbulenceScale = 1.0f;
};
