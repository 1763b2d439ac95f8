#pragma once
// The dialog layer's windows on GTK 3: every dialog of the model becomes a top-level GTK
// window whose widgets mirror its controls. The person's input goes back into the model as
// its user operations; the model's changes come to the widgets with their signals held, so
// that nothing the program writes is taken for input. A module of its own
// (skyroute_dialogs_gtk.so) that the dialog layer opens when a dialog first needs windows.
namespace dialogs
{
class DialogBackend;

// Opens GTK on the display and installs its backend; false (and headless) without a display.
bool InstallGtkBackend();
} // namespace dialogs
