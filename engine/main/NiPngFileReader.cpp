#include "engine/main/NiPngFileReader.h"

#include <png.h>

#include <cstring>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

namespace
{
// Signature, chunk length and type, then the 13 header bytes and the chunk's CRC.
constexpr std::uint32_t kHeaderBytes = 8 + 8 + 13 + 4;
constexpr std::uint32_t kMaxEdge = 0xFFFF;
constexpr std::uint8_t kColourRgb = 2;
constexpr std::uint8_t kColourPalette = 3;
constexpr std::uint8_t kColourRgba = 6;
// Deflate expands at most about 1032 times; a larger claim cannot be a real file.
constexpr std::uint64_t kMaxInflation = 1100;

void ReadBytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* file = static_cast<NiBinaryStream*>(png_get_io_ptr(png));
    if (file->Read(out, n) != n)
        png_error(png, "short read");
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Decodes the whole image into libpng's rows. Nothing with a destructor lives in this
// frame or below it while libpng may jump back here.
bool Decode(png_structp png, png_infop info, NiBinaryStream* file)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, file, &ReadBytes);
    png_set_sig_bytes(png, 0);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

void CopyRows(png_bytepp rows, std::uint32_t width, std::uint32_t height, std::uint8_t colourType,
              std::uint8_t bitDepth, NiPixelData& data)
{
    std::uint8_t* out = data.GetPixels(0);
    if (colourType == kColourPalette && bitDepth == 4)
    {
        // Two indices a byte, the rows following each other without padding.
        const std::uint32_t size = data.GetLevelSize(0);
        if (!(width & 1))
        {
            for (std::uint32_t y = 0; y < height; ++y)
                std::memcpy(out + std::size_t{y} * (width / 2), rows[y], width / 2);
            return;
        }
        std::memset(out, 0, size);
        std::uint64_t pixel = 0;
        for (std::uint32_t y = 0; y < height; ++y)
        {
            for (std::uint32_t x = 0; x < width; ++x, ++pixel)
            {
                const std::uint8_t index = (rows[y][x / 2] >> ((x & 1) ? 0 : 4)) & 0xF;
                if (pixel / 2 < size)
                    out[pixel / 2] |= static_cast<std::uint8_t>(index << ((pixel & 1) ? 0 : 4));
            }
        }
        return;
    }
    if (colourType == kColourRgb)
    {
        for (std::uint32_t y = 0; y < height; ++y)
        {
            const std::uint8_t* in = rows[y];
            for (std::uint32_t x = 0; x < width; ++x, in += 3, out += 4)
            {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = 255;
            }
        }
        return;
    }
    const std::size_t rowBytes = std::size_t{width} * data.GetBytesPerPixel();
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(out + y * rowBytes, rows[y], rowBytes);
}

NiPalette* MakePalette(png_structp png, png_infop info)
{
    png_colorp colours = nullptr;
    int count = 0;
    if (!png_get_PLTE(png, info, &colours, &count) || count <= 0)
        return nullptr;
    auto* palette = new NiPalette(true, static_cast<std::uint32_t>(count), nullptr);
    NiPalette::Entry* entries = palette->GetEntries();
    for (int i = 0; i < count; ++i)
        entries[i] = {colours[i].red, colours[i].green, colours[i].blue, 255};
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) && alpha)
    {
        for (int i = 0; i < alphaCount && i < count; ++i)
            entries[i].a = alpha[i];
    }
    return palette;
}
} // namespace

bool NiPngFileReader::CanReadExtension(const char* extension) const
{
    static const char* const kExtensions[] = {".png", nullptr};
    return MatchesExtension(extension, kExtensions);
}

bool NiPngFileReader::ParseHeader(NiBinaryStream& file)
{
    std::uint8_t h[kHeaderBytes];
    if (!ReadAll(file, h, kHeaderBytes) || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    m_uiWidth = BigU32(h + 16);
    m_uiHeight = BigU32(h + 20);
    m_ucBitDepth = h[24];
    m_ucColourType = h[25];
    if (!m_uiWidth || !m_uiHeight || m_uiWidth > kMaxEdge || m_uiHeight > kMaxEdge)
        return false;
    if (m_ucColourType == kColourPalette && (m_ucBitDepth == 4 || m_ucBitDepth == 8))
        m_kLayout = NiPixelLayout::MakePalettized(true, m_ucBitDepth);
    else if ((m_ucColourType == kColourRgb || m_ucColourType == kColourRgba) && m_ucBitDepth == 8)
        m_kLayout = NiPixelLayout::Rgba8888;
    else
        return false;
    return true;
}

bool NiPngFileReader::ReadHeader(NiBinaryStream& file, std::uint32_t& width, std::uint32_t& height,
                                 NiPixelLayout& layout, bool& mipmapped)
{
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return false;
    width = m_uiWidth;
    height = m_uiHeight;
    layout = m_kLayout;
    mipmapped = false;
    return true;
}

NiPixelData* NiPngFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    NiCriticalSection::Scoped lock(GetLock());
    const std::uint64_t start = file.GetPosition();
    if (!ParseHeader(file) || !file.Seek(static_cast<std::int64_t>(start), NiBinaryStream::SEEK_FROM_START))
        return nullptr;
    const std::uint64_t channels = m_ucColourType == kColourPalette ? 1 : m_ucColourType == kColourRgb ? 3 : 4;
    const std::uint64_t rowBytes = (std::uint64_t{m_uiWidth} * channels * m_ucBitDepth + 7) / 8;
    if (m_uiHeight * (rowBytes + 1) > file.GetRemaining() * kMaxInflation)
        return nullptr;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    NiPixelData* made = nullptr;
    if (info && Decode(png, info, &file))
    {
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        int depth = 0;
        int colourType = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
        png_bytepp rows = png_get_rows(png, info);
        NiPalette* palette = m_ucColourType == kColourPalette ? MakePalette(png, info) : nullptr;
        // libpng read the header this reader parsed; anything else is not this file.
        if (rows && width == m_uiWidth && height == m_uiHeight && depth == m_ucBitDepth &&
            colourType == m_ucColourType && (palette || m_ucColourType != kColourPalette))
        {
            made = new NiPixelData(m_uiWidth, m_uiHeight, m_kLayout, 1);
            if (made->GetLevelCount())
            {
                CopyRows(rows, m_uiWidth, m_uiHeight, m_ucColourType, m_ucBitDepth, *made);
                made->SetPalette(palette);
                palette = nullptr;
            }
            else
            {
                delete made;
                made = nullptr;
            }
        }
        delete palette;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return made ? Deliver(made, reuse, false) : nullptr;
}
