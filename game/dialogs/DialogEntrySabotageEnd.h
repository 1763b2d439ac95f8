#pragma once
// On yes starts the chosen sabotage act against the rival (its airplane when one was asked
// for), or with sabotage false the chosen campaign; the start charges it.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySabotageEnd : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    // The meeting's tick does not run it again: it would charge a second time.

    bool m_bSabotage = true;
};
