#pragma once
// A surface the renderer draws into, with its depth/stencil surface, and the process-wide
// record of what is bound on the device at each of the four target indices. Bindings are
// corrected lazily: a device call is made only when another surface is asked for.
#include <cstdint>

#include "platform/d3d9/D3D9.h"

class NiDX9RenderTarget
{
public:
    NiDX9RenderTarget() = default;
    NiDX9RenderTarget(const NiDX9RenderTarget&) = delete;
    NiDX9RenderTarget& operator=(const NiDX9RenderTarget&) = delete;
    virtual ~NiDX9RenderTarget();

    virtual bool Present();
    // Lets go of the colour and depth surfaces (and forgets their bindings).
    virtual void ReleaseSurfaces();

    std::uint32_t GetWidth() const { return m_uiWidth; }
    std::uint32_t GetHeight() const { return m_uiHeight; }
    D3DFORMAT GetFormat() const { return m_eFormat; }
    IDirect3DSurface9* GetColorSurface() const { return m_pkColor.get(); }
    IDirect3DSurface9* GetDepthSurface() const { return m_pkDepth.get(); }

    // Binds the target's colour surface at index (and at index 0 its depth surface).
    static bool Activate(NiDX9RenderTarget* target, IDirect3DDevice9& device, std::uint32_t index);
    // Unbinds index 1 to 3.
    static void ClearRenderTargetAt(IDirect3DDevice9& device, std::uint32_t index);
    // Taken from the first renderer that makes a frame-buffer target.
    static void SetTargetLimits(std::uint32_t maxTargets, bool independentBitDepths);
    static std::uint32_t GetMaxTargets();
    // Forgets the limits and every binding (the renderer that set them is gone).
    static void ForgetTargetLimits();
    // Forgets the bindings of index 0 and of the depth surface (the device was reset).
    static void ForgetPrimaryBindings();

protected:
    // Width, height and format from the colour surface; false when it cannot be described.
    bool DescribeColorSurface();

    std::uint32_t m_uiWidth = 0;
    std::uint32_t m_uiHeight = 0;
    D3DFORMAT m_eFormat = D3DFMT_UNKNOWN;
    d3d9::UniquePtr<IDirect3DSurface9> m_pkColor;
    d3d9::UniquePtr<IDirect3DSurface9> m_pkDepth;

private:
    bool IsCompatibleWith(IDirect3DSurface9* bound) const;
};
