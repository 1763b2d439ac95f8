/*
 * Holds one text that either is this object's own copy or lies in a loaded scene's text block.
 * m_bStringInBlock records which, and each release passes it to NiTextBlock::Free, so pointer and
 * flag must change together.
 */
#include "engine/main/NiStringExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiStringExtraData, NiExtraData)

NiStringExtraData::NiStringExtraData(const char* value) : m_pString(NiCopyText(value)) {}

NiStringExtraData::~NiStringExtraData()
{
    NiTextBlock::Free(m_pString, m_bStringInBlock);
}

void NiStringExtraData::SetValue(const char* value)
{
    // Copied before the old text is released, so value may point into the current text.
    char* copy = NiCopyText(value);
    NiTextBlock::Free(m_pString, m_bStringInBlock);
    m_pString = copy;
    m_bStringInBlock = false;
}

NiObject* NiStringExtraData::MakeClone(NiCloneContext& context)
{
    // The constructor copies the text, so the clone owns its own even when this one lies in a text
    // block.
    auto* clone = new NiStringExtraData(m_pString);
    CopyMembers(clone, context);
    return clone;
}

void NiStringExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    NiTextBlock::Free(m_pString, m_bStringInBlock);
    // ReadString also sets the flag for the new text, so the old text has to be freed first, while
    // the flag still describes it.
    m_pString = stream.ReadString(m_bStringInBlock);
}

void NiStringExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteString(m_pString);
}

bool NiStringExtraData::IsEqual(const NiObject* other) const
{
    return IsSameKind(other) && NiSameText(m_pString, static_cast<const NiStringExtraData*>(other)->m_pString);
}

void NiStringExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiStringExtraData"));
    strings.Add(NewViewerTextString("m_pString", m_pString));
}
