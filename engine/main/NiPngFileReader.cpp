#include "engine/main/NiPngFileReader.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"

namespace
{
constexpr std::uint32_t kHeaderBytes = NiPngFileReader::kHeaderBytes;
constexpr std::uint32_t kMaxEdge = 0xFFFF;
constexpr std::uint8_t kColourRgb = 2;
constexpr std::uint8_t kColourPalette = 3;
constexpr std::uint8_t kColourRgba = 6;
// Deflate expands at most about 1032 times; a larger claim cannot be a real file.
constexpr std::uint64_t kMaxInflation = 1100;

// What libpng reads: the header bytes this reader has parsed, then the rest of the file,
// so that libpng decodes exactly the header that was checked.
struct Source
{
    NiBinaryStream* file;
    const std::uint8_t* header;
    std::size_t headerLeft;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    const std::size_t fromHeader = n < source->headerLeft ? n : source->headerLeft;
    std::memcpy(out, source->header, fromHeader);
    source->header += fromHeader;
    source->headerLeft -= fromHeader;
    if (fromHeader < n && source->file->Read(out + fromHeader, n - fromHeader) != n - fromHeader)
        png_error(png, "short read");
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Decodes the whole image into libpng's rows. Nothing with a destructor lives in this
// frame or below it while libpng may jump back here.
bool Decode(png_structp png, png_infop info, Source* source)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, &ReadBytes);
    png_set_sig_bytes(png, 0);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

// Row pointers into the pixels where libpng can decode in place: RGBA and palette rows
// as they are, RGB rows at the end of their wider RGBA rows. Four-bit rows of an odd
// width do not line up with the pixels, which run on without padding.
bool PlaceRows(std::uint8_t colourType, std::uint8_t bitDepth, NiPixelData& data, png_bytep* rows)
{
    const std::uint32_t width = data.GetWidth(0);
    if (colourType == kColourPalette && bitDepth == 4 && (width & 1))
        return false;
    std::uint8_t* pixels = data.GetPixels(0);
    const std::size_t stride = colourType == kColourPalette ? (bitDepth == 4 ? width / 2 : width) : std::size_t{width} * 4;
    const std::size_t skip = colourType == kColourRgb ? width : 0;
    for (std::uint32_t y = 0; y < data.GetHeight(0); ++y)
        rows[y] = pixels + y * stride + skip;
    return true;
}

// Completes the pixels after decoding: RGB rows widened to RGBA in place, or
// odd-width four-bit rows packed from libpng's own rows.
void FinishRows(png_bytepp rows, std::uint8_t colourType, bool placed, NiPixelData& data)
{
    const std::uint32_t width = data.GetWidth(0);
    const std::uint32_t height = data.GetHeight(0);
    std::uint8_t* out = data.GetPixels(0);
    if (colourType == kColourRgb)
    {
        for (std::uint32_t y = 0; y < height; ++y)
        {
            std::uint8_t* row = out + std::size_t{y} * width * 4;
            const std::uint8_t* in = row + width;
            // Each pixel is read before its wider copy is written over it.
            for (std::uint32_t x = 0; x < width; ++x, in += 3)
            {
                const std::uint8_t r = in[0];
                const std::uint8_t g = in[1];
                const std::uint8_t b = in[2];
                row[x * 4] = r;
                row[x * 4 + 1] = g;
                row[x * 4 + 2] = b;
                row[x * 4 + 3] = 255;
            }
        }
        return;
    }
    if (placed)
        return;
    const std::uint32_t size = data.GetLevelSize(0);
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
    std::uint8_t* h = m_aucHeader;
    if (!ReadAll(file, h, kHeaderBytes) || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    m_uiWidth = BigU32(h + 16);
    m_uiHeight = BigU32(h + 20);
    m_ucBitDepth = h[24];
    m_ucColourType = h[25];
    if (!m_uiWidth || !m_uiHeight || m_uiWidth > kMaxEdge || m_uiHeight > kMaxEdge)
        return false;
    if (m_ucColourType == kColourPalette && (m_ucBitDepth == 4 || m_ucBitDepth == 8))
        m_kHeaderLayout = NiPixelLayout::MakePalettized(true, m_ucBitDepth);
    else if ((m_ucColourType == kColourRgb || m_ucColourType == kColourRgba) && m_ucBitDepth == 8)
        m_kHeaderLayout = NiPixelLayout::Rgba8888;
    else
        return false;
    m_bMipmapped = false;
    return true;
}

NiPixelData* NiPngFileReader::ReadFile(NiBinaryStream& file, NiPixelData* reuse)
{
    NiCriticalSection::Scoped lock(GetLock());
    if (!ParseHeader(file))
        return nullptr;
    const std::uint64_t channels = m_ucColourType == kColourPalette ? 1 : m_ucColourType == kColourRgb ? 3 : 4;
    const std::uint64_t rowBytes = (std::uint64_t{m_uiWidth} * channels * m_ucBitDepth + 7) / 8;
    if (m_uiHeight * (rowBytes + 1) > (file.GetRemaining() + kHeaderBytes) * kMaxInflation)
        return nullptr;

    // libpng decodes straight into the new pixels wherever the rows line up.
    NiPixelData* made = MakeImage(m_uiWidth, m_uiHeight, m_kHeaderLayout, 1);
    if (!made)
        return nullptr;
    std::unique_ptr<png_bytep[]> rows(new png_bytep[m_uiHeight]);
    const bool placed = PlaceRows(m_ucColourType, m_ucBitDepth, *made, rows.get());

    bool read = false;
    Source source{&file, m_aucHeader, kHeaderBytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info)
    {
        if (placed)
            png_set_rows(png, info, rows.get());
        if (Decode(png, info, &source))
        {
            png_uint_32 width = 0;
            png_uint_32 height = 0;
            int depth = 0;
            int colourType = 0;
            png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
            NiRefPtr<NiPalette> palette = m_ucColourType == kColourPalette ? MakePalette(png, info) : nullptr;
            png_bytepp decoded = png_get_rows(png, info);
            read = decoded && width == m_uiWidth && height == m_uiHeight && depth == m_ucBitDepth &&
                   colourType == m_ucColourType && (palette || m_ucColourType != kColourPalette);
            if (read)
            {
                FinishRows(decoded, m_ucColourType, placed, *made);
                made->SetPalette(palette);
            }
        }
    }
    if (png)
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read)
    {
        delete made;
        return nullptr;
    }
    return Deliver(made, reuse, false);
}
