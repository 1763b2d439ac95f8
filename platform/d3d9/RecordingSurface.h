#pragma once
// A surface of the recording device: real memory in its format, rows of RowBytes each.
// A surface of its own is counted like any object; a surface that belongs to a container
// (a texture's level, the device's back buffer or depth surface) passes AddRef and Release
// on to the container and keeps only the count of references handed out.
//
// Clears are kept and written into the memory only when something reaches it (a lock, a
// copy, a test that asks for pixels): a headless game clears every frame and reads nothing.
// The memory comes zeroed (a large surface's straight from the system), so a surface nobody
// touches costs no pages.
#include <memory>
#include <vector>

#include "platform/d3d9/RecordingObject.h"
#include "platform/d3d9/SurfaceDeviceContext.h"

class RecordingSurface : public RecordingObject<IDirect3DSurface9>
{
public:
    // container null: a surface of its own.
    RecordingSurface(RecordingDevice& device, std::string name, const D3DSURFACE_DESC& desc,
                     IUnknown* container);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_SURFACE; }
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const win32::RECT* rect, std::uint32_t flags) override;
    HRESULT UnlockRect() override;
    HRESULT GetDC(win32::DeviceContext** dc) override { return m_DeviceContext.Get(*this, dc); }
    HRESULT ReleaseDC(win32::DeviceContext* dc) override { return m_DeviceContext.Release(*this, dc); }

    // The lock behind LockRect, for the containers' own lock calls (which they record).
    HRESULT LockBits(D3DLOCKED_RECT* locked, const win32::RECT* rect);
    HRESULT UnlockBits();

    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    // The memory with every clear so far written into it.
    std::uint8_t* Bits()
    {
        if (!m_touched)
            Touch();
        if (!m_pending.empty())
            ApplyClears();
        return m_bits.get();
    }
    // Clears areas (cut to the surface) as the device's Clear does: flags D3DCLEAR_TARGET
    // with color, or the depth and stencil parts with z and stencil. Written on first use.
    void Clear(const std::vector<win32::RECT>& areas, std::uint32_t flags, D3DCOLOR color, float z,
               std::uint32_t stencil);
    // True, with the pixel's bytes, when every pixel holds the same value: the surface's
    // last write was a clear or fill of all of it, not yet written into the memory.
    bool UniformPixel(std::uint8_t (&pixel)[16]) const;
    // Fills area (inside the surface) with pixel's bytes, written on first use as clears are.
    void FillPixels(const win32::RECT& area, const std::uint8_t* pixel);
    std::uint32_t Pitch() const { return m_pitch; }
    bool IsLocked() const { return m_locked; }
    // Where pixel (x, y) starts in the memory; x and y lie on block edges for block formats.
    std::size_t OffsetOf(std::uint32_t x, std::uint32_t y) const;
    // References handed out of a surface that belongs to a container.
    std::uint32_t HandedOut() const { return m_handedOut.load(); }
    // Bytes a surface of this size and format takes; 0 when the format has no size.
    static std::uint64_t SizeOf(D3DFORMAT format, std::uint32_t width, std::uint32_t height);

private:
    D3DSURFACE_DESC m_desc;
    IUnknown* m_container;
    std::atomic<std::uint32_t> m_handedOut{0};
    struct PendingClear
    {
        std::vector<win32::RECT> areas;
        std::uint32_t flags;
        D3DCOLOR color;
        float z;
        std::uint32_t stencil;
        // Every byte of every pixel of some area that covers the surface is written.
        bool covers = false;
        // Pixel bytes written as they are (a fill) rather than packed from color.
        bool raw = false;
        std::uint8_t pixel[16] = {};
    };
    struct FreeBits
    {
        FreeBits(std::size_t size, bool fromSystem) : bytes(size), system(fromSystem) {}
        void operator()(std::uint8_t* bits) const;
        std::size_t bytes;
        bool system; // straight from the system rather than from the heap
    };
    bool Covers(const win32::RECT& area) const;
    // The pending entry a new clear or fill is written into (its areas and numbers are the
    // caller's to set).
    PendingClear& Keep(bool covers);
    void ApplyClears();
    void Fill(const PendingClear& clear);
    // The memory's first use: a surface from the system takes its pages in one go rather
    // than a fault each as it is written.
    void Touch();

    std::uint32_t m_pitch = 0;
    std::unique_ptr<std::uint8_t, FreeBits> m_bits;
    std::vector<PendingClear> m_pending;
    bool m_locked = false;
    bool m_touched = false;
    SurfaceDeviceContext m_DeviceContext;
};
