/*
 * Lets text be drawn on a surface by way of a bitmap: Get locks the surface, copies its rows into
 * the bitmap and selects that into a memory context, and Release copies the rows back and unlocks.
 * The lock and the size stay in members between the two calls, so the copy back meets the same
 * rows.
 */
#include "platform/d3d9/SurfaceDeviceContext.h"

#include <cstring>

#include "platform/fonts/Gdi.h"

SurfaceDeviceContext::~SurfaceDeviceContext()
{
    Drop();
}

void SurfaceDeviceContext::Drop()
{
    if (m_pDC)
    {
        // GDI does not delete a bitmap that is still selected into a context, so the previous one
        // goes back in first.
        win32::SelectObject(m_pDC, m_pPrevious);
        win32::DeleteDC(m_pDC);
    }
    if (m_pBitmap)
        win32::DeleteObject(m_pBitmap);
    m_pDC = nullptr;
    m_pBitmap = nullptr;
    m_pPrevious = nullptr;
    m_pPixels = nullptr;
}

HRESULT SurfaceDeviceContext::Get(IDirect3DSurface9& surface, win32::DeviceContext** dc)
{
    if (!dc || m_pDC)
        return D3DERR_INVALIDCALL;
    *dc = nullptr;
    D3DSURFACE_DESC desc{};
    if (surface.GetDesc(&desc) != D3D_OK || (desc.Format != D3DFMT_X8R8G8B8 && desc.Format != D3DFMT_A8R8G8B8))
        return D3DERR_INVALIDCALL;
    m_pBitmap = win32::CreateDIBSection32(static_cast<int>(desc.Width), static_cast<int>(desc.Height), &m_pPixels);
    if (!m_pBitmap)
        return D3DERR_INVALIDCALL;
    if (surface.LockRect(&m_Locked, nullptr, 0) != D3D_OK)
    {
        Drop();
        return D3DERR_INVALIDCALL;
    }
    // Both keep 0xAARRGGBB words, so rows copy as they stand.
    m_uWidth = desc.Width;
    m_uHeight = desc.Height;
    const auto* source = static_cast<const std::uint8_t*>(m_Locked.pBits);
    // Row by row, since the surface's pitch may be wider than the bitmap's rows: at width 100 a
    // bitmap row is 400 bytes. m_pPixels steps in pixels, source in bytes.
    for (std::uint32_t y = 0; y < m_uHeight; ++y)
        std::memcpy(m_pPixels + std::size_t(y) * m_uWidth, source + std::size_t(y) * std::size_t(m_Locked.Pitch),
                    std::size_t(m_uWidth) * 4u);
    m_pDC = win32::CreateCompatibleDC(nullptr);
    m_pPrevious = win32::SelectObject(m_pDC, m_pBitmap);
    *dc = m_pDC;
    return D3D_OK;
}

HRESULT SurfaceDeviceContext::Release(IDirect3DSurface9& surface, win32::DeviceContext* dc)
{
    // Without the first test a null dc would match when no context is out.
    if (!m_pDC || dc != m_pDC)
        return D3DERR_INVALIDCALL;
    auto* target = static_cast<std::uint8_t*>(m_Locked.pBits);
    for (std::uint32_t y = 0; y < m_uHeight; ++y)
        std::memcpy(target + std::size_t(y) * std::size_t(m_Locked.Pitch), m_pPixels + std::size_t(y) * m_uWidth,
                    std::size_t(m_uWidth) * 4u);
    Drop();
    return surface.UnlockRect();
}
