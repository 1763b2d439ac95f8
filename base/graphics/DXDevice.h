#pragma once
// The Direct3D device and its viewport as the GUI's drawing helpers reach them.
#include "base/utils/Singleton.h"
#include "platform/d3d9/D3D9.h"

class DXDevice : public Singleton<DXDevice>
{
public:
    // Takes the device (not owned) and reads its viewport; null forgets it.
    void SetDevice(IDirect3DDevice9* device);

    IDirect3DDevice9* m_pDevice = nullptr;
    D3DVIEWPORT9 m_kViewport;
};

DXDevice* DXDEVICE();
