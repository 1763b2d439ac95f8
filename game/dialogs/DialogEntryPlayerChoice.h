#pragma once
// The choice of an airline by its player number.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryPlayerChoice : public DialogEntry
{
public:
    int32 m_iPlayerNumber = -1;
};
