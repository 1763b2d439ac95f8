/*
 * Bundles the rotation, position and scale keys of one animated transform and passes each
 * operation on to the three channels. The channels are independent and may hold different numbers
 * of keys. LoadBinary and SaveBinary must visit them in the same order, rotation, position, scale,
 * since nothing written here tells them apart.
 */
#include "engine/animation/NiTransformData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTransformData, NiObject)

void NiTransformData::EnsureKeysAt(float begin, float end)
{
    m_kRotKeys.EnsureKeysAt(begin, end);
    m_kPosKeys.EnsureKeysAt(begin, end);
    m_kScaleKeys.EnsureKeysAt(begin, end);
}

NiTransformData* NiTransformData::CopyForRange(float begin, float end)
{
    // Clone supplies the object and its base members; the channels are then filled from this
    // object's keys, not from the copy's, so the source serves as input throughout.
    auto* copy = static_cast<NiTransformData*>(Clone());
    copy->m_kRotKeys.CopyRange(m_kRotKeys, begin, end);
    copy->m_kPosKeys.CopyRange(m_kPosKeys, begin, end);
    copy->m_kScaleKeys.CopyRange(m_kScaleKeys, begin, end);
    return copy;
}

NiObject* NiTransformData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTransformData;
    NiObject::CopyMembers(clone, context);
    clone->m_kRotKeys.CopyFrom(m_kRotKeys);
    clone->m_kPosKeys.CopyFrom(m_kPosKeys);
    clone->m_kScaleKeys.CopyFrom(m_kScaleKeys);
    return clone;
}

void NiTransformData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_kRotKeys.Load(stream);
    m_kPosKeys.Load(stream);
    m_kScaleKeys.Load(stream);
}

void NiTransformData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    m_kRotKeys.Save(stream);
    m_kPosKeys.Save(stream);
    m_kScaleKeys.Save(stream);
}

bool NiTransformData::IsEqual(const NiObject* other) const
{
    // The base comparison comes first because the cast below relies on other being of this class.
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTransformData*>(other);
    return m_kRotKeys.IsEqual(o->m_kRotKeys) && m_kPosKeys.IsEqual(o->m_kPosKeys) &&
           m_kScaleKeys.IsEqual(o->m_kScaleKeys);
}

void NiTransformData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTransformData"));
    // Lists the key counts only, not the keys.
    strings.Add(NewViewerUIntString("m_uiNumRotKeys", m_kRotKeys.GetNumKeys()));
    strings.Add(NewViewerUIntString("m_uiNumPosKeys", m_kPosKeys.GetNumKeys()));
    strings.Add(NewViewerUIntString("m_uiNumScaleKeys", m_kScaleKeys.GetNumKeys()));
}
