/*
 * Starts the quest, says the text and then restarts, waits or offers the children.
 */
#include "game/dialogs/DialogEntryQuest.h"

#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryQuest::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    StartQuest(m_sQuest);
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowText(GetText(), dialog->m_sTextFolder);
    dialog->HideAllRows();
    // Tested before the children: an entry marked for restart shows no rows, even if it has some.
    if (GetRestart())
    {
        dialog->m_bRestartPending = true;
        return;
    }
    if (GetChildren().empty())
        return; // the conversation waits for the player to close the text window
    dialog->m_uCurrentEntry = GetId();
    dialog->m_bRowsWaitForText = false;
    dialog->ShowCurrentEntry();
}
