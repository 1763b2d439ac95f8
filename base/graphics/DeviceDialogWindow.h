#pragma once
// The display-device choice as a modal window on the dialog layer: its template is built
// here in code, its lists mirror an initialised DisplayDeviceDialog, the user's picks go in
// as selections and notifications, and OK or CANCEL (or the close box) end it. The logic
// stays DisplayDeviceDialog's.
#include "platform/win32/Window32.h"

class DisplayDeviceDialog;

// Shows the initialised dialog until it ends; the outcome is the dialog's.
void RunDeviceDialog(win32::HWND owner, DisplayDeviceDialog& dialog);
