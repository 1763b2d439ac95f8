/*
 * Opens and closes a window without waiting for its move: the container starts the change, and the
 * finishing call follows directly.
 */
#include "game/dialogs/GuiSpeakingWindow.h"

#include "game/hud/HudWindows.h"

void GuiSpeakingWindow::Open()
{
    // A window whose layout fails to load is neither opened nor raised.
    if (!EnsureLoaded())
        return;
    gui::Container::Open();
    if (IsOpening())
        OnOpened();
    RaiseHudWindow("GuiCommand");
    RaiseHudWindow("GuiAvatarCreate");
}

void GuiSpeakingWindow::CreateMoveControllers()
{
    AddMoveController(m_uTimeMovingIn, &gui::Container::IsOpening, {0.0f, 0.0f, 1.0f, 1.0f}, &gui::Container::OnOpened);
    // Out below the view.
    AddMoveController(m_uTimeMovingOut, &gui::Container::IsClosing, {0.0f, 2.0f, 1.0f, 1.0f}, &gui::Container::OnClosed);
}

void GuiSpeakingWindow::CloseAtOnce()
{
    if (IsClosed())
        return;
    // Close may leave the container closing, which OnClosed ends here.
    gui::Container::Close();
    if (IsClosing())
        OnClosed();
}
