#include "engine/main/NiStringsExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiStringsExtraData, NiExtraData)

NiStringsExtraData::~NiStringsExtraData()
{
    NiFreeTextArray(m_ppcValue, m_uiSize);
}

void NiStringsExtraData::SetArray(std::uint32_t count, const char* const* values)
{
    char** copy = NiCopyTextArray(values, count);
    NiFreeTextArray(m_ppcValue, m_uiSize);
    m_ppcValue = copy;
    m_uiSize = copy ? count : 0;
}

NiObject* NiStringsExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiStringsExtraData;
    CopyMembers(clone, context);
    clone->SetArray(m_uiSize, m_ppcValue);
    return clone;
}

void NiStringsExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    NiFreeTextArray(m_ppcValue, m_uiSize);
    m_ppcValue = NiReadTextArray(stream, m_uiSize);
}

void NiStringsExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    NiWriteTextArray(stream, m_ppcValue, m_uiSize);
}

bool NiStringsExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiStringsExtraData*>(other);
    return m_uiSize == o->m_uiSize && NiSameTextArray(m_ppcValue, o->m_ppcValue, m_uiSize);
}

void NiStringsExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiStringsExtraData"));
    NiDescribeTextArray(strings, "m_ppcValue", m_ppcValue, m_uiSize);
}
