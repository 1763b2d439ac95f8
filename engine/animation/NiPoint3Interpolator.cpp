#include "engine/animation/NiPoint3Interpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPoint3Interpolator, NiKeyBasedInterpolator)

namespace
{
const NiPoint3 kInvalid = NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
} // namespace

NiPoint3Interpolator::NiPoint3Interpolator() : m_kPoint3Value(kInvalid) {}

NiPoint3Interpolator::NiPoint3Interpolator(NiPosData* data) : m_kPoint3Value(kInvalid), m_spPoint3Data(data) {}

NiPoint3Interpolator::NiPoint3Interpolator(const NiPoint3& pose) : m_kPoint3Value(pose) {}

NiPoint3Interpolator::~NiPoint3Interpolator() = default;

void NiPoint3Interpolator::SetConstantValue(const NiPoint3& value)
{
    m_spPoint3Data = nullptr;
    m_kPoint3Value = value;
}

bool NiPoint3Interpolator::EvaluatePoint3(float time, NiObject*, NiPoint3& value)
{
    if (time == m_fCachedTime)
    {
        value = m_kPoint3Value;
        return m_kPoint3Value != kInvalid;
    }
    if (m_spPoint3Data && m_spPoint3Data->GetNumKeys() > 0)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spPoint3Data->GetKeys(count, type, size);
        m_kPoint3Value = NiKeyRegistry::InterpolatePoint3Keys(time, keys, type, count, m_uiLastIdx, size);
    }
    if (m_kPoint3Value == kInvalid)
        return false;
    value = m_kPoint3Value;
    m_fCachedTime = time;
    return true;
}

void NiPoint3Interpolator::FoldConstantKeys()
{
    if (!m_spPoint3Data)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spPoint3Data->GetKeys(count, type, size);
    // Data without keys cannot change the pose either.
    if (count == 0)
    {
        m_spPoint3Data = nullptr;
        return;
    }
    if (!NiKeyRegistry::IsConstant(KEY_POINT3, type, keys, count, size))
        return;
    m_kPoint3Value = static_cast<const NiPosKey*>(keys)->m_kValue;
    m_spPoint3Data = nullptr;
}

void NiPoint3Interpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spPoint3Data)
        m_spPoint3Data->EnsureKeysAt(begin, end);
}

NiInterpolator* NiPoint3Interpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiPoint3Interpolator*>(Clone());
    if (m_spPoint3Data)
        copy->m_spPoint3Data = m_spPoint3Data->CopyForRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

std::uint32_t NiPoint3Interpolator::ChannelKeyCount(std::uint16_t) const
{
    return m_spPoint3Data ? m_spPoint3Data->GetNumKeys() : 0;
}

NiKeyType NiPoint3Interpolator::ChannelKeyType(std::uint16_t) const
{
    return m_spPoint3Data ? m_spPoint3Data->GetKeyType() : PLAINKEY;
}

NiAnimationKey* NiPoint3Interpolator::ChannelKeys(std::uint16_t) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return m_spPoint3Data ? m_spPoint3Data->GetKeys(count, type, size) : nullptr;
}

std::uint8_t NiPoint3Interpolator::ChannelKeySize(std::uint16_t) const
{
    return m_spPoint3Data ? m_spPoint3Data->GetKeySize() : 0;
}

bool NiPoint3Interpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spPoint3Data && m_kPoint3Value != kInvalid;
}

NiObject* NiPoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPoint3Interpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiPoint3Interpolator::CopyMembers(NiPoint3Interpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_kPoint3Value = m_kPoint3Value;
    clone->m_spPoint3Data = m_spPoint3Data;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiPoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    m_kPoint3Value.LoadBinary(stream);
    stream.ReadLinkID();
}

void NiPoint3Interpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spPoint3Data = stream.NextLinkedObject<NiPosData>();
}

bool NiPoint3Interpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spPoint3Data)
        m_spPoint3Data->RegisterForSave(stream);
    return true;
}

void NiPoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    m_kPoint3Value.SaveBinary(stream);
    stream.WriteLinkIndex(m_spPoint3Data);
}

bool NiPoint3Interpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPoint3Interpolator*>(other);
    if (m_kPoint3Value != o->m_kPoint3Value || (m_spPoint3Data == nullptr) != (o->m_spPoint3Data == nullptr))
        return false;
    return !m_spPoint3Data || m_spPoint3Data->IsEqual(o->m_spPoint3Data);
}

void NiPoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPoint3Interpolator"));
    strings.Add(m_kPoint3Value.ViewerString("m_kPoint3Value"));
    strings.Add(NewViewerPointerString("m_spPoint3Data", m_spPoint3Data));
}
