#pragma once
// On yes books the chosen countermeasure, or with stop stops it; then the dialog restarts.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCountermeasureEnd : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    // The meeting's tick does not run it again: it would charge a second time.

    bool m_bStop = false;
};
