#pragma once
// The choice of a piece of equipment for a slot.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryEquipment : public DialogEntry
{
public:
    String m_sSlot;
};
