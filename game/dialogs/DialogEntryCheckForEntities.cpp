/*
 * Gates the conversation on what a player owns. Execute first makes this entry current and starts
 * its quest, so the quest starts on a refusal too, and then lets PlayerOwns decide between
 * offering the children and explaining the refusal.
 */
#include "game/dialogs/DialogEntryCheckForEntities.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/users/UserManager.h"

bool DialogEntryCheckForEntities::PlayerOwns(const String& hashKey, int32 playerNumber)
{
    if (hashKey == "route")
    {
        GameObjectPtr avatar;
        USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
        if (!avatar)
            return false;
        // A listed route counts only while isrented is set, so a player with routes but no rented
        // one is refused like a player without routes.
        const RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
        return std::any_of(routes.begin(), routes.end(), [](const RouteManager::Route_t& r) { return r.isrented; });
    }
    const HashKey key = HashKeyCache::GetKey(hashKey);
    GameObjectManager* objects = GameObjectManager::GetInstance();
    const auto list = objects->m_HashKeyIndex.find(key);
    // A key missing from the index counts as owning nothing.
    if (list == objects->m_HashKeyIndex.end())
        return false;
    // HasVariable is asked before GetVariable, so objects without an owner number are passed over
    // instead of read. The first match ends the search.
    for (const auto& [id, object] : list->second)
        if (object && object->HasVariable<int32>(PLAYERNUMBER) && object->GetVariable<int32>(PLAYERNUMBER) == playerNumber)
            return true;
    return false;
}

void DialogEntryCheckForEntities::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const int32 player = std::max(dialog->m_iPlayerNumber, 0);
    if (PlayerOwns(m_sHashKey, player))
    {
        dialog->HideAllRows();
        dialog->m_bRowsWaitForText = false;
        dialog->ShowCurrentEntry();
        dialog->m_bAutoExecuted = false;
        return;
    }
    if (m_bMessageBox)
        DialogEntryTargets::ShowBox(ToWide(m_sBoxCaption), ToWide(m_sBoxText), false);
    else
        GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    // Restarts at once, unlike RunEnding, which only marks the restart as pending.
    if (GetRestart())
        dialog->RestartDialog();
    else
        dialog->Close();
}
