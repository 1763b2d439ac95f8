// The renderer's texture formats (the format codes, the per-device format tables and default
// images) and the renderer data of textures.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/dx9renderer/NiDX9BltSourceData.h"
#include "engine/dx9renderer/NiDX9DeviceDesc.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Direct3DTextureData.h"
#include "platform/d3d9/D3DFormatInfo.h"
#include "engine/dx9renderer/NiDX9FormatEntry.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9RenderedTextureData.h"
#include "engine/dx9renderer/NiDX9RenderTarget.h"
#include "engine/dx9renderer/NiDX9SourceCubeMapData.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/dx9renderer/NiDX9TextureManager.h"
#include "engine/main/NiBltSource.h"
#include "engine/main/NiCriticalSection.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiSourceCubeMap.h"
#include "engine/main/NiSourceTexture.h"

// Codes 1 to 11 run parallel to the consecutive D3DFORMAT values from R8G8B8 (20) to X4R4G4B4
// (30), so the mapping is a plain offset: code 4 gives 20 + 3 = 23, R5G6B5. Codes outside that
// range give D3DFMT_UNKNOWN.
D3DFORMAT NiDX9Renderer::FrameBufferFormatToD3D(int frameBufferFormat)
{
    if (frameBufferFormat < 1 || frameBufferFormat > 11)
        return D3DFMT_UNKNOWN;
    return static_cast<D3DFORMAT>(D3DFMT_R8G8B8 + (frameBufferFormat - 1));
}

// The inverse of FrameBufferFormatToD3D over the same eleven formats: R5G6B5 (23) gives 23 - 20 +
// 1 = 4. Zero means that the format has no code, which is why the codes start at 1.
int NiDX9Renderer::D3DToFrameBufferFormat(D3DFORMAT format)
{
    if (format < D3DFMT_R8G8B8 || format > D3DFMT_X4R4G4B4)
        return 0;
    return static_cast<int>(format - D3DFMT_R8G8B8) + 1;
}

// Padding bits count, so X8R8G8B8 is 32 and X1R5G5B5 is 16. There are two kinds of "no answer": 0
// for unknown, vertex data and four-character codes, and -1 for a small number that is not listed.
std::int32_t NiDX9Renderer::ModeBitsPerPixel(D3DFORMAT format)
{
    switch (static_cast<std::uint32_t>(format))
    {
    case 0:   // unknown
    case 100: // vertex data
        return 0;
    case 27: // R3G3B2
    case 28: // A8
    case 41: // P8
    case 50: // L8
    case 52: // A4L4
        return 8;
    case 20: // R8G8B8
        return 24;
    case 23:  // R5G6B5
    case 24:  // X1R5G5B5
    case 25:  // A1R5G5B5
    case 26:  // A4R4G4B4
    case 29:  // A8R3G3B2
    case 30:  // X4R4G4B4
    case 40:  // A8P8
    case 51:  // A8L8
    case 60:  // V8U8
    case 61:  // L6V5U5
    case 70:  // D16_LOCKABLE
    case 73:  // D15S1
    case 80:  // D16
    case 81:  // L16
    case 101: // INDEX16
    case 111: // R16F
    case 117: // CxV8U8
        return 16;
    case 21:  // A8R8G8B8
    case 22:  // X8R8G8B8
    case 31:  // A2B10G10R10
    case 32:  // A8B8G8R8
    case 33:  // X8B8G8R8
    case 34:  // G16R16
    case 35:  // A2R10G10B10
    case 62:  // X8L8V8U8
    case 63:  // Q8W8V8U8
    case 64:  // V16U16
    case 67:  // A2W10V10U10
    case 71:  // D32
    case 75:  // D24S8
    case 77:  // D24X8
    case 79:  // D24X4S4
    case 82:  // D32F_LOCKABLE
    case 83:  // D24FS8
    case 102: // INDEX32
    case 112: // G16R16F
    case 114: // R32F
        return 32;
    case 36:  // A16B16G16R16
    case 110: // Q16W16V16U16
    case 113: // A16B16G16R16F
    case 115: // G32R32F
        return 64;
    case 116: // A32B32G32R32F
        return 128;
    default:
        break;
    }
    // Four-character codes (compressed and video formats) have no whole bits per pixel.
    const std::uint32_t code = format;
    // Four packed characters fill the upper half of the 32-bit value, so a code above 0xFFFF is
    // taken as a character code and gets 0 rather than -1.
    if (code > 0xFFFFu)
        return 0;
    return -1;
}

std::uint32_t NiDX9Renderer::BitsPerFormat(D3DFORMAT format)
{
    // The largest format the switch lists is 117. Below that, the clamp turns the -1 of an
    // unlisted number into 0; cast to unsigned it would become 4294967295 and ruin any size
    // computed from it.
    if (static_cast<std::uint32_t>(format) >= 118)
        return 0;
    return static_cast<std::uint32_t>(std::max(0, ModeBitsPerPixel(format)));
}

// Asks the device which of fourteen formats it supports for each kind of texture, then derives the
// defaults from the answers. The steps build on each other: the depth formats and the placeholder
// index need the render target table, and the clip texture needs the default format of the plain
// table.
void NiDX9Renderer::BuildFormatTables()
{
    // Entries are owned raw pointers, so a rebuild has to free the old ones before the slots are
    // overwritten.
    FreeFormatTables();
    // The position in this array is the slot number in each table. The index constants in
    // NiDX9SourceTextureData.cpp repeat this order, so both must change together.
    static constexpr D3DFORMAT kFormats[14] = {
        D3DFMT_X1R5G5B5, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
        D3DFMT_A8R8G8B8, D3DFMT_UNKNOWN, D3DFMT_UNKNOWN, D3DFMT_DXT1, D3DFMT_DXT3,
        D3DFMT_DXT5, D3DFMT_V8U8, D3DFMT_L6V5U5, D3DFMT_X8L8V8U8,
    };
    IDirect3D9* d3d = GetD3DObject();
    const D3DFORMAT backBuffer = m_pkDefaultTarget ? m_pkDefaultTarget->GetPresentParameters().BackBufferFormat
                                                   : m_kPresentParams.BackBufferFormat;
    for (std::uint32_t table = 0; table < TEX_TABLE_COUNT; ++table)
    {
        const bool renderTarget = table == TEX_RENDERTARGET || table == TEX_RENDERTARGET_CUBE;
        const bool cube = table == TEX_CUBE || table == TEX_RENDERTARGET_CUBE;
        for (std::uint32_t index = 0; index < 14; ++index)
        {
            // The palettized slots are never offered.
            if (kFormats[index] == D3DFMT_UNKNOWN || !d3d ||
                FAILED(d3d->CheckDeviceFormat(m_kArguments.adapter, m_eDeviceType, backBuffer,
                                              renderTarget ? std::uint32_t(D3DUSAGE_RENDERTARGET) : 0u,
                                              cube ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE, kFormats[index])))
                continue;
            // A slot without device support stays null, so readers of a table have to test each
            // entry.
            auto* entry = new NiDX9FormatEntry(kFormats[index]);
            entry->m_uiTableIndex = index;
            m_apkFormats[table][index] = entry;
        }
        // The default is the first supported slot in this order: R5G6B5, X1R5G5B5, X8R8G8B8,
        // A4R4G4B4, A1R5G5B5, A8R8G8B8. Opaque formats come before those with alpha, and 16 bits
        // before 32 within each group.
        for (std::uint32_t index : {1u, 0u, 2u, 4u, 3u, 5u})
        {
            if (!m_apkFormats[table][index])
                continue;
            m_apkDefaultFormats[table] = m_apkFormats[table][index];
            NiRefPtr<NiPixelData> white = new NiPixelData(4, 4, m_apkFormats[table][index]->m_kLayout, 1);
            // In these six formats a pixel with all bits set is white, and opaque where there is
            // alpha, so one fill serves whichever was chosen.
            std::memset(white->GetPixels(0), 0xFF, white->GetTotalSize());
            m_aspDefaultImages[table] = white;
            break;
        }
    }

    const NiDX9DeviceDesc* device = m_pkDeviceDesc;
    for (std::uint32_t index = 0; index < 14; ++index)
    {
        const NiDX9FormatEntry* entry = m_apkFormats[TEX_RENDERTARGET][index];
        if (!entry)
            continue;
        // The depth format is worked out once per render target slot and kept under the same
        // index, which is how GetDefaultDepthFormat finds it.
        m_aeDepthFormats[index] =
            device ? device->ChooseDepthStencilFormat(d3d9::DisplayFormatOf(backBuffer), entry->m_eD3DFormat, 32, 8)
                   : D3DFMT_UNKNOWN;
        // Later slots overwrite earlier ones, so the last RGB or RGBA render target format wins:
        // with slots 2 and 5 both present the index ends as 5.
        const NiPixelLayout::Kind kind = entry->m_kLayout.GetKind();
        if (kind == NiPixelLayout::Kind::Rgb || kind == NiPixelLayout::Kind::Rgba)
            m_uiDefaultRenderTargetIndex = index;
    }
    // Placeholder images must be in the layout GetPlaceholderFormat reports, because a cube map
    // uploads their bytes without converting them. The index comes from the render target table
    // but is looked up in the plain one, so the result can be null.
    if (const NiDX9FormatEntry* placeholder = GetPlaceholderFormat())
        NiPlaceholderTextures::SetLayout(placeholder->m_kLayout);

    // The clip texture: black, then white.
    if (const NiDX9FormatEntry* entry = m_apkDefaultFormats[TEX_PLAIN])
    {
        NiRefPtr<NiPixelData> pixels = new NiPixelData(2, 1, entry->m_kLayout, 1);
        const std::uint32_t bytes = pixels->GetBytesPerPixel();
        std::memset(pixels->GetPixels(0), 0, bytes);
        // The second pixel starts one pixel size further on: in a 16-bit format bytes 0 and 1 are
        // zero and bytes 2 and 3 are 0xFF.
        std::memset(pixels->GetPixels(0) + bytes, 0xFF, bytes);
        m_spClipTexture = NiSourceTexture::Create(pixels, NiTexture::FormatPrefs(6, 0, 0));
    }
}

// Deletes the entries, so pointers obtained earlier from GetFormatTable, GetDefaultFormat or
// FindTextureFormat are invalid afterwards. Source texture data is unaffected, since it keeps its
// format by value.
void NiDX9Renderer::FreeFormatTables()
{
    m_spClipTexture = nullptr;
    for (std::uint32_t table = 0; table < TEX_TABLE_COUNT; ++table)
    {
        for (NiDX9FormatEntry*& entry : m_apkFormats[table])
        {
            delete entry;
            entry = nullptr;
        }
        // The default format points at one of the entries just deleted; it is cleared here, not
        // deleted a second time.
        m_apkDefaultFormats[table] = nullptr;
        m_aspDefaultImages[table] = nullptr;
    }
    for (D3DFORMAT& format : m_aeDepthFormats)
        format = D3DFMT_UNKNOWN;
    // Fourteen is one past the last slot and means "none"; GetPlaceholderFormat tests for it.
    m_uiDefaultRenderTargetIndex = 14;
}

// Gives null for a table number out of range, which ChooseSourceFormat and FindTextureFormat of
// the source texture data accept as "no format".
const NiDX9FormatEntry* const* NiDX9Renderer::GetFormatTable(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_apkFormats[table] : nullptr;
}

const NiDX9FormatEntry* NiDX9Renderer::GetDefaultFormat(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_apkDefaultFormats[table] : nullptr;
}

NiPixelData* NiDX9Renderer::GetDefaultImage(std::uint32_t table) const
{
    return table < TEX_TABLE_COUNT ? m_aspDefaultImages[table].Get() : nullptr;
}

const NiDX9FormatEntry* NiDX9Renderer::GetPlaceholderFormat() const
{
    return m_uiDefaultRenderTargetIndex < 14 ? m_apkFormats[TEX_PLAIN][m_uiDefaultRenderTargetIndex] : nullptr;
}

D3DFORMAT NiDX9Renderer::GetDefaultDepthFormat(std::uint32_t index) const
{
    return index < 14 ? m_aeDepthFormats[index] : D3DFMT_UNKNOWN;
}

// Looks in the plain texture table alone. The layout returned lies inside a table entry, so it
// lives no longer than the current tables.
const NiPixelLayout* NiDX9Renderer::FindTextureFormat(const NiTexture::FormatPrefs& prefs)
{
    const NiDX9FormatEntry* entry = NiDX9SourceTextureData::FindTextureFormat(prefs, m_apkFormats[TEX_PLAIN]);
    return entry ? &entry->m_kLayout : nullptr;
}

// The setting belongs to the process, not to this renderer. A texture reads it when its surfaces
// are created, so existing textures keep the levels they have.
bool NiDX9Renderer::SetSkippedMipLevels(std::uint32_t count)
{
    NiDX9SourceTextureData::SetSkippedMipLevels(count);
    return true;
}

std::uint32_t NiDX9Renderer::GetSkippedMipLevels() const
{
    return NiDX9SourceTextureData::GetSkippedMipLevels();
}

// --- texture data ----------------------------------------------------------------------------------

namespace
{
// Makes the object's renderer data under the texture lock when it has none.
template <class Data, class Object> bool PrepareUnderLock(NiDX9Renderer& renderer, Object* object)
{
    if (!object)
        return false;
    // The test for existing data happens inside the lock, so two threads preparing the same object
    // cannot both create it.
    NiCriticalSection::Scoped hold(renderer.GetTextureLock());
    if (!object->GetRendererData())
        Data::Create(object, &renderer);
    // Success is judged by what is attached to the object, not by the result of Create. After a
    // failure nothing is attached and the next call tries again.
    return object->GetRendererData() != nullptr;
}
} // namespace

// Cube maps may come through here as well: NiDX9SourceTextureData::Create checks the class and
// passes them on to the cube map data.
bool NiDX9Renderer::PrepareSourceTexture(NiSourceTexture* texture)
{
    return PrepareUnderLock<NiDX9SourceTextureData>(*this, texture);
}

bool NiDX9Renderer::PrepareSourceCubeMap(NiSourceCubeMap* cubeMap)
{
    return PrepareUnderLock<NiDX9SourceCubeMapData>(*this, cubeMap);
}

bool NiDX9Renderer::PrepareBltSource(NiBltSource* source)
{
    return PrepareUnderLock<NiDX9BltSourceData>(*this, source);
}

bool NiDX9Renderer::PrepareRenderedTexture(NiRenderedTexture* texture)
{
    if (!texture)
        return false;
    // A texture that already has its data is not listed again; the push below runs only after data
    // has just been created.
    if (texture->GetRendererData())
        return true;
    if (!NiDX9RenderedTextureData::Create(texture, this))
        return false;
    m_kRenderedTextures.push_back(texture);
    return true;
}

void NiDX9Renderer::ForgetRenderedTexture(const NiTexture* texture, NiDX9RenderTarget* target)
{
    // Compares addresses and removes every match, so the texture itself is not accessed and a
    // repeated entry would go too.
    m_kRenderedTextures.erase(std::remove_if(m_kRenderedTextures.begin(), m_kRenderedTextures.end(),
                                             [texture](const NiTexture* listed) { return listed == texture; }),
                              m_kRenderedTextures.end());
    if (target && m_pkCurrentTarget == target)
    {
        // A target that is going away must not remain current, so drawing returns to the default
        // target. Without a device or a default target just the pointer changes.
        m_pkCurrentTarget = m_pkDefaultTarget;
        if (m_pDevice && m_pkDefaultTarget)
            NiDX9RenderTarget::Activate(m_pkDefaultTarget, *m_pDevice, 0);
    }
}

// Does nothing per palette: the palettized slots stay empty, and a palette change reaches the
// device when a texture's Update converts its pixels again.
void NiDX9Renderer::PreparePalette(NiPalette*) {}

bool NiDX9Renderer::PreloadTexture(NiTexture* texture)
{
    return m_spTextureManager && m_spTextureManager->PrecacheTexture(texture);
}

// Detaches the data; a later prepare call finds none and builds it anew. A null texture counts as
// success.
bool NiDX9Renderer::ReleaseTextureData(NiTexture* texture)
{
    if (texture)
        texture->SetRendererData(nullptr);
    return true;
}

void NiDX9Renderer::PurgeTexture(NiTexture* texture)
{
    if (texture)
        texture->SetRendererData(nullptr);
}

bool NiDX9Renderer::ReleaseAllTextureData(std::uint32_t)
{
    // The lock is held for the whole walk, because the loop follows the links of the global
    // texture list.
    NiCriticalSection::Scoped hold(NiTexture::GetListLock());
    for (NiTexture* texture = NiTexture::GetListHead(); texture; texture = texture->GetListNext())
        texture->SetRendererData(nullptr);
    return true;
}

NiRefPtr<NiDX9Direct3DTexture> NiDX9Renderer::WrapD3DTexture(IDirect3DBaseTexture9* texture)
{
    if (!texture)
        return nullptr;
    NiRefPtr<NiDX9Direct3DTexture> wrapper = NiDX9Direct3DTexture::Create(this);
    // If the data cannot be made, the reference-counted wrapper is dropped on return, so callers
    // get a complete wrapper or null.
    if (!wrapper || !NiDX9Direct3DTextureData::Create(wrapper, this, texture))
        return nullptr;
    return wrapper;
}

bool NiDX9Renderer::RewrapD3DTexture(NiTexture* wrapper, IDirect3DBaseTexture9* texture)
{
    // The class check is what makes the static_cast below valid, since the caller passes a plain
    // NiTexture.
    if (!wrapper || !texture || !NiIsOfClass(NiDX9Direct3DTexture::ms_kClassInfo, wrapper))
        return false;
    return NiDX9Direct3DTextureData::Create(static_cast<NiDX9Direct3DTexture*>(wrapper), this, texture) != nullptr;
}
