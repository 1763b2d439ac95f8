#pragma once
// Offers the countermeasures of a kind, naming the one booked already; with stop, the booked
// special ones to stop, and a row that stops none.
#include "game/dialogs/DialogEntryGenerating.h"

class DialogEntryCountermeasure : public DialogEntryGenerating
{
public:
    void Execute() override;

    bool m_bStop = false;
    String m_sKind;
};
