/*
 * Decodes an SGI image in three stages: ParseHeader fills the members that describe the file, one
 * of two plane readers unpacks the channels, and ReadFile weaves them into pixels. Both plane
 * readers produce the same layout, one byte a value with whole channels one after another, so the
 * last stage need not know how the file was stored. Each stage reads on from where the one before
 * left the file.
 */
#include "engine/main/NiSgiFileReader.h"

#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

namespace
{
constexpr std::uint32_t kSgiHeaderSize = 512;
constexpr std::uint16_t kSgiMagic = 474;
} // namespace

bool NiSgiFileReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".sgi", ".rgb", ".rgba", ".int", ".inta", nullptr};
    return MatchesExtension(extension, kExtensions);
}

bool NiSgiFileReader::ParseHeader(NiBinaryStream& file)
{
    std::uint8_t header[kSgiHeaderSize];
    if (!ReadAll(file, header, kSgiHeaderSize))
        return false;
    // The members are set before they are checked, so after a false return they hold the refused
    // values.
    m_ucStorage = header[2];
    m_ucBytesPerChannel = header[3];
    m_uiWidth = BigU16(header + 6);
    m_uiHeight = BigU16(header + 8);
    m_usChannels = BigU16(header + 10);
    if (BigU16(header) != kSgiMagic || m_ucStorage > 1 || (m_ucBytesPerChannel != 1 && m_ucBytesPerChannel != 2))
        return false;
    if (!m_uiWidth || !m_uiHeight || !m_usChannels || m_usChannels > 4)
        return false;
    // With an even channel count the last channel is alpha.
    m_kHeaderLayout = (m_usChannels == 2 || m_usChannels == 4) ? NiPixelLayout::Rgba8888 : NiPixelLayout::Rgb888;
    m_bMipmapped = false;
    return true;
}

bool NiSgiFileReader::ReadPlanes(NiBinaryStream& file, std::uint8_t* planes)
{
    // Needs 64 bits: 65535 by 65535 with four channels is 17179344900 values.
    const std::uint64_t values = std::uint64_t{m_uiWidth} * m_uiHeight * m_usChannels;
    const std::uint64_t bytes = values * m_ucBytesPerChannel;
    if (bytes > file.GetRemaining())
        return false;
    if (m_ucBytesPerChannel == 1)
        return ReadAll(file, planes, bytes);
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[bytes]);
    if (!ReadAll(file, raw.get(), bytes))
        return false;
    // Values are big-endian, so the high byte comes first: 0x12 0x34 becomes 0x12.
    for (std::uint64_t i = 0; i < values; ++i)
        planes[i] = raw[i * 2];
    return true;
}

bool NiSgiFileReader::ReadRunLengthPlanes(NiBinaryStream& file, std::uint8_t* planes)
{
    // Each channel has its own set of rows, at most 65535 * 4 = 262140, which fits 32 bits.
    const std::uint32_t rows = std::uint32_t{m_uiHeight} * m_usChannels;
    // Two tables of 4-byte entries, all the offsets and then all the lengths. An image 64 rows
    // high with three channels has 192 rows and 1536 table bytes, so its data starts at 512 + 1536
    // = 2048.
    const std::uint64_t tableBytes = std::uint64_t{rows} * 8;
    if (tableBytes > file.GetRemaining())
        return false;
    std::unique_ptr<std::uint8_t[]> tables(new std::uint8_t[tableBytes]);
    if (!ReadAll(file, tables.get(), tableBytes))
        return false;
    // The lengths added up give the number of bytes to read; 64 bits keep the sum from wrapping.
    std::uint64_t dataBytes = 0;
    for (std::uint32_t i = 0; i < rows; ++i)
        dataBytes += BigU32(tables.get() + (rows + i) * 4);
    if (dataBytes > file.GetRemaining())
        return false;
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[dataBytes + 1]);
    if (!ReadAll(file, data.get(), dataBytes))
        return false;

    // Row offsets count from the start of the file; the data read starts after the tables.
    const std::uint64_t base = kSgiHeaderSize + tableBytes;
    const std::uint32_t step = m_ucBytesPerChannel;
    for (std::uint32_t row = 0; row < rows; ++row)
    {
        const std::uint64_t start = BigU32(tables.get() + row * 4);
        const std::uint64_t length = BigU32(tables.get() + (rows + row) * 4);
        // Testing start against base first keeps the unsigned subtraction after it from wrapping.
        if (start < base || start - base + length > dataBytes)
            return false;
        const std::uint8_t* in = data.get() + (start - base);
        const std::uint8_t* end = in + length;
        // Rows are numbered through all the channels, which matches the plane layout: with height
        // 64, row 70 is row 6 of the second channel.
        std::uint8_t* out = planes + std::uint64_t{row} * m_uiWidth;
        std::uint32_t x = 0;
        while (end - in >= step)
        {
            // Counts and values take a channel's bytes; a count sits in the low byte,
            // a value in the high one.
            const std::uint8_t count = in[step - 1];
            in += step;
            // The low seven bits are the count and the top bit picks the kind: 0x83 is followed by
            // three separate values, 0x05 by one value to be repeated five times.
            const std::uint32_t n = count & 0x7F;
            // A zero count ends the row. Pixels not reached keep the zero that ReadFile cleared
            // the planes to.
            if (!n)
                break;
            if (count & 0x80)
            {
                // Compared in bytes, so a run of two-byte values needs twice its count.
                if (end - in < std::int64_t{n} * step)
                    return false;
                // Runs through all n values even when the row is full, so that in still ends up at
                // the next count.
                for (std::uint32_t i = 0; i < n; ++i, in += step)
                    if (x < m_uiWidth)
                        out[x++] = in[0];
            }
            else
            {
                if (end - in < step)
                    return false;
                for (std::uint32_t i = 0; i < n && x < m_uiWidth; ++i)
                    out[x++] = in[0];
                in += step;
            }
        }
    }
    return true;
}

NiPixelData* NiSgiFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    // The header lives in members, so two reads at once through this reader would overwrite each
    // other's sizes.
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return nullptr;
    const std::uint64_t planeSize = std::uint64_t{m_uiWidth} * m_uiHeight;
    // Plain files must hold every value, run-length files their tables, before the
    // planes are allocated.
    const std::uint64_t needed =
        m_ucStorage ? std::uint64_t{m_uiHeight} * m_usChannels * 8 : planeSize * m_usChannels * m_ucBytesPerChannel;
    if (needed > file.GetRemaining())
        return nullptr;
    std::unique_ptr<std::uint8_t[]> planes(new std::uint8_t[planeSize * m_usChannels]());
    if (!(m_ucStorage ? ReadRunLengthPlanes(file, planes.get()) : ReadPlanes(file, planes.get())))
        return nullptr;

    // Made only after decoding has succeeded, so the failures above have no image to release; the
    // planes free themselves.
    NiPixelData* made = MakeImage(m_uiWidth, m_uiHeight, m_kHeaderLayout, 1);
    if (!made)
        return nullptr;
    const std::uint32_t outBytes = made->GetBytesPerPixel();
    std::uint8_t* out = made->GetPixels(0);
    const std::uint8_t* plane[4] = {};
    for (std::uint32_t c = 0; c < m_usChannels; ++c)
        plane[c] = planes.get() + c * planeSize;
    for (std::uint32_t row = 0; row < m_uiHeight; ++row)
    {
        // The file starts with the bottom row and the output with the top one: at height 4, output
        // row 0 comes from file row 3.
        const std::uint64_t fileRow = std::uint64_t{m_uiHeight} - 1 - row;
        for (std::uint32_t x = 0; x < m_uiWidth; ++x, out += outBytes)
        {
            const std::uint64_t in = fileRow * m_uiWidth + x;
            // The fourth byte is written only for two or four channels; an Rgb888 pixel has three,
            // and a fourth would land in the next pixel.
            if (m_usChannels <= 2)
            {
                out[0] = out[1] = out[2] = plane[0][in];
                if (m_usChannels == 2)
                    out[3] = plane[1][in];
            }
            else
            {
                out[0] = plane[0][in];
                out[1] = plane[1][in];
                out[2] = plane[2][in];
                if (m_usChannels == 4)
                    out[3] = plane[3][in];
            }
        }
    }
    return Deliver(made, reuse, false);
}
