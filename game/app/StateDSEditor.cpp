#include "game/app/StateDSEditor.h"

#include "game/editor/DialogSystem.h"
#include "game/app/StateServices.h"

void StateDSEditor::OnStateEnter(const String& /*previous*/)
{
    CloseAllGameWindows();
    DialogSystem* dialogs = DIALOGSYSTEM();
    dialogs->SetHandheldView(true);
    for (const int32 index : kDialogs)
        if (!dialogs->IsDialogOpen(index))
            dialogs->ToggleDialog(index);
}

void StateDSEditor::OnStateLeave(const String& /*next*/)
{
    DIALOGSYSTEM()->SetHandheldView(false);
}
