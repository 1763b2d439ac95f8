#include "engine/animation/NiBoolInterpolator.h"

#include "engine/animation/NiBoolKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolInterpolator, NiKeyBasedInterpolator)

NiBoolInterpolator::NiBoolInterpolator() : m_bBoolValue(kInvalidBool) {}

NiBoolInterpolator::NiBoolInterpolator(NiBoolData* data) : m_bBoolValue(kInvalidBool), m_spBoolData(data) {}

NiBoolInterpolator::NiBoolInterpolator(bool pose) : m_bBoolValue(pose ? 1 : 0) {}

NiBoolInterpolator::~NiBoolInterpolator() = default;

void NiBoolInterpolator::SetConstantValue(bool value)
{
    m_spBoolData = nullptr;
    m_bBoolValue = value ? 1 : 0;
}

void NiBoolInterpolator::SampleKeys(float time)
{
    if (!HasKeys())
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = m_spBoolData->GetKeys(count, type, size);
    m_bBoolValue = NiKeyRegistry::InterpolateBoolKeys(time, keys, type, count, m_uiLastIdx, size) ? 1 : 0;
}

bool NiBoolInterpolator::Finish(float time, bool& value)
{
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
    if (!m_spBoolData)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spBoolData->GetKeys(count, type, size);
    // Data without keys cannot change the pose either.
    if (count == 0)
    {
        m_spBoolData = nullptr;
        return;
    }
    if (!NiKeyRegistry::IsConstant(KEY_BOOL, type, keys, count, size))
        return;
    m_bBoolValue = static_cast<const NiBoolKey*>(keys)->m_bValue ? 1 : 0;
    m_spBoolData = nullptr;
}

void NiBoolInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spBoolData)
        m_spBoolData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiBoolInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiBoolInterpolator*>(Clone());
    if (m_spBoolData)
        copy->m_spBoolData = m_spBoolData->CopyForRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

std::uint32_t NiBoolInterpolator::ChannelKeyCount(std::uint16_t) const
{
    return m_spBoolData ? m_spBoolData->GetNumKeys() : 0;
}

NiKeyType NiBoolInterpolator::ChannelKeyType(std::uint16_t) const
{
    return m_spBoolData ? m_spBoolData->GetKeyType() : PLAINKEY;
}

NiAnimationKey* NiBoolInterpolator::ChannelKeys(std::uint16_t) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return m_spBoolData ? m_spBoolData->GetKeys(count, type, size) : nullptr;
}

std::uint8_t NiBoolInterpolator::ChannelKeySize(std::uint16_t) const
{
    return m_spBoolData ? m_spBoolData->GetKeySize() : 0;
}

bool NiBoolInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spBoolData && m_bBoolValue != kInvalidBool;
}

NiObject* NiBoolInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBoolInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBoolInterpolator::CopyMembers(NiBoolInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_bBoolValue = m_bBoolValue;
    clone->m_spBoolData = m_spBoolData;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiBoolInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    stream.ReadU8(m_bBoolValue);
    stream.ReadLinkID();
}

void NiBoolInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spBoolData = stream.NextLinkedObject<NiBoolData>();
}

bool NiBoolInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spBoolData)
        m_spBoolData->RegisterForSave(stream);
    return true;
}

void NiBoolInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    stream.WriteU8(m_bBoolValue);
    stream.WriteLinkIndex(m_spBoolData);
}

bool NiBoolInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBoolInterpolator*>(other);
    if (m_bBoolValue != o->m_bBoolValue || (m_spBoolData == nullptr) != (o->m_spBoolData == nullptr))
        return false;
    return !m_spBoolData || m_spBoolData->IsEqual(o->m_spBoolData);
}

void NiBoolInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoolInterpolator"));
    strings.Add(NewViewerByteString("m_bBoolValue", m_bBoolValue));
    strings.Add(NewViewerPointerString("m_spBoolData", m_spBoolData));
}
