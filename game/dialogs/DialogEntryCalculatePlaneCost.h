#pragma once
// Names the price of the airplane picked in the airplane list: what it is worth to buy, or
// what it fetches when sold. The text window's continue becomes buy or sell, and the dialog
// goes on from that button.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCalculatePlaneCost : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bSell = false;
};
