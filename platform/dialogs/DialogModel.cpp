// The dialogs' model: every window, control and timer lives here; the backend only mirrors.
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "platform/dialogs/DialogTestApi.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ItemTable.h"
#include "platform/win32/Win32.h"

namespace dialogs
{
namespace
{
// Templates are laid out in units, windows in pixels: a control 50 units wide is 100 pixels.
// Pop-up windows give their size in pixels and skip this factor.
constexpr int kPixelsPerUnit = 2;
constexpr int kListRowUnits = 8;
// Ends a modal dialog that has no backend and whose driver does not close it, so that a test
// cannot hang.
constexpr int kModalLoopLimit = 10000;

struct Row
{
    std::u16string text;
    LPARAM data = 0;
};

// Position and size are in template units, relative to the dialog. Controls live by value in
// Dialog::controls and slots refer to them by index, so that vector must not be reordered or
// shortened once Adopt has run.
struct Control
{
    HDLG handle = 0;
    int id = kNoId;
    ControlKind kind = ControlKind::Static;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string text;
    bool enabled = true;
    WPARAM check = BST_UNCHECKED;
    int position = 0, rangeMin = 0, rangeMax = 100;
    // True while the handle waits in Layer::paintQueue; it keeps a control from being queued
    // twice.
    bool paintPending = false;
    std::vector<Row> rows;
    // A row index, or -1 for no selection; inserting and deleting rows shift it so that it stays
    // on the same row.
    int selection = -1;
    int topIndex = 0;
    LPARAM selStart = 0, selEnd = 0;
    // Tells a control painted black from one that was never painted, as fill is 0 in both cases.
    bool filled = false;
    COLORREF fill = 0;

    bool IsList() const { return kind == ControlKind::ListBox || kind == ControlKind::ComboBox; }
    // The kind is checked with the flag because list boxes and combo boxes have separate sort
    // styles.
    bool Sorted() const
    {
        return (kind == ControlKind::ListBox && (style & LBS_SORT)) ||
               (kind == ControlKind::ComboBox && (style & CBS_SORT));
    }
};

// Owned by Layer::dialogs until FreeDialog moves it to the graveyard. It is held by unique_ptr, so
// the raw pointers in the slots survive changes to the map.
struct Dialog
{
    HDLG handle = 0;
    int templateId = 0;
    std::u16string caption;
    win32::HWND owner = nullptr;
    DLGPROC procedure = nullptr;
    // In pixels, unlike the controls' own fields.
    int x = 0, y = 0, width = 0, height = 0;
    bool visible = false;
    bool shownOnce = false;
    bool modal = false;
    // EndDialog only sets this and the result; the loop in DialogBoxParam sees it and destroys the
    // window.
    bool ended = false;
    INT_PTR result = 0;
    std::vector<Control> controls;
    ItemTable items; // the controls' places by id
    // A pop-up window (no template): its close box sends WM_CLOSE; its picture is a bitmap.
    bool popup = false;
    // Rows lie without gaps, bitmapWidth pixels each, whatever pitch the caller had.
    std::vector<std::uint32_t> bitmap;
    int bitmapWidth = 0, bitmapHeight = 0;
};

// The pair of dialog and id is unique, since SetTimer removes an equal timer first. Both times are
// milliseconds of Now().
struct Timer
{
    HDLG dialog = 0;
    std::uintptr_t id = 0;
    std::uint32_t elapse = 0;
    std::uint64_t due = 0;
};

// texts[i] belongs to controls[i]. New dialogs take the text from texts and everything else from
// controls.
struct StoredTemplate
{
    int id = 0;
    std::u16string caption;
    int cx = 0, cy = 0;
    std::vector<ControlTemplate> controls;
    std::vector<std::u16string> texts; // the controls' texts, owned here
};

struct PendingPaint
{
    HDLG dialog;
    HDLG control;
    int id;
};

// A handle's window: a dialog, or one of its controls by its place. Handles are never used
// twice, so a slot indexed by the handle finds either without a search.
struct Slot
{
    // The largest size_t cannot be a control's index, so it marks the slot of the dialog itself.
    static constexpr std::size_t kDialog = static_cast<std::size_t>(-1);
    Dialog* dialog = nullptr;
    std::size_t control = kDialog;
};

struct Layer
{
    std::map<int, StoredTemplate> templates;
    std::map<HDLG, std::unique_ptr<Dialog>> dialogs;
    // Every window by its handle: a message to a control finds it and its dialog on every
    // bar move and repaint.
    std::vector<Slot> slots;
    std::vector<Timer> timers;
    // No timer is due before this (it may lie earlier than the earliest): a pump before it
    // skips the timer pass.
    std::uint64_t timersDue = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::unique_ptr<Dialog>> graveyard; // destroyed inside a dispatch
    std::vector<PendingPaint> paintSweep;
    // Controls whose paint is pending, in marking order: the pump visits these, not every control.
    std::vector<HDLG> paintQueue;
    // The sweep lists are kept between pumps so that their storage is reused instead of allocated
    // on each pass.
    std::vector<HDLG> paintQueueSweep;
    std::vector<Timer> timerSweep;
    // Starts at 1 because 0 means no window. Dialogs and controls draw from the same count, and
    // ResetLayer leaves it alone, so a handle from before a reset cannot name a new window.
    HDLG nextHandle = 1;
    // How many dialog procedures are on the stack now; destroyed dialogs are freed only when it is
    // back at 0.
    int dispatchDepth = 0;
    DialogBackend* backend = nullptr;
    bool fakeClock = false;
    std::uint64_t fakeNow = 0;
    std::vector<std::u16string> chooserAnswers;
    // An empty optional stands for a chooser that was cancelled.
    std::vector<std::optional<COLORREF>> colorAnswers;
    ModalDriver modalDriver;
    int paintsSent = 0;
    std::string mapFile;
    bool mapDirty = false;
    bool mapFailed = false;
    // Set once the environment has been asked for the map's path, or once a caller has set the
    // path, so that the environment cannot replace it later.
    bool mapFileRead = false;
};

// Every call of the layer starts here, many times a bar move: the layer is made once out of
// line and reached through a pointer that needs no start-up order (it is zero at load).
Layer* s_pLayer = nullptr;

[[gnu::noinline]] Layer& MakeLayer()
{
    static Layer layer;
    s_pLayer = &layer;
    return layer;
}

inline Layer& L()
{
    return s_pLayer ? *s_pLayer : MakeLayer();
}

void Record(const std::string& text)
{
    win32::OutputDebugStringA("Dialogs: " + text + "\n");
}

// Null for handle 0, for a handle not given out yet and for a destroyed window, whose slot was
// cleared. The pointer goes into a vector that grows with new windows, so don't keep it across a
// call that may create one.
const Slot* FindSlot(HDLG handle)
{
    // Before the layer is made there is no window: the look-up makes nothing.
    if (!s_pLayer)
        return nullptr;
    const std::vector<Slot>& slots = s_pLayer->slots;
    return handle < slots.size() && slots[handle].dialog ? &slots[handle] : nullptr;
}

void SetSlot(HDLG handle, Dialog* dialog, std::size_t control)
{
    std::vector<Slot>& slots = L().slots;
    // Handle 7 with five slots grows the table to eight; the slots between stay empty until their
    // own windows are adopted.
    if (handle >= slots.size())
        slots.resize(static_cast<std::size_t>(handle) + 1);
    slots[handle] = {dialog, control};
}

void ClearSlot(HDLG handle)
{
    if (handle < L().slots.size())
        L().slots[handle] = Slot();
}

// A new window into the layer: the dialog and each of its controls by handle.
HDLG Adopt(std::unique_ptr<Dialog> dialog)
{
    // Read before the move below, after which the pointer is null. The slots hold the object's
    // address, which moving the unique_ptr does not change.
    const HDLG handle = dialog->handle;
    SetSlot(handle, dialog.get(), Slot::kDialog);
    for (std::size_t index = 0; index < dialog->controls.size(); ++index)
        SetSlot(dialog->controls[index].handle, dialog.get(), index);
    L().dialogs[handle] = std::move(dialog);
    return handle;
}

// A control's handle gives null here, so functions meant for dialogs refuse controls.
Dialog* FindDialogObject(HDLG handle)
{
    const Slot* slot = FindSlot(handle);
    return slot && slot->control == Slot::kDialog ? slot->dialog : nullptr;
}

Control* FindControl(HDLG handle)
{
    const Slot* slot = FindSlot(handle);
    return slot && slot->control != Slot::kDialog ? &slot->dialog->controls[slot->control] : nullptr;
}

// Controls carrying kNoId cannot be found by id, only by handle or through GetControlAt.
Control* FindItemOf(Dialog& object, int id)
{
    const int place = id == kNoId ? -1 : object.items.Find(id);
    return place < 0 ? nullptr : &object.controls[static_cast<std::size_t>(place)];
}

Control* FindItem(HDLG dialog, int id)
{
    Dialog* object = FindDialogObject(dialog);
    return object ? FindItemOf(*object, id) : nullptr;
}

// Every visible change passes here: it makes the map due for rewriting and tells the backend, if
// there is one. A control of 0 means the dialog itself changed.
void Changed(HDLG dialog, HDLG control)
{
    Layer& layer = L();
    layer.mapDirty = true;
    if (layer.backend)
        layer.backend->Changed(dialog, control);
}

// Out of line: a dispatch that destroyed nothing keeps a light frame.
[[gnu::noinline]] void BuryGraveyard(Layer& layer)
{
    layer.graveyard.clear();
}

// The graveyard empties once no dispatch is on the stack, so a procedure that destroys its
// own window returns into memory that still exists.
struct DispatchScope
{
    // Scopes nest: when a procedure at depth 1 sends a message handled at depth 2, a dialog
    // destroyed there is kept until the outer procedure has returned too.
    DispatchScope() : layer(L()) { ++layer.dispatchDepth; }
    ~DispatchScope()
    {
        if (--layer.dispatchDepth == 0 && !layer.graveyard.empty()) [[unlikely]]
            BuryGraveyard(layer);
    }
    Layer& layer;
};

// For a caller that holds the dialog already; a procedure that destroys it leaves the
// object in the graveyard until the dispatch ends.
INT_PTR SendTo(const Dialog& object, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!object.procedure)
        return 0;
    DispatchScope scope;
    return object.procedure(object.handle, message, wParam, lParam);
}

INT_PTR Send(HDLG dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Dialog* object = FindDialogObject(dialog);
    return object ? SendTo(*object, message, wParam, lParam) : 0;
}

// Packs the id into the low word and the code into the high word, with the control's handle in
// lParam, as Win32 does. The procedure may destroy the dialog, so callers must look the control up
// again before using it further.
void SendCommand(HDLG dialog, const Control& control, UINT code)
{
    Send(dialog, WM_COMMAND, MakeWParam(static_cast<UINT>(control.id), code), static_cast<LPARAM>(control.handle));
}

// Lower-cases for comparing: ASCII through tolower, and the Latin-1 capitals 0xC0 to 0xDE by
// adding 0x20, so 0xC9 becomes 0xE9. 0xD7 is left out because it is the multiplication sign. Other
// characters stay as they are, so they compare by exact code.
std::u16string Fold(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        if (c < 0x80)
            c = static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c)));
        else if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 0x20);
    return folded;
}

// Returns the new row's index. In a sorted list equal texts keep the order they were added in, as
// upper_bound goes past them.
int AddRow(Control& control, std::u16string_view text)
{
    Row row{std::u16string(text), 0};
    if (!control.Sorted())
    {
        control.rows.push_back(std::move(row));
        return static_cast<int>(control.rows.size()) - 1;
    }
    const std::u16string key = Fold(text);
    auto at = std::upper_bound(control.rows.begin(), control.rows.end(), key,
                               [](const std::u16string& k, const Row& r) { return k < Fold(r.text); });
    const int index = static_cast<int>(at - control.rows.begin());
    control.rows.insert(at, std::move(row));
    // With rows "Alpha" and "beta" and the second selected, adding "Apple" puts it at index 1 and
    // moves the selection to 2, still on "beta".
    if (control.selection >= index)
        ++control.selection;
    return index;
}

// Searches without regard to case, starting after the given row and wrapping, so that row itself
// is tried last: with three rows and startAfter 1 the order is 2, 0, 1. LB_ERR as the start begins
// at row 0. An empty list returns LB_ERR without entering the loop.
int FindRow(const Control& control, WPARAM startAfter, std::u16string_view prefix, bool exact = false)
{
    const std::u16string key = Fold(prefix);
    const int count = static_cast<int>(control.rows.size());
    const int start = static_cast<LPARAM>(startAfter) == LB_ERR ? -1 : static_cast<int>(startAfter);
    for (int step = 1; step <= count; ++step)
    {
        const int index = (start + step) % count;
        const std::u16string text = Fold(control.rows[index].text);
        // A row shorter than the prefix does not match, because compare then sees a shorter
        // string.
        if (exact ? text == key : text.compare(0, key.size(), key) == 0)
            return index;
    }
    return static_cast<int>(LB_ERR);
}

void SetText(HDLG dialog, Control& control, std::u16string_view text)
{
    // A label rewritten on every bar move keeps its storage: same length, the digits copied.
    if (text.size() == control.text.size())
    {
        // A few digits: copied here rather than through a library call.
        char16_t* to = control.text.data();
        for (std::size_t at = 0; at < text.size(); ++at)
            to[at] = text[at];
    }
    else
        control.text.assign(text);
    // The selection collapses to the end of the new text, so it cannot point past a text that got
    // shorter.
    control.selStart = control.selEnd = static_cast<LPARAM>(control.text.size());
    // The change is announced before EN_CHANGE goes out, as the procedure may destroy the dialog
    // and with it this control.
    Changed(dialog, control.handle);
    if (control.kind == ControlKind::Edit)
        SendCommand(dialog, control, EN_CHANGE);
}

// Only queues; PeekDialogMessage sends the paint. Several marks between two pumps become one
// paint.
void QueuePaint(Control& control)
{
    if (control.paintPending)
        return;
    control.paintPending = true;
    L().paintQueue.push_back(control.handle);
}

void MarkPaint(HDLG dialog, Control& control)
{
    QueuePaint(control);
    Changed(dialog, control.handle);
}

// The getters return at once. The setters fall out of the switch to the shared end, which brings
// the position back into range and announces the change; a nonzero wParam also queues a paint.
LPARAM TrackBarMessage(HDLG dialog, Control& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool redraw = wParam != 0;
    switch (message)
    {
    case TBM_GETPOS:
        return control.position;
    case TBM_GETRANGEMIN:
        return control.rangeMin;
    case TBM_GETRANGEMAX:
        return control.rangeMax;
    case TBM_SETPOS:
        // The inner clamp comes first so that a 64-bit value is not cut to its low half:
        // 0x100000000 would become 0, but ends at rangeMax instead. The upper bound is never below
        // rangeMin, as std::clamp requires: a range of 10 to 5 gives 10.
        control.position = std::clamp(static_cast<int>(std::clamp<LPARAM>(lParam, INT32_MIN, INT32_MAX)),
                                      control.rangeMin, std::max(control.rangeMin, control.rangeMax));
        break;
    case TBM_SETRANGE:
        // Both ends are signed 16-bit halves of lParam: 0x0064FFF6 sets the range -10 to 100.
        control.rangeMin = static_cast<std::int16_t>(lParam & 0xFFFF);
        control.rangeMax = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
        break;
    case TBM_SETRANGEMIN:
        control.rangeMin = static_cast<int>(lParam);
        break;
    case TBM_SETRANGEMAX:
        control.rangeMax = static_cast<int>(lParam);
        break;
    default:
        return 0;
    }
    // A narrower range pulls the position along: at 80, a new maximum of 50 leaves it at 50.
    control.position = std::clamp(control.position, control.rangeMin, std::max(control.rangeMin, control.rangeMax));
    if (redraw)
        MarkPaint(dialog, control);
    else
        Changed(dialog, control.handle);
    return 0;
}

// Texts travel as pointers to std::u16string in lParam, both in and out, not as raw characters.
// Messages that only read return directly; those that alter what is shown break out of the switch
// to reach Changed.
LPARAM ListMessage(HDLG dialog, Control& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool combo = control.kind == ControlKind::ComboBox;
    auto rowAt = [&](WPARAM index) -> Row* {
        return index < control.rows.size() ? &control.rows[index] : nullptr;
    };
    // Combo and list messages share their meaning; map combo codes onto list ones.
    if (combo)
        switch (message)
        {
        case CB_ADDSTRING: message = LB_ADDSTRING; break;
        case CB_DELETESTRING: message = LB_DELETESTRING; break;
        case CB_GETCOUNT: message = LB_GETCOUNT; break;
        case CB_GETCURSEL: message = LB_GETCURSEL; break;
        case CB_GETLBTEXT: message = LB_GETTEXT; break;
        case CB_GETLBTEXTLEN: message = LB_GETTEXTLEN; break;
        case CB_RESETCONTENT: message = LB_RESETCONTENT; break;
        case CB_FINDSTRING: message = LB_FINDSTRING; break;
        case CB_SETCURSEL: message = LB_SETCURSEL; break;
        case CB_GETITEMDATA: message = LB_GETITEMDATA; break;
        case CB_SETITEMDATA: message = LB_SETITEMDATA; break;
        // A combo box accepts only its own codes; list codes and WM_VSCROLL sent to it end here.
        default: return LB_ERR;
        }
    LPARAM answer = LB_ERR;
    switch (message)
    {
    case LB_ADDSTRING:
        answer = lParam ? AddRow(control, *reinterpret_cast<const std::u16string*>(lParam)) : LB_ERR;
        break;
    case LB_INSERTSTRING:
        // An index equal to the row count is allowed and appends; one beyond it is refused.
        if (!lParam || (static_cast<LPARAM>(wParam) != LB_ERR && wParam > control.rows.size()))
            return LB_ERR;
        {
            // -1 appends; an unsorted list keeps the row where it is put, as Win32's does.
            const std::size_t at = static_cast<LPARAM>(wParam) == LB_ERR ? control.rows.size() : wParam;
            control.rows.insert(control.rows.begin() + static_cast<std::ptrdiff_t>(at),
                                Row{*reinterpret_cast<const std::u16string*>(lParam), 0});
            if (control.selection >= static_cast<int>(at))
                ++control.selection;
            answer = static_cast<LPARAM>(at);
        }
        break;
    case LB_GETTOPINDEX:
        // Limited on reading, because deleting rows does not move topIndex: 8 stored with five
        // rows left reads as 4, and an empty list reads as 0.
        return std::min<LPARAM>(control.topIndex, std::max<LPARAM>(0, static_cast<LPARAM>(control.rows.size()) - 1));
    case LB_SETTOPINDEX:
        if (!control.rows.empty() && !rowAt(wParam))
            return LB_ERR;
        control.topIndex = static_cast<int>(wParam);
        answer = 0;
        break;
    case WM_VSCROLL:
        // Only the thumb's end position moves the list here; lines and pages are the toolkit's.
        if (LowWord(wParam) != SB_THUMBPOSITION || control.rows.empty())
            return 0;
        // The new top row is the high word, held to the last row; the empty list was turned away
        // above, so the bound is at least 0.
        control.topIndex = std::min<int>(static_cast<int>(HighWord(wParam)), static_cast<int>(control.rows.size()) - 1);
        answer = 0;
        break;
    case LB_FINDSTRINGEXACT:
        return control.rows.empty() || !lParam
                   ? LB_ERR
                   : FindRow(control, wParam, *reinterpret_cast<const std::u16string*>(lParam), true);
    case LB_DELETESTRING:
        if (!rowAt(wParam))
            return LB_ERR;
        control.rows.erase(control.rows.begin() + static_cast<std::ptrdiff_t>(wParam));
        // Deleting the selected row clears the selection, and deleting one above it moves the
        // selection up: with row 3 selected, deleting row 1 leaves 2.
        if (control.selection == static_cast<int>(wParam))
            control.selection = -1;
        else if (control.selection > static_cast<int>(wParam))
            --control.selection;
        answer = static_cast<LPARAM>(control.rows.size());
        break;
    case LB_RESETCONTENT:
        control.rows.clear();
        control.selection = -1;
        control.topIndex = 0;
        answer = 0;
        break;
    case LB_SETCURSEL:
        // An index outside the list, -1 included, clears the selection and answers LB_ERR.
        control.selection = rowAt(wParam) ? static_cast<int>(wParam) : -1;
        answer = control.selection < 0 ? LB_ERR : control.selection;
        break;
    case LB_GETCURSEL:
        return control.selection;
    case LB_GETCOUNT:
        return static_cast<LPARAM>(control.rows.size());
    case LB_GETTEXT:
        if (!rowAt(wParam) || !lParam)
            return LB_ERR;
        *reinterpret_cast<std::u16string*>(lParam) = control.rows[wParam].text;
        return static_cast<LPARAM>(control.rows[wParam].text.size());
    case LB_GETTEXTLEN:
        return rowAt(wParam) ? static_cast<LPARAM>(control.rows[wParam].text.size()) : LB_ERR;
    case LB_FINDSTRING:
        return control.rows.empty() || !lParam
                   ? LB_ERR
                   : FindRow(control, wParam, *reinterpret_cast<const std::u16string*>(lParam));
    case LB_GETITEMDATA:
        return rowAt(wParam) ? control.rows[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!rowAt(wParam))
            return LB_ERR;
        // The data is not shown or written to the map, so nothing is announced.
        control.rows[wParam].data = lParam;
        return 0;
    default:
        return LB_ERR;
    }
    Changed(dialog, control.handle);
    return answer;
}

// Milliseconds since the first reading of the real clock, or the fake time that Advance moves.
std::uint64_t Now()
{
    if (L().fakeClock)
        return L().fakeNow;
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// Clears the slots first, so that the handles are already dead when the backend hears of it. The
// paint queue is left alone: the pump drops handles that no longer lead to a control.
void FreeDialog(HDLG handle)
{
    auto found = L().dialogs.find(handle);
    if (found == L().dialogs.end())
        return;
    for (const Control& control : found->second->controls)
        ClearSlot(control.handle);
    ClearSlot(handle);
    std::erase_if(L().timers, [handle](const Timer& timer) { return timer.dialog == handle; });
    if (L().backend)
        L().backend->Destroyed(handle);
    // Moved out before the map entry is erased, which would otherwise delete an object whose
    // procedure may still be running.
    L().graveyard.push_back(std::move(found->second));
    L().dialogs.erase(found);
    L().mapDirty = true;
    // Outside a dispatch nobody else would empty the graveyard, so it is done here.
    if (L().dispatchDepth == 0)
        L().graveyard.clear();
}

// The map puts texts in quotes, one entry a line, so quotes and line breaks become spaces to keep
// each entry whole.
std::string MapText(std::u16string_view text)
{
    std::string narrow = win32::WideToUtf8(text);
    for (char& c : narrow)
        if (c == '"' || c == '\n' || c == '\r')
            c = ' ';
    return narrow;
}

// Writes a new file beside the map and renames it over the old one, so a reader sees either the
// earlier map or the finished one. After a failure nothing more is written until SetDialogMapFile
// or ResetLayer clears the flag.
void WriteDialogMap()
{
    Layer& layer = L();
    if (!layer.mapFileRead)
    {
        layer.mapFileRead = true;
        if (const char* path = std::getenv("SKYROUTE_DIALOG_MAP"); path && *path && layer.mapFile.empty())
            layer.mapFile = path;
    }
    if (!layer.mapDirty || layer.mapFile.empty() || layer.mapFailed)
        return;
    layer.mapDirty = false;
    const std::string temporary = layer.mapFile + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
    {
        layer.mapFailed = true;
        Record("the dialog map \"" + layer.mapFile + "\" cannot be written; no map is kept");
        return;
    }
    for (const auto& [handle, dialog] : layer.dialogs)
    {
        if (!dialog->visible)
            continue;
        const std::string caption = MapText(dialog->caption);
        std::fprintf(file, "dialog \"%s\" %d %d %d %d\n", caption.c_str(), dialog->x, dialog->y,
                     dialog->x + dialog->width, dialog->y + dialog->height);
        for (const Control& control : dialog->controls)
        {
            if (control.id == kNoId)
                continue;
            // A control at 7 units in a dialog at pixel 100 starts at 100 + 7 * 2 = 114.
            const int left = dialog->x + control.x * kPixelsPerUnit;
            const int top = dialog->y + control.y * kPixelsPerUnit;
            std::string text = MapText(control.text);
            // A track bar has its position in the map in place of a text, so a reader can tell
            // where it stands.
            if (control.kind == ControlKind::TrackBar)
                text = std::to_string(control.position);
            if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton)
                text += control.check == BST_CHECKED ? " [x]" : " [ ]";
            if (control.filled)
                text += " fill " + std::to_string(GetRValue(control.fill)) + " " + std::to_string(GetGValue(control.fill)) +
                        " " + std::to_string(GetBValue(control.fill));
            std::fprintf(file, "control \"%s\" %d %d %d %d %d \"%s\"\n", caption.c_str(), control.id, left, top,
                         left + control.cx * kPixelsPerUnit, top + control.cy * kPixelsPerUnit, text.c_str());
            if (!control.IsList())
                continue;
            // Rows where the list shows them: scrolled down, the first rows lie above it.
            const int rowHeight = kListRowUnits * kPixelsPerUnit;
            for (std::size_t row = 0; row < control.rows.size(); ++row)
            {
                // Rows are 16 pixels high. With topIndex 3, row 5 starts 32 pixels below the
                // list's top and row 0 starts 48 above it.
                const int rowTop = top + (static_cast<int>(row) - control.topIndex) * rowHeight;
                std::fprintf(file, "row \"%s\" %d:%zu %d %d %d %d \"%s\"\n", caption.c_str(), control.id, row, left,
                             rowTop, left + control.cx * kPixelsPerUnit, rowTop + rowHeight,
                             MapText(control.rows[row].text).c_str());
            }
            if (control.selection >= 0)
                std::fprintf(file, "selected \"%s\" %d:%d\n", caption.c_str(), control.id, control.selection);
        }
    }
    // Output is buffered, so a full disk may show only when the file is closed; the map is
    // replaced only if that worked.
    const bool written = std::fclose(file) == 0;
    if (!written || std::rename(temporary.c_str(), layer.mapFile.c_str()) != 0)
    {
        layer.mapFailed = true;
        Record("the dialog map \"" + layer.mapFile + "\" cannot be written; no map is kept");
    }
}

// Shared by modal and modeless creation. Returns 0 for an unknown template, and also when the
// procedure destroys the window during WM_INITDIALOG. The dialog starts hidden; ShowWindow makes
// it visible.
HDLG CreateFromTemplate(int templateId, win32::HWND owner, DLGPROC procedure, LPARAM param, bool modal)
{
    LoadDisplayBackend();
    Layer& layer = L();
    auto found = layer.templates.find(templateId);
    if (found == layer.templates.end())
    {
        Record("no dialog template " + std::to_string(templateId));
        return 0;
    }
    const StoredTemplate& stored = found->second;
    auto dialog = std::make_unique<Dialog>();
    // The dialog takes its handle before its controls, and they take theirs in template order.
    // SendPendingPaints sorts by handle and relies on this.
    dialog->handle = layer.nextHandle++;
    dialog->templateId = templateId;
    dialog->caption = stored.caption;
    dialog->owner = owner;
    dialog->procedure = procedure;
    dialog->modal = modal;
    dialog->width = stored.cx * kPixelsPerUnit;
    dialog->height = stored.cy * kPixelsPerUnit;
    win32::RECT ownerRect;
    // A dialog with an owner opens 20 pixels right of and below the owner's corner; without one it
    // stays at 0, 0.
    if (owner && win32::GetWindowRect(owner, ownerRect))
    {
        dialog->x = ownerRect.left + 20;
        dialog->y = ownerRect.top + 20;
    }
    for (std::size_t index = 0; index < stored.controls.size(); ++index)
    {
        const ControlTemplate& from = stored.controls[index];
        Control control;
        control.handle = layer.nextHandle++;
        control.id = from.id;
        control.kind = from.kind;
        control.style = from.style;
        control.x = from.x;
        control.y = from.y;
        control.cx = from.cx;
        control.cy = from.cy;
        control.text = stored.texts[index];
        dialog->controls.push_back(std::move(control));
    }
    std::vector<int> ids;
    // The ids go in the same order as the controls, because the table's answer is used as an index
    // into them.
    for (const Control& control : dialog->controls)
        ids.push_back(control.id);
    dialog->items.Build(ids, kNoId);
    const HDLG handle = Adopt(std::move(dialog));
    // The backend hears of the window before WM_INITDIALOG, so the changes made by the procedure
    // concern a window it has been told about.
    if (layer.backend)
        layer.backend->Created(handle);
    Send(handle, WM_INITDIALOG, 0, param);
    return IsWindow(handle) ? handle : 0;
}
} // namespace

// Registering an id again replaces its template. Dialogs already open keep their own copies of the
// captions, texts and positions.
bool RegisterTemplate(const DialogTemplate& dialogTemplate)
{
    std::string why;
    if (!CheckTemplate(dialogTemplate, &why))
    {
        Record("dialog template " + std::to_string(dialogTemplate.id) + " refused: " + why);
        return false;
    }
    StoredTemplate stored;
    stored.id = dialogTemplate.id;
    stored.caption = dialogTemplate.caption;
    stored.cx = dialogTemplate.cx;
    stored.cy = dialogTemplate.cy;
    stored.controls.assign(dialogTemplate.controls.begin(), dialogTemplate.controls.end());
    for (const ControlTemplate& control : dialogTemplate.controls)
        stored.texts.emplace_back(control.text);
    L().templates[dialogTemplate.id] = std::move(stored);
    return true;
}

bool IsTemplateKnown(int templateId)
{
    return L().templates.count(templateId) != 0;
}

HDLG CreateDialogParam(int templateId, win32::HWND owner, DLGPROC procedure, LPARAM param)
{
    return CreateFromTemplate(templateId, owner, procedure, param, false);
}

// Runs its own pump until the dialog has ended. Returns -1 when no dialog could be made, the value
// given to EndDialog when there was one, and IDCANCEL when the window was destroyed directly or
// nobody answered it.
INT_PTR DialogBoxParam(int templateId, win32::HWND owner, DLGPROC procedure, LPARAM param)
{
    const HDLG dialog = CreateFromTemplate(templateId, owner, procedure, param, true);
    if (!dialog)
        return -1;
    ShowWindow(dialog, SW_SHOWNA);
    INT_PTR result = IDCANCEL;
    for (int loop = 0;; ++loop)
    {
        // Looked up again on every round, since any message in the round before may have destroyed
        // the dialog.
        Dialog* object = FindDialogObject(dialog);
        if (!object)
            break;
        // Checked before pumping, so a procedure that calls EndDialog during WM_INITDIALOG ends
        // the dialog without a further message.
        if (object->ended)
        {
            result = object->result;
            break;
        }
        if (L().backend)
        {
            // Waits only when the pump found nothing to do; otherwise work that is ready would be
            // held up.
            if (!PeekDialogMessage())
                L().backend->Wait();
            continue;
        }
        // Without a backend the modal driver plays the user. It is called at most 10000 times for
        // one dialog.
        if (!L().modalDriver || loop >= kModalLoopLimit)
        {
            Record("a modal dialog ran without anyone to answer it; cancelled");
            break;
        }
        L().modalDriver(dialog);
        PeekDialogMessage();
    }
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

// Refuses modeless dialogs, which have no loop to notice the flag; those are closed with
// DestroyWindow. The window still exists when this returns.
bool EndDialog(HDLG dialog, INT_PTR result)
{
    Dialog* object = FindDialogObject(dialog);
    if (!object || !object->modal)
        return false;
    object->ended = true;
    object->result = result;
    return true;
}

// WM_DESTROY goes out while the handles still work, so the procedure can read its controls one
// last time. Controls cannot be destroyed on their own.
bool DestroyWindow(HDLG dialog)
{
    if (!FindDialogObject(dialog))
        return false;
    Send(dialog, WM_DESTROY, 0, 0);
    FreeDialog(dialog);
    return true;
}

bool IsWindow(HDLG window)
{
    return FindDialogObject(window) || FindControl(window);
}

// Returns whether the dialog was visible before, not whether the call succeeded, so false has two
// meanings.
bool ShowWindow(HDLG dialog, int command)
{
    Dialog* object = FindDialogObject(dialog);
    if (!object)
        return false;
    const bool was = object->visible;
    object->visible = command != SW_HIDE;
    // The first showing asks for a paint of every track bar, as no move has marked them yet.
    // Hiding and showing again does not repeat this.
    if (object->visible && !object->shownOnce)
    {
        object->shownOnce = true;
        for (Control& control : object->controls)
            if (control.kind == ControlKind::TrackBar)
                QueuePaint(control);
    }
    Changed(dialog, 0);
    return was;
}

bool IsWindowVisible(HDLG dialog)
{
    const Dialog* object = FindDialogObject(dialog);
    return object && object->visible;
}

bool GetWindowRect(HDLG dialog, win32::RECT& rect)
{
    const Dialog* object = FindDialogObject(dialog);
    if (!object)
        return false;
    rect = {object->x, object->y, object->x + object->width, object->y + object->height};
    return true;
}

bool SetWindowPosition(HDLG dialog, int x, int y)
{
    Dialog* object = FindDialogObject(dialog);
    if (!object)
        return false;
    object->x = x;
    object->y = y;
    Changed(dialog, 0);
    return true;
}

win32::HWND GetOwner(HDLG dialog)
{
    const Dialog* object = FindDialogObject(dialog);
    return object ? object->owner : nullptr;
}

// Gives a dialog's caption or a control's text; an unknown handle gives an empty string.
std::u16string GetWindowText(HDLG dialog)
{
    const Dialog* object = FindDialogObject(dialog);
    if (object)
        return object->caption;
    const Control* control = FindControl(dialog);
    return control ? control->text : std::u16string();
}

bool SetWindowText(HDLG window, std::u16string_view text)
{
    const Slot* slot = FindSlot(window);
    if (!slot)
        return false;
    // A control's text, as SetDlgItemText writes it, for a caller that keeps the handle.
    if (slot->control != Slot::kDialog)
    {
        SetText(slot->dialog->handle, slot->dialog->controls[slot->control], text);
        return true;
    }
    slot->dialog->caption.assign(text);
    Changed(window, 0);
    return true;
}

HDLG GetDlgItem(HDLG dialog, int id)
{
    const Control* control = FindItem(dialog, id);
    return control ? control->handle : 0;
}

int GetControlCount(HDLG dialog)
{
    const Dialog* object = FindDialogObject(dialog);
    return object ? static_cast<int>(object->controls.size()) : 0;
}

HDLG GetControlAt(HDLG dialog, int index)
{
    const Dialog* object = FindDialogObject(dialog);
    if (!object || index < 0 || index >= static_cast<int>(object->controls.size()))
        return 0;
    return object->controls[static_cast<std::size_t>(index)].handle;
}

// The text is left empty in info; read it with GetWindowText. The geometry is in template units,
// as registered.
bool GetControlInfo(HDLG control, ControlTemplate& info)
{
    const Control* object = FindControl(control);
    if (!object)
        return false;
    info = {object->id, object->kind, {}, object->style, object->x, object->y, object->cx, object->cy};
    return true;
}

int GetDlgCtrlID(HDLG control)
{
    const Control* object = FindControl(control);
    return object ? object->id : 0;
}

// Returns 0 for a dialog's own handle as well as for an unknown one.
HDLG GetParent(HDLG control)
{
    const Slot* slot = FindSlot(control);
    return slot && slot->control != Slot::kDialog ? slot->dialog->handle : 0;
}

namespace
{
// A control's own answer to a message sent to it.
[[gnu::noinline]] LPARAM ControlProcedure(Control& control, HDLG dialog, HDLG window, UINT message, WPARAM wParam,
                                          LPARAM lParam);
} // namespace

LPARAM SendMessage(HDLG window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // One look at the handle table finds the control and its dialog both.
    const Slot* slot = FindSlot(window);
    // Handle 0 ends here too, so SendDlgItemMessage to an id the dialog lacks simply returns 0.
    if (!slot)
        return 0;
    if (slot->control == Slot::kDialog)
        return SendTo(*slot->dialog, message, wParam, lParam);
    Control& control = slot->dialog->controls[slot->control];
    // A bar's position is read on every move: answered here, before the procedure's frame.
    if (message == TBM_GETPOS && control.kind == ControlKind::TrackBar)
        return control.position;
    return ControlProcedure(control, slot->dialog->handle, window, message, wParam, lParam);
}

namespace
{
// Chooses by kind first, so a message that does not fit the control's kind changes nothing.
LPARAM ControlProcedure(Control& object, HDLG dialog, HDLG window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Control* control = &object;
    switch (control->kind)
    {
    case ControlKind::TrackBar:
        return TrackBarMessage(dialog, *control, message, wParam, lParam);
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
        return ListMessage(dialog, *control, message, wParam, lParam);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        if (message == BM_GETCHECK)
            return static_cast<LPARAM>(control->check);
        if (message == BM_SETCHECK)
        {
            // Stored as given, without a check against the known states. Other radio buttons are
            // not cleared here; only UserClick does that.
            control->check = wParam;
            Changed(dialog, window);
        }
        return 0;
    case ControlKind::Edit:
        // 13 is the Enter key. It reaches the dialog as an EN_RETURN command and leaves the text
        // as it is.
        if (message == WM_KEYDOWN && wParam == 13)
        {
            SendCommand(dialog, *control, EN_RETURN);
            return 0;
        }
        if (message == EM_GETSEL)
        {
            // Both targets are LPARAM variables and either may be null, so a caller can ask for
            // one end only.
            if (wParam)
                *reinterpret_cast<LPARAM*>(wParam) = control->selStart;
            if (lParam)
                *reinterpret_cast<LPARAM*>(lParam) = control->selEnd;
            return 0;
        }
        if (message == EM_SETSEL)
        {
            const auto size = static_cast<LPARAM>(control->text.size());
            // Each end is held to the text on its own: in a five-character text, 2 and 99 become 2
            // and 5.
            control->selStart = std::clamp(static_cast<LPARAM>(wParam), LPARAM{0}, size);
            control->selEnd = std::clamp(lParam, LPARAM{0}, size);
        }
        return 0;
    default:
        return 0;
    }
}
} // namespace

LPARAM SendDlgItemMessage(HDLG dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

std::u16string GetDlgItemText(HDLG dialog, int id, std::size_t limit)
{
    const Control* control = FindItem(dialog, id);
    if (!control)
        return {};
    // The limit counts a terminating zero as a Win32 buffer size does: with limit 5, "abcdef"
    // gives "abcd". A limit of 0 means the whole text.
    if (limit > 0 && control->text.size() >= limit)
        return control->text.substr(0, limit - 1);
    return control->text;
}

bool SetDlgItemText(HDLG dialog, int id, std::u16string_view text)
{
    Control* control = FindItem(dialog, id);
    if (!control)
        return false;
    SetText(dialog, *control, text);
    return true;
}

// Returns whether the control exists, not whether it is a kind that can be checked.
bool CheckDlgButton(HDLG dialog, int id, WPARAM state)
{
    const HDLG control = GetDlgItem(dialog, id);
    SendMessage(control, BM_SETCHECK, state, 0);
    return control != 0;
}

WPARAM IsDlgButtonChecked(HDLG dialog, int id)
{
    return static_cast<WPARAM>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

// Returns true when the control was disabled before, as Win32 does, and false for an unknown
// handle. Only controls can be enabled or disabled here.
bool EnableWindow(HDLG window, bool enable)
{
    Control* control = FindControl(window);
    if (!control)
        return false;
    const bool was = control->enabled;
    control->enabled = enable;
    const HDLG dialog = GetParent(window);
    Changed(dialog, window);
    // STN_ENABLE is sent only on the step from disabled to enabled, so enabling a label twice
    // gives one notification. It comes last because the procedure may destroy the dialog.
    if (enable && !was && control->kind == ControlKind::Static && (control->style & SS_NOTIFY))
        SendCommand(dialog, *control, STN_ENABLE);
    return !was;
}

bool IsWindowEnabled(HDLG window)
{
    const Control* control = FindControl(window);
    return control && control->enabled;
}

// Setting an existing id replaces that timer and starts its period anew.
bool SetTimer(HDLG dialog, std::uintptr_t id, std::uint32_t elapseMs)
{
    if (!FindDialogObject(dialog))
        return false;
    KillTimer(dialog, id);
    // A period of 0 counts as 1 millisecond, so a timer is not due again at the very moment it
    // fired.
    const std::uint64_t due = Now() + std::max<std::uint32_t>(elapseMs, 1);
    L().timers.push_back({dialog, id, std::max<std::uint32_t>(elapseMs, 1), due});
    // Must be lowered along with the new timer; otherwise the pump would skip the pass until some
    // later timer was due.
    L().timersDue = std::min(L().timersDue, due);
    return true;
}

bool KillTimer(HDLG dialog, std::uintptr_t id)
{
    // timersDue stays as it was. The worst that follows is one pass that finds nothing due and
    // works out the time afresh.
    return std::erase_if(L().timers, [&](const Timer& t) { return t.dialog == dialog && t.id == id; }) > 0;
}

namespace
{
// The pump's two passes: timers that are due, and the paints of marked controls.
bool SendDueTimers(Layer& layer, std::uint64_t now);
bool SendPendingPaints(Layer& layer);
} // namespace

// One turn of the pump: backend events, due timers, pending paints, then the map, which thus holds
// what the messages changed. Returns whether there was work, and DialogBoxParam waits when there
// was none.
bool PeekDialogMessage()
{
    Layer& layer = L();
    bool worked = layer.backend && layer.backend->Iterate();
    // The pass stands left of the || so that it runs even when the backend already had work.
    if (const std::uint64_t now = Now(); now >= layer.timersDue)
        worked = SendDueTimers(layer, now) || worked;
    if (!layer.paintQueue.empty())
        worked = SendPendingPaints(layer) || worked;
    // The map is rewritten only when something changed and a map is kept.
    if (!layer.mapFileRead || (layer.mapDirty && !layer.mapFile.empty()))
        WriteDialogMap();
    return worked;
}

namespace
{
// Due timers are copied to a list before the first is sent, because a procedure may set or kill
// timers and so alter layer.timers. At time 1000 a 25 ms timer last due at 800 is sent once and is
// next due at 1025.
bool SendDueTimers(Layer& layer, std::uint64_t now)
{
    layer.timerSweep.clear();
    // Worked out anew from the timers left, with fired ones counted at their next time; with no
    // timers it stays at the maximum.
    layer.timersDue = std::numeric_limits<std::uint64_t>::max();
    for (Timer& timer : layer.timers)
    {
        if (now >= timer.due)
        {
            // A late timer owes one tick, not every period it missed.
            timer.due = now + timer.elapse;
            layer.timerSweep.push_back(timer);
        }
        layer.timersDue = std::min(layer.timersDue, timer.due);
    }
    const bool any = !layer.timerSweep.empty();
    for (const Timer& timer : layer.timerSweep)
    {
        // An earlier timer's procedure may have killed this one or destroyed its dialog. The check
        // goes by dialog and id, so a timer that was killed and set again still gets its tick.
        const bool alive = std::any_of(layer.timers.begin(), layer.timers.end(), [&](const Timer& t) {
            return t.dialog == timer.dialog && t.id == timer.id;
        });
        if (alive)
            Send(timer.dialog, WM_TIMER, timer.id, 0);
    }
    return any;
}

// NM_CUSTOMDRAW to a marked control's dialog, through the control's own slot.
void SendPaint(Layer& layer, const Slot& slot, HDLG control, int id)
{
    // The header lives on this stack frame, so a procedure may read it only during the call.
    NMHDR header{control, static_cast<std::uintptr_t>(id), NM_CUSTOMDRAW};
    ++layer.paintsSent;
    SendTo(*slot.dialog, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
}

// Sends each marked control's paint, provided its dialog is visible, and returns whether any was
// sent. Controls of hidden dialogs stay queued with paintPending set, so further marks do not add
// them twice.
bool SendPendingPaints(Layer& layer)
{
    // A bar move marks one control: it is painted without the sweep's lists.
    if (layer.paintQueue.size() == 1)
    {
        const HDLG handle = layer.paintQueue.front();
        const Slot* slot = FindSlot(handle);
        if (!slot || slot->control == Slot::kDialog)
        {
            layer.paintQueue.clear(); // destroyed since it was marked
            return false;
        }
        if (!slot->dialog->visible)
            return false; // waits until its dialog is shown
        Control& control = slot->dialog->controls[slot->control];
        // The flag and the queue are cleared before sending, so a procedure that marks its control
        // again gets another paint at the next pump. Cleared afterwards, that mark would be lost.
        control.paintPending = false;
        layer.paintQueue.clear();
        SendPaint(layer, *slot, handle, control.id);
        return true;
    }
    bool worked = false;
    layer.paintSweep.clear();
    layer.paintQueueSweep.clear();
    // Swapping leaves paintQueue empty for this pass to refill with controls that must wait, and
    // for marks made by the procedures; those are sent at a later pump.
    layer.paintQueueSweep.swap(layer.paintQueue);
    for (const HDLG handle : layer.paintQueueSweep)
    {
        const Slot* slot = FindSlot(handle);
        if (!slot || slot->control == Slot::kDialog)
            continue; // destroyed since it was marked
        Control& control = slot->dialog->controls[slot->control];
        if (!slot->dialog->visible)
        {
            layer.paintQueue.push_back(handle); // waits until its dialog is shown
            continue;
        }
        control.paintPending = false;
        layer.paintSweep.push_back({slot->dialog->handle, handle, control.id});
    }
    // In window order (dialogs by handle, controls as their template lists them), as a
    // sweep of every dialog would send them: a control's handle follows its dialog's and
    // the controls before it.
    if (layer.paintSweep.size() > 1)
        std::sort(layer.paintSweep.begin(), layer.paintSweep.end(),
                  [](const PendingPaint& a, const PendingPaint& b) { return a.control < b.control; });
    for (const PendingPaint& paint : layer.paintSweep)
    {
        // An earlier paint's dispatch may have destroyed this one's dialog.
        const Slot* slot = FindSlot(paint.control);
        if (!slot || slot->control == Slot::kDialog)
            continue;
        SendPaint(layer, *slot, paint.control, paint.id);
        worked = true;
    }
    return worked;
}
} // namespace

int DialogCount()
{
    return static_cast<int>(L().dialogs.size());
}

// Converting a double outside int's range is undefined in C++, so the limits are tested first:
// 1e12 gives the largest int, and NaN gives the smallest. Values inside the range are cut towards
// zero, so 3.9 gives 3 and -3.9 gives -3.
int SaturatingPosition(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<int>::min();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// A queued answer is used first, in order, and is returned exactly as queued, without an added
// extension. An empty result means that nothing was chosen or that no backend could ask.
std::u16string ChooseFile(const FileChooser& chooser)
{
    std::u16string result;
    if (!L().chooserAnswers.empty())
    {
        result = L().chooserAnswers.front();
        L().chooserAnswers.erase(L().chooserAnswers.begin());
        return result;
    }
    LoadDisplayBackend();
    if (!L().backend || !L().backend->ChooseFile(chooser, result))
        return {};
    // A name saved without an extension gets the chooser's, as the load filter looks for it.
    const std::size_t name = result.find_last_of(u"/\\") + 1;
    // Only a dot in the file name counts: "maps.old/route" with the default extension "txt"
    // becomes "maps.old/route.txt". Without a separator the search starts at 0, since npos + 1
    // wraps around.
    if (!chooser.open && !chooser.defaultExtension.empty() && !result.empty() &&
        result.find(u'.', name) == std::u16string::npos)
        result += u"." + chooser.defaultExtension;
    return result;
}

// Returns true only when a colour was chosen; a cancelled queued answer leaves color untouched.
bool ChooseColor(HDLG owner, COLORREF& color, COLORREF (&)[16])
{
    Layer& layer = L();
    if (!layer.colorAnswers.empty())
    {
        const std::optional<COLORREF> answer = layer.colorAnswers.front();
        layer.colorAnswers.erase(layer.colorAnswers.begin());
        if (answer)
            color = *answer;
        return answer.has_value();
    }
    LoadDisplayBackend();
    bool chosen = false;
    if (layer.backend && layer.backend->ChooseColor(owner, color, chosen))
        return chosen;
    return false;
}

namespace
{
// A pop-up has no controls and gets no WM_INITDIALOG. It starts hidden, and its size is taken as
// pixels.
HDLG MakePopupWindow(std::u16string_view caption, int clientWidth, int clientHeight, win32::HWND owner,
                     DLGPROC procedure)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return 0;
    LoadDisplayBackend();
    Layer& layer = L();
    auto dialog = std::make_unique<Dialog>();
    dialog->handle = layer.nextHandle++;
    dialog->caption = caption;
    dialog->owner = owner;
    dialog->procedure = procedure;
    dialog->popup = true;
    dialog->width = clientWidth;
    dialog->height = clientHeight;
    win32::RECT ownerRect;
    if (owner && win32::GetWindowRect(owner, ownerRect))
    {
        // Centred on the owner: edges at 100 and 900 with a width of 300 give x = (100 + 900 -
        // 300) / 2 = 350.
        dialog->x = (ownerRect.left + ownerRect.right - clientWidth) / 2;
        dialog->y = (ownerRect.top + ownerRect.bottom - clientHeight) / 2;
    }
    const HDLG handle = Adopt(std::move(dialog));
    if (layer.backend)
        layer.backend->Created(handle);
    return handle;
}
} // namespace

HDLG CreatePopupWindow(std::u16string_view caption, int clientWidth, int clientHeight, win32::HWND owner,
                       DLGPROC procedure)
{
    return MakePopupWindow(caption, clientWidth, clientHeight, owner, procedure);
}

bool IsPopupWindow(HDLG window)
{
    const Dialog* object = FindDialogObject(window);
    return object && object->popup;
}

// Copies the picture, so the caller may reuse its buffer afterwards. The pitch counts pixels, not
// bytes: with pitch 8 and width 6, row 2 is read from pixel 16 and stored from pixel 12. Only
// pop-up windows take a bitmap.
bool PaintBitmap(HDLG window, const std::uint32_t* pixels, int width, int height, int pitch)
{
    Dialog* object = FindDialogObject(window);
    if (!object || !object->popup || !pixels || width <= 0 || height <= 0 || pitch < width)
        return false;
    object->bitmap.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels + static_cast<std::size_t>(row) * pitch, width,
                    object->bitmap.begin() + static_cast<std::ptrdiff_t>(row) * width);
    object->bitmapWidth = width;
    object->bitmapHeight = height;
    // The map holds no pictures: a preview painting 40 times a second must not rewrite it.
    if (L().backend)
        L().backend->Changed(window, 0);
    return true;
}

// Returns false, with the outputs untouched, until a first PaintBitmap has succeeded.
bool GetPaintedBitmap(HDLG window, std::vector<std::uint32_t>& pixels, int& width, int& height)
{
    const Dialog* object = FindDialogObject(window);
    if (!object || object->bitmap.empty())
        return false;
    pixels = object->bitmap;
    width = object->bitmapWidth;
    height = object->bitmapHeight;
    return true;
}

bool PaintSolid(HDLG dialog, int id, COLORREF color)
{
    Control* control = FindItem(dialog, id);
    if (!control)
        return false;
    // A timer repaints the same colour 40 times a second: only a change is news.
    if (control->filled && control->fill == color)
        return true;
    control->filled = true;
    control->fill = color;
    Changed(dialog, control->handle);
    return true;
}

// False means the control was never painted, so a caller can tell that from black.
bool GetSolidFill(HDLG handle, COLORREF& color)
{
    const Control* control = FindControl(handle);
    if (!control || !control->filled)
        return false;
    color = control->fill;
    return true;
}

void QueueColorAnswer(std::optional<COLORREF> color)
{
    L().colorAnswers.push_back(color);
}

// The layer keeps the pointer without owning it. Windows that are already open are not announced
// to a backend set later.
void SetBackend(DialogBackend* backend)
{
    L().backend = backend;
}

DialogBackend* GetBackend()
{
    return L().backend;
}

// Brings back the starting state between tests, apart from the backend, the handle count and the
// note that the environment was read, which all stay.
void ResetLayer()
{
    Layer& layer = L();
    // Takes the first dialog anew each time, because a procedure may destroy other dialogs on
    // WM_DESTROY and an iterator would not survive that.
    while (!layer.dialogs.empty())
        DestroyWindow(layer.dialogs.begin()->first);
    layer.templates.clear();
    layer.timers.clear();
    layer.timersDue = std::numeric_limits<std::uint64_t>::max();
    layer.paintQueue.clear();
    layer.chooserAnswers.clear();
    layer.colorAnswers.clear();
    layer.modalDriver = nullptr;
    layer.fakeClock = false;
    layer.fakeNow = 0;
    layer.paintsSent = 0;
    layer.mapFile.clear();
    layer.mapFailed = false;
    layer.mapDirty = false;
}

// --- the user's side -------------------------------------------------------------------

bool UserClick(HDLG dialog, int id)
{
    Control* control = FindItem(dialog, id);
    // The user cannot reach a disabled control or a hidden dialog, so such clicks are refused, and
    // false is returned without a message.
    if (!control || !control->enabled || !IsWindowVisible(dialog))
        return false;
    switch (control->kind)
    {
    case ControlKind::CheckBox:
        // Any state other than checked turns into checked, so a third state does not survive a
        // click.
        control->check = control->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        break;
    case ControlKind::RadioButton:
        // Auto radio buttons: a dialog's radios are one group, one checked at a time.
        for (Control& other : FindDialogObject(dialog)->controls)
            if (other.kind == ControlKind::RadioButton && other.check == BST_CHECKED)
            {
                other.check = BST_UNCHECKED;
                Changed(dialog, other.handle);
            }
        control->check = BST_CHECKED;
        break;
    case ControlKind::Button:
        break;
    case ControlKind::Static:
        // Labels answer clicks only with SS_NOTIFY, as in Win32.
        if (!(control->style & SS_NOTIFY))
            return false;
        break;
    default:
        return false;
    }
    // The new state is in place and announced before BN_CLICKED, so the procedure reads the state
    // after the click.
    Changed(dialog, control->handle);
    SendCommand(dialog, *control, BN_CLICKED);
    return true;
}

// Selecting the row that is already selected still sends the notification. Combo boxes get the
// same LBN_SELCHANGE code as lists.
bool UserSelect(HDLG dialog, int id, int row)
{
    Control* control = FindItem(dialog, id);
    if (!control || !control->IsList() || !control->enabled || row < 0 ||
        row >= static_cast<int>(control->rows.size()))
        return false;
    control->selection = row;
    Changed(dialog, control->handle);
    SendCommand(dialog, *control, LBN_SELCHANGE);
    return true;
}

bool UserScroll(HDLG dialog, int id, int topIndex)
{
    Control* control = FindItem(dialog, id);
    if (!control || !control->IsList() || !control->enabled || topIndex < 0)
        return false;
    // The list holds the position to its last row, but the dialog is sent the position that was
    // asked for.
    const WPARAM thumb = MakeWParam(SB_THUMBPOSITION, static_cast<UINT>(topIndex));
    const HDLG handle = control->handle;
    SendMessage(handle, WM_VSCROLL, thumb, 0);
    // The dialog hears of it as of a scroll bar's move, the list's handle in lParam.
    Send(dialog, WM_VSCROLL, thumb, static_cast<LPARAM>(handle));
    return true;
}

// Sends the selection change first and the double click second, as a real double click does. True
// is returned even if the first message closed the dialog.
bool UserDoubleClick(HDLG dialog, int id, int row)
{
    if (!UserSelect(dialog, id, row))
        return false;
    // The selection's notification may have closed the dialog or changed the list.
    Control* control = FindItem(dialog, id);
    if (!control)
        return true;
    SendCommand(dialog, *control, LBN_DBLCLK);
    return true;
}

// Replaces the whole text rather than adding to it. Unlike SetDlgItemText, it refuses disabled and
// read-only fields, as a user's typing would be.
bool UserType(HDLG dialog, int id, std::u16string_view text)
{
    Control* control = FindItem(dialog, id);
    if (!control || control->kind != ControlKind::Edit || !control->enabled || (control->style & ES_READONLY))
        return false;
    SetText(dialog, *control, text);
    return true;
}

// Only edit fields and list boxes tell their dialog about focus; other enabled controls return
// true without a message.
bool UserFocus(HDLG dialog, int id)
{
    Control* control = FindItem(dialog, id);
    if (!control || !control->enabled)
        return false;
    if (control->kind == ControlKind::Edit)
        SendCommand(dialog, *control, EN_SETFOCUS);
    else if (control->kind == ControlKind::ListBox)
        SendCommand(dialog, *control, LBN_SETFOCUS);
    return true;
}

bool UserKey(HDLG dialog, int id, UINT virtualKey)
{
    Control* control = FindItem(dialog, id);
    if (!control || !control->enabled)
        return false;
    SendMessage(control->handle, WM_KEYDOWN, virtualKey, 0);
    return true;
}

bool UserDrag(HDLG dialog, int id, int position)
{
    Dialog* object = FindDialogObject(dialog);
    Control* control = object ? FindItemOf(*object, id) : nullptr;
    if (!control || control->kind != ControlKind::TrackBar || !control->enabled)
        return false;
    control->position = std::clamp(position, control->rangeMin, std::max(control->rangeMin, control->rangeMax));
    // Copied before the message goes out, because the control may be gone afterwards.
    const HDLG handle = control->handle;
    // The procedure sees the bar already at its new position, held to the range: dragging a 0 to
    // 100 bar to 150 reports 100. The paint is queued only after it returns.
    SendTo(*object, WM_HSCROLL, MakeWParam(TB_THUMBTRACK, static_cast<UINT>(control->position)),
           static_cast<LPARAM>(handle));
    // The procedure may have destroyed the dialog; its slot tells.
    if (Control* still = FindControl(handle))
        MarkPaint(dialog, *still);
    return true;
}

// A pop-up closes unless its procedure answers WM_CLOSE with a nonzero value. A dialog from a
// template is only told of SC_CLOSE, and its procedure has to end or destroy it.
bool UserClose(HDLG dialog)
{
    const Dialog* object = FindDialogObject(dialog);
    if (!object)
        return false;
    if (object->popup)
    {
        if (!Send(dialog, WM_CLOSE, 0, 0))
            DestroyWindow(dialog);
        return true;
    }
    Send(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// Hidden dialogs are found too. If captions repeat, the oldest dialog wins, since the map runs in
// handle order and handles count up.
HDLG FindDialog(std::u16string_view caption)
{
    for (const auto& [handle, dialog] : L().dialogs)
        if (dialog->caption == caption)
            return handle;
    return 0;
}

void UseFakeClock(bool on)
{
    L().fakeClock = on;
}

// Pumps once after the jump, so a 25 ms timer gets a single tick from a step of 100; step by 25 to
// get four. The dialogs follow this time only while the fake clock is on.
void Advance(std::uint32_t milliseconds)
{
    L().fakeNow += milliseconds;
    PeekDialogMessage();
}

std::uint64_t NowMilliseconds()
{
    return Now();
}

void QueueChooserAnswer(std::u16string_view path)
{
    L().chooserAnswers.emplace_back(path);
}

// Takes effect only when no backend is set; DialogBoxParam calls it once a round with the dialog's
// handle.
void SetModalDriver(ModalDriver driver)
{
    L().modalDriver = std::move(driver);
}

int PaintsSent()
{
    return L().paintsSent;
}

void ResetCounters()
{
    L().paintsSent = 0;
}

// An earlier write failure is forgotten, and marking the map as changed makes the next pump write
// it even if no dialog has changed since. An empty path turns the map off.
void SetDialogMapFile(const std::string& path)
{
    L().mapFileRead = true;
    L().mapFile = path;
    L().mapFailed = false;
    L().mapDirty = true;
}
} // namespace dialogs
