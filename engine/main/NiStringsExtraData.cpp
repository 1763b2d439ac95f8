/*
 * Clones, streams, compares and lists an array of texts by passing the work to the text array,
 * after the base class has handled its own part.
 */
#include "engine/main/NiStringsExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiStringsExtraData, NiExtraData)

NiObject* NiStringsExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiStringsExtraData;
    CopyMembers(clone, context);
    // The clone gets its own copies of the texts, so either object can change or die alone.
    clone->SetArray(m_kTexts.GetSize(), m_kTexts.Get());
    return clone;
}

void NiStringsExtraData::LoadBinary(NiSceneStream& stream)
{
    // Base fields come first, then the texts, in the order SaveBinary writes them.
    NiExtraData::LoadBinary(stream);
    m_kTexts.Load(stream);
}

void NiStringsExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    m_kTexts.Save(stream);
}

bool NiStringsExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiStringsExtraData*>(other);
    return m_kTexts == o->m_kTexts;
}

void NiStringsExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiStringsExtraData"));
    m_kTexts.Describe(strings, "m_ppcValue");
}
