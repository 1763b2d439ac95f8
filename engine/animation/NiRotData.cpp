#include "engine/animation/NiRotData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiRotData, NiObject)

NiRotData* NiRotData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiRotData*>(Clone());
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

NiObject* NiRotData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiRotData;
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
    return clone;
}

void NiRotData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kKeys.Load(stream);
}

void NiRotData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiRotData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiRotData*>(other)->m_kKeys);
}

void NiRotData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiRotData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
