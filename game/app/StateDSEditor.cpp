#include "game/app/StateDSEditor.h"

#include "game/editor/DSManager.h"
#include "game/editor/DialogSystem.h"
#include "game/frontend/GuiGlobals.h"

void StateDSEditor::OnStateEnter(const String& /*previous*/)
{
    HideAllWindows();
    DSManager::SetHandheldView(true);
    DialogSystem* dialogs = DIALOGSYSTEM();
    for (const int32 index : kDialogs)
        if (!dialogs->IsDialogOpen(index))
            dialogs->OpenDialog(index);
}

void StateDSEditor::OnStateLeave(const String& /*next*/)
{
    DSManager::SetHandheldView(false);
}
