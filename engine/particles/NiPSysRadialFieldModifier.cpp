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
    NiParticleState* states = data->GetParticleStates();
    const NiPoint3* positions = data->GetVertices();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        const float dt = time - states[i].m_fLastUpdate;
        const NiPoint3 d = positions[i] - frame.m_kTranslate;
        if (dt == 0.0f || !Reaches(d))
            continue;
        float w = 1.0f;
        const float distance = d.Length();
        if (m_fAttenuation != 0.0f && distance != 0.0f)
            w = std::max(1.0f, m_fRadialType * std::pow(distance, m_fAttenuation));
        states[i].m_kVelocity += d * (dt * m_fMagnitude / w);
    }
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
