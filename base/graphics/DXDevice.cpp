/*
 * Keeps the device pointer and a viewport snapshot taken in SetDevice, zeroed for null.
 */
#include "base/graphics/DXDevice.h"

void DXDevice::SetDevice(IDirect3DDevice9* device)
{
    m_pDevice = device;
    m_kViewport = D3DVIEWPORT9();
    if (device)
        device->GetViewport(&m_kViewport);
}

DXDevice* DXDEVICE()
{
    return DXDevice::Instance();
}
