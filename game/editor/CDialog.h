#pragma once
// The base of every level-editor dialog: its window on the dialog layer, the owner, the
// routing of the layer's messages to virtual handlers and the close notification the dialog
// system gets when the designer closes a window from its title bar. The shared edit-field and
// file-chooser operations live here too. Only the dialog system creates, shows and deletes
// dialog objects; one object per dialog class at a time.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/utils/Callback.h"
#include "base/utils/Types.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/win32/Window32.h"

class CDialog
{
public:
    using CloseCallback = CallbackBase<void, intptr_t>;

    CDialog();
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    virtual dialogs::HDLG Create() = 0;
    // Tried first for every message; non-zero consumes it.
    virtual intptr_t OnMessage(uint32 /*message*/, uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnInitDialog(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnDestroy(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnClose(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnTimer(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnNotify(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }
    virtual intptr_t OnCommand(uintptr_t /*wParam*/, intptr_t /*lParam*/) { return 0; }

    // The messages to the handlers; nothing passes before WM_INITDIALOG. The close box
    // destroys the window, clears the handles and then notifies: the object may be gone
    // when this returns, so nothing of it is touched afterwards.
    intptr_t DispatchMessage(uint32 message, uintptr_t wParam, intptr_t lParam) { return DispatchTo(*this, message, wParam, lParam); }
    // Creates and shows the window without taking the keyboard from the game; a dialog that
    // already has one changes nothing. Takes the callback. False when no window exists.
    bool Show(win32::HWND owner, CloseCallback* onClose, intptr_t closeParam);
    // What the close box does, for a dialog's own "Exit" button.
    void CloseFromUser();

    // Edit fields: three comma-separated floats (fewer leave out untouched), one float,
    // a text; the writes keep the caret at the previous end of the selection.
    void GetItemVector3(int id, float (&out)[3]) const;
    void SetItemVector3(int id, float x, float y, float z, int decimals);
    float GetItemFloat(int id) const;
    void SetItemFloat(int id, float value, int decimals);
    void SetItemText(int id, const WString& text);
    WString GetItemText(int id, std::size_t limit = 256) const;
    // Rows of a list box (combo false) or a combo box: emptied, added, the chosen row's text
    // (empty when none is chosen) and a row chosen by its exact text (false when missing).
    void ClearRows(int id, bool combo);
    void AddRow(int id, bool combo, const WString& text);
    WString GetChosenRow(int id, bool combo) const;
    bool ChooseRow(int id, bool combo, const WString& text);
    // The common Open (open) or Save chooser; empty when cancelled. The current folder
    // is the same afterwards.
    static WString ChooseFileName(const WString& initialFolder, const WString& extension, bool open,
                                  const WString& description);

    // Track bars: the position this dialog last put on a bar, so that a repaint of a bar
    // the designer did not move writes nothing back (its value would lose precision).
    // Returns where the bar stands afterwards (the layer keeps it inside its range).
    int SetBarPosition(int id, int position, bool redraw = true);
    // True once per move of the designer's: the bar stands elsewhere than this dialog put it.
    // The second form takes the position the caller has just read from the bar.
    bool TakeUserMove(int id);
    // Inline: every bar move and repaint asks it.
    bool TakeUserMove(int id, int position)
    {
        for (auto& [bar, put] : m_PutPositions)
            if (bar == id)
            {
                if (put == position)
                    return false;
                put = position;
                return true;
            }
        return TakeFirstMove(id, position);
    }
    int GetBarPosition(int id) const;

    CloseCallback* m_pOnClose = nullptr;
    intptr_t m_nCloseParam = 0;
    bool m_bInitialized = false;
    dialogs::HDLG m_hWnd = 0;
    win32::HWND m_hParent = nullptr;
    bool m_bUpdating = false;

protected:
    void WriteItemKeepingCaret(int id, std::u16string_view text);
    // DispatchMessage for a dialog of static type D: a final class's handlers are called
    // directly, without the virtual table, on every bar move and repaint.
    template <class D>
    static intptr_t DispatchTo(D& dialog, uint32 message, uintptr_t wParam, intptr_t lParam);

private:
    void DoNothingOnClose(intptr_t) {}
    // (bar id, position) of each bar this dialog put or saw moved; a dialog has a few bars,
    // and a move looks its bar up here.
    std::vector<std::pair<int, int>> m_PutPositions;
    int& PutPosition(int id, int initial);
    bool TakeFirstMove(int id, int position);
};

template <class D>
intptr_t CDialog::DispatchTo(D& dialog, uint32 message, uintptr_t wParam, intptr_t lParam)
{
    if (message == dialogs::WM_INITDIALOG)
    {
        dialog.OnInitDialog(wParam, lParam);
        dialog.m_bInitialized = true;
        return 1;
    }
    if (!dialog.m_bInitialized)
        return 0;
    switch (message)
    {
    case dialogs::WM_DESTROY:
        return dialog.OnDestroy(wParam, lParam);
    case dialogs::WM_CLOSE:
        return dialog.OnClose(wParam, lParam);
    case dialogs::WM_TIMER:
        return dialog.OnTimer(wParam, lParam);
    case dialogs::WM_NOTIFY:
        return dialog.OnNotify(wParam, lParam);
    case dialogs::WM_COMMAND:
        return dialog.OnCommand(wParam, lParam);
    case dialogs::WM_SYSCOMMAND:
        if (wParam != dialogs::SC_CLOSE)
            return 0;
        dialog.CloseFromUser();
        return 1;
    default:
        return 0;
    }
}

// One class's current instance and dialog procedure: the layer calls the procedure, which
// finds the object through the class-wide pointer.
template <class D>
class CDialogOf : public CDialog
{
public:
    ~CDialogOf() override
    {
        if (s_pInstance == this)
            s_pInstance = nullptr;
    }
    dialogs::HDLG Create() override
    {
        s_pInstance = static_cast<D*>(this);
        return dialogs::CreateDialogParam(D::kTemplate, m_hParent, &Procedure, 0);
    }
    static D* Current() { return s_pInstance; }

private:
    static intptr_t Procedure(dialogs::HDLG window, uint32 message, uintptr_t wParam, intptr_t lParam)
    {
        // Final, so that the calls below name D's own handlers and need no virtual table.
        static_assert(std::is_final_v<D>, "a dialog class is final");
        D* dialog = s_pInstance;
        if (!dialog)
            return 0;
        dialog->m_hWnd = window;
        if (dialog->OnMessage(message, wParam, lParam))
            return 1;
        return DispatchTo(*dialog, message, wParam, lParam);
    }
    static inline D* s_pInstance = nullptr;
};
