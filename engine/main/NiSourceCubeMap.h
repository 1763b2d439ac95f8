#pragma once
// A source texture of six faces, each from its own file or pixel data. The face the
// pixel operations act on is the current face; the texture's own file name is face 0's.
#include <cstdint>

#include "engine/main/NiSourceTexture.h"

class NiSourceCubeMap : public NiSourceTexture
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kFaceCount = 6;

    NiSourceCubeMap();
    ~NiSourceCubeMap() override;

    const char* GetFaceFileName(std::uint32_t face) const { return m_apcFaceFileNames[face]; }
    const char* GetFacePlatformFileName(std::uint32_t face) const { return m_apcFacePlatformNames[face]; }
    NiPixelData* GetFacePixelData(std::uint32_t face) const;
    std::uint32_t GetCurrentFace() const { return m_uiCurrentFace; }
    // Ignored past the last face.
    void SetCurrentFace(std::uint32_t face);

    // The current face's pixels (read from its file when it has none), which also become
    // the texture's pixel copy.
    NiPixelData* LoadPixelsFromFile() override;
    void FreePixelCopy() override;
    bool PrepareForRenderer() override;

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    char* m_apcFaceFileNames[kFaceCount] = {};
    char* m_apcFacePlatformNames[kFaceCount] = {};
    NiRefPtr<NiPixelData> m_aspFacePixels[kFaceCount];
    std::uint32_t m_uiCurrentFace = 0;
};
