#include "platform/d3d9/RecordingDevice.h"

RecordingDevice::RecordingDevice() = default;

RecordingDevice::RecordingDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                                 std::uint32_t behaviorFlags)
    : m_caps(caps), m_parameters(parameters), m_behaviorFlags(behaviorFlags)
{
    // A new device's viewport covers the whole back buffer.
    m_viewport.Width = parameters.BackBufferWidth;
    m_viewport.Height = parameters.BackBufferHeight;
}

HRESULT RecordingDevice::Reset()
{
    Record("Reset");
    if (m_cooperativeLevel == D3DERR_DEVICELOST || m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        return m_cooperativeLevel;
    ++m_resetCount;
    m_cooperativeLevel = D3D_OK;
    return D3D_OK;
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* caps)
{
    Record("GetDeviceCaps");
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport)
{
    if (!viewport)
    {
        Record("SetViewport null");
        return D3DERR_INVALIDCALL;
    }
    Record("SetViewport " + std::to_string(viewport->X) + " " + std::to_string(viewport->Y) + " " +
           std::to_string(viewport->Width) + " " + std::to_string(viewport->Height));
    m_viewport = *viewport;
    return D3D_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport)
{
    Record("GetViewport");
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}
