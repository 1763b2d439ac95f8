#pragma once
// A surface of the recording device: real memory in its format, rows of RowBytes each.
// A surface of its own is counted like any object; a surface that belongs to a container
// (a texture's level, the device's back buffer or depth surface) passes AddRef and Release
// on to the container and keeps only the count of references handed out.
#include <vector>

#include "platform/d3d9/RecordingObject.h"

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

    // The lock behind LockRect, for the containers' own lock calls (which they record).
    HRESULT LockBits(D3DLOCKED_RECT* locked, const win32::RECT* rect);
    HRESULT UnlockBits();

    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    std::uint8_t* Bits() { return m_bits.data(); }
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
    std::uint32_t m_pitch = 0;
    std::vector<std::uint8_t> m_bits;
    bool m_locked = false;
};
