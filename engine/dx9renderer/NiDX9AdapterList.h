#pragma once
// The description of what the machine offers: one entry per adapter, built once per
// process by NiDX9Renderer::GetAdapterInfo.
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9AdapterDesc.h"

class NiDX9AdapterList
{
public:
    NiDX9AdapterList(IDirect3D9& d3d, const std::vector<D3DFORMAT>& displayFormats);
    ~NiDX9AdapterList();

    std::uint32_t GetAdapterCount() const { return static_cast<std::uint32_t>(m_kAdapters.size()); }
    // Null beyond the last adapter.
    const NiDX9AdapterDesc* GetAdapter(std::uint32_t index) const
    {
        return index < m_kAdapters.size() ? m_kAdapters[index].get() : nullptr;
    }

private:
    std::vector<std::unique_ptr<NiDX9AdapterDesc>> m_kAdapters;
};
