/*
 * Turns the share chosen in the dialog into an amount of money and quotes it without booking
 * anything. It works on m_iLoanBalance and m_iCreditAvailable, which DialogEntryLoanStatus fills,
 * so that entry has to run first. The m_iLoanAmount left here is what DialogEntryLoanEnd books on
 * a yes.
 */
#include "game/dialogs/DialogEntryLoanCost.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/DialogMoney.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

void DialogEntryLoanCost::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    Balance* balance = BALANCE();
    const bool repay = m_sAction == "repay";
    if (!GetRestart() && (repay || m_sAction == "draw"))
    {
        // An avatar with DISCOUNTCREDIT pays less: where Share gives 0.25, a rate of 0.08 becomes
        // 0.06.
        double rate = balance->m_Settings.loaninterestrate;
        GameObjectPtr avatar;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (const float* discount = avatar ? FindVariable<float>(*avatar, DISCOUNTCREDIT) : nullptr)
            rate *= 1.0 - DialogMoney::Share(*discount);
        // Within 0 to 1: no repayment past the loan, no draw past the credit line.
        const double share = DialogMoney::Share(dialog->m_fChosenFactor);
        const int64 base = repay ? dialog->m_iLoanBalance : dialog->m_iCreditAvailable;
        dialog->m_iLoanAmount = DialogMoney::Times(base, share);
        // With a loan of 1000, 400 available and a share of 0.5, a repayment is 500 and leaves
        // 500, while a draw is 200 and leaves 1200. The interest quoted below is worked out on
        // this new loan.
        const int64 after = repay ? dialog->m_iLoanBalance - dialog->m_iLoanAmount
                                  : dialog->m_iLoanBalance + dialog->m_iLoanAmount;
        if (!GetText().empty())
            GUIDIALOGTEXT()->ShowTextWithValues(GetText(), balance->FormatMoney(dialog->m_iLoanAmount),
                                                balance->FormatMoney(after),
                                                balance->FormatMoney(DialogMoney::Interest(after, rate)),
                                                dialog->m_sTextFolder);
    }
    RunEnding(&m_bShown);
}
