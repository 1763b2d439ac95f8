#include "base/graphics/AlphaModifier.h"

#include "engine/main/NiColorA.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

AlphaModifier::AlphaModifier() : NiPSysModifier("AlphaModifier", 4000) {}

void AlphaModifier::Update(float /*time*/, NiPSysData* data)
{
    NiColorA* colors = data ? data->GetColors() : nullptr;
    const NiParticleState* states = data ? data->GetParticleStates() : nullptr;
    if (!colors || !states)
        return;
    const std::uint16_t live = data->GetActiveVertexCount();
    for (std::uint16_t i = 0; i < live; ++i)
    {
        const float remaining = states[i].m_fLifeSpan - states[i].m_fAge;
        if (remaining <= 1.0f)
            colors[i].a = remaining;
    }
}

void AlphaModifier::InitializeNewParticle(NiPSysData* data, std::uint16_t index)
{
    if (!data || data->GetColors())
        return;
    data->CreateWhiteColors();
    if (!data->GetColors())
        return;
    // The particles before the new one become opaque white; the emitter colours the new one.
    NiColorA* colors = data->GetColors();
    for (std::uint16_t i = 0; i < index; ++i)
        colors[i] = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
    NiPropertySet* state = m_pkSystem ? m_pkSystem->GetPropertyState() : nullptr;
    NiVertexColorProperty* vertexColors = state ? state->GetVertexColor() : nullptr;
    if (vertexColors && vertexColors == NiPropertySet::PeekDefaultProperty(NiProperty::VERTEX_COLOR))
    {
        // The process-wide default serves every object without a property of its own:
        // switching it would recolour the whole scene, so the system gets its own.
        NiRefPtr<NiVertexColorProperty> own = new NiVertexColorProperty;
        own->SetLightingMode(vertexColors->GetLightingMode());
        m_pkSystem->AddProperty(own);
        m_pkSystem->RefreshProperties();
        vertexColors = own;
    }
    if (vertexColors)
        vertexColors->SetSourceMode(NiVertexColorProperty::SOURCE_AMB_DIFF);
}

void AlphaModifier::SetActive(bool active)
{
    NiPSysModifier::SetActive(active);
}
