#pragma once
// What the chosen countermeasure costs.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCountermeasureCost : public DialogEntry
{
};
