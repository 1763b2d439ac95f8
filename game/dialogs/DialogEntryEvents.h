#pragma once
// The events that lie ahead.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEvents : public DialogEntry
{
};
