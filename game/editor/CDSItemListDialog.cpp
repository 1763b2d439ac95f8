/*
 * Edits a list of shop items as two list boxes, the available names and the chosen ones, with a
 * third box that holds the count of each chosen item. ReadBaseDirectory fills the available names
 * from the .ini files below a base folder, and MoveItems carries names between the boxes. Chosen
 * names and counts belong together by row index alone, so rows are added to and removed from both
 * boxes in step. A base has to be read before a list is loaded, because loading picks only names
 * that are available. Saving goes back to the item files below that base for category, price and
 * room data.
 */
#include "game/editor/CDSItemListDialog.h"

#include <algorithm>

#include "base/gameobject/ValueConversion.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "game/editor/DialogRows.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

namespace
{
// Shop categories by the key an item file declares, tested in this order; room setups ("5")
// come first and the rest is "7".
struct ShopCategory
{
    // Its mere presence in the item file decides; the value is not read.
    const char* key;
    const char* digit;
};
// The first hit wins: a file that declares both "clothes" and "cure" becomes "1".
constexpr ShopCategory kShopCategories[] = {{"caretool", "0"},  {"clothes", "1"},   {"fodder", "2"},
                                            {"cure", "3"},      {"traintool", "4"}, {"animalaccessory", "6"}};

WString WithSlashes(WString path)
{
    std::replace(path.begin(), path.end(), u'\\', u'/');
    return path;
}

// Replaces whatever the key held. GetItems takes no key, so it has to follow AddKey directly.
void AddItems(IniFile& ini, const char* key, const STDvector<String>& items)
{
    ini.AddKey(key);
    IniFile::ItemList& list = ini.GetItems();
    list.clear();
    for (const String& item : items)
        list.push_back(item);
}

// The items of a key, or none when the file lacks it.
STDvector<String> ReadItems(IniFile& ini, const char* key)
{
    STDvector<String> items;
    // GetItem takes no key either; it reads from the one this call names, so the count must be
    // asked first.
    const int count = ini.GetItemCount(key);
    for (int k = 0; k < count; ++k)
        items.push_back(ini.GetItem(static_cast<uint32>(k)));
    return items;
}
} // namespace

// Display text only: 0 gives "locked", 3 gives "x 3". The number itself is kept as the row's item
// data, which is what saving and the plus and minus buttons read.
WString CDSItemListDialog::StatusText(int count)
{
    return count == 0 ? WString(u"locked") : u"x " + ToWide(std::to_string(count));
}

intptr_t CDSItemListDialog::OnInitDialog(uintptr_t, intptr_t)
{
    return 1;
}

intptr_t CDSItemListDialog::OnClose(uintptr_t, intptr_t)
{
    return 1;
}

intptr_t CDSItemListDialog::OnMessage(uint32 message, uintptr_t, intptr_t lParam)
{
    // For a scroll message lParam is the scrolled control, so only the chosen list drags the
    // status list along; scrolling the status list moves nothing else.
    if (message == WM_VSCROLL && m_hWnd && static_cast<HDLG>(lParam) == GetDlgItem(m_hWnd, kInList))
        KeepStatusInStep();
    return 0;
}

void CDSItemListDialog::KeepStatusInStep()
{
    SendDlgItemMessage(m_hWnd, kStatus, LB_SETTOPINDEX,
                       static_cast<WPARAM>(SendDlgItemMessage(m_hWnd, kInList, LB_GETTOPINDEX, 0, 0)), 0);
}

intptr_t CDSItemListDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    switch (id)
    {
    case kClose: CloseFromUser(); return 1;
    case kBaseEdit:
        // Each edit that really changes the text rereads the folder. ChooseBaseFromFile relies on
        // this path too: it sets the text of the box and never assigns m_baseDirectory itself.
        if (HighWord(wParam) == EN_CHANGE)
            if (const WString text = GetItemText(kBaseEdit, 255); text != m_baseDirectory)
            {
                m_baseDirectory = text;
                ReadBaseDirectory(m_baseDirectory);
            }
        return 1;
    case kChooseBase: ChooseBaseFromFile(); return 1;
    case kMoveIn:
    case kMoveOut:
    {
        const int from = id == kMoveIn ? kRemaining : kInList;
        const int row = dialogrows::Selected(m_hWnd, from);
        if (row >= 0)
        {
            MoveItems(from, from == kRemaining ? kInList : kRemaining, row);
            // After the removal the next item has moved up into the same row. Selecting that row
            // again lets the user press the button repeatedly to move a run of items.
            SendDlgItemMessage(m_hWnd, from, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
        return 1;
    }
    // An index of -1 moves all rows.
    case kAddAll: MoveItems(kRemaining, kInList, -1); return 1;
    case kDeleteAll: MoveItems(kInList, kRemaining, -1); return 1;
    case kPlus:
    case kMinus:
    case kLock:
    {
        const int row = dialogrows::Selected(m_hWnd, kInList);
        if (row < 0)
            return 1;
        const int count = static_cast<int>(dialogrows::Data(m_hWnd, kStatus, row));
        // Minus on a locked item stays at 0, plus on it gives 1, and the lock button is the same
        // as setting 0.
        SetCount(row, id == kLock ? 0 : std::clamp(count + (id == kPlus ? 1 : -1), 0, kMaxCount));
        // SetCount removes and reinserts the row, which can shift the status list's scroll
        // position, so it is lined up again.
        KeepStatusInStep();
        return 1;
    }
    case kLoad:
    case kSave: CommandFile(id == kLoad); return 1;
    default: return 0;
    }
}

// The row's text is changed by deleting and inserting at the same index, which keeps it level with
// its name. The item data goes with the deleted row, so it must be set after the insertion.
void CDSItemListDialog::SetCount(int row, int count)
{
    SendDlgItemMessage(m_hWnd, kStatus, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    const WString status = StatusText(count);
    const std::u16string text(status.begin(), status.end());
    SendDlgItemMessage(m_hWnd, kStatus, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
    SendDlgItemMessage(m_hWnd, kStatus, LB_SETITEMDATA, static_cast<WPARAM>(row), count);
}

void CDSItemListDialog::CommandFile(bool open)
{
    const WString chosen = ChooseFileName(m_baseDirectory, u"ini", open, u"ini");
    // Loading and saving both return at once on an empty name, so a cancelled chooser moves no row
    // and writes no file.
    m_currentFile = chosen;
    if (open)
        LoadItemList(m_currentFile);
    else
        SaveItemList(m_currentFile);
    SetItemText(kCurrentFile, m_currentFile);
}

void CDSItemListDialog::ChooseBaseFromFile()
{
    const WString chosen = ChooseFileName(m_baseDirectory, u"*", true, u"select any file");
    // A cancelled chooser changes nothing: emptying the base would make the next save read
    // no item file and write every item as category and price 0.
    if (chosen.empty())
        return;
    const std::size_t separator = chosen.find_last_of(u"\\/");
    const std::size_t dot = chosen.find_last_of(u'.');
    WString folder = chosen;
    // Cuts the file name off: for c:\items\hay.ini the separator is at 8 and the dot at 12, which
    // leaves c:\items. If the last dot stands before the last separator, as in c:\a.b\c, the
    // choice is kept whole as the folder.
    if ((dot == WString::npos || separator == WString::npos || dot > separator) && separator != WString::npos)
        folder = chosen.substr(0, separator);
    folder = ToLowerAZ(folder);
    // Changing the box is what makes OnCommand read the new folder. It has to come before
    // LoadItemList, which looks its names up in the list filled there.
    if (folder != m_baseDirectory)
        SetDlgItemText(m_hWnd, kBaseEdit, std::u16string(folder.begin(), folder.end()));
    m_currentFile = chosen;
    LoadItemList(m_currentFile);
    SetItemText(kCurrentFile, m_currentFile);
}

bool CDSItemListDialog::ReadBaseDirectory(const WString& base)
{
    if (base.empty())
        return false;
    m_roomSetupNames.clear();
    IniFile names(true);
    // The room names are required: if this file can't be opened, the available list keeps its old
    // rows, but the room names are already cleared.
    if (!names.Open(base + u"\\roomsetupnames.ini", false, true, false))
    {
        win32::MessageBox(u"roomsetupnames.ini could not be opened!", u"Error", win32::MB_OK);
        return false;
    }
    names.SetSection(String());
    m_roomSetupNames = ReadItems(names, "roomsetupnames");

    // Only the available list is rebuilt; chosen items and their counts stay. A name may therefore
    // stand in both lists for a while, which MoveItems allows for.
    dialogrows::Clear(m_hWnd, kRemaining);
    WStringList files;
    FindFiles(base, u".ini", true, files, true);
    // Both sides with "/" and in lower case: the listing writes "\" and lower-cases.
    const WString wanted = ToLowerAZ(WithSlashes(base));
    for (const WString& file : files)
    {
        // Turns a path into a name relative to the base: with base c:\items, the file
        // c:\items\feed\hay.ini becomes c:/items/feed/hay, then /feed/hay, and is listed as
        // feed/hay.
        WString name = file.substr(0, file.find_last_of(u'.'));
        name = WithSlashes(name);
        if (name.size() >= wanted.size())
            if (const std::size_t at = ToLowerAZ(name).find(wanted); at != WString::npos)
            {
                name.erase(0, at + wanted.size());
                if (!name.empty() && name.front() == u'/')
                    name.erase(0, 1);
            }
        dialogrows::Add(m_hWnd, kRemaining, ToLowerAZ(name), 0);
    }
    return !files.empty();
}

void CDSItemListDialog::MoveItems(int from, int to, int index)
{
    // Copies one row and leaves the source untouched. A name the target already has is not added
    // again but still counts as moved, so the caller removes it from the source.
    auto moveOne = [&](int row) {
        const WString text = dialogrows::Text(m_hWnd, from, row);
        if (text.empty())
            return false;
        const std::u16string key(text.begin(), text.end());
        if (SendDlgItemMessage(m_hWnd, to, LB_FINDSTRINGEXACT, static_cast<WPARAM>(LB_ERR),
                               reinterpret_cast<LPARAM>(&key)) == LB_ERR)
        {
            dialogrows::Add(m_hWnd, to, text, 0);
            // A status row is added only together with a new chosen row; adding it for a duplicate
            // would shift all later counts against their names. Moved items start locked.
            if (to == kInList)
                dialogrows::Add(m_hWnd, kStatus, StatusText(0), 0);
        }
        return true;
    };
    if (index >= 0)
    {
        if (!moveOne(index))
            return;
        SendDlgItemMessage(m_hWnd, from, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        // The count is dropped with its row, so an item moved out and in again is back at
        // "locked".
        if (to == kRemaining)
            SendDlgItemMessage(m_hWnd, kStatus, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
        return;
    }
    // The count can be taken once, because rows leave the source only in the clearing after the
    // loop.
    const int count = dialogrows::Count(m_hWnd, from);
    for (int row = 0; row < count; ++row)
        if (!moveOne(row))
            break;
    dialogrows::Clear(m_hWnd, from);
    if (to == kRemaining)
        dialogrows::Clear(m_hWnd, kStatus);
}

void CDSItemListDialog::LoadItemList(const WString& path)
{
    if (path.empty())
        return;
    // Done before the file is opened, so a file that fails to open leaves the chosen list empty.
    // It also makes the former items available for the new list.
    MoveItems(kInList, kRemaining, -1);
    IniFile ini(true);
    if (!ini.Open(path, false, true, false))
        return;
    ini.SetSection(String());
    STDvector<WString> names;
    for (const String& item : ReadItems(ini, "itemlist"))
        if (!item.empty())
            names.push_back(ToWide(item));
    STDvector<int> counts;
    for (const String& item : ReadItems(ini, "iteminfo"))
        if (!item.empty())
            counts.push_back(std::max(FromString<int32>(item), 0));

    // Names and counts pair up by position. With the names feed/hay and feed/oat and the single
    // count 5, hay shows "x 5" and oat stays locked.
    for (std::size_t j = 0; j < names.size(); ++j)
    {
        const std::u16string key(names[j].begin(), names[j].end());
        const LPARAM found = SendDlgItemMessage(m_hWnd, kRemaining, LB_FINDSTRINGEXACT, static_cast<WPARAM>(LB_ERR),
                                                reinterpret_cast<LPARAM>(&key));
        // Each move deletes a row and shifts those after it, so the index is searched afresh for
        // each name. A name that is not available is not added.
        if (found != LB_ERR)
            MoveItems(kRemaining, kInList, static_cast<int>(found));
        if (j >= counts.size() || counts[j] <= 0)
            continue;
        // The row in the chosen list is unrelated to the one found above, hence the second search.
        // It also reaches names that were chosen already, such as one listed twice.
        const LPARAM row = SendDlgItemMessage(m_hWnd, kInList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(LB_ERR),
                                              reinterpret_cast<LPARAM>(&key));
        if (row != LB_ERR)
            SetCount(static_cast<int>(row), counts[j]);
    }
}

bool CDSItemListDialog::SaveItemList(const WString& path)
{
    if (path.empty())
        return false;
    const int rows = dialogrows::Count(m_hWnd, kInList);
    // If the two lists differ in length, counts would be written against the wrong names, so
    // nothing is saved.
    if (rows != dialogrows::Count(m_hWnd, kStatus))
        return false;
    STDvector<WString> names;
    STDvector<int> counts;
    STDvector<String> nameItems;
    STDvector<String> countItems;
    for (int row = 0; row < rows; ++row)
    {
        names.push_back(dialogrows::Text(m_hWnd, kInList, row));
        counts.push_back(static_cast<int>(dialogrows::Data(m_hWnd, kStatus, row)));
        nameItems.push_back(ToNarrow(names.back()));
        countItems.push_back(String(std::to_string(counts.back())));
    }
    IniFile ini(false);
    AddItems(ini, "itemlist", nameItems);
    AddItems(ini, "iteminfo", countItems);
    WriteItemDetails(ini, names, counts);
    return ini.Save(path, false);
}

bool CDSItemListDialog::WriteItemDetails(IniFile& ini, const STDvector<WString>& names, const STDvector<int>& counts)
{
    // Categories and prices get one entry for each name, in the order of the item list. The three
    // room lists get entries for room setups only and run parallel to each other, not to the item
    // list.
    STDvector<String> categories, prices, roomNames, roomFlags, roomSlots;
    for (std::size_t j = 0; j < names.size(); ++j)
    {
        IniFile item(false);
        WString name = names[j];
        std::replace(name.begin(), name.end(), u'/', u'\\');
        // Names are stored with "/", file paths use "\". An item whose file can't be opened still
        // gets a category and a price, so that later entries keep their positions.
        if (!item.Open(m_baseDirectory + u"\\" + name + u".ini", false, false, false))
        {
            categories.push_back("0");
            prices.push_back("0");
            continue;
        }
        String price = "0";
        // A default room object costs 0 whatever price it declares. GetItem(0) reads the price
        // because GetItemCount has just named that key.
        if (!item.SetKey("defaultroomobject") && item.GetItemCount("price") > 0)
            price = item.GetItem(0);
        prices.push_back(price);
        if (item.SetKey("roomsetup"))
        {
            roomNames.push_back(ToNarrow(names[j]));
            // The flag is "1" for a room setup with a count and "0" for a locked one.
            roomFlags.push_back(j < counts.size() && counts[j] != 0 ? "1" : "0");
            categories.push_back("5");
            const unsigned slot = item.GetItemCount("roomslotname") > 0 ? FindRoomSlot(item.GetItem(0)) : 0;
            roomSlots.push_back(String(std::to_string(slot)));
            continue;
        }
        const char* category = "7";
        for (const ShopCategory& each : kShopCategories)
            if (item.SetKey(each.key))
            {
                category = each.digit;
                break;
            }
        categories.push_back(category);
    }
    AddItems(ini, "shopcategory", categories);
    AddItems(ini, "itemprice", prices);
    AddItems(ini, "roomsetuplist", roomNames);
    AddItems(ini, "roomflag", roomFlags);
    AddItems(ini, "roomslot", roomSlots);
    return true;
}

unsigned CDSItemListDialog::FindRoomSlot(const String& name) const
{
    // Starts at 1 because 0 is the answer for an unknown name; the first entry therefore yields 0
    // as well. In a list of three names the last one gives 2.
    for (std::size_t j = 1; j < m_roomSetupNames.size(); ++j)
        if (m_roomSetupNames[j] == name)
            return static_cast<unsigned>(j);
    return 0;
}
