/*
 * Advances positions by velocity times the time since each particle's own stamp, then renews the
 * stamp.
 */
#include "engine/particles/NiPSysPositionModifier.h"

#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysPositionModifier, NiPSysModifier)

void NiPSysPositionModifier::Update(float time, NiPSysData* data)
{
    if (!data || !data->GetParticleStates() || !data->GetVertices())
        return;
    // Particles spawned earlier in this step move too.
    data->ResolveAddedParticles();
    NiParticleState* states = data->GetParticleStates();
    NiPoint3* positions = data->GetVertices();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        // Velocity 10, stamp 1.0 and time 1.5 give a move of 5. The stamp must change after the
        // move; a second call with the same time then moves nothing.
        positions[i] += states[i].m_kVelocity * (time - states[i].m_fLastUpdate);
        states[i].m_fLastUpdate = time;
    }
}

NiObject* NiPSysPositionModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysPositionModifier;
    CopyMembers(clone, context);
    return clone;
}
