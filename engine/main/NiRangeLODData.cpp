/*
 * Chooses a level of detail by comparing the camera's depth to a centre point with a list of near
 * and far distances. The centre and distances are stored in the node's local space;
 * UpdateWorldData derives the world values that GetLODLevel reads, so it has to run after the node
 * moves or the ranges change. Loading and saving handle only the local values.
 */
#include "engine/main/NiRangeLODData.h"

#include <cfloat>
#include <cmath>

#include "engine/main/NiCamera.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRangeLODData, NiLODData)

NiRangeLODData::~NiRangeLODData()
{
    delete[] m_pkRanges;
}

// Ranges below both the old and the new count survive; a count of 0 leaves no array at all.
void NiRangeLODData::SetRangeCount(std::uint32_t count)
{
    Range* ranges = count ? new Range[count] : nullptr;
    for (std::uint32_t i = 0; i < count && i < m_uiNumRanges; ++i)
        ranges[i] = m_pkRanges[i];
    delete[] m_pkRanges;
    m_pkRanges = ranges;
    m_uiNumRanges = count;
}

void NiRangeLODData::SetRange(std::uint32_t index, float nearDistance, float farDistance)
{
    if (index >= m_uiNumRanges)
        return;
    // Only the local distances change; the world pair stays as it was until the next
    // UpdateWorldData.
    m_pkRanges[index].m_fNear = nearDistance;
    m_pkRanges[index].m_fFar = farDistance;
}

std::int32_t NiRangeLODData::GetLODLevel(const NiCamera& camera, NiLODNode&)
{
    if (m_uiNumRanges == 0)
        return -1;
    // This is depth along the view direction, not straight-line distance, and fabs treats a centre
    // behind the camera like one in front.
    const float along = (m_kWorldCenter - camera.GetWorldLocation()).Dot(camera.GetWorldDirection());
    const float distance = std::fabs(along) * camera.GetLODAdjust();
    // Near is inclusive and far exclusive, so touching ranges never both match: with 0 to 100 and
    // 100 to 500, a distance of 100 picks index 1. Where ranges overlap the first stored one wins,
    // and in a gap the answer is -1.
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
        if (m_pkRanges[i].m_fWorldNear <= distance && distance < m_pkRanges[i].m_fWorldFar)
            return static_cast<std::int32_t>(i);
    return -1;
}

void NiRangeLODData::UpdateWorldData(NiLODNode& node)
{
    const float scale = node.GetWorldScale();
    // The local centre is scaled, then rotated, then moved. With a scale of 2, a range of 100 to
    // 500 becomes 200 to 1000.
    m_kWorldCenter = node.GetWorldTranslate() + node.GetWorldRotate() * (m_kCenter * scale);
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
    {
        m_pkRanges[i].m_fWorldNear = scale * m_pkRanges[i].m_fNear;
        m_pkRanges[i].m_fWorldFar = scale * m_pkRanges[i].m_fFar;
    }
}

NiLODData* NiRangeLODData::Duplicate() const
{
    auto* copy = new NiRangeLODData;
    copy->m_kCenter = m_kCenter;
    copy->SetRangeCount(m_uiNumRanges);
    // Whole entries are copied, world distances included, but the world centre is not;
    // UpdateWorldData sets it on the copy.
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
        copy->m_pkRanges[i] = m_pkRanges[i];
    return copy;
}

std::int32_t NiRangeLODData::GetLODIndex(std::int32_t level) const
{
    if (m_uiNumRanges == 0)
        return -1;
    // The level is clamped to the ranges present. With near distances 0, 100 and 500, level 5
    // becomes 2, and the steps below pass indices 0 and 1 to end at 2.
    std::int32_t wanted = level < 0 ? 0 : level;
    if (wanted > static_cast<std::int32_t>(m_uiNumRanges) - 1)
        wanted = static_cast<std::int32_t>(m_uiNumRanges) - 1;
    // The ranges ordered by near distance: the wanted-th one.
    float lower = -FLT_MAX;
    std::int32_t result = -1;
    for (std::int32_t step = 0; step <= wanted; ++step)
    {
        for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
        {
            if (m_pkRanges[i].m_fNear > lower)
            {
                result = static_cast<std::int32_t>(i);
                lower = m_pkRanges[i].m_fNear;
                break;
            }
        }
    }
    return result;
}

void NiRangeLODData::LoadRanges(NiSceneStream& stream)
{
    m_kCenter.LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // Each range takes 8 bytes in the stream, two 4-byte floats. A refused count leaves the object
    // with no ranges, before anything is allocated for it.
    if (!stream.CheckCount(count, 8))
        count = 0;
    SetRangeCount(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        stream.ReadFloat(m_pkRanges[i].m_fNear);
        stream.ReadFloat(m_pkRanges[i].m_fFar);
    }
}

void NiRangeLODData::LoadBinary(NiSceneStream& stream)
{
    // The base part comes first, then centre, count and pairs, in the order SaveBinary writes
    // them; a change to one side needs the same change in the other.
    NiLODData::LoadBinary(stream);
    LoadRanges(stream);
}

void NiRangeLODData::SaveBinary(NiSceneStream& stream)
{
    NiLODData::SaveBinary(stream);
    m_kCenter.SaveBinary(stream);
    stream.WriteU32(m_uiNumRanges);
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
    {
        stream.WriteFloat(m_pkRanges[i].m_fNear);
        stream.WriteFloat(m_pkRanges[i].m_fFar);
    }
}

bool NiRangeLODData::IsEqual(const NiObject* other) const
{
    if (!NiLODData::IsEqual(other))
        return false;
    // The cast is valid only for an object of this class, so the base comparison has to come
    // first.
    const auto* data = static_cast<const NiRangeLODData*>(other);
    if (m_uiNumRanges != data->m_uiNumRanges)
        return false;
    // Pairs are compared by position and exactly, so the same ranges in another order count as
    // different.
    for (std::uint32_t i = 0; i < m_uiNumRanges; ++i)
        if (m_pkRanges[i].m_fNear != data->m_pkRanges[i].m_fNear ||
            m_pkRanges[i].m_fFar != data->m_pkRanges[i].m_fFar)
            return false;
    return true;
}

void NiRangeLODData::DescribeFields(NiViewerStringArray& strings) const
{
    NiLODData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRangeLODData"));
    strings.Add(m_kCenter.ViewerString("m_kCenter"));
    strings.Add(m_kWorldCenter.ViewerString("m_kWorldCenter"));
}
