#pragma once
// The entry that starts the conversation over: executing it restarts the dialog at entry 0
// (which runs the common step itself); the meeting's tick leaves it alone.
#include "game/dialogs/DialogEntry.h"

class DialogEntryDialog : public DialogEntry
{
public:
    void Execute() override;
};
