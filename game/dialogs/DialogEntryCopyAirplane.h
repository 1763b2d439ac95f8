#pragma once
// Copies the chosen airplane.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCopyAirplane : public DialogEntry
{
};
