/*
 * Forwards cloning, streaming and comparison to the single key channel, after the NiObject part of
 * each. Loading and saving must keep that same order, since the channel's record follows the base
 * record in the stream.
 */
#include "engine/animation/NiKeyChannelData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiKeyChannelData* NiKeyChannelData::CopyKeyRange(float begin, float end)
{
    auto* copy = static_cast<NiKeyChannelData*>(Clone());
    // The clone first receives the full set of keys; CopyRange then replaces it with the keys in
    // the range, while this object's keys stay as they are.
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

void NiKeyChannelData::CopyMembers(NiKeyChannelData* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
}

void NiKeyChannelData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kKeys.Load(stream);
}

void NiKeyChannelData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiKeyChannelData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiKeyChannelData*>(other)->m_kKeys);
}

void NiKeyChannelData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString(GetTypeRecord()->GetName()));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
