#pragma once
// The renderer's data of a source cube map: a managed cube texture holding six faces of
// one size, format and level count. A face that does not fit turns all six into
// placeholders, so that the cube stays uniform.
#include <cstdint>

#include "engine/dx9renderer/NiDX9SourceTextureData.h"

class NiSourceCubeMap;

class NiDX9SourceCubeMapData : public NiDX9SourceTextureData
{
public:
    // Null when the device has no cube formats or the cube texture cannot be made.
    static NiDX9SourceCubeMapData* Create(NiSourceCubeMap* cubeMap, NiDX9Renderer* renderer);

    // Uploads the faces whose pixels changed (all of them after a palette change).
    void Update() override;

    // The placeholder code each face got, 0 for a face of its own.
    std::uint32_t GetFacePlaceholder(std::uint32_t face) const { return m_auiFacePlaceholder[face % 6]; }

private:
    NiDX9SourceCubeMapData(NiSourceCubeMap* cubeMap, NiDX9Renderer* renderer);
    bool Build(NiSourceCubeMap* cubeMap);
    void CopyFace(const NiPixelData& pixels, std::uint32_t face);

    std::uint32_t m_auiFaceRevision[6] = {};
    std::uint32_t m_auiFacePlaceholder[6] = {};
};
