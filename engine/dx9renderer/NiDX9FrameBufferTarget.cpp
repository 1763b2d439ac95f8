/*
 * Holds the device's render target 0 and its depth surface as a frame buffer. Create keeps a
 * device reference and fetches the surfaces; OnDeviceReset drops them and fetches them anew, as a
 * reset replaces the back buffer.
 */
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"

NiDX9FrameBufferTarget::~NiDX9FrameBufferTarget() = default;

NiDX9FrameBufferTarget* NiDX9FrameBufferTarget::Create(IDirect3DDevice9* device,
                                                       const D3DPRESENT_PARAMETERS& parameters)
{
    if (!device)
        return nullptr;
    auto* target = new NiDX9FrameBufferTarget();
    target->m_kParameters = parameters;
    // The smart pointer releases one reference when it lets go, so the target needs its own
    // besides the caller's.
    device->AddRef();
    target->m_pkDevice.reset(device);
    if (!target->AcquireSurfaces())
    {
        delete target;
        return nullptr;
    }
    return target;
}

bool NiDX9FrameBufferTarget::AcquireSurfaces()
{
    IDirect3DSurface9* color = nullptr;
    if (FAILED(m_pkDevice->GetRenderTarget(0, &color)))
        return false;
    m_pkColor.reset(color);
    if (!DescribeColorSurface())
    {
        ReleaseSurfaces();
        return false;
    }
    IDirect3DSurface9* depth = nullptr;
    // A device may have no depth surface, so failure here is accepted and m_pkDepth stays empty.
    if (SUCCEEDED(m_pkDevice->GetDepthStencilSurface(&depth)))
        m_pkDepth.reset(depth);
    return true;
}

bool NiDX9FrameBufferTarget::Present()
{
    return m_pkDevice && SUCCEEDED(m_pkDevice->Present(nullptr, nullptr, nullptr, nullptr));
}

bool NiDX9FrameBufferTarget::OnDeviceReset(IDirect3DDevice9* device)
{
    if (m_pkColor || m_pkDepth)
        ReleaseSurfaces();
    ForgetPrimaryBindings();
    if (!device)
        return false;
    if (device != m_pkDevice.get())
    {
        device->AddRef();
        m_pkDevice.reset(device);
    }
    return AcquireSurfaces();
}
