#pragma once
// What the cabin's changes cost.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCalculateCabinCost : public DialogEntry
{
};
