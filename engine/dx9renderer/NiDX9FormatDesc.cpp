/*
 * Records what one display format supports by asking Direct3D in the constructor, then answers
 * from the stored tables without further queries. For an engine frame-buffer format that works as
 * a render target, it keeps one group per depth/stencil candidate for windowed use and one for
 * full screen. A candidate's position in DepthCandidates ties this together: CandidateIndex turns
 * a format into that position and Support::Get turns the position into a group.
 */
#include "engine/dx9renderer/NiDX9FormatDesc.h"

#include "engine/dx9renderer/NiDX9Renderer.h"

namespace
{
std::size_t CandidateIndex(D3DFORMAT format)
{
    const auto& candidates = NiDX9FormatDesc::DepthCandidates();
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] == format)
            return i;
    // The list size stands for "not found"; callers must test for it before they index a group.
    return candidates.size();
}

std::uint32_t Distance(std::uint32_t a, std::uint32_t b)
{
    // Plain subtraction of unsigned values would wrap when b is larger.
    return a > b ? a - b : b - a;
}
} // namespace

const std::array<D3DFORMAT, NiDX9FormatDesc::kDepthCandidates>& NiDX9FormatDesc::DepthCandidates()
{
    static const std::array<D3DFORMAT, kDepthCandidates> candidates = {
        D3DFMT_D16_LOCKABLE, D3DFMT_D32,           D3DFMT_D15S1,  D3DFMT_D24S8, D3DFMT_D24X8,
        D3DFMT_D24X4S4,      D3DFMT_D32F_LOCKABLE, D3DFMT_D24FS8, D3DFMT_D16};
    return candidates;
}

void NiDX9FormatDesc::DepthStencilBits(D3DFORMAT format, std::uint32_t& depth, std::uint32_t& stencil)
{
    depth = 0;
    stencil = 0;
    switch (format)
    {
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D16:
        depth = 16;
        break;
    case D3DFMT_D32:
        depth = 32;
        break;
    case D3DFMT_D15S1:
        depth = 15;
        stencil = 1;
        break;
    case D3DFMT_D24S8:
        depth = 24;
        stencil = 8;
        break;
    case D3DFMT_D24X8:
        depth = 24;
        break;
    case D3DFMT_D24X4S4:
        depth = 24;
        stencil = 4;
        break;
    // Formats without a case, such as D3DFMT_D32F_LOCKABLE and D3DFMT_D24FS8, report 0 bits for
    // both.
    default:
        break;
    }
}

NiDX9FormatDesc::NiDX9FormatDesc(IDirect3D9& d3d, std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format,
                                 bool windowed, bool fullscreen)
    : m_eFormat(format), m_bWindowed(windowed), m_bFullscreen(fullscreen)
{
    for (std::uint32_t engineFormat = 1; engineFormat <= 11; ++engineFormat)
    {
        const D3DFORMAT renderTarget = NiDX9Renderer::FrameBufferFormatToD3D(static_cast<int>(engineFormat));
        if (d3d.CheckDeviceFormat(adapter, type, format, D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE,
                                  renderTarget) != D3D_OK)
            continue;
        Support support;
        bool matched = false;
        for (std::size_t i = 0; i < kDepthCandidates; ++i)
        {
            const D3DFORMAT depth = DepthCandidates()[i];
            // The depth format has to exist for this display format and also pair with this render
            // target; either check alone is not enough.
            if (d3d.CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                      depth) != D3D_OK ||
                d3d.CheckDepthStencilMatch(adapter, type, format, renderTarget, depth) != D3D_OK)
                continue;
            matched = true;
            Group& inWindow = support.groups[i];
            Group& inFullscreen = support.groups[kDepthCandidates + i];
            // The usage flags decide only this field. The multisample masks below are filled in
            // for both modes regardless, so a set mask bit does not by itself mean the mode is
            // usable.
            inWindow.supported = windowed;
            inFullscreen.supported = fullscreen;
            for (std::uint32_t sampleType = 1; sampleType <= 16; ++sampleType)
            {
                const auto msType = static_cast<D3DMULTISAMPLE_TYPE>(sampleType);
                std::uint32_t levels = 0;
                if (d3d.CheckDeviceMultiSampleType(adapter, type, depth, true, msType, &levels) == D3D_OK)
                {
                    // Type n sets bit n - 1: four samples set 0x8, and type 16 sets 0x8000, the
                    // last bit that fits.
                    inWindow.multisampleMask |= static_cast<std::uint16_t>(1u << (sampleType - 1));
                    if (sampleType == 1)
                        inWindow.qualityLevels = static_cast<std::uint8_t>(levels);
                }
                if (d3d.CheckDeviceMultiSampleType(adapter, type, depth, false, msType, &levels) == D3D_OK)
                {
                    inFullscreen.multisampleMask |= static_cast<std::uint16_t>(1u << (sampleType - 1));
                    if (sampleType == 1)
                        inFullscreen.qualityLevels = static_cast<std::uint8_t>(levels);
                }
            }
        }
        // A render target with no matching depth format is left out, so FindSupport returns null
        // for it just as for an unsupported one.
        if (matched)
            m_kRenderTargets[renderTarget] = support;
    }
}

// The pointer leads into the map and must not outlive this description.
const NiDX9FormatDesc::Support* NiDX9FormatDesc::FindSupport(D3DFORMAT renderTarget) const
{
    auto found = m_kRenderTargets.find(renderTarget);
    return found == m_kRenderTargets.end() ? nullptr : &found->second;
}

D3DFORMAT NiDX9FormatDesc::ChooseDepthStencilFormat(D3DFORMAT renderTarget, std::uint32_t depthBits,
                                                    std::uint32_t stencilBits) const
{
    const Support* support = FindSupport(renderTarget);
    if (!support)
        return D3DFMT_UNKNOWN;
    // Nothing chosen counts as 0 depth and 0 stencil bits; a later candidate wins ties.
    D3DFORMAT chosen = D3DFMT_UNKNOWN;
    std::uint32_t depthDistance = depthBits;
    std::uint32_t stencilDistance = stencilBits;
    for (std::size_t i = 0; i < kDepthCandidates; ++i)
    {
        if (!support->Get(false, i).supported)
            continue;
        std::uint32_t depth = 0;
        std::uint32_t stencil = 0;
        DepthStencilBits(DepthCandidates()[i], depth, stencil);
        // Neither distance may grow, so a gain in depth cannot pay for a loss in stencil. With all
        // candidates supported, a request for 24 and 8 moves from D16_LOCKABLE to D32 to D24S8;
        // D24X8 then fails, its stencil being 8 bits off. A request for 16 and 0 first takes
        // D16_LOCKABLE, then D16, which ties and comes last.
        if (Distance(depth, depthBits) <= depthDistance && Distance(stencil, stencilBits) <= stencilDistance)
        {
            chosen = DepthCandidates()[i];
            depthDistance = Distance(depth, depthBits);
            stencilDistance = Distance(stencil, stencilBits);
        }
    }
    return chosen;
}

bool NiDX9FormatDesc::SupportsMultisample(bool windowed, std::uint32_t sampleType, D3DFORMAT renderTarget,
                                          D3DFORMAT depthFormat) const
{
    const Support* support = FindSupport(renderTarget);
    if (!support)
        return false;
    // No multisampling is accepted with whatever depth format is passed, even one outside the
    // candidates, as long as the render target is recorded.
    if (sampleType == 0)
        return true;
    const std::size_t candidate = CandidateIndex(depthFormat);
    // Also keeps the shift below within the 16 bits of the mask.
    if (candidate >= kDepthCandidates || sampleType > 16)
        return false;
    return (support->Get(windowed, candidate).multisampleMask >> (sampleType - 1)) & 1u;
}

std::uint32_t NiDX9FormatDesc::MultisampleQualityLevels(bool windowed, D3DFORMAT renderTarget,
                                                        D3DFORMAT depthFormat) const
{
    const Support* support = FindSupport(renderTarget);
    const std::size_t candidate = CandidateIndex(depthFormat);
    if (!support || candidate >= kDepthCandidates)
        return 0;
    // 0 here means that the non-maskable type did not work for this pair, as the field then keeps
    // its initial value.
    return support->Get(windowed, candidate).qualityLevels;
}
