#pragma once
// The level editor dialog: the location's animal sell factor, shop and disposal switches,
// random quests, the game date and the reset of clock and economy. Every value lives with
// its owner; the dialog writes at once and keeps nothing.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CLeveleditorDialog final : public CDialogOf<CLeveleditorDialog>
{
public:
    static constexpr int kTemplate = kTemplateLeveleditor;
    static constexpr int kBar = 1183;
    static constexpr int kFactorEdit = 1211;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
    void Refresh();

private:
    void SetFactorFromEdit();
    // Refused, with a record, for a date the calendar cannot hold; the date then stays.
    void SetDateFromEdits();
    void ResetClock();
    void SetRandomQuests();
    // After the designer's OK: every object not named by the designer is numbered afresh.
    void ResetNames();
    void ShowDate();
};
