#pragma once
// Our own layer in place of the Win32 dialog manager and common controls, for the level
// editor: modeless and modal dialogs made from templates of ours, the controls they hold
// (buttons, check boxes, edits, statics, track bars, list and combo boxes), their
// notifications, dialog timers and the Open/Save chooser.
//
// The model here is toolkit-free and owns every control's state and every rule of when a
// notification goes out; a display backend (DialogBackend) only mirrors it in real windows
// and feeds the user's input back through the user operations (DialogTestApi.h). Without a
// backend everything runs the same, headless.
//
// The rules the editor relies on:
// - a track bar whose position or range is set "with redraw", or that is shown the first
//   time, is marked; the next pump sends one paint notification (WM_NOTIFY, NM_CUSTOMDRAW)
//   per marked bar. A user drag sends WM_HSCROLL at once, then marks the bar.
// - EN_CHANGE follows every change of an edit's text, programmatic ones too; list and combo
//   notifications follow user actions only.
// - sorted lists order by case-folded text; searches ignore case.
// - notifying statics (SS_NOTIFY) send STN_CLICKED on a click and STN_ENABLE when enabled.
// - the close box sends WM_SYSCOMMAND SC_CLOSE and closes nothing itself.
// - a list the user scrolls sends its dialog WM_VSCROLL (lParam = the list's handle) after
//   its own top row moved.
// - a dialog's auto radio buttons are one group: a click checks one and clears the others.
// - no keyboard navigation; timers fire between frames, at most one pending per timer.
//
// Message and notification numbers are Win32's, as the editor's handlers test them.
// Handles are numbers of our own, never reused within a run, so a stale handle is harmless.
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Window32.h"

namespace dialogs
{
using HDLG = std::uint32_t; // a dialog or a control; 0 is none
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HDLG, UINT, WPARAM, LPARAM);

enum Message : UINT
{
    WM_DESTROY = 0x0002,
    WM_KEYDOWN = 0x0100,
    WM_CLOSE = 0x0010,
    WM_NOTIFY = 0x004E,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,

    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    TBM_GETPOS = 0x0400,
    TBM_GETRANGEMIN = 0x0401,
    TBM_GETRANGEMAX = 0x0402,
    TBM_SETPOS = 0x0405,
    TBM_SETRANGE = 0x0406,
    TBM_SETRANGEMIN = 0x0407,
    TBM_SETRANGEMAX = 0x0408,
    LB_ADDSTRING = 0x0180,
    LB_INSERTSTRING = 0x0181,
    LB_DELETESTRING = 0x0182,
    LB_RESETCONTENT = 0x0184,
    LB_SETCURSEL = 0x0186,
    LB_GETCURSEL = 0x0188,
    LB_GETTEXT = 0x0189,
    LB_GETTEXTLEN = 0x018A,
    LB_GETCOUNT = 0x018B,
    LB_GETTOPINDEX = 0x018E,
    LB_FINDSTRING = 0x018F,
    LB_SETTOPINDEX = 0x0197,
    LB_GETITEMDATA = 0x0199,
    LB_SETITEMDATA = 0x019A,
    LB_FINDSTRINGEXACT = 0x01A2,
    CB_ADDSTRING = 0x0143,
    CB_DELETESTRING = 0x0144,
    CB_GETCOUNT = 0x0146,
    CB_GETCURSEL = 0x0147,
    CB_GETLBTEXT = 0x0148,
    CB_GETLBTEXTLEN = 0x0149,
    CB_RESETCONTENT = 0x014B,
    CB_FINDSTRING = 0x014C,
    CB_SETCURSEL = 0x014E,
    CB_GETITEMDATA = 0x0150,
    CB_SETITEMDATA = 0x0151,
};

enum Notification : UINT
{
    BN_CLICKED = 0,
    BN_DBLCLK = 5,
    STN_CLICKED = 0,
    STN_ENABLE = 2,
    EN_SETFOCUS = 0x0100,
    EN_CHANGE = 0x0300,
    // The layer's own: Return pressed in an edit, told to its dialog (a dialog that acts on
    // Return in a field needs no procedure of its own in front of the control).
    EN_RETURN = 0x0700,
    LBN_SETFOCUS = 4,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
};

constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
constexpr WPARAM TB_THUMBTRACK = 5;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr LPARAM LB_ERR = -1;
constexpr INT_PTR IDOK = 1;
constexpr INT_PTR IDCANCEL = 2;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

constexpr WPARAM MakeWParam(UINT low, UINT high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
constexpr UINT LowWord(WPARAM value) { return static_cast<UINT>(value & 0xFFFF); }
constexpr UINT HighWord(WPARAM value) { return static_cast<UINT>((value >> 16) & 0xFFFF); }

// The header of WM_NOTIFY; lParam points to it for the duration of the call.
struct NMHDR
{
    HDLG hwndFrom = 0;
    std::uintptr_t idFrom = 0;
    UINT code = 0;
};

enum class ControlKind : std::uint8_t
{
    Button,        // push or default button
    CheckBox,
    RadioButton,
    Edit,
    Static,        // label; SS_NOTIFY makes it send clicks
    GroupBox,      // a frame with a caption; controls may lie inside it
    TrackBar,
    ListBox,       // LBS_SORT sorts it
    ComboBox,      // drop-down list; CBS_SORT sorts it
};

enum ControlStyle : std::uint32_t
{
    SS_NOTIFY = 0x0100,
    LBS_SORT = 0x0002,
    CBS_SORT = 0x0100,
    BS_DEFPUSHBUTTON = 0x0001,
    ES_READONLY = 0x0800,
};

constexpr int kNoId = -1; // labels and group boxes that nobody addresses

struct ControlTemplate
{
    int id;
    ControlKind kind;
    std::u16string_view text;
    std::uint32_t style;
    // Place and size in dialog units (1 unit = 2 px).
    int x, y, cx, cy;
};

struct DialogTemplate
{
    int id;
    std::u16string_view caption;
    int cx, cy; // dialog units
    std::span<const ControlTemplate> controls;
};

// Makes the template known under its id; refused (false, with a record) for a duplicate
// template id, a control id used twice, or a control outside the dialog or overlapping
// another (group boxes may hold controls). A later registration of a known id replaces it.
bool RegisterTemplate(const DialogTemplate& dialogTemplate);
bool IsTemplateKnown(int templateId);
// Checks a template without registering it; the reason goes into `why`.
bool CheckTemplate(const DialogTemplate& dialogTemplate, std::string* why);

// A modeless dialog from a registered template, hidden, owned by `owner` (may be null).
// The procedure receives WM_INITDIALOG (lParam = param) before this returns. 0 for an
// unknown template, with a record.
HDLG CreateDialogParam(int templateId, win32::HWND owner, DLGPROC procedure, LPARAM param);
// Runs a dialog modally: frames pause until EndDialog; the result is EndDialog's. Without a
// display backend the test driver (DialogTestApi.h) runs it; with neither it ends IDCANCEL.
INT_PTR DialogBoxParam(int templateId, win32::HWND owner, DLGPROC procedure, LPARAM param);
bool EndDialog(HDLG dialog, INT_PTR result);
// Sends WM_DESTROY to the procedure, then frees the window; safe inside the dialog's own
// notification (the dispatch touches nothing of it afterwards).
bool DestroyWindow(HDLG dialog);
bool IsWindow(HDLG window);
// SW_SHOWNA and SW_HIDE of Win32: shown without taking the focus.
enum ShowCommand : int
{
    SW_HIDE = 0,
    SW_SHOWNA = 8,
};
bool ShowWindow(HDLG dialog, int command);
bool IsWindowVisible(HDLG dialog);
// The dialog's screen rectangle (pixels) and its move (size kept).
bool GetWindowRect(HDLG dialog, win32::RECT& rect);
bool SetWindowPosition(HDLG dialog, int x, int y);
win32::HWND GetOwner(HDLG dialog);
// A dialog's caption or a control's text (written as SetDlgItemText writes it).
std::u16string GetWindowText(HDLG window);
bool SetWindowText(HDLG window, std::u16string_view text);

HDLG GetDlgItem(HDLG dialog, int id);
// A dialog's controls in template order, and one control's kind, id, style and place (its
// text view is empty: the text is GetWindowText's). For a display backend.
int GetControlCount(HDLG dialog);
HDLG GetControlAt(HDLG dialog, int index);
bool GetControlInfo(HDLG control, ControlTemplate& info);
int GetDlgCtrlID(HDLG control);
HDLG GetParent(HDLG control);
LPARAM SendMessage(HDLG window, UINT message, WPARAM wParam, LPARAM lParam);
// A list's WM_VSCROLL (SB_THUMBPOSITION, top row in the high word) moves its top row.
LPARAM SendDlgItemMessage(HDLG dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Text of a control; `limit` cuts it as a buffer of that many characters would (one for
// the terminator), 0 = no limit.
std::u16string GetDlgItemText(HDLG dialog, int id, std::size_t limit = 0);
bool SetDlgItemText(HDLG dialog, int id, std::u16string_view text);
// List and combo rows for LB_GETTEXT / CB_GETLBTEXT and the adds (lParam is their address).
bool CheckDlgButton(HDLG dialog, int id, WPARAM state);
WPARAM IsDlgButtonChecked(HDLG dialog, int id);
bool EnableWindow(HDLG window, bool enable);
bool IsWindowEnabled(HDLG window);

// Dialog timers: WM_TIMER (wParam = id) to the dialog's procedure once `elapseMs` passed,
// from the pump; a timer owes at most one tick. Setting an id again restarts it.
bool SetTimer(HDLG dialog, std::uintptr_t id, std::uint32_t elapseMs);
bool KillTimer(HDLG dialog, std::uintptr_t id);

// One sweep of the dialogs' work between frames: the backend's pending input, due timers,
// pending paints. True when it did anything.
bool PeekDialogMessage();
// How many dialogs exist now (modeless and modal).
int DialogCount();

// Track bars hold integers; a float put on one saturates to the int range (NaN -> minimum).
int SaturatingPosition(double value);

// The common Open (open = true) or Save chooser. Empty when cancelled. Frames pause.
struct FileChooser
{
    bool open = true;
    std::u16string title;
    std::u16string filterName;    // "Location files"
    std::u16string filterPattern; // "*.loc"
    std::u16string initialFolder; // system path or empty
    std::u16string defaultExtension;
};
std::u16string ChooseFile(const FileChooser& chooser);

// Colours as Win32 keeps them: red in the low byte, then green, then blue.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<COLORREF>(r) | static_cast<COLORREF>(g) << 8 | static_cast<COLORREF>(b) << 16;
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }
// The common colour chooser, fully open, starting on `color`, editing the sixteen custom
// colours in place; false when cancelled (then `color` stays). Frames pause.
bool ChooseColor(HDLG owner, COLORREF& color, COLORREF (&custom)[16]);
// Fills a control's client rectangle with one colour (a solid brush of GDI); the fill
// stays until the next one. False for a missing control.
bool PaintSolid(HDLG dialog, int id, COLORREF color);
// The control's last fill; false when it has none.
bool GetSolidFill(HDLG control, COLORREF& color);

// A pop-up window beside the dialogs: a caption and a client area of that many pixels,
// hidden, owned by `owner` (centred on it), no controls and no WM_INITDIALOG. Its close box
// sends WM_CLOSE to the procedure (may be null); an answer of 0 is the default processing,
// which destroys the window. DestroyWindow sends WM_DESTROY and frees it whatever the answer.
// 0 for an empty size.
HDLG CreatePopupWindow(std::u16string_view caption, int clientWidth, int clientHeight, win32::HWND owner,
                       DLGPROC procedure);
bool IsPopupWindow(HDLG window);
// A pop-up window's picture: a 32-bit bitmap (0xAARRGGBB, rows top-down, pitch in pixels)
// painted over its client area; it stays until the next one. False for anything else.
bool PaintBitmap(HDLG window, const std::uint32_t* pixels, int width, int height, int pitch);
bool GetPaintedBitmap(HDLG window, std::vector<std::uint32_t>& pixels, int& width, int& height);

// What a display backend does: it shows the model's dialogs as real windows. It learns of
// every change of the model through Changed and feeds user input back through the user
// operations of DialogTestApi.h.
class DialogBackend
{
public:
    virtual ~DialogBackend() = default;
    virtual void Created(HDLG /*dialog*/) {}
    virtual void Destroyed(HDLG /*dialog*/) {}
    // Something of the dialog changed (shown, moved, a control's text, rows, state).
    virtual void Changed(HDLG /*dialog*/, HDLG /*control*/) {}
    // Handles pending toolkit input without waiting; true when it did anything.
    virtual bool Iterate() { return false; }
    // Waits for toolkit input briefly (a modal run's loop).
    virtual void Wait() {}
    // Runs the chooser; false when this backend has none (the model then answers).
    virtual bool ChooseFile(const FileChooser& /*chooser*/, std::u16string& /*result*/) { return false; }
    // Runs the colour chooser; false when this backend has none (the model then answers).
    virtual bool ChooseColor(HDLG /*owner*/, COLORREF& /*color*/, bool& /*chosen*/) { return false; }
};
// The backend in use (null: headless). The layer does not own it.
void SetBackend(DialogBackend* backend);
DialogBackend* GetBackend();
// True when dialogs get windows; the first call (or dialog) loads the display backend.
bool HasDisplayBackend();
// The display backend's module beside the program, opened on a display unless
// SKYROUTE_HEADLESS is set; headless without it. Once per run.
void LoadDisplayBackend();
// The toolkit's environment (X11 beside SDL's window, no accessibility bus, settings in
// memory); call before any thread starts.
void PrepareDisplayEnvironment();

// Destroys every dialog, timer and template (end of a test or of the run).
void ResetLayer();
} // namespace dialogs
