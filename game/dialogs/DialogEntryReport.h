#pragma once
// What the airport manager's report entries share (the events, the mission details and the
// leader): the lines a run inserts behind the entry, and how the report ends and goes on.
// A run first takes back what the run before it inserted, so a restart back to the report
// tells it once, anew.
#include "game/dialogs/DialogEntry.h"

class DialogEntryReport : public DialogEntry
{
public:
    void Reset() override { m_bShown = false; }
    // The meeting's tick: the text window's continue when it shows, else the first row.
    void OnContinue() override;

    // The ids of the lines the last run inserted, in order.
    const STDvector<uint32>& GetLineIds() const { return m_LineIds; }

    // Executed since the last reset.
    bool m_bShown = false;

protected:
    // Removes the earlier run's lines from the dialog and gives the entry its children back.
    void BeginLines();
    // A text line behind the last line (the first behind this entry), with its quest and the
    // values of its placeholders; its id.
    uint32 AddLine(const WString& text, const WString& quest, const WStringList& values = {});
    // Rows hidden; the lines wait for the text on the first run; the entry's own text then,
    // and without news (handled false) the continue at once.
    void EndReport(bool handled);

private:
    STDvector<uint32> m_LineIds;
    STDvector<uint32> m_OwnChildren;
};
