#include "engine/animation/NiFloatInterpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatInterpolator, NiKeyBasedInterpolator)

namespace
{
const float kInvalid = -FLT_MAX;
} // namespace

NiFloatInterpolator::NiFloatInterpolator() : m_fFloatValue(kInvalid) {}

NiFloatInterpolator::NiFloatInterpolator(NiFloatData* data) : m_fFloatValue(kInvalid), m_spFloatData(data) {}

NiFloatInterpolator::NiFloatInterpolator(float pose) : m_fFloatValue(pose) {}

NiFloatInterpolator::~NiFloatInterpolator() = default;

void NiFloatInterpolator::SetConstantValue(float value)
{
    m_spFloatData = nullptr;
    m_fFloatValue = value;
}

NiAnimationKey* NiFloatInterpolator::GetFloatKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
{
    if (m_spFloatData)
        return m_spFloatData->GetKeys(count, type, keySize);
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return nullptr;
}

bool NiFloatInterpolator::EvaluateFloat(float time, NiObject*, float& value)
{
    if (time == m_fCachedTime)
    {
        value = m_fFloatValue;
        return m_fFloatValue != kInvalid;
    }
    if (m_spFloatData && m_spFloatData->GetNumKeys() > 0)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spFloatData->GetKeys(count, type, size);
        m_fFloatValue = NiKeyRegistry::InterpolateFloatKeys(time, keys, type, count, m_uiLastIdx, size);
    }
    if (m_fFloatValue == kInvalid)
        return false;
    value = m_fFloatValue;
    m_fCachedTime = time;
    return true;
}

void NiFloatInterpolator::FoldConstantKeys()
{
    if (!m_spFloatData)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spFloatData->GetKeys(count, type, size);
    // Data without keys cannot change the pose either.
    if (count == 0)
    {
        m_spFloatData = nullptr;
        return;
    }
    if (!NiKeyRegistry::IsConstant(KEY_FLOAT, type, keys, count, size))
        return;
    m_fFloatValue = static_cast<const NiFloatKey*>(keys)->m_fValue;
    m_spFloatData = nullptr;
}

void NiFloatInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spFloatData)
        m_spFloatData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiFloatInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiFloatInterpolator*>(Clone());
    if (m_spFloatData)
        copy->m_spFloatData = m_spFloatData->CopyForRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

std::uint32_t NiFloatInterpolator::ChannelKeyCount(std::uint16_t) const
{
    return m_spFloatData ? m_spFloatData->GetNumKeys() : 0;
}

NiKeyType NiFloatInterpolator::ChannelKeyType(std::uint16_t) const
{
    return m_spFloatData ? m_spFloatData->GetKeyType() : PLAINKEY;
}

NiAnimationKey* NiFloatInterpolator::ChannelKeys(std::uint16_t) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return m_spFloatData ? m_spFloatData->GetKeys(count, type, size) : nullptr;
}

std::uint8_t NiFloatInterpolator::ChannelKeySize(std::uint16_t) const
{
    return m_spFloatData ? m_spFloatData->GetKeySize() : 0;
}

bool NiFloatInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spFloatData && m_fFloatValue != kInvalid;
}

NiObject* NiFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiFloatInterpolator::CopyMembers(NiFloatInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_fFloatValue = m_fFloatValue;
    clone->m_spFloatData = m_spFloatData;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fFloatValue);
    stream.ReadLinkID();
}

void NiFloatInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spFloatData = stream.NextLinkedObject<NiFloatData>();
}

bool NiFloatInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spFloatData)
        m_spFloatData->RegisterForSave(stream);
    return true;
}

void NiFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fFloatValue);
    stream.WriteLinkIndex(m_spFloatData);
}

bool NiFloatInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiFloatInterpolator*>(other);
    if (m_fFloatValue != o->m_fFloatValue || (m_spFloatData == nullptr) != (o->m_spFloatData == nullptr))
        return false;
    return !m_spFloatData || m_spFloatData->IsEqual(o->m_spFloatData);
}

void NiFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatInterpolator"));
    strings.Add(NewViewerFloatString("m_fFloatValue", m_fFloatValue));
    strings.Add(NewViewerPointerString("m_spFloatData", m_spFloatData));
}
