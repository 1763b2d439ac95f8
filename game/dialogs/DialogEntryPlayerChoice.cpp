/*
 * Stores its player number in the dialog before testing for children, so the choice is kept even
 * when the dialog then closes.
 */
#include "game/dialogs/DialogEntryPlayerChoice.h"

#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryPlayerChoice::Execute()
{
    RunOpening();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_iPlayerNumber = m_iPlayerNumber;
    if (GetChildren().empty())
    {
        dialog->Close();
        return;
    }
    dialog->HideAllRows();
    dialog->m_bRowsWaitForText = false;
    dialog->ShowCurrentEntry();
    dialog->m_bAutoExecuted = false;
}
