#pragma once
// A texture whose image comes from a file or from pixel data in memory. The file is read
// under its platform file name: the file name redirected into the platform subdirectory,
// or, after a scene load, the candidate the stream's search path found. Textures loaded
// through one stream are shared by that name. The renderer may drop the pixel copy once
// its own data exists when the texture is static and the process asks for it.
#include <cstdint>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiTexture.h"

class NiPixelData;

class NiSourceTexture : public NiTexture
{
    NI_DECLARE_CLASS_INFO

public:
    NiSourceTexture();
    ~NiSourceTexture() override;

    // Null when the precache setting is on and the renderer cannot prepare the texture.
    static NiRefPtr<NiSourceTexture> Create(const char* fileName, const FormatPrefs& prefs = FormatPrefs(),
                                            bool directLoad = false);
    static NiRefPtr<NiSourceTexture> Create(NiPixelData* pixels, const FormatPrefs& prefs = FormatPrefs());

    // Renderer data first, then level 0 of the pixel copy, else 0.
    std::uint32_t GetWidth() const override;
    std::uint32_t GetHeight() const override;

    // The pixel copy, read through the current image handler when there is none yet;
    // null without a file name or when the file cannot be read.
    virtual NiPixelData* LoadPixelsFromFile();
    virtual void FreePixelCopy();
    // Has the current renderer make its data (success without a renderer); false when
    // it cannot.
    virtual bool PrepareForRenderer();

    const char* GetFileName() const { return m_pcFileName; }
    const char* GetPlatformFileName() const { return m_pcPlatformFileName; }
    NiPixelData* GetPixelData() const;
    bool GetStatic() const { return m_bStatic; }
    void SetStatic(bool isStatic) { m_bStatic = isStatic; }
    bool GetDirectLoad() const { return m_bDirectLoad; }

    // Whether textures prepare themselves for the renderer when made or loaded (on by
    // default), and whether the pixel copy of a static texture goes once the renderer
    // has its data (off by default).
    static bool GetPrecache();
    static void SetPrecache(bool precache);
    static bool GetFreePixelsAfterPrepare();
    static void SetFreePixelsAfterPrepare(bool free);

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

protected:
    // Copies fileName and derives the platform file name from it.
    void SetFileNames(const char* fileName);
    void SetPlatformFileName(const char* name);
    // Reads the three preferences as files store them, older files' numbers mapped.
    void LoadFormatPrefs(NiSceneStream& stream);
    void SaveFormatPrefs(NiSceneStream& stream) const;
    // Both absent, the same object or equal pixel data.
    static bool SamePixels(const NiPixelData* a, const NiPixelData* b);

    char* m_pcFileName = nullptr;
    char* m_pcPlatformFileName = nullptr;
    NiRefPtr<NiPixelData> m_spPixelData;
    bool m_bStatic = true;
    bool m_bDirectLoad = false;

private:
    // Shares a texture the stream already knows under the same name, or registers this
    // one under the name the search path found.
    void ShareByName(NiSceneStream& stream, bool external);
};
