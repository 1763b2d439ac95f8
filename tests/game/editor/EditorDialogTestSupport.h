#pragma once
// The editor dialogs' tests share the headless layer's start and end and the opening of a
// dialog by its index.
#include "game/editor/CDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"

namespace editortest
{
// A fresh layer on the fake clock with the templates known.
inline void StartLayer()
{
    dialogs::ResetLayer();
    dialogs::UseFakeClock(true);
    DIALOGSYSTEM()->InitCommonControls();
}

// Every dialog closed, then the layer reset.
inline void EndLayer()
{
    for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
        DIALOGSYSTEM()->CloseDialog(index);
    dialogs::ResetLayer();
}

// The dialog of the index opened and painted once; 0 when it did not open.
inline dialogs::HDLG OpenDialog(int32 index)
{
    DIALOGSYSTEM()->ToggleDialog(index);
    dialogs::PeekDialogMessage();
    return DIALOGSYSTEM()->m_apDialogs[index] ? DIALOGSYSTEM()->m_apDialogs[index]->m_hWnd : 0;
}
} // namespace editortest
