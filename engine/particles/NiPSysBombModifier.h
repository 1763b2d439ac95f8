/*
 * Describes a push by its centre object, axis, strength, decay and symmetry, which Update applies
 * to particle velocities. The setters store values as given, and the two types are kept as plain
 * integers, so Update has to cope with values outside the enums.
 */
#pragma once
// Pushes particles away from a scene object's origin, its axis or its plane, with the push
// fading linearly or exponentially with distance.
#include "engine/main/NiPoint3.h"
#include "engine/particles/NiPSysModifier.h"

class NiPSysBombModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    // The numbers are written to streams and index the viewer's name table, so they must not be
    // reordered.
    enum DecayType : std::uint32_t
    {
        NONE = 0,
        LINEAR = 1,
        EXPONENTIAL = 2,
    };
    // Streamed and used as a table index in the same way as DecayType.
    enum SymmetryType : std::uint32_t
    {
        SPHERICAL = 0,
        CYLINDRICAL = 1,
        PLANAR = 2,
    };

    NiPSysBombModifier() = default;
    NiPSysBombModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}

    void Update(float time, NiPSysData* data) override;

    // Not counted: the scene holds it.
    NiAVObject* GetBombObject() const { return m_pkBombObject; }
    void SetBombObject(NiAVObject* object) { m_pkBombObject = object; }
    const NiPoint3& GetBombAxis() const { return m_kBombAxis; }
    // Stored without normalizing.
    void SetBombAxis(const NiPoint3& axis) { m_kBombAxis = axis; }
    float GetDecay() const { return m_fDecay; }
    void SetDecay(float value) { m_fDecay = value; }
    float GetDeltaV() const { return m_fDeltaV; }
    void SetDeltaV(float value) { m_fDeltaV = value; }
    std::uint32_t GetDecayType() const { return m_eDecayType; }
    // An unknown value still applies the distance cut-off but leaves the push unfaded.
    void SetDecayType(std::uint32_t type) { m_eDecayType = type; }
    std::uint32_t GetSymmetryType() const { return m_eSymmetryType; }
    void SetSymmetryType(std::uint32_t type) { m_eSymmetryType = type; }

    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

private:
    NiAVObject* m_pkBombObject = nullptr;
    NiPoint3 m_kBombAxis = NiPoint3::UNIT_X;
    // Serves both as the cut-off distance and as the falloff scale; unused when the decay type is
    // NONE.
    float m_fDecay = 0.0f;
    // At the default of zero the modifier changes no velocity.
    float m_fDeltaV = 0.0f;
    std::uint32_t m_eDecayType = NONE;
    std::uint32_t m_eSymmetryType = SPHERICAL;
};
