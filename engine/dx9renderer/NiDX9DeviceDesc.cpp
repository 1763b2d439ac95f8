/*
 * Finds out which display formats one device type supports, windowed or fullscreen, and picks
 * frame buffer and depth-stencil formats from them. The constructor does all the probing of
 * display formats; the choosers search the resulting list, whose order follows the caller's format
 * list and so acts as the order of preference.
 */
#include "engine/dx9renderer/NiDX9DeviceDesc.h"

#include "engine/dx9renderer/NiDX9Renderer.h"

NiDX9DeviceDesc::NiDX9DeviceDesc(IDirect3D9& d3d, std::uint32_t adapter, D3DDEVTYPE type,
                                 D3DFORMAT desktopFormat, const std::vector<D3DFORMAT>& displayFormats)
    : m_eType(type)
{
    if (d3d.GetDeviceCaps(adapter, type, &m_kCaps) != D3D_OK)
    {
        // With no formats gathered, the lookups on this device give null, 0 or D3DFMT_UNKNOWN.
        m_kCaps = D3DCAPS9();
        return;
    }
    for (D3DFORMAT format : displayFormats)
    {
        if (format == D3DFMT_UNKNOWN)
            continue;
        const std::uint32_t count = d3d.GetAdapterModeCount(adapter, format);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            D3DDISPLAYMODE mode;
            const bool fullscreen =
                d3d.EnumAdapterModes(adapter, format, i, &mode) == D3D_OK &&
                d3d.CheckDeviceType(adapter, type, mode.Format, mode.Format, false) == D3D_OK;
            // The mode is read only if its enumeration and the fullscreen check succeeded;
            // otherwise it may be unfilled and the requested format stands in.
            const D3DFORMAT modeFormat = fullscreen ? mode.Format : format;
            const bool windowed =
                d3d.CheckDeviceType(adapter, type, desktopFormat, modeFormat, true) == D3D_OK;
            // Many modes share a format, but it is listed once, with the flags found for the first
            // mode that passed.
            if ((fullscreen || windowed) && !FindDisplayFormat(modeFormat))
                m_kFormats.push_back(
                    std::make_unique<NiDX9FormatDesc>(d3d, adapter, type, modeFormat, windowed, fullscreen));
        }
    }
    const NiDX9FormatDesc* desktop = FindDisplayFormat(desktopFormat);
    m_bDesktopUsable = desktop && desktop->m_bWindowed;
}

NiDX9DeviceDesc::~NiDX9DeviceDesc() = default;

const NiDX9FormatDesc* NiDX9DeviceDesc::FindDisplayFormat(D3DFORMAT format) const
{
    for (const auto& desc : m_kFormats)
        if (desc->m_eFormat == format)
            return desc.get();
    return nullptr;
}

int NiDX9DeviceDesc::ChooseFrameBufferFormat(bool windowed, std::uint32_t colorBits) const
{
    for (const auto& desc : m_kFormats)
    {
        // A window takes the first windowed format and ignores colorBits. Fullscreen also needs
        // the exact depth, so asking for 32 passes over a 16-bit format. The result is 0 if
        // nothing fits.
        const bool usable = windowed
                                ? desc->m_bWindowed
                                : desc->m_bFullscreen && NiDX9Renderer::ModeBitsPerPixel(desc->m_eFormat) ==
                                                             static_cast<std::int32_t>(colorBits);
        if (usable)
            return NiDX9Renderer::D3DToFrameBufferFormat(desc->m_eFormat);
    }
    return 0;
}

D3DFORMAT NiDX9DeviceDesc::ChooseDepthStencilFormat(D3DFORMAT displayFormat, D3DFORMAT renderTarget,
                                                    std::uint32_t colorBits, std::uint32_t stencil) const
{
    const NiDX9FormatDesc* desc = FindDisplayFormat(displayFormat);
    if (!desc)
        return D3DFMT_UNKNOWN;
    std::uint32_t depthBits = colorBits;
    std::uint32_t stencilBits = 0;
    // Without stencil, the depth bits equal the colour bits. A request of 1 gives 15+1 bits for
    // 16-bit colour and 24+1 for 32-bit; any other non-zero value gives 24+8 whatever the colour
    // depth.
    if (stencil == 1)
    {
        depthBits = colorBits <= 16 ? 15 : 24;
        stencilBits = 1;
    }
    else if (stencil != 0)
    {
        depthBits = 24;
        stencilBits = 8;
    }
    return desc->ChooseDepthStencilFormat(renderTarget, depthBits, stencilBits);
}
