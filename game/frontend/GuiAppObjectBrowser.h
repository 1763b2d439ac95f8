#pragma once
// The glue between the developer object browser and the game's selection: an object the
// developer picks in the browser becomes the game's selection, the open windows kept. The
// browser windows and the selection sit above this room; what the glue asks of them comes
// through a host the game installs. So far the browser-to-game direction.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class ObjectBrowserHost
{
public:
    virtual ~ObjectBrowserHost() = default;
    // The object the editor window shows; false when it shows none.
    virtual bool GetEditorObject(uint32& id) = 0;
    // The game's selection of the object (the object actions' select).
    virtual void SelectObject(uint32 id, bool keepWindows) = 0;
};

class GuiAppObjectBrowser : public Singleton<GuiAppObjectBrowser>
{
public:
    // Without a host the editor counts as showing nothing.
    static void SetHost(ObjectBrowserHost* host);

    // The browser's pick: when the editor shows an object, the game selects it.
    void OnBrowserObjectChosen();

    // Set when the browser made the game's selection, so that the game side does not clear
    // the browser again for it.
    bool m_bBrowserSelection = false;
};

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER();
