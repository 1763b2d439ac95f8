#pragma once
// A choice from a list, kept in a value of the dialog or saved.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryChoice : public DialogEntry
{
public:
    bool m_bSave = false;
    String m_sChoiceType;
    bool m_bCloseList = true;
    String m_sParameterDatatype;
    String m_sParameterValue;
};
