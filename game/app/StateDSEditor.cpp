#include "game/app/StateDSEditor.h"

#include "game/editor/DSManager.h"
#include "game/app/StateServices.h"

void StateDSEditor::OnStateEnter(const String& /*previous*/)
{
    CloseAllGameWindows();
    DSManager* dialogs = DIALOGSYSTEM();
    dialogs->SetHandheldView(true);
    for (const int32 index : kDialogs)
        if (!dialogs->IsDialogOpen(index))
            dialogs->OpenDialog(index);
}

void StateDSEditor::OnStateLeave(const String& /*next*/)
{
    DIALOGSYSTEM()->SetHandheldView(false);
}
