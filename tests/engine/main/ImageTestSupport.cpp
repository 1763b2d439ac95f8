/*
 * Writes small TGA, SGI, DDS, BMP and PNG files into byte vectors, decodes files from memory and
 * feeds damaged copies to a reader. The Build methods append header fields in file order through
 * the little-endian or big-endian helpers and then the payload. Sizes and counts are mostly taken
 * from the struct's fields without comparing them to the data vectors, so the caller has to keep
 * the two in step.
 */
#include "ImageTestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "engine/main/NiImageFileReader.h"
#include "engine/main/NiMemoryStream.h"

namespace imagetest
{
namespace
{
// Keeps only the low 8 bits. The wider helpers rely on that and shift without masking: PutLE32 of
// 0x11223344 writes 44 33 22 11, and PutBE32 writes 11 22 33 44.
void Put8(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
}
void PutLE16(Bytes& out, std::uint32_t v)
{
    Put8(out, v);
    Put8(out, v >> 8);
}
void PutLE32(Bytes& out, std::uint32_t v)
{
    PutLE16(out, v);
    PutLE16(out, v >> 16);
}
void PutBE16(Bytes& out, std::uint32_t v)
{
    Put8(out, v >> 8);
    Put8(out, v);
}
void PutBE32(Bytes& out, std::uint32_t v)
{
    PutBE16(out, v >> 16);
    PutBE16(out, v);
}
void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}
} // namespace

Bytes Tga::Build() const
{
    Bytes out;
    Put8(out, static_cast<std::uint32_t>(id.size()));
    Put8(out, mapType);
    Put8(out, imageType);
    PutLE16(out, mapFirst);
    PutLE16(out, mapLength);
    Put8(out, mapBits);
    // The image origin, x then y.
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, width);
    PutLE16(out, height);
    Put8(out, bits);
    Put8(out, descriptor);
    // The 18-byte header ends here. The id's length went into a single byte, so an id must not
    // exceed 255 bytes.
    Append(out, id);
    Append(out, map);
    Append(out, pixels);
    return out;
}

Bytes TgaRunLength(const Bytes& units, unsigned unitSize)
{
    Bytes out;
    // Bytes after the last whole unit are ignored; unitSize must not be 0.
    const std::size_t count = units.size() / unitSize;
    const auto same = [&](std::size_t a, std::size_t b) {
        return std::memcmp(&units[a * unitSize], &units[b * unitSize], unitSize) == 0;
    };
    std::size_t i = 0;
    while (i < count)
    {
        std::size_t run = 1;
        while (i + run < count && run < 128 && same(i, i + run))
            ++run;
        if (run >= 2)
        {
            // The high bit marks a run and the low seven bits hold its length less one, so the
            // longest run, 128, is written as 0xFF.
            Put8(out, static_cast<std::uint32_t>(0x80 | (run - 1)));
            out.insert(out.end(), units.begin() + i * unitSize, units.begin() + (i + 1) * unitSize);
            i += run;
            continue;
        }
        std::size_t literal = 1;
        // A literal stops before a unit that equals its successor, leaving that pair to start a
        // run. Units A B B B give a literal of one and a run of three: 00 A 82 B.
        while (i + literal < count && literal < 128 && !(i + literal + 1 < count && same(i + literal, i + literal + 1)))
            ++literal;
        Put8(out, static_cast<std::uint32_t>(literal - 1));
        out.insert(out.end(), units.begin() + i * unitSize, units.begin() + (i + literal) * unitSize);
        i += literal;
    }
    return out;
}

Bytes Sgi::Build() const
{
    Bytes out;
    PutBE16(out, 474);
    Put8(out, storage);
    Put8(out, bytesPerChannel);
    PutBE16(out, 3);
    PutBE16(out, width);
    PutBE16(out, height);
    PutBE16(out, channels);
    // The fields above take 12 bytes; zeros fill the rest of the fixed 512-byte header.
    out.resize(512, 0);
    const auto putValue = [&](Bytes& to, std::uint8_t value) {
        Put8(to, value);
        if (bytesPerChannel == 2)
            Put8(to, 0x5A); // low byte, never used
    };
    // With two bytes per channel the packet counts are two bytes wide as well, high byte first.
    const auto putCount = [&](Bytes& to, std::uint8_t count) {
        if (bytesPerChannel == 2)
            Put8(to, 0);
        Put8(to, count);
    };
    if (storage == 0)
    {
        for (std::uint8_t value : values)
            putValue(out, value);
        return out;
    }
    // Each row: repeat packets for runs of three or more, copy packets otherwise, then 0.
    const std::size_t rows = std::size_t{height} * channels;
    Bytes data;
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> lengths;
    // Two tables of 4-byte entries, starts and then lengths, lie between header and data. Two rows
    // of three channels make 6 entries each, so the data begins at 512 + 6 * 8 = 560. Starts count
    // from the beginning of the file.
    const std::uint32_t base = 512 + static_cast<std::uint32_t>(rows) * 8;
    for (std::size_t row = 0; row < rows; ++row)
    {
        const std::uint8_t* v = &values[row * width];
        const std::size_t before = data.size();
        std::size_t x = 0;
        while (x < width)
        {
            std::size_t run = 1;
            // A count has seven bits, because 0x80 marks a copy packet; hence the limit of 127.
            while (x + run < width && run < 127 && v[x + run] == v[x])
                ++run;
            if (run >= 3)
            {
                putCount(data, static_cast<std::uint8_t>(run));
                putValue(data, v[x]);
                x += run;
                continue;
            }
            std::size_t copy = 1;
            // A copy packet runs on over pairs and stops only where three equal values begin. With
            // one byte per channel, the row 1 2 2 3 3 3 becomes 83 01 02 02, then 03 03, then the
            // closing 00.
            while (x + copy < width && copy < 127 && !(x + copy + 2 < width && v[x + copy] == v[x + copy + 1] &&
                                                       v[x + copy] == v[x + copy + 2]))
                ++copy;
            putCount(data, static_cast<std::uint8_t>(0x80 | copy));
            for (std::size_t i = 0; i < copy; ++i)
                putValue(data, v[x + i]);
            x += copy;
        }
        putCount(data, 0);
        starts.push_back(base + static_cast<std::uint32_t>(before));
        // Measured after the closing 0, which counts as part of the row.
        lengths.push_back(static_cast<std::uint32_t>(data.size() - before));
    }
    for (std::uint32_t start : starts)
        PutBE32(out, start);
    for (std::uint32_t length : lengths)
        PutBE32(out, length);
    Append(out, data);
    return out;
}

Bytes Dds::Build() const
{
    Bytes out;
    Append(out, {'D', 'D', 'S', ' '});
    // 124 is the fixed size of the DDS header after the magic, and the 32 further down is that of
    // the pixel format inside it.
    PutLE32(out, 124);
    PutLE32(out, flags);
    PutLE32(out, height);
    PutLE32(out, width);
    PutLE32(out, 0);
    PutLE32(out, depth);
    PutLE32(out, mipCount);
    out.resize(out.size() + 44, 0);
    PutLE32(out, 32);
    PutLE32(out, formatFlags);
    Bytes code(fourCC.begin(), fourCC.end());
    // Pads a short code and cuts a long one, so the fields after it keep their offsets.
    code.resize(4, 0);
    Append(out, code);
    PutLE32(out, bits);
    for (std::uint32_t mask : masks)
        PutLE32(out, mask);
    PutLE32(out, caps1);
    PutLE32(out, caps2);
    // Brings magic and header to 128 bytes, where the data starts.
    out.resize(out.size() + 12, 0);
    Append(out, data);
    return out;
}

Bytes Bmp::Build() const
{
    // A negative height means rows stored from the top. The sizes need its absolute value, while
    // the header keeps the sign.
    const std::uint32_t absHeight = static_cast<std::uint32_t>(height < 0 ? -height : height);
    // Rounds the bits up to whole bytes, then the bytes up to a multiple of four: 5 pixels of 4
    // bits are 20 bits, 3 bytes, stride 4.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bits + 7) / 8;
    const std::uint32_t stride = (rowBytes + 3) / 4 * 4;
    const std::uint32_t offset = 14 + infoSize + static_cast<std::uint32_t>(table.size());
    Bytes out;
    PutLE16(out, 0x4D42);
    PutLE32(out, offset + stride * absHeight);
    PutLE32(out, 0);
    PutLE32(out, offset);
    PutLE32(out, infoSize);
    PutLE32(out, static_cast<std::uint32_t>(width));
    PutLE32(out, static_cast<std::uint32_t>(height));
    PutLE16(out, 1);
    PutLE16(out, bits);
    PutLE32(out, compression);
    PutLE32(out, stride * absHeight);
    PutLE32(out, 2835);
    PutLE32(out, 2835);
    PutLE32(out, colours);
    PutLE32(out, 0);
    // The fields written so far fill 14 + 40 bytes, so the default infoSize adds nothing. A larger
    // one gets 0xEE as filler, and a smaller one cuts off the last fields.
    out.resize(14 + infoSize, 0xEE);
    Append(out, table);
    for (std::uint32_t row = 0; row < absHeight; ++row)
    {
        // rows must hold rowBytes for each row; the padding is added here.
        out.insert(out.end(), rows.begin() + row * rowBytes, rows.begin() + (row + 1) * rowBytes);
        out.resize(out.size() + (stride - rowBytes), 0);
    }
    return out;
}

namespace
{
// libpng calls this for each piece of output; the io pointer is the address of the vector given to
// png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
void Flush(png_structp) {}
} // namespace

Bytes WritePng(std::uint32_t width, std::uint32_t height, int colourType, int depth, const Bytes& rows,
               const Bytes& paletteRgb, const Bytes& transparency, bool interlaced)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this has to stand before the calls that
    // write. The failure is recorded in the running test and the result is empty.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the fixture";
        return {};
    }
    png_set_write_fn(png, &out, &WriteToVector, &Flush);
    png_set_IHDR(png, info, width, height, depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // An incomplete triple at the end is dropped.
    for (std::size_t i = 0; i + 2 < paletteRgb.size(); i += 3)
        palette.push_back({paletteRgb[i], paletteRgb[i + 1], paletteRgb[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    png_write_info(png, info);
    // Asked only after the header is set, since it depends on width, colour type and depth. The
    // caller's rows must be packed to this size: 3 pixels of one bit take 1 byte.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> pointers;
    for (std::uint32_t y = 0; y < height; ++y)
        pointers.push_back(const_cast<png_bytep>(rows.data() + y * rowBytes));
    // Takes the table of all rows at once because an interlaced image passes over them several
    // times.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

NiRefPtr<NiPixelData> Decode(NiImageFileReader& reader, const Bytes& bytes, NiPixelData* reuse)
{
    NiMemoryStream stream(bytes.data(), bytes.size());
    return reader.ReadFile(stream, reuse);
}

Bytes Level0(const NiPixelData* data)
{
    // A failed decode gives an empty result here, so it can be compared without a null check.
    if (!data || !data->GetLevelCount())
        return {};
    return Bytes(data->GetPixels(0), data->GetPixels(0) + data->GetLevelSize(0));
}

void SweepDamage(const Bytes& file, const std::function<bool(const Bytes&)>& read)
{
    // The undamaged file must read first; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(read(file));
    // Covers every length from 0 to one byte short, so the file must end with a byte the reader
    // needs. Each step copies the file, which calls for small ones.
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_FALSE(read(cut)) << "read when cut to " << length << " bytes";
    }
    for (std::size_t offset = 0; offset < file.size(); ++offset)
    {
        Bytes flipped = file;
        flipped[offset] ^= 0xFF;
        // The answer is dropped on purpose: a changed pixel byte can still leave a readable file.
        read(flipped);
    }
}
} // namespace imagetest
