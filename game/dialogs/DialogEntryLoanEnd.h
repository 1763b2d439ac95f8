#pragma once
// Takes or pays back the loan.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryLoanEnd : public DialogEntry
{
public:
    String m_sAction;
};
