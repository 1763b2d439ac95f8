#pragma once
// Names what the chosen airplane has in the slot and offers every equipment that fits it,
// with its price (a consumable's by its upkeep).
#include "game/dialogs/DialogEntryGenerating.h"

class DialogEntryEquipment : public DialogEntryGenerating
{
public:
    void Execute() override;

    String m_sSlot;
};
