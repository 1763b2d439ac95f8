/*
 * Defines the predefined layouts and moves a layout to and from a stream. LoadBinary turns the
 * older forms of the shift and flag words into the one held in memory, and SaveBinary writes just
 * that form.
 */
#include "engine/main/NiPixelLayout.h"

#include "engine/main/NiSceneStream.h"

constinit const NiPixelLayout NiPixelLayout::Rgb888(NiPixelLayout::Kind::Rgb, 24);
constinit const NiPixelLayout NiPixelLayout::Rgba8888(NiPixelLayout::Kind::Rgba, 32);
// Red has the low five bits here and the high five in Bgra5551; the alpha mask makes both of kind
// Rgba.
constinit const NiPixelLayout NiPixelLayout::Rgba5551(0x1Fu, 0x3E0u, 0x7C00u, 0x8000u, 16);
constinit const NiPixelLayout NiPixelLayout::Bgra5551(0x7C00u, 0x3E0u, 0x1Fu, 0x8000u, 16);
constinit const NiPixelLayout NiPixelLayout::Pal4(NiPixelLayout::MakePalettized(false, 4));
constinit const NiPixelLayout NiPixelLayout::PalAlpha4(NiPixelLayout::MakePalettized(true, 4));
constinit const NiPixelLayout NiPixelLayout::Pal8(NiPixelLayout::MakePalettized(false, 8));
constinit const NiPixelLayout NiPixelLayout::PalAlpha8(NiPixelLayout::MakePalettized(true, 8));
constinit const NiPixelLayout NiPixelLayout::Bump88(NiPixelLayout::Kind::Bump, 16);
constinit const NiPixelLayout NiPixelLayout::BumpLuma888(NiPixelLayout::Kind::BumpLuminance, 32);
constinit const NiPixelLayout NiPixelLayout::Dxt1(NiPixelLayout::Kind::Dxt1, 0);
constinit const NiPixelLayout NiPixelLayout::Dxt3(NiPixelLayout::Kind::Dxt3, 0);
constinit const NiPixelLayout NiPixelLayout::Dxt5(NiPixelLayout::Kind::Dxt5, 0);

namespace
{
// 10.0.1.0 keeps the extra flag in the kind word; 10.0.1.11 gives it a word of its own.
constexpr std::uint32_t kFlagInKindVersion = 0x0A000100u;
constexpr std::uint32_t kFlagWordVersion = 0x0A00010Bu;
constexpr std::uint32_t kKindFlagBit = 0x10000u;
// Older files pack the shifts into four 5-bit fields.
constexpr std::uint32_t kByteShiftsVersion = 0x0A010067u;
} // namespace

void NiPixelLayout::LoadBinary(NiSceneStream& stream)
{
    const std::uint32_t version = stream.GetVersion();
    std::uint32_t kind = 0;
    stream.ReadU32(kind);
    for (std::uint32_t& mask : m_auiChannelMask)
        stream.ReadU32(mask);
    stream.ReadU32(m_uiBitsPerPixel);
    stream.ReadU32(m_uiDescriptor);
    std::uint32_t shifts = 0;
    stream.ReadU32(shifts);
    if (version < kByteShiftsVersion)
    {
        // Spreads each 5-bit field into a byte of its own: shifts 0, 5, 10 and 15, packed as
        // 0x7A8A0, become 0x0F0A0500.
        std::uint32_t bytes = 0;
        for (unsigned c = 0; c < 4; ++c)
            bytes |= ((shifts >> (5 * c)) & 0x1F) << (8 * c);
        shifts = bytes;
    }
    m_uiChannelShifts = shifts;
    // Cleared first, because versions that match neither branch below carry no flag.
    m_uiExtraFlag = 0;
    if (version >= kFlagWordVersion)
    {
        stream.ReadU32(m_uiExtraFlag);
    }
    else if (version == kFlagInKindVersion)
    {
        m_uiExtraFlag = (kind & kKindFlagBit) ? 1 : 0;
        // The flag bit must go before the cast, or the kind would match no enumerator: 0x10001
        // gives flag 1 and kind 1.
        kind &= ~kKindFlagBit;
    }
    m_eKind = static_cast<Kind>(kind);
}

void NiPixelLayout::SaveBinary(NiSceneStream& stream) const
{
    // This is the form LoadBinary expects from kByteShiftsVersion on, the later of the two
    // changes: shifts in bytes and the flag as a last word.
    stream.WriteU32(static_cast<std::uint32_t>(m_eKind));
    for (std::uint32_t mask : m_auiChannelMask)
        stream.WriteU32(mask);
    stream.WriteU32(m_uiBitsPerPixel);
    stream.WriteU32(m_uiDescriptor);
    stream.WriteU32(m_uiChannelShifts);
    stream.WriteU32(m_uiExtraFlag);
}
