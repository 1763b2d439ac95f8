#include "game/frontend/GuiAppObjectBrowser.h"

namespace
{
ObjectBrowserHost* s_pObjectBrowserHost = nullptr;
} // namespace

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER()
{
    return GuiAppObjectBrowser::Instance();
}

void GuiAppObjectBrowser::SetHost(ObjectBrowserHost* host)
{
    s_pObjectBrowserHost = host;
}

void GuiAppObjectBrowser::OnBrowserObjectChosen()
{
    uint32 id = 0;
    if (!s_pObjectBrowserHost || !s_pObjectBrowserHost->GetEditorObject(id))
        return;
    m_bBrowserSelection = true;
    s_pObjectBrowserHost->SelectObject(id, true);
}
