/*
 * Turns a Windows bitmap into pixel data in top-down, red-first order. ParseHeader checks the
 * headers and leaves size, depth, layout and row direction in members; ReadFile then passes the
 * colour table and any gap before the pixels, reads the rows in one block and converts them one by
 * one. The stream is worked through front to back, so each step depends on how many bytes the
 * steps before it consumed.
 */
#include "engine/main/NiBmpFileReader.h"

#include <cstring>
#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

namespace
{
constexpr std::uint32_t kBmpFileHeaderSize = 14;
constexpr std::uint32_t kInfoSize = 40;
constexpr std::uint16_t kBmpMagic = 0x4D42; // "BM"
constexpr std::uint32_t kPaletteSize = 256;
} // namespace

bool NiBmpFileReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".bmp", nullptr};
    return MatchesExtension(extension, kExtensions);
}

bool NiBmpFileReader::ParseHeader(NiBinaryStream& file)
{
    std::uint8_t h[kBmpFileHeaderSize + kInfoSize];
    if (!ReadAll(file, h, sizeof(h)))
        return false;
    // The first 14 bytes are the file header, so a field at offset n of the information header is
    // at h + 14 + n: the width, at 4, is h + 18.
    m_uiPixelOffset = LittleU32(h + 10);
    m_uiInfoSize = LittleU32(h + 14);
    const auto width = static_cast<std::int32_t>(LittleU32(h + 18));
    const auto height = static_cast<std::int32_t>(LittleU32(h + 22));
    m_usBits = LittleU16(h + 28);
    const std::uint32_t compression = LittleU32(h + 30);
    m_uiColours = LittleU32(h + 46);
    if (LittleU16(h) != kBmpMagic || m_uiInfoSize == 4 || compression == 1 || compression == 2)
        return false;
    if (width <= 0 || height == 0)
        return false;
    m_uiWidth = static_cast<std::uint32_t>(width);
    m_bTopDown = height < 0;
    // Negated as unsigned, so the lowest int32 gives 2147483648 instead of overflowing.
    m_uiHeight = m_bTopDown ? 0u - static_cast<std::uint32_t>(height) : static_cast<std::uint32_t>(height);
    switch (m_usBits)
    {
    case 4:
    case 8:
        m_kHeaderLayout = NiPixelLayout::Pal8;
        // A count of 0 stands for the full table: 16 entries at 4 bits, 256 at 8.
        if (!m_uiColours)
            m_uiColours = 1u << m_usBits;
        break;
    case 24:
        m_kHeaderLayout = NiPixelLayout::Rgb888;
        break;
    case 32:
        m_kHeaderLayout = NiPixelLayout::Rgba8888;
        break;
    default:
        return false;
    }
    // The header claims mip-maps it does not hold.
    m_bMipmapped = true;
    // Larger information headers (later versions) keep their colour table after them.
    return m_uiInfoSize <= kInfoSize || Skip(file, m_uiInfoSize - kInfoSize);
}

NiPixelData* NiBmpFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    // ParseHeader's results live in members, so the lock covers the whole read.
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return nullptr;

    NiRefPtr<NiPalette> palette;
    std::uint64_t tableBytes = std::uint64_t{m_uiColours} * 4;
    if (m_kHeaderLayout.IsPalettized())
    {
        const std::uint32_t used = m_uiColours < kPaletteSize ? m_uiColours : kPaletteSize;
        std::uint8_t table[kPaletteSize * 4];
        if (!ReadAll(file, table, used * 4))
            return nullptr;
        palette = new NiPalette(false, kPaletteSize, nullptr);
        NiPalette::Entry* entries = palette->GetEntries();
        for (std::uint32_t i = 0; i < used; ++i)
            entries[i] = {table[i * 4 + 2], table[i * 4 + 1], table[i * 4], 255};
        // Entries beyond 256 are skipped below: with 300 colours, 1024 of the 1200 bytes are read
        // and 176 remain.
        tableBytes -= used * 4;
    }
    if (!Skip(file, tableBytes))
        return nullptr;
    const std::uint64_t headerEnd = kBmpFileHeaderSize + (m_uiInfoSize > kInfoSize ? m_uiInfoSize : kInfoSize);
    const std::uint64_t dataStart = headerEnd + std::uint64_t{m_uiColours} * 4;
    if (m_uiPixelOffset > dataStart && !Skip(file, m_uiPixelOffset - dataStart))
        return nullptr;

    // Rows are padded to 4 bytes: 5 pixels at 24 bits take 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes.
    const std::uint64_t stride = ((std::uint64_t{m_uiWidth} * m_usBits + 31) / 32) * 4;
    // Checked before the allocation, so a header claiming a huge image fails without reserving
    // memory for it.
    if (stride * m_uiHeight > file.GetRemaining())
        return nullptr;
    std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[stride * m_uiHeight]);
    if (!ReadAll(file, rows.get(), stride * m_uiHeight))
        return nullptr;
    NiPixelData* made = MakeImage(m_uiWidth, m_uiHeight, m_kHeaderLayout, 1);
    if (!made)
        return nullptr;
    const std::uint32_t outBytes = made->GetBytesPerPixel();
    for (std::uint32_t row = 0; row < m_uiHeight; ++row)
    {
        // For a bottom-up file of 3 rows, output row 0 comes from stored row 2.
        const std::uint8_t* in = rows.get() + (m_bTopDown ? row : m_uiHeight - 1 - row) * stride;
        std::uint8_t* out = made->GetPixels(0) + std::uint64_t{row} * m_uiWidth * outBytes;
        switch (m_usBits)
        {
        case 4:
            // The high four bits are the left pixel: 0x5A gives 5, then 10.
            for (std::uint32_t x = 0; x < m_uiWidth; ++x)
                out[x] = (in[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF;
            break;
        case 8:
            std::memcpy(out, in, m_uiWidth);
            break;
        default:
            for (std::uint32_t x = 0; x < m_uiWidth; ++x, in += m_usBits / 8, out += outBytes)
            {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                if (outBytes == 4)
                    out[3] = in[3];
            }
            break;
        }
    }
    made->SetPalette(palette);
    return Deliver(made, reuse, false);
}
