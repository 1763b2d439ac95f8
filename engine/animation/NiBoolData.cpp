#include "engine/animation/NiBoolData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolData, NiObject)

NiBoolData* NiBoolData::CopyForRange(float begin, float end)
{
    auto* copy = static_cast<NiBoolData*>(Clone());
    copy->m_kKeys.CopyRange(m_kKeys, begin, end);
    return copy;
}

NiObject* NiBoolData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBoolData;
    NiObject::CopyMembers(clone, context);
    clone->m_kKeys.CopyFrom(m_kKeys);
    return clone;
}

void NiBoolData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    // Files before 10.1.0.104 hold step keys without a type.
    std::uint32_t count = 0;
    stream.ReadU32(count);
    if (count == 0)
    {
        m_kKeys.Replace(nullptr, 0, PLAINKEY);
        return;
    }
    std::uint32_t type = CONSTKEY;
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 1, 0, 104))
        stream.ReadU32(type);
    m_kKeys.LoadKeys(stream, count, static_cast<NiKeyType>(type));
}

void NiBoolData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kKeys.Save(stream);
}

bool NiBoolData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && m_kKeys.IsEqual(static_cast<const NiBoolData*>(other)->m_kKeys);
}

void NiBoolData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoolData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_kKeys.GetNumKeys()));
}
