#pragma once
// One of a numbered series of tips, drawn at random: the text label followed by the tip's
// number in two digits ("01" to "09", then "10" on). An amount of 0 counts as 1.
#include "game/dialogs/DialogEntry.h"

class DialogEntryRandomTip : public DialogEntry
{
public:
    void Execute() override;
    void OnShow() override;
    void Reset() override { m_bShown = false; }
    void OnContinue() override;

    // The label of tip number (1 and up).
    static WString TipLabel(const WString& text, uint32 number);

    uint16 m_uAmount = 0;
    bool m_bShown = false;
};
