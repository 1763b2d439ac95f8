#pragma once
// The mission's figures so far.
// So far only the keys every entry has.
#include "game/dialogs/DialogEntry.h"

class DialogEntryMissionStatistic : public DialogEntry
{
};
