/*
 * Adds to each particle's velocity a push along its offset from the field's frame, scaled by time
 * step and magnitude and divided by an attenuation term. The base class supplies the frame and the
 * loop over the particles; the lambda holds the formula.
 */
#include "engine/particles/NiPSysRadialFieldModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysRadialFieldModifier, NiPSysFieldModifier)

void NiPSysRadialFieldModifier::Update(float time, NiPSysData* data)
{
    NiPlacement frame;
    if (m_fMagnitude == 0.0f || !FieldFrame(data, frame))
        return;
    PushParticles(time, *data, frame, true,
                  [&](NiPoint3& velocity, const NiPoint3& d, float dt)
                  {
                      float w = 1.0f;
                      const float distance = d.Length();
                      // The divisor never drops below 1, so attenuation can weaken the push but
                      // not strengthen it, and a radial type of 0 has no effect.
                      if (m_fAttenuation != 0.0f && distance != 0.0f)
                          w = std::max(1.0f, m_fRadialType * std::pow(distance, m_fAttenuation));
                      // The offset is not normalized, so its length counts. Distance 4,
                      // attenuation 1 and radial type 2 give w = 8; with dt 0.1 and magnitude 10
                      // the speed gained is 0.5.
                      velocity += d * (dt * m_fMagnitude / w);
                  });
}

NiObject* NiPSysRadialFieldModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysRadialFieldModifier;
    CopyMembers(clone, context);
    clone->m_fRadialType = m_fRadialType;
    return clone;
}

void NiPSysRadialFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::LoadBinary(stream);
    stream.ReadFloat(m_fRadialType);
}

void NiPSysRadialFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysFieldModifier::SaveBinary(stream);
    stream.WriteFloat(m_fRadialType);
}

void NiPSysRadialFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysFieldModifier::DescribeFields(strings);
    strings.Add(NewViewerFloatString("RadialType", m_fRadialType));
}
