/*
 * Chooses a level of detail by comparing the size of a bounding sphere on screen with a list of
 * proportions. UpdateWorldData places the sphere in the world and has to run before GetLODLevel,
 * which reads the world bound. The proportions are an owned array whose length changes only
 * through SetProportionCount.
 */
#include "engine/main/NiScreenLODData.h"

#include <cstdio>

#include "engine/main/NiCamera.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiScreenLODData, NiLODData)

NiScreenLODData::~NiScreenLODData()
{
    delete[] m_pfProportions;
}

void NiScreenLODData::SetProportionCount(std::uint32_t count)
{
    // The new array starts as zeros, so added entries are 0 until set: growing {0.5, 0.1} to three
    // gives {0.5, 0.1, 0}.
    float* proportions = count ? new float[count]() : nullptr;
    for (std::uint32_t i = 0; i < count && i < m_uiNumProportions; ++i)
        proportions[i] = m_pfProportions[i];
    delete[] m_pfProportions;
    m_pfProportions = proportions;
    m_uiNumProportions = count;
}

float NiScreenLODData::GetProportion(std::uint32_t index) const
{
    return index < m_uiNumProportions ? m_pfProportions[index] : 0.0f;
}

void NiScreenLODData::SetProportion(std::uint32_t index, float proportion)
{
    if (index < m_uiNumProportions)
        m_pfProportions[index] = proportion;
}

// The proportions should run from large to small, as the first one not above the size wins; in the
// order 0.1, 0.5 level 1 could never be chosen.
std::int32_t NiScreenLODData::GetLODLevel(const NiCamera& camera, NiLODNode&)
{
    const float distance = (m_kWorldBound.m_kCenter - camera.GetWorldLocation()).Length();
    // Within the sphere the finest comparison is skipped for level 0; this also keeps the division
    // below away from a distance of zero.
    if (distance < m_kWorldBound.m_fRadius || distance <= 0.000001f)
        return 0;
    const NiViewFrustum& f = camera.GetViewFrustum();
    const float sx = 2.0f / (f.m_fRight - f.m_fLeft);
    const float sy = 2.0f / (f.m_fTop - f.m_fBottom);
    const float radius = f.m_bOrtho ? m_kWorldBound.m_fRadius : m_kWorldBound.m_fRadius / distance;
    // With a frustum 2 wide and 1.5 high, sx is 1 and sy about 1.33. Radius 5 at distance 50 and
    // an adjustment of 1 give a size of about 0.133, so the proportions 0.5 and 0.1 yield level 1.
    const float size = (sx > sy ? sx : sy) * camera.GetLODAdjust() * radius;
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i)
        if (m_pfProportions[i] <= size)
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(m_uiNumProportions);
}

void NiScreenLODData::UpdateWorldData(NiLODNode& node)
{
    // A radius other than 0 means the local bound is known. From then on just the node's placement
    // moves the world bound, and changed children do not alter it; setting a bound of radius 0
    // makes the next call gather it again.
    if (m_kBound.m_fRadius != 0.0f)
    {
        m_kWorldBound.Transform(m_kBound, node.GetWorldPlacement());
        return;
    }
    // First use: the bound of the children in the node's frame.
    node.UpdateStaleChildren();
    NiBoundSphere bound;
    for (std::uint32_t i = 0; i < node.GetArrayCount(); ++i)
        if (NiAVObject* child = node.GetAt(i))
            NiNode::MergeBound(bound, child->GetWorldBound());
    m_kWorldBound = bound;
    // The children's bounds are in world space, so the merged sphere goes through the inverse
    // placement to become the local one.
    NiPlacement inverse;
    node.GetWorldPlacement().Invert(inverse);
    m_kBound.Transform(m_kWorldBound, inverse);
}

// The world bound is not copied; UpdateWorldData fills it in for the copy.
NiLODData* NiScreenLODData::Duplicate() const
{
    auto* copy = new NiScreenLODData;
    copy->m_kBound = m_kBound;
    copy->SetProportionCount(m_uiNumProportions);
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i)
        copy->m_pfProportions[i] = m_pfProportions[i];
    return copy;
}

std::int32_t NiScreenLODData::GetLODIndex(std::int32_t level) const
{
    // Clamps the level to the n + 1 children: with two proportions, -1 gives 0, 1 stays 1 and 7
    // gives 2.
    if (level < 0)
        return 0;
    return static_cast<std::uint32_t>(level) < m_uiNumProportions
               ? level
               : static_cast<std::int32_t>(m_uiNumProportions);
}

void NiScreenLODData::LoadBinary(NiSceneStream& stream)
{
    NiLODData::LoadBinary(stream);
    m_kBound.LoadBinary(stream);
    m_kWorldBound.LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // A count the stream cannot back, at four bytes each, becomes 0, which frees any proportions
    // held before.
    if (!stream.CheckCount(count, 4))
        count = 0;
    SetProportionCount(count);
    if (count)
        stream.ReadFloats(m_pfProportions, count);
}

void NiScreenLODData::SaveBinary(NiSceneStream& stream)
{
    NiLODData::SaveBinary(stream);
    m_kBound.SaveBinary(stream);
    m_kWorldBound.SaveBinary(stream);
    stream.WriteU32(m_uiNumProportions);
    if (m_uiNumProportions)
        stream.WriteFloats(m_pfProportions, m_uiNumProportions);
}

bool NiScreenLODData::IsEqual(const NiObject* other) const
{
    if (!NiLODData::IsEqual(other))
        return false;
    const auto* data = static_cast<const NiScreenLODData*>(other);
    if (m_kBound != data->m_kBound || m_kWorldBound != data->m_kWorldBound ||
        m_uiNumProportions != data->m_uiNumProportions)
        return false;
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i)
        if (m_pfProportions[i] != data->m_pfProportions[i])
            return false;
    return true;
}

void NiScreenLODData::DescribeFields(NiViewerStringArray& strings) const
{
    NiLODData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiScreenLODData"));
    strings.Add(m_kBound.ViewerString("Bound"));
    strings.Add(m_kWorldBound.ViewerString("World Bound"));
    for (std::uint32_t i = 0; i < m_uiNumProportions; ++i)
        strings.Add(NiFormatViewerString("Proportion[%d] = %g", static_cast<int>(i), m_pfProportions[i]));
}
