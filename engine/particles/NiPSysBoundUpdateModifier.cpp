/*
 * Spreads the bounding of particles over a cycle of c updates, keeping one partial sphere per
 * pass. Update picks c, recomputes the sphere of the current pass, merges it with the others and
 * stores the union on the data, or on the instance node for mesh particles. SetUpdateSkip owns the
 * sizing of the sphere array, so the constructor's default, loading, cloning and the automatic
 * choice all leave an array to write to.
 */
#include "engine/particles/NiPSysBoundUpdateModifier.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiPSysData.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysBoundUpdateModifier, NiPSysModifier)

NiPSysBoundUpdateModifier::~NiPSysBoundUpdateModifier()
{
    delete[] m_pkBounds;
}

void NiPSysBoundUpdateModifier::SetUpdateSkip(std::uint16_t n)
{
    // The old partial bounds are dropped, so the union builds up again over the next cycle. Zero
    // still gets one entry, which Update relies on.
    m_usUpdateSkip = n;
    delete[] m_pkBounds;
    m_uiBoundCount = std::max<std::uint32_t>(n, 1);
    m_pkBounds = new NiBoundSphere[m_uiBoundCount];
}

void NiPSysBoundUpdateModifier::Update(float, NiPSysData* data)
{
    if (!data || !data->GetVertices())
        return;
    // Mesh particles are bounded by their instances' world bounds, in the instance node.
    const bool meshData = NiIsOfClass(NiMeshPSysData::ms_kClassInfo, data);
    NiNode* meshes = meshData ? static_cast<NiMeshPSysData*>(data)->GetParticleMeshes() : nullptr;
    if (meshData && !meshes)
        return;
    const std::uint16_t active = data->GetActiveVertexCount();
    if (active == 0)
    {
        if (meshes)
            meshes->SetWorldBound(NiBoundSphere());
        else
            data->SetBound(NiBoundSphere());
        // The next particles to appear start a fresh cycle.
        m_usCurrentPass = 0;
        return;
    }
    const std::uint32_t perPass = meshes ? 20u : 50u;
    // A capacity of 1000 gives 21 for points and 51 for meshes. The result overwrites kAutomatic,
    // so the choice is made once and not on later updates.
    if (m_usUpdateSkip == kAutomatic)
        SetUpdateSkip(static_cast<std::uint16_t>(data->GetVertexCount() / perPass + 1));
    // Values above 0x7FFF act as 1.
    const std::uint32_t skip = m_usUpdateSkip > 0x7FFF ? 1u : m_usUpdateSkip;
    // Few live particles shorten the cycle: with a skip of 21 and 120 active points, c is 120 / 50
    // + 1 = 3. The lower limit of 1 matters for a skip of 0, as c is the loop stride and a zero
    // stride would never end.
    const std::uint32_t c = std::max<std::uint32_t>(std::min<std::uint32_t>(skip, active / perPass + 1u), 1u);
    // c can shrink between updates, leaving the pass number beyond the new cycle.
    if (m_usCurrentPass >= c)
        m_usCurrentPass = 0;

    const std::uint32_t entries = std::min<std::uint32_t>(c, m_uiBoundCount);
    NiBoundSphere& pass = m_pkBounds[std::min<std::uint32_t>(m_usCurrentPass, m_uiBoundCount - 1)];
    pass = meshes ? InstanceBound(*meshes, active, c) : PointBound(*data, active, c);
    // Clears passes outside the current cycle, so that old spheres do not join the union when c
    // grows again.
    for (std::uint32_t e = entries; e < m_uiBoundCount; ++e)
        m_pkBounds[e] = NiBoundSphere();

    // Every stored pass of the cycle joins the union.
    NiBoundSphere bound = pass;
    // A zero radius marks an entry with nothing to add, such as a pass not yet run.
    for (std::uint32_t e = 0; e < entries; ++e)
        if (&m_pkBounds[e] != &pass && m_pkBounds[e].m_fRadius != 0.0f)
            bound.Merge(m_pkBounds[e]);
    // A union that is only a point takes the extent of particle 0.
    if (bound.m_fRadius == 0.0f)
        bound.m_fRadius = Extent(*data, 0);
    if (meshes)
        meshes->SetWorldBound(bound);
    else
        data->SetBound(bound);
    if (++m_usCurrentPass >= c)
        m_usCurrentPass = 0;
}

float NiPSysBoundUpdateModifier::Extent(const NiPSysData& data, std::uint32_t j)
{
    // Without radii the extent is 0 whatever the size; without sizes the radius counts alone.
    return (data.GetRadii() ? data.GetRadii()[j] : 0.0f) * (data.GetSizes() ? data.GetSizes()[j] : 1.0f);
}

NiBoundSphere NiPSysBoundUpdateModifier::PointBound(const NiPSysData& data, std::uint32_t active,
                                                    std::uint32_t c) const
{
    const NiPoint3* positions = data.GetVertices();
    // Particle 0 seeds the box as a bare point; its extent is added only in the pass that starts
    // at 0.
    NiPoint3 low = positions[0];
    NiPoint3 high = positions[0];
    for (std::uint32_t j = m_usCurrentPass; j < active; j += c)
    {
        const NiPoint3& p = positions[j];
        const float r = Extent(data, j);
        low = NiPoint3(std::min(low.x, p.x - r), std::min(low.y, p.y - r), std::min(low.z, p.z - r));
        high = NiPoint3(std::max(high.x, p.x + r), std::max(high.y, p.y + r), std::max(high.z, p.z + r));
    }
    // The sphere encloses the box, so its radius is half the diagonal: one particle of extent 1
    // gives a box of side 2 and a radius of about 1.73.
    return NiBoundSphere((low + high) * 0.5f, (high - low).Length() * 0.5f);
}

NiBoundSphere NiPSysBoundUpdateModifier::InstanceBound(const NiNode& meshes, std::uint32_t active,
                                                       std::uint32_t c) const
{
    NiBoundSphere bound;
    // Lets the first instance found replace the default sphere, which would otherwise be merged in
    // as if it were real.
    bool any = false;
    auto add = [&](std::uint32_t j)
    {
        const NiAVObject* instance = meshes.GetAt(j);
        if (!instance)
            return;
        if (any)
            bound.Merge(instance->GetWorldBound());
        else
            bound = instance->GetWorldBound();
        any = true;
    };
    // Pass 0 visits this instance again in the loop, which adds nothing new.
    add(0);
    for (std::uint32_t j = m_usCurrentPass; j < active; j += c)
        add(j);
    return bound;
}

NiObject* NiPSysBoundUpdateModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysBoundUpdateModifier;
    CopyMembers(clone, context);
    // Gives the clone its own array; sharing the pointer would delete it twice.
    clone->SetUpdateSkip(m_usUpdateSkip);
    return clone;
}

void NiPSysBoundUpdateModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    std::uint16_t skip = 0;
    stream.ReadU16(skip);
    // Goes through the setter so that the array matches the loaded skip.
    SetUpdateSkip(skip);
}

void NiPSysBoundUpdateModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteU16(m_usUpdateSkip);
}

bool NiPSysBoundUpdateModifier::IsEqual(const NiObject* other) const
{
    return NiPSysModifier::IsEqual(other) &&
           m_usUpdateSkip == static_cast<const NiPSysBoundUpdateModifier*>(other)->m_usUpdateSkip;
}

void NiPSysBoundUpdateModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    // The signed cast shows kAutomatic as -1.
    strings.Add(NewViewerShortString("Update Skip", static_cast<std::int16_t>(m_usUpdateSkip)));
}
