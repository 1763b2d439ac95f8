/*
 * Decodes Targa images into pixel data in one pass over the file: header, colour map, then pixels.
 * ReadFile drives the steps under the reader's lock, since ParseHeader leaves its findings in
 * members that the later steps rely on. The pixel stream is first unpacked to a plain buffer, then
 * WritePixels turns it into the chosen layout with the top row first. Malformed input ends in a
 * null result.
 */
#include "engine/main/NiTargaFileReader.h"

#include <cstring>
#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelRepack.h"

namespace
{
constexpr std::uint32_t kTgaHeaderSize = 18;
constexpr std::uint32_t kMaxMapEnd = 16382;
// A run packet of n + 1 bytes gives at most 128 units.
constexpr std::uint64_t kMaxRunUnits = 128;

// 1-5-5-5 widened by shifting.
void Widen555(std::uint16_t value, std::uint8_t* rgb)
{
    // Five bits move to the top of the byte, so 31 becomes 248 rather than 255. The value 0x7C00
    // gives 248, 0, 0, and the top bit is ignored.
    rgb[0] = static_cast<std::uint8_t>(((value >> 10) & 0x1F) << 3);
    rgb[1] = static_cast<std::uint8_t>(((value >> 5) & 0x1F) << 3);
    rgb[2] = static_cast<std::uint8_t>((value & 0x1F) << 3);
}
} // namespace

bool NiTargaFileReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".tga", ".targa", nullptr};
    return MatchesExtension(extension, kExtensions);
}

bool NiTargaFileReader::ParseHeader(NiBinaryStream& file)
{
    std::uint8_t header[kTgaHeaderSize];
    if (!ReadAll(file, header, kTgaHeaderSize))
        return false;
    const std::uint8_t idLength = header[0];
    m_ucMapType = header[1];
    m_ucImageType = header[2];
    m_usMapFirst = LittleU16(header + 3);
    m_usMapLength = LittleU16(header + 5);
    m_ucMapBits = header[7];
    m_uiWidth = LittleU16(header + 12);
    m_uiHeight = LittleU16(header + 14);
    m_ucPixelBits = header[16];
    m_ucDescriptor = header[17];
    // The identification field lies between the header and the colour map and has to be passed
    // over.
    if (!Skip(file, idLength))
        return false;

    switch (m_ucImageType)
    {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
        break;
    default:
        return false;
    }
    // Types 1, 2 and 3 are colour-mapped, true-colour and grey; 9, 10 and 11 are the same with
    // run-length packing.
    m_bColourMapped = m_ucImageType == 1 || m_ucImageType == 9;
    m_bRunLength = m_ucImageType >= 9;
    if (!m_uiWidth || !m_uiHeight)
        return false;
    // Checked even for images that do not use the map, because its size is needed to reach the
    // pixels.
    if (m_ucMapType)
    {
        if (m_usMapFirst + m_usMapLength > kMaxMapEnd)
            return false;
        switch (m_ucMapBits)
        {
        case 8:
        case 15:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
        }
    }
    if (m_bColourMapped)
    {
        // Indices of 16 bits would not fit the one-byte palettized layout.
        if (!m_ucMapType || !m_usMapLength || (m_ucPixelBits != 4 && m_ucPixelBits != 8))
            return false;
        const bool alpha = m_ucMapBits == 32;
        // The layout follows the map length, not the file's index width: 16 entries give four-bit
        // pixels, any other length gives eight-bit ones. WritePixels converts between the two
        // widths.
        m_kHeaderLayout = NiPixelLayout::MakePalettized(alpha, m_usMapLength == 16 ? 4 : 8);
    }
    else
    {
        if (m_ucPixelBits != 8 && m_ucPixelBits != 15 && m_ucPixelBits != 16 && m_ucPixelBits != 24 &&
            m_ucPixelBits != 32)
            return false;
        // Only 32-bit files keep an alpha channel; grey, 15-bit and 16-bit ones are widened to
        // three bytes.
        m_kHeaderLayout = m_ucPixelBits == 32 ? NiPixelLayout::Rgba8888 : NiPixelLayout::Rgb888;
    }
    m_bMipmapped = false;
    return true;
}

bool NiTargaFileReader::ReadColourMap(NiBinaryStream& file, NiPalette*& palette)
{
    palette = nullptr;
    if (!m_ucMapType)
        return true;
    // Rounds up to whole bytes, so 15-bit entries take two.
    const std::uint32_t entryBytes = (m_ucMapBits + 7u) / 8u;
    const std::uint32_t count = m_usMapLength;
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[std::size_t{count} * entryBytes + 1]);
    if (!ReadAll(file, raw.get(), std::uint64_t{count} * entryBytes))
        return false;
    // An image that does not use its map still had to read it, as the pixels come after it.
    if (!m_bColourMapped)
        return true;
    // Handed out as a bare pointer; ReadFile puts it into a counted reference at once.
    palette = new NiPalette(m_ucMapBits == 32, count, nullptr);
    NiPalette::Entry* entries = palette->GetEntries();
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint8_t* p = raw.get() + i * entryBytes;
        NiPalette::Entry& e = entries[i];
        e.a = 255;
        switch (entryBytes)
        {
        case 1:
            e.r = e.g = e.b = p[0];
            break;
        case 2:
            // Writes three bytes starting at r, so an entry must keep r, g and b adjacent and in
            // that order.
            Widen555(LittleU16(p), &e.r);
            break;
        default:
            // The file stores blue, green, red and then, in four-byte entries, alpha.
            e.r = p[2];
            e.g = p[1];
            e.b = p[0];
            if (entryBytes == 4)
                e.a = p[3];
            break;
        }
    }
    return true;
}

bool NiTargaFileReader::ReadPixelStream(NiBinaryStream& file, std::uint8_t* out, std::uint64_t units,
                                        std::uint32_t unitSize)
{
    const std::uint64_t bytes = units * unitSize;
    if (!m_bRunLength)
        return bytes <= file.GetRemaining() && ReadAll(file, out, bytes);

    // Runs: read what the packets can at most take, then decode from memory.
    const std::uint64_t remaining = file.GetRemaining();
    // Rejects sizes that no packing could reach: 10 remaining bytes can give at most 1280 units.
    if (units > remaining * kMaxRunUnits)
        return false;
    // The worst packing spends a packet byte on each unit, so 100 units of three bytes need at
    // most 400 bytes. With good packing this reads beyond the pixel data, leaving the file
    // position further on.
    const std::uint64_t most = units * (std::uint64_t{unitSize} + 1);
    const std::uint64_t available = remaining < most ? remaining : most;
    std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[available + 1]);
    if (!ReadAll(file, packed.get(), available))
        return false;
    std::uint64_t in = 0;
    std::uint64_t done = 0;
    while (done < units)
    {
        if (in >= available)
            return false;
        const std::uint8_t packet = packed[in++];
        // The high bit marks a repeat. Both 0x83 and 0x03 stand for four units, the first
        // repeating one stored unit and the second followed by four.
        const std::uint64_t count = (packet & 0x80) ? packet - 127u : packet + 1u;
        // A last packet may run past the image; only the units that still fit are written.
        const std::uint64_t take = count < units - done ? count : units - done;
        if (packet & 0x80)
        {
            if (available - in < unitSize)
                return false;
            for (std::uint64_t i = 0; i < take; ++i)
                std::memcpy(out + (done + i) * unitSize, packed.get() + in, unitSize);
            in += unitSize;
        }
        else
        {
            // The whole packet must be present, even when just part of it is used.
            if (available - in < count * unitSize)
                return false;
            std::memcpy(out + done * unitSize, packed.get() + in, take * unitSize);
            in += count * unitSize;
        }
        done += take;
    }
    return true;
}

bool NiTargaFileReader::WritePixels(const std::uint8_t* stream, NiPixelData& data) const
{
    const std::uint32_t width = m_uiWidth;
    const std::uint32_t height = m_uiHeight;
    const bool topDown = (m_ucDescriptor & 0x20) != 0;
    std::uint8_t* out = data.GetPixels(0);
    const std::uint32_t outBytes = data.GetBytesPerPixel();
    const std::uint32_t levelSize = data.GetLevelSize(0);
    // No whole bytes per pixel means two pixels share a byte. These are ORed in below, so the
    // buffer must start at zero.
    if (outBytes == 0)
        std::memset(out, 0, levelSize);

    const bool trueColour = !m_bColourMapped && outBytes * 8 == m_ucPixelBits && outBytes >= 3;
    const NiPixelLayout fileLayout(0xFF0000u, 0xFF00u, 0xFFu, outBytes == 4 ? 0xFF000000u : 0u, m_ucPixelBits);
    for (std::uint32_t row = 0; row < height; ++row)
    {
        // Without the top-down bit the file starts at the bottom: at height 4, output row 0 comes
        // from file row 3.
        const std::uint64_t fileRow = topDown ? row : height - 1 - row;
        // True-colour rows move from the file's blue-green-red order a row at a time.
        const std::uint64_t rowBytes = std::uint64_t{width} * outBytes;
        // If the row conversion declines, the loop below handles the row pixel by pixel.
        if (trueColour && NiPixelRepack::Bytes(fileLayout, outBytes, data.GetLayout(), outBytes,
                                               stream + fileRow * rowBytes, out + row * rowBytes, width))
            continue;
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const std::uint64_t in = fileRow * width + x;
            const std::uint64_t pixel = std::uint64_t{row} * width + x;
            if (m_bColourMapped)
            {
                // The first of two packed indices sits in the high half. Index 5 is the low half
                // of byte 2, and rows follow each other without padding.
                std::uint32_t index = m_ucPixelBits == 4 ? (stream[in / 2] >> ((in & 1) ? 0 : 4)) & 0xF : stream[in];
                // An index outside the map fails the whole image. With first entry 16 and length
                // 32, 16 to 47 pass, and 20 becomes palette entry 4.
                if (index < m_usMapFirst || index - m_usMapFirst >= m_usMapLength)
                    return false;
                index -= m_usMapFirst;
                if (outBytes)
                    out[pixel] = static_cast<std::uint8_t>(index);
                else if (pixel / 2 < levelSize)
                    out[pixel / 2] |= static_cast<std::uint8_t>(index << ((pixel & 1) ? 0 : 4));
                continue;
            }
            std::uint8_t* p = out + pixel * outBytes;
            switch (m_ucPixelBits)
            {
            case 8:
                p[0] = p[1] = p[2] = stream[in];
                break;
            case 15:
            case 16:
                Widen555(LittleU16(stream + in * 2), p);
                break;
            case 24:
                p[0] = stream[in * 3 + 2];
                p[1] = stream[in * 3 + 1];
                p[2] = stream[in * 3];
                break;
            default:
                p[0] = stream[in * 4 + 2];
                p[1] = stream[in * 4 + 1];
                p[2] = stream[in * 4];
                p[3] = stream[in * 4 + 3];
                break;
            }
        }
    }
    return true;
}

NiPixelData* NiTargaFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return nullptr;
    NiPalette* palette = nullptr;
    if (!ReadColourMap(file, palette))
        return nullptr;
    // Holds the palette from here on, so the early returns below release it.
    NiRefPtr<NiPalette> paletteRef(palette);

    // Four-bit images pack two indices a byte and run over byte units.
    const std::uint64_t pixels = std::uint64_t{m_uiWidth} * m_uiHeight;
    const std::uint32_t unitSize = m_ucPixelBits == 4 ? 1 : (m_ucPixelBits + 7u) / 8u;
    // An odd pixel count still needs its last half byte: 5 by 3 four-bit pixels make 8 units.
    const std::uint64_t units = m_ucPixelBits == 4 ? (pixels + 1) / 2 : pixels;
    std::unique_ptr<std::uint8_t[]> stream;
    // Tested before allocating, so a small file with huge dimensions cannot ask for a huge buffer.
    // A packed file may expand up to 128 times.
    if (units * unitSize > file.GetRemaining() * (m_bRunLength ? kMaxRunUnits : 1))
        return nullptr;
    stream.reset(new std::uint8_t[units * unitSize]);
    if (!ReadPixelStream(file, stream.get(), units, unitSize))
        return nullptr;

    NiPixelData* made = MakeImage(m_uiWidth, m_uiHeight, m_kHeaderLayout, 1);
    if (!made)
        return nullptr;
    // Until Deliver the image belongs to this method, which must delete it on failure.
    if (!WritePixels(stream.get(), *made))
    {
        delete made;
        return nullptr;
    }
    // The palette is null here for images that are not colour-mapped.
    made->SetPalette(palette);
    return Deliver(made, reuse, false);
}
