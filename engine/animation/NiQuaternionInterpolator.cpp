#include "engine/animation/NiQuaternionInterpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiRotKey.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiQuaternionInterpolator, NiKeyBasedInterpolator)

namespace
{
const NiRotQuat kInvalid = NiRotQuat(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
} // namespace

NiQuaternionInterpolator::NiQuaternionInterpolator() : m_kQuaternionValue(kInvalid) {}

NiQuaternionInterpolator::NiQuaternionInterpolator(NiRotData* data) : m_kQuaternionValue(kInvalid), m_spQuaternionData(data) {}

NiQuaternionInterpolator::NiQuaternionInterpolator(const NiRotQuat& pose) : m_kQuaternionValue(pose) {}

NiQuaternionInterpolator::~NiQuaternionInterpolator() = default;

void NiQuaternionInterpolator::SetConstantValue(const NiRotQuat& value)
{
    m_spQuaternionData = nullptr;
    m_kQuaternionValue = value;
}

bool NiQuaternionInterpolator::EvaluateQuaternion(float time, NiObject*, NiRotQuat& value)
{
    if (time == m_fCachedTime)
    {
        value = m_kQuaternionValue;
        return m_kQuaternionValue != kInvalid;
    }
    if (m_spQuaternionData && m_spQuaternionData->GetNumKeys() > 0)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spQuaternionData->GetKeys(count, type, size);
        m_kQuaternionValue = NiKeyRegistry::InterpolateQuaternionKeys(time, keys, type, count, m_uiLastIdx, size);
    }
    if (m_kQuaternionValue == kInvalid)
        return false;
    value = m_kQuaternionValue;
    m_fCachedTime = time;
    return true;
}

void NiQuaternionInterpolator::FoldConstantKeys()
{
    if (!m_spQuaternionData)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spQuaternionData->GetKeys(count, type, size);
    // Data without keys cannot change the pose either.
    if (count == 0)
    {
        m_spQuaternionData = nullptr;
        return;
    }
    if (!NiKeyRegistry::IsConstant(KEY_QUATERNION, type, keys, count, size))
        return;
    m_kQuaternionValue = static_cast<const NiRotKey*>(keys)->m_kValue;
    m_spQuaternionData = nullptr;
}

void NiQuaternionInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spQuaternionData)
        m_spQuaternionData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiQuaternionInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiQuaternionInterpolator*>(Clone());
    if (m_spQuaternionData)
        copy->m_spQuaternionData = m_spQuaternionData->CopyForRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

std::uint32_t NiQuaternionInterpolator::ChannelKeyCount(std::uint16_t) const
{
    return m_spQuaternionData ? m_spQuaternionData->GetNumKeys() : 0;
}

NiKeyType NiQuaternionInterpolator::ChannelKeyType(std::uint16_t) const
{
    return m_spQuaternionData ? m_spQuaternionData->GetKeyType() : PLAINKEY;
}

NiAnimationKey* NiQuaternionInterpolator::ChannelKeys(std::uint16_t) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return m_spQuaternionData ? m_spQuaternionData->GetKeys(count, type, size) : nullptr;
}

std::uint8_t NiQuaternionInterpolator::ChannelKeySize(std::uint16_t) const
{
    return m_spQuaternionData ? m_spQuaternionData->GetKeySize() : 0;
}

bool NiQuaternionInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spQuaternionData && m_kQuaternionValue != kInvalid;
}

NiObject* NiQuaternionInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiQuaternionInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiQuaternionInterpolator::CopyMembers(NiQuaternionInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_kQuaternionValue = m_kQuaternionValue;
    clone->m_spQuaternionData = m_spQuaternionData;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiQuaternionInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    m_kQuaternionValue.LoadBinary(stream);
    stream.ReadLinkID();
}

void NiQuaternionInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spQuaternionData = stream.NextLinkedObject<NiRotData>();
}

bool NiQuaternionInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spQuaternionData)
        m_spQuaternionData->RegisterForSave(stream);
    return true;
}

void NiQuaternionInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    m_kQuaternionValue.SaveBinary(stream);
    stream.WriteLinkIndex(m_spQuaternionData);
}

bool NiQuaternionInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiQuaternionInterpolator*>(other);
    if (m_kQuaternionValue != o->m_kQuaternionValue || (m_spQuaternionData == nullptr) != (o->m_spQuaternionData == nullptr))
        return false;
    return !m_spQuaternionData || m_spQuaternionData->IsEqual(o->m_spQuaternionData);
}

void NiQuaternionInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiQuaternionInterpolator"));
    strings.Add(m_kQuaternionValue.ViewerString("m_kQuaternionValue"));
    strings.Add(NewViewerPointerString("m_spQuaternionData", m_spQuaternionData));
}
