#pragma once
// Gives the entry's quest and says its text, then offers its children at once; also the
// plain generated entry with a text and children (an empty quest). It does not become the
// current entry without children, so the conversation waits for the text window.
#include "game/dialogs/DialogEntry.h"

class DialogEntryQuest : public DialogEntry
{
public:
    void Execute() override;
    // The meeting's tick runs it again.
    void OnContinue() override { Execute(); }
};
