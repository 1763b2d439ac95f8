/*
 * Pushes particles along one direction fixed to the field object, like a uniform wind or gravity,
 * optionally weaker with distance. The direction is kept twice: as given, for saving, comparing
 * and cloning, and at unit length, for Update, so its length does not affect the strength.
 */
#include "engine/particles/NiPSysGravityFieldModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysGravityFieldModifier, NiPSysFieldModifier)

void NiPSysGravityFieldModifier::SetDirection(const NiPoint3& direction)
{
    m_kDirection = direction;
    m_kUnitDirection = direction;
    m_kUnitDirection.Normalize();
}

void NiPSysGravityFieldModifier::Update(float time, NiPSysData* data)
{
    NiPlacement frame;
    if (m_fMagnitude == 0.0f || !FieldFrame(data, frame))
        return;
    // Only the rotation is applied, so the field object's position and scale leave the direction
    // alone.
    const NiPoint3 direction = frame.m_kRotate * m_kUnitDirection;
    PushParticles(time, *data, frame, true,
                  [&](NiPoint3& velocity, const NiPoint3& d, float dt)
                  {
                      float w = 1.0f;
                      const float distance = d.Length();
                      if (m_fAttenuation != 0.0f && distance != 0.0f)
                          w = std::max(std::pow(distance, m_fAttenuation), 1.0f);
                      velocity += direction * (dt * m_fMagnitude / w);
                  });
}

NiObject* NiPSysGravityFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysGravityFieldModifier;
    CopyMembers(clone, context);
    // CopyMembers covers only the base fields; the setter also rebuilds the clone's unit
    // direction.
    clone->SetDirection(m_kDirection);
    return clone;
}

void NiPSysGravityFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::LoadBinary(stream);
    NiPoint3 direction;
    stream.ReadFloats(&direction.x, 3);
    SetDirection(direction);
}

void NiPSysGravityFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteFloats(&m_kDirection.x, 3);
}

bool NiPSysGravityFieldModifier::IsEqual(const NiObject* other) const
{
    return NiPSysFieldModifier::IsEqual(other) &&
           m_kDirection == static_cast<const NiPSysGravityFieldModifier*>(other)->m_kDirection;
}

void NiPSysGravityFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(m_kDirection.ViewerString("Direction"));
}
