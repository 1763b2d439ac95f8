#pragma once
// The state of the airline's loan.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryLoanStatus : public DialogEntry
{
public:
    String m_sAction;
};
