#include "engine/animation/NiPosData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPosData, NiObject)

NiPosData* NiPosData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiPosData*>(Clone());
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

NiObject* NiPosData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPosData;
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
    return clone;
}

void NiPosData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kKeys.Load(stream);
}

void NiPosData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiPosData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiPosData*>(other)->m_kKeys);
}

void NiPosData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPosData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
