/*
 * Turns the first image of an icon file into 32-bit ARGB pixels, top row first. LoadIconFromFile
 * reads the whole file into memory and has DecodeIcon check and convert it into a new IconObject,
 * whose pointer serves as the handle. The caller owns that handle until it passes it to
 * DestroyIcon; GetIconSize only reads from it.
 */
#include <cstdio>

#include "platform/win32/ByteReader.h"
#include "platform/win32/IconObject.h"
#include "platform/win32/Win32.h"

namespace win32
{
namespace
{
// 16 MiB; a larger file makes the read fail, so no icon is loaded.
constexpr std::size_t kMaxIconFile = 16u << 20;
} // namespace

// Only the first directory entry is used, whatever the count says. Every check comes before the
// first write to out, so a refused icon leaves it as it was.
bool DecodeIcon(const std::uint8_t* data, std::size_t size, IconObject& out)
{
    // Directory: reserved 0, type 1, image count; then one 16-byte entry per image.
    if (size < 6 + 16 || Read16(data) != 0 || Read16(data + 2) != 1 || Read16(data + 4) == 0)
        return false;
    const std::uint8_t* entry = data + 6;
    const std::size_t imageSize = Read32(entry + 8);
    const std::size_t imageOffset = Read32(entry + 12);
    // The offset is compared first so that size - imageOffset cannot wrap. At least 40 bytes keep
    // the header reads below inside the image.
    if (imageOffset > size || imageSize > size - imageOffset || imageSize < 40)
        return false;
    const std::uint8_t* image = data + imageOffset;
    const std::uint8_t* imageEnd = image + imageSize;

    // An uncompressed bitmap whose height covers the colour rows and the transparency mask.
    // Images stored as PNG are not read.
    const std::uint32_t headerSize = Read32(image);
    const auto width = std::int32_t(Read32(image + 4));
    const auto doubleHeight = std::int32_t(Read32(image + 8));
    const std::uint32_t bitCount = Read16(image + 14);
    const std::uint32_t compression = Read32(image + 16);
    std::uint32_t colorsUsed = Read32(image + 32);
    if (headerSize < 40 || headerSize > imageSize || compression != 0 || width < 1 || width > 256 ||
        doubleHeight < 2 || doubleHeight > 512)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const int height = doubleHeight / 2;

    const std::uint8_t* palette = image + headerSize;
    if (bitCount <= 8)
    {
        // Zero stands for the full palette, as does a count too large for the depth: 256 entries
        // at 8 bits.
        if (colorsUsed == 0 || colorsUsed > (1u << bitCount))
            colorsUsed = 1u << bitCount;
    }
    else
        colorsUsed = 0;
    // Rows are padded to 4 bytes: 17 pixels at 4 bits are 68 bits, hence 12 bytes.
    const std::size_t colorStride = ((std::size_t(width) * bitCount + 31) / 32) * 4;
    const std::size_t colorsOffset = std::size_t(headerSize) + std::size_t(colorsUsed) * 4;
    if (colorsOffset > imageSize || imageSize - colorsOffset < colorStride * std::size_t(height))
        return false;
    const std::uint8_t* colors = image + colorsOffset;
    const std::uint8_t* mask = colors + colorStride * std::size_t(height);
    const std::size_t maskStride = ((std::size_t(width) + 31) / 32) * 4;
    // The check above keeps mask at or before imageEnd, so the difference is not negative. A
    // cut-off mask is ignored as a whole.
    const bool hasMask = std::size_t(imageEnd - mask) >= maskStride * std::size_t(height);

    out.width = width;
    out.height = height;
    out.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row)
    {
        // Rows are stored bottom-up.
        const std::uint8_t* src = colors + colorStride * std::size_t(height - 1 - row);
        std::uint32_t* dst = &out.pixels[std::size_t(row) * std::size_t(width)];
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t bgra = 0;
            // The 24-bit case reads two bytes and then one, as a 4-byte read of the last pixel
            // could pass the end of the row.
            if (bitCount == 32)
                bgra = Read32(src + std::size_t(x) * 4);
            else if (bitCount == 24)
                bgra = 0xFF000000u | Read16(src + std::size_t(x) * 3) | std::uint32_t(src[x * 3 + 2]) << 16;
            else
            {
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, so
                // byte 1 shifted by 0, its low half.
                const std::size_t bit = std::size_t(x) * bitCount;
                const std::uint32_t index =
                    (src[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
                if (index < colorsUsed)
                    bgra = 0xFF000000u | (Read32(palette + index * 4) & 0x00FFFFFFu);
            }
            // Little-endian BGRA read as a 32-bit value is ARGB already.
            dst[x] = bgra;
            // A single non-zero alpha is enough to have the mask ignored for the whole image.
            if (bitCount == 32 && (bgra >> 24) != 0)
                anyAlpha = true;
        }
    }
    // Without an alpha channel the mask decides: a set bit is transparent.
    if (!anyAlpha)
        for (int row = 0; row < height; ++row)
        {
            // Mask rows are bottom-up too; without a mask every pixel becomes opaque.
            const std::uint8_t* bits = hasMask ? mask + maskStride * std::size_t(height - 1 - row) : nullptr;
            for (int x = 0; x < width; ++x)
            {
                std::uint32_t& pixel = out.pixels[std::size_t(row) * std::size_t(width) + std::size_t(x)];
                const bool transparent = bits && ((bits[x / 8] >> (7 - x % 8)) & 1);
                pixel = transparent ? 0 : (pixel | 0xFF000000u);
            }
        }
    return true;
}

HICON LoadIconFromFile(std::u16string_view path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, kMaxIconFile))
        return nullptr;
    auto* icon = new IconObject;
    if (!DecodeIcon(bytes.data(), bytes.size(), *icon))
    {
        delete icon;
        return nullptr;
    }
    return icon;
}

bool GetIconSize(HICON icon, int& width, int& height)
{
    // On null, width and height stay untouched.
    if (!icon)
        return false;
    width = icon->width;
    height = icon->height;
    return true;
}

void DestroyIcon(HICON icon)
{
    delete icon;
}
} // namespace win32
