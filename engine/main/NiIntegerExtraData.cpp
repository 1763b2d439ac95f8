/*
 * Clones, streams, compares and describes a single integer; loading, saving and describing run the
 * NiExtraData version first, so the inherited part comes before the integer in the file and in the
 * viewer.
 */
#include "engine/main/NiIntegerExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiIntegerExtraData, NiExtraData)

NiObject* NiIntegerExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiIntegerExtraData(m_iValue);
    CopyMembers(clone, context);
    return clone;
}

void NiIntegerExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    stream.ReadI32(m_iValue);
}

void NiIntegerExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteI32(m_iValue);
}

bool NiIntegerExtraData::IsEqual(const NiObject* other) const
{
    // The kind test short-circuits, so the cast is not applied to an object of another kind.
    return IsSameKind(other) && m_iValue == static_cast<const NiIntegerExtraData*>(other)->m_iValue;
}

void NiIntegerExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiIntegerExtraData"));
    strings.Add(NewViewerIntString("m_iValue", m_iValue));
}
