/*
 * Clones, streams, compares and describes a single named float. Loading and saving run the base
 * part first and then the value, so the two must keep the same order.
 */
#include "engine/main/NiFloatExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatExtraData, NiExtraData)

NiObject* NiFloatExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatExtraData(m_fValue);
    CopyMembers(clone, context);
    return clone;
}

void NiFloatExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    stream.ReadFloat(m_fValue);
}

void NiFloatExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteFloat(m_fValue);
}

bool NiFloatExtraData::IsEqual(const NiObject* other) const
{
    // The kind test must come first because it guards the cast. The comparison is exact, and a NaN
    // value is unequal even to itself.
    return IsSameKind(other) && m_fValue == static_cast<const NiFloatExtraData*>(other)->m_fValue;
}

void NiFloatExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatExtraData"));
    strings.Add(NewViewerFloatString("m_fValue", m_fValue));
}
