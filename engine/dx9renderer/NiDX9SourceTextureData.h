#pragma once
// The renderer's data of a source texture: a managed Direct3D texture in the format that
// best fits the image and the texture's preferences, uploaded from the image's levels
// (the top levels skipped as the process asks) and uploaded again when the pixels or the
// palette change. An image that cannot be used is replaced by a placeholder.
#include <cstdint>

#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiRefPtr.h"

class NiPalette;
class NiPixelData;
class NiSourceTexture;

class NiDX9SourceTextureData : public NiDX9TextureData
{
public:
    // Placeholder codes: no pixels, a usable format missing, a size that is not a power
    // of two, a cube face unlike the first.
    static constexpr std::uint32_t kNoPixels = 0x80000005u;
    static constexpr std::uint32_t kNoFormat = 0x80000004u;
    static constexpr std::uint32_t kBadSize = 0x80000006u;
    static constexpr std::uint32_t kFaceMismatch = 0x80000002u;

    // Cube maps get cube-map data. Null only when the Direct3D texture cannot be made.
    static NiDX9SourceTextureData* Create(NiSourceTexture* texture, NiDX9Renderer* renderer);
    ~NiDX9SourceTextureData() override;

    // The entry of table (14 slots) an image of layout goes into under prefs, or null.
    static const NiDX9FormatEntry* ChooseSourceFormat(const NiPixelLayout& image, const NiTexture::FormatPrefs& prefs,
                                                      const NiDX9FormatEntry* const* table);
    // The same without an image: the first entry of table that prefs allow, or null.
    static const NiDX9FormatEntry* FindTextureFormat(const NiTexture::FormatPrefs& prefs,
                                                     const NiDX9FormatEntry* const* table);

    // Top levels left out of new textures (process-wide, 0 at start).
    static void SetSkippedMipLevels(std::uint32_t count);
    static std::uint32_t GetSkippedMipLevels();
    // What mip-map preference 2 means (process-wide, off at start).
    static void SetMipmapByDefault(bool mipmap);
    static bool GetMipmapByDefault();

    bool IsValid() const override { return m_pkD3DTexture != nullptr; }
    IDirect3DBaseTexture9* GetD3DTexture() const override { return m_pkD3DTexture.get(); }
    bool InitFromD3DTexture(IDirect3DBaseTexture9* texture) override;
    virtual NiPalette* GetPalette() const { return m_spPalette; }
    // Uploads again when the pixels or the palette changed since the last upload.
    virtual void Update();

    bool IsPlaceholder() const { return m_bPlaceholder; }
    bool IsMipmapped() const { return m_bMipmapped; }
    std::uint32_t GetTotalBytes() const { return m_uiTotalBytes; }
    std::uint32_t GetSkippedLevels() const { return m_uiSkippedLevels; }

    // Copies one level of pixels into a locked surface.
    static bool CopyDataToSurface(const NiPixelData& pixels, std::uint32_t level, IDirect3DSurface9* surface);

protected:
    NiDX9SourceTextureData(NiTexture* texture, NiDX9Renderer* renderer);

    // The palette of pixels when it is another object or has a new revision (kept).
    bool TakePaletteChange(NiPixelData* pixels);
    bool UsesMipmaps(const NiTexture::FormatPrefs& prefs) const;

    bool m_bPlaceholder = false;
    bool m_bMipmapped = false;
    std::uint32_t m_uiTotalBytes = 0;
    NiRefPtr<NiPalette> m_spPalette;
    std::uint32_t m_uiPaletteRevision = 0;
    std::uint32_t m_uiSkippedLevels = 0;
    d3d9::UniquePtr<IDirect3DBaseTexture9> m_pkD3DTexture;
    std::uint32_t m_uiPixelRevision = 0;

private:
    bool Build(NiSourceTexture* texture);
    bool CreateSurf(const NiPixelData& converted);
    void CopyAllLevels(const NiPixelData& converted);
    bool LoadFromFile(const char* fileName, const NiTexture::FormatPrefs& prefs);
};
