#pragma once
// How shaders get the Direct3D texture of an engine texture: the renderer data is made on
// first use and brought up to date with the engine's pixels.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "platform/d3d9/D3D9.h"

class NiDX9Renderer;
class NiTexture;

class NiDX9TextureManager : public NiRefObject
{
public:
    explicit NiDX9TextureManager(NiDX9Renderer* renderer);
    ~NiDX9TextureManager() override;

    // Null for a texture without usable data; created tells that the data was made now.
    virtual IDirect3DBaseTexture9* PrepareTextureForRendering(NiTexture* texture, bool& created, bool& mipmapped);
    // False when no data can be made or a rendered texture lost its Direct3D texture.
    virtual bool PrecacheTexture(NiTexture* texture);
    // The table index of the texture's format; 14 when the texture cannot be prepared.
    virtual std::uint32_t GetFormatIndex(NiTexture* texture);

private:
    // Makes source data for a source texture without data, under the texture lock.
    bool CreateMissingData(NiTexture* texture);

    NiDX9Renderer* m_pkRenderer;
    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
};
