#pragma once
// The pixel format of an image: its kind, the mask of each of its four channels, its
// bits per pixel and a packed description. Two layouts are the same format exactly when
// their descriptors and channel shifts agree.
//
// Descriptor bits: 0-4 the kind, 5-7 the size class (1 = 8 bits, 2 = 16, 3 = 24, 4 = 32,
// 5 = 4, 6 = 64, 7 = 128, 0 = none), then six bits per channel with its bit count.
// Channel shifts: the lowest set bit of each mask, one byte per channel.
//
// The constructors are constexpr so that the predefined layouts exist before any code
// that copies them runs.
#include <cstdint>

class NiSceneStream;

class NiPixelLayout
{
public:
    enum class Kind : std::uint32_t
    {
        Rgb = 0,
        Rgba = 1,
        Palettized = 2,
        PalettizedAlpha = 3,
        Dxt1 = 4,
        Dxt3 = 5,
        Dxt5 = 6,
        RgbPlanar24 = 7,
        Bump = 8,
        BumpLuminance = 9,
        DeviceSpecific = 10,
    };

    // Pal8.
    constexpr NiPixelLayout() { *this = MakePalettized(false, 8); }
    // The standard layout of a kind; bits only matter for the device-specific kind.
    // Kinds above 10 leave the default layout.
    constexpr NiPixelLayout(Kind kind, std::uint32_t bits)
    {
        switch (kind)
        {
        case Kind::Rgb:
            *this = NiPixelLayout(0xFFu, 0xFF00u, 0xFF0000u, 0u, 24);
            break;
        case Kind::Rgba:
            *this = NiPixelLayout(0xFFu, 0xFF00u, 0xFF0000u, 0xFF000000u, 32);
            break;
        case Kind::Palettized:
        case Kind::PalettizedAlpha:
            *this = MakePalettized(kind == Kind::PalettizedAlpha, 8);
            break;
        case Kind::Bump:
            *this = MakeBump(0xFFu, 0xFF00u, 0u, 16);
            break;
        case Kind::BumpLuminance:
            *this = MakeBump(0xFFu, 0xFF00u, 0xFF0000u, 32);
            break;
        case Kind::Dxt1:
        case Kind::Dxt3:
        case Kind::Dxt5:
            SetPlain(kind, 0, 0);
            break;
        case Kind::RgbPlanar24:
            SetPlain(kind, 24, 3);
            break;
        case Kind::DeviceSpecific:
            SetPlain(kind, bits, SizeClass(bits));
            break;
        default:
            *this = MakePalettized(false, 8);
            break;
        }
    }
    // Colour masks: kind Rgba when the alpha mask is set, else Rgb.
    constexpr NiPixelLayout(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha,
                            std::uint32_t bits)
    {
        SetMasks(alpha ? Kind::Rgba : Kind::Rgb, red, green, blue, alpha, bits, SizeClass(bits));
    }
    // Bump masks du, dv and luminance (channel 3); kind BumpLuminance when the
    // luminance mask is set. Only 4, 16, 24 and 32 bits get a size class.
    static constexpr NiPixelLayout MakeBump(std::uint32_t du, std::uint32_t dv, std::uint32_t luminance,
                                            std::uint32_t bits)
    {
        NiPixelLayout layout;
        const std::uint32_t sizeClass = (bits == 4) ? 5 : (bits == 16) ? 2 : (bits == 24) ? 3 : (bits == 32) ? 4 : 0;
        layout.SetMasks(luminance ? Kind::BumpLuminance : Kind::Bump, du, dv, 0, luminance, bits, sizeClass);
        return layout;
    }
    // 4 bits when 4 are asked, else 8.
    static constexpr NiPixelLayout MakePalettized(bool alpha, std::uint32_t bits)
    {
        NiPixelLayout layout(Kind::Dxt1, 0);
        const bool four = bits == 4;
        layout.SetPlain(alpha ? Kind::PalettizedAlpha : Kind::Palettized, four ? 4 : 8, four ? 5 : 1);
        return layout;
    }

    constexpr bool operator==(const NiPixelLayout& other) const
    {
        return m_uiDescriptor == other.m_uiDescriptor && m_uiChannelShifts == other.m_uiChannelShifts;
    }
    constexpr bool operator!=(const NiPixelLayout& other) const { return !(*this == other); }

    Kind GetKind() const { return m_eKind; }
    bool IsCompressed() const { return m_eKind == Kind::Dxt1 || m_eKind == Kind::Dxt3 || m_eKind == Kind::Dxt5; }
    bool IsPalettized() const { return m_eKind == Kind::Palettized || m_eKind == Kind::PalettizedAlpha; }
    std::uint32_t GetBitsPerPixel() const { return m_uiBitsPerPixel & 0xFF; }
    std::uint32_t GetBytesPerPixel() const { return GetBitsPerPixel() / 8; }
    std::uint32_t GetMask(unsigned channel) const { return m_auiChannelMask[channel]; }
    std::uint32_t GetShift(unsigned channel) const { return (m_uiChannelShifts >> (8 * channel)) & 0xFF; }
    std::uint32_t GetChannelBits(unsigned channel) const { return (m_uiDescriptor >> (8 + 6 * channel)) & 0x3F; }
    std::uint32_t GetSizeClass() const { return (m_uiDescriptor >> 5) & 7; }

    // The block of the NIF form (the shift word of old files converted).
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;

    static const NiPixelLayout Rgb888;
    static const NiPixelLayout Rgba8888;
    static const NiPixelLayout Rgba5551;
    static const NiPixelLayout Bgra5551;
    static const NiPixelLayout Pal4;
    static const NiPixelLayout PalAlpha4;
    static const NiPixelLayout Pal8;
    static const NiPixelLayout PalAlpha8;
    static const NiPixelLayout Bump88;
    static const NiPixelLayout BumpLuma888;
    static const NiPixelLayout Dxt1;
    static const NiPixelLayout Dxt3;
    static const NiPixelLayout Dxt5;

    Kind m_eKind = Kind::Palettized;
    std::uint32_t m_uiExtraFlag = 0;
    std::uint32_t m_auiChannelMask[4] = {0, 0, 0, 0};
    std::uint32_t m_uiBitsPerPixel = 0;
    std::uint32_t m_uiDescriptor = 0;
    std::uint32_t m_uiChannelShifts = 0;

private:
    static constexpr std::uint32_t SizeClass(std::uint32_t bits)
    {
        switch (bits)
        {
        case 4: return 5;
        case 8: return 1;
        case 16: return 2;
        case 24: return 3;
        case 32: return 4;
        case 64: return 6;
        case 128: return 7;
        default: return 0;
        }
    }
    static constexpr std::uint32_t LowestBit(std::uint32_t mask)
    {
        if (!mask)
            return 0;
        std::uint32_t shift = 0;
        while (!(mask & (1u << shift)))
            ++shift;
        return shift;
    }
    // The run of set bits from the lowest set bit.
    static constexpr std::uint32_t RunLength(std::uint32_t mask)
    {
        std::uint32_t bits = 0;
        for (std::uint32_t shift = LowestBit(mask); shift < 32 && (mask & (1u << shift)); ++shift)
            ++bits;
        return bits;
    }
    constexpr void SetPlain(Kind kind, std::uint32_t bits, std::uint32_t sizeClass)
    {
        m_eKind = kind;
        m_uiExtraFlag = 0;
        m_auiChannelMask[0] = m_auiChannelMask[1] = m_auiChannelMask[2] = m_auiChannelMask[3] = 0;
        m_uiBitsPerPixel = bits;
        m_uiDescriptor = static_cast<std::uint32_t>(kind) | (sizeClass << 5);
        m_uiChannelShifts = 0;
    }
    constexpr void SetMasks(Kind kind, std::uint32_t m0, std::uint32_t m1, std::uint32_t m2, std::uint32_t m3,
                            std::uint32_t bits, std::uint32_t sizeClass)
    {
        SetPlain(kind, bits, sizeClass);
        const std::uint32_t masks[4] = {m0, m1, m2, m3};
        for (unsigned c = 0; c < 4; ++c)
        {
            m_auiChannelMask[c] = masks[c];
            m_uiDescriptor |= RunLength(masks[c]) << (8 + 6 * c);
            m_uiChannelShifts |= LowestBit(masks[c]) << (8 * c);
        }
    }
};
