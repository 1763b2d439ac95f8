/*
 * Turns the bytes of a PNG or TGA file into rows of 0xAARRGGBB words and resamples such images.
 * DecodeImageFile looks at the first bytes: a PNG signature sends the data to libpng, anything
 * else to the TGA reader. Both readers check the sides against kMaxImageSide before they allocate
 * pixels, and write to the caller's image only once the whole file has been decoded, so a refused
 * file leaves it as it was. StretchImage and HalveImage then work on a decoded image, channel by
 * channel, and return a new one.
 */
#include "platform/d3d9/D3DXImageFile.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr std::size_t kTgaHeaderBytes = 18;

// Joins two bytes, low one first, so it reads unaligned header fields: 0x00 0x02 gives 512.
std::uint32_t TgaWord(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

// Stored order is blue, green, red and, with 4 bytes, alpha. Three bytes 0x10 0x20 0x30 become
// 0xFF302010, opaque because the file has no alpha.
std::uint32_t TgaPixel(const std::uint8_t* p, std::uint32_t bytes)
{
    const std::uint32_t alpha = bytes == 4 ? p[3] : 0xFFu;
    return (alpha << 24) | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

bool DecodeTga(const std::uint8_t* data, std::size_t size, d3d9::DecodedImage& image)
{
    if (size < kTgaHeaderBytes)
        return false;
    const std::uint32_t idLength = data[0];
    const std::uint32_t mapType = data[1];
    const std::uint32_t type = data[2];
    const std::uint32_t mapLength = TgaWord(data + 5);
    const std::uint32_t mapEntryBits = data[7];
    const std::uint32_t width = TgaWord(data + 12);
    const std::uint32_t height = TgaWord(data + 14);
    const std::uint32_t bits = data[16];
    const bool topDown = (data[17] & 0x20) != 0;
    // Refusing zero sides here keeps count above zero, and the upper limit keeps the later size
    // sums small.
    if ((type != 2 && type != 10) || mapType > 1 || (bits != 24 && bits != 32) || width == 0 || height == 0 ||
        width > d3d9::kMaxImageSide || height > d3d9::kMaxImageSide)
        return false;
    // A colour map beside true-colour pixels is allowed and skipped.
    std::size_t at = kTgaHeaderBytes + idLength + (mapType ? std::size_t{mapLength} * ((mapEntryBits + 7) / 8) : 0);
    // Must come before left is computed: size - at is unsigned and would wrap if the id and colour
    // map claimed more than the file.
    if (at > size)
        return false;
    const std::uint32_t bytes = bits / 8;
    const std::size_t count = std::size_t{width} * height;
    // A header may claim more than the file could hold: refused before the pixels are
    // allocated (a packet of 1 + bytes bytes gives at most 128 pixels).
    const std::size_t left = size - at;
    // With 24-bit pixels a packet takes at least 4 bytes, so 40 bytes left can give at most 10 *
    // 128 = 1280 pixels; a run-length image claiming more is refused here.
    if ((type == 2 && left / bytes < count) || (type == 10 && left / (1 + bytes) * 128 < count))
        return false;
    std::vector<std::uint32_t> stored(count);
    if (type == 2)
    {
        for (std::size_t i = 0; i < count; ++i, at += bytes)
            stored[i] = TgaPixel(data + at, bytes);
    }
    else
    {
        // Packets may run across rows; none may run past the image.
        for (std::size_t i = 0; i < count;)
        {
            if (at >= size)
                return false;
            const std::uint8_t packet = data[at++];
            // The low seven bits hold the run less one, so 0x00 means 1 pixel and 0x7F means 128.
            const std::size_t run = (packet & 0x7Fu) + 1u;
            if (run > count - i)
                return false;
            const bool repeat = (packet & 0x80u) != 0;
            // A repeat packet holds one pixel for the whole run, a plain one holds a pixel for
            // each. A plain run of 5 at 24 bits needs 15 bytes.
            const std::size_t need = repeat ? bytes : run * bytes;
            if (size - at < need)
                return false;
            for (std::size_t k = 0; k < run; ++k)
                stored[i + k] = TgaPixel(data + at + (repeat ? 0 : k * bytes), bytes);
            at += need;
            i += run;
        }
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(count);
    // Files stored bottom row first are turned over here: with height 4, row 0 is taken from
    // stored row 3.
    for (std::uint32_t row = 0; row < height; ++row)
        std::memcpy(&image.pixels[std::size_t{row} * width],
                    &stored[std::size_t{topDown ? row : height - 1 - row} * width], width * sizeof(std::uint32_t));
    return true;
}

// Uses libpng's simplified reader: the begin call reads the header and fills in the sides, the
// finish call converts and writes the pixels.
bool DecodePng(const std::uint8_t* data, std::size_t size, d3d9::DecodedImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return false;
    if (png.width == 0 || png.height == 0 || png.width > d3d9::kMaxImageSide || png.height > d3d9::kMaxImageSide)
    {
        // After a successful begin, libpng holds read state that has to be freed when the finish
        // call is not reached.
        png_image_free(&png);
        return false;
    }
    // Blue, green, red, alpha bytes are 0xAARRGGBB words on our little-endian targets.
    png.format = PNG_FORMAT_BGRA;
    // A row stride of 0 in the call below means rows without padding, which matches this width *
    // height buffer.
    std::vector<std::uint32_t> pixels(std::size_t{png.width} * png.height);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    image.width = png.width;
    image.height = png.height;
    image.pixels = std::move(pixels);
    return true;
}

std::uint32_t Channel(std::uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFFu;
}
} // namespace

namespace d3d9
{
bool DecodeImageFile(const std::uint8_t* data, std::size_t size, DecodedImage& image)
{
    static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data)
        return false;
    // TGA has no signature at its start, so it is the fallback; data that is neither fails its
    // header checks.
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return DecodePng(data, size, image);
    return DecodeTga(data, size, image);
}

// Both source sides must be at least 1, since the clamps use side - 1.
DecodedImage StretchImage(const DecodedImage& image, std::uint32_t width, std::uint32_t height)
{
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t{width} * height);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        // Maps pixel centres to pixel centres. From 2 rows to 4, sy is 0.5: row 0 gives -0.25,
        // clamped to 0, and row 1 gives 0.25, three quarters of source row 0 and one quarter of
        // row 1.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                    static_cast<float>(image.height - 1));
        const std::uint32_t y0 = static_cast<std::uint32_t>(fy);
        // On the last source row there is no next one, so the row is blended with itself.
        const std::uint32_t y1 = std::min(y0 + 1, image.height - 1);
        const float wy = fy - static_cast<float>(y0);
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                        static_cast<float>(image.width - 1));
            const std::uint32_t x0 = static_cast<std::uint32_t>(fx);
            const std::uint32_t x1 = std::min(x0 + 1, image.width - 1);
            const float wx = fx - static_cast<float>(x0);
            const std::uint32_t* row0 = &image.pixels[std::size_t{y0} * image.width];
            const std::uint32_t* row1 = &image.pixels[std::size_t{y1} * image.width];
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                const float top = Channel(row0[x0], shift) * (1.0f - wx) + Channel(row0[x1], shift) * wx;
                const float bottom = Channel(row1[x0], shift) * (1.0f - wx) + Channel(row1[x1], shift) * wx;
                const auto value = static_cast<std::uint32_t>(std::lround(top * (1.0f - wy) + bottom * wy));
                pixel |= std::min(value, 255u) << shift;
            }
            out.pixels[std::size_t{y} * width + x] = pixel;
        }
    }
    return out;
}

DecodedImage HalveImage(const DecodedImage& image)
{
    DecodedImage out;
    out.width = std::max(image.width / 2, 1u);
    out.height = std::max(image.height / 2, 1u);
    out.pixels.resize(std::size_t{out.width} * out.height);
    for (std::uint32_t y = 0; y < out.height; ++y)
        for (std::uint32_t x = 0; x < out.width; ++x)
        {
            // The clamp matters for a side of 1, where both entries become 0 and the same pixel is
            // counted twice. An odd side of 5 gives 2 pixels from columns 0 to 3.
            const std::uint32_t xs[2] = {std::min(2 * x, image.width - 1), std::min(2 * x + 1, image.width - 1)};
            const std::uint32_t ys[2] = {std::min(2 * y, image.height - 1), std::min(2 * y + 1, image.height - 1)};
            std::uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                std::uint32_t sum = 0;
                for (std::uint32_t sy : ys)
                    for (std::uint32_t sx : xs)
                        sum += Channel(image.pixels[std::size_t{sy} * image.width + sx], shift);
                // Adding 2 rounds to nearest: a sum of 2 gives 1, and the largest sum, 1020, gives
                // 255, so no channel spills into the next.
                pixel |= ((sum + 2) / 4) << shift;
            }
            out.pixels[std::size_t{y} * out.width + x] = pixel;
        }
    return out;
}
} // namespace d3d9
