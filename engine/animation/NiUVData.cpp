/*
 * Holds four float key channels in one array indexed by Channel, and the values last applied to
 * the coordinates. Key work is passed on to the channels in index order, which is also their order
 * in the stream. The applied values are working state: clones receive them, but streaming and
 * comparison leave them out.
 */
#include "engine/animation/NiUVData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiUVData, NiObject)

void NiUVData::EnsureKeysAt(float begin, float end)
{
    for (NiKeyChannel& channel : m_akChannels)
        channel.EnsureKeysAt(begin, end);
}

NiUVData* NiUVData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiUVData*>(Clone());
    // Clone has already copied the full channels; each is then overwritten from the original's
    // keys within the range. The applied values copied by the clone stay.
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        copy->m_akChannels[i].CopyRange(m_akChannels[i], begin, end);
    return copy;
}

void NiUVData::ResetAppliedValues()
{
    m_afApplied[U_OFFSET] = m_afApplied[V_OFFSET] = 0.0f;
    m_afApplied[U_TILING] = m_afApplied[V_TILING] = 1.0f;
}

NiObject* NiUVData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiUVData;
    NiObject::CopyMembers(clone, context);
    for (int i = 0; i < CHANNEL_COUNT; ++i)
    {
        // Unlike a controller's clone, which shares this object, a clone of the data gets its
        // channels through CopyFrom.
        clone->m_akChannels[i].CopyFrom(m_akChannels[i]);
        clone->m_afApplied[i] = m_afApplied[i];
    }
    return clone;
}

void NiUVData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    // Loading and saving must visit the channels in the same order, so renumbering Channel would
    // change the stream layout.
    for (NiKeyChannel& channel : m_akChannels)
        channel.Load(stream);
}

void NiUVData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    for (const NiKeyChannel& channel : m_akChannels)
        channel.Save(stream);
}

bool NiUVData::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiUVData*>(other);
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        if (!m_akChannels[i].IsEqual(o->m_akChannels[i]))
            return false;
    return true;
}

void NiUVData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiUVData"));
    strings.Add(NewViewerUIntString("m_uiNumUOffsetKeys", m_akChannels[U_OFFSET].GetNumKeys()));
    strings.Add(NewViewerUIntString("m_uiNumVOffsetKeys", m_akChannels[V_OFFSET].GetNumKeys()));
    strings.Add(NewViewerUIntString("m_uiNumUTilingKeys", m_akChannels[U_TILING].GetNumKeys()));
    strings.Add(NewViewerUIntString("m_uiNumVTilingKeys", m_akChannels[V_TILING].GetNumKeys()));
}
