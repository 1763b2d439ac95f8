#pragma once
// What taking or paying back the loan costs.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryLoanCost : public DialogEntry
{
public:
    String m_sAction;
};
