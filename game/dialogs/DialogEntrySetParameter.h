#pragma once
// Writes one typed variable of the objects it names (by folder and name, by kind, or by
// marker), at most "objectnumber" of them, then says its text and ends the dialog (or
// restarts it). Its row names the objects, the variable and the value. A new OBJECTNAME that
// is a label of the folder "objectname" is written as that label's text, and counts as a
// chosen name.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "game/dialogs/DialogEntry.h"

class DialogEntrySetParameter : public DialogEntry
{
public:
    void Execute() override;
    WString GetLocalizedButtonText() const override;

    DialogEntryObject m_Object;
    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    String m_sParameterValue;

private:
    void WriteValue(const GameObjectPtr& object);
    // The objects as the row names them: their name's text, a marked object's name, or
    // their kind's text, in the plural unless exactly one is written.
    WString DescribeObjects() const;

    HashKey m_ValueKey;
};
