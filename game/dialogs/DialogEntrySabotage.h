#pragma once
// The choice of a sabotage act against a rival airline.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySabotage : public DialogEntry
{
public:
    bool m_bSabotage = true;
};
