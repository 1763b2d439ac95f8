#include "game/dialogs/DialogEntryBuyCabin.h"

#include "game/dialogs/DialogCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryBuyCabin::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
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
    dialog->HideAllRows();
    dialog->m_bRowsWaitForText = false;
}
