#pragma once
// The choice of an airline by its player number: the dialog's chosen player becomes it and
// the entry's children are offered at once (without children the dialog ends).
#include "game/dialogs/DialogEntry.h"

class DialogEntryPlayerChoice : public DialogEntry
{
public:
    void Execute() override;
    void OnContinue() override { Execute(); }

    int32 m_iPlayerNumber = -1;
};
