/*
 * Sets the size of each active particle from its age and remaining life, using a grow ramp and a
 * fade ramp that are each tied to one generation. Update overwrites the size on every call and
 * keeps no state, so a size written earlier by another modifier is lost. The other methods carry
 * the four settings along, and LoadBinary and SaveBinary must keep the same order.
 */
#include "engine/particles/NiPSysGrowFadeModifier.h"

#include <algorithm>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysGrowFadeModifier, NiPSysModifier)

void NiPSysGrowFadeModifier::Update(float, NiPSysData* data)
{
    if (!data || !data->GetParticleStates() || !data->GetSizes())
        return;
    const NiParticleState* states = data->GetParticleStates();
    float* sizes = data->GetSizes();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        const NiParticleState& state = states[i];
        float grow = 1.0f;
        // The strict comparison also guards the division: with a grow time of 0 no age from 0 up
        // gets through. Age 0.5 with a grow time of 2 gives 0.25.
        if (state.m_usGeneration == m_usGrowGeneration && state.m_fAge < m_fGrowTime)
            grow = state.m_fAge / m_fGrowTime;
        float fade = 1.0f;
        // Becomes negative once a particle has outlived its span; the lower bound below then takes
        // over.
        const float left = state.m_fLifeSpan - state.m_fAge;
        if (state.m_usGeneration == m_usFadeGeneration && left < m_fFadeTime)
            fade = left / m_fFadeTime;
        // The smaller ramp wins; they are not multiplied. With a life span of 3, both times 2 and
        // age 1.6, grow is 0.8 and fade is 1.4 / 2 = 0.7, so the size is 0.7. The floor keeps the
        // size above zero.
        sizes[i] = std::max(std::min(grow, fade), 0.0001f);
    }
}

NiObject* NiPSysGrowFadeModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysGrowFadeModifier;
    CopyMembers(clone, context);
    clone->m_fGrowTime = m_fGrowTime;
    clone->m_usGrowGeneration = m_usGrowGeneration;
    clone->m_fFadeTime = m_fFadeTime;
    clone->m_usFadeGeneration = m_usFadeGeneration;
    return clone;
}

void NiPSysGrowFadeModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadFloat(m_fGrowTime);
    stream.ReadU16(m_usGrowGeneration);
    stream.ReadFloat(m_fFadeTime);
    stream.ReadU16(m_usFadeGeneration);
}

void NiPSysGrowFadeModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteFloat(m_fGrowTime);
    stream.WriteU16(m_usGrowGeneration);
    stream.WriteFloat(m_fFadeTime);
    stream.WriteU16(m_usFadeGeneration);
}

bool NiPSysGrowFadeModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysGrowFadeModifier*>(other);
    return m_fGrowTime == o->m_fGrowTime && m_usGrowGeneration == o->m_usGrowGeneration &&
           m_fFadeTime == o->m_fFadeTime && m_usFadeGeneration == o->m_usFadeGeneration;
}

void NiPSysGrowFadeModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerFloatString("Grow Time", m_fGrowTime));
    strings.Add(NewViewerUShortString("Grow Generation", m_usGrowGeneration));
    strings.Add(NewViewerFloatString("Fade Time", m_fFadeTime));
    strings.Add(NewViewerUShortString("Fade Generation", m_usFadeGeneration));
}
