#pragma once
// Opens the cabin's customisation.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCustomizeCabin : public DialogEntry
{
};
