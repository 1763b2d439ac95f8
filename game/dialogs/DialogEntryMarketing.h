#pragma once
// Offers the marketing campaigns for the own airline (or, with marketing false, against the
// rival chosen before), each with its price, and then the step that picks the route: one of
// the route list or all rented routes.
#include "game/dialogs/DialogEntryGenerating.h"

class DialogEntryMarketing : public DialogEntryGenerating
{
public:
    void Execute() override;

    bool m_bMarketing = true;
};
