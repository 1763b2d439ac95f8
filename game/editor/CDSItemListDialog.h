#pragma once
// The handheld edition's item list: which item files below a base directory belong to the
// handheld game and how many of each the player gets (0 = locked), kept in three lists
// while the dialog is open and saved to, or loaded from, an ini file of its own. Shop
// category, price and room-setup slot of each listed item are taken from its own file on
// saving. Nothing is written before "Save Ini".
#include "base/utils/Types.h"
#include "game/editor/CDialog.h"
#include "game/editor/DialogTemplates.h"

class IniFile;

class CDSItemListDialog final : public CDialogOf<CDSItemListDialog>
{
public:
    static constexpr int kTemplate = kTemplateDSItemList;
    static constexpr int kBaseEdit = 1211;
    static constexpr int kChooseBase = 1021;
    static constexpr int kRemaining = 1252;
    static constexpr int kInList = 1253;
    static constexpr int kStatus = 1254;
    static constexpr int kMoveIn = 1035;
    static constexpr int kMoveOut = 1036;
    static constexpr int kAddAll = 1255;
    static constexpr int kDeleteAll = 1256;
    static constexpr int kPlus = 1171;
    static constexpr int kMinus = 1170;
    static constexpr int kLock = 1194;
    static constexpr int kLoad = 1241;
    static constexpr int kSave = 1257;
    static constexpr int kCurrentFile = 1258;
    static constexpr int kClose = 2;
    static constexpr int kMaxCount = 99;

    // The In List's scroll bar moves Status along with it.
    intptr_t OnMessage(uint32 message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnInitDialog(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnClose(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCommand(uintptr_t wParam, intptr_t lParam) override;

    bool ReadBaseDirectory(const WString& base);
    // -1 moves every entry.
    void MoveItems(int from, int to, int index);
    void LoadItemList(const WString& path);
    bool SaveItemList(const WString& path);
    bool WriteItemDetails(IniFile& ini, const STDvector<WString>& names, const STDvector<int>& counts);
    // The slot of a room-setup name; 0 for none (the first name is never matched).
    unsigned FindRoomSlot(const String& name) const;
    static WString StatusText(int count);

    STDvector<String> m_roomSetupNames;
    WString m_baseDirectory;
    WString m_currentFile;

private:
    void SetCount(int row, int count);
    void ChooseBaseFromFile();
    void CommandFile(bool open);
    void KeepStatusInStep();
};
