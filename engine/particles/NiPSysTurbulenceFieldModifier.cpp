/*
 * Adds a random kick to the velocities once per period instead of a small push every frame. Update
 * compares the time with the last kick, and SetFrequency derives the period it waits for; cloning
 * and loading go through SetFrequency too, so that frequency and period stay in step.
 */
#include "engine/particles/NiPSysTurbulenceFieldModifier.h"

#include "engine/main/NiPlacement.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysTurbulenceFieldModifier, NiPSysFieldModifier)

void NiPSysTurbulenceFieldModifier::SetFrequency(float frequency)
{
    m_fFrequency = frequency;
    // A frequency of 4 gives a period of 0.25. Zero, negative and tiny values give 10000, which
    // also keeps the division away from zero.
    m_fPeriod = frequency < 0.0001f ? 10000.0f : 1.0f / frequency;
}

void NiPSysTurbulenceFieldModifier::Update(float time, NiPSysData* data)
{
    // The kick timing runs even when there is nothing to kick; a backward time kicks.
    if (!(time < m_fLastKickTime || time >= m_fLastKickTime + m_fPeriod))
        return;
    // Counts from the current time, so missed periods are not made up: with a period of 0.25 and a
    // last kick at 1.0, an update at 2.0 kicks once and the next is due at 2.25.
    m_fLastKickTime = time;
    NiPlacement frame;
    if (m_fMagnitude == 0.0f || !FieldFrame(data, frame))
        return;
    PushParticles(time, *data, frame, false,
                  [&](NiPoint3& velocity, const NiPoint3& d, float)
                  {
                      NiPoint3 kick;
                      kick.x = NiRandom::Signed();
                      kick.y = NiRandom::Signed();
                      kick.z = NiRandom::Signed();
                      // The kick fades with distance: magnitude 10, attenuation 0.5 and distance 8
                      // give 10 / (4 + 1) = 2. The added 1 keeps the full magnitude at distance 0.
                      const float k = m_fAttenuation != 0.0f
                                          ? m_fMagnitude / (d.Length() * m_fAttenuation + 1.0f)
                                          : m_fMagnitude;
                      velocity += kick * k;
                  });
}

NiObject* NiPSysTurbulenceFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysTurbulenceFieldModifier;
    CopyMembers(clone, context);
    // The last kick time is not copied here; it starts at the lowest float, with which the first
    // update kicks.
    clone->SetFrequency(m_fFrequency);
    return clone;
}

void NiPSysTurbulenceFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::LoadBinary(stream);
    float frequency = 0.0f;
    stream.ReadFloat(frequency);
    SetFrequency(frequency);
}

void NiPSysTurbulenceFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteFloat(m_fFrequency);
}

bool NiPSysTurbulenceFieldModifier::IsEqual(const NiObject* other) const
{
    return NiPSysFieldModifier::IsEqual(other) &&
           m_fFrequency == static_cast<const NiPSysTurbulenceFieldModifier*>(other)->m_fFrequency;
}

void NiPSysTurbulenceFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(NewViewerFloatString("Frequency", m_fFrequency));
}
