#pragma once
// Goes on only when objects of a hash key exist, else may tell so in a box.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCheckForEntities : public DialogEntry
{
public:
    String m_sHashKey;
    bool m_bMessageBox = false;
    String m_sBoxCaption;
    String m_sBoxText;
};
