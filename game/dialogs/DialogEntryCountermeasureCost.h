#pragma once
// Names price and upkeep of the chosen countermeasure (0 and 0 when it is booked already);
// a "no" or no choice restarts the dialog.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCountermeasureCost : public DialogEntry
{
public:
    void Execute() override;
    void Reset() override { m_bShown = false; }
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bShown = false;
};
