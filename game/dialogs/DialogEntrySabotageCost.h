#pragma once
// What the chosen sabotage act costs.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySabotageCost : public DialogEntry
{
public:
    bool m_bSabotage = true;
};
