#pragma once
// Books or stops the chosen countermeasure.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCountermeasureEnd : public DialogEntry
{
public:
    bool m_bStop = false;
};
