/*
 * Creates child particles from an existing one. SpawnParticles decides whether the parent spawns
 * and how many children it gets, and SpawnParticle builds each child in this modifier's own
 * system, which may differ from the parent's. A child inherits position, axis and optional
 * attributes, while speed, direction and life span are varied at random. The per-step Update is
 * empty, so nothing happens until SpawnParticles or SpawnParticle is called.
 */
#include "engine/particles/NiPSysSpawnModifier.h"

#include <cmath>

#include "engine/main/NiColorA.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysSpawnModifier, NiPSysModifier)

namespace
{
// The rotation turning +Z onto v / |v|: about the axis +Z x v; (anti)parallel vectors
// keep +Z or flip it.
NiRotMatrix TurnZOnto(const NiPoint3& v)
{
    const float length = v.Length();
    const float planar = v.x * v.x + v.y * v.y;
    // Catches vectors within about a millionth of a radian of the Z axis, where dividing by planar
    // would fail. Written as a negation so that a zero vector and NaN also end up here.
    if (!(planar > 1e-12f * length * length))
        return v.z >= 0.0f ? NiRotMatrix::IDENTITY : NiRotMatrix::IDENTITY * -1.0f;
    // The negated cross-product matrix of the unnormalized axis (-v.y, v.x, 0), which is why it is
    // subtracted below.
    const NiRotMatrix k(0.0f, 0.0f, -v.x, 0.0f, 0.0f, -v.y, v.x, v.y, 0.0f);
    const float r = (length - v.z) / planar;
    // Rodrigues' formula with the sine and cosine taken from v itself, so no trigonometric call is
    // needed. For v = (3, 0, 4), length is 5, planar 9 and r 1/9, and +Z lands on (0.6, 0, 0.8).
    return NiRotMatrix::IDENTITY - k * (1.0f / length) + (k * k) * (r / length);
}
} // namespace

void NiPSysSpawnModifier::Update(float, NiPSysData*) {}

// The index must be valid for the source's data, as it is not checked.
void NiPSysSpawnModifier::SpawnParticles(float time, float spawnTime, std::uint16_t index,
                                         NiParticleSystem* source)
{
    NiPSysData* data = source ? source->GetPSysData() : nullptr;
    // Ends the chain of children spawning children. With a limit of 2, generations 0 and 1 may
    // spawn and generation 2 may not.
    if (!data || !data->GetParticleStates() ||
        data->GetParticleStates()[index].m_usGeneration >= m_usNumSpawnGenerations)
        return;
    // The percentage is compared as a fraction: 0.25 lets through draws up to 0.25.
    if (NiRandom::Unit() > m_fPercentageSpawned)
        return;
    // Picks a count between minimum and maximum, rounded to the nearest whole number. For 2 to 5,
    // a draw of 0.9 gives f = 2.7, so 2 + 2 + 1 = 5; a fraction of exactly 0.5 rounds down.
    const float f = NiRandom::Unit() * static_cast<float>(m_usMaxNumToSpawn - m_usMinNumToSpawn);
    const float whole = std::trunc(f);
    std::uint32_t count = m_usMinNumToSpawn + static_cast<std::int32_t>(whole) + (f - whole > 0.5f ? 1 : 0);
    // Once the chance test is passed at least one child is made, even if both limits are 0.
    if (count == 0)
        count = 1;
    for (std::uint32_t i = 0; i < count; ++i)
        SpawnParticle(time, spawnTime, index, source);
}

void NiPSysSpawnModifier::SpawnParticle(float time, float spawnTime, std::uint16_t index,
                                        NiParticleSystem* source)
{
    NiPSysData* from = source ? source->GetPSysData() : nullptr;
    NiPSysData* to = m_pkSystem ? m_pkSystem->GetPSysData() : nullptr;
    if (!from || !to || !from->GetParticleStates() || !to->GetParticleStates() || !from->GetVertices() ||
        !to->GetVertices())
        return;
    const NiParticleState& parent = from->GetParticleStates()[index];
    NiPoint3 position = from->GetVertices()[index];
    NiPoint3 velocity = parent.m_kVelocity;
    // Goes through world space into this system's space. The velocity takes the rotations only, so
    // neither translation nor scale changes it.
    if (source != m_pkSystem)
    {
        NiPlacement ownInverse;
        m_pkSystem->GetWorldPlacement().Invert(ownInverse);
        position = ownInverse.Apply(source->GetWorldPlacement().Apply(position));
        velocity = ownInverse.m_kRotate * (source->GetWorldPlacement().m_kRotate * velocity);
    }
    // Without a free slot the child is dropped silently.
    const std::uint16_t slot = to->AddParticle();
    if (slot == NiPSysData::kNoSlot)
        return;
    // Parent speed 10, chaos 0.5 and a draw of 0.4 give 12.
    const float speed = (1.0f + NiRandom::Unit() * m_fSpawnSpeedChaos) * velocity.Length();
    // Angle away from the parent's direction: a chaos of 0 keeps the direction, and 1 allows up to
    // a half turn.
    const float chaos = NiRandom::Unit() * m_fSpawnDirChaos * 3.1415927f;
    const float azimuth = NiRandom::Unit() * 6.2831855f;
    // A unit vector scattered around +Z, which TurnZOnto then swings around the parent's velocity.
    const NiPoint3 direction(std::sin(chaos) * std::cos(azimuth), std::sin(chaos) * std::sin(azimuth),
                             std::cos(chaos));

    NiParticleState& child = to->GetParticleStates()[slot];
    child.m_kVelocity = TurnZOnto(velocity) * direction * speed;
    // The child may be born partway through the step. With time 2.0 and spawnTime 1.9 its age is
    // 0.1 and its last update 1.9, so a later position update still moves it through the remaining
    // 0.1.
    child.m_fAge = time - spawnTime;
    child.m_fLifeSpan = NiRandom::Centered() * m_fLifeSpanVariation + m_fLifeSpan;
    child.m_usGeneration = static_cast<std::uint16_t>(parent.m_usGeneration + 1);
    child.m_kRotationAxis = parent.m_kRotationAxis;
    child.m_fLastUpdate = time - child.m_fAge;

    to->GetVertices()[slot] = position;
    // Colors, radii and sizes are optional arrays, copied only when both systems have them.
    if (from->GetColors() && to->GetColors())
        to->GetColors()[slot] = from->GetColors()[index];
    if (from->GetRadii() && to->GetRadii())
        to->GetRadii()[slot] = from->GetRadii()[index];
    if (from->GetSizes() && to->GetSizes())
        to->GetSizes()[slot] = from->GetSizes()[index];
    // Comes last, so whatever it sets replaces the values inherited above.
    m_pkSystem->InitializeNewParticle(slot);
}

NiObject* NiPSysSpawnModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysSpawnModifier;
    CopyMembers(clone, context);
    clone->m_usNumSpawnGenerations = m_usNumSpawnGenerations;
    clone->m_fPercentageSpawned = m_fPercentageSpawned;
    clone->m_usMinNumToSpawn = m_usMinNumToSpawn;
    clone->m_usMaxNumToSpawn = m_usMaxNumToSpawn;
    clone->m_fSpawnSpeedChaos = m_fSpawnSpeedChaos;
    clone->m_fSpawnDirChaos = m_fSpawnDirChaos;
    clone->m_fLifeSpan = m_fLifeSpan;
    clone->m_fLifeSpanVariation = m_fLifeSpanVariation;
    return clone;
}

// The fields carry no tags here, so their order must stay the same as in SaveBinary.
void NiPSysSpawnModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadU16(m_usNumSpawnGenerations);
    stream.ReadFloat(m_fPercentageSpawned);
    stream.ReadU16(m_usMinNumToSpawn);
    stream.ReadU16(m_usMaxNumToSpawn);
    stream.ReadFloat(m_fSpawnSpeedChaos);
    stream.ReadFloat(m_fSpawnDirChaos);
    stream.ReadFloat(m_fLifeSpan);
    stream.ReadFloat(m_fLifeSpanVariation);
}

void NiPSysSpawnModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteU16(m_usNumSpawnGenerations);
    stream.WriteFloat(m_fPercentageSpawned);
    stream.WriteU16(m_usMinNumToSpawn);
    stream.WriteU16(m_usMaxNumToSpawn);
    stream.WriteFloat(m_fSpawnSpeedChaos);
    stream.WriteFloat(m_fSpawnDirChaos);
    stream.WriteFloat(m_fLifeSpan);
    stream.WriteFloat(m_fLifeSpanVariation);
}

bool NiPSysSpawnModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    // The cast depends on the base comparison having confirmed the class.
    const auto* o = static_cast<const NiPSysSpawnModifier*>(other);
    return m_usNumSpawnGenerations == o->m_usNumSpawnGenerations &&
           m_fPercentageSpawned == o->m_fPercentageSpawned && m_usMinNumToSpawn == o->m_usMinNumToSpawn &&
           m_usMaxNumToSpawn == o->m_usMaxNumToSpawn && m_fSpawnSpeedChaos == o->m_fSpawnSpeedChaos &&
           m_fSpawnDirChaos == o->m_fSpawnDirChaos && m_fLifeSpan == o->m_fLifeSpan &&
           m_fLifeSpanVariation == o->m_fLifeSpanVariation;
}

void NiPSysSpawnModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerUShortString("Num Spawn Generations", m_usNumSpawnGenerations));
    strings.Add(NewViewerFloatString("Percentage Spawned", m_fPercentageSpawned));
    strings.Add(NewViewerUShortString("Min Num to Spawn", m_usMinNumToSpawn));
    strings.Add(NewViewerUShortString("Max Num to Spawn", m_usMaxNumToSpawn));
    strings.Add(NewViewerFloatString("Spawn Speed Chaos", m_fSpawnSpeedChaos));
    strings.Add(NewViewerFloatString("Spawn Dir Chaos", m_fSpawnDirChaos));
    strings.Add(NewViewerFloatString("Life Span", m_fLifeSpan));
    strings.Add(NewViewerFloatString("Life Span Variation", m_fLifeSpanVariation));
}
