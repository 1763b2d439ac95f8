/*
 * Reads and writes the rows of a list or combo box by message, the combo flag picking the CB_ or
 * LB_ member of each pair. The flag must match the control's real kind, because the two sets are
 * different messages. Row text crosses as the address of a std::u16string, so the receiver has to
 * treat that pointer as a string object and not as raw characters.
 */
#include "game/editor/DialogRows.h"

using namespace dialogs;

namespace dialogrows
{
int Add(HDLG dialog, int id, const WString& text, intptr_t data, bool combo)
{
    const std::u16string row(text.begin(), text.end());
    const LPARAM index = SendDlgItemMessage(dialog, id, combo ? CB_ADDSTRING : LB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(&row));
    if (index < 0)
        return -1;
    // A sorted box can put the row anywhere, so the data is attached to the index it answered
    // with.
    SendDlgItemMessage(dialog, id, combo ? CB_SETITEMDATA : LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return static_cast<int>(index);
}

WString Text(HDLG dialog, int id, int row, bool combo)
{
    std::u16string text;
    if (row < 0 || SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                                      reinterpret_cast<LPARAM>(&text)) < 0)
        return WString();
    return WString(text.begin(), text.end());
}

intptr_t Data(HDLG dialog, int id, int row, bool combo)
{
    // LB_ERR and CB_ERR are both -1, so one value serves either kind of box.
    return row < 0 ? LB_ERR
                   : SendDlgItemMessage(dialog, id, combo ? CB_GETITEMDATA : LB_GETITEMDATA,
                                        static_cast<WPARAM>(row), 0);
}

int Selected(HDLG dialog, int id, bool combo)
{
    return static_cast<int>(SendDlgItemMessage(dialog, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

intptr_t SelectedData(HDLG dialog, int id, bool combo)
{
    // With no row chosen, Selected gives -1 and Data returns -1 without sending a message.
    return Data(dialog, id, Selected(dialog, id, combo), combo);
}

int Count(HDLG dialog, int id, bool combo)
{
    return static_cast<int>(SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

void Clear(HDLG dialog, int id, bool combo)
{
    SendDlgItemMessage(dialog, id, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
}
} // namespace dialogrows
