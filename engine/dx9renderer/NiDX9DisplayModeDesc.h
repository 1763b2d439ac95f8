#pragma once
// One display mode of an adapter: size, format and the refresh rates it was listed with.
#include <cstdint>
#include <vector>

#include "platform/d3d9/D3D9.h"

class NiDX9DisplayModeDesc
{
public:
    NiDX9DisplayModeDesc(const D3DDISPLAYMODE& mode, std::int32_t bitsPerPixel);

    // The listed rate nearest to requested, the first listed winning ties; 0 asks for the
    // default and stays 0.
    std::uint32_t ClosestRefreshRate(std::uint32_t requested) const;

    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    std::int32_t m_iBitsPerPixel = 0;
    std::vector<std::uint32_t> m_kRefreshRates; // in the order they were enumerated
};
