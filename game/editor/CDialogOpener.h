#pragma once
// The editor's launcher ("DialogSystem"): a sorted list of the other dialogs in which a
// double click opens or closes one, placed beside the game's window and kept on the screen.
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CDialogOpener final : public CDialogOf<CDialogOpener>
{
public:
    static constexpr int kTemplate = kTemplateOpener;
    static constexpr int kList = 1112;

    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // Left edge at the owner's right edge, top below its caption and frame, then held
    // inside the screen. Returns the opener's new top-left corner.
    static win32::POINT PlaceBeside(const win32::RECT& owner, const win32::RECT& opener, int captionHeight,
                                    int frameHeight, int screenWidth, int screenHeight);
};
