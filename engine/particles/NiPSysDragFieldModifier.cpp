/*
 * Slows particles by taking away a share of their velocity each update, less with distance from
 * the field. Update gets the field's frame, turns the optional direction into it once, and gives
 * PushParticles a function that works on one particle's velocity. A magnitude of 0 or a missing
 * frame ends the update early.
 */
#include "engine/particles/NiPSysDragFieldModifier.h"

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysDragFieldModifier, NiPSysFieldModifier)

void NiPSysDragFieldModifier::Update(float time, NiPSysData* data)
{
    NiPlacement frame;
    if (m_fMagnitude == 0.0f || !FieldFrame(data, frame))
        return;
    NiPoint3 direction;
    if (m_bUseDirection)
    {
        direction = frame.m_kRotate * m_kDirection;
        direction.Normalize();
    }
    PushParticles(time, *data, frame, true,
                  [&](NiPoint3& velocity, const NiPoint3& d, float dt)
                  {
                      float c = 1.0f;
                      if (m_bUseDirection)
                      {
                          // Normalizes a copy, since the velocity itself is still needed at full
                          // length. The dot product then gives full drag along the direction and
                          // none across it.
                          NiPoint3 heading = velocity;
                          heading.Normalize();
                          c = direction.Dot(heading);
                      }
                      // The added 1 keeps the divisor from being 0 at the field's centre.
                      // Magnitude 2, dt 0.1, distance 2 and attenuation 0.5 give 0.2 / 2 = 0.1, so
                      // 90% of the velocity remains.
                      const float f = c * dt * m_fMagnitude / (d.Length() * m_fAttenuation + 1.0f);
                      // A share of 1 or more stops the particle; scaling by 1 - f would turn it
                      // around.
                      velocity = f < 1.0f ? velocity * (1.0f - f) : NiPoint3::ZERO;
                  });
}

NiObject* NiPSysDragFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysDragFieldModifier;
    CopyMembers(clone, context);
    clone->m_bUseDirection = m_bUseDirection;
    clone->m_kDirection = m_kDirection;
    return clone;
}

void NiPSysDragFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::LoadBinary(stream);
    m_bUseDirection = stream.ReadBool();
    stream.ReadFloats(&m_kDirection.x, 3);
}

void NiPSysDragFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteBool(m_bUseDirection);
    stream.WriteFloats(&m_kDirection.x, 3);
}

bool NiPSysDragFieldModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysFieldModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysDragFieldModifier*>(other);
    return m_bUseDirection == o->m_bUseDirection && m_kDirection == o->m_kDirection;
}

void NiPSysDragFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(NewViewerBoolString("Use Direction", m_bUseDirection));
    strings.Add(m_kDirection.ViewerString("Direction"));
}
