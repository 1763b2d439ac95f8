/*
 * Clones, streams, compares and lists a single boolean; each streaming method runs the base class
 * part first, so loading reads in the order saving wrote.
 */
#include "engine/main/NiBooleanExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBooleanExtraData, NiExtraData)

NiObject* NiBooleanExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBooleanExtraData(m_bValue);
    // The constructor has set the value; CopyMembers brings over what the base class holds.
    CopyMembers(clone, context);
    return clone;
}

void NiBooleanExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    m_bValue = stream.ReadBool();
}

void NiBooleanExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteBool(m_bValue);
}

bool NiBooleanExtraData::IsEqual(const NiObject* other) const
{
    // IsSameKind is tested first, so the cast is reached only for an object it accepts.
    return IsSameKind(other) && m_bValue == static_cast<const NiBooleanExtraData*>(other)->m_bValue;
}

void NiBooleanExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBooleanExtraData"));
    strings.Add(NewViewerBoolString("m_bValue", m_bValue));
}
