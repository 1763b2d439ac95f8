#pragma once
// What the chosen item costs.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryGetItemCost : public DialogEntry
{
};
