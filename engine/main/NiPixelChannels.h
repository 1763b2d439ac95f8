#pragma once
// The four channels of a layout as conversions use them: mask, shift and loss (8 minus
// the channel's bits; negative for channels wider than a byte). Unpacking widens by
// shifting, so low bits stay zero (a 5-bit 31 becomes 248).
#include <cstdint>

class NiPixelLayout;

class NiPixelChannels
{
public:
    explicit NiPixelChannels(const NiPixelLayout& layout);

    // Four bytes from a pixel value; a channel without a mask gives missing.
    void Unpack(std::uint32_t value, std::uint8_t* channels, std::uint8_t missing) const
    {
        for (unsigned c = 0; c < 4; ++c)
        {
            if (!m_auiMask[c])
            {
                channels[c] = missing;
                continue;
            }
            const std::uint32_t bits = (value & m_auiMask[c]) >> m_auiShift[c];
            channels[c] = static_cast<std::uint8_t>(m_aiLoss[c] >= 0 ? bits << m_aiLoss[c] : bits >> -m_aiLoss[c]);
        }
    }
    // A pixel value from four bytes.
    std::uint32_t Pack(const std::uint8_t* channels) const
    {
        std::uint32_t value = 0;
        for (unsigned c = 0; c < 4; ++c)
        {
            const std::uint32_t byte = channels[c];
            const std::uint32_t bits = m_aiLoss[c] >= 0 ? byte >> m_aiLoss[c] : byte << -m_aiLoss[c];
            value |= (bits << m_auiShift[c]) & m_auiMask[c];
        }
        return value;
    }

    std::uint32_t m_auiMask[4];
    std::uint32_t m_auiShift[4];
    std::int32_t m_aiLoss[4];
};
