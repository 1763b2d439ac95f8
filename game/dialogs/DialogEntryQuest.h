#pragma once
// Gives the entry's quest.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryQuest : public DialogEntry
{
};
