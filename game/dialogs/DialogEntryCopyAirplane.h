#pragma once
// A plain entry whose quest on set entries starts each time its children are shown; what
// that quest does with the chosen airplane is data.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCopyAirplane : public DialogEntry
{
public:
    void Execute() override;
    void OnShow() override { StartQuest(m_sQuestOnSetEntries); }
    void Reset() override { m_bShown = false; }
    void OnContinue() override;

    bool m_bShown = false;
};
