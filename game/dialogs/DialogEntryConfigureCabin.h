#pragma once
// Opens the cabin's configuration.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryConfigureCabin : public DialogEntry
{
};
