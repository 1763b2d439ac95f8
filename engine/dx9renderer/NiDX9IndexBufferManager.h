#pragma once
// Fills 16-bit index buffers: copies of index lists, the shared list of quads (two
// triangles each) and the shared list of line pairs chosen by connection flags.
#include <cstdint>

#include "engine/main/NiRefObject.h"
#include "platform/d3d9/D3D9.h"

class NiDX9IndexBufferManager : public NiRefObject
{
public:
    explicit NiDX9IndexBufferManager(IDirect3DDevice9* device);
    ~NiDX9IndexBufferManager() override;

    // Takes over the caller's reference to buffer and reuses it when it is a 16-bit index
    // buffer of that usage and pool holding count indices; else it is released and a new
    // one made (capacity tells its bytes). The caller owns the answer; null on failure.
    IDirect3DIndexBuffer9* PackBuffer(const std::uint16_t* indices, std::uint32_t count,
                                      IDirect3DIndexBuffer9* buffer, std::uint32_t& capacity,
                                      std::uint32_t usage, D3DPOOL pool);
    // The shared list of quads: 4i, 4i+1, 4i+2, 4i, 4i+2, 4i+3 for quad i. Not owned.
    IDirect3DIndexBuffer9* GetQuadIndexBuffer(std::uint32_t quads, bool refill, std::uint32_t usage,
                                              D3DPOOL pool);
    // The shared line list: (i, i+1) for each flagged vertex but the last, (n-1, 0) when
    // the last is flagged. Not owned; indexCount tells how many were written.
    IDirect3DIndexBuffer9* GetLineIndexBuffer(std::uint32_t vertices, const std::uint8_t* flags,
                                              std::uint32_t& indexCount, std::uint32_t usage, D3DPOOL pool);
    // Before a device reset.
    void ReleaseAll();

private:
    // A 16-bit index buffer of bytes, or null.
    IDirect3DIndexBuffer9* CreateIndexBuffer(std::uint32_t bytes, std::uint32_t usage, D3DPOOL pool);
    // Keeps the shared buffer when it fits, else makes one of bytes (fresh); false when
    // that fails.
    bool EnsureShared(d3d9::UniquePtr<IDirect3DIndexBuffer9>& shared, std::uint32_t& size, std::uint32_t bytes,
                      std::uint32_t usage, D3DPOOL pool, bool& fresh);

    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    d3d9::UniquePtr<IDirect3DIndexBuffer9> m_pkQuads;
    std::uint32_t m_uiQuadBytes = 0;
    d3d9::UniquePtr<IDirect3DIndexBuffer9> m_pkLines;
    std::uint32_t m_uiLineBytes = 0;
};
