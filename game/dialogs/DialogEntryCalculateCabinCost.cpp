/*
 * Quotes the pending cabin changes in the text window and leaves the rows hidden, so the talk
 * continues from the window's buttons. Without a cabin the dialog restarts before a price is named
 * or the quest starts.
 */
#include "game/dialogs/DialogEntryCalculateCabinCost.h"

#include "game/dialogs/DialogCabin.h"
#include "game/dialogs/DialogsHost.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"

void DialogEntryCalculateCabinCost::Execute()
{
    RunBaseStep();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    dialog->m_uCurrentEntry = GetId();
    const GameObjectPtr cabin = ChosenCabin();
    if (!cabin)
    {
        dialog->RestartDialog();
        return;
    }
    DialogsHost* host = DialogsHost::Get();
    // 64 bits: dear parts over many seats pass 2^31 and would be named a refund.
    const int64 cost = host->GetCabinChangeCost(cabin);
    // Has to follow RunBaseStep, which sets the visibility of continue and could bring it back
    // beside buy.
    ShowInPlaceOfContinue(u"buy");
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowTextWithValues(GetText(), BALANCE()->FormatMoney(cost), WString(), WString(),
                                            dialog->m_sTextFolder);
    host->SetCabinRevertOnHide(false);
    StartQuest(m_sQuest);
    dialog->m_bRowsWaitForText = false;
    dialog->HideAllRows();
}
