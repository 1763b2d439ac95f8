#pragma once
// The user's side of the dialog layer: what a person does to a dialog, as the display
// backend reports it and as tests do it without one. Each operation changes the model and
// sends the notifications the action gives, at once (paints follow at the next pump).
// A fake clock lets tests run timers without waiting; queued chooser answers and a modal
// driver stand in for the person at a modal run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialogs/Dialogs.h"

namespace dialogs
{
// Buttons, check and radio boxes (a box toggles, then BN_CLICKED), notifying statics.
// False for a missing, disabled or hidden control.
bool UserClick(HDLG dialog, int id);
// A list or combo row: selects it (LBN_SELCHANGE / CBN_SELCHANGE), then LBN_DBLCLK.
bool UserDoubleClick(HDLG dialog, int id, int row);
// A list or combo row clicked once: the selection and LBN_SELCHANGE / CBN_SELCHANGE.
bool UserSelect(HDLG dialog, int id, int row);
// The scroll bar of a list dragged so that this row is its top one: the list moves, then
// WM_VSCROLL to the dialog.
bool UserScroll(HDLG dialog, int id, int topIndex);
// Replaces an edit's text as typing does: one EN_CHANGE.
bool UserType(HDLG dialog, int id, std::u16string_view text);
// The control takes the keyboard focus: EN_SETFOCUS from an edit, LBN_SETFOCUS from a list.
bool UserFocus(HDLG dialog, int id);
// A key pressed in a control: WM_KEYDOWN (wParam = virtual key) to the control.
bool UserKey(HDLG dialog, int id, UINT virtualKey);
// Drags a track bar's thumb to a position (kept inside the range): WM_HSCROLL at once,
// then a repaint.
bool UserDrag(HDLG dialog, int id, int position);
// The title bar's close box: WM_SYSCOMMAND SC_CLOSE.
bool UserClose(HDLG dialog);

// The first dialog whose caption is this (0 when none).
HDLG FindDialog(std::u16string_view caption);

// Timers and the pump run on a clock of the test's own while it is on.
void UseFakeClock(bool on);
// Moves the fake clock on, then pumps once.
void Advance(std::uint32_t milliseconds);
std::uint64_t NowMilliseconds();

// The next chooser returns this (empty: cancelled); answers are used in order. Without a
// queued answer or a backend the chooser is cancelled.
void QueueChooserAnswer(std::u16string_view path);
// Called once per loop of a modal run with the modal dialog; it ends the run by EndDialog.
// A run that its driver does not end within 10,000 loops ends IDCANCEL, with a record.
// The next colour chooser answers this colour (or is cancelled, for none); answers in order.
// Without a queued answer or a backend the chooser is cancelled.
void QueueColorAnswer(std::optional<COLORREF> color);
using ModalDriver = std::function<void(HDLG)>;
void SetModalDriver(ModalDriver driver);

// Counts of what the model sent, for tests: paint notifications since the last reset.
int PaintsSent();
void ResetCounters();

// Writes each shown dialog's controls to this file after a change (caption, id, screen
// rectangle, text; list and combo rows as id:row). Empty turns it off. An unwritable file
// gets one record and no further attempts.
void SetDialogMapFile(const std::string& path);
} // namespace dialogs
