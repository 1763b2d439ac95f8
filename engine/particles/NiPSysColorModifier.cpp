/*
 * Sets each live particle's colour from a shared set of colour keys, looked up by the fraction of
 * its life that has passed. SetColorData is the one way in for the keys, also when loading and
 * cloning, because it stores the first and last key times next to them. Update reads the keys
 * afresh but limits the lookup to those stored times, so keys edited in place need another
 * SetColorData call.
 */
#include "engine/particles/NiPSysColorModifier.h"

#include <algorithm>

#include "engine/animation/NiColorData.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysColorModifier, NiPSysModifier)

NiPSysColorModifier::NiPSysColorModifier() = default;

NiPSysColorModifier::NiPSysColorModifier(const char* name, std::uint32_t order) : NiPSysModifier(name, order)
{
}

NiPSysColorModifier::~NiPSysColorModifier() = default;

NiColorData* NiPSysColorModifier::GetColorData() const
{
    return m_spColorData;
}

// Null data or an empty key list leaves both times at 0. The keys must be in time order, since the
// first and last are taken as the ends of the range.
void NiPSysColorModifier::SetColorData(NiColorData* data)
{
    m_spColorData = data;
    m_fFirstKeyTime = 0.0f;
    m_fLastKeyTime = 0.0f;
    std::uint32_t count = 0;
    NiKeyType type{};
    std::uint8_t size = 0;
    NiAnimationKey* keys = data ? data->GetKeys(count, type, size) : nullptr;
    if (keys && count > 0)
    {
        // Keys of different types differ in size, so they are reached through GetKeyAt with the
        // size and not by plain indexing.
        m_fFirstKeyTime = keys->GetKeyAt(0, size)->m_fTime;
        m_fLastKeyTime = keys->GetKeyAt(count - 1, size)->m_fTime;
    }
}

void NiPSysColorModifier::Update(float, NiPSysData* data)
{
    // The modifier does not create colours: particle data without a colour array is left as it is.
    if (!data || !data->GetColors() || !data->GetParticleStates() || !m_spColorData)
        return;
    std::uint32_t count = 0;
    NiKeyType type{};
    std::uint8_t size = 0;
    NiAnimationKey* keys = m_spColorData->GetKeys(count, type, size);
    if (!keys || count == 0)
        return;
    NiColorA* colors = data->GetColors();
    const NiParticleState* states = data->GetParticleStates();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        // A particle without a life span shows its last colour.
        float t = states[i].m_fLifeSpan > 0.0f ? states[i].m_fAge / states[i].m_fLifeSpan : m_fLastKeyTime;
        // Keeps the lookup within the keys. With keys from 0.2 to 0.8, age 0.5 of a life span of 4
        // gives 0.125 and is raised to 0.2; age 1 gives 0.25 and stays.
        t = std::min(std::max(t, m_fFirstKeyTime), m_fLastKeyTime);
        // Starts again at 0 for each particle, as neighbouring slots have unrelated ages.
        std::uint32_t lastIndex = 0;
        colors[i] = NiKeyRegistry::InterpolateColorKeys(t, keys, type, count, lastIndex, size);
    }
}

NiObject* NiPSysColorModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysColorModifier;
    CopyMembers(clone, context);
    // The copy shares the same colour data instead of cloning it, and works out its own key times.
    clone->SetColorData(m_spColorData);
    return clone;
}

void NiPSysColorModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadLinkID();
}

void NiPSysColorModifier::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::ResolveLinks(stream);
    SetColorData(stream.NextLinkedObject<NiColorData>());
}

bool NiPSysColorModifier::RegisterForSave(NiSceneStream& stream)
{
    if (!NiPSysModifier::RegisterForSave(stream))
        return false;
    if (m_spColorData)
        m_spColorData->RegisterForSave(stream);
    return true;
}

void NiPSysColorModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_spColorData);
}

bool NiPSysColorModifier::IsEqual(const NiObject* other) const
{
    // The key times are left out of the comparison because they follow from the colour data.
    return NiPSysModifier::IsEqual(other) &&
           SameObjects(m_spColorData, static_cast<const NiPSysColorModifier*>(other)->m_spColorData);
}

void NiPSysColorModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    if (m_spColorData)
        m_spColorData->DescribeFields(strings);
}
