/*
 * Evaluates a Boolean from keys or from a held pose byte. EvaluateBool samples the keys only when
 * the time differs from the cached one, SampleKeys writes the result into m_bBoolValue, and Finish
 * turns that byte into the output. The same byte is thus both pose and last sample, and without
 * keys it stays as it is.
 */
#include "engine/animation/NiBoolInterpolator.h"

#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolInterpolator, NiKeyBasedInterpolator)

NiBoolInterpolator::NiBoolInterpolator() : NiBoolInterpolator(static_cast<NiBoolData*>(nullptr)) {}

NiBoolInterpolator::NiBoolInterpolator(NiBoolData* data)
    : NiSingleKeyInterpolator(KEY_BOOL, NiBoolData::ms_kClassInfo, data), m_bBoolValue(kInvalidBool)
{
}

NiBoolInterpolator::NiBoolInterpolator(bool pose) : NiBoolInterpolator(static_cast<NiBoolData*>(nullptr))
{
    m_bBoolValue = pose ? 1 : 0;
}

void NiBoolInterpolator::SetConstantValue(bool value)
{
    // The data has to go, or the next sampling would overwrite the constant.
    m_spData = nullptr;
    m_bBoolValue = value ? 1 : 0;
}

void NiBoolInterpolator::SampleKeys(float time)
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = DataKeys(count, type, size);
    if (count > 0)
        m_bBoolValue = NiKeyRegistry::InterpolateBoolKeys(time, keys, type, count, m_uiLastIdx, size) ? 1 : 0;
}

bool NiBoolInterpolator::Finish(float time, bool& value)
{
    // An invalid value does not store the time, so the failure is not cached as an answer for it.
    if (m_bBoolValue == kInvalidBool)
    {
        value = false;
        return false;
    }
    value = m_bBoolValue != 0;
    m_fCachedTime = time;
    return true;
}

bool NiBoolInterpolator::EvaluateBool(float time, NiObject*, bool& value)
{
    if (time != m_fCachedTime)
        SampleKeys(time);
    return Finish(time, value);
}

void NiBoolInterpolator::FoldConstantKeys()
{
    const NiAnimationKey* key = nullptr;
    if (!CanFold(key))
        return;
    // A key handed back by CanFold gives the pose; without one the held pose stays. The key is
    // read before the data is released, since it may live in that data.
    if (key)
        m_bBoolValue = static_cast<const NiBoolKey*>(key)->m_bValue ? 1 : 0;
    m_spData = nullptr;
}

bool NiBoolInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    // Data without any keys still counts as data here: the pointer must be null.
    return !m_spData && m_bBoolValue != kInvalidBool;
}

NiObject* NiBoolInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBoolInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBoolInterpolator::CopyMembers(NiBoolInterpolator* clone, NiCloneContext& context)
{
    NiSingleKeyInterpolator::CopyMembers(clone, context);
    clone->m_bBoolValue = m_bBoolValue;
}

void NiBoolInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::LoadBinary(stream);
    // The pose byte comes first and the link to the key data second, as SaveBinary writes them.
    stream.ReadU8(m_bBoolValue);
    stream.ReadLinkID();
}

void NiBoolInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::SaveBinary(stream);
    stream.WriteU8(m_bBoolValue);
    SaveDataLink(stream);
}

bool NiBoolInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiSingleKeyInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBoolInterpolator*>(other);
    return m_bBoolValue == o->m_bBoolValue && DataEqual(o);
}

void NiBoolInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleKeyInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoolInterpolator"));
    strings.Add(NewViewerByteString("m_bBoolValue", m_bBoolValue));
    strings.Add(NewViewerPointerString("m_spBoolData", m_spData));
}
