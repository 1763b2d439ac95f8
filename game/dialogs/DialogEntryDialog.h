#pragma once
// A line of the conversation, with its choices as children.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryDialog : public DialogEntry
{
};
