#pragma once
// The back buffer of a device window and its automatic depth/stencil surface. It presents
// the frame, gives its surfaces up before a device reset and takes them again after it.
#include "engine/dx9renderer/NiDX9RenderTarget.h"

class NiDX9FrameBufferTarget : public NiDX9RenderTarget
{
public:
    // Null when the device's back buffer cannot be had.
    static NiDX9FrameBufferTarget* Create(IDirect3DDevice9* device, const D3DPRESENT_PARAMETERS& parameters);
    ~NiDX9FrameBufferTarget() override;

    bool Present() override;
    void OnDeviceLost() { ReleaseSurfaces(); }
    bool OnDeviceReset(IDirect3DDevice9* device);

    D3DPRESENT_PARAMETERS& GetPresentParameters() { return m_kParameters; }
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_kParameters; }

private:
    NiDX9FrameBufferTarget() = default;
    bool AcquireSurfaces();

    D3DPRESENT_PARAMETERS m_kParameters;
    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
};
