#pragma once
// Rows of the editor's list and combo boxes read and written through the dialog layer's
// messages, shared by the dialogs that list objects and items.
#include "base/utils/Types.h"
#include "platform/dialogs/Dialogs.h"

namespace dialogrows
{
// The row's index as the box put it (sorted boxes sort it); -1 when refused.
int Add(dialogs::HDLG dialog, int id, const WString& text, intptr_t data, bool combo = false);
WString Text(dialogs::HDLG dialog, int id, int row, bool combo = false);
intptr_t Data(dialogs::HDLG dialog, int id, int row, bool combo = false);
// The chosen row; -1 when none.
int Selected(dialogs::HDLG dialog, int id, bool combo = false);
// The chosen row's data; -1 when no row is chosen.
intptr_t SelectedData(dialogs::HDLG dialog, int id, bool combo = false);
int Count(dialogs::HDLG dialog, int id, bool combo = false);
void Clear(dialogs::HDLG dialog, int id, bool combo = false);
} // namespace dialogrows
