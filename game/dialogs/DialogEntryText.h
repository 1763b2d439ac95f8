#pragma once
// What the speaker says, with values: those of an object's variable when the entry names a
// hash key (the variable's display name, the object's name and the value, of the last object
// visited), else the dialog's pending value, else the values it was inserted with. The rows
// wait for the text's continue on the first run.
#include "base/gameobject/HashKey.h"
#include "game/dialogs/DialogEntry.h"

class DialogEntryText : public DialogEntry
{
public:
    void Execute() override;
    void OnShow() override;
    void Reset() override { m_bShown = false; }
    void OnContinue() override { Advance(); }

    // The conversation goes on as a click would: the text window's continue when it shows,
    // else a press on the first visible row.
    static void Advance();

    String m_sParameterHashKeyString;
    String m_sParameterDatatype;
    DialogEntryObject m_Object;
    // The values of the placeholders when the entry was inserted while the dialog runs.
    WStringList m_Values;
    bool m_bShown = false;

private:
    void ShowWithValues();
    // The variable's name, the last visited object's name and its value as text.
    void ShowObjectValue();

    HashKey m_ValueKey;
};
