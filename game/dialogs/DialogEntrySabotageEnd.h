#pragma once
// Books or drops the chosen sabotage act.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySabotageEnd : public DialogEntry
{
public:
    bool m_bSabotage = true;
};
