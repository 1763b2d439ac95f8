#pragma once
// What the chosen piece of equipment costs.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEquipmentCost : public DialogEntry
{
public:
    String m_sSlot;
};
