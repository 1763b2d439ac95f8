#include "game/dialogs/GuiMultipleChoiceDialog.h"

GuiMultipleChoiceDialog* GUIMULTIPLECHOICEDIALOG()
{
    return GuiMultipleChoiceDialog::Instance();
}

void GuiMultipleChoiceDialog::ContinueCurrentEntry()
{
    if (m_bLayoutLoaded)
        ++m_uContinueCount;
}
