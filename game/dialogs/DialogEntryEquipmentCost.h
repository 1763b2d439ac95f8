#pragma once
// Names the price of the chosen equipment for the chosen airplane (0 for what it has already)
// or for all of the player's airplanes.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEquipmentCost : public DialogEntry
{
public:
    void Execute() override;
    void Reset() override { m_bShown = false; }
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    String m_sSlot;
    bool m_bShown = false;
};
