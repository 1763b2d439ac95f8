/*
 * Keeps the Direct3D device and the viewport it had when handed over, so that RestoreViewport can
 * undo a later SetViewport. SetDevice therefore has to run while the viewport to come back to is
 * still set.
 */
#include "base/GuiDX/GuiDevice.h"

void GuiDevice::SetDevice(IDirect3DDevice9* device)
{
    m_pDevice = device;
    // Cleared before the query, so a null device leaves no viewport of the device before it.
    m_kViewport = D3DVIEWPORT9();
    if (device)
        device->GetViewport(&m_kViewport);
}

void GuiDevice::SetViewport(int32 x, int32 y, int32 width, int32 height)
{
    if (!m_pDevice)
        return;
    D3DVIEWPORT9 viewport;
    viewport.X = static_cast<uint32>(x);
    viewport.Y = static_cast<uint32>(y);
    viewport.Width = static_cast<uint32>(width);
    viewport.Height = static_cast<uint32>(height);
    viewport.MinZ = 0.0f;
    viewport.MaxZ = 1.0f;
    m_pDevice->SetViewport(&viewport);
}

void GuiDevice::RestoreViewport()
{
    if (m_pDevice)
        m_pDevice->SetViewport(&m_kViewport);
}

void GuiDevice::DisableDepth()
{
    SetDepth(0);
}

void GuiDevice::EnableDepth()
{
    SetDepth(1);
}

void GuiDevice::SetDepth(uint32 on)
{
    if (!m_pDevice)
        return;
    m_pDevice->SetRenderState(D3DRS_ZENABLE, on);
    m_pDevice->SetRenderState(D3DRS_ZWRITEENABLE, on);
}

IDirect3DDevice9* GuiDevice::Current()
{
    return Exists() ? Instance()->m_pDevice : nullptr;
}

GuiDevice* GUIDEVICE()
{
    return GuiDevice::Instance();
}
