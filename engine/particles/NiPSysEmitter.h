#pragma once
// Base of the emitters: a modifier without per-frame work that creates particles when
// its controller calls EmitParticles. It draws each particle's life span, speed and
// direction from its parameters; subclasses place the particle (ComputeInitPosAndVel).
#include <cstdint>

#include "engine/main/NiColorA.h"
#include "engine/particles/NiPSysModifier.h"

class NiPoint3;
struct NiParticleState;

class NiPSysEmitter : public NiPSysModifier
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysEmitter(const char* name, std::uint32_t order, float speed, float speedVariation, float declination,
                  float declinationVariation, float planarAngle, float planarAngleVariation, float colorR,
                  float colorG, float colorB, float colorA, float initialRadius, float lifeSpan,
                  float lifeSpanVariation);

    // Emitters have no per-frame work of their own.
    void Update(float time, NiPSysData* data) override;
    // Creates up to count particles; ages[i] is the age particle i already has at time.
    // Stops at the first particle the store cannot take.
    virtual void EmitParticles(float time, std::uint16_t count, const float* ages);
    // Writes the new particle's position in the system's space; may rewrite the velocity
    // drawn in the emitter's own space.
    virtual void ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info) = 0;

    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float value) { m_fSpeed = value; }
    float GetSpeedVariation() const { return m_fSpeedVariation; }
    void SetSpeedVariation(float value) { m_fSpeedVariation = value; }
    float GetDeclination() const { return m_fDeclination; }
    void SetDeclination(float value) { m_fDeclination = value; }
    float GetDeclinationVariation() const { return m_fDeclinationVariation; }
    void SetDeclinationVariation(float value) { m_fDeclinationVariation = value; }
    float GetPlanarAngle() const { return m_fPlanarAngle; }
    void SetPlanarAngle(float value) { m_fPlanarAngle = value; }
    float GetPlanarAngleVariation() const { return m_fPlanarAngleVariation; }
    void SetPlanarAngleVariation(float value) { m_fPlanarAngleVariation = value; }
    const NiColorA& GetInitialColor() const { return m_kInitialColor; }
    void SetInitialColor(const NiColorA& color) { m_kInitialColor = color; }
    float GetInitialRadius() const { return m_fInitialRadius; }
    void SetInitialRadius(float value) { m_fInitialRadius = value; }
    float GetLifeSpan() const { return m_fLifeSpan; }
    void SetLifeSpan(float value) { m_fLifeSpan = value; }
    float GetLifeSpanVariation() const { return m_fLifeSpanVariation; }
    void SetLifeSpanVariation(float value) { m_fLifeSpanVariation = value; }

    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    NiPSysEmitter();
    void CopyMembers(NiPSysEmitter* clone, NiCloneContext& context);
    // One draw around Speed: s x Speed Variation + Speed.
    float DrawSpeed() const;

    float m_fSpeed = 0.0f;
    float m_fSpeedVariation = 0.0f;
    float m_fDeclination = 0.0f;
    float m_fDeclinationVariation = 0.0f;
    float m_fPlanarAngle = 0.0f;
    float m_fPlanarAngleVariation = 0.0f;
    NiColorA m_kInitialColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fInitialRadius = 1.0f;
    float m_fLifeSpan = 0.0f;
    float m_fLifeSpanVariation = 0.0f;
};
