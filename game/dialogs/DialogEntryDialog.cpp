#include "game/dialogs/DialogEntryDialog.h"

#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryDialog::Execute()
{
    // Entry 0 runs the common step itself.
    GUIMULTIPLECHOICEDIALOG()->RestartDialog();
}
