/*
 * Clones, streams, compares and describes an integer array by handing the array work to m_kValues,
 * with the inherited part loaded, saved and described first.
 */
#include "engine/main/NiIntegersExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiIntegersExtraData, NiExtraData)

NiObject* NiIntegersExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiIntegersExtraData;
    CopyMembers(clone, context);
    // SetArray copies the values, so the clone gets an array of its own.
    clone->SetArray(m_kValues.GetSize(), m_kValues.Get());
    return clone;
}

void NiIntegersExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    m_kValues.Load(stream);
}

void NiIntegersExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    m_kValues.Save(stream);
}

bool NiIntegersExtraData::IsEqual(const NiObject* other) const
{
    // IsSameKind runs first, so the cast applies only to an object of this kind.
    return IsSameKind(other) && m_kValues == static_cast<const NiIntegersExtraData*>(other)->m_kValues;
}

void NiIntegersExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiIntegersExtraData"));
    m_kValues.Describe(strings, "m_piValue", &NewViewerIntString);
}
