/*
 * Turns block-compressed images into plain 32-bit pixels. Decompress walks the levels block by
 * block, DecodeBlock expands one block into a 64-byte scratch area, and DecodeColours fills in the
 * colour half. The decoder's one piece of state is an alpha table built in the constructor;
 * decoding just reads it, so one decoder can serve many images.
 */
#include "engine/main/NiDxtDecoder.h"

#include <cstring>

#include "engine/main/NiPixelData.h"

namespace
{
// The low bits stay zero, so full white 0xFFFF becomes 248, 252, 248 and not 255. Results are kept
// in 32 bits so the blends in DecodeColours cannot overflow.
void Widen565(std::uint32_t colour, std::uint32_t* rgb)
{
    rgb[0] = (colour >> 11) << 3;
    rgb[1] = ((colour >> 5) & 0x3F) << 2;
    rgb[2] = (colour & 0x1F) << 3;
}
} // namespace

NiDxtDecoder::NiDxtDecoder()
{
    for (std::uint32_t byte = 0; byte < 256; ++byte)
    {
        // Multiplying by 17 repeats the nibble, so 0 stays 0 and 15 becomes 255. Byte 0xF0 gives
        // the pair 0, 255.
        m_aucAlpha4[byte][0] = static_cast<std::uint8_t>((byte & 0xF) * 17);
        m_aucAlpha4[byte][1] = static_cast<std::uint8_t>((byte >> 4) * 17);
    }
}

void NiDxtDecoder::DecodeColours(const std::uint8_t* block, bool fourColours, std::uint8_t* pixels) const
{
    const std::uint32_t c0 = block[0] | block[1] << 8;
    const std::uint32_t c1 = block[2] | block[3] << 8;
    std::uint32_t a[3];
    std::uint32_t b[3];
    Widen565(c0, a);
    Widen565(c1, b);
    std::uint8_t colours[4][4];
    for (unsigned c = 0; c < 3; ++c)
    {
        colours[0][c] = static_cast<std::uint8_t>(a[c]);
        colours[1][c] = static_cast<std::uint8_t>(b[c]);
        // The order of the raw 16-bit end points selects the palette. With c0 above c1, or when
        // forced, entries 2 and 3 lie a third and two thirds of the way to b: 240 and 0 give 160
        // and 80. Otherwise both hold the midpoint, 120.
        if (fourColours || c0 > c1)
        {
            colours[2][c] = static_cast<std::uint8_t>((2 * a[c] + b[c]) / 3);
            colours[3][c] = static_cast<std::uint8_t>((a[c] + 2 * b[c]) / 3);
        }
        else
        {
            colours[2][c] = colours[3][c] = static_cast<std::uint8_t>((a[c] + b[c]) / 2);
        }
    }
    colours[0][3] = colours[1][3] = colours[2][3] = colours[3][3] = 255;
    // Equal end points also count as the three-colour case, so index 3 is transparent there too.
    if (!fourColours && c0 <= c1)
        colours[3][3] = 0;
    // Two bits per pixel, the first pixel in the lowest bits. The last byte is widened before the
    // shift so that its top bit does not land in a signed int.
    const std::uint32_t indices = block[4] | block[5] << 8 | block[6] << 16 | std::uint32_t(block[7]) << 24;
    for (unsigned i = 0; i < 16; ++i)
        std::memcpy(pixels + i * 4, colours[(indices >> (2 * i)) & 3], 4);
}

void NiDxtDecoder::DecodeBlock(std::uint32_t kind, const std::uint8_t* block, std::uint8_t* pixels) const
{
    if (kind == 4)
    {
        DecodeColours(block, false, pixels);
        return;
    }
    // Colours go first because they write alpha 255 into the 16 pixels; the alpha half at the
    // front of the block then overwrites it.
    DecodeColours(block + 8, true, pixels);
    if (kind == 5)
    {
        for (unsigned i = 0; i < 16; ++i)
            pixels[i * 4 + 3] = m_aucAlpha4[block[i / 2]][i & 1];
        return;
    }
    const std::uint32_t a0 = block[0];
    const std::uint32_t a1 = block[1];
    std::uint8_t alphas[8] = {static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    // The order of the two alphas selects the ramp. 70 and 0 give six steps between them: 60, 50,
    // 40, 30, 20, 10. 0 and 100 give four, 20, 40, 60, 80, and the last two entries become fixed 0
    // and 255.
    if (a0 > a1)
    {
        for (unsigned i = 1; i < 7; ++i)
            alphas[i + 1] = static_cast<std::uint8_t>(((7 - i) * a0 + i * a1) / 7);
    }
    else
    {
        for (unsigned i = 1; i < 5; ++i)
            alphas[i + 1] = static_cast<std::uint8_t>(((5 - i) * a0 + i * a1) / 5);
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // Sixteen 3-bit indices fill 48 bits and cross byte borders, so the six bytes are joined into
    // one 64-bit number first.
    std::uint64_t indices = 0;
    for (unsigned i = 0; i < 6; ++i)
        indices |= std::uint64_t{block[2 + i]} << (8 * i);
    for (unsigned i = 0; i < 16; ++i)
        pixels[i * 4 + 3] = alphas[(indices >> (3 * i)) & 7];
}

NiPixelData* NiDxtDecoder::Decompress(const NiPixelData& source) const
{
    const NiPixelLayout& layout = source.GetLayout();
    if (!layout.IsCompressed() || !source.GetLevelCount())
        return nullptr;
    const auto kind = static_cast<std::uint32_t>(layout.GetKind());
    const std::uint32_t blockBytes = kind == 4 ? 8 : 16;
    auto* out = new NiPixelData(source.GetWidth(0), source.GetHeight(0), NiPixelLayout::Rgba8888,
                                source.GetLevelCount());
    // The loop below writes to the same level numbers in both images, so a result with a different
    // level count is dropped and null returned.
    if (out->GetLevelCount() != source.GetLevelCount())
    {
        delete out;
        return nullptr;
    }
    std::uint8_t pixels[64];
    for (std::uint32_t level = 0; level < source.GetLevelCount(); ++level)
    {
        const std::uint32_t width = source.GetWidth(level);
        const std::uint32_t height = source.GetHeight(level);
        const std::uint8_t* block = source.GetPixels(level);
        std::uint8_t* target = out->GetPixels(level);
        for (std::uint32_t by = 0; by < height; by += 4)
        {
            const std::uint32_t rows = height - by < 4 ? height - by : 4;
            // The block pointer moves on with bx and runs straight into the next block row. A
            // width of 10 takes three blocks per row, and the last one supplies 2 columns.
            for (std::uint32_t bx = 0; bx < width; bx += 4, block += blockBytes)
            {
                DecodeBlock(kind, block, pixels);
                // Edge blocks are decoded whole; only the covered pixels are kept.
                const std::uint32_t columns = width - bx < 4 ? width - bx : 4;
                for (std::uint32_t r = 0; r < rows; ++r)
                    std::memcpy(target + ((std::size_t{by} + r) * width + bx) * 4, pixels + r * 16, columns * 4);
            }
        }
    }
    return out;
}
