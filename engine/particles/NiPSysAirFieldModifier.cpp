/*
 * Computes a wind velocity for each update and pushes slower particles along it. Update gets the
 * field's frame, adds a share of the field object's own motion to the directed wind, then hands
 * PushParticles a callback that changes one particle's velocity. The last position and time are
 * kept between updates to measure that motion. SetDirection keeps the stored and unit directions
 * in step, so cloning and loading go through it.
 */
#include "engine/particles/NiPSysAirFieldModifier.h"

#include <cmath>

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysAirFieldModifier, NiPSysFieldModifier)

void NiPSysAirFieldModifier::SetDirection(const NiPoint3& direction)
{
    m_kDirection = direction;
    m_kUnitDirection = direction;
    // Normalize returns the length before scaling, so zero marks a vector that has no direction to
    // keep.
    if (m_kUnitDirection.Normalize() == 0.0f)
        m_kUnitDirection = NiPoint3::UNIT_X;
}

void NiPSysAirFieldModifier::Update(float time, NiPSysData* data)
{
    NiPlacement frame;
    if (!FieldFrame(data, frame))
        return;
    // Without attenuation, inherited motion or spread, no wind means nothing to track.
    if (m_fMagnitude == 0.0f && m_fAttenuation == 0.0f && m_fInheritVelocity == 0.0f && !m_bEnableSpread)
        return;
    // The unit direction is used so that the wind's speed comes from m_fMagnitude alone.
    const NiPoint3 direction = m_bInheritRotation ? frame.m_kRotate * m_kUnitDirection : m_kUnitDirection;
    const NiPoint3& origin = frame.m_kTranslate;
    NiPoint3 fieldVelocity;
    // The first update has no earlier position, and a repeated time would divide by zero. Example:
    // an origin that moved 2 units in 0.1 s with an inherit share of 0.5 gives 2 * (0.5 / 0.1) =
    // 10 units per second, half its real speed.
    if (m_fLastUpdateTime != kNotSeen && m_kLastFieldPosition.x != kNotSeen && time != m_fLastUpdateTime)
        fieldVelocity = (origin - m_kLastFieldPosition) * (m_fInheritVelocity / (time - m_fLastUpdateTime));
    // Stored only after the difference is taken, and before the zero-wind return, so a calm update
    // still records where the field was.
    m_kLastFieldPosition = origin;
    m_fLastUpdateTime = time;

    const NiPoint3 wind = fieldVelocity + direction * m_fMagnitude;
    if (wind == NiPoint3::ZERO)
        return;
    NiPoint3 windDirection = wind;
    const float windSpeed = windDirection.Normalize();
    // A spread of 0.5 gives a 45 degree half angle and a cosine of about 0.707; a spread of 1
    // gives about 0, the half space facing downwind.
    const float coneCosine = m_bEnableSpread ? std::cos(m_fSpread * 1.5707964f) : 0.0f;
    PushParticles(time, *data, frame, true,
                  [&](NiPoint3& velocity, const NiPoint3& d, float dt)
                  {
                      NiPoint3 target = wind;
                      if (m_bEnableSpread)
                      {
                          NiPoint3 outward = d;
                          outward.Normalize();
                          if (outward.Dot(windDirection) < coneCosine)
                              return;
                          // Inside the cone the particle is blown away from the origin, at the
                          // same speed as the wind.
                          target = outward * windSpeed;
                      }
                      // Only particles slower than the wind along it are pushed.
                      if (!((velocity - target).Dot(target) < 0.0f))
                          return;
                      float k = dt;
                      if (m_bUseMaxDistance && m_fAttenuation != 0.0f)
                      {
                          // A zero reach lets only particles at the origin through; they feel the full wind.
                          const float share = m_fMaxDistance > 0.0f ? d.Length() / m_fMaxDistance : 0.0f;
                          // Halfway to the maximum distance with an attenuation of 2, the factor
                          // is 0.5 squared, so k is a quarter of dt.
                          k = dt * std::pow(1.0f - share, m_fAttenuation);
                      }
                      // The step scales with the target speed, not with the gap left to reach it.
                      velocity += target * (m_fAirFriction * k);
                  });
}

NiObject* NiPSysAirFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysAirFieldModifier;
    CopyMembers(clone, context);
    // Derives the clone's unit direction too. The last position and time are not copied, so the
    // clone measures its own motion from its first update.
    clone->SetDirection(m_kDirection);
    clone->m_fAirFriction = m_fAirFriction;
    clone->m_fInheritVelocity = m_fInheritVelocity;
    clone->m_bInheritRotation = m_bInheritRotation;
    clone->m_bComponentOnly = m_bComponentOnly;
    clone->m_bEnableSpread = m_bEnableSpread;
    clone->m_fSpread = m_fSpread;
    return clone;
}

void NiPSysAirFieldModifier::LoadBinary(NiSceneStream& stream)
{
    // The reads must keep the order of the writes in SaveBinary. The unit direction is not
    // streamed; SetDirection works it out again.
    NiPSysFieldModifier::LoadBinary(stream);
    NiPoint3 direction;
    stream.ReadFloats(&direction.x, 3);
    SetDirection(direction);
    stream.ReadFloat(m_fAirFriction);
    stream.ReadFloat(m_fInheritVelocity);
    m_bInheritRotation = stream.ReadBool();
    m_bComponentOnly = stream.ReadBool();
    m_bEnableSpread = stream.ReadBool();
    stream.ReadFloat(m_fSpread);
}

void NiPSysAirFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteFloats(&m_kDirection.x, 3);
    stream.WriteFloat(m_fAirFriction);
    stream.WriteFloat(m_fInheritVelocity);
    stream.WriteBool(m_bInheritRotation);
    stream.WriteBool(m_bComponentOnly);
    stream.WriteBool(m_bEnableSpread);
    stream.WriteFloat(m_fSpread);
}

bool NiPSysAirFieldModifier::IsEqual(const NiObject* other) const
{
    // Of its own fields only the direction takes part in the comparison.
    return NiPSysFieldModifier::IsEqual(other) &&
           m_kDirection == static_cast<const NiPSysAirFieldModifier*>(other)->m_kDirection;
}

void NiPSysAirFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(m_kDirection.ViewerString("Direction"));
    strings.Add(m_kUnitDirection.ViewerString("Unit Direction"));
    strings.Add(NewViewerFloatString("AirFriction", m_fAirFriction));
    strings.Add(NewViewerFloatString("Inherit Velocity", m_fInheritVelocity));
    strings.Add(NewViewerBoolString("Inherit Rotation", m_bInheritRotation));
    strings.Add(NewViewerBoolString("Component Only", m_bComponentOnly));
    strings.Add(NewViewerBoolString("Enable Spread", m_bEnableSpread));
    strings.Add(NewViewerFloatString("Spread", m_fSpread));
}
