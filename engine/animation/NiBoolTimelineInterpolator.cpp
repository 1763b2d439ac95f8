/*
 * Finds short pulses by comparing each sample with the one before and searching the keys skipped
 * in between. EvaluateBool notes the key index before and after sampling and gives both to
 * KeyBetween; the value then held may be the opposite of the sampled one.
 */
#include "engine/animation/NiBoolTimelineInterpolator.h"

#include "engine/animation/NiBoolKey.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBoolTimelineInterpolator, NiBoolInterpolator)

bool NiBoolTimelineInterpolator::KeyBetween(std::uint32_t from, std::uint32_t to, bool value) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = DataKeys(count, type, size);
    auto valueAt = [&](std::uint32_t i) { return static_cast<const NiBoolKey*>(keys->GetKeyAt(i, size))->m_bValue; };
    if (to > count)
        to = count;
    // Both ends are left out: from 2 to 5 looks at keys 3 and 4, and equal indices give an empty
    // range.
    if (to >= from)
    {
        for (std::uint32_t i = from + 1; i < to; ++i)
            if (valueAt(i) == value)
                return true;
        return false;
    }
    // The index went back, as in a loop: from 4 to 1 with six keys looks at key 5, then key 0.
    for (std::uint32_t i = from + 1; i < count; ++i)
        if (valueAt(i) == value)
            return true;
    for (std::uint32_t i = 0; i < to; ++i)
        if (valueAt(i) == value)
            return true;
    return false;
}

bool NiBoolTimelineInterpolator::EvaluateBool(float time, NiObject*, bool& value)
{
    if (time != m_fCachedTime && HasKeys())
    {
        const std::uint32_t previous = m_uiLastIdx;
        SampleKeys(time);
        const std::uint8_t sampled = m_bBoolValue;
        std::uint8_t result = sampled;
        // With keys false, true, false and the index going from 0 to 2, both samples are false but
        // key 1 is true, so the result is true.
        if (sampled == m_bPreviousValue && KeyBetween(previous, m_uiLastIdx, sampled == 0))
            result = sampled ? 0 : 1;
        m_uiPreviousIdx = previous;
        // Stores the sample and not the inverted result, so the next comparison is again between
        // two samples.
        m_bPreviousValue = sampled;
        m_bBoolValue = result;
    }
    return Finish(time, value);
}

NiObject* NiBoolTimelineInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBoolTimelineInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBoolTimelineInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBoolInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBoolTimelineInterpolator"));
}
