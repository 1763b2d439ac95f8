#pragma once
// The mission's details.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryMissionDetails : public DialogEntry
{
};
