#pragma once
// One device type (HAL or REF) of an adapter: its caps and the back-buffer formats it
// can display. Caps that could not be read leave the description invalid.
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9FormatDesc.h"

class NiDX9DeviceDesc
{
public:
    NiDX9DeviceDesc(IDirect3D9& d3d, std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT desktopFormat,
                    const std::vector<D3DFORMAT>& displayFormats);
    ~NiDX9DeviceDesc();

    bool IsValid() const { return m_kCaps.DeviceType != 0; }
    const D3DCAPS9& GetCaps() const { return m_kCaps; }
    D3DDEVTYPE GetDeviceType() const { return m_eType; }

    // The engine frame-buffer format (1 to 11) for a window, or for full screen at that
    // colour depth; 0 when none.
    int ChooseFrameBufferFormat(bool windowed, std::uint32_t colorBits) const;
    // stencil: 0 none, 1 one bit (15 or 24 bits of depth by colour depth), else 8 bits.
    D3DFORMAT ChooseDepthStencilFormat(D3DFORMAT displayFormat, D3DFORMAT renderTarget,
                                       std::uint32_t colorBits, std::uint32_t stencil) const;
    // The description of a display format, or null.
    const NiDX9FormatDesc* FindDisplayFormat(D3DFORMAT format) const;
    std::size_t GetFormatCount() const { return m_kFormats.size(); }
    const NiDX9FormatDesc* GetFormat(std::size_t index) const
    {
        return index < m_kFormats.size() ? m_kFormats[index].get() : nullptr;
    }
    bool IsDesktopUsable() const { return m_bDesktopUsable; }

private:
    D3DDEVTYPE m_eType;
    D3DCAPS9 m_kCaps;
    std::vector<std::unique_ptr<NiDX9FormatDesc>> m_kFormats;
    bool m_bDesktopUsable = false;
};
