#pragma once
// Names the amount of the repayment or draw for the chosen share, the loan after it and its
// new interest. The share counts within 0 to 1, so no repayment passes the loan and no draw
// the credit still available.
#include "game/dialogs/DialogEntry.h"

class DialogEntryLoanCost : public DialogEntry
{
public:
    void Execute() override;
    void Reset() override { m_bShown = false; }
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    String m_sAction;
    bool m_bShown = false;
};
