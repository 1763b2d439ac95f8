#include "engine/animation/NiColorData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiColorData, NiObject)

NiColorData* NiColorData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiColorData*>(Clone());
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

NiObject* NiColorData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorData;
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
    return clone;
}

void NiColorData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kKeys.Load(stream);
}

void NiColorData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiColorData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiColorData*>(other)->m_kKeys);
}

void NiColorData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiColorData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
