/*
 * Runs the common opening and ending at once, while continuing only advances the text instead of
 * executing again.
 */
#include "game/dialogs/DialogEntryCopyAirplane.h"

#include "game/dialogs/DialogEntryText.h"

void DialogEntryCopyAirplane::Execute()
{
    RunOpening();
    RunEnding(&m_bShown);
}

void DialogEntryCopyAirplane::OnContinue()
{
    DialogEntryText::Advance();
}
