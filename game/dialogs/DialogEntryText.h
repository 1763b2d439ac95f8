#pragma once
// A text, with the value of an object's variable when a hash key is named.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntryText : public DialogEntry
{
public:
    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    DialogEntryObject m_Object;
};
