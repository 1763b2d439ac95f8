#pragma once
// Names the price of the object the player has in focus and offers the text window's buy;
// that object becomes the dialog's chosen one for the buy entry. An object without a PRICE
// (or no focused object) is named at 0 and chooses nothing.
#include "game/dialogs/DialogEntry.h"

class DialogEntryGetItemCost : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }
};
