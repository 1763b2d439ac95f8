#pragma once
// Buys the chosen piece of equipment.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEquipmentEnd : public DialogEntry
{
};
