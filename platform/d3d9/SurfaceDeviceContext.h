#pragma once
// The text device context a surface hands out through GetDC: a memory context of
// platform/fonts over a copy of the surface's pixels, written back into the surface at
// ReleaseDC. Both devices' surfaces hold one. Only 32-bit colour surfaces (X8R8G8B8,
// A8R8G8B8) give a context, and one at a time; the surface stays locked meanwhile.
#include <cstdint>

#include "platform/d3d9/D3D9.h"

class SurfaceDeviceContext
{
public:
    SurfaceDeviceContext() = default;
    SurfaceDeviceContext(const SurfaceDeviceContext&) = delete;
    SurfaceDeviceContext& operator=(const SurfaceDeviceContext&) = delete;
    // A context still handed out is dropped without writing back.
    ~SurfaceDeviceContext();

    HRESULT Get(IDirect3DSurface9& surface, win32::DeviceContext** dc);
    HRESULT Release(IDirect3DSurface9& surface, win32::DeviceContext* dc);

private:
    void Drop();

    win32::DeviceContext* m_pDC = nullptr;
    win32::GdiObject* m_pBitmap = nullptr;
    win32::GdiObject* m_pPrevious = nullptr;
    std::uint32_t* m_pPixels = nullptr;
    D3DLOCKED_RECT m_Locked{};
    std::uint32_t m_uWidth = 0;
    std::uint32_t m_uHeight = 0;
};
