/*
 * Creates particles on request and fills in their starting state. EmitParticles draws a life span,
 * takes a slot in the system's data, draws speed and direction, lets the subclass place the
 * particle through ComputeInitPosAndVel, and finally hands the slot to the system. Particles are
 * born at different moments within a step, so each comes with an age that sets its last update
 * time back to its birth. The remaining methods carry the same ten parameters through cloning,
 * streaming, comparison and the viewer.
 */
#include "engine/particles/NiPSysEmitter.h"

#include <cmath>

#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysEmitter, NiPSysModifier)

NiPSysEmitter::NiPSysEmitter() = default;

// The angles are in radians, since EmitParticles passes them to std::sin and std::cos unconverted.
NiPSysEmitter::NiPSysEmitter(const char* name, std::uint32_t order, float speed, float speedVariation,
                             float declination, float declinationVariation, float planarAngle,
                             float planarAngleVariation, float colorR, float colorG, float colorB,
                             float colorA, float initialRadius, float lifeSpan, float lifeSpanVariation)
    : NiPSysModifier(name, order), m_fSpeed(speed), m_fSpeedVariation(speedVariation),
      m_fDeclination(declination), m_fDeclinationVariation(declinationVariation), m_fPlanarAngle(planarAngle),
      m_fPlanarAngleVariation(planarAngleVariation), m_kInitialColor(colorR, colorG, colorB, colorA),
      m_fInitialRadius(initialRadius), m_fLifeSpan(lifeSpan), m_fLifeSpanVariation(lifeSpanVariation)
{
}

void NiPSysEmitter::Update(float, NiPSysData*) {}

float NiPSysEmitter::DrawSpeed() const
{
    // A draw of 0.25 with Speed 10 and Speed Variation 4 gives 11.
    return NiRandom::Centered() * m_fSpeedVariation + m_fSpeed;
}

// Does nothing without a system, its data, the ages, or the state and position arrays. The caller
// must supply at least count ages.
void NiPSysEmitter::EmitParticles(float time, std::uint16_t count, const float* ages)
{
    NiPSysData* data = m_pkSystem ? m_pkSystem->GetPSysData() : nullptr;
    if (!data || !ages)
        return;
    // Both pointers are fetched once and used for the whole loop, so AddParticle must not move
    // these arrays.
    NiParticleState* states = data->GetParticleStates();
    NiPoint3* positions = data->GetVertices();
    if (!states || !positions)
        return;
    for (std::uint16_t i = 0; i < count; ++i)
    {
        const float life = NiRandom::Centered() * m_fLifeSpanVariation + m_fLifeSpan;
        // This particle would have died before the end of the step. Skipping it before AddParticle
        // keeps the slot free for a later one.
        if (ages[i] > life)
            continue;
        const std::uint16_t slot = data->AddParticle();
        // The store is full, and the ages still to come are dropped, not kept for the next call.
        if (slot == NiPSysData::kNoSlot)
            return;
        const float speed = DrawSpeed();
        const float declination = NiRandom::Signed() * m_fDeclinationVariation + m_fDeclination;
        const float planar = NiRandom::Signed() * m_fPlanarAngleVariation + m_fPlanarAngle;
        NiParticleState& state = states[slot];
        // Declination is measured from the Z axis and the planar angle turns around Z, starting at
        // X. Declination 0 gives (0, 0, speed); declination pi/2 with planar angle 0 gives (speed,
        // 0, 0) up to rounding.
        state.m_kVelocity =
            NiPoint3(std::sin(declination) * std::cos(planar) * speed,
                     std::sin(declination) * std::sin(planar) * speed, std::cos(declination) * speed);
        state.m_fAge = ages[i];
        state.m_fLifeSpan = life;
        state.m_kRotationAxis = NiPoint3::UNIT_X;
        state.m_usGeneration = 0;
        // An emitter that cannot place the particle leaves it at the system's origin
        // rather than where a dead particle was.
        positions[slot] = NiPoint3::ZERO;
        // Velocity, age and life span are set by now, so the subclass can read them or change
        // them; m_fLastUpdate is not set yet.
        ComputeInitPosAndVel(positions[slot], state);
        // Colours, radii and sizes are optional arrays, and each is written only if the data has
        // it. A reused slot would otherwise show the values of its former particle.
        if (NiColorA* colors = data->GetColors())
            colors[slot] = m_kInitialColor;
        if (float* radii = data->GetRadii())
            radii[slot] = m_fInitialRadius;
        if (float* sizes = data->GetSizes())
            sizes[slot] = 1.0f;
        // The moment of birth. With time 10 and age 0.02 it is 9.98, so code that measures from
        // the last update, as the drag modifier does, also covers the 0.02 s already lived.
        state.m_fLastUpdate = time - ages[i];
        // Comes last, so that the system receives a particle whose fields are all filled in.
        m_pkSystem->InitializeNewParticle(slot);
    }
}

// Shared by the MakeClone of concrete emitters. A parameter added to the class has to be added
// here, in LoadBinary, SaveBinary and IsEqual as well.
void NiPSysEmitter::CopyMembers(NiPSysEmitter* clone, NiCloneContext& context)
{
    NiPSysModifier::CopyMembers(clone, context);
    clone->m_fSpeed = m_fSpeed;
    clone->m_fSpeedVariation = m_fSpeedVariation;
    clone->m_fDeclination = m_fDeclination;
    clone->m_fDeclinationVariation = m_fDeclinationVariation;
    clone->m_fPlanarAngle = m_fPlanarAngle;
    clone->m_fPlanarAngleVariation = m_fPlanarAngleVariation;
    clone->m_kInitialColor = m_kInitialColor;
    clone->m_fInitialRadius = m_fInitialRadius;
    clone->m_fLifeSpan = m_fLifeSpan;
    clone->m_fLifeSpanVariation = m_fLifeSpanVariation;
}

// Reads the 13 floats in exactly the order SaveBinary writes them.
void NiPSysEmitter::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadFloat(m_fSpeed);
    stream.ReadFloat(m_fSpeedVariation);
    stream.ReadFloat(m_fDeclination);
    stream.ReadFloat(m_fDeclinationVariation);
    stream.ReadFloat(m_fPlanarAngle);
    stream.ReadFloat(m_fPlanarAngleVariation);
    // Reads r, g, b and a in one go, which needs the four to lie next to each other in NiColorA.
    stream.ReadFloats(&m_kInitialColor.r, 4);
    stream.ReadFloat(m_fInitialRadius);
    stream.ReadFloat(m_fLifeSpan);
    stream.ReadFloat(m_fLifeSpanVariation);
}

void NiPSysEmitter::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    const float values[] = {m_fSpeed,
                            m_fSpeedVariation,
                            m_fDeclination,
                            m_fDeclinationVariation,
                            m_fPlanarAngle,
                            m_fPlanarAngleVariation,
                            m_kInitialColor.r,
                            m_kInitialColor.g,
                            m_kInitialColor.b,
                            m_kInitialColor.a,
                            m_fInitialRadius,
                            m_fLifeSpan,
                            m_fLifeSpanVariation};
    // The count must match the array: nine single values and four colour parts.
    stream.WriteFloats(values, 13);
}

bool NiPSysEmitter::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysEmitter*>(other);
    // Floats are compared exactly, so a NaN parameter makes an emitter unequal even to itself.
    return m_fSpeed == o->m_fSpeed && m_fSpeedVariation == o->m_fSpeedVariation &&
           m_fDeclination == o->m_fDeclination && m_fDeclinationVariation == o->m_fDeclinationVariation &&
           m_fPlanarAngle == o->m_fPlanarAngle && m_fPlanarAngleVariation == o->m_fPlanarAngleVariation &&
           m_kInitialColor == o->m_kInitialColor && m_fInitialRadius == o->m_fInitialRadius &&
           m_fLifeSpan == o->m_fLifeSpan && m_fLifeSpanVariation == o->m_fLifeSpanVariation;
}

void NiPSysEmitter::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysEmitter"));
    strings.Add(NewViewerFloatString("Speed", m_fSpeed));
    strings.Add(NewViewerFloatString("Speed Variation", m_fSpeedVariation));
    strings.Add(NewViewerFloatString("Declination", m_fDeclination));
    strings.Add(NewViewerFloatString("Declination Variation", m_fDeclinationVariation));
    strings.Add(NewViewerFloatString("Planar Angle", m_fPlanarAngle));
    strings.Add(NewViewerFloatString("Planar Angle Variation", m_fPlanarAngleVariation));
    strings.Add(m_kInitialColor.ViewerString("Initial Color"));
    strings.Add(NewViewerFloatString("Initial Radius", m_fInitialRadius));
    strings.Add(NewViewerFloatString("Life Span", m_fLifeSpan));
    strings.Add(NewViewerFloatString("Life Span Variation", m_fLifeSpanVariation));
}
