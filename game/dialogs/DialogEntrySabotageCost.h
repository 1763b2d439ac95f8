#pragma once
// Names the price of the chosen sabotage act, or with sabotage false of the chosen marketing
// campaign on the chosen route or all rented routes. Nothing is booked here.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySabotageCost : public DialogEntry
{
public:
    void Execute() override;
    void Reset() override { m_bShown = false; }
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    bool m_bSabotage = true;
    bool m_bShown = false;
};
