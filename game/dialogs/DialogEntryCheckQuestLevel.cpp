/*
 * Gates the conversation on the current player's quest level or on an inventory item. Execute
 * closes the open text, starts the talk animation and the quest, and only then asks Passes, so the
 * quest starts on a refusal too.
 */
#include "game/dialogs/DialogEntryCheckQuestLevel.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

void DialogEntryCheckQuestLevel::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    GUIDIALOGTEXT()->Close();
    dialog->StartTalkAnimation(true);
    StartQuest(m_sQuest);
    if (Passes())
    {
        dialog->HideAllRows();
        dialog->m_bRowsWaitForText = false;
        dialog->ShowCurrentEntry();
        dialog->m_bAutoExecuted = false;
        return;
    }
    GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    if (GetRestart())
        dialog->RestartDialog();
    else
        dialog->Close();
}

bool DialogEntryCheckQuestLevel::Passes() const
{
    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    users->GetAvatarByPlayernumber(avatar, users->GetCurrentUserPlayernumber());
    if (!avatar)
        return false;
    // A level other than 0 decides alone: if 3 is asked, a player at 2 is refused even when
    // carrying the named item. An avatar without QUESTLEVEL counts as level 0.
    if (m_uQuestLevel != 0)
        return FindValueOr<uint32>(*avatar, QUESTLEVEL, 0) >= m_uQuestLevel;
    if (m_sItem.empty())
        return false;
    // An item without a DECAY variable reads as 0 and is refused like a worn-out one.
    const GameObjectPtr item = LookupObject(Inventory::FindInventoryItem(avatar->GetId(), ToWide(m_sItem), u"item"));
    // A worn-out item (no DECAY left) is no longer usable.
    return item && FindValueOr<float>(*item, DECAY, 0.0f) != 0.0f;
}
