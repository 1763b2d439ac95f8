#include "game/frontend/GuiAppObjectBrowser.h"

#include "game/frontend/FrontendHost.h"

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER()
{
    return GuiAppObjectBrowser::Instance();
}

void GuiAppObjectBrowser::OnBrowserObjectChosen()
{
    uint32 id = 0;
    FrontendHost* host = FrontendHost::Get();
    if (!host->GetEditorObject(id))
        return;
    m_bBrowserSelection = true;
    host->SelectObject(id, true);
}
