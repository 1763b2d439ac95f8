#pragma once
// The AI dialog: the length of one simulation tick on a track bar of milliseconds, buttons
// that multiply it, and the AI clock's counters shown every 100 ms while it is open.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CAIDialog final : public CDialogOf<CAIDialog>
{
public:
    static constexpr int kTemplate = kTemplateAI;
    static constexpr int kBar = 1081;
    static constexpr uintptr_t kTimer = 4;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnTimer(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;
};
