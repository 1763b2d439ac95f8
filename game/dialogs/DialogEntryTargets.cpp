/*
 * Resolves the objects a dialog entry refers to, and offers the shared steps for message boxes and
 * for hiding rows behind a text. The search picks one of three lookups and brings their results
 * into the same order, so callers can apply their own limit to it.
 */
#include "game/dialogs/DialogEntryTargets.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

namespace
{
STDvector<uint32> FindOfKind(const WString& folder, const String& kind)
{
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Looked up with find, so an unknown folder gives an empty result and no new index entry.
    const auto found = objects->m_FolderIndex.find(folder);
    if (found == objects->m_FolderIndex.end())
        return ids;
    for (const auto& [id, object] : found->second)
        if (object->HasVariable<String>(KIND) && object->GetVariable<String>(KIND) == kind)
            ids.push_back(id);
    return ids;
}
} // namespace

STDvector<uint32> DialogEntryTargets::Find(const DialogEntryObject& object)
{
    STDvector<uint32> ids;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    // Kind is tested before marker, so an entry with both is searched by kind and its marker is
    // ignored.
    if (object.m_sMarker.empty() && object.m_sKind.empty())
        objects->FindObjectIds(ids, object.m_sFolder, object.m_sName);
    else if (!object.m_sKind.empty())
        ids = FindOfKind(object.m_sFolder, object.m_sKind);
    else
        objects->FindObjectsByMarker(object.m_sFolder, object.m_sMarker, ids);
    // Sorting makes a limited selection repeatable: ids 9, 3, 5 with a limit of 2 give 3 and 5.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void DialogEntryTargets::ShowBox(const WString& caption, const WString& text, bool translate)
{
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBoxModeless(caption, text, 11, 0, 11, nullptr, translate ? WString() : gui::kNoTranslation);
}

void DialogEntryTargets::HideRowsUntilText(bool& shown)
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->HideAllRows();
    // Read before shown is set below; the other order would never make the rows wait.
    dialog->m_bRowsWaitForText = !shown;
    GUIDIALOGTEXT()->Close();
    shown = true;
}
