/*
 * Runs the device choice as a modal window: the template is registered on first need, then
 * DeviceProcedure handles the messages until End closes the window. ShowLists copies state from
 * the dialog object to the controls, and picks travel back through Select and Notify. The window
 * procedure finds its object through s_pDevice, which is set only while the modal run lasts.
 */
#include "base/graphics/DeviceDialogWindow.h"

#include <string>

#include "base/graphics/DisplayDeviceDialog.h"
#include "platform/dialogs/Dialogs.h"

using namespace dialogs;

namespace
{
constexpr int kDeviceTemplate = 200;
using Device = DisplayDeviceDialog;

// Rows stand 22 units apart, labels at x 5 and lists at x 55. The lists end at 188 and the buttons
// at 124 down, inside the 200 by 140 window. Labels share kNoId because nothing addresses them.
const ControlTemplate kDeviceControls[] = {
    {Device::CONTROL_MODE, ControlKind::ComboBox, u"", 0, 55, 5, 133, 13},
    {kNoId, ControlKind::Static, u"Mode:", 0, 5, 5, 41, 13},
    {Device::CONTROL_ADAPTER, ControlKind::ComboBox, u"", 0, 55, 27, 133, 13},
    {kNoId, ControlKind::Static, u"Adapter:", 0, 5, 27, 41, 13},
    {Device::CONTROL_RESOLUTION, ControlKind::ComboBox, u"", 0, 55, 49, 133, 13},
    {kNoId, ControlKind::Static, u"Resolution:", 0, 5, 49, 41, 13},
    {Device::CONTROL_DEPTH, ControlKind::CheckBox, u"Use 24/32-bit ZBuffer if available", 0, 40, 66, 120, 14},
    {Device::CONTROL_MULTISAMPLE, ControlKind::ComboBox, u"", 0, 55, 88, 133, 13},
    {kNoId, ControlKind::Static, u"MultiSample:", 0, 5, 88, 41, 13},
    {Device::CONTROL_CANCEL, ControlKind::Button, u"CANCEL", 0, 123, 110, 51, 14},
    {Device::CONTROL_OK, ControlKind::Button, u"OK", 0, 40, 110, 51, 14},
};
const int kLists[] = {Device::CONTROL_MODE, Device::CONTROL_ADAPTER, Device::CONTROL_RESOLUTION,
                      Device::CONTROL_MULTISAMPLE};

// One choice at a time, as the modal run allows.
Device* s_pDevice = nullptr;

// Rebuilds every list from the object, since one pick can refill several others. A selection of -1
// leaves a list with nothing chosen.
void ShowLists(HDLG window, const Device& device)
{
    for (const int id : kLists)
    {
        const Device::List& list = device.GetList(id);
        SendDlgItemMessage(window, id, CB_RESETCONTENT, 0, 0);
        for (const Device::Item& item : list.items)
        {
            const std::u16string text(item.text.begin(), item.text.end());
            SendDlgItemMessage(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&text));
        }
        SendDlgItemMessage(window, id, CB_SETCURSEL, static_cast<WPARAM>(list.selected), 0);
    }
    CheckDlgButton(window, Device::CONTROL_DEPTH, device.IsDepthChecked() ? BST_CHECKED : BST_UNCHECKED);
}

// The check box is read before Ok, which copies it into the choice. Both outcomes empty the
// object's lists, so ShowLists has nothing to show afterwards.
void End(HDLG window, Device& device, bool ok)
{
    if (ok)
    {
        device.SetDepthChecked(IsDlgButtonChecked(window, Device::CONTROL_DEPTH) == BST_CHECKED);
        device.Ok();
    }
    else
        device.Cancel();
    EndDialog(window, ok ? IDOK : IDCANCEL);
}

INT_PTR DeviceProcedure(HDLG window, UINT message, WPARAM wParam, LPARAM)
{
    Device* device = s_pDevice;
    if (!device)
        return 0;
    switch (message)
    {
    case WM_INITDIALOG:
        SetWindowText(window, device->GetTitle());
        ShowLists(window, *device);
        return 1;
    case WM_SYSCOMMAND:
        if (wParam != SC_CLOSE)
            return 0;
        End(window, *device, false);
        return 1;
    case WM_COMMAND:
        break;
    default:
        return 0;
    }
    // The low word carries the control's id, the high word its notification code.
    const int id = static_cast<int>(LowWord(wParam));
    if (id == Device::CONTROL_OK || id == Device::CONTROL_CANCEL)
    {
        End(window, *device, id == Device::CONTROL_OK);
        return 1;
    }
    // Only stored here: no list is refilled, and the value counts once Ok takes it.
    if (id == Device::CONTROL_DEPTH)
    {
        device->SetDepthChecked(IsDlgButtonChecked(window, id) == BST_CHECKED);
        return 1;
    }
    if (HighWord(wParam) != CBN_SELCHANGE)
        return 0;
    // Select must come before Notify, which reads the stored selection to decide what to refill.
    device->Select(id, static_cast<int32>(SendDlgItemMessage(window, id, CB_GETCURSEL, 0, 0)));
    device->Notify(id);
    ShowLists(window, *device);
    return 1;
}
} // namespace

void RunDeviceDialog(win32::HWND owner, DisplayDeviceDialog& dialog)
{
    static const DialogTemplate deviceTemplate{kDeviceTemplate, u"Select Desired DirectX9 Device", 200, 140,
                                               kDeviceControls};
    // The window's lists are the dialog's; a template the layer refuses cancels the choice.
    if (!IsTemplateKnown(kDeviceTemplate) && !RegisterTemplate(deviceTemplate))
    {
        dialog.Cancel();
        return;
    }
    // Set before the window opens, because WM_INITDIALOG already needs it.
    s_pDevice = &dialog;
    const INT_PTR result = DialogBoxParam(kDeviceTemplate, owner, &DeviceProcedure, 0);
    s_pDevice = nullptr;
    // A run that ended without OK or CANCEL (the window could not be made) is a cancel.
    if (dialog.IsActive() || result < 0)
        dialog.Cancel();
}
