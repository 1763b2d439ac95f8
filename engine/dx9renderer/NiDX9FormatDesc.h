#pragma once
// One back-buffer format a device type can display: where it is usable, and for each
// render-target format which depth/stencil formats go with it and with which
// multisampling, in a window and in full screen.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/d3d9/D3D9.h"

class NiDX9FormatDesc
{
public:
    static constexpr std::size_t kDepthCandidates = 9;
    // The depth/stencil formats tried, in order of preference ties.
    static const std::array<D3DFORMAT, kDepthCandidates>& DepthCandidates();
    // Depth and stencil bits of a candidate.
    static void DepthStencilBits(D3DFORMAT format, std::uint32_t& depth, std::uint32_t& stencil);

    struct Group
    {
        bool supported = false;
        std::uint8_t qualityLevels = 0;    // of the non-maskable type
        std::uint16_t multisampleMask = 0; // bit k: type k + 1 works
    };
    struct Support
    {
        // All windowed groups first, in candidate order, then all full-screen groups.
        std::array<Group, kDepthCandidates * 2> groups;
        const Group& Get(bool windowed, std::size_t candidate) const
        {
            return groups[(windowed ? 0 : kDepthCandidates) + candidate];
        }
    };

    // Asks the adapter object about display format format of adapter and device type.
    NiDX9FormatDesc(IDirect3D9& d3d, std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, bool windowed,
                    bool fullscreen);

    // The candidate whose depth and stencil bits come nearest the wanted ones, or 0.
    D3DFORMAT ChooseDepthStencilFormat(D3DFORMAT renderTarget, std::uint32_t depthBits,
                                       std::uint32_t stencilBits) const;
    D3DFORMAT ChooseDepthStencilFormat(std::uint32_t depthBits, std::uint32_t stencilBits) const
    {
        return ChooseDepthStencilFormat(m_eFormat, depthBits, stencilBits);
    }
    bool SupportsMultisample(bool windowed, std::uint32_t sampleType, D3DFORMAT renderTarget,
                             D3DFORMAT depthFormat) const;
    std::uint32_t MultisampleQualityLevels(bool windowed, D3DFORMAT renderTarget,
                                           D3DFORMAT depthFormat) const;
    const Support* FindSupport(D3DFORMAT renderTarget) const;

    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    bool m_bWindowed = false;
    bool m_bFullscreen = false;
    std::unordered_map<std::uint32_t, Support> m_kRenderTargets;
};
