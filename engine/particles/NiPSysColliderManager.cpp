/*
 * Once per update, takes every live particle through the collider chain and settles its earliest
 * impact. The chain is prepared first, then searched for each particle, and the collider that is
 * found resolves the hit. The result for later modifiers is each particle's m_fLastUpdate, the
 * time from which it still has to travel. The manager holds just the head of the chain; cloning,
 * saving and describing reach the other colliders through it.
 */
#include "engine/particles/NiPSysColliderManager.h"

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysCollider.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysColliderManager, NiPSysModifier)

NiPSysColliderManager::NiPSysColliderManager() = default;

NiPSysColliderManager::NiPSysColliderManager(const char* name, std::uint32_t order)
    : NiPSysModifier(name, order)
{
}

NiPSysColliderManager::~NiPSysColliderManager() = default;

// Stores the head only. The colliders' own manager pointers are not touched, so the caller sets
// them with SetManager; without that they cannot reach the particle system.
void NiPSysColliderManager::SetColliders(NiPSysCollider* colliders)
{
    m_spColliders = colliders;
}

void NiPSysColliderManager::Update(float time, NiPSysData* data)
{
    if (!m_pkSystem || !data || !data->GetParticleStates() || data->GetActiveVertexCount() == 0)
        return;
    const float t0 = m_pkSystem->GetLastUpdateTime();
    if (m_spColliders)
        m_spColliders->Prepare();
    NiParticleState* states = data->GetParticleStates();
    std::uint16_t i = 0;
    while (i < data->GetActiveVertexCount())
    {
        // The search limit starts at the end of the frame for each particle, and FindImpact lowers
        // it.
        float impactTime = time;
        NiPSysCollider* hit = m_spColliders ? m_spColliders->FindImpact(t0, impactTime, data, i) : nullptr;
        if (!hit)
        {
            // Without an impact the particle has the whole frame from t0 ahead of it.
            states[i++].m_fLastUpdate = t0;
            continue;
        }
        // A drop in the live count is the only sign that Resolve removed the particle. With 5 live
        // and slot 2 dying, slot 4's particle moves to slot 2 and the count becomes 4; i stays at
        // 2 so that it is not skipped.
        const std::uint16_t before = data->GetActiveVertexCount();
        hit->Resolve(time, data, i);
        // A particle that died left slot i to another, which is tested in this pass too.
        if (data->GetActiveVertexCount() < before)
            continue;
        // The survivor stands at the impact point at impactTime. In a frame from 2.0 to 2.1 with a
        // hit at 2.04, 0.06 is left to travel.
        states[i++].m_fLastUpdate = impactTime;
    }
}

NiObject* NiPSysColliderManager::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysColliderManager;
    CopyMembers(clone, context);
    // Cloning the head is enough, because each collider clones its successor.
    if (m_spColliders)
        clone->m_spColliders = static_cast<NiPSysCollider*>(m_spColliders->MakeClone(context));
    return clone;
}

void NiPSysColliderManager::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    // The colliders need this pass as well: it is where their copies exchange the old manager for
    // the new one.
    if (m_spColliders)
        m_spColliders->FinishClone(context);
}

void NiPSysColliderManager::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadLinkID();
}

void NiPSysColliderManager::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::ResolveLinks(stream);
    m_spColliders = stream.NextLinkedObject<NiPSysCollider>();
}

bool NiPSysColliderManager::RegisterForSave(NiSceneStream& stream)
{
    if (!NiPSysModifier::RegisterForSave(stream))
        return false;
    if (m_spColliders)
        m_spColliders->RegisterForSave(stream);
    return true;
}

void NiPSysColliderManager::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_spColliders);
}

bool NiPSysColliderManager::IsEqual(const NiObject* other) const
{
    return NiPSysModifier::IsEqual(other) &&
           SameObjects(m_spColliders, static_cast<const NiPSysColliderManager*>(other)->m_spColliders);
}

void NiPSysColliderManager::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    if (m_spColliders)
        m_spColliders->DescribeFields(strings);
}
