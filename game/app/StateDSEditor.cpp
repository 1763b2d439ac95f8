/*
 * Entering clears the game windows, then turns DS mode on and opens the dialogs; leaving turns
 * only the mode off.
 */
#include "game/app/StateDSEditor.h"

#include "game/editor/DSManager.h"
#include "game/editor/DialogSystem.h"
#include "game/app/StateServices.h"

void StateDSEditor::OnStateEnter(const String& /*previous*/)
{
    CloseAllGameWindows();
    DialogSystem* dialogs = DIALOGSYSTEM();
    DSManager::SetDSMode(true);
    // Toggling an open dialog would close it, so only closed ones are toggled.
    for (const int32 index : kDialogs)
        if (!dialogs->IsDialogOpen(index))
            dialogs->ToggleDialog(index);
}

void StateDSEditor::OnStateLeave(const String& /*next*/)
{
    DSManager::SetDSMode(false);
}
