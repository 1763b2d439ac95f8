#pragma once
// The animation dialog: what the object selected in the game can play, and one chosen code
// that the test environment's timer command then starts on it (PlayUserAnimation). Choosing
// does not start the code, except on a dead actor, which takes it at once.
#include "base/gameobject/GameObjectPtr.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class CAnimationDialog final : public CDialogOf<CAnimationDialog>
{
public:
    static constexpr int kTemplate = kTemplateAnimation;
    enum Control : int
    {
        kName = 1041,
        kCurrent = 1040,
        kList = 1037,
        kCode = 1038,
        kApply = 1035,
        kUpdate = 1043,
        kClose = 8,
    };

    ~CAnimationDialog() override;
    dialogs::HDLG Create() override;
    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnNotify(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    // Starts the pending code on the selected object: "stand" instead when the stopped
    // actor's animation is of the dead kind.
    void PlayUserAnimation();
    void ApplyAnimation(int32 code);

    int32 m_iAnimationCode = 0;
    GameObjectPtr m_pObject;
    uint32 m_uObjectId = 0;
    int m_iFocusControl = 0;
    bool m_bValid = false;
    bool m_bPending = false;

private:
    bool LookUpSelection();
    void FillList();
    void ShowCurrentAnimation();
    void ChooseSelectedEntry();
};
