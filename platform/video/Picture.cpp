/*
 * Decodes a Windows bitmap into memory, rescales it, and copies the result into a window through
 * SDL. LoadBitmapFile runs the checks in order: header, pixel format, palette, then the extent of
 * the pixel data. Only after that does it sample the source once per destination pixel, and the
 * sampler relies on those checks instead of testing offsets itself. PaintBitmap takes the finished
 * 0x00RRGGBB pixels and needs nothing from the file. No state is kept between calls.
 */
#include "platform/video/Picture.h"

#include <bit>
#include <cstring>

#include "platform/win32/SdlLibrary.h"
#include "platform/win32/Win32.h"

namespace video
{
namespace
{
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// Larger files are no picture of an intro sequence.
constexpr std::size_t kMaximumFileSize = 64u * 1024 * 1024;

// Assembled byte by byte, so neither the alignment of p nor the machine's byte order matters. The
// caller guarantees that the bytes exist.
std::uint32_t U16(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t U32(const unsigned char* p)
{
    return U16(p) | U16(p + 2) << 16;
}

// One colour channel given by a bit mask, widened to 8 bits.
struct Channel
{
    // For the mask 0x7C00 the shift is 10 and the maximum is 31. A zero mask leaves the maximum at
    // 0, which makes Get return 0 instead of dividing by zero.
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t maximum = 0;

    explicit Channel(std::uint32_t m) : mask(m)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        // Shifting a 32-bit value by 32 is undefined, so a mask with all bits set gets its maximum
        // directly.
        maximum = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    }
    std::uint32_t Get(std::uint32_t pixel) const
    {
        if (maximum == 0)
            return 0;
        // 64 bits wide because a channel using the full 32 bits would overflow when multiplied by
        // 255. With a 5-bit channel, 31 becomes 255 and 16 becomes 131.
        const std::uint64_t value = (pixel & mask) >> shift;
        return std::uint32_t(value * 255 / maximum);
    }
};

// Sizes are 64-bit so that negating the lowest 32-bit height, -2147483648, stays representable.
struct Header
{
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: top row first
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kCompressionNone;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteAt = 0;
    std::size_t paletteEntrySize = 4;
    std::uint32_t masks[3] = {0, 0, 0};
};

bool ReadHeader(const std::vector<unsigned char>& bytes, Header& header)
{
    // The four bytes past the file header hold the info header's own size, which is read next and
    // decides the layout.
    if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const unsigned char* info = bytes.data() + kFileHeaderSize;
    const std::size_t infoSize = U32(info);
    if (infoSize < kCoreHeaderSize || kFileHeaderSize + infoSize > bytes.size())
        return false;
    header.paletteAt = kFileHeaderSize + infoSize;
    // The short header stores unsigned 16-bit sizes, so its height is never negative and its rows
    // always run bottom-up. Its palette entries have three bytes, without the padding byte of the
    // longer headers.
    if (infoSize == kCoreHeaderSize)
    {
        header.width = U16(info + 4);
        header.height = U16(info + 6);
        header.bitCount = U16(info + 10);
        header.paletteEntrySize = 3;
        return true;
    }
    if (infoSize < kInfoHeaderSize)
        return false;
    header.width = std::int32_t(U32(info + 4));
    header.height = std::int32_t(U32(info + 8));
    header.bitCount = U16(info + 14);
    header.compression = U32(info + 16);
    header.colorsUsed = U32(info + 32);
    // Masks come from the file for bit fields. Otherwise 16-bit pixels use five bits per channel
    // and 32-bit pixels eight, ignoring the top byte. Other depths leave the masks at zero, since
    // their pixels are not read through them.
    if (header.compression == kCompressionBitFields)
    {
        // Plain info headers are followed by the masks; later headers hold them.
        const std::size_t masksAt =
            infoSize == kInfoHeaderSize ? header.paletteAt : kFileHeaderSize + kInfoHeaderSize;
        if (masksAt + 12 > bytes.size())
            return false;
        for (int i = 0; i < 3; ++i)
            header.masks[i] = U32(bytes.data() + masksAt + 4 * i);
        // Here the masks sit between header and palette, so the palette starts 12 bytes later, at
        // 66 instead of 54.
        if (infoSize == kInfoHeaderSize)
            header.paletteAt += 12;
    }
    else if (header.bitCount == 16)
        header.masks[0] = 0x7C00, header.masks[1] = 0x03E0, header.masks[2] = 0x001F;
    else if (header.bitCount == 32)
        header.masks[0] = 0xFF0000, header.masks[1] = 0x00FF00, header.masks[2] = 0x0000FF;
    return true;
}
} // namespace

// Returns false at the first failed check and leaves out untouched, because the picture is built
// in a local and moved over at the end.
bool LoadBitmapFile(std::u16string_view path, int width, int height, Bitmap& out)
{
    if (width <= 0 || height <= 0 || path.empty())
        return false;
    std::vector<unsigned char> bytes;
    if (!win32::ReadFileBytes(path, bytes, kMaximumFileSize) || bytes.empty())
        return false;
    Header header;
    if (!ReadHeader(bytes, header))
        return false;

    const std::uint32_t bits = header.bitCount;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    const bool packed = bits == 16 || bits == 24 || bits == 32;
    if (!indexed && !packed)
        return false;
    // Bit fields are accepted only at 16 or 32 bits; every other depth must be uncompressed.
    if (header.compression == kCompressionBitFields ? !(bits == 16 || bits == 32)
                                                    : header.compression != kCompressionNone)
        return false;
    const bool topDown = header.height < 0;
    const std::int64_t sourceWidth = header.width;
    const std::int64_t sourceHeight = topDown ? -header.height : header.height;
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return false;

    std::vector<std::uint32_t> palette;
    if (indexed)
    {
        // Zero colours used means a full table, such as 256 entries at 8 bits. A larger count is
        // cut to what an index can address.
        std::uint32_t count = header.colorsUsed ? header.colorsUsed : (1u << bits);
        if (count > (1u << bits))
            count = 1u << bits;
        if (header.paletteAt + std::size_t(count) * header.paletteEntrySize > bytes.size())
            return false;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            const unsigned char* entry = bytes.data() + header.paletteAt + i * header.paletteEntrySize;
            // Entries are stored blue, green, red; this packs them as 0x00RRGGBB.
            palette.push_back(std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0]);
        }
    }

    // Rows are padded to whole 32-bit words; the pixels must all be in the file.
    const std::uint64_t stride = (std::uint64_t(sourceWidth) * bits + 31) / 32 * 4;
    const std::uint64_t pixelsAt = U32(bytes.data() + 10);
    // Subtracting pixelsAt after comparing it avoids a wrapping sum. The product fits too: a
    // stride below 2^33 times at most 2^31 rows stays below 2^64.
    if (pixelsAt > bytes.size() || stride * std::uint64_t(sourceHeight) > bytes.size() - pixelsAt)
        return false;

    const Channel red(header.masks[0]);
    const Channel green(header.masks[1]);
    const Channel blue(header.masks[2]);
    const auto sourcePixel = [&](std::int64_t x, std::int64_t y) -> std::uint32_t
    {
        // In a bottom-up file of 4 rows, picture row 0 is file row 3.
        const std::int64_t row = topDown ? y : sourceHeight - 1 - y;
        const unsigned char* line = bytes.data() + pixelsAt + std::uint64_t(row) * stride;
        if (indexed)
        {
            const std::uint64_t bit = std::uint64_t(x) * bits;
            // The leftmost pixel is in the highest bits. At 4 bits, x = 3 gives bit 12: byte 1,
            // shift 0, the low half. An index past a shortened palette gives black.
            const std::uint32_t index = (line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            return index < palette.size() ? palette[index] : 0;
        }
        const unsigned char* p = line + std::uint64_t(x) * (bits / 8);
        if (bits == 24)
            return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        const std::uint32_t value = bits == 16 ? U16(p) : U32(p);
        return red.Get(value) << 16 | green.Get(value) << 8 | blue.Get(value);
    };

    Bitmap result;
    result.width = width;
    result.height = height;
    result.pixels.resize(std::size_t(width) * std::size_t(height));
    // Nearest-neighbour scaling, rounding down. From 640 to 800 pixels wide, x = 799 reads column
    // 639, so the last source column is never passed.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                sourcePixel(std::int64_t(x) * sourceWidth / width, std::int64_t(y) * sourceHeight / height);
    out = std::move(result);
    return true;
}

bool PaintBitmap(win32::HWND window, const Bitmap& bitmap)
{
    // SDL reads width times height pixels through a bare pointer, so the buffer must match the
    // stated size exactly.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height))
        return false;
    auto* sdl = static_cast<SDL_Window*>(win32::GetNativeWindow(window));
    if (!sdl)
        return false;
    // Draw through the window's own framebuffer, never through a renderer of SDL's, so that
    // the window stays free for the graphics device that comes after the intro.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    // The surface belongs to the window and must not be freed here. It is fetched for each paint
    // because SDL invalidates it when the window is resized.
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    if (!target)
        return false;
    // This surface borrows the bitmap's pixels without copying them, so it must be freed while the
    // bitmap still lives. The blit only reads them, which makes the const_cast harmless.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source)
        return false;
    SDL_Rect place{0, 0, bitmap.width, bitmap.height};
    // The window is updated only after a successful blit; the source surface is freed either way.
    const bool ok =
        SDL_BlitSurface(source, nullptr, target, &place) == 0 && SDL_UpdateWindowSurface(sdl) == 0;
    SDL_FreeSurface(source);
    return ok;
}
} // namespace video
