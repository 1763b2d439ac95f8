#pragma once
// Buys or sells the chosen airplane.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyPlane : public DialogEntry
{
public:
    bool m_bSell = false;
};
