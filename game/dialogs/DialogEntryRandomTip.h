#pragma once
// One of a number of tips, drawn at random.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryRandomTip : public DialogEntry
{
public:
    uint16 m_uAmount = 0;
};
