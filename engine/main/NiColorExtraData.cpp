/*
 * Carries one colour through cloning, streaming, comparison and viewer listing, with the base
 * class handling its own part first when loading, saving and describing.
 */
#include "engine/main/NiColorExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiColorExtraData, NiExtraData)

NiObject* NiColorExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorExtraData(m_kColor);
    CopyMembers(clone, context);
    return clone;
}

void NiColorExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 14))
    {
        m_kColor.LoadBinary(stream);
        return;
    }
    stream.ReadFloats(&m_kColor.r, 3);
    // Set outright, because a colour given before loading may hold another alpha.
    m_kColor.a = 1.0f;
}

void NiColorExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    // Writes four floats whatever form was read.
    m_kColor.SaveBinary(stream);
}

bool NiColorExtraData::IsEqual(const NiObject* other) const
{
    // The kind test must come first, since it makes the cast valid.
    return IsSameKind(other) && m_kColor == static_cast<const NiColorExtraData*>(other)->m_kColor;
}

void NiColorExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiColorExtraData"));
    strings.Add(m_kColor.ViewerString("Color = "));
}
