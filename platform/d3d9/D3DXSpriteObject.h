#pragma once
// The utility layer's sprite (ID3DXSprite in D3DX9.h): quads queued between Begin and End,
// drawn from memory one texture run at a time. End puts back the device states Begin and the
// draws changed.
#include <vector>

#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXSavedStates.h"

class D3DXSpriteObject : public D3DObject<ID3DXSprite>
{
public:
    explicit D3DXSpriteObject(IDirect3DDevice9* device);
    ~D3DXSpriteObject() override;

    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT GetTransform(D3DXMATRIX* transform) override;
    HRESULT SetTransform(const D3DXMATRIX* transform) override;
    HRESULT Begin(std::uint32_t flags) override;
    HRESULT Draw(IDirect3DTexture9* texture, const win32::RECT* source, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override;
    HRESULT Flush() override;
    HRESULT End() override;
    HRESULT OnLostDevice() override;
    HRESULT OnResetDevice() override;

    // Pre-transformed, coloured, one texture coordinate.
    struct Vertex
    {
        float x, y, z, rhw;
        D3DCOLOR color;
        float u, v;
    };
    static constexpr std::uint32_t kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

private:
    void DrawRun(IDirect3DTexture9* texture, const Vertex* vertices, std::size_t quads, HRESULT& result);
    // Releases the queue's references: by first appearance once grouped, else in queue order.
    void DropQueue(bool grouped = false);

    IDirect3DDevice9* m_device;
    D3DXMATRIX m_transform;
    // The queue: six corners (two triangles) a quad, and each quad's texture; the corner
    // store keeps its size between batches, the texture list says how much of it is queued.
    std::vector<Vertex> m_vertices;
    std::vector<IDirect3DTexture9*> m_textures;
    // One reference for each run of queued quads on one texture.
    std::vector<IDirect3DTexture9*> m_held;
    std::vector<Vertex> m_run; // one texture's quads gathered when the queue is regrouped
    // The size of the last run's texture.
    std::uint32_t m_runWidth = 0;
    std::uint32_t m_runHeight = 0;
    std::uint32_t m_flags = 0;
    bool m_begun = false;
    D3DXSavedStates m_saved;
};
