#pragma once
// Goes on only from a quest level, or with an item.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCheckQuestLevel : public DialogEntry
{
public:
    uint32 m_uQuestLevel = 0;
    String m_sItem;
};
