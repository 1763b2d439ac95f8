/*
 * Passes selections between the browser windows and the game, and deletes what is chosen in the
 * browser. A pick in the browser goes through the front end's host, a selection in the game goes
 * straight to the three windows. m_bBrowserSelection marks a selection that began in the browser;
 * whoever uses the mark clears it, so that one selection spares the browser one clearing.
 */
#include "game/frontend/GuiAppObjectBrowser.h"

#include <algorithm>
#include <cstdlib>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Button.h"
#include "base/gui/EditObject.h"
#include "base/utils/StringConversion.h"
#include "game/frontend/FrontendHost.h"
#include "game/objects/AppGameObject.h"

GuiAppObjectBrowser* GUIAPPOBJECTBROWSER()
{
    return GuiAppObjectBrowser::Instance();
}

namespace
{
// The ids of the objects of that data folder, ascending.
STDvector<uint32> ObjectsOfFolder(const WString& folder)
{
    STDvector<uint32> ids;
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetFolder() == folder)
            ids.push_back(id);
    // Sorted so that front() is the lowest id, whatever order the manager keeps its objects in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A row's text as an object id; 0 for anything else.
uint32 IdOfText(const WString& text)
{
    const String narrow = ToNarrow(text);
    char* end = nullptr;
    const unsigned long value = std::strtoul(narrow.c_str(), &end, 10);
    // The whole text must be a number: "42" gives 42, while "42b" stops at the b and gives 0, as
    // an empty text does. The caller takes 0 as no object.
    return end && *end == '\0' && !narrow.empty() && value <= 0xFFFFFFFFul ? static_cast<uint32>(value) : 0;
}
// The three windows are made at start-up; before (and in tests without them) nothing shows.
bool BrowserStarted()
{
    // All three are tested together because the callers go on to use each accessor without a
    // further check.
    return gui::BrowserFolder::Exists() && gui::BrowserObject::Exists() && gui::EditObject::Exists();
}
} // namespace

void GuiAppObjectBrowser::OnBrowserObjectChosen()
{
    if (!gui::EditObject::Exists() || !GUIEDITOBJECT()->IsObjectShown())
        return;
    // Set before the call, so that the mark already stands if the game side asks for it during the
    // selection.
    m_bBrowserSelection = true;
    FrontendHost::Get()->SelectObject(GUIEDITOBJECT()->GetShownId(), true);
}

void GuiAppObjectBrowser::ShowSelectedObject(uint32 id)
{
    if (!BrowserStarted())
        return;
    GUIBROWSERFOLDER()->SelectFolderOfObject(id);
    GUIBROWSEROBJECT()->SelectObject(id);
    GUIEDITOBJECT()->ShowObject(id);
}

void GuiAppObjectBrowser::ShowTerrainObject(int32 index)
{
    FrontendHost::Get()->ShowTerrainObjectInBrowser(index);
}

void GuiAppObjectBrowser::ClearBrowserSelection()
{
    if (!BrowserStarted())
        return;
    gui::BrowserFolder* folders = GUIBROWSERFOLDER();
    // The folder list is refreshed first, since the folder it then reports decides whether the
    // object list is emptied or filled again.
    folders->RefreshKeepingScroll();
    if (folders->GetFolder().empty())
        GUIBROWSEROBJECT()->Clear();
    else
        GUIBROWSEROBJECT()->SetFolder(folders->GetFolder());
    GUIEDITOBJECT()->ForgetObject();
}

void GuiAppObjectBrowser::ForgetSelection()
{
    if (m_bBrowserSelection)
        m_bBrowserSelection = false;
    else
        ClearBrowserSelection();
}

bool GuiAppObjectBrowser::DeleteFromBrowser()
{
    FrontendHost* host = FrontendHost::Get();
    // False leaves the key press to others, as it does when there is nothing to delete.
    if (!gui::BrowserFolder::Exists() || !GUIBROWSERFOLDER()->IsShown())
        return false;
    const gui::Button* chosen = gui::BrowserObject::Exists() ? GUIBROWSEROBJECT()->GetSelectedRow() : nullptr;
    if (chosen)
    {
        GameObjectPtr object;
        // A row is named after its object's id in decimal, so the name leads back to the object.
        const uint32 id = IdOfText(chosen->GetName());
        if (!id || !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        {
            ForgetSelection();
            return false;
        }
        // The folder is copied and the pointer let go before the destruction: the name is needed
        // afterwards, and this method should not keep the object alive.
        const WString folder = object->GetFolder();
        object = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        const STDvector<uint32> rest = ObjectsOfFolder(folder);
        // The selection moves to the lowest id left in the folder: with 7, 9 and 12 there,
        // deleting 9 selects 7.
        if (!rest.empty())
            host->SelectObject(rest.front(), false);
        return true;
    }
    const WString folder = GUIBROWSERFOLDER()->GetFolder();
    // Without a chosen row the whole folder goes. An empty folder name means no folder is chosen,
    // and must not match objects whose own folder is empty.
    const STDvector<uint32> ids = folder.empty() ? STDvector<uint32>() : ObjectsOfFolder(folder);
    if (ids.empty())
        return false;
    // The ids first: each destruction may take dependants with it.
    for (uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
    ForgetSelection();
    return true;
}
