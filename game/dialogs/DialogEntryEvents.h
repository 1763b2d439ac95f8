#pragma once
// The airport manager's news: for each message of the manager in the message queue (a
// bankruptcy, a won or lost game, a sabotage), lines behind this entry with what he says and
// the quests of the player's reaction, the mission's end or the campaign's; the last line
// releases the meeting's close lock. Then the entry's own text; without news the rows follow
// at once (with an empty queue, without the text). The messages stay queued.
#include "game/dialogs/DialogEntryReport.h"

class DialogEntryEvents : public DialogEntryReport
{
public:
    void Execute() override;

private:
    // The lines of one message of the manager; whether the label is one he reports.
    bool AddMessageLines(const WString& label, const WStringList& parameters, const WString& name, bool objectExists);
    void AddGameEndLines(const WString& label, const WStringList& parameters, const WString& name);
    void AddSabotageLines(const WStringList& parameters, const WString& name);
};
