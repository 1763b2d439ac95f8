/*
 * Clones, streams, compares and describes a named array of floats, leaving the storage and its
 * file format to the value array.
 */
#include "engine/main/NiFloatsExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatsExtraData, NiExtraData)

NiObject* NiFloatsExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatsExtraData;
    CopyMembers(clone, context);
    // SetArray copies the values, so later changes to either object do not reach the other.
    clone->SetArray(m_kValues.GetSize(), m_kValues.Get());
    return clone;
}

void NiFloatsExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    m_kValues.Load(stream);
}

void NiFloatsExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    m_kValues.Save(stream);
}

bool NiFloatsExtraData::IsEqual(const NiObject* other) const
{
    // IsSameKind guards the cast and must stay on the left; names play no part.
    return IsSameKind(other) && m_kValues == static_cast<const NiFloatsExtraData*>(other)->m_kValues;
}

void NiFloatsExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatsExtraData"));
    m_kValues.Describe(strings, "m_pfValue", &NewViewerFloatString);
}
