#pragma once
// Lets the conversation go on only from a quest level, or (level 0) with a usable item of
// the player's inventory; otherwise the speaker answers with the entry's text and the dialog
// ends or starts again. An entry naming neither always refuses.
#include "game/dialogs/DialogEntry.h"

class DialogEntryCheckQuestLevel : public DialogEntry
{
public:
    void Execute() override;
    void OnChoose() override { Execute(); }
    void OnContinue() override { Execute(); }

    uint32 m_uQuestLevel = 0;
    String m_sItem;

private:
    bool Passes() const;
};
