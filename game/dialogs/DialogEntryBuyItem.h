#pragma once
// Buys the object the item cost entry chose: its purchase quest ("<name>_buy" in its own
// folder) starts, and only then is its PRICE booked on "shopping". A second buy books again.
#include "game/dialogs/DialogEntry.h"

class DialogEntryBuyItem : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }
};
