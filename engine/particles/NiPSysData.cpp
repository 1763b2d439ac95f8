/*
 * Manages the slots of a particle system in two steps. AddParticle reserves slots behind the live
 * ones without making them live, and ResolveAddedParticles later joins them to the live range,
 * closing any gap that deaths have left in between. RemoveParticle keeps the live range dense by
 * moving the last particle into the hole, so a slot number is not a lasting name for a particle.
 * The state array has the same capacity as the base class's arrays and must move in step with
 * them.
 */
#include "engine/particles/NiPSysData.h"

#include <algorithm>

#include "engine/main/NiArrayTools.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysData, NiParticlesData)

NiPSysData::NiPSysData() = default;

NiPSysData::NiPSysData(std::uint16_t vertices, NiPoint3* positions, NiPoint3* normals, NiColorA* colors,
                       float* radii, float* sizes, NiRotQuat* rotations)
    : NiParticlesData(vertices, positions, normals, colors, radii, sizes, rotations)
{
    // With a capacity of 0 no state array exists, so users of GetParticleStates have to expect
    // null.
    if (vertices > 0)
        m_pkParticleStates = new NiParticleState[vertices];
    SetActiveVertexCount(0);
}

NiPSysData::~NiPSysData()
{
    delete[] m_pkParticleStates;
}

// Only reserves a slot; the caller fills it. The first addition fixes the base at the live count,
// and later ones count on from that base even if particles die meanwhile. With capacity 10 and 8
// live, the answers are 8, 9 and then kNoSlot.
std::uint16_t NiPSysData::AddParticle()
{
    std::uint16_t slot = kNoSlot;
    if (m_usNumAddedParticles == 0)
    {
        const std::uint16_t active = GetActiveVertexCount();
        if (active >= m_usVertices)
            return kNoSlot;
        slot = active;
        m_usAddedParticlesBase = active;
    }
    else
    {
        // Added in 32 bits so that the sum cannot wrap around before it is compared with the
        // capacity.
        const std::uint32_t next = std::uint32_t{m_usAddedParticlesBase} + m_usNumAddedParticles;
        if (next >= m_usVertices)
            return kNoSlot;
        slot = static_cast<std::uint16_t>(next);
    }
    if (slot == kNoSlot)
        return kNoSlot;
    ++m_usNumAddedParticles;
    return slot;
}

void NiPSysData::RemoveParticle(std::uint16_t index)
{
    const std::uint16_t active = GetActiveVertexCount();
    if (index >= active)
        return;
    // Must come before the base call, which lowers the live count and with it the position of the
    // last particle. Reserved slots are not moved, so a death while additions wait opens a gap
    // below the base.
    if (m_pkParticleStates)
        m_pkParticleStates[index] = m_pkParticleStates[active - 1];
    NiParticlesData::RemoveParticle(index);
}

// Without deaths the added slots directly follow the live ones, and raising the count is enough.
// Otherwise the slots from active to base - 1 are dead and have to be filled or cut off.
void NiPSysData::ResolveAddedParticles()
{
    const std::uint16_t active = GetActiveVertexCount();
    const std::uint16_t base = m_usAddedParticlesBase;
    const std::uint16_t added = m_usNumAddedParticles;
    if (active >= base)
    {
        SetActiveVertexCount(static_cast<std::uint16_t>(std::min<std::uint32_t>(active + added, 0xFFFF)));
    }
    else
    {
        // Particles died after the additions: the added ones fill the gap from its end.
        SetActiveVertexCount(static_cast<std::uint16_t>(base + added));
        // The count briefly covers the gap too, so that RemoveParticle pulls added particles into
        // it. With 6 live, base 8 and 3 added, the count is 11; slot 10 moves to 6 and slot 9 to
        // 7, which leaves 9 live.
        std::uint16_t i = active;
        while (i < base && GetActiveVertexCount() > base)
            RemoveParticle(i++);
        // Too few were added to fill the gap. With 6 live, base 8 and 1 added, slot 8 moves to 6
        // and the count is cut to 7, dropping dead slot 7.
        if (i < base)
            SetActiveVertexCount(i);
    }
    m_usNumAddedParticles = 0;
    m_usAddedParticlesBase = GetActiveVertexCount();
}

// Forgets the reserved slots. A base of 0 is fine because the next AddParticle sets it again.
void NiPSysData::ClearAddedParticles()
{
    m_usNumAddedParticles = 0;
    m_usAddedParticlesBase = 0;
}

void NiPSysData::CreateWhiteColors()
{
    if (GetColors() || m_usVertices == 0)
        return;
    CreateColors(false);
    std::fill(GetColors(), GetColors() + m_usVertices, NiColorA::WHITE);
}

NiObject* NiPSysData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysData;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysData::CopyMembers(NiPSysData* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    // Whole arrays are copied, not just the live part, because reserved particles lie beyond the
    // live count.
    const std::uint16_t n = m_usVertices;
    const std::uint16_t sets = GetTextureSets();
    clone->Replace(n, NiCopyArray(GetVertices(), n),
                   NiCopyArray(GetNormals(), std::uint64_t{n} * GetNormalBlockCount()),
                   NiCopyArray(GetColors(), n), NiCopyArray(GetTextures(), std::uint64_t{n} * sets), sets,
                   GetNormalBinormalTangentMethod());
    clone->SetBound(GetBound());
    clone->SetConsistency(GetConsistency());
    clone->SetKeepFlags(GetKeepFlags());
    clone->SetCompressFlags(GetCompressFlags());
    clone->SetRotatingFileData(IsRotatingFileData());
    clone->SetRadii(NiCopyArray(GetRadii(), n));
    clone->SetSizes(NiCopyArray(GetSizes(), n));
    clone->SetRotations(NiCopyArray(GetRotations(), n));
    clone->SetActiveVertexCount(GetActiveVertexCount());
    clone->m_pkParticleStates = NiCopyArray(m_pkParticleStates, n);
    clone->m_usNumAddedParticles = m_usNumAddedParticles;
    clone->m_usAddedParticlesBase = m_usAddedParticlesBase;
}

void NiPSysData::LoadBinary(NiSceneStream& stream)
{
    NiParticlesData::LoadBinary(stream);
    const std::uint16_t n = m_usVertices;
    // One state takes 40 bytes in the stream: nine floats and two 16-bit numbers. The count is
    // checked against that before anything is allocated.
    if (n > 0 && stream.CheckCount(n, 40))
    {
        m_pkParticleStates = new NiParticleState[n];
        for (std::uint16_t i = 0; i < n; ++i)
        {
            NiParticleState& state = m_pkParticleStates[i];
            stream.ReadFloats(&state.m_kVelocity.x, 3);
            stream.ReadFloats(&state.m_kRotationAxis.x, 3);
            stream.ReadFloat(state.m_fAge);
            stream.ReadFloat(state.m_fLifeSpan);
            stream.ReadFloat(state.m_fLastUpdate);
            stream.ReadU16(state.m_usGeneration);
            stream.ReadU16(state.m_usTag);
        }
    }
    stream.ReadU16(m_usNumAddedParticles);
    stream.ReadU16(m_usAddedParticlesBase);
    // An added range past the capacity would make the next update write past the arrays.
    if (!m_pkParticleStates && n > 0)
        SetActiveVertexCount(0);
    // Limits the base first, so n - base cannot go below 0. With capacity 10, base 8 and 5 added,
    // 2 remain.
    const std::uint16_t base = std::min(m_usAddedParticlesBase, n);
    const std::uint16_t added = std::min<std::uint16_t>(m_usNumAddedParticles, n - base);
    if (base != m_usAddedParticlesBase || added != m_usNumAddedParticles)
    {
        LogDropped("NiPSysData", "added particles");
        m_usAddedParticlesBase = base;
        m_usNumAddedParticles = added;
    }
}

void NiPSysData::SaveBinary(NiSceneStream& stream)
{
    NiParticlesData::SaveBinary(stream);
    // Default states stand in when there is no array, so that the stream still has one record per
    // slot, as LoadBinary expects.
    static const NiParticleState kEmpty;
    for (std::uint16_t i = 0; i < m_usVertices; ++i)
    {
        const NiParticleState& state = m_pkParticleStates ? m_pkParticleStates[i] : kEmpty;
        stream.WriteFloats(&state.m_kVelocity.x, 3);
        stream.WriteFloats(&state.m_kRotationAxis.x, 3);
        stream.WriteFloat(state.m_fAge);
        stream.WriteFloat(state.m_fLifeSpan);
        stream.WriteFloat(state.m_fLastUpdate);
        stream.WriteU16(state.m_usGeneration);
        stream.WriteU16(state.m_usTag);
    }
    stream.WriteU16(m_usNumAddedParticles);
    stream.WriteU16(m_usAddedParticlesBase);
}

bool NiPSysData::IsEqual(const NiObject* other) const
{
    if (!NiParticlesData::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysData*>(other);
    if (m_usNumAddedParticles != o->m_usNumAddedParticles ||
        m_usAddedParticlesBase != o->m_usAddedParticlesBase)
        return false;
    // States are compared for live slots only; what dead or reserved slots contain does not count.
    const std::uint16_t active = GetActiveVertexCount();
    if (active == 0)
        return true;
    if (!m_pkParticleStates || !o->m_pkParticleStates)
        return !m_pkParticleStates && !o->m_pkParticleStates;
    return std::equal(m_pkParticleStates, m_pkParticleStates + active, o->m_pkParticleStates);
}

void NiPSysData::DescribeFields(NiViewerStringArray& strings) const
{
    NiParticlesData::DescribeFields(strings);
    strings.Add(NewViewerUShortString("NumAddedParticles", m_usNumAddedParticles));
    strings.Add(NewViewerUShortString("AddedParticlesBase", m_usAddedParticlesBase));
}
