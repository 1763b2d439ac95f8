/*
 * Turns a DDS file into pixel data in three stages under one lock. The header is parsed into
 * member fields, the size of all levels is checked against what is left in the file, and then the
 * levels are read in order, largest first. Two layouts steer the work: the one stored in the file
 * and the one produced. Where they match, the bytes are read straight into the image; otherwise
 * each pixel is converted.
 */
#include "engine/main/NiDdsFileReader.h"

#include <cstring>
#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

namespace
{
// The 4-byte magic plus the 124-byte header that follows it.
constexpr std::uint32_t kDdsHeaderSize = 128;
constexpr std::uint32_t kDdsMagic = 0x20534444; // "DDS "
constexpr std::uint32_t kRequiredFlags = 0x1007;
constexpr std::uint32_t kDepthFlag = 0x800000;
constexpr std::uint32_t kAlphaPixels = 0x1;
constexpr std::uint32_t kFourCC = 0x4;
constexpr std::uint32_t kRgb = 0x40;
constexpr std::uint32_t kCapsComplex = 0x8;
constexpr std::uint32_t kCapsMipmap = 0x400000;
constexpr std::uint32_t kCapsTexture = 0x1000;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;

// The first character lands in the lowest byte, matching a little-endian read: 'D','X','T','1'
// gives 0x31545844. The casts to unsigned bytes keep a negative char from spreading into the
// higher bits.
constexpr std::uint32_t FourCC(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
           std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

// A channel widened to 8 bits by repeating its bits.
std::uint8_t Replicate(std::uint32_t value, std::uint32_t bits)
{
    if (bits == 0)
        return 0;
    // Wide channels keep their top 8 bits: 1023 in 10 bits becomes 255.
    if (bits >= 8)
        return static_cast<std::uint8_t>(value >> (bits - 8));
    // Repeating the bits maps full scale to full scale, which a plain shift would not. For 5 bits,
    // 31 becomes 1023 after two rounds and 1023 >> 2 is 255; 16 becomes 528 and then 132.
    std::uint32_t wide = 0;
    std::uint32_t filled = 0;
    while (filled < 8)
    {
        wide = (wide << bits) | value;
        filled += bits;
    }
    return static_cast<std::uint8_t>(wide >> (filled - 8));
}
} // namespace

bool NiDdsFileReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".dds", nullptr};
    return MatchesExtension(extension, kExtensions);
}

// Leaves the file at the first level's data. On failure some members may already have changed, so
// they count only after a true result.
bool NiDdsFileReader::ParseHeader(NiBinaryStream& file)
{
    std::uint8_t h[kDdsHeaderSize];
    if (!ReadAll(file, h, kDdsHeaderSize))
        return false;
    const std::uint32_t flags = LittleU32(h + 8);
    if (LittleU32(h) != kDdsMagic || LittleU32(h + 4) != 124 || (flags & kRequiredFlags) != kRequiredFlags)
        return false;
    m_uiHeight = LittleU32(h + 12);
    m_uiWidth = LittleU32(h + 16);
    const std::uint32_t depth = LittleU32(h + 24);
    const std::uint32_t mipCount = LittleU32(h + 28);
    const std::uint32_t formatFlags = LittleU32(h + 80);
    const std::uint32_t caps1 = LittleU32(h + 108);
    const std::uint32_t caps2 = LittleU32(h + 112);
    if ((flags & kDepthFlag) && depth)
        return false;
    if (!m_uiWidth || !m_uiHeight)
        return false;

    if (formatFlags & kFourCC)
    {
        switch (LittleU32(h + 84))
        {
        case FourCC('D', 'X', 'T', '1'):
            m_kHeaderLayout = NiPixelLayout::Dxt1;
            break;
        case FourCC('D', 'X', 'T', '3'):
            m_kHeaderLayout = NiPixelLayout::Dxt3;
            break;
        case FourCC('D', 'X', 'T', '5'):
            m_kHeaderLayout = NiPixelLayout::Dxt5;
            break;
        default:
            return false;
        }
        m_kLayout = m_kHeaderLayout;
    }
    else
    {
        if (!(formatFlags & kRgb))
            return false;
        const std::uint32_t bits = LittleU32(h + 88);
        if (bits != 16 && bits != 24 && bits != 32)
            return false;
        const std::uint32_t alphaMask = (formatFlags & kAlphaPixels) ? LittleU32(h + 104) : 0;
        m_kHeaderLayout = NiPixelLayout(LittleU32(h + 92), LittleU32(h + 96), LittleU32(h + 100), alphaMask, bits);
        // 32-bit files always produce four channels, 16-bit ones only with an alpha mask, 24-bit
        // ones never: 5-6-5 gives Rgb888, 1-5-5-5 gives Rgba8888.
        const bool alpha = bits == 32 || (bits == 16 && alphaMask);
        m_kLayout = alpha ? NiPixelLayout::Rgba8888 : NiPixelLayout::Rgb888;
    }

    if (!(caps1 & (kCapsComplex | kCapsMipmap | kCapsTexture)) || (caps2 & (kCaps2CubeMap | kCaps2Volume)))
        return false;
    m_bMipmapped = (caps1 & kCapsComplex) && (caps1 & kCapsMipmap) && mipCount != 1;
    // A stored count of 0 is passed on and makes ReadFile work out the chain length from the image
    // size.
    m_uiLevels = m_bMipmapped ? mipCount : 1;
    return true;
}

// Does not seek, so levels must be read in file order from 0.
bool NiDdsFileReader::ReadLevel(NiBinaryStream& file, NiPixelData& data, std::uint32_t level) const
{
    std::uint8_t* out = data.GetPixels(level);
    if (m_kLayout == m_kHeaderLayout)
        return ReadAll(file, out, data.GetLevelSize(level));

    const std::uint64_t pixels = std::uint64_t{data.GetWidth(level)} * data.GetHeight(level);
    const std::uint32_t inBytes = m_kHeaderLayout.GetBytesPerPixel();
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[pixels * inBytes]);
    if (!ReadAll(file, raw.get(), pixels * inBytes))
        return false;
    const std::uint8_t* in = raw.get();
    if (inBytes == 3)
    {
        // Red in the high mask byte means the file stores blue first, so the outer two bytes
        // change places.
        const bool swap = m_kHeaderLayout.GetMask(0) == 0xFF0000u;
        for (std::uint64_t i = 0; i < pixels; ++i, in += 3, out += 3)
        {
            out[0] = in[swap ? 2 : 0];
            out[1] = in[1];
            out[2] = in[swap ? 0 : 2];
        }
        return true;
    }
    const std::uint32_t outBytes = data.GetBytesPerPixel();
    const bool hasAlpha = m_kHeaderLayout.GetMask(3) != 0;
    for (std::uint64_t i = 0; i < pixels; ++i, in += inBytes, out += outBytes)
    {
        const std::uint32_t value = inBytes == 2 ? LittleU16(in) : LittleU32(in);
        for (unsigned c = 0; c < outBytes; ++c)
        {
            out[c] = Replicate((value & m_kHeaderLayout.GetMask(c)) >> m_kHeaderLayout.GetShift(c),
                               m_kHeaderLayout.GetChannelBits(c));
        }
        // A channel without bits comes out as 0, which would make the image fully transparent.
        if (outBytes == 4 && !hasAlpha)
            out[3] = 255;
    }
    return true;
}

NiPixelData* NiDdsFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    // The parsed header lives in members, so the lock must last until the image is delivered.
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return nullptr;
    // The file must hold every level before anything is allocated.
    const std::uint32_t levels = m_uiLevels ? m_uiLevels : NiPixelData::ComputeLevelCount(m_uiWidth, m_uiHeight);
    if (levels > NiPixelData::kMaxLevels)
        return nullptr;
    std::uint64_t fileBytes = 0;
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        // Each side halves down to a minimum of 1: 8x2, 4x1, 2x1, 1x1.
        const std::uint32_t width = m_uiWidth >> level ? m_uiWidth >> level : 1;
        const std::uint32_t height = m_uiHeight >> level ? m_uiHeight >> level : 1;
        fileBytes += NiPixelData::ComputeLevelSize(m_kHeaderLayout, width, height);
    }
    if (fileBytes > file.GetRemaining())
        return nullptr;
    NiPixelData* made = MakeImage(m_uiWidth, m_uiHeight, m_kLayout, levels);
    if (!made)
        return nullptr;
    bool read = true;
    for (std::uint32_t level = 0; read && level < made->GetLevelCount(); ++level)
        read = ReadLevel(file, *made, level);
    if (!read)
    {
        // A truncated read gives no partial image.
        delete made;
        return nullptr;
    }
    return Deliver(made, reuse, true);
}
