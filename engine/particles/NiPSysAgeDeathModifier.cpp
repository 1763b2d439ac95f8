/*
 * Ages the particles and removes those that have outlived their life span, asking the spawn
 * modifier for successors first if that is enabled. The link to the spawn modifier is read by
 * LoadBinary and resolved by ResolveLinks; after cloning, FinishClone redirects it to the copied
 * modifier if there is one.
 */
#include "engine/particles/NiPSysAgeDeathModifier.h"

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysSpawnModifier.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysAgeDeathModifier, NiPSysModifier)

void NiPSysAgeDeathModifier::Update(float time, NiPSysData* data)
{
    if (!data || !data->GetParticleStates())
        return;
    NiParticleState* states = data->GetParticleStates();
    std::uint16_t i = 0;
    // The active count is read again on each turn because removals change it inside the loop.
    while (i < data->GetActiveVertexCount())
    {
        NiParticleState& state = states[i];
        // Adds the time since the particle's last update: at time 10, with a last update at 9.5,
        // an age of 4.7 becomes 5.2.
        state.m_fAge += time - state.m_fLastUpdate;
        // An age equal to the life span still lives. The negated test also keeps a particle whose
        // age is NaN.
        if (!(state.m_fAge > state.m_fLifeSpan))
        {
            ++i;
            continue;
        }
        // Runs before the removal, while slot i still holds the dying particle. The second
        // argument is the moment of death: time 10, life span 5 and age 5.2 give 9.8.
        if (m_bSpawnOnDeath && m_pkSpawnModifier)
            m_pkSpawnModifier->SpawnParticles(time, time + state.m_fLifeSpan - state.m_fAge, i, m_pkSystem);
        // The particle moved into slot i is examined in this pass too.
        data->RemoveParticle(i);
    }
}

NiObject* NiPSysAgeDeathModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysAgeDeathModifier;
    CopyMembers(clone, context);
    clone->m_bSpawnOnDeath = m_bSpawnOnDeath;
    // For now the clone points at the original's spawn modifier; FinishClone may replace it.
    clone->m_pkSpawnModifier = m_pkSpawnModifier;
    return clone;
}

void NiPSysAgeDeathModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    NiObject* copy = nullptr;
    NiObject* spawn = nullptr;
    // Runs on the original, which looks up its own copy and that of the spawn modifier. If the
    // spawn modifier was not cloned, the copy goes on using the original one.
    if (m_pkSpawnModifier && context.m_kCloneMap.GetAt(this, copy) && copy != this &&
        context.m_kCloneMap.GetAt(m_pkSpawnModifier, spawn))
        static_cast<NiPSysAgeDeathModifier*>(copy)->m_pkSpawnModifier =
            static_cast<NiPSysSpawnModifier*>(spawn);
}

void NiPSysAgeDeathModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    m_bSpawnOnDeath = stream.ReadBool();
    stream.ReadLinkID();
}

void NiPSysAgeDeathModifier::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::ResolveLinks(stream);
    stream.NextPlainLink(m_pkSpawnModifier, "spawn modifier");
}

void NiPSysAgeDeathModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    // The flag comes before the link, matching the order in LoadBinary.
    stream.WriteBool(m_bSpawnOnDeath);
    stream.WriteLinkIndex(m_pkSpawnModifier);
}

bool NiPSysAgeDeathModifier::IsEqual(const NiObject* other) const
{
    // Also has to exclude other classes, since the cast that follows is unchecked.
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysAgeDeathModifier*>(other);
    return m_bSpawnOnDeath == o->m_bSpawnOnDeath && SameObjects(m_pkSpawnModifier, o->m_pkSpawnModifier);
}

void NiPSysAgeDeathModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerBoolString("Spawn on Death", m_bSpawnOnDeath));
    strings.Add(
        NewViewerTextString("Spawn Modifier", m_pkSpawnModifier ? m_pkSpawnModifier->GetName() : "None"));
}
