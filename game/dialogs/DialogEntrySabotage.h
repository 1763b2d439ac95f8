#pragma once
// Offers the sabotage acts of the kind chosen before, each with its price; when one strikes
// flights, the steps that pick the rival's airplane in the airplane list come first.
#include "game/dialogs/DialogEntryGenerating.h"

class DialogEntrySabotage : public DialogEntryGenerating
{
public:
    void Execute() override;

    bool m_bSabotage = true;
};
