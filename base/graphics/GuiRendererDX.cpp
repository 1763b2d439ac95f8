/*
 * Reads the device's viewport before storing anything else, so a failed Initialize leaves device,
 * font name and size unchanged.
 */
#include "base/graphics/GuiRendererDX.h"

bool GuiRendererDX::Initialize(IDirect3DDevice9* device, const WString& fontName, uint16 fontSize)
{
    if (!device || FAILED(device->GetViewport(&m_kViewport)))
        return false;
    m_pDevice = device;
    m_sFontName = fontName;
    m_uFontSize = fontSize;
    return true;
}

GuiRendererDX* GUIRENDERERDX()
{
    return GuiRendererDX::Instance();
}
