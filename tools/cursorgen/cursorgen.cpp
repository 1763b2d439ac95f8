// Writes the sample mouse cursors of the data set: three arrows as cursor files (.cur) and
// an animated busy cursor (.ani), all 32 x 32 with 32-bit colour and alpha.
//
//   cursorgen <output folder>   writes standard.cur, over.cur, pressed.cur and load.ani there
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int Size = 32;
using Bytes = std::vector<std::uint8_t>;
using Image = std::vector<std::uint32_t>; // ARGB, top row first

void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

void PutTag(Bytes& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// Even-odd rule over a closed polygon, sampled at the pixel centre.
bool Inside(const std::vector<std::pair<double, double>>& polygon, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const auto [xi, yi] = polygon[i];
        const auto [xj, yj] = polygon[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// An arrow with its tip at (offset, offset): filled with fill, outlined in black.
Image Arrow(std::uint32_t fill, int offset)
{
    const std::vector<std::pair<double, double>> shape = {{0, 0},     {0, 17.5}, {4, 13.5},   {7, 20.5},
                                                          {11, 18.8}, {8, 12.5}, {12.5, 12.5}};
    auto inside = [&](int x, int y)
    { return x >= 0 && y >= 0 && x < Size && y < Size && Inside(shape, x - offset + 0.5, y - offset + 0.5); };
    Image image(Size * Size, 0);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            if (!inside(x, y))
                continue;
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            image[y * Size + x] = edge ? 0xFF000000u : fill;
        }
    return image;
}

// One frame of the busy cursor: eight dots on a ring, the lit one at step and a fading tail.
Image Busy(int step)
{
    Image image(Size * Size, 0);
    for (int dot = 0; dot < 8; ++dot)
    {
        const double angle = dot * 3.14159265358979323846 / 4.0;
        const double cx = 15.5 + 10.0 * std::sin(angle);
        const double cy = 15.5 - 10.0 * std::cos(angle);
        const int age = (step - dot + 8) % 8;
        const std::uint32_t level = age < 3 ? 0xFFu - std::uint32_t(age) * 0x50u : 0x50u;
        const std::uint32_t colour = 0xFF000000u | level << 16 | level << 8 | 0x40u;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
            {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= 3.2)
                    image[y * Size + x] = d > 2.2 ? 0xFF000000u : colour;
            }
    }
    return image;
}

// A cursor file with one 32-bit image: directory, entry with the hot spot, bitmap header
// (double height: colour rows, then the transparency mask), rows bottom-up.
Bytes CursorFile(const Image& image, int hotX, int hotY)
{
    constexpr std::uint32_t maskStride = ((Size + 31) / 32) * 4;
    constexpr std::uint32_t imageBytes = 40 + Size * Size * 4 + maskStride * Size;
    Bytes out;
    Put16(out, 0);
    Put16(out, 2); // cursor
    Put16(out, 1);
    out.push_back(Size);
    out.push_back(Size);
    out.push_back(0);
    out.push_back(0);
    Put16(out, std::uint32_t(hotX));
    Put16(out, std::uint32_t(hotY));
    Put32(out, imageBytes);
    Put32(out, 6 + 16);
    Put32(out, 40);
    Put32(out, Size);
    Put32(out, Size * 2);
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0); // no compression, sizes and palette unused
    for (int y = Size - 1; y >= 0; --y)
        for (int x = 0; x < Size; ++x)
            Put32(out, image[y * Size + x]); // ARGB as a little-endian word is B, G, R, A
    for (int y = Size - 1; y >= 0; --y)
    {
        std::uint32_t bits = 0;
        for (int x = 0; x < Size; ++x)
            if ((image[y * Size + x] >> 24) == 0)
                bits |= 0x80000000u >> x;
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(bits >> shift));
    }
    return out;
}

void PutChunk(Bytes& out, const char* tag, const Bytes& body)
{
    PutTag(out, tag);
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
}

// RIFF "ACON": the header, then the frames as whole cursor files.
Bytes AnimatedFile(const std::vector<Bytes>& frames, std::uint32_t jiffies)
{
    Bytes header;
    Put32(header, 36);
    Put32(header, std::uint32_t(frames.size()));
    Put32(header, std::uint32_t(frames.size()));
    Put32(header, Size);
    Put32(header, Size);
    Put32(header, 32);
    Put32(header, 1);
    Put32(header, jiffies);
    Put32(header, 1); // the frames are cursor files
    Bytes list;
    PutTag(list, "fram");
    for (const Bytes& frame : frames)
        PutChunk(list, "icon", frame);
    Bytes body;
    PutTag(body, "ACON");
    PutChunk(body, "anih", header);
    PutChunk(body, "LIST", list);
    Bytes out;
    PutChunk(out, "RIFF", body);
    return out;
}

bool Write(const std::filesystem::path& path, const Bytes& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: cursorgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    std::vector<Bytes> busy;
    for (int step = 0; step < 8; ++step)
        busy.push_back(CursorFile(Busy(step), 16, 16));
    const struct
    {
        const char* name;
        Bytes bytes;
    } files[] = {
        {"standard.cur", CursorFile(Arrow(0xFFFFFFFFu, 1), 1, 1)},
        {"over.cur", CursorFile(Arrow(0xFFFFD040u, 1), 1, 1)},
        {"pressed.cur", CursorFile(Arrow(0xFFB0B0B0u, 2), 2, 2)},
        {"load.ani", AnimatedFile(busy, 6)},
    };
    for (const auto& file : files)
        if (!Write(folder / file.name, file.bytes))
        {
            std::fprintf(stderr, "cursorgen: cannot write %s\n", (folder / file.name).c_str());
            return 1;
        }
    return 0;
}
