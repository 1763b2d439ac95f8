#pragma once
// The full image handler: reads image files through its list of readers (the one added
// last is asked first), converts pixel data between layouts, decompresses DXT images,
// builds mip-map chains and bump maps, scales alpha and chooses target layouts from
// texture format preferences.
#include <cstdint>

#include "engine/main/NiImageHandler.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiPtrList.h"
#include "engine/main/NiTexture.h"

class NiDxtDecoder;
class NiImageFileReader;

class NiImageProcessor : public NiImageHandler
{
public:
    // Adds the BMP, DDS, SGI, TGA and NIF readers, in that order.
    NiImageProcessor();
    ~NiImageProcessor() override;

    bool ReadImageFileInfo(const char* path, NiPixelLayout& layout, bool& mipmapped, std::uint32_t& width,
                           std::uint32_t& height) override;
    NiPixelData* ReadImageFile(const char* path, NiPixelData* reuse) override;
    bool CanConvertPixelData(const NiPixelLayout& source, const NiPixelLayout& destination) override;
    // Compressed sources are decompressed first; mip-maps are generated when asked and
    // missing; bump destinations are made from height maps.
    NiPixelData* ConvertPixelData(NiPixelData& source, const NiPixelLayout& destination,
                                  NiPixelData* destinationData, bool mipmap) override;

    // True when a reader takes the extension and the file opens.
    virtual bool CanReadImageFile(const char* path);
    virtual bool IsCanonicalLayout(const NiPixelLayout& layout) const;
    // PalAlpha4, PalAlpha8, Rgba8888.
    virtual bool IsAlphaLayout(const NiPixelLayout& layout) const;
    // Pal4, Pal8, Rgb888.
    virtual bool IsOpaqueLayout(const NiPixelLayout& layout) const;
    // A full chain in Rgb888 (opaque canonical sources) or Rgba8888 (alpha canonical
    // sources): reuse when it has that layout and two levels or more, else new.
    virtual NiPixelData* GenerateMipmaps(NiPixelData& source, NiPixelData* reuse);
    // One file per level (names ends with a null); first, when given, replaces file 0.
    virtual NiPixelData* ReadLevelFiles(const char* const* names, std::uint32_t count, NiPixelData* first);
    // Converts every level of destination (level -1) or one level from source; their
    // level-0 sizes must agree.
    virtual bool ConvertLevels(NiPixelData& destination, const NiPixelData& source, std::int32_t level);
    // du and dv from the height in each pixel's first byte: Bump88, or BumpLuma888 (with
    // the source alpha as luminance) from Rgba8888 or when asked.
    virtual NiPixelData* MakeBumpMap(const NiPixelData& heightMap, const NiPixelLayout& destination);
    // Takes a reference; the reader is asked before all earlier ones.
    virtual void AddReader(NiImageFileReader* reader);
    // The layout a platform (0 keeps the source, 1 to 3 by their tables) stores an image
    // in under prefs; reference guides preference 6.
    virtual NiPixelLayout ChooseLayout(std::uint32_t platform, const NiTexture::FormatPrefs& prefs,
                                       const NiPixelLayout& source, const NiPixelLayout& reference);
    virtual NiPixelData* ConvertForPlatform(std::uint32_t platform, const NiTexture::FormatPrefs& prefs, NiPixelData& data,
                                            const NiPixelLayout& reference);
    // Multiplies alpha by factor / 255 (Rgba8888 pixels, alpha palettes' entries); false
    // for other layouts unless factor is 255.
    virtual bool ScaleAlpha(NiPixelData& data, float factor);
    // Three planes per level, each value multiplied by factor / 255.
    virtual NiPixelData* MakePlanarRgb(NiPixelData& data, float factor);
    virtual NiPtrList<NiImageFileReader>& GetReaderList();
    virtual NiPixelLayout ChooseLayoutPlatform1(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                const NiPixelLayout& reference);
    virtual NiPixelLayout ChooseLayoutPlatform2(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                const NiPixelLayout& reference);
    virtual NiPixelLayout ChooseLayoutPlatform3(const NiTexture::FormatPrefs& prefs, const NiPixelLayout& source,
                                                const NiPixelLayout& reference);

    const NiDxtDecoder& GetDxtDecoder() const { return *m_pkDxtDecoder; }

    static const NiPixelLayout Rgba5551Low;
    static const NiPixelLayout Rgb565;
    static const NiPixelLayout Argb1555;
    static const NiPixelLayout Argb4444;
    static const NiPixelLayout Argb8888;
    static const NiPixelLayout Argb3444;

private:
    // The first reader that takes path's extension; null when none does.
    NiImageFileReader* NextReader(const char* extension, NiListPos& position) const;
    bool ConvertLevel(NiPixelData& destination, const NiPixelData& source, std::uint32_t level);
    // source decompressed when compressed and not of kind's layout; null when not needed.
    NiPixelData* DecompressFor(const NiPixelData& source, NiPixelLayout::Kind kind) const;
    // A single-level true-colour image's chain made straight in a layout of whole-byte
    // channels, or null for the general way.
    NiPixelData* MipmapInByteLayout(const NiPixelData& source, const NiPixelLayout& destination);

    NiPtrList<NiImageFileReader> m_kReaders;
    NiDxtDecoder* m_pkDxtDecoder;
};
