/*
 * Carries out the booking or cancellation the player confirmed, then restarts the dialog whatever
 * the answer was.
 */
#include "game/dialogs/DialogEntryCountermeasureEnd.h"

#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/events/RandomEventController.h"

void DialogEntryCountermeasureEnd::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    const int32 player = dialog->m_iPlayerNumber;
    // A reference into the dialog, so it is used up before the restart below.
    const String& name = dialog->m_sChosenValue;
    if (dialog->m_iAnswer == 0)
    {
        if (m_bStop)
            RandomEventController::CancelCountermeasure(player, name);
        else if (!RandomEventController::IsCountermeasureBooked(player, name))
            RandomEventController::BookCountermeasure(player, name);
    }
    dialog->RestartDialog();
}
