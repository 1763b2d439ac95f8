/*
 * Draws a tip number and says the text whose label ends in it. The drawn number is not stored, so
 * a later run draws again and may hit the same tip.
 */
#include "game/dialogs/DialogEntryRandomTip.h"

#include <algorithm>
#include <string>

#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"

WString DialogEntryRandomTip::TipLabel(const WString& text, uint32 number)
{
    // At most one zero is put in front: 7 gives "07", 12 gives "12" and 100 gives "100".
    const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
    return text + ToWide(digits);
}

void DialogEntryRandomTip::OnShow()
{
    StartQuest(m_sQuestOnSetEntries);
}

void DialogEntryRandomTip::OnContinue()
{
    // Moves on instead of calling Execute, which would draw another tip.
    DialogEntryText::Advance();
}

void DialogEntryRandomTip::Execute()
{
    RunOpening(false);
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    // A definition without an amount still says its first tip.
    const uint32 count = std::max<uint32>(m_uAmount, 1);
    // The minimum of 1 above also keeps count - 1 from wrapping around in unsigned arithmetic; the
    // + 1 makes the tips start at 1.
    const uint32 number = MTRAND()->RandIntMax(count - 1) + 1;
    if (!GetText().empty())
        GUIDIALOGTEXT()->ShowText(TipLabel(GetText(), number), dialog->m_sTextFolder);
    RunEnding(&m_bShown);
}
