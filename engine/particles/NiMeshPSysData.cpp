/*
 * Keeps the scene objects of a mesh particle system in step with the particle slots of the base
 * class. When a particle is removed, the last slot's object moves into the gap and the freed one
 * goes to the pool of its generation, from which TakeFromPool can hand it out again. Pools are
 * created by SetPoolCount or by loading, and stay empty until FillPool or ReturnToPool adds
 * objects. A stream carries the pools' capacities but not their spares, and the particle meshes
 * node travels as a link that ResolveLinks picks up after LoadBinary.
 */
#include "engine/particles/NiMeshPSysData.h"

#include <algorithm>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSystem.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiMeshPSysData, NiPSysData)

struct NiMeshPSysData::Pool
{
    // Sets the limit only; the pool starts without objects.
    explicit Pool(std::uint32_t capacity) : m_uiCapacity(capacity) {}

    std::uint32_t m_uiCapacity;
    std::vector<NiRefPtr<NiAVObject>> m_kObjects;
};

namespace
{
constexpr std::uint32_t kV10_1_0_0 = NiSceneStream::MakeVersion(10, 1, 0, 0);
} // namespace

// Leaves the particle meshes node null until cloning or ResolveLinks supplies one, which is why
// the methods below test for it.
NiMeshPSysData::NiMeshPSysData() = default;

NiMeshPSysData::NiMeshPSysData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals,
                               NiColorA* colors, float* radii, float* sizes, NiRotQuat* rotations,
                               std::uint32_t defaultPoolSize, bool fillPoolsOnLoad)
    : NiPSysData(vertices, positions, normals, colors, radii, sizes, rotations),
      m_spParticleMeshes(new NiNode(vertices)), m_bFillPoolsOnLoad(fillPoolsOnLoad),
      m_uiDefaultPoolSize(defaultPoolSize)
{
}

NiMeshPSysData::~NiMeshPSysData() = default;

std::uint32_t NiMeshPSysData::GetPoolCapacity(std::uint32_t g) const
{
    // An entry can exist and still be null, because loading leaves it so for a capacity of 0. Both
    // cases report 0.
    return g < m_kPools.size() && m_kPools[g] ? m_kPools[g]->m_uiCapacity : 0;
}

std::uint32_t NiMeshPSysData::GetPoolSize(std::uint32_t g) const
{
    return g < m_kPools.size() && m_kPools[g] ? static_cast<std::uint32_t>(m_kPools[g]->m_kObjects.size())
                                              : 0;
}

void NiMeshPSysData::SetPoolCount(std::uint32_t n)
{
    // At most one of the two steps acts. Existing pools keep their own capacity; the current
    // default size applies just to the pools appended here.
    if (n < m_kPools.size())
        m_kPools.resize(n);
    while (m_kPools.size() < n)
        m_kPools.push_back(std::make_unique<Pool>(m_uiDefaultPoolSize));
}

void NiMeshPSysData::FillPool(std::uint32_t g, NiAVObject* model)
{
    if (!model || g >= m_kPools.size() || !m_kPools[g])
        return;
    Pool& pool = *m_kPools[g];
    // Lets the old spares go first, so a refill ends with exactly the pool's capacity in new
    // clones. A null model returns above and leaves the pool as it was.
    pool.m_kObjects.clear();
    for (std::uint32_t i = 0; i < pool.m_uiCapacity; ++i)
        pool.m_kObjects.emplace_back(static_cast<NiAVObject*>(model->Clone()));
}

void NiMeshPSysData::ReturnToPool(std::uint32_t g, NiAVObject* instance)
{
    // Holds a reference for the whole call. If the pool is missing or full, that reference is
    // released on return, which frees an object nobody else holds.
    NiRefPtr<NiAVObject> keep(instance);
    if (!instance || g >= m_kPools.size() || !m_kPools[g])
        return;
    Pool& pool = *m_kPools[g];
    if (pool.m_kObjects.size() < pool.m_uiCapacity)
        pool.m_kObjects.push_back(keep);
}

NiRefPtr<NiAVObject> NiMeshPSysData::TakeFromPool(std::uint32_t g)
{
    if (g >= m_kPools.size() || !m_kPools[g] || m_kPools[g]->m_kObjects.empty())
        return nullptr;
    // The reference is taken before pop_back, so the object outlives its entry in the pool.
    NiRefPtr<NiAVObject> instance = m_kPools[g]->m_kObjects.back();
    m_kPools[g]->m_kObjects.pop_back();
    return instance;
}

void NiMeshPSysData::SetActiveVertexCount(std::uint16_t count)
{
    // Must run before the base call, because the old active count is the upper bound here. Going
    // from 10 to 7 detaches slots 7, 8 and 9; a larger count detaches nothing. These objects are
    // not put into the pools.
    if (m_spParticleMeshes)
        for (std::uint32_t i = count; i < GetActiveVertexCount(); ++i)
            m_spParticleMeshes->DetachChildAtIndex(i);
    NiPSysData::SetActiveVertexCount(count);
}

void NiMeshPSysData::RemoveParticle(std::uint16_t index)
{
    const std::uint16_t active = GetActiveVertexCount();
    if (index >= active)
        return;
    // Read before the base removal, which can put another particle's state into this slot. Without
    // particle states the generation is taken as 0.
    const std::uint16_t generation = GetParticleStates() ? GetParticleStates()[index].m_usGeneration : 0;
    const std::uint16_t last = active - 1;
    NiPSysData::RemoveParticle(index);
    if (!m_spParticleMeshes)
        return;
    NiRefPtr<NiAVObject> removed = m_spParticleMeshes->DetachChildAtIndex(index);
    // With 5 active and index 1, the object of slot 4 moves to slot 1, following its particle. If
    // the removed particle was the last, its slot has already been emptied and there is nothing to
    // move.
    if (index != last)
        m_spParticleMeshes->SetAt(index, m_spParticleMeshes->DetachChildAtIndex(last));
    ReturnToPool(generation, removed);
}

void NiMeshPSysData::ResolveAddedParticles()
{
    if (m_spParticleMeshes)
    {
        // The sum is kept in 32 bits because it can exceed a 16-bit slot number: 65000 + 1000 is
        // 66000.
        const std::uint32_t end = std::uint32_t{GetAddedParticlesBase()} + GetNumAddedParticles();
        for (std::uint32_t i = GetAddedParticlesBase(); i < end; ++i)
            if (NiAVObject* instance = m_spParticleMeshes->GetAt(i))
                instance->SetAppCulled(false);
    }
    NiPSysData::ResolveAddedParticles();
}

NiObject* NiMeshPSysData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiMeshPSysData;
    CopyMembers(clone, context);
    // The node is cloned under the same context as this object, and FinishClone below passes the
    // second phase on to it.
    if (m_spParticleMeshes)
        clone->m_spParticleMeshes = static_cast<NiNode*>(m_spParticleMeshes->MakeClone(context));
    clone->m_bFillPoolsOnLoad = m_bFillPoolsOnLoad;
    return clone;
}

void NiMeshPSysData::FinishClone(NiCloneContext& context)
{
    NiPSysData::FinishClone(context);
    if (m_spParticleMeshes)
        m_spParticleMeshes->FinishClone(context);
}

void NiMeshPSysData::LoadBinary(NiSceneStream& stream)
{
    // The base part has to come first: it precedes the pool data in the stream, and the limits
    // below depend on m_usVertices.
    NiPSysData::LoadBinary(stream);
    m_kPools.clear();
    if (stream.GetVersion() > kV10_1_0_0)
    {
        stream.ReadU32(m_uiDefaultPoolSize);
        m_bFillPoolsOnLoad = stream.ReadBool();
        std::uint32_t count = 0;
        stream.ReadU32(count);
        // A count of zero, or one that CheckCount rejects, leaves the data without pools.
        if (count > 0 && stream.CheckCount(count, 4))
        {
            m_kPools.resize(count);
            bool clamped = false;
            for (std::uint32_t g = 0; g < count; ++g)
            {
                std::uint32_t capacity = 0;
                stream.ReadU32(capacity);
                // No pool needs more spares than the system has slots; a larger figure
                // would only make filling clone without end.
                if (capacity > m_usVertices)
                {
                    capacity = m_usVertices;
                    clamped = true;
                }
                // A capacity of 0 leaves a null entry instead of dropping it, so later pools keep
                // the index of their generation.
                if (capacity > 0)
                    m_kPools[g] = std::make_unique<Pool>(capacity);
            }
            if (clamped)
                NiOutputDebugString(
                    "NiMeshPSysData: pool capacities beyond the particle count are cut to it.\n");
        }
    }
    else
    {
        m_uiDefaultPoolSize = m_usVertices;
        SetPoolCount(1);
    }
    // Reads the link to the particle meshes node. ResolveLinks takes links in the order they were
    // read, so it too handles the base class first.
    stream.ReadLinkID();
}

void NiMeshPSysData::ResolveLinks(NiSceneStream& stream)
{
    NiPSysData::ResolveLinks(stream);
    m_spParticleMeshes = stream.NextLinkedObject<NiNode>();
}

bool NiMeshPSysData::RegisterForSave(NiSceneStream& stream)
{
    if (!NiPSysData::RegisterForSave(stream))
        return false;
    if (m_spParticleMeshes)
        m_spParticleMeshes->RegisterForSave(stream);
    return true;
}

void NiMeshPSysData::SaveBinary(NiSceneStream& stream)
{
    NiPSysData::SaveBinary(stream);
    stream.WriteU32(m_uiDefaultPoolSize);
    stream.WriteBool(m_bFillPoolsOnLoad);
    stream.WriteU32(static_cast<std::uint32_t>(m_kPools.size()));
    // A null entry is written as 0, which loading turns back into a null entry.
    for (std::uint32_t g = 0; g < m_kPools.size(); ++g)
        stream.WriteU32(GetPoolCapacity(g));
    stream.WriteLinkIndex(m_spParticleMeshes);
}

bool NiMeshPSysData::IsEqual(const NiObject* other) const
{
    if (!NiPSysData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiMeshPSysData*>(other);
    // Two missing nodes match, while one missing node does not match a present one. Pools and
    // their settings play no part in the comparison.
    if (!m_spParticleMeshes || !o->m_spParticleMeshes)
        return !m_spParticleMeshes && !o->m_spParticleMeshes;
    return m_spParticleMeshes->IsEqual(o->m_spParticleMeshes);
}

void NiMeshPSysData::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysData::DescribeFields(strings);
    strings.Add(NewViewerBoolString("Fill Pools On Load", m_bFillPoolsOnLoad));
    strings.Add(NewViewerUIntString("Default Pool Size", m_uiDefaultPoolSize));
    strings.Add(NewViewerUIntString("Pool Count", GetPoolCount()));
}
