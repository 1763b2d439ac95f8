#pragma once
// Sets a variable of an object.
// So far its own keys as the dialog defines them.
#include "game/dialogs/DialogEntry.h"

class DialogEntrySetParameter : public DialogEntry
{
public:
    DialogEntryObject m_Object;
    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    String m_sParameterValue;
};
