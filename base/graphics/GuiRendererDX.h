#pragma once
// The GUI's Direct3D renderer: kept on the device with the viewport it draws into and
// the default font of the GUI.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/d3d9/D3D9.h"

class GuiRendererDX : public Singleton<GuiRendererDX>
{
public:
    // False without a device or when its viewport cannot be read.
    bool Initialize(IDirect3DDevice9* device, const WString& fontName, uint16 fontSize);

    IDirect3DDevice9* m_pDevice = nullptr;
    D3DVIEWPORT9 m_kViewport;
    WString m_sFontName;
    uint16 m_uFontSize = 0;
};

GuiRendererDX* GUIRENDERERDX();
