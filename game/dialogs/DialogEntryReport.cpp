/*
 * Keeps a chain of inserted text lines behind a report entry, which derived reports rebuild on
 * each run. A run calls BeginLines, then AddLine per line.
 */
#include "game/dialogs/DialogEntryReport.h"

#include "game/dialogs/DialogEntryTargets.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

void DialogEntryReport::OnContinue()
{
    DialogEntryText::Advance();
}

void DialogEntryReport::BeginLines()
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // Without lines the children are still the defined ones, so this is the time to keep them.
    // Once lines exist, a copy would pick up generated ids.
    if (m_LineIds.empty())
    {
        m_OwnChildren = GetChildren();
        return;
    }
    for (const uint32 id : m_LineIds)
        dialog->RemoveEntry(id);
    m_LineIds.clear();
    SetChildren(m_OwnChildren);
}

uint32 DialogEntryReport::AddLine(const WString& text, const WString& quest, const WStringList& values)
{
    // Lines are chained, not side by side: after ids 7 and 8 the next goes behind 8.
    const uint32 parent = m_LineIds.empty() ? GetId() : m_LineIds.back();
    const uint32 id = GUIMULTIPLECHOICEDIALOG()->InsertValuesEntry(parent, values, 0, false, text, quest);
    m_LineIds.push_back(id);
    return id;
}

void DialogEntryReport::EndReport(bool handled)
{
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    GuiDialogText* text = GUIDIALOGTEXT();
    DialogEntryTargets::HideRowsUntilText(m_bShown);
    // A window that is already open is continued, and the entry's own text is not shown.
    if (text->IsOpen())
    {
        text->OnContinuePressed();
        return;
    }
    text->ShowText(GetText(), dialog->m_sTextFolder);
    if (!handled)
        text->OnContinuePressed();
}
