/*
 * Refreshes the loan figures that the later loan entries calculate with, then quotes them or
 * inserts a note that there is no loan. BeginRun takes back the previous run's note before a new
 * one goes in, and Generated records the new id so that it can be found again. The entry ends by
 * offering its children at once.
 */
#include "game/dialogs/DialogEntryLoanStatus.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

DialogEntryLoanStatus::DialogEntryLoanStatus()
{
    m_bFirstChildOptional = true;
}

void DialogEntryLoanStatus::Execute()
{
    BeginRun();
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    Balance* balance = BALANCE();
    const int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
    dialog->m_iLoanBalance = balance->GetCredit(player);
    dialog->m_iLoanInterest = balance->ChargeLoanInterest(player, avatar, false);
    // Zeroed first, so that a missing avatar or one without a CREDITLIMIT leaves nothing to draw
    // instead of a figure from an earlier run. A limit of 5000 with a loan of 3000 leaves 2000.
    dialog->m_iCreditAvailable = 0;
    if (avatar)
    {
        // A limit below the loan leaves nothing to draw, rather than a draw that repays.
        if (const int64* limit = FindVariable<int64>(*avatar, CREDITLIMIT))
            dialog->m_iCreditAvailable = std::max<int64>(0, *limit - dialog->m_iLoanBalance);
        dialog->m_sPendingValue = balance->FormatMoney(dialog->m_iCreditAvailable);
    }

    const bool loan = dialog->m_iLoanBalance > 0;
    if (loan && m_sAction == "ask")
    {
        if (!GetText().empty())
            GUIDIALOGTEXT()->ShowTextWithValues(GetText(), balance->FormatMoney(dialog->m_iLoanBalance),
                                                balance->FormatMoney(dialog->m_iLoanInterest), WString(),
                                                dialog->m_sTextFolder);
    }
    else if (!(loan && m_sAction == "repay") && m_sAction != "draw")
    {
        // Reached by "ask" and "repay" when the loan is not above 0. A "draw", or a "repay" with a
        // loan, passes both branches and says nothing here.
        const uint32 note =
            dialog->InsertTextEntry(GetId(), 0, false, u"banker_noloan", WString(), WString(), WString());
        dialog->GetEntry(note)->SetRestart(true);
        Generated(note);
    }

    // The rows at once: the no-loan note, with its empty button text, runs straight away.
    m_bShown = true;
    // Cleared before the rows are shown, since an earlier entry may have left the dialog waiting
    // for its text.
    dialog->m_bRowsWaitForText = false;
    dialog->HideAllRows();
    dialog->ShowCurrentEntry();
    dialog->m_bAutoExecuted = false;
}
