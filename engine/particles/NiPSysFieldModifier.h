#pragma once
// Base of the force fields: a field anchored to a scene object, with a magnitude, an
// attenuation parameter and an optional reach. Fields change velocities only, so they
// come before the position modifier in Order.
#include "engine/main/NiPlacement.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysModifier.h"
#include "engine/particles/NiParticleState.h"

class NiPSysFieldModifier : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    // Not counted: the scene holds it.
    NiAVObject* GetFieldObject() const { return m_pkFieldObject; }
    void SetFieldObject(NiAVObject* object) { m_pkFieldObject = object; }
    float GetMagnitude() const { return m_fMagnitude; }
    void SetMagnitude(float value) { m_fMagnitude = value; }
    float GetAttenuation() const { return m_fAttenuation; }
    void SetAttenuation(float value) { m_fAttenuation = value; }
    bool GetUseMaxDistance() const { return m_bUseMaxDistance; }
    void SetUseMaxDistance(bool use) { m_bUseMaxDistance = use; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    // Also keeps its square for the reach test.
    void SetMaxDistance(float value);
    float GetMaxDistanceSquared() const { return m_fMaxDistanceSqr; }

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    NiPSysFieldModifier() = default;
    NiPSysFieldModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order) {}
    void CopyMembers(NiPSysFieldModifier* clone, NiCloneContext& context);
    // The field's placement in the system's space; false without a field object or
    // without live particles to push.
    bool FieldFrame(const NiPSysData* data, NiPlacement& frame) const;
    // Whether a particle at offset d from the field's origin is within reach.
    bool Reaches(const NiPoint3& d) const;
    // push(velocity, d, dt) for every live particle within reach, d its offset from the
    // field's origin and dt its time since its last step; with skipStill, not for those
    // whose dt is 0.
    template <class Push>
    void PushParticles(float time, NiPSysData& data, const NiPlacement& frame, bool skipStill,
                       Push push) const
    {
        NiParticleState* states = data.GetParticleStates();
        const NiPoint3* positions = data.GetVertices();
        for (std::uint16_t i = 0; i < data.GetActiveVertexCount(); ++i)
        {
            const float dt = time - states[i].m_fLastUpdate;
            const NiPoint3 d = positions[i] - frame.m_kTranslate;
            if ((!skipStill || dt != 0.0f) && Reaches(d))
                push(states[i].m_kVelocity, d, dt);
        }
    }

    NiAVObject* m_pkFieldObject = nullptr;
    float m_fMagnitude = 0.0f;
    float m_fAttenuation = 0.0f;
    bool m_bUseMaxDistance = false;
    float m_fMaxDistance = 0.0f;
    float m_fMaxDistanceSqr = 0.0f;
};
