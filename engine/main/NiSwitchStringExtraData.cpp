#include "engine/main/NiSwitchStringExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiSwitchStringExtraData, NiExtraData)

NiSwitchStringExtraData::~NiSwitchStringExtraData()
{
    NiFreeTextArray(m_ppcValue, m_uiSize);
}

void NiSwitchStringExtraData::SetArray(std::uint32_t count, const char* const* values)
{
    char** copy = NiCopyTextArray(values, count);
    NiFreeTextArray(m_ppcValue, m_uiSize);
    m_ppcValue = copy;
    m_uiSize = copy ? count : 0;
}

NiObject* NiSwitchStringExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiSwitchStringExtraData;
    CopyMembers(clone, context);
    clone->SetArray(m_uiSize, m_ppcValue);
    clone->m_iIndex = (m_iIndex >= 0 && static_cast<std::uint32_t>(m_iIndex) < m_uiSize) ? m_iIndex : -1;
    return clone;
}

void NiSwitchStringExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    NiFreeTextArray(m_ppcValue, m_uiSize);
    m_ppcValue = NiReadTextArray(stream, m_uiSize);
    stream.ReadI32(m_iIndex);
}

void NiSwitchStringExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    NiWriteTextArray(stream, m_ppcValue, m_uiSize);
    stream.WriteI32(m_iIndex);
}

bool NiSwitchStringExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiSwitchStringExtraData*>(other);
    return m_uiSize == o->m_uiSize && m_iIndex == o->m_iIndex && NiSameTextArray(m_ppcValue, o->m_ppcValue, m_uiSize);
}

void NiSwitchStringExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiSwitchStringExtraData"));
    NiDescribeTextArray(strings, "m_ppcValue", m_ppcValue, m_uiSize);
    strings.Add(NewViewerIntString("m_iIndex", m_iIndex));
}
