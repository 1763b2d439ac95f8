#include "engine/animation/NiColorInterpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiColorKey.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiColorInterpolator, NiKeyBasedInterpolator)

namespace
{
const NiColorA kInvalid = NiColorA(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
} // namespace

NiColorInterpolator::NiColorInterpolator() : m_kColorValue(kInvalid) {}

NiColorInterpolator::NiColorInterpolator(NiColorData* data) : m_kColorValue(kInvalid), m_spColorData(data) {}

NiColorInterpolator::NiColorInterpolator(const NiColorA& pose) : m_kColorValue(pose) {}

NiColorInterpolator::~NiColorInterpolator() = default;

void NiColorInterpolator::SetConstantValue(const NiColorA& value)
{
    m_spColorData = nullptr;
    m_kColorValue = value;
}

bool NiColorInterpolator::EvaluateColor(float time, NiObject*, NiColorA& value)
{
    if (time == m_fCachedTime)
    {
        value = m_kColorValue;
        return m_kColorValue != kInvalid;
    }
    if (m_spColorData && m_spColorData->GetNumKeys() > 0)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spColorData->GetKeys(count, type, size);
        m_kColorValue = NiKeyRegistry::InterpolateColorKeys(time, keys, type, count, m_uiLastIdx, size);
    }
    if (m_kColorValue == kInvalid)
        return false;
    value = m_kColorValue;
    m_fCachedTime = time;
    return true;
}

void NiColorInterpolator::FoldConstantKeys()
{
    if (!m_spColorData)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spColorData->GetKeys(count, type, size);
    // Data without keys cannot change the pose either.
    if (count == 0)
    {
        m_spColorData = nullptr;
        return;
    }
    if (!NiKeyRegistry::IsConstant(KEY_COLOR, type, keys, count, size))
        return;
    m_kColorValue = static_cast<const NiColorKey*>(keys)->m_kValue;
    m_spColorData = nullptr;
}

void NiColorInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spColorData)
        m_spColorData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiColorInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiColorInterpolator*>(Clone());
    if (m_spColorData)
        copy->m_spColorData = m_spColorData->CopyForRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

std::uint32_t NiColorInterpolator::ChannelKeyCount(std::uint16_t) const
{
    return m_spColorData ? m_spColorData->GetNumKeys() : 0;
}

NiKeyType NiColorInterpolator::ChannelKeyType(std::uint16_t) const
{
    return m_spColorData ? m_spColorData->GetKeyType() : PLAINKEY;
}

NiAnimationKey* NiColorInterpolator::ChannelKeys(std::uint16_t) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return m_spColorData ? m_spColorData->GetKeys(count, type, size) : nullptr;
}

std::uint8_t NiColorInterpolator::ChannelKeySize(std::uint16_t) const
{
    return m_spColorData ? m_spColorData->GetKeySize() : 0;
}

bool NiColorInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spColorData && m_kColorValue != kInvalid;
}

NiObject* NiColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiColorInterpolator::CopyMembers(NiColorInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_kColorValue = m_kColorValue;
    clone->m_spColorData = m_spColorData;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    m_kColorValue.LoadBinary(stream);
    stream.ReadLinkID();
}

void NiColorInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spColorData = stream.NextLinkedObject<NiColorData>();
}

bool NiColorInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spColorData)
        m_spColorData->RegisterForSave(stream);
    return true;
}

void NiColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    m_kColorValue.SaveBinary(stream);
    stream.WriteLinkIndex(m_spColorData);
}

bool NiColorInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiColorInterpolator*>(other);
    if (m_kColorValue != o->m_kColorValue || (m_spColorData == nullptr) != (o->m_spColorData == nullptr))
        return false;
    return !m_spColorData || m_spColorData->IsEqual(o->m_spColorData);
}

void NiColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiColorInterpolator"));
    strings.Add(m_kColorValue.ViewerString("m_kColorValue"));
    strings.Add(NewViewerPointerString("m_spColorData", m_spColorData));
}
