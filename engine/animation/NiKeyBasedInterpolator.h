#pragma once
// Base of the interpolators whose values come from key arrays: a uniform view of their
// keys as numbered channels, so that generic code can inspect any of them.
#include <cstdint>

#include "engine/animation/NiAnimationKey.h"
#include "engine/animation/NiInterpolator.h"

class NiKeyBasedInterpolator : public NiInterpolator
{
    NI_DECLARE_CLASS_INFO

public:
    virtual std::uint16_t ChannelCount() const = 0;
    // 0, null and 0 for a channel without data (here from ChannelData).
    virtual std::uint32_t ChannelKeyCount(std::uint16_t channel) const;
    virtual NiKeyType ChannelKeyType(std::uint16_t channel) const;
    virtual NiKeyContent ChannelKeyContent(std::uint16_t channel) const = 0;
    virtual NiAnimationKey* ChannelKeys(std::uint16_t channel) const;
    virtual std::uint8_t ChannelKeySize(std::uint16_t channel) const;
    // No keys, but a valid constant value.
    virtual bool IsChannelPoseOnly(std::uint16_t channel) const = 0;

    // Key index of the channel (no bounds check).
    NiAnimationKey* KeyAt(std::uint32_t index, std::uint16_t channel) const
    {
        return ChannelKeys(channel)->GetKeyAt(index, ChannelKeySize(channel));
    }

    // From the first key to the last over every channel with keys.
    void GetTimeSpan(float& begin, float& end) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    void CopyMembers(NiKeyBasedInterpolator* clone, NiCloneContext& context);
    // The keys of a channel, or null and zeros without data or for a channel the kind
    // does not have.
    virtual NiAnimationKey* ChannelData(std::uint16_t channel, std::uint32_t& count, NiKeyType& type,
                                        std::uint8_t& keySize) const = 0;
};
