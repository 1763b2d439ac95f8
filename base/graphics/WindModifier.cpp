/*
 * Each update nudges the live particles along the wind and rescales their horizontal velocity, so
 * they turn over several updates rather than at once.
 */
#include "base/graphics/WindModifier.h"

#include <cmath>

#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

WindModifier::WindModifier() : NiPSysModifier("WindModifier", 4000) {}

void WindModifier::Update(float time, NiPSysData* data)
{
    const float dt = time - m_fLastTime;
    // Stored before the early return, so time spent without particles does not add up into one big
    // push.
    m_fLastTime = time;
    NiParticleState* states = data ? data->GetParticleStates() : nullptr;
    if (!states)
        return;
    const NiPoint3 push(std::cos(m_fAngle) * m_fSpeed * dt, -std::sin(m_fAngle) * m_fSpeed * dt, 0.0f);
    const std::uint16_t live = data->GetActiveVertexCount();
    for (std::uint16_t i = 0; i < live; ++i)
    {
        NiPoint3& v = states[i].m_kVelocity;
        const NiPoint3 pushed = v + push;
        const float length = pushed.Length();
        if (length > 0.000001f)
        {
            // The length includes the vertical part: a pushed velocity of (3, 0, -4) at speed 10
            // gives x = 3 / 5 * 10 = 6.
            v.x = pushed.x / length * m_fSpeed;
            v.y = pushed.y / length * m_fSpeed;
        }
        else
            v.x = v.y = 0.0f;
    }
}

void WindModifier::SetActive(bool active)
{
    NiPSysModifier::SetActive(active);
}
