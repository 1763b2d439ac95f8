#include "game/dialogs/DialogEntryBuyCabin.h"

#include "game/dialogs/DialogCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryBuyCabin::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    DialogsHost* host = DialogsHost::Get();
    if (m_bBuy)
    {
        if (!ChosenCabin())
        {
            dialog->RestartDialog();
            return;
        }
        host->BuyCabinChanges();
    }
    else
        // Taking back needs no airplane: the list knows the cabin it changed.
        host->RevertCabinPartList();
    // The quest comes after the booking: closing the conversation in the cabin editor takes
    // back whatever is still pending, which would be the refit just bought.
    StartQuest(m_sQuest);
    dialog->HideAllRows();
    dialog->m_bRowsWaitForText = false;
}
