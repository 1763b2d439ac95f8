/*
 * Answers questions about key channels by passing them to ChannelData, which a concrete kind
 * implements. The four getters each run that lookup and keep one of its results, and GetTimeSpan
 * calls all four for each channel to merge the key times into one span.
 */
#include "engine/animation/NiKeyBasedInterpolator.h"

#include <cfloat>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiKeyBasedInterpolator, NiInterpolator)

void NiKeyBasedInterpolator::GetTimeSpan(float& begin, float& end) const
{
    // Starts with an inverted span so that the first key found replaces both ends: keys from 1 to
    // 3 in one channel and from 2 to 5 in another give (1, 5).
    begin = FLT_MAX;
    end = -FLT_MAX;
    // Rotations of XYZ keys span the times of their axes.
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        NiKeyRegistry::ExtendTimeSpan(ChannelKeyType(channel), ChannelKeys(channel), ChannelKeyCount(channel),
                                      ChannelKeySize(channel), begin, end);
    // Both ends are untouched only when no channel had keys; the sentinels must not reach the
    // caller as times.
    if (begin == FLT_MAX && end == -FLT_MAX)
        begin = end = 0.0f;
}

std::uint32_t NiKeyBasedInterpolator::ChannelKeyCount(std::uint16_t channel) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    ChannelData(channel, count, type, size);
    return count;
}

NiKeyType NiKeyBasedInterpolator::ChannelKeyType(std::uint16_t channel) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    ChannelData(channel, count, type, size);
    return type;
}

NiAnimationKey* NiKeyBasedInterpolator::ChannelKeys(std::uint16_t channel) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    return ChannelData(channel, count, type, size);
}

std::uint8_t NiKeyBasedInterpolator::ChannelKeySize(std::uint16_t channel) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    ChannelData(channel, count, type, size);
    return size;
}

void NiKeyBasedInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiKeyBasedInterpolator"));
}

void NiKeyBasedInterpolator::CopyMembers(NiKeyBasedInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
}
