/*
 * Carries an editor dialog from creating its window to the notification after closing, and wraps
 * the layer's messages for edit fields, lists and track bars. Show takes over the close callback
 * and creates the window; CloseFromUser destroys the window and then hands control to that
 * callback. Text and number writes share WriteItemKeepingCaret, so a refresh does not disturb the
 * designer's typing position. Bar positions share m_PutPositions: SetBarPosition records what the
 * dialog did itself, and TakeUserMove compares against that record to recognise the designer's
 * moves.
 */
#include "game/editor/CDialog.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "base/utils/StringConversion.h"
#include "game/editor/EditorText.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

CDialog::CDialog()
{
    // A do-nothing callback stands in until Show supplies one, because CloseFromUser calls
    // m_pOnClose without a null test. Show must therefore be given a non-null callback.
    m_pOnClose = NewCallback<MethodCallback1Param<CDialog, void, intptr_t>>(this, &CDialog::DoNothingOnClose);
}

CDialog::~CDialog()
{
    FreeCallback(m_pOnClose);
}

void CDialog::CloseFromUser()
{
    // A second close finds no window and returns, so one window gives one notification.
    if (!m_hWnd)
        return;
    DestroyWindow(m_hWnd);
    // Cleared only after DestroyWindow: the dialog procedure stores the handle again with each
    // message, including those that arrive during destruction.
    m_hWnd = 0;
    m_hParent = nullptr;
    // The notification deletes this object.
    CloseCallback* notify = m_pOnClose;
    const intptr_t param = m_nCloseParam;
    (*notify)(param);
}

bool CDialog::Show(win32::HWND owner, CloseCallback* onClose, intptr_t closeParam)
{
    if (m_hWnd)
    {
        // The callback belongs to this call even when nothing is shown. The one already stored
        // stays in force.
        FreeCallback(onClose);
        return true;
    }
    FreeCallback(m_pOnClose);
    m_pOnClose = onClose;
    m_nCloseParam = closeParam;
    // Must precede Create, which passes m_hParent on as the owner.
    m_hParent = owner;
    m_hWnd = Create();
    // After a failure the new callback stays in m_pOnClose, and the destructor frees it.
    if (!m_hWnd)
        return false;
    ShowWindow(m_hWnd, SW_SHOWNA);
    // The game keeps the keyboard: our dialogs never take the focus from its window.
    return true;
}

WString CDialog::GetItemText(int id, std::size_t limit) const
{
    const std::u16string text = GetDlgItemText(m_hWnd, id, limit);
    return WString(text.begin(), text.end());
}

void CDialog::GetItemVector3(int id, float (&out)[3]) const
{
    WStringList pieces;
    Tokenize(GetItemText(id), u",", pieces);
    // Counted before the first write, so out is never left half filled. Pieces after the third are
    // ignored.
    if (pieces.size() < 3)
        return;
    for (int axis = 0; axis < 3; ++axis)
        out[axis] = ParseEditorFloat(pieces[static_cast<std::size_t>(axis)]);
}

void CDialog::WriteItemKeepingCaret(int id, std::u16string_view text)
{
    LPARAM start = 0, end = 0;
    // Read before the text is replaced. With characters 2 to 5 selected, both ends are later set
    // to 5, which leaves a bare caret there.
    SendDlgItemMessage(m_hWnd, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SetDlgItemText(m_hWnd, id, text);
    SendDlgItemMessage(m_hWnd, id, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void CDialog::SetItemVector3(int id, float x, float y, float z, int decimals)
{
    const WString text = FixedText(x, decimals) + u"," + FixedText(y, decimals) + u"," + FixedText(z, decimals);
    WriteItemKeepingCaret(id, text);
}

float CDialog::GetItemFloat(int id) const
{
    return ParseEditorFloat(GetItemText(id));
}

void CDialog::SetItemFloat(int id, float value, int decimals)
{
    WriteItemKeepingCaret(id, FixedText(value, decimals));
}

void CDialog::SetItemText(int id, const WString& text)
{
    WriteItemKeepingCaret(id, text);
}

void CDialog::ClearRows(int id, bool combo)
{
    SendDlgItemMessage(m_hWnd, id, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
}

void CDialog::AddRow(int id, bool combo, const WString& text)
{
    const std::u16string row(text.begin(), text.end());
    // The message carries the address of a std::u16string object, not of its characters; the text
    // reads below pass one to be filled in the same way.
    SendDlgItemMessage(m_hWnd, id, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&row));
}

WString CDialog::GetChosenRow(int id, bool combo) const
{
    const LPARAM row = SendDlgItemMessage(m_hWnd, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return WString();
    std::u16string text;
    SendDlgItemMessage(m_hWnd, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(&text));
    return WString(text.begin(), text.end());
}

bool CDialog::ChooseRow(int id, bool combo, const WString& text)
{
    const std::u16string wanted(text.begin(), text.end());
    const UINT count = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT get = combo ? CB_GETLBTEXT : LB_GETTEXT;
    const LPARAM rows = SendDlgItemMessage(m_hWnd, id, count, 0, 0);
    // Exact text: the layer's find matches prefixes, and "12,a" must not choose "123,b".
    for (LPARAM row = 0; row < rows; ++row)
    {
        // With equal rows the first one wins; without a match the earlier choice stays.
        std::u16string shown;
        SendDlgItemMessage(m_hWnd, id, get, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&shown));
        if (shown == wanted)
        {
            SendDlgItemMessage(m_hWnd, id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            return true;
        }
    }
    return false;
}

WString CDialog::ChooseFileName(const WString& initialFolder, const WString& extension, bool open,
                                const WString& description)
{
    std::error_code error;
    // Remembered because a chooser may change the process's current folder, on which relative
    // paths depend. If it cannot be read, it stays empty and the restore below is skipped.
    const std::filesystem::path before = std::filesystem::current_path(error);
    FileChooser chooser;
    chooser.open = open;
    // The extension comes without its dot: "ini" with open set gives the title "Load ini file" and
    // the pattern "*.ini".
    chooser.title = std::u16string(open ? u"Load " : u"Save ") + std::u16string(extension.begin(), extension.end()) + u" file";
    chooser.filterName = std::u16string(description.begin(), description.end()) + u" files";
    chooser.filterPattern = u"*." + std::u16string(extension.begin(), extension.end());
    // The chooser shows the file system: a folder of ours ("C:\...") is turned into its path there.
    const std::string folder = win32::ToFileSystemPath(std::u16string(initialFolder.begin(), initialFolder.end()));
    chooser.initialFolder.assign(folder.begin(), folder.end());
    chooser.defaultExtension.assign(extension.begin(), extension.end());
    const std::u16string chosen = ChooseFile(chooser);
    if (!before.empty())
        std::filesystem::current_path(before, error);
    return WString(chosen.begin(), chosen.end());
}

int CDialog::SetBarPosition(int id, int position, bool redraw)
{
    SendDlgItemMessage(m_hWnd, id, TBM_SETPOS, redraw ? 1 : 0, position);
    // Read back because the layer limits the position. If 150 is put on a bar that ends at 100,
    // 100 is recorded; recording 150 would make the next TakeUserMove report a move nobody made.
    const int stands = static_cast<int>(SendDlgItemMessage(m_hWnd, id, TBM_GETPOS, 0, 0));
    PutPosition(id, stands) = stands;
    return stands;
}

// The reference points into the vector and is valid only until another bar is added, so use it at
// once.
int& CDialog::PutPosition(int id, int initial)
{
    for (auto& [bar, position] : m_PutPositions)
        if (bar == id)
            return position;
    return m_PutPositions.emplace_back(id, initial).second;
}

bool CDialog::TakeUserMove(int id)
{
    return TakeUserMove(id, GetBarPosition(id));
}

// Reached when the bar has no entry yet: its first reading counts as a move, and the same position
// asked again does not. Calling it for a bar already listed would add a second entry.
bool CDialog::TakeFirstMove(int id, int position)
{
    m_PutPositions.emplace_back(id, position);
    return true;
}

int CDialog::GetBarPosition(int id) const
{
    return static_cast<int>(SendDlgItemMessage(m_hWnd, id, TBM_GETPOS, 0, 0));
}
