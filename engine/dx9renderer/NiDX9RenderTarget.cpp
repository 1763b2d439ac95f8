/*
 * Activate compares the surfaces asked for with a process-wide record and calls the device only
 * where they differ, writing the record once the call has succeeded. The limits in that record
 * have to be set first, because a maximum of zero makes every activation fail. The record holds
 * plain pointers without references, so ReleaseSurfaces wipes a target's own entries before its
 * surfaces go.
 */
#include "engine/dx9renderer/NiDX9RenderTarget.h"

#include "engine/dx9renderer/NiDX9Renderer.h"

namespace
{
struct BoundTargets
{
    IDirect3DSurface9* color[4] = {};
    IDirect3DSurface9* depth = nullptr;
    std::uint32_t maxTargets = 0;
    bool independentBitDepths = false;
};

BoundTargets& Bound()
{
    static BoundTargets bound;
    return bound;
}
} // namespace

NiDX9RenderTarget::~NiDX9RenderTarget()
{
    // Inside a destructor the virtual call resolves to this class's version; an override in a
    // derived class does not run here.
    ReleaseSurfaces();
}

bool NiDX9RenderTarget::Present()
{
    return true;
}

void NiDX9RenderTarget::ReleaseSurfaces()
{
    // A surface that goes must not be taken for a binding of a later one at its address.
    BoundTargets& bound = Bound();
    for (IDirect3DSurface9*& color : bound.color)
        if (color && color == m_pkColor.get())
            color = nullptr;
    if (bound.depth && bound.depth == m_pkDepth.get())
        bound.depth = nullptr;
    m_pkDepth.reset();
    m_pkColor.reset();
}

bool NiDX9RenderTarget::DescribeColorSurface()
{
    D3DSURFACE_DESC desc;
    if (!m_pkColor || FAILED(m_pkColor->GetDesc(&desc)))
        return false;
    m_uiWidth = desc.Width;
    m_uiHeight = desc.Height;
    m_eFormat = desc.Format;
    return true;
}

void NiDX9RenderTarget::SetTargetLimits(std::uint32_t maxTargets, bool independentBitDepths)
{
    BoundTargets& bound = Bound();
    // Zero means no limits are set, so the first caller wins until ForgetTargetLimits: with 4
    // recorded, a later 1 is ignored.
    if (bound.maxTargets != 0)
        return;
    bound.maxTargets = maxTargets;
    bound.independentBitDepths = independentBitDepths;
}

std::uint32_t NiDX9RenderTarget::GetMaxTargets()
{
    return Bound().maxTargets;
}

void NiDX9RenderTarget::ForgetTargetLimits()
{
    Bound() = BoundTargets();
}

void NiDX9RenderTarget::ForgetPrimaryBindings()
{
    Bound().color[0] = nullptr;
    Bound().depth = nullptr;
}

bool NiDX9RenderTarget::IsCompatibleWith(IDirect3DSurface9* surface) const
{
    if (!surface)
        return true;
    D3DSURFACE_DESC desc;
    if (FAILED(surface->GetDesc(&desc)) || desc.MultiSampleType != D3DMULTISAMPLE_NONE)
        return false;
    if (desc.Width != m_uiWidth || desc.Height != m_uiHeight)
        return false;
    // Without independent bit depths a 16-bit R5G6B5 surface cannot be bound beside a 32-bit
    // X8R8G8B8 one.
    return Bound().independentBitDepths ||
           NiDX9Renderer::BitsPerFormat(desc.Format) == NiDX9Renderer::BitsPerFormat(m_eFormat);
}

bool NiDX9RenderTarget::Activate(NiDX9RenderTarget* target, IDirect3DDevice9& device, std::uint32_t index)
{
    BoundTargets& bound = Bound();
    // An index equal to the maximum would read past the four bindings.
    if (!target || !target->m_pkColor || index >= 4 || index >= bound.maxTargets)
        return false;
    IDirect3DSurface9* color = target->m_pkColor.get();
    if (bound.color[index] != color)
    {
        // Index 0 is the reference: a new surface there must match whatever indices 1 to 3 still
        // hold, so a leftover of another size blocks it until ClearRenderTargetAt removes it.
        if (index == 0)
        {
            for (std::uint32_t other = 1; other < 4; ++other)
                if (!target->IsCompatibleWith(bound.color[other]))
                    return false;
        }
        else if (!target->IsCompatibleWith(bound.color[0]))
            return false;
        if (FAILED(device.SetRenderTarget(index, color)))
            return false;
        bound.color[index] = color;
    }
    if (index == 0 && bound.depth != target->m_pkDepth.get())
    {
        if (FAILED(device.SetDepthStencilSurface(target->m_pkDepth.get())))
            return false;
        bound.depth = target->m_pkDepth.get();
    }
    return true;
}

void NiDX9RenderTarget::ClearRenderTargetAt(IDirect3DDevice9& device, std::uint32_t index)
{
    BoundTargets& bound = Bound();
    // Direct3D 9 does not accept a null surface at index 0, so that index can only be replaced.
    if (index == 0 || index >= 4 || !bound.color[index])
        return;
    device.SetRenderTarget(index, nullptr);
    bound.color[index] = nullptr;
}
