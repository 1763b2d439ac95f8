#pragma once
// Reads the player's loan, its interest and the credit still available into the dialog;
// where there is nothing to ask about or repay, the banker says there is no loan.
#include "game/dialogs/DialogEntryGenerating.h"

class DialogEntryLoanStatus : public DialogEntryGenerating
{
public:
    DialogEntryLoanStatus();
    void Execute() override;

    String m_sAction;
};
