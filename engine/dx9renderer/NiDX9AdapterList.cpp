/*
 * Describes the adapters in the order Direct3D numbers them, so an index into the list is also the
 * adapter's ordinal.
 */
#include "engine/dx9renderer/NiDX9AdapterList.h"

NiDX9AdapterList::NiDX9AdapterList(IDirect3D9& d3d, const std::vector<D3DFORMAT>& displayFormats)
{
    const std::uint32_t count = d3d.GetAdapterCount();
    for (std::uint32_t adapter = 0; adapter < count; ++adapter)
        m_kAdapters.push_back(std::make_unique<NiDX9AdapterDesc>(d3d, adapter, displayFormats));
}

NiDX9AdapterList::~NiDX9AdapterList() = default;
