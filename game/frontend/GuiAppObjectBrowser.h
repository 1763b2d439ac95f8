#pragma once
// The glue between the developer object browser and the game's selection, both ways: an
// object the developer picks in the browser becomes the game's selection, the open windows
// kept; the game's selection, deselection and terrain picks show in the browser; the Delete
// key deletes the browser's chosen object or folder. The browser windows lie below this room
// and are called directly; the game's selection sits above it, behind the front end's host.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GuiAppObjectBrowser : public Singleton<GuiAppObjectBrowser>
{
public:
    // The browser's pick: when the editor shows an object, the game selects it.
    void OnBrowserObjectChosen();
    // The game selected the object: the browser's windows show it.
    void ShowSelectedObject(uint32 id);
    // The entry of the terrain's object list shows in the editor.
    void ShowTerrainObject(int32 index);
    // The game deselected: the browser shows its folder's objects and no object.
    void ClearBrowserSelection();
    // The Delete key while the folder window is open: the chosen object, or every object of
    // the chosen folder, is destroyed; true when the key press is used.
    bool DeleteFromBrowser();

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

private:
    // After a deletion: the flag is spent when set, else the browser is cleared.
    void ForgetSelection();
};

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER();
