#pragma once
// The dialog layer's windows on GTK 3: every dialog of the model becomes a top-level GTK
// window whose widgets mirror its controls. The person's input goes back into the model as
// its user operations; the model's changes come to the widgets with their signals held, so
// that nothing the program writes is taken for input. Linked by the executable only.
namespace dialogs
{
class DialogBackend;

// Prepares GTK's environment (X11 beside SDL's window, no accessibility bus, settings in
// memory, numbers in the C locale); call before any thread starts.
void PrepareGtkEnvironment();
// Opens GTK on the display and installs its backend; false (and headless) without a display.
bool InstallGtkBackend();
} // namespace dialogs
