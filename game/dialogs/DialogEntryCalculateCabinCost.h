#pragma once
// Names what the changes fitted to the chosen airplane's cabin cost and turns the text
// window's continue into buy; from now on closing the cabin part list keeps the changes until
// they are bought or taken back.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCalculateCabinCost : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }
};
