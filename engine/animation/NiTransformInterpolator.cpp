#include "engine/animation/NiTransformInterpolator.h"

NI_IMPLEMENT_CLASS_INFO(NiTransformInterpolator, NiInterpolator)

namespace
{
// Finds the key pair around time, starting from the cached index, and returns the
// ratio between them. False when time lies past the last key (use the last value).
// A time before the first key gives a negative ratio on the first pair.
template <class Key>
bool FindSegment(float time, const Key* keys, std::uint32_t count, std::uint32_t& lastIndex, float& ratio)
{
    std::uint32_t i = lastIndex < count ? lastIndex : 0;
    if (time < keys[i].m_fTime)
        i = 0;
    while (i + 1 <= count - 1 && keys[i + 1].m_fTime < time)
        ++i;
    lastIndex = i;
    if (i + 1 > count - 1)
        return false;
    ratio = (time - keys[i].m_fTime) / (keys[i + 1].m_fTime - keys[i].m_fTime);
    return true;
}

NiPoint3 InterpolatePosKeys(float time, const NiTransformData::PosKey* keys, std::uint32_t count,
                            std::uint32_t& lastIndex)
{
    float r = 0.0f;
    if (count == 1 || !FindSegment(time, keys, count, lastIndex, r))
        return keys[count == 1 ? 0 : count - 1].m_kValue;
    const NiPoint3& v0 = keys[lastIndex].m_kValue;
    const NiPoint3& v1 = keys[lastIndex + 1].m_kValue;
    return NiPoint3((1.0f - r) * v0.x + r * v1.x, (1.0f - r) * v0.y + r * v1.y, (1.0f - r) * v0.z + r * v1.z);
}

NiRotQuat InterpolateRotKeys(float time, const NiTransformData::RotKey* keys, std::uint32_t count,
                                std::uint32_t& lastIndex)
{
    float r = 0.0f;
    if (count == 1 || !FindSegment(time, keys, count, lastIndex, r))
        return keys[count == 1 ? 0 : count - 1].m_kValue;
    return NiRotQuat::FastSlerp(r, keys[lastIndex].m_kValue, keys[lastIndex + 1].m_kValue);
}
} // namespace

NiTransformInterpolator::NiTransformInterpolator(NiTransformData* data) : m_spData(data) {}

NiTransformInterpolator::NiTransformInterpolator(const NiQuatTransform& pose) : m_kTransformValue(pose) {}

bool NiTransformInterpolator::EvaluateTransform(float time, NiObject*, NiQuatTransform& value)
{
    const bool fresh = time != m_fCachedTime;
    if (fresh && m_spData)
    {
        std::uint32_t count = 0;
        if (const NiTransformData::PosKey* keys = m_spData->GetPosKeys(count))
            m_kTransformValue.SetTranslate(InterpolatePosKeys(time, keys, count, m_uiLastTransIdx));
        if (const NiTransformData::RotKey* keys = m_spData->GetRotKeys(count))
            m_kTransformValue.SetRotate(InterpolateRotKeys(time, keys, count, m_uiLastRotIdx));
    }
    value = m_kTransformValue;
    const bool valid = !m_kTransformValue.IsTransformInvalid();
    if (fresh && valid)
        m_fCachedTime = time;
    return valid;
}

NiObject* NiTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiTransformInterpolator::CopyMembers(NiTransformInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
    clone->m_kTransformValue = m_kTransformValue;
    clone->m_spData = m_spData;
    clone->m_uiLastTransIdx = m_uiLastTransIdx;
    clone->m_uiLastRotIdx = m_uiLastRotIdx;
    clone->m_uiLastScaleIdx = m_uiLastScaleIdx;
}
