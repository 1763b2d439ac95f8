#pragma once
// The choice of a countermeasure against sabotage.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCountermeasure : public DialogEntry
{
public:
    bool m_bStop = false;
    String m_sKind;
};
