#pragma once
// The glue between the developer object browser and the game's selection: an object the
// developer picks in the browser becomes the game's selection, the open windows kept. The
// browser windows and the selection sit above this room; what the glue asks of them comes
// through the front end's host (FrontendHost). So far the browser-to-game direction.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiAppObjectBrowser : public Singleton<GuiAppObjectBrowser>
{
public:
    // The browser's pick: when the editor shows an object, the game selects it.
    void OnBrowserObjectChosen();

    // Whether the browser made the game's selection, so that the game side does not clear
    // the browser again for it; the flag is cleared.
    bool TakeBrowserSelection()
    {
        const bool taken = m_bBrowserSelection;
        m_bBrowserSelection = false;
        return taken;
    }

    // Set when the browser made the game's selection.
    bool m_bBrowserSelection = false;
};

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER();
