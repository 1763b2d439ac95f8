#pragma once
// The Direct3D device as GUI textures reach it, with the viewport saved when the GUI
// renderer starts. Every operation does nothing without a device.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/d3d9/D3D9.h"

class GuiDevice : public Singleton<GuiDevice>
{
public:
    // Takes the device (not owned) and saves its viewport; null forgets it.
    void SetDevice(IDirect3DDevice9* device);
    IDirect3DDevice9* GetDevice() const { return m_pDevice; }
    const D3DVIEWPORT9& GetSavedViewport() const { return m_kViewport; }

    // Depth range 0 to 1.
    virtual void SetViewport(int32 x, int32 y, int32 width, int32 height);
    virtual void RestoreViewport();
    virtual void DisableDepth();
    virtual void EnableDepth();

    // The device of the holder when it exists; never creates the holder.
    static IDirect3DDevice9* Current();

private:
    void SetDepth(uint32 on);

    IDirect3DDevice9* m_pDevice = nullptr;
    D3DVIEWPORT9 m_kViewport;
};

GuiDevice* GUIDEVICE();
