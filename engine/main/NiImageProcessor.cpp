/*
 * Reads images through a list of format readers and converts pixel data between layouts, level by
 * level. ConvertPixelData runs in stages: decompress, build mip-maps, turn heights into bump
 * vectors, then write the destination layout through ConvertLevels. ConvertForPlatform first picks
 * a layout from the texture's preferences and then uses the same ConvertLevels.
 * CanConvertPixelData answers from the layouts alone, so its rules have to be kept in line with
 * those of ConvertLevel. Results may be the caller's own object or a new one, so callers must
 * compare pointers before releasing anything.
 */
#include "engine/main/NiImageProcessor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/main/NiBinaryStream.h"
#include "engine/main/NiBmpFileReader.h"
#include "engine/main/NiDdsFileReader.h"
#include "engine/main/NiDxtDecoder.h"
#include "engine/main/NiNifImageReader.h"
#include "engine/main/NiPathParts.h"
#include "engine/main/NiPixelChannels.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelRepack.h"
#include "engine/main/NiSgiFileReader.h"
#include "engine/main/NiTargaFileReader.h"

// The masks are given as red, green, blue, alpha, followed by the bits per pixel. Here red sits in
// bits 0-4 and blue in bits 10-14; Argb1555 has the two exchanged.
constinit const NiPixelLayout NiImageProcessor::Rgba5551Low(0x1Fu, 0x3E0u, 0x7C00u, 0x8000u, 16);
constinit const NiPixelLayout NiImageProcessor::Rgb565(0xF800u, 0x7E0u, 0x1Fu, 0u, 16);
constinit const NiPixelLayout NiImageProcessor::Argb1555(0x7C00u, 0x3E0u, 0x1Fu, 0x8000u, 16);
constinit const NiPixelLayout NiImageProcessor::Argb4444(0xF00u, 0xF0u, 0xFu, 0xF000u, 16);
constinit const NiPixelLayout NiImageProcessor::Argb8888(0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u, 32);
// Three alpha bits, 12-14; bit 15 belongs to no channel.
constinit const NiPixelLayout NiImageProcessor::Argb3444(0xF00u, 0xF0u, 0xFu, 0x7000u, 16);

namespace
{
using Kind = NiPixelLayout::Kind;
using Owned = std::unique_ptr<NiPixelData>;

bool IsColourKind(Kind kind)
{
    return kind == Kind::Rgb || kind == Kind::Rgba;
}

bool IsBumpKind(Kind kind)
{
    return kind == Kind::Bump || kind == Kind::BumpLuminance;
}

bool IsWidth(const NiPixelLayout& layout, std::uint32_t a, std::uint32_t b, std::uint32_t c = 0)
{
    // c = 0 means there is no third width to compare.
    const std::uint32_t bits = layout.GetBitsPerPixel();
    return bits == a || bits == b || (c && bits == c);
}

// A 24-bit destination must keep the bytes in red-green-blue or blue-green-red order.
bool IsByteOrdered24(const NiPixelLayout& layout)
{
    // Other widths pass at once. With green in the middle byte and red at one end, only the other
    // end is left for blue, so its mask is not checked.
    return layout.GetBitsPerPixel() != 24 ||
           (layout.GetMask(1) == 0xFF00u && (layout.GetMask(0) == 0xFFu || layout.GetMask(0) == 0xFF0000u));
}

void WriteValue(std::uint8_t* p, std::uint32_t bytes, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's byte order: 0x112233 in three bytes is stored as
    // 33, 22, 11.
    for (std::uint32_t i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The destination value of every palette entry (16 or 256); opaque palettes get alpha
// 255, indices past the palette black.
void BuildLookup(const NiPalette& palette, const NiPixelChannels& destination, std::uint32_t* table,
                 std::uint32_t size)
{
    // Fills the whole table even when the palette is shorter, so every index a pixel can hold
    // finds a value.
    for (std::uint32_t i = 0; i < size; ++i)
    {
        NiPalette::Entry entry{0, 0, 0, 255};
        if (i < palette.GetNumEntries())
            entry = palette.GetEntries()[i];
        if (!palette.HasAlpha())
            entry.a = 255;
        const std::uint8_t channels[4] = {entry.r, entry.g, entry.b, entry.a};
        table[i] = destination.Pack(channels);
    }
}

// The means of blocks of four of an upper level twice the size in both edges, truncated.
// Four-byte pixels go two at a time through 16-bit vector lanes, where four bytes add up
// without carrying into each other (the compiler left the byte loop scalar).
template <std::uint32_t Bytes>
void HalveLevel(const std::uint8_t* upper, std::uint8_t* lower, std::uint32_t width, std::uint32_t height)
{
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
    using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
    using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
    // Rows are packed without padding, and the lower level must be exactly half the upper in both
    // edges, since nothing here clamps at an edge.
    const std::size_t upperRow = std::size_t{2} * width * Bytes;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        const std::uint8_t* top = upper + std::size_t{2} * y * upperRow;
        const std::uint8_t* bottom = top + upperRow;
        // Shared by both loops: the byte loop takes over where the vector loop stops, which is the
        // last column of an odd width, or the whole row for three-byte pixels.
        std::uint32_t x = 0;
        if constexpr (Bytes == 4)
            for (; x + 2 <= width; x += 2, top += 16, bottom += 16, lower += 8)
            {
                Bytes16 t, b;
                // Copied rather than loaded through a cast pointer, because rows need not start on
                // a 16-byte boundary.
                std::memcpy(&t, top, sizeof t);
                std::memcpy(&b, bottom, sizeof b);
                // Widened to 16 bits before adding. The largest sum of four bytes is 1020, so no
                // lane overflows.
                const Lanes16 sum = __builtin_convertvector(t, Lanes16) + __builtin_convertvector(b, Lanes16);
                // After the rows are added, the lanes hold four column sums. left takes columns 0
                // and 2 and right takes 1 and 3, so left + right gives the sums of two finished
                // blocks side by side.
                const Lanes8 left = __builtin_shufflevector(sum, sum, 0, 1, 2, 3, 8, 9, 10, 11);
                const Lanes8 right = __builtin_shufflevector(sum, sum, 4, 5, 6, 7, 12, 13, 14, 15);
                const Bytes8 means = __builtin_convertvector((left + right) >> 2, Bytes8);
                std::memcpy(lower, &means, sizeof means);
            }
        // The shift truncates: 10, 11, 12 and 14 add up to 47 and give 11.
        for (; x < width; ++x, top += 2 * Bytes, bottom += 2 * Bytes, lower += Bytes)
            for (std::uint32_t c = 0; c < Bytes; ++c)
                lower[c] = static_cast<std::uint8_t>((top[c] + top[Bytes + c] + bottom[c] + bottom[Bytes + c]) >> 2);
    }
}

// Each level below the first as the means of its blocks of the level above.
void FillLowerLevels(NiPixelData& target)
{
    // Levels go from large to small because each one reads the level just written. Bytes are
    // averaged separately, so the channels must be whole bytes.
    const std::uint32_t bytes = target.GetBytesPerPixel();
    for (std::uint32_t level = 1; level < target.GetLevelCount(); ++level)
    {
        const std::uint32_t upperWidth = target.GetWidth(level - 1);
        const std::uint32_t upperHeight = target.GetHeight(level - 1);
        const std::uint64_t upperPixels = std::uint64_t{upperWidth} * upperHeight;
        const std::uint32_t width = target.GetWidth(level);
        const std::uint32_t height = target.GetHeight(level);
        const std::uint8_t* upper = target.GetPixels(level - 1);
        std::uint8_t* lower = target.GetPixels(level);
        // An index past the last pixel reads the last pixel again: in a level of 4 pixels, index 5
        // reads pixel 3.
        const auto at = [&](std::uint64_t index) { return upper + std::min(index, upperPixels - 1) * bytes; };
        if (upperWidth == 1 || upperHeight == 1)
        {
            // A line halves by the means of consecutive pairs.
            for (std::uint64_t i = 0; i < std::uint64_t{width} * height; ++i, lower += bytes)
            {
                // Works for rows and columns alike, since the pixels of a one-wide level are also
                // consecutive. Bytes 8, 10, 20, 21 become 9 and 20.
                const std::uint8_t* a = at(2 * i);
                const std::uint8_t* b = at(2 * i + 1);
                for (std::uint32_t c = 0; c < bytes; ++c)
                    lower[c] = static_cast<std::uint8_t>((a[c] + b[c]) >> 1);
            }
            continue;
        }
        // A level of exactly half the upper one never reaches past its edge: rows at a time.
        if (upperWidth == 2 * width && upperHeight == 2 * height && (bytes == 3 || bytes == 4))
        {
            (bytes == 3 ? &HalveLevel<3> : &HalveLevel<4>)(upper, lower, width, height);
            continue;
        }
        for (std::uint32_t y = 0; y < height; ++y)
        {
            for (std::uint32_t x = 0; x < width; ++x, lower += bytes)
            {
                // With an upper width of 5, x = 1 and y = 1 start at pixel 2 * 5 + 2 = 12 and
                // average pixels 12, 13, 17 and 18.
                const std::uint64_t top = std::uint64_t{2 * y} * upperWidth + 2 * x;
                const std::uint8_t* a = at(top);
                const std::uint8_t* b = at(top + 1);
                const std::uint8_t* c2 = at(top + upperWidth);
                const std::uint8_t* d = at(top + upperWidth + 1);
                for (std::uint32_t c = 0; c < bytes; ++c)
                    lower[c] = static_cast<std::uint8_t>((a[c] + b[c] + c2[c] + d[c]) >> 2);
            }
        }
    }
}

std::uint8_t Scale(std::uint32_t value, float factor)
{
    // factor is on the byte scale: 255 keeps the value, and 127.5 turns 200 into 100.
    const float scaled = static_cast<float>(value) * (factor / 255.0f);
    // Written as a negated test so that NaN also gives 0. Both range tests come before the cast,
    // because converting an out-of-range float to a byte is undefined.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
}
} // namespace

NiImageProcessor::NiImageProcessor() : m_pkDxtDecoder(new NiDxtDecoder)
{
    // AddReader puts each reader at the head, so they are tried in the reverse of this order: NIF
    // first, BMP last. A reader added later comes before all of these.
    AddReader(new NiBmpFileReader);
    AddReader(new NiDdsFileReader);
    AddReader(new NiSgiFileReader);
    AddReader(new NiTargaFileReader);
    AddReader(new NiNifImageReader);
}

NiImageProcessor::~NiImageProcessor()
{
    m_kReaders.RemoveAll();
    delete m_pkDxtDecoder;
}

// --- files -------------------------------------------------------------------------------

NiImageFileReader* NiImageProcessor::NextReader(const char* extension, NiListPos& position) const
{
    // position is moved past the reader that is returned, so calling again with the same position
    // resumes the search. Null means that the list is exhausted.
    while (position)
    {
        NiImageFileReader* reader = NiPtrList<NiImageFileReader>::GetNext(position);
        if (reader && reader->CanReadExtension(extension))
            return reader;
    }
    return nullptr;
}

// Needs only a reader for the extension and a file that opens. The contents are not looked at, so
// ReadImageFile can still answer null.
bool NiImageProcessor::CanReadImageFile(const char* path)
{
    const NiPathParts parts(path);
    NiListPos position = m_kReaders.GetHeadPos();
    if (!NextReader(parts.m_kExtension.c_str(), position))
        return false;
    NiBinaryStream* file = OpenImageFile(path);
    delete file;
    return file != nullptr;
}

bool NiImageProcessor::ReadImageFileInfo(const char* path, NiPixelLayout& layout, bool& mipmapped,
                                         std::uint32_t& width, std::uint32_t& height)
{
    const NiPathParts parts(path);
    NiListPos position = m_kReaders.GetHeadPos();
    while (NiImageFileReader* reader = NextReader(parts.m_kExtension.c_str(), position))
    {
        // Opened afresh for every reader, since one that rejected the file may have moved the
        // stream, and the readers expect it at the start of the image.
        NiBinaryStream* file = OpenImageFile(path);
        if (!file)
            return false;
        const bool read = reader->ReadHeader(*file, width, height, layout, mipmapped);
        delete file;
        if (read)
            return true;
    }
    return false;
}

NiPixelData* NiImageProcessor::ReadImageFile(const char* path, NiPixelData* reuse)
{
    const NiPathParts parts(path);
    NiListPos position = m_kReaders.GetHeadPos();
    while (NiImageFileReader* reader = NextReader(parts.m_kExtension.c_str(), position))
    {
        // A file that does not open ends the search, while one that a reader rejects goes on to
        // the next reader for the extension.
        NiBinaryStream* file = OpenImageFile(path);
        if (!file)
            return nullptr;
        NiPixelData* data = reader->ReadFile(*file, reuse);
        delete file;
        if (data)
            return data;
    }
    return nullptr;
}

// Builds one image of count levels in which names[i] supplies level i. The header of names[0]
// fixes size and layout, even when first supplies that level's pixels. A single missing or
// unfitting level makes the whole result null.
NiPixelData* NiImageProcessor::ReadLevelFiles(const char* const* names, std::uint32_t count, NiPixelData* first)
{
    if (!names || !names[0] || count == 0)
        return nullptr;
    NiPixelLayout layout;
    bool mipmapped = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!ReadImageFileInfo(names[0], layout, mipmapped, width, height))
        return nullptr;
    // Owned deletes its object outright, without regard to references, so it may hold only objects
    // that have not been handed out.
    Owned result(new NiPixelData(width, height, layout, count));
    // The constructor may yield a different number of levels than was asked for.
    if (result->GetLevelCount() != count)
        return nullptr;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // A file's own result is held while it is copied, and released after.
        NiRefPtr<NiPixelData> held;
        NiPixelData* level = (i == 0 && first) ? first : nullptr;
        if (!level)
        {
            if (!names[i])
                return nullptr;
            held = ReadImageFile(names[i], nullptr);
            level = held;
        }
        // The file's total must equal the size of this one level, so a file with its own mip-maps
        // is refused. For a 64x64 Rgb888 image, level 0 takes 12288 bytes and the 32x32 level
        // 3072.
        if (!level || level->GetTotalSize() != result->GetLevelSize(i))
            return nullptr;
        std::memcpy(result->GetPixels(i), level->GetPixels(0), level->GetTotalSize());
        // Only the first file's palette is kept, so the indices of the later files are read
        // through it.
        if (i == 0 && layout.IsPalettized())
            result->SetPalette(level->GetPalette());
    }
    // Ownership passes to the caller here; on the earlier returns Owned deletes the partly filled
    // image.
    return result.release();
}

void NiImageProcessor::AddReader(NiImageFileReader* reader)
{
    if (reader)
        m_kReaders.AddHead(reader);
}

NiPtrList<NiImageFileReader>& NiImageProcessor::GetReaderList()
{
    return m_kReaders;
}

// --- layouts -------------------------------------------------------------------------------

bool NiImageProcessor::IsAlphaLayout(const NiPixelLayout& layout) const
{
    // GenerateMipmaps expands these layouts to Rgba8888 and those of IsOpaqueLayout to Rgb888.
    return layout == NiPixelLayout::PalAlpha4 || layout == NiPixelLayout::PalAlpha8 ||
           layout == NiPixelLayout::Rgba8888;
}

bool NiImageProcessor::IsOpaqueLayout(const NiPixelLayout& layout) const
{
    return layout == NiPixelLayout::Pal4 || layout == NiPixelLayout::Pal8 || layout == NiPixelLayout::Rgb888;
}

bool NiImageProcessor::IsCanonicalLayout(const NiPixelLayout& layout) const
{
    return IsAlphaLayout(layout) || IsOpaqueLayout(layout);
}

bool NiImageProcessor::CanConvertPixelData(const NiPixelLayout& source, const NiPixelLayout& destination)
{
    // Equal layouts need no conversion, so even a compressed pair passes. The next test refuses
    // any other compressed destination, as nothing here compresses.
    if (source == destination)
        return true;
    const Kind kind = destination.GetKind();
    if (destination.IsCompressed() || !IsByteOrdered24(destination))
        return false;
    if (source == NiPixelLayout::Pal4 || source == NiPixelLayout::PalAlpha4)
    {
        // Four-bit palettes have no 16-bit route, unlike the eight-bit ones below; ConvertLevel
        // draws the same line.
        return (IsColourKind(kind) && IsWidth(destination, 24, 32)) || destination == NiPixelLayout::Pal4 ||
               destination == NiPixelLayout::PalAlpha4;
    }
    if (source == NiPixelLayout::Pal8 || source == NiPixelLayout::PalAlpha8)
    {
        return (IsColourKind(kind) && IsWidth(destination, 16, 24, 32)) || destination == NiPixelLayout::Pal8 ||
               destination == NiPixelLayout::PalAlpha8;
    }
    // Compressed sources are listed with the true-colour ones because they are decompressed before
    // conversion. Bump destinations are open to them because MakeBumpMap can read the pixels as
    // heights.
    if (source == NiPixelLayout::Rgb888 || source == NiPixelLayout::Rgba8888 || source.IsCompressed())
        return (IsColourKind(kind) || IsBumpKind(kind)) && IsWidth(destination, 16, 24, 32);
    if (source == NiPixelLayout::Bump88 || source == NiPixelLayout::BumpLuma888)
        return IsBumpKind(kind) && IsWidth(destination, 16, 24, 32);
    if (source == NiPixelLayout::Rgba5551 || source == NiPixelLayout::Bgra5551)
    {
        // Alpha and green must stay in place; only red and blue may be in either order.
        return destination.GetBitsPerPixel() == 16 && destination.GetMask(3) == 0x8000u &&
               destination.GetMask(1) == 0x3E0u &&
               ((destination.GetMask(0) == 0x1Fu && destination.GetMask(2) == 0x7C00u) ||
                (destination.GetMask(0) == 0x7C00u && destination.GetMask(2) == 0x1Fu));
    }
    return false;
}

// Decides on the layout only and does not check that a conversion to it exists; ConvertForPlatform
// does that. reference matters only when the pixel layout preference is 6.
NiPixelLayout NiImageProcessor::ChooseLayout(std::uint32_t platform, const NiTexture::FormatPrefs& prefs,
                                             const NiPixelLayout& source, const NiPixelLayout& reference)
{
    switch (platform)
    {
    case 1:
        return ChooseLayoutPlatform1(prefs, source, reference);
    case 2:
        return ChooseLayoutPlatform2(prefs, source, reference);
    case 3:
        return ChooseLayoutPlatform3(prefs, source, reference);
    default:
        // Other platforms keep the source layout, except that preference 4 widens palettized and
        // 16-bit images.
        if (prefs.m_ePixelLayout == 4 && (source.IsPalettized() || source.GetBitsPerPixel() == 16))
            return NiPixelLayout::Rgba8888;
        return source;
    }
}

namespace
{
bool HasAlpha(const NiPixelLayout& source)
{
    // Judged from the layout, not the pixels: a compressed image, or an Rgba8888 one that is
    // opaque throughout, counts as having alpha. Palettized layouts are told apart by their kind.
    return source.GetKind() == Kind::PalettizedAlpha || source.GetChannelBits(3) != 0 || source.IsCompressed();
}

NiPixelLayout Palettized8(bool alpha)
{
    return alpha ? NiPixelLayout::PalAlpha8 : NiPixelLayout::Pal8;
}

NiPixelLayout TrueColour(bool alpha)
{
    return alpha ? NiPixelLayout::Rgba8888 : NiPixelLayout::Rgb888;
}
} // namespace

// Alpha decides only between the two true-colour layouts; the palettized and 16-bit choices are
// the same for opaque sources.
NiPixelLayout NiImageProcessor::ChooseLayoutPlatform1(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                      const NiPixelLayout& reference)
{
    const bool alpha = HasAlpha(source);
    switch (prefs.m_ePixelLayout)
    {
    case 0:
        return NiPixelLayout::PalAlpha8;
    case 1:
        return Rgba5551Low;
    case 5:
        return NiPixelLayout::PalAlpha4;
    case 6:
        // An Rgb888 source becomes Rgba5551Low beside a 16-bit reference and stays Rgb888 beside a
        // 32-bit one.
        switch (reference.GetBitsPerPixel())
        {
        case 4:
            return NiPixelLayout::PalAlpha4;
        case 8:
            return NiPixelLayout::PalAlpha8;
        case 16:
            return Rgba5551Low;
        default:
            return TrueColour(alpha);
        }
    default:
        return TrueColour(alpha);
    }
}

NiPixelLayout NiImageProcessor::ChooseLayoutPlatform2(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                      const NiPixelLayout& reference)
{
    const bool alpha = HasAlpha(source);
    switch (prefs.m_ePixelLayout)
    {
    case 0:
    case 5:
        return Palettized8(alpha);
    case 1:
        // Alpha format 1 selects the single alpha bit of Argb1555; any other value gives four
        // bits. Opaque sources spend all 16 bits on colour.
        return alpha ? (prefs.m_eAlphaFormat == 1 ? Argb1555 : Argb4444) : Rgb565;
    case 3:
        // Dxt5 needs both a source with alpha and alpha format 2.
        return (alpha && prefs.m_eAlphaFormat == 2) ? NiPixelLayout::Dxt5 : NiPixelLayout::Dxt1;
    case 4:
        return NiPixelLayout::Rgba8888;
    case 6:
        if (reference.IsPalettized())
            return Palettized8(alpha);
        if (reference.IsCompressed())
            return reference;
        // Here the source's own alpha depth decides, not the preference: one alpha bit gives
        // Argb1555, while the eight bits of Rgba8888 give Argb4444.
        if (reference.GetBitsPerPixel() == 16)
            return alpha ? (source.GetChannelBits(3) == 1 ? Argb1555 : Argb4444) : Rgb565;
        return Argb8888;
    default:
        return Argb8888;
    }
}

// The alpha format preference plays no part here: 16-bit images with alpha become Argb3444, and
// preference 3 gives Dxt1 even for sources with alpha.
NiPixelLayout NiImageProcessor::ChooseLayoutPlatform3(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                      const NiPixelLayout& reference)
{
    const bool alpha = HasAlpha(source);
    switch (prefs.m_ePixelLayout)
    {
    case 0:
    case 5:
        return Palettized8(alpha);
    case 1:
        return alpha ? Argb3444 : Rgb565;
    case 3:
        return NiPixelLayout::Dxt1;
    case 6:
        if (reference.IsPalettized())
            return Palettized8(alpha);
        if (reference.GetBitsPerPixel() == 16)
            return alpha ? Argb3444 : Rgb565;
        if (reference.IsCompressed())
            return NiPixelLayout::Dxt1;
        return NiPixelLayout::Rgba8888;
    default:
        return NiPixelLayout::Rgba8888;
    }
}

// --- conversion ----------------------------------------------------------------------------

NiPixelData* NiImageProcessor::DecompressFor(const NiPixelData& source, Kind kind) const
{
    // Null can mean that nothing needs decompressing or that the decoder failed; ConvertPixelData
    // repeats this test to tell the two apart. The caller owns a non-null result.
    if (!source.GetLayout().IsCompressed() || source.GetLayout().GetKind() == kind)
        return nullptr;
    return m_pkDxtDecoder->Decompress(source);
}

// May return destinationData or a new object that the caller owns, and null when a stage fails.
// current points at the image the next stage reads; the Owned locals keep the intermediate images
// alive until the end.
NiPixelData* NiImageProcessor::ConvertPixelData(NiPixelData& source, const NiPixelLayout& destination,
                                                NiPixelData* destinationData, bool mipmap)
{
    NiPixelData* current = &source;
    Owned decompressed(DecompressFor(source, destination.GetKind()));
    if (source.GetLayout().IsCompressed() && source.GetLayout().GetKind() != destination.GetKind())
    {
        if (!decompressed)
            return nullptr;
        current = decompressed.get();
    }
    const Kind kind = destination.GetKind();
    // A shortcut that skips the intermediate chain. Null only means that it does not apply, and
    // the stages below then do the work.
    if (mipmap && !destinationData && current->GetLevelCount() == 1 && IsColourKind(kind))
        if (NiPixelData* chain = MipmapInByteLayout(*current, destination))
            return chain;
    Owned mipmapped;
    if (mipmap && current->GetLevelCount() < 2 && (IsColourKind(kind) || IsBumpKind(kind)))
    {
        NiPixelData* chain = GenerateMipmaps(*current, destinationData);
        if (chain)
        {
            // The chain may have been built inside destinationData. Only a separate new object
            // goes to mipmapped, as the caller's object must not be deleted here.
            if (chain != destinationData && chain != current)
                mipmapped.reset(chain);
            current = chain;
        }
    }
    // Height maps become bump maps before anything is written into destinationData, so
    // that a reused object receives the bump map too.
    Owned bumped;
    if (IsBumpKind(kind))
    {
        // Null leaves current alone, which is right for sources that already hold bump vectors.
        bumped.reset(MakeBumpMap(*current, destination));
        if (bumped)
            current = bumped.get();
    }
    // When mip-maps are wanted, a destination with a single level is passed over in favour of a
    // new object.
    if (destinationData && destinationData->GetLayout() == destination &&
        (!mipmap || destinationData->GetLevelCount() > 1))
    {
        // Happens when GenerateMipmaps already built the chain in the caller's object with the
        // wanted layout.
        if (destinationData == current)
            return destinationData;
        // A failure, such as a different size or too few source levels, is not final: a new object
        // is tried next.
        if (ConvertLevels(*destinationData, *current, -1))
            return destinationData;
    }
    if (!current->GetLevelCount())
        return nullptr;
    // Takes its size and level count from current, not from source, so generated mip-maps are
    // included.
    Owned result(new NiPixelData(current->GetWidth(0), current->GetHeight(0), destination, current->GetLevelCount()));
    if (!result->GetLevelCount() || !ConvertLevels(*result, *current, -1))
        return nullptr;
    return result.release();
}

NiPixelData* NiImageProcessor::ConvertForPlatform(std::uint32_t platform, const NiTexture::FormatPrefs& prefs,
                                                  NiPixelData& data, const NiPixelLayout& reference)
{
    const NiPixelLayout layout = ChooseLayout(platform, prefs, data.GetLayout(), reference);
    // The result can be data itself, so the caller must compare before deleting either one.
    if (layout == data.GetLayout())
        return &data;
    if (!CanConvertPixelData(data.GetLayout(), layout) || !data.GetLevelCount())
        return nullptr;
    // Compressed images convert through their decompressed form.
    Owned decompressed(DecompressFor(data, layout.GetKind()));
    const NiPixelData& source = decompressed ? *decompressed : data;
    // The level count is carried over as it is; no mip-maps are generated on this path.
    Owned result(new NiPixelData(source.GetWidth(0), source.GetHeight(0), layout, source.GetLevelCount()));
    if (!result->GetLevelCount() || !ConvertLevels(*result, source, -1))
        return nullptr;
    return result.release();
}

// A negative level converts all of the destination's levels; otherwise just the given one is
// converted. Both images must agree in the size of level 0.
bool NiImageProcessor::ConvertLevels(NiPixelData& destination, const NiPixelData& source, std::int32_t level)
{
    if (!destination.GetLevelCount() || !source.GetLevelCount() || destination.GetWidth(0) != source.GetWidth(0) ||
        destination.GetHeight(0) != source.GetHeight(0))
        return false;
    std::uint32_t first = 0;
    std::uint32_t end = destination.GetLevelCount();
    if (level < 0)
    {
        // Spare source levels are ignored: a destination with 3 levels takes the first three of 5,
        // but not the other way round.
        if (source.GetLevelCount() < end)
            return false;
    }
    else
    {
        first = static_cast<std::uint32_t>(level);
        end = first + 1;
        if (first >= destination.GetLevelCount() || first >= source.GetLevelCount())
            return false;
    }

    const NiPixelLayout& to = destination.GetLayout();
    const NiPixelLayout& from = source.GetLayout();
    if (to == from)
    {
        for (std::uint32_t i = first; i < end; ++i)
            std::memcpy(destination.GetPixels(i), source.GetPixels(i), source.GetLevelSize(i));
        if (NiPalette* palette = source.GetPalette())
        {
            // The palette's contents are copied in both cases, so source and destination do not
            // end up sharing one palette object.
            if (NiPalette* own = destination.GetPalette())
                *own = *palette;
            else
                destination.SetPalette(new NiPalette(*palette));
        }
        return true;
    }
    if (to.IsCompressed() || !IsByteOrdered24(to))
        return false;

    if (from.IsPalettized())
    {
        const NiPalette* palette = source.GetPalette();
        if (!palette)
            return false;
        if (to.IsPalettized())
        {
            // Only between the opaque and alpha variants of one depth.
            if (to.GetBitsPerPixel() != from.GetBitsPerPixel())
                return false;
            // The indices stay valid as they are, so only the palette needs converting.
            for (std::uint32_t i = first; i < end; ++i)
                std::memcpy(destination.GetPixels(i), source.GetPixels(i), source.GetLevelSize(i));
            NiPalette* converted = nullptr;
            if (to.GetKind() == Kind::PalettizedAlpha)
            {
                converted = new NiPalette(true, palette->GetNumEntries(), palette->GetEntries());
                // The source palette is opaque, so whatever its alpha bytes hold is replaced by
                // 255.
                for (std::uint32_t e = 0; e < converted->GetNumEntries(); ++e)
                    converted->GetEntries()[e].a = 255;
            }
            else
            {
                // The opaque palette is made at the full size for its depth, 16 or 256 entries,
                // and longer source palettes are cut to that.
                const std::uint32_t count = to.GetBitsPerPixel() == 4 ? 16 : 256;
                converted = new NiPalette(false, count, nullptr);
                std::memcpy(converted->GetEntries(), palette->GetEntries(),
                            std::min(count, palette->GetNumEntries()) * sizeof(NiPalette::Entry));
            }
            destination.SetPalette(converted);
            return true;
        }
    }

    // Whether a pair is supported depends on the layouts alone, so an unsupported one fails at the
    // first level before any pixel is written.
    for (std::uint32_t i = first; i < end; ++i)
        if (!ConvertLevel(destination, source, i))
            return false;
    return true;
}

// Expects the checks of ConvertLevels to have been made: equal sizes, a level both images have, a
// palette for palettized sources, and an uncompressed destination.
bool NiImageProcessor::ConvertLevel(NiPixelData& destination, const NiPixelData& source, std::uint32_t level)
{
    const NiPixelLayout& to = destination.GetLayout();
    const NiPixelLayout& from = source.GetLayout();
    const Kind toKind = to.GetKind();
    const NiPixelChannels out(to);
    const std::uint32_t outBytes = destination.GetBytesPerPixel();
    const std::uint64_t pixels = std::uint64_t{source.GetWidth(level)} * source.GetHeight(level);
    const std::uint8_t* in = source.GetPixels(level);
    std::uint8_t* target = destination.GetPixels(level);

    if (from.IsPalettized())
    {
        const bool four = from.GetBitsPerPixel() == 4;
        if (!IsColourKind(toKind) || !(four ? IsWidth(to, 24, 32) : IsWidth(to, 16, 24, 32)))
            return false;
        std::uint32_t table[256];
        // Packing each palette entry once leaves a single table lookup per pixel.
        BuildLookup(*source.GetPalette(), out, table, four ? 16 : 256);
        const std::uint32_t size = source.GetLevelSize(level);
        for (std::uint64_t i = 0; i < pixels; ++i, target += outBytes)
        {
            std::uint32_t index = 0;
            // Four-bit pixels are packed high half first, running on across rows: byte 0xA3 holds
            // index 10, then 3. A pixel past the level's stored bytes uses entry 0.
            if (!four)
                index = in[i];
            else if (i / 2 < size)
                index = (in[i / 2] >> ((i & 1) ? 0 : 4)) & 0xF;
            WriteValue(target, outBytes, table[index]);
        }
        return true;
    }

    // Every other conversion unpacks each channel to a byte and packs it again.
    bool supported = false;
    if (from == NiPixelLayout::Rgb888 || from == NiPixelLayout::Rgba8888)
        supported = (IsColourKind(toKind) || IsBumpKind(toKind)) && IsWidth(to, 16, 24, 32);
    else if (from == NiPixelLayout::Bump88 || from == NiPixelLayout::BumpLuma888)
        supported = IsBumpKind(toKind) && IsWidth(to, 16, 32);
    else if (from == NiPixelLayout::Rgba5551 || from == NiPixelLayout::Bgra5551)
        supported = to == NiPixelLayout::Rgba5551 || to == NiPixelLayout::Bgra5551;
    // Any other 16-, 24- or 32-bit colour layout, such as Rgb565, can at least be expanded to the
    // two true-colour layouts.
    if (!supported && IsColourKind(from.GetKind()) && IsWidth(from, 16, 24, 32))
        supported = to == NiPixelLayout::Rgba8888 || to == NiPixelLayout::Rgb888;
    if (!supported)
        return false;

    // Byte-sized channels move as bytes; the rest go through the channels one by one.
    const std::uint32_t inBytes = source.GetBytesPerPixel();
    // Bytes answers false when the layouts do not allow whole-byte moves, and Generic then
    // converts the same pixels.
    if (!NiPixelRepack::Bytes(from, inBytes, to, outBytes, in, target, pixels))
        NiPixelRepack::Generic(from, inBytes, to, outBytes, in, target, pixels);
    return true;
}

// Answers reuse when it was filled, a new object the caller owns otherwise, or null for layouts
// outside the canonical ones. The result is in Rgb888 or Rgba8888, whatever the source layout.
NiPixelData* NiImageProcessor::GenerateMipmaps(NiPixelData& source, NiPixelData* reuse)
{
    // Palettized images are averaged in true colour, since the mean of two palette indices says
    // nothing about the mean of their colours.
    NiPixelLayout work;
    if (IsOpaqueLayout(source.GetLayout()))
        work = NiPixelLayout::Rgb888;
    else if (IsAlphaLayout(source.GetLayout()))
        work = NiPixelLayout::Rgba8888;
    else
        return nullptr;
    if (!source.GetLevelCount())
        return nullptr;

    Owned made;
    NiPixelData* target = reuse;
    // reuse must already have the working layout and at least one level to fill below the first.
    if (!reuse || reuse->GetLayout() != work || reuse->GetLevelCount() < 2)
    {
        made.reset(new NiPixelData(source.GetWidth(0), source.GetHeight(0), work, 0));
        target = made.get();
    }
    // When the source is its own target, level 0 is already in place. Otherwise just level 0 is
    // converted, and the lower levels follow from it.
    if (!target->GetLevelCount() || (target != &source && !ConvertLevels(*target, source, 0)))
        return nullptr;

    FillLowerLevels(*target);
    // Only a reused object needs the mark, as someone may already have used its old pixels.
    if (!made)
        target->MarkAsChanged();
    // Gives up ownership before returning; otherwise Owned would delete the object that target
    // points to. For a reused target it does nothing.
    made.release();
    return target;
}

NiPixelData* NiImageProcessor::MipmapInByteLayout(const NiPixelData& source, const NiPixelLayout& destination)
{
    // Moving whole bytes and filling constant ones commutes with the truncated means, so a
    // chain made in the destination gives the pixels of one made in the source and moved.
    const NiPixelLayout& from = source.GetLayout();
    // For example, bytes 10, 11, 12 and 14 average to 11 in whichever position they are stored,
    // and a constant 255 stays 255 because 1020 >> 2 is 255.
    if ((from != NiPixelLayout::Rgb888 && from != NiPixelLayout::Rgba8888) || !IsWidth(destination, 16, 24, 32) ||
        !IsByteOrdered24(destination))
        return nullptr;
    Owned result(new NiPixelData(source.GetWidth(0), source.GetHeight(0), destination, 0));
    const std::uint64_t pixels = std::uint64_t{source.GetWidth(0)} * source.GetHeight(0);
    // Layouts with channels that are not whole bytes, such as Rgb565, are refused here, and
    // ConvertPixelData goes on to the longer route.
    if (!result->GetLevelCount() || !NiPixelRepack::Bytes(from, source.GetBytesPerPixel(), destination,
                                                          result->GetBytesPerPixel(), source.GetPixels(0),
                                                          result->GetPixels(0), pixels))
        return nullptr;
    FillLowerLevels(*result);
    return result.release();
}

// Reads the first byte of each pixel as a height and writes the differences to the neighbours as
// bump vectors. The result's layout can differ from destination, in which case ConvertPixelData
// converts it afterwards. Null means that the source is not a usable height map.
NiPixelData* NiImageProcessor::MakeBumpMap(const NiPixelData& heightMap, const NiPixelLayout& destination)
{
    const NiPixelLayout& from = heightMap.GetLayout();
    NiPixelLayout layout;
    // A source with alpha always gets the wider layout, which has a byte to carry the alpha; one
    // without gets it only on request.
    if (from == NiPixelLayout::Rgba8888)
        layout = NiPixelLayout::BumpLuma888;
    else if (from == NiPixelLayout::Rgb888)
        layout = destination == NiPixelLayout::BumpLuma888 ? NiPixelLayout::BumpLuma888 : NiPixelLayout::Bump88;
    else
        return nullptr;
    if (!heightMap.GetLevelCount())
        return nullptr;
    Owned result(new NiPixelData(heightMap.GetWidth(0), heightMap.GetHeight(0), layout, heightMap.GetLevelCount()));
    // Each level is computed from the height level of the same index, so both images need the same
    // number.
    if (result->GetLevelCount() != heightMap.GetLevelCount())
        return nullptr;
    const std::uint32_t inBytes = heightMap.GetBytesPerPixel();
    const std::uint32_t outBytes = result->GetBytesPerPixel();
    for (std::uint32_t level = 0; level < heightMap.GetLevelCount(); ++level)
    {
        const std::uint32_t width = heightMap.GetWidth(level);
        const std::uint32_t height = heightMap.GetHeight(level);
        const std::uint8_t* in = heightMap.GetPixels(level);
        std::uint8_t* out = result->GetPixels(level);
        const auto h = [&](std::uint32_t x, std::uint32_t y) { return in[(std::size_t{y} * width + x) * inBytes]; };
        for (std::uint32_t y = 0; y < height; ++y)
        {
            for (std::uint32_t x = 0; x < width; ++x, out += outBytes)
            {
                const std::uint8_t here = h(x, y);
                std::uint8_t du = 0;
                std::uint8_t dv = 0;
                if (width > 1)
                    du = static_cast<std::uint8_t>(x + 1 < width ? h(x + 1, y) - here : here - h(x - 1, y));
                if (height > 1)
                    dv = static_cast<std::uint8_t>(y + 1 < height ? h(x, y + 1) - here : here - h(x, y - 1));
                out[0] = du;
                out[1] = dv;
                if (outBytes == 4)
                {
                    // The third byte carries the source's alpha, or 255 when there is none, and
                    // the fourth keeps the height itself.
                    out[2] = inBytes == 4 ? in[(std::size_t{y} * width + x) * 4 + 3] : 255;
                    out[3] = here;
                }
            }
        }
    }
    return result.release();
}

bool NiImageProcessor::ScaleAlpha(NiPixelData& data, float factor)
{
    // A factor of 255 changes nothing, so this succeeds for every layout, including those refused
    // below.
    if (factor == 255.0f)
        return true;
    const NiPixelLayout& layout = data.GetLayout();
    if (layout == NiPixelLayout::Rgba8888)
    {
        std::uint8_t* pixels = data.GetPixels(0);
        // Alpha is every fourth byte from byte 3 on. Running to the total size scales all mip
        // levels in one pass.
        for (std::uint32_t i = 3; i < data.GetTotalSize(); i += 4)
            pixels[i] = Scale(pixels[i], factor);
        data.MarkAsChanged();
        return true;
    }
    if (layout == NiPixelLayout::PalAlpha8 || layout == NiPixelLayout::PalAlpha4)
    {
        NiPalette* palette = data.GetPalette();
        if (!palette)
            return false;
        // The indices are untouched. Only the palette changes and is marked, so any other image
        // using the same palette object changes with it.
        for (std::uint32_t i = 0; i < palette->GetNumEntries(); ++i)
            palette->GetEntries()[i].a = Scale(palette->GetEntries()[i].a, factor);
        palette->MarkAsChanged();
        return true;
    }
    return false;
}

// Scales the three colours by factor, as Scale does, and separates them into planes. Alpha is
// dropped on the way through Rgb888. The caller owns the new object; data is left as it was.
NiPixelData* NiImageProcessor::MakePlanarRgb(NiPixelData& data, float factor)
{
    NiPixelData* source = &data;
    Owned converted;
    if (data.GetLayout() != NiPixelLayout::Rgb888)
    {
        converted.reset(ConvertPixelData(data, NiPixelLayout::Rgb888, nullptr, data.GetLevelCount() > 1));
        if (!converted)
            return nullptr;
        // converted stays in scope until the end, so source remains valid throughout the loops
        // below.
        source = converted.get();
    }
    if (!source->GetLevelCount())
        return nullptr;
    Owned result(new NiPixelData(source->GetWidth(0), source->GetHeight(0), NiPixelLayout(Kind::RgbPlanar24, 0),
                                 source->GetLevelCount()));
    if (result->GetLevelCount() != source->GetLevelCount())
        return nullptr;
    for (std::uint32_t level = 0; level < source->GetLevelCount(); ++level)
    {
        const std::uint64_t pixels = std::uint64_t{source->GetWidth(level)} * source->GetHeight(level);
        const std::uint8_t* in = source->GetPixels(level);
        std::uint8_t* out = result->GetPixels(level);
        // Each level holds its red plane, then green, then blue. In a level of 4 pixels, the green
        // of pixel 1 moves from byte 4 to byte 1 * 4 + 1 = 5.
        for (std::uint64_t i = 0; i < pixels; ++i)
            for (std::uint32_t c = 0; c < 3; ++c)
                out[c * pixels + i] = Scale(in[i * 3 + c], factor);
    }
    return result.release();
}
