/*
 * Clones, streams, compares and lists an array of texts together with a chosen index. Loading and
 * SetIndex take the index unchecked; only cloning tests it against the array.
 */
#include "engine/main/NiSwitchStringExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSwitchStringExtraData, NiExtraData)

NiObject* NiSwitchStringExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSwitchStringExtraData;
    CopyMembers(clone, context);
    clone->SetArray(m_kTexts.GetSize(), m_kTexts.Get());
    // With three texts, index 2 is kept while 3 or -5 becomes -1. The sign test comes first, so
    // the cast never sees a negative number.
    clone->m_iIndex = (m_iIndex >= 0 && static_cast<std::uint32_t>(m_iIndex) < m_kTexts.GetSize()) ? m_iIndex : -1;
    return clone;
}

void NiSwitchStringExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    m_kTexts.Load(stream);
    // The index follows the texts, matching SaveBinary; changing one order without the other would
    // misread the stream.
    stream.ReadI32(m_iIndex);
}

void NiSwitchStringExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    m_kTexts.Save(stream);
    stream.WriteI32(m_iIndex);
}

bool NiSwitchStringExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiSwitchStringExtraData*>(other);
    return m_iIndex == o->m_iIndex && m_kTexts == o->m_kTexts;
}

void NiSwitchStringExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSwitchStringExtraData"));
    m_kTexts.Describe(strings, "m_ppcValue");
    strings.Add(NewViewerIntString("m_iIndex", m_iIndex));
}
