/*
 * Creates the Direct3D texture of a source texture and keeps it up to date. Build takes pixels
 * from memory or, when there are none, first tries to let D3DX load the file directly; otherwise
 * it picks a format from the renderer's table, converts the pixels and uploads them level by
 * level. Unusable pixels are replaced by a placeholder image. Update compares pixel and palette
 * revisions with the recorded ones and converts again when either moved. The number of skipped
 * levels and the mipmap default are process-wide settings, and the cube map data reuses the format
 * choice, surface copy and palette check.
 */
#include "engine/dx9renderer/NiDX9SourceTextureData.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9SourceCubeMapData.h"
#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiSourceCubeMap.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
using Kind = NiPixelLayout::Kind;
using Prefs = NiTexture::FormatPrefs;

// Table indices of the formats.
enum : std::uint32_t
{
    // These numbers are positions in the array of BuildFormatTables and must follow its order; a
    // mismatch would silently pick a different format.
    X1R5G5B5 = 0,
    R5G6B5 = 1,
    X8R8G8B8 = 2,
    A1R5G5B5 = 3,
    A4R4G4B4 = 4,
    A8R8G8B8 = 5,
    // BuildFormatTables leaves slots 6 and 7 empty, so with the renderer's tables a palettized
    // request moves on to the compressed formats.
    PAL_A = 6,
    PAL_B = 7,
    DXT1 = 8,
    DXT3 = 9,
    DXT5 = 10,
    V8U8 = 11,
    L6V5U5 = 12,
    X8L8V8U8 = 13,
};

struct Settings
{
    std::uint32_t skippedLevels = 0;
    bool mipmapByDefault = false;
};

Settings& Process()
{
    // A function-local static is constructed on first use, so it is ready even for calls made
    // during static initialization.
    static Settings settings;
    return settings;
}

// The first candidate the table holds and the current image handler can convert into.
const NiDX9FormatEntry* FirstConvertible(const NiPixelLayout& image, const NiDX9FormatEntry* const* table,
                                         std::initializer_list<std::uint32_t> candidates)
{
    // The order of the candidates is the order of preference. Without an image handler nothing can
    // be converted, and the result is null even if the table is full.
    NiImageHandler* handler = NiImageHandler::GetCurrent();
    for (std::uint32_t index : candidates)
    {
        const NiDX9FormatEntry* entry = table[index];
        if (entry && handler && handler->CanConvertPixelData(image, entry->m_kLayout))
            return entry;
    }
    return nullptr;
}

// Checks device support alone. It serves requests made from preferences, where there is no image
// whose conversion could be tested.
const NiDX9FormatEntry* FirstPresent(const NiDX9FormatEntry* const* table,
                                     std::initializer_list<std::uint32_t> candidates)
{
    for (std::uint32_t index : candidates)
        if (table[index])
            return table[index];
    return nullptr;
}

// For BINARY the formats with one-bit alpha move forward; any other setting, NONE included,
// favours those with more alpha bits. The less suitable formats stay at the end of the list, so an
// image still gets a texture when nothing better exists.
const NiDX9FormatEntry* ChooseForAlpha(const NiPixelLayout& image, const Prefs& prefs,
                                       const NiDX9FormatEntry* const* table)
{
    const bool binary = prefs.m_eAlphaFormat == Prefs::BINARY;
    const NiDX9FormatEntry* entry = nullptr;
    if (prefs.m_ePixelLayout == Prefs::COMPRESSED)
    {
        entry = binary ? FirstConvertible(image, table, {DXT1, DXT3, DXT5})
                       : FirstConvertible(image, table, {DXT3, DXT5, DXT1});
        if (entry)
            return entry;
    }
    if (prefs.m_ePixelLayout == Prefs::HIGH_COLOR_16)
        return binary ? FirstConvertible(image, table, {A1R5G5B5, A4R4G4B4, A8R8G8B8})
                      : FirstConvertible(image, table, {A4R4G4B4, A8R8G8B8, A1R5G5B5});
    // Compressed requests that found no DXT format also end here and are served in the 32-bit
    // order.
    return binary ? FirstConvertible(image, table, {A8R8G8B8, A1R5G5B5, A4R4G4B4})
                  : FirstConvertible(image, table, {A8R8G8B8, A4R4G4B4, A1R5G5B5});
}

// The pixels as the image handler converts them into layout (a new object), or null.
NiRefPtr<NiPixelData> Convert(NiPixelData& pixels, const NiPixelLayout& layout, bool mipmap)
{
    NiImageHandler* handler = NiImageHandler::GetCurrent();
    if (!handler)
        return nullptr;
    return NiRefPtr<NiPixelData>(handler->ConvertPixelData(pixels, layout, nullptr, mipmap));
}
} // namespace

NiDX9SourceTextureData::NiDX9SourceTextureData(NiTexture* texture, NiDX9Renderer* renderer)
    : NiDX9TextureData(texture, renderer)
{
}

NiDX9SourceTextureData::~NiDX9SourceTextureData()
{
    // The destructor body runs before the members are destroyed, so the state cache is told while
    // the texture pointer is still valid.
    ForgetInStateCache(m_pkD3DTexture.get());
}

void NiDX9SourceTextureData::SetSkippedMipLevels(std::uint32_t count)
{
    Process().skippedLevels = count;
}

std::uint32_t NiDX9SourceTextureData::GetSkippedMipLevels()
{
    return Process().skippedLevels;
}

void NiDX9SourceTextureData::SetMipmapByDefault(bool mipmap)
{
    Process().mipmapByDefault = mipmap;
}

bool NiDX9SourceTextureData::GetMipmapByDefault()
{
    return Process().mipmapByDefault;
}

bool NiDX9SourceTextureData::UsesMipmaps(const NiTexture::FormatPrefs& prefs) const
{
    // An explicit setting beats the process default, which counts only for MIP_DEFAULT.
    return prefs.m_eMipMapped == Prefs::YES || (prefs.m_eMipMapped == Prefs::MIP_DEFAULT && GetMipmapByDefault());
}

NiDX9SourceTextureData* NiDX9SourceTextureData::Create(NiSourceTexture* texture, NiDX9Renderer* renderer)
{
    if (!texture || !renderer || !renderer->GetD3DDevice())
        return nullptr;
    // Cube maps are source textures too, so they are sent to their own class before plain data is
    // made.
    if (NiIsOfClass(NiSourceCubeMap::ms_kClassInfo, texture))
        return NiDX9SourceCubeMapData::Create(static_cast<NiSourceCubeMap*>(texture), renderer);
    std::unique_ptr<NiDX9SourceTextureData> data(new NiDX9SourceTextureData(texture, renderer));
    // On failure the unique pointer deletes the half-built data and the texture stays without
    // renderer data.
    if (!data->Build(texture))
        return nullptr;
    NiDX9SourceTextureData* result = data.release();
    texture->SetRendererData(result);
    return result;
}

bool NiDX9SourceTextureData::Build(NiSourceTexture* texture)
{
    const Prefs& prefs = texture->GetFormatPrefs();
    NiPixelData* pixels = texture->GetPixelData();
    if (!pixels)
    {
        // Direct loading is tried only when no pixels are in memory. If it succeeds the texture is
        // complete and the steps below are skipped; if it fails the file is read as pixels
        // instead.
        if (texture->GetDirectLoad() && LoadFromFile(texture->GetPlatformFileName(), prefs))
            return true;
        pixels = texture->LoadPixelsFromFile();
    }

    const NiDX9FormatEntry* format = nullptr;
    std::uint32_t error = 0;
    // The order matters: the size is read only once level 0 is known to exist, and a format is
    // sought only for a valid size. 64 x 256 passes, as a plain texture need not be square; 100 x
    // 64 gets kBadSize.
    if (!pixels || !pixels->GetLevelCount())
        error = kNoPixels;
    else if (!std::has_single_bit(pixels->GetWidth(0)) || !std::has_single_bit(pixels->GetHeight(0)))
        error = kBadSize;
    else if (!(format = ChooseSourceFormat(pixels->GetLayout(), prefs,
                                           m_pkRenderer->GetFormatTable(NiDX9Renderer::TEX_PLAIN))))
        error = kNoFormat;
    if (error)
    {
        // From here on the placeholder takes the same path as real pixels. The flag makes Update
        // leave the texture alone.
        pixels = NiPlaceholderTextures::Get(this, error);
        format = m_pkRenderer->GetPlaceholderFormat();
        m_bPlaceholder = true;
    }
    if (!pixels || !format)
        return false;

    // Update compares against this revision, so it must be that of the pixels uploaded here.
    m_uiPixelRevision = pixels->GetRevision();
    // A copy, because the table entry is deleted when the renderer rebuilds its tables.
    m_kFormat = *format;
    m_kFormat.m_uiTableIndex = 0;
    m_uiWidth = pixels->GetWidth(0);
    m_uiHeight = pixels->GetHeight(0);
    m_bMipmapped = UsesMipmaps(prefs);

    NiRefPtr<NiPixelData> converted = Convert(*pixels, m_kFormat.m_kLayout, m_bMipmapped);
    if (!converted || !converted->GetLevelCount())
        return false;
    if (!m_pkD3DTexture)
    {
        if (!CreateSurf(*converted))
            return false;
    }
    else
        CopyAllLevels(*converted);

    // Remembered so that the first Update does not see the palette as new and convert the pixels a
    // second time.
    if (NiPalette* palette = pixels->GetPalette())
    {
        m_spPalette = palette;
        m_uiPaletteRevision = palette->GetRevision();
    }
    m_uiTotalBytes = converted->GetTotalSize();
    return true;
}

const NiDX9FormatEntry* NiDX9SourceTextureData::ChooseSourceFormat(const NiPixelLayout& image,
                                                                   const NiTexture::FormatPrefs& prefs,
                                                                   const NiDX9FormatEntry* const* table)
{
    if (!table)
        return nullptr;
    const Kind kind = image.GetKind();
    // A bump map request is settled before the image's own kind is considered. Images with a
    // further channel (BumpLuminance, Rgba) try the formats with luminance first, others plain
    // V8U8.
    if (prefs.m_ePixelLayout == Prefs::BUMPMAP)
    {
        if (kind == Kind::BumpLuminance || kind == Kind::Rgba)
            return FirstConvertible(image, table, {X8L8V8U8, L6V5U5, V8U8});
        return FirstConvertible(image, table, {V8U8, X8L8V8U8, L6V5U5});
    }
    // Outside a bump map request such a layout gets no format, and Build then shows the kNoFormat
    // placeholder.
    if (image.m_uiExtraFlag != 0)
        return nullptr;
    switch (kind)
    {
    case Kind::Rgb:
    case Kind::Palettized:
    {
        if (prefs.m_ePixelLayout == Prefs::COMPRESSED)
            if (const NiDX9FormatEntry* entry = FirstConvertible(image, table, {DXT1, DXT3, DXT5}))
                return entry;
        // The requested depth comes first but the other one still follows: a 16-bit request on a
        // device offering just X8R8G8B8 gets that, provided the handler can convert to it.
        const NiDX9FormatEntry* entry =
            prefs.m_ePixelLayout == Prefs::HIGH_COLOR_16
                ? FirstConvertible(image, table, {R5G6B5, X1R5G5B5, X8R8G8B8, A8R8G8B8})
                : FirstConvertible(image, table, {X8R8G8B8, A8R8G8B8, R5G6B5, X1R5G5B5});
        // Formats that give up colour bits for alpha are the last resort for an image without
        // alpha.
        return entry ? entry : FirstConvertible(image, table, {A1R5G5B5, A4R4G4B4});
    }
    case Kind::Dxt1:
    case Kind::Dxt3:
    case Kind::Dxt5:
        // A compressed image keeps its own compression unless an uncompressed depth was asked for.
        // A DXT1 image with no usable DXT1 slot continues in ChooseForAlpha.
        if (prefs.m_ePixelLayout != Prefs::HIGH_COLOR_16 && prefs.m_ePixelLayout != Prefs::TRUE_COLOR_32)
        {
            const std::uint32_t same = kind == Kind::Dxt1 ? DXT1 : kind == Kind::Dxt3 ? DXT3 : DXT5;
            if (const NiDX9FormatEntry* entry = FirstConvertible(image, table, {same}))
                return entry;
        }
        return ChooseForAlpha(image, prefs, table);
    case Kind::Bump:
        return FirstConvertible(image, table, {V8U8, X8L8V8U8, L6V5U5});
    case Kind::BumpLuminance:
        return FirstConvertible(image, table, {L6V5U5, X8L8V8U8, V8U8});
    case Kind::Rgba:
    case Kind::PalettizedAlpha:
        return ChooseForAlpha(image, prefs, table);
    default:
        return nullptr;
    }
}

// Answers which format suits the preferences without an image. An unavailable layout is replaced
// by the next one and the ifs are passed from top to bottom, so their order matters: PALETTIZED,
// then COMPRESSED, then HIGH_COLOR_16. PALETTIZED with SMOOTH alpha and empty palette slots tries
// DXT3, then A4R4G4B4, then A8R8G8B8. Layouts with no branch, such as BUMPMAP, give null.
const NiDX9FormatEntry* NiDX9SourceTextureData::FindTextureFormat(const NiTexture::FormatPrefs& prefs,
                                                                  const NiDX9FormatEntry* const* table)
{
    if (!table)
        return nullptr;
    std::uint32_t layout = prefs.m_ePixelLayout;
    const std::uint32_t alpha = prefs.m_eAlphaFormat;
    if (layout == Prefs::PIX_DEFAULT)
        layout = Prefs::TRUE_COLOR_32;
    if (layout == Prefs::PALETTIZED)
    {
        if (const NiDX9FormatEntry* entry = FirstPresent(table, {PAL_A, PAL_B}))
            return entry;
        layout = Prefs::COMPRESSED;
    }
    if (layout == Prefs::COMPRESSED)
    {
        const NiDX9FormatEntry* entry = nullptr;
        // DXT1 holds at most one bit of alpha, so it serves NONE and BINARY, while SMOOTH needs
        // DXT3.
        if (alpha == Prefs::NONE || alpha == Prefs::BINARY)
            entry = FirstPresent(table, {DXT1});
        else if (alpha == Prefs::SMOOTH)
            entry = FirstPresent(table, {DXT3});
        if (entry)
            return entry;
        layout = Prefs::HIGH_COLOR_16;
    }
    if (layout == Prefs::TRUE_COLOR_32)
    {
        switch (alpha)
        {
        case Prefs::NONE: return FirstPresent(table, {X8R8G8B8, A8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4});
        case Prefs::BINARY: return FirstPresent(table, {A8R8G8B8, A1R5G5B5, A4R4G4B4});
        // Unlike ChooseForAlpha, this list has no one-bit format at its end: smooth alpha gives
        // null rather than A1R5G5B5.
        case Prefs::SMOOTH: return FirstPresent(table, {A8R8G8B8, A4R4G4B4});
        default: return nullptr;
        }
    }
    if (layout == Prefs::HIGH_COLOR_16)
    {
        switch (alpha)
        {
        case Prefs::NONE: return FirstPresent(table, {R5G6B5, X1R5G5B5, X8R8G8B8, A8R8G8B8, A1R5G5B5, A4R4G4B4});
        case Prefs::BINARY: return FirstPresent(table, {A1R5G5B5, A4R4G4B4, A8R8G8B8});
        case Prefs::SMOOTH: return FirstPresent(table, {A4R4G4B4, A8R8G8B8});
        default: return nullptr;
        }
    }
    return nullptr;
}

bool NiDX9SourceTextureData::CreateSurf(const NiPixelData& converted)
{
    m_uiLevels = converted.GetLevelCount();
    // At least one level remains. The image must have a level, as 0 - 1 would wrap around; Build
    // checks this before the call. With 10 levels of a 512 x 512 image and 2 skipped, the texture
    // is 128 x 128 with 8 levels.
    m_uiSkippedLevels = std::min(GetSkippedMipLevels(), m_uiLevels - 1);
    // A long thin image runs out of one edge before the other.
    const std::uint32_t width = std::max(converted.GetWidth(0) >> m_uiSkippedLevels, 1u);
    // A 256 x 2 image with 3 levels skipped becomes 32 x 1: 2 >> 3 is 0, which the device would
    // take as an invalid size.
    const std::uint32_t height = std::max(converted.GetHeight(0) >> m_uiSkippedLevels, 1u);
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(m_pkRenderer->GetD3DDevice()->CreateTexture(width, height, m_uiLevels - m_uiSkippedLevels, 0,
                                                           m_kFormat.m_eD3DFormat, D3DPOOL_MANAGED, &texture,
                                                           nullptr)) ||
        !texture)
        return false;
    m_pkD3DTexture.reset(texture);
    CopyAllLevels(converted);
    return true;
}

void NiDX9SourceTextureData::CopyAllLevels(const NiPixelData& converted)
{
    // Direct loading can leave a cube or volume texture in this pointer, for which the cast below
    // would be wrong.
    if (!m_pkD3DTexture || m_pkD3DTexture->GetType() != D3DRTYPE_TEXTURE)
        return;
    auto* texture = static_cast<IDirect3DTexture9*>(m_pkD3DTexture.get());
    // Counted in levels of the image, skipped ones included. With 10 levels and 2 skipped, texture
    // levels 0 to 7 receive image levels 2 to 9. The smaller count also covers an Update whose
    // image has fewer levels than before.
    const std::uint32_t count = std::min(m_uiLevels, converted.GetLevelCount());
    for (std::uint32_t level = 0; level + m_uiSkippedLevels < count; ++level)
    {
        IDirect3DSurface9* surface = nullptr;
        if (FAILED(texture->GetSurfaceLevel(level, &surface)) || !surface)
            return;
        // GetSurfaceLevel adds a reference, which is released at the end of each pass.
        d3d9::UniquePtr<IDirect3DSurface9> owned(surface);
        CopyDataToSurface(converted, level + m_uiSkippedLevels, surface);
    }
}

bool NiDX9SourceTextureData::CopyDataToSurface(const NiPixelData& pixels, std::uint32_t level,
                                               IDirect3DSurface9* surface)
{
    D3DSURFACE_DESC desc;
    if (!surface || level >= pixels.GetLevelCount() || FAILED(surface->GetDesc(&desc)))
        return false;
    D3DLOCKED_RECT locked;
    // The pitch is converted to an unsigned size below, where a negative value would become huge.
    if (FAILED(surface->LockRect(&locked, nullptr, 0)) || !locked.pBits || locked.Pitch <= 0)
        return false;
    const NiPixelLayout& layout = pixels.GetLayout();
    const std::uint32_t width = pixels.GetWidth(level);
    std::size_t rows = std::min(pixels.GetHeight(level), desc.Height);
    std::size_t rowBytes = std::size_t(width) * pixels.GetBytesPerPixel();
    std::size_t pitch = static_cast<std::size_t>(locked.Pitch);
    if (layout.IsCompressed())
    {
        // One row of 4 x 4 blocks at a time.
        rows = (rows + 3) / 4;
        // A DXT1 block takes 8 bytes, the others 16. A 64-pixel row of DXT1 is 16 blocks or 128
        // bytes, and a 2 x 2 level still takes a whole block, hence the rounding up. The surface
        // pitch likewise counts one row of blocks.
        rowBytes = std::size_t((width + 3) / 4) * (layout.GetKind() == NiPixelLayout::Kind::Dxt1 ? 8 : 16);
    }
    // Never read past the level nor write past a row of the surface.
    const std::size_t available = pixels.GetLevelSize(level);
    // The test avoids a division by zero for an empty row.
    if (rowBytes)
        rows = std::min(rows, available / rowBytes);
    const std::uint8_t* source = pixels.GetPixels(level);
    auto* target = static_cast<std::uint8_t*>(locked.pBits);
    if (rowBytes == pitch)
        std::memcpy(target, source, rows * rowBytes);
    else
    {
        // Surfaces may pad their rows. A 16-bit level one pixel wide has 2 bytes per row; with a
        // pitch of 4, two bytes are copied and the target moves on by four.
        const std::size_t copy = std::min(pitch, rowBytes);
        for (std::size_t row = 0; row < rows; ++row)
            std::memcpy(target + row * pitch, source + row * rowBytes, copy);
    }
    surface->UnlockRect();
    return true;
}

// Reads the file into memory and lets D3DX create the texture from it. Returns false on failure,
// which sends Build to the pixel path, so a refusal here does not mean that the texture cannot be
// shown.
bool NiDX9SourceTextureData::LoadFromFile(const char* fileName, const NiTexture::FormatPrefs& prefs)
{
    IDirect3DDevice9* device = m_pkRenderer ? m_pkRenderer->GetD3DDevice() : nullptr;
    if (!device || !fileName)
        return false;
    // The last dot may belong to a folder, as in "data.v2/wall"; the text after it then matches no
    // extension and the file is refused.
    const char* dot = std::strrchr(fileName, '.');
    const auto is = [dot](const char* extension)
    {
        for (std::size_t i = 0;; ++i)
        {
            // tolower needs a value in the unsigned char range, so characters with the high bit
            // set have to be cast first.
            const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(dot[i])));
            if (a != extension[i])
                return false;
            // The terminator is compared too, so ".ddsx" does not pass as ".dds".
            if (!a)
                return true;
        }
    };
    // The dot is tested first, as the lambda reads through it without a check.
    if (!dot || !(is(".bmp") || is(".tga") || is(".dds")))
        return false;

    NiBufferedFile file(fileName, NiBufferedFile::READ_ONLY, 32768);
    if (!file.IsGood())
        return false;
    const std::uint64_t size = file.GetSize();
    // D3DX takes the length as 32 bits, so a larger file would be cut off by the cast below.
    if (size == 0 || size > 0xFFFFFFFFu)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;

    D3DXIMAGE_INFO info;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (FAILED(D3DXGetImageInfoFromFileInMemory(bytes.data(), length, &info)))
        return false;
    // A bump map request accepts only files that already hold one of these signed formats. Others
    // return to Build, which converts the pixels into a bump format.
    if (prefs.m_ePixelLayout == Prefs::BUMPMAP)
    {
        switch (info.Format)
        {
        case D3DFMT_V8U8:
        case D3DFMT_L6V5U5:
        case D3DFMT_X8L8V8U8:
        case D3DFMT_Q8W8V8U8:
        case D3DFMT_V16U16:
        case D3DFMT_A2W10V10U10:
        case D3DFMT_Q16W16V16U16:
        case D3DFMT_CxV8U8:
            break;
        default:
            return false;
        }
    }
    IDirect3DBaseTexture9* texture = nullptr;
    HRESULT result = E_FAIL;
    const std::uint32_t keep = 0xFFFFFFFFu; // the file's own size, levels and format
    // D3DX has a separate loader for each kind of texture. The result is held as the common base
    // type so that the checks and the takeover below are shared.
    switch (info.ResourceType)
    {
    case D3DRTYPE_TEXTURE:
    {
        IDirect3DTexture9* plain = nullptr;
        result = D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), length, 0, 0, 0, 0, D3DFMT_UNKNOWN,
                                                     D3DPOOL_MANAGED, keep, keep, 0, nullptr, nullptr, &plain);
        texture = plain;
        break;
    }
    case D3DRTYPE_CUBETEXTURE:
    {
        IDirect3DCubeTexture9* cube = nullptr;
        result = D3DXCreateCubeTextureFromFileInMemoryEx(device, bytes.data(), length, 0, 0, 0, D3DFMT_UNKNOWN,
                                                         D3DPOOL_MANAGED, keep, keep, 0, nullptr, nullptr, &cube);
        texture = cube;
        break;
    }
    case D3DRTYPE_VOLUMETEXTURE:
    {
        IDirect3DVolumeTexture9* volume = nullptr;
        result = D3DXCreateVolumeTextureFromFileInMemoryEx(device, bytes.data(), length, 0, 0, 0, 0, 0,
                                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, keep, keep, 0,
                                                           nullptr, nullptr, &volume);
        texture = volume;
        break;
    }
    default:
        return false;
    }
    if (FAILED(result) || !texture)
    {
        if (texture)
            texture->Release();
        return false;
    }
    if (!InitFromD3DTexture(texture))
    {
        // InitFromD3DTexture takes the reference only when it returns true, so after a refusal it
        // has to be released here.
        texture->Release();
        return false;
    }
    return true;
}

// Fills the size, format and level fields from a finished texture and takes over the caller's
// reference. That happens at the very end, after the last possible failure. Fields set before a
// failure do no harm, since Build sets them again on the pixel path.
bool NiDX9SourceTextureData::InitFromD3DTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture)
        return false;
    m_uiLevels = texture->GetLevelCount();
    m_bMipmapped = m_uiLevels != 1;
    // Computed in 64 bits: 16384 x 16384 pixels at 32 bits are 2^33 bits, too many for 32-bit
    // arithmetic before the division by 8.
    const auto levelBytes = [](D3DFORMAT format, std::uint64_t w, std::uint64_t h)
    { return std::uint64_t(NiDX9Renderer::BitsPerFormat(format)) * w * h / 8; };
    std::uint64_t total = 0;
    D3DSURFACE_DESC desc;
    switch (texture->GetType())
    {
    case D3DRTYPE_TEXTURE:
    case D3DRTYPE_CUBETEXTURE:
    {
        const bool cube = texture->GetType() == D3DRTYPE_CUBETEXTURE;
        for (std::uint32_t level = 0; level < m_uiLevels; ++level)
        {
            const HRESULT got = cube ? static_cast<IDirect3DCubeTexture9*>(texture)->GetLevelDesc(level, &desc)
                                     : static_cast<IDirect3DTexture9*>(texture)->GetLevelDesc(level, &desc);
            if (FAILED(got))
                return false;
            if (level == 0)
            {
                // Textures with palette indices are refused, so that Build loads the pixels and
                // converts them to a format without a palette.
                if (desc.Format == D3DFMT_P8 || desc.Format == D3DFMT_A8P8)
                    return false;
                m_uiWidth = desc.Width;
                m_uiHeight = desc.Height;
                m_kFormat.SetFromD3DFormat(desc.Format);
            }
            total += levelBytes(desc.Format, desc.Width, desc.Height);
        }
        // The level description covers a single face. One 256 x 256 level at 32 bits is 262,144
        // bytes, so the cube has 1,572,864.
        if (cube)
            total *= 6;
        break;
    }
    case D3DRTYPE_VOLUMETEXTURE:
        for (std::uint32_t level = 0; level < m_uiLevels; ++level)
        {
            D3DVOLUME_DESC volume;
            if (FAILED(static_cast<IDirect3DVolumeTexture9*>(texture)->GetLevelDesc(level, &volume)))
                return false;
            if (level == 0)
            {
                m_uiWidth = volume.Width;
                m_uiHeight = volume.Height;
                m_kFormat.SetFromD3DFormat(volume.Format);
            }
            // Depth comes from each level's own description, as it shrinks along with width and
            // height.
            total += levelBytes(volume.Format, volume.Width, volume.Height) * volume.Depth;
        }
        break;
    default:
        return false;
    }
    // The field has 32 bits; a larger total is held at the maximum rather than wrapping to a small
    // number.
    m_uiTotalBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    m_pkD3DTexture.reset(texture);
    return true;
}

// Tells whether the palette is a different object or has a new revision, and records it at once. A
// second call for the same state therefore returns false, so the caller has to act on the first
// answer.
bool NiDX9SourceTextureData::TakePaletteChange(NiPixelData* pixels)
{
    NiPalette* palette = pixels ? pixels->GetPalette() : nullptr;
    // No palette before and none now counts as unchanged; the null test comes before the revision
    // is read.
    if (palette == m_spPalette && (!palette || palette->GetRevision() == m_uiPaletteRevision))
        return false;
    m_spPalette = palette;
    m_uiPaletteRevision = palette ? palette->GetRevision() : 0;
    return true;
}

void NiDX9SourceTextureData::Update()
{
    if (m_bPlaceholder || !m_pkTexture)
        return;
    // A texture loaded directly from its file may have no pixels in memory, and then there is
    // nothing to compare or upload.
    NiPixelData* pixels = static_cast<NiSourceTexture*>(m_pkTexture)->GetPixelData();
    if (!pixels)
        return;
    // Evaluated on its own line so that it runs even when the pixel revision has changed. Inside
    // the condition it could be skipped, and the same palette would then cause another upload at
    // the next Update.
    const bool paletteChanged = TakePaletteChange(pixels);
    if (pixels->GetRevision() == m_uiPixelRevision && !paletteChanged)
        return;
    // Converts into the format chosen at creation, since the existing texture is refilled and not
    // replaced.
    NiRefPtr<NiPixelData> converted = Convert(*pixels, m_kFormat.m_kLayout, m_bMipmapped);
    if (!converted)
        return;
    // Set only after the conversion worked, so changed pixels are tried again at the next Update.
    m_uiPixelRevision = pixels->GetRevision();
    CopyAllLevels(*converted);
}
