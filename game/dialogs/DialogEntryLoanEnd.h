#pragma once
// On yes repays or draws the amount named before.
#include "game/dialogs/DialogEntry.h"

class DialogEntryLoanEnd : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    // The meeting's tick does not run it again: it would charge a second time.

    String m_sAction;
};
