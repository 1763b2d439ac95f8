/*
 * Pushes particles along the tangent of a circle around the field's axis, in proportion to the
 * time step. Update turns the axis into the frame's space once per call, and the function given to
 * PushParticles works out the direction and strength for each particle.
 */
#include "engine/particles/NiPSysVortexFieldModifier.h"

#include <cmath>

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysVortexFieldModifier, NiPSysFieldModifier)

void NiPSysVortexFieldModifier::Update(float time, NiPSysData* data)
{
    NiPlacement frame;
    // A zero direction has no axis to normalize, so it switches the vortex off just as a zero
    // magnitude does.
    if (m_fMagnitude == 0.0f || m_kDirection == NiPoint3::ZERO || !FieldFrame(data, frame))
        return;
    NiPoint3 axis = frame.m_kRotate * m_kDirection;
    // Makes the strength independent of the length of the stored direction.
    axis.Normalize();
    PushParticles(time, *data, frame, true,
                  [&](NiPoint3& velocity, const NiPoint3& d, float dt)
                  {
                      // Takes the part along the axis out of d. Example: axis (0, 0, 1) and d =
                      // (3, 0, 4) give radial (3, 0, 0) and tangent (0, 1, 0).
                      const NiPoint3 radial = d - axis * d.Dot(axis);
                      const NiPoint3 tangent = axis.UnitCross(radial);
                      float k = dt;
                      if (m_fAttenuation != 0.0f)
                      {
                          // Attenuation uses the full distance, not the one from the axis: 5 for d
                          // = (3, 0, 4). With attenuation 1, dt 0.1 and magnitude 10 the push is
                          // 0.1 / 5 * 10 = 0.2. At distance 0 the division has no usable result,
                          // so the particle is left alone.
                          const float distance = d.Length();
                          if (distance == 0.0f)
                              return;
                          k = dt / std::pow(distance, m_fAttenuation);
                      }
                      velocity += tangent * (k * m_fMagnitude);
                  });
}

NiObject* NiPSysVortexFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysVortexFieldModifier;
    CopyMembers(clone, context);
    clone->m_kDirection = m_kDirection;
    return clone;
}

void NiPSysVortexFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::LoadBinary(stream);
    stream.ReadFloats(&m_kDirection.x, 3);
}

void NiPSysVortexFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteFloats(&m_kDirection.x, 3);
}

bool NiPSysVortexFieldModifier::IsEqual(const NiObject* other) const
{
    return NiPSysFieldModifier::IsEqual(other) &&
           m_kDirection == static_cast<const NiPSysVortexFieldModifier*>(other)->m_kDirection;
}

void NiPSysVortexFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(m_kDirection.ViewerString("Direction"));
}
