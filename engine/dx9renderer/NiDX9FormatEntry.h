#pragma once
// One texture format a renderer can store images in: the engine layout, the Direct3D
// code and where it sits in the renderer's format tables. Also the two-way mapping
// between Direct3D format codes and engine layouts.
#include <cstdint>

#include "engine/main/NiPixelLayout.h"
#include "platform/d3d9/D3D9Types.h"

class NiDX9FormatEntry
{
public:
    // The tables' length; also the index meaning "no entry".
    static constexpr std::uint32_t kTableSize = 14;

    NiDX9FormatEntry() = default;
    // The layout of code; table index 0.
    explicit NiDX9FormatEntry(D3DFORMAT code) { SetFromD3DFormat(code); }

    void SetFromD3DFormat(D3DFORMAT code);
    // 0 when the layout has no Direct3D equivalent.
    static D3DFORMAT GetD3DFormat(const NiPixelLayout& layout);

    NiPixelLayout m_kLayout;
    std::uint32_t m_uiTableIndex = 0;
    D3DFORMAT m_eD3DFormat = D3DFMT_UNKNOWN;
};
