#pragma once
// One adapter: its identification, its display modes and its HAL and REF devices.
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9DeviceDesc.h"
#include "engine/dx9renderer/NiDX9DisplayModeDesc.h"

class NiDX9AdapterDesc
{
public:
    NiDX9AdapterDesc(IDirect3D9& d3d, std::uint32_t adapter, const std::vector<D3DFORMAT>& displayFormats);
    ~NiDX9AdapterDesc();

    std::uint32_t GetAdapter() const { return m_uiAdapter; }
    const D3DADAPTER_IDENTIFIER9& GetIdentifier() const { return m_kIdentifier; }
    const char* GetDescription() const { return m_kIdentifier.Description; }

    std::uint32_t GetModeCount() const { return static_cast<std::uint32_t>(m_kModes.size()); }
    // Null beyond the last mode.
    const NiDX9DisplayModeDesc* GetMode(std::uint32_t index) const
    {
        return index < m_kModes.size() ? m_kModes[index].get() : nullptr;
    }
    // The mode of that format and size, or null; refreshRate becomes its closest rate.
    const NiDX9DisplayModeDesc* FindMode(D3DFORMAT format, std::uint32_t width, std::uint32_t height,
                                         std::uint32_t& refreshRate) const;

    // The HAL or REF device; null for any other type.
    const NiDX9DeviceDesc* GetDevice(D3DDEVTYPE type) const;

private:
    std::uint32_t m_uiAdapter;
    D3DADAPTER_IDENTIFIER9 m_kIdentifier;
    std::vector<std::unique_ptr<NiDX9DisplayModeDesc>> m_kModes;
    std::unique_ptr<NiDX9DeviceDesc> m_pkHAL;
    std::unique_ptr<NiDX9DeviceDesc> m_pkREF;
};
