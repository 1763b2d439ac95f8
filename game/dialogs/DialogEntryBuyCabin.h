#pragma once
// Buys or drops the cabin's changes.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyCabin : public DialogEntry
{
public:
    bool m_bBuy = false;
};
