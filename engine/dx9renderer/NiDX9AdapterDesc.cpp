/*
 * Builds the description of one adapter from Direct3D queries and answers lookups on it. The
 * constructor gathers the modes of the requested display formats first, then hands the desktop
 * format to both device descriptions. Lookups afterwards only read this data, and the pointers
 * they return stay owned by the description.
 */
#include "engine/dx9renderer/NiDX9AdapterDesc.h"

#include "engine/dx9renderer/NiDX9Renderer.h"

NiDX9AdapterDesc::NiDX9AdapterDesc(IDirect3D9& d3d, std::uint32_t adapter,
                                   const std::vector<D3DFORMAT>& displayFormats)
    : m_uiAdapter(adapter)
{
    d3d.GetAdapterIdentifier(adapter, 0, &m_kIdentifier);
    m_kModes.reserve(32);
    for (D3DFORMAT format : displayFormats)
    {
        if (format == D3DFMT_UNKNOWN)
            continue;
        const std::uint32_t count = d3d.GetAdapterModeCount(adapter, format);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            D3DDISPLAYMODE mode;
            if (d3d.EnumAdapterModes(adapter, format, i, &mode) != D3D_OK)
                continue;
            // The same mode at another refresh rate only adds the rate.
            NiDX9DisplayModeDesc* existing = nullptr;
            // For example, 1024x768 reported at 60 Hz and then at 75 Hz in one format gives one
            // entry, with 75 appended to its rates.
            for (auto& desc : m_kModes)
                if (desc->m_eFormat == mode.Format && desc->m_uiWidth == mode.Width &&
                    desc->m_uiHeight == mode.Height)
                    existing = desc.get();
            if (existing)
                existing->m_kRefreshRates.push_back(mode.RefreshRate);
            else
                m_kModes.push_back(std::make_unique<NiDX9DisplayModeDesc>(
                    mode, NiDX9Renderer::ModeBitsPerPixel(mode.Format)));
        }
    }
    D3DDISPLAYMODE desktop;
    // A failed query leaves the desktop format at D3DFMT_UNKNOWN, which the device descriptions
    // never list, so neither counts as usable on the desktop.
    if (d3d.GetAdapterDisplayMode(adapter, &desktop) != D3D_OK)
        desktop = D3DDISPLAYMODE();
    m_pkHAL = std::make_unique<NiDX9DeviceDesc>(d3d, adapter, D3DDEVTYPE_HAL, desktop.Format, displayFormats);
    m_pkREF = std::make_unique<NiDX9DeviceDesc>(d3d, adapter, D3DDEVTYPE_REF, desktop.Format, displayFormats);
}

NiDX9AdapterDesc::~NiDX9AdapterDesc() = default;

const NiDX9DisplayModeDesc* NiDX9AdapterDesc::FindMode(D3DFORMAT format, std::uint32_t width,
                                                       std::uint32_t height, std::uint32_t& refreshRate) const
{
    for (const auto& mode : m_kModes)
    {
        if (mode->m_eFormat == format && mode->m_uiWidth == width && mode->m_uiHeight == height)
        {
            // The caller's wished rate is replaced only on a match; when null is returned it keeps
            // its value.
            refreshRate = mode->ClosestRefreshRate(refreshRate);
            return mode.get();
        }
    }
    return nullptr;
}

const NiDX9DeviceDesc* NiDX9AdapterDesc::GetDevice(D3DDEVTYPE type) const
{
    // A non-null result does not prove that the device works: after a failed caps query it has
    // zeroed caps and no formats.
    if (type == D3DDEVTYPE_HAL)
        return m_pkHAL.get();
    if (type == D3DDEVTYPE_REF)
        return m_pkREF.get();
    return nullptr;
}
