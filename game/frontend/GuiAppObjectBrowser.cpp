#include "game/frontend/GuiAppObjectBrowser.h"

#include <algorithm>
#include <cstdlib>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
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
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A row's text as an object id; 0 for anything else.
uint32 IdOfText(const WString& text)
{
    const String narrow = ToNarrow(text);
    char* end = nullptr;
    const unsigned long value = std::strtoul(narrow.c_str(), &end, 10);
    return end && *end == '\0' && !narrow.empty() && value <= 0xFFFFFFFFul ? static_cast<uint32>(value) : 0;
}
} // namespace

void GuiAppObjectBrowser::OnBrowserObjectChosen()
{
    uint32 id = 0;
    FrontendHost* host = FrontendHost::Get();
    if (!host->GetEditorObject(id))
        return;
    m_bBrowserSelection = true;
    host->SelectObject(id, true);
}

void GuiAppObjectBrowser::ShowSelectedObject(uint32 id)
{
    FrontendHost::Get()->ShowObjectInBrowser(id);
}

void GuiAppObjectBrowser::ShowTerrainObject(int32 index)
{
    FrontendHost::Get()->ShowTerrainObjectInBrowser(index);
}

void GuiAppObjectBrowser::ClearBrowserSelection()
{
    FrontendHost::Get()->RefreshBrowser();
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
    if (!host->IsBrowserFolderOpen())
        return false;
    WString text;
    if (host->GetBrowserChosenEntry(text))
    {
        GameObjectPtr object;
        const uint32 id = IdOfText(text);
        if (!id || !GameObjectManager::GetInstance()->GetObject(id, &object) || !object)
        {
            ForgetSelection();
            return false;
        }
        const WString folder = object->GetFolder();
        object = GameObjectPtr();
        AppGameObject::DestroyObject(id, false, 0);
        const STDvector<uint32> rest = ObjectsOfFolder(folder);
        if (!rest.empty())
            host->SelectObject(rest.front(), false);
        return true;
    }
    WString folder;
    if (!host->GetBrowserChosenFolder(folder))
        return false;
    const STDvector<uint32> ids = folder.empty() ? STDvector<uint32>() : ObjectsOfFolder(folder);
    if (ids.empty())
        return false;
    // The ids first: each destruction may take dependants with it.
    for (uint32 id : ids)
        AppGameObject::DestroyObject(id, false, 0);
    ForgetSelection();
    return true;
}
