/*
 * Books the m_iLoanAmount that DialogEntryLoanCost left in the dialog for the current player, a
 * repayment as negative credit; an answer other than 0 or another action books nothing.
 */
#include "game/dialogs/DialogEntryLoanEnd.h"

#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/users/UserManager.h"

void DialogEntryLoanEnd::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    if (dialog->m_iAnswer != 0)
        return;
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    if (m_sAction == "repay")
        BALANCE()->TakeCredit(-dialog->m_iLoanAmount, player);
    else if (m_sAction == "draw")
        BALANCE()->TakeCredit(dialog->m_iLoanAmount, player);
}
