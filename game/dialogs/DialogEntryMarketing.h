#pragma once
// The choice of a marketing campaign.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryMarketing : public DialogEntry
{
public:
    bool m_bMarketing = true;
};
