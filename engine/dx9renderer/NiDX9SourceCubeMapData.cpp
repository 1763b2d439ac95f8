/*
 * Builds a managed cube texture from six face images and refreshes it when their pixels change.
 * Create runs Build, which collects the faces, checks them against face 0, picks one format for
 * the cube, converts and uploads. A problem with a face is noted as a code in
 * m_auiFacePlaceholder, and a single nonzero code makes Build use placeholder images for the whole
 * cube. Update later compares the revisions recorded by Build with the current ones. Format
 * choice, surface copying and palette tracking come from the base class.
 */
#include "engine/dx9renderer/NiDX9SourceCubeMapData.h"

#include <bit>
#include <memory>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPlaceholderTextures.h"
#include "engine/main/NiSourceCubeMap.h"

NiDX9SourceCubeMapData::NiDX9SourceCubeMapData(NiSourceCubeMap* cubeMap, NiDX9Renderer* renderer)
    : NiDX9SourceTextureData(cubeMap, renderer)
{
}

NiDX9SourceCubeMapData* NiDX9SourceCubeMapData::Create(NiSourceCubeMap* cubeMap, NiDX9Renderer* renderer)
{
    if (!cubeMap || !renderer || !renderer->GetD3DDevice())
        return nullptr;
    // The constructor is private, so make_unique cannot be used. The pointer keeps ownership until
    // Build succeeds, and a failed build leaves nothing attached to the cube map.
    std::unique_ptr<NiDX9SourceCubeMapData> data(new NiDX9SourceCubeMapData(cubeMap, renderer));
    if (!data->Build(cubeMap))
        return nullptr;
    NiDX9SourceCubeMapData* result = data.release();
    cubeMap->SetRendererData(result);
    return result;
}

bool NiDX9SourceCubeMapData::Build(NiSourceCubeMap* cubeMap)
{
    const NiDX9FormatEntry* const* table = m_pkRenderer->GetFormatTable(NiDX9Renderer::TEX_CUBE);
    bool anyFormat = false;
    for (std::uint32_t i = 0; table && i < NiDX9FormatEntry::kTableSize; ++i)
        anyFormat = anyFormat || table[i];
    // Fails outright instead of using placeholders, as those need a cube texture as well.
    if (!anyFormat)
        return false;

    NiImageHandler* handler = NiImageHandler::GetCurrent();
    NiRefPtr<NiPixelData> faces[6];
    for (std::uint32_t face = 0; face < 6; ++face)
    {
        // A face with a file name is read from that file; its in-memory pixels are used only when
        // it has no name. A named face without an image handler stays empty and gets kNoPixels.
        const char* name = cubeMap->GetFacePlatformFileName(face);
        if (name && handler)
            faces[face] = handler->ReadImageFile(name, nullptr);
        else if (!name)
            faces[face] = cubeMap->GetFacePixelData(face);
        std::uint32_t code = 0;
        NiPixelData* pixels = faces[face];
        if (pixels)
            m_auiFaceRevision[face] = pixels->GetRevision();
        if (!pixels || !pixels->GetLevelCount())
            code = kNoPixels;
        else if (face == 0)
        {
            // Face 0 sets the standard: square, with a power of two as its edge. 64 x 64 passes,
            // 64 x 32 and 48 x 48 do not, and a width of 0 fails as well.
            if (pixels->GetWidth(0) != pixels->GetHeight(0) || !std::has_single_bit(pixels->GetWidth(0)))
                code = kBadSize;
        }
        else if (NiPixelData* first = m_auiFacePlaceholder[0] ? nullptr : faces[0].Get())
        {
            if (pixels->GetWidth(0) != first->GetWidth(0) || pixels->GetHeight(0) != first->GetHeight(0) ||
                pixels->GetLevelCount() != first->GetLevelCount())
                code = kBadSize;
            else if (pixels->GetLayout() != first->GetLayout())
                code = kFaceMismatch;
        }
        m_auiFacePlaceholder[face] = code;
    }

    const NiTexture::FormatPrefs& prefs = cubeMap->GetFormatPrefs();
    const NiDX9FormatEntry* format =
        m_auiFacePlaceholder[0] ? nullptr : ChooseSourceFormat(faces[0]->GetLayout(), prefs, table);
    // Face 0 is fine but no format suits it. Marking all the faces makes the cube take the
    // placeholder path, so the null format is not used.
    if (!format && !m_auiFacePlaceholder[0])
        for (std::uint32_t& code : m_auiFacePlaceholder)
            code = kFaceMismatch;
    // An explicit YES is enough for converting with mipmaps, while the default also needs the
    // process setting and the renderer's cube map setting. This has to be known before the
    // conversion below.
    m_bMipmapped = prefs.m_eMipMapped == NiTexture::FormatPrefs::YES ||
                   (prefs.m_eMipMapped == NiTexture::FormatPrefs::MIP_DEFAULT && GetMipmapByDefault() &&
                    m_pkRenderer->GetMipmapCubeMaps());

    NiRefPtr<NiPixelData> converted[6];
    NiImageHandler* converter = NiImageHandler::GetCurrent();
    for (std::uint32_t face = 0; format && face < 6; ++face)
    {
        if (m_auiFacePlaceholder[face])
            continue;
        if (converter)
            converted[face] = converter->ConvertPixelData(*faces[face], format->m_kLayout, nullptr, m_bMipmapped);
        if (!converted[face])
            m_auiFacePlaceholder[face] = kNoFormat;
    }

    bool placeholder = false;
    for (std::uint32_t code : m_auiFacePlaceholder)
        placeholder = placeholder || code;
    m_uiTotalBytes = 0;
    if (placeholder)
    {
        // One bad face is enough to get here, so faces that were good receive a code too and the
        // six images come from one source.
        for (std::uint32_t& code : m_auiFacePlaceholder)
            if (!code)
                code = kFaceMismatch;
        // The placeholders' bytes are in the placeholder format; the cube takes that format
        // so that what is uploaded matches what the texture holds.
        format = m_pkRenderer->GetPlaceholderFormat();
        if (!format)
            return false;
        for (std::uint32_t face = 0; face < 6; ++face)
        {
            converted[face] = NiPlaceholderTextures::Get(this, m_auiFacePlaceholder[face]);
            if (!converted[face])
                return false;
            m_uiTotalBytes += converted[face]->GetTotalSize();
        }
        m_bPlaceholder = true;
    }
    else
        for (const NiRefPtr<NiPixelData>& face : converted)
            m_uiTotalBytes += face->GetTotalSize();

    // Kept by value, so it outlives a rebuild of the renderer's format tables.
    m_kFormat = *format;
    m_kFormat.m_uiTableIndex = 0;
    m_uiWidth = m_uiHeight = converted[0]->GetWidth(0);
    // The renderer's setting has the last word: without cube mipmaps a single level is created
    // even if the images carry more.
    m_uiLevels = m_pkRenderer->GetMipmapCubeMaps() ? converted[0]->GetLevelCount() : 1;

    IDirect3DCubeTexture9* cube = nullptr;
    if (FAILED(m_pkRenderer->GetD3DDevice()->CreateCubeTexture(m_uiWidth, m_uiLevels, 0, m_kFormat.m_eD3DFormat,
                                                               D3DPOOL_MANAGED, &cube, nullptr)) ||
        !cube)
        return false;
    m_pkD3DTexture.reset(cube);
    for (std::uint32_t face = 0; face < 6; ++face)
        CopyFace(*converted[face], face);
    // Called for its side effect: it records the palette in use, so that the first Update does not
    // take it for a change and upload the cube again.
    if (faces[0])
        TakePaletteChange(faces[0]);
    return true;
}

// Stops at the smaller of the two level counts, so neither the texture nor the image is indexed
// past its end. A surface that cannot be obtained ends the copy for this face.
void NiDX9SourceCubeMapData::CopyFace(const NiPixelData& pixels, std::uint32_t face)
{
    auto* cube = static_cast<IDirect3DCubeTexture9*>(m_pkD3DTexture.get());
    for (std::uint32_t level = 0; level < m_uiLevels && level < pixels.GetLevelCount(); ++level)
    {
        IDirect3DSurface9* surface = nullptr;
        if (FAILED(cube->GetCubeMapSurface(static_cast<D3DCUBEMAP_FACES>(face), level, &surface)) || !surface)
            return;
        // GetCubeMapSurface adds a reference; the owner releases it on each pass.
        d3d9::UniquePtr<IDirect3DSurface9> owned(surface);
        CopyDataToSurface(pixels, level, surface);
    }
}

void NiDX9SourceCubeMapData::Update()
{
    // A placeholder cube is left as it is, even if its faces get usable pixels later.
    if (m_bPlaceholder || !m_pkTexture)
        return;
    auto* cubeMap = static_cast<NiSourceCubeMap*>(m_pkTexture);
    NiPixelData* first = nullptr;
    for (std::uint32_t face = 0; face < 6 && !first; ++face)
        first = cubeMap->GetFacePixelData(face);
    // Asked once, before the loop, because the call records the new palette: a second call would
    // report no change and the remaining faces would be missed.
    const bool paletteChanged = first && TakePaletteChange(first);
    NiImageHandler* converter = NiImageHandler::GetCurrent();
    for (std::uint32_t face = 0; face < 6; ++face)
    {
        NiPixelData* pixels = cubeMap->GetFacePixelData(face);
        if (!pixels || (!paletteChanged && pixels->GetRevision() == m_auiFaceRevision[face]))
            continue;
        NiRefPtr<NiPixelData> converted =
            converter ? converter->ConvertPixelData(*pixels, m_kFormat.m_kLayout, nullptr, m_bMipmapped) : nullptr;
        if (!converted)
            continue;
        // Recorded only after a successful conversion, so a face with a new revision is tried
        // again after a failure.
        m_auiFaceRevision[face] = pixels->GetRevision();
        if (m_pkD3DTexture)
            CopyFace(*converted, face);
    }
}
