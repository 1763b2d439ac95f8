#pragma once
// The price of buying or selling the chosen airplane.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCalculatePlaneCost : public DialogEntry
{
public:
    bool m_bSell = false;
};
