#include "engine/animation/NiFloatData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatData, NiObject)

NiFloatData* NiFloatData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiFloatData*>(Clone());
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

NiObject* NiFloatData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatData;
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
    return clone;
}

void NiFloatData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kKeys.Load(stream);
}

void NiFloatData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiFloatData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiFloatData*>(other)->m_kKeys);
}

void NiFloatData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
