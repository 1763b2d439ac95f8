#pragma once
// Buys the chosen item.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyItem : public DialogEntry
{
};
