/*
 * Derives from a layout the per-channel numbers that Unpack and Pack work with.
 */
#include "engine/main/NiPixelChannels.h"

#include "engine/main/NiPixelLayout.h"

NiPixelChannels::NiPixelChannels(const NiPixelLayout& layout)
{
    for (unsigned c = 0; c < 4; ++c)
    {
        m_auiMask[c] = layout.GetMask(c);
        // Kept below 32, since a wider shift of a 32-bit value is undefined.
        m_auiShift[c] = layout.GetShift(c) & 31;
        m_aiLoss[c] = 8 - static_cast<std::int32_t>(layout.GetChannelBits(c));
    }
}
